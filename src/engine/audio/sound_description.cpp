/*
 * Reads a sound description from JSON, checking as it goes. ParseSoundDescription runs the helpers
 * in order: instruments first, which gives each name an index, then chords, then parts, which look
 * their instrument up by name. Helpers report trouble by throwing, and the one catch at the end
 * turns that into an empty result and a message, so a caller gets a complete description or none.
 */
#include "engine/audio/sound_description.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace ps {
namespace {

using Json = nlohmann::json;

// A description error names the field that is wrong.
struct BadField : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing key takes the fallback without a range check; a value outside min..max is refused, not
// clamped.
float Number(const Json& j, const char* key, float fallback, float min, float max) {
  if (!j.contains(key)) return fallback;
  const Json& v = j.at(key);
  if (!v.is_number()) throw BadField(fmt::format("'{}' must be a number", key));
  const float f = v.get<float>();
  // Negating the in-range test makes NaN fail too.
  if (!(f >= min && f <= max)) throw BadField(fmt::format("'{}' must lie in {}..{}", key, min, max));
  return f;
}

Wave ParseWave(const std::string& s) {
  static const std::map<std::string, Wave, std::less<>> kWaves{{"sine", Wave::Sine},
                                                               {"triangle", Wave::Triangle},
                                                               {"square", Wave::Square},
                                                               {"saw", Wave::Saw},
                                                               {"noise", Wave::Noise}};
  auto it = kWaves.find(s);
  if (it == kWaves.end()) throw BadField(fmt::format("unknown wave '{}'", s));
  return it->second;
}

// A number is taken as hertz directly and a string as a note name, so 440 and "A4" give the same
// pitch.
float PitchHertz(const Json& j) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string())
    if (auto hz = NoteHertz(j.get<std::string>())) return *hz;
  throw BadField(fmt::format("'{}' is not a note", j.dump()));
}

std::vector<float> Pitches(const Json& j) {
  std::vector<float> out;
  if (j.is_array()) {
    for (const Json& p : j) out.push_back(PitchHertz(p));
  } else {
    out.push_back(PitchHertz(j));
  }
  return out;
}

Instrument ParseInstrument(const Json& j) {
  Instrument in;
  in.wave = ParseWave(j.value("wave", std::string("sine")));
  in.attack = Number(j, "attack", in.attack, 0, 10);
  in.decay = Number(j, "decay", in.decay, 0, 10);
  in.sustain = Number(j, "sustain", in.sustain, 0, 1);
  in.release = Number(j, "release", in.release, 0, 10);
  in.lowpassHz = Number(j, "lowpass", 0, 0, 20000);
  in.detuneCents = Number(j, "detune", 0, -100, 100);
  // Each partial is [ratio, gain] or [ratio, gain, decay]; at() throws on a shorter one, and a
  // left-out decay is 0.
  for (const Json& p : j.value("partials", Json::array()))
    in.partials.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.size() > 2 ? p.at(2).get<float>() : 0.0f});
  if (j.contains("sweep")) {
    in.sweepSemitones = j.at("sweep").at(0).get<float>();
    // A sweep time of 0 is raised to 0.0001 s, so the stored time stays above zero.
    in.sweepSeconds = std::max(j.at("sweep").at(1).get<float>(), 1e-4f);
  }
  if (j.contains("vibrato")) {
    in.vibratoHz = j.at("vibrato").at(0).get<float>();
    in.vibratoCents = j.at("vibrato").at(1).get<float>();
  }
  return in;
}

std::vector<Note> ParseNotes(const Json& j) {
  std::vector<Note> notes;
  for (const Json& n : j) {
    if (!n.is_array() || n.size() < 3)
      throw BadField("a note is [start, pitch, length] or [start, pitch, length, velocity]");
    notes.push_back(
        {n.at(0).get<float>(), Pitches(n.at(1)), n.at(2).get<float>(), n.size() > 3 ? n.at(3).get<float>() : 1.0f});
  }
  return notes;
}

Part ParsePart(const Json& j, const std::map<std::string, int>& instruments) {
  Part part;
  const std::string name = j.at("instrument").get<std::string>();
  auto it = instruments.find(name);
  if (it == instruments.end()) throw BadField(fmt::format("no instrument '{}'", name));
  part.instrument = it->second;
  part.volume = Number(j, "volume", 1, 0, 1);
  // The cast drops the fraction towards zero: 1.9 gives 1 and -1.9 gives -1.
  part.octave = static_cast<int>(Number(j, "octave", 0, -4, 4));
  part.noteBeats = Number(j, "length", 1, 0.01f, 64);
  // The first key found picks the style, so notes win over an arpeggio and an arpeggio over a
  // bass; with none of them the part holds the chord.
  if (j.contains("notes")) {
    part.style = PartStyle::Notes;
    part.notes = ParseNotes(j.at("notes"));
  } else if (j.contains("arpeggio")) {
    part.style = PartStyle::Arpeggio;
    part.pattern = j.at("arpeggio").get<std::vector<int>>();
    part.step = Number(j, "step", 0.5f, 0.05f, 16);
  } else if (j.contains("bass")) {
    part.style = PartStyle::Bass;
    part.beats = j.at("bass").get<std::vector<float>>();
  } else {
    part.style = PartStyle::Hold;
  }
  return part;
}

}  // namespace

// Accepts a letter in either case, an optional # or b, and a single octave digit. Bb3 gives
// semitone 11 - 1 = 10, then (3 - 4) * 12 + 10 - 9 = -11 from A4, about 233.1 Hz.
std::optional<float> NoteHertz(std::string_view name) {
  static constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  // The length test comes first, so for "A#" the missing digit is never read.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  const int octave = name[i] - '0';
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::optional<SoundDescription> ParseSoundDescription(std::string_view text, std::string name, std::string* error) {
  try {
    const Json j = Json::parse(text);
    SoundDescription d;
    d.name = std::move(name);
    d.peak = Number(j, "peak", d.peak, 0, 1);
    d.tempo = Number(j, "tempo", 0, 0, 400);
    d.beatsPerBar = static_cast<int>(Number(j, "beatsPerBar", 4, 1, 16));
    d.loop = j.value("loop", false);
    d.transpose = Number(j, "transpose", 0, -24, 24);
    std::map<std::string, int> byName;
    for (const auto& [key, value] : j.at("instruments").items()) {
      // Taken before the push, the size is the new instrument's index. The library walks objects
      // in key order, not file order.
      byName[key] = static_cast<int>(d.instruments.size());
      d.instruments.push_back(ParseInstrument(value));
    }
    for (const Json& c : j.value("chords", Json::array())) d.chords.push_back(Pitches(c));
    for (const Json& p : j.at("parts")) d.parts.push_back(ParsePart(p, byName));
    // Chord count and tempo fix a loop's length: 4 chords of 4 beats at 120 beats per minute last
    // 8 seconds.
    if (d.loop && (d.tempo <= 0 || d.chords.empty())) throw BadField("a loop needs a tempo and one chord per bar");
    return d;
  } catch (const std::exception& e) {
    // Reached by BadField and by the JSON library's own errors alike; error may be null.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace ps
