#pragma once
// Particles: camera-facing quads born from an emitter shape, moved by speed, gravity and drag, coloured and
// sized over their life. Simulated in game time by EffectsService after LateUpdate, in world space, so
// that particles stay where they were born when the emitter moves on.
//
// Each system draws its random numbers from a generator of its own, seeded from the world's random()
// when the system wakes: one world seed gives the same particles, and particles never shift the game's own
// draws however many they are.
#include <vector>

#include "engine/core/random.h"
#include "engine/effects/gradient.h"
#include "engine/render/draw.h"

namespace ps {

enum class EmitShape {
  Point,   // from the emitter, in every direction
  Sphere,  // from inside a ball of radius, outwards
  Cone,    // from a disc of radius, upwards (+y of the emitter) within coneAngle
  Circle,  // from a ring of radius in the emitter's xz plane, outwards along the floor
};

struct FloatRange {
  float min = 0, max = 0;
  float Pick(Random& random) const { return random.Range(min, max); }
};

struct Burst {
  float time = 0;  // seconds after the start of each cycle, 0..duration
  int count = 0;
};

struct ParticleSettings {
  float duration = 1;   // seconds of one cycle, > 0
  bool looping = true;  // start the cycle again, or stop emitting after one
  bool playOnAwake = true;
  float rate = 10;             // particles per second, >= 0
  float rateOverDistance = 0;  // particles per metre the emitter moves while emitting, >= 0 (dust at the feet)
  std::vector<Burst> bursts;
  int maxParticles = 200;       // living particles at most; births beyond are dropped
  FloatRange lifetime{1, 1};    // seconds, > 0
  FloatRange speed{1, 1};       // metres per second along the shape's direction
  FloatRange size{0.2f, 0.2f};  // metres across
  FloatRange rotation{0, 0};    // degrees of the quad on screen at birth
  FloatRange spin{0, 0};        // degrees per second
  Color colorA{1, 1, 1, 1};     // start colours are picked between these two
  Color colorB{1, 1, 1, 1};
  std::vector<Color> colorChoices;  // when not empty, each start colour is one of these instead
  Gradient colorOverLife;           // multiplies the start colour; empty: none
  Curve sizeOverLife{1};            // multiplies the start size
  Vec2 aspect{1, 1};                // width and height of the quad relative to its size (confetti: 1 x 0.5)
  Vec3 gravity{0, 0, 0};            // metres per second squared, in world space
  float drag = 0;                   // share of the speed lost per second, 0..
  bool landOnFloor = false;         // particles that reach y = 0 come to rest there (notes, confetti)
  EmitShape shape = EmitShape::Point;
  float radius = 0;      // metres, for sphere, cone and circle
  float coneAngle = 25;  // degrees from the cone's axis, 0..90
  Texture texture;       // none: a plain quad; see SoftDotTexture()
  BlendMode blend = BlendMode::Alpha;
};

class ParticleSystem : public Drawable {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;

  // Starts a cycle from its beginning; living particles stay.
  void Play();
  // Stops emitting; the living particles live out their life.
  void Stop();
  // Removes every living particle.
  void Clear();
  // Emits count particles at once, playing or not.
  void Emit(int count);
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float cycleTime() const { return time_; }

  // Advances by dt seconds of game time; EffectsService calls it once a frame.
  void Simulate(float dt);
  void Collect(DrawList& list, const ViewInfo& view) override;

  struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
    float size = 1;      // metres
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void StartCycle();
  void EmitDue(float from, float to);
  void Spawn();

  Random random_;
  std::vector<Particle> particles_;
  float time_ = 0;  // seconds into the current cycle
  float owed_ = 0;  // fractional particles carried to the next frame
  Vec3 lastEmitterPosition_{0};
  bool emitterPlaced_ = false;
  bool emitting_ = false;
};

}  // namespace ps
