#pragma once
// A sound as a small description: instruments (an oscillator with an envelope) playing notes. Effects give
// their note times in seconds; music gives a tempo, one chord per bar and parts that play in beats.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A sine overtone at a multiple of the note's frequency that dies away on its own (a mallet's ring).
struct Partial {
  float ratio = 2;         // times the note's frequency, > 0
  float gain = 0.5f;       // relative to the fundamental, 0..1
  float decaySeconds = 0;  // time for the partial to fall to 1/e; 0 keeps it for the whole note
};

struct Instrument {
  Wave wave = Wave::Sine;
  float attack = 0.005f;  // seconds, >= 0
  float decay = 0.1f;     // seconds from the peak to the sustain level, >= 0
  float sustain = 0;      // level held until the note ends, 0..1
  float release = 0.05f;  // seconds after the note ends, >= 0
  std::vector<Partial> partials;
  float sweepSemitones = 0;  // pitch glide over sweepSeconds; positive rises
  float sweepSeconds = 0.1f;
  float lowpassHz = 0;     // one-pole low-pass that softens square, saw and noise; 0 is off
  float detuneCents = 0;   // a second oscillator this far above, for width; 0 is off
  float vibratoHz = 0;     // vibrato rate; 0 is off
  float vibratoCents = 0;  // vibrato depth
};

struct Note {
  float start = 0;           // seconds, or beats when the sound has a tempo
  std::vector<float> hertz;  // one frequency, or several for a chord
  float length = 0.1f;       // seconds or beats, as start
  float velocity = 1;        // 0..1
};

// How a part of a music loop plays the bar's chord.
enum class PartStyle { Notes, Hold, Arpeggio, Bass };

struct Part {
  int instrument = 0;  // index into SoundDescription::instruments
  float volume = 1;    // 0..1
  PartStyle style = PartStyle::Notes;
  std::vector<Note> notes;   // Notes: played as written (times in beats for music)
  int octave = 0;            // Hold, Arpeggio, Bass: octaves added to the chord
  float step = 0.5f;         // Arpeggio: beats between notes
  std::vector<int> pattern;  // Arpeggio: chord-tone indices (wrapping, an octave up past the top)
  std::vector<float> beats;  // Bass: beats of the bar the root sounds on
  float noteBeats = 1;       // Arpeggio and Bass: length of each note in beats
};

struct SoundDescription {
  std::string name;
  std::vector<Instrument> instruments;
  std::vector<Part> parts;
  float peak = 0.5f;  // the rendered clip is scaled so its loudest sample is this, 0..1
  float tempo = 0;    // beats per minute; 0 means times are in seconds
  int beatsPerBar = 4;
  std::vector<std::vector<float>> chords;  // music: one chord (frequencies) per bar; the loop is this many bars
  bool loop = false;
  float transpose = 0;  // semitones added to every note (the same tune in another key)
};

// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; nothing when the name is not a note.
std::optional<float> NoteHertz(std::string_view name);

// Reads a description from JSON text; on failure returns nothing and says why in *error.
std::optional<SoundDescription> ParseSoundDescription(std::string_view json, std::string name, std::string* error);

}  // namespace ps
