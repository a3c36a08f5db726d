/*
 * Fills in settings for the particle system and creates no particles itself. Most presets start
 * from OneShot, which sets the burst, cycle and cap, and then add motion, shape and colour; the
 * looping one starts from the plain defaults. Values a preset leaves alone keep the defaults of
 * ParticleSettings.
 */
#include "engine/effects/particle_presets.h"

#include "engine/effects/sprite_textures.h"

namespace ps {

namespace {

constexpr float kGravity = 9.81f;  // metres per second squared

// A one-shot burst: everything comes out at the start, and the cycle ends with the longest life.
ParticleSettings OneShot(int count, float lifetime) {
  ParticleSettings s;
  s.looping = false;
  // The default rate is not zero, so it has to be cleared or particles would trickle out besides
  // the burst.
  s.rate = 0;
  s.bursts = {{0, count}};
  s.duration = lifetime;
  // The cap equals one burst, so playing again while earlier particles still live drops the births
  // that do not fit.
  s.maxParticles = count;
  return s;
}

}  // namespace

ParticleSettings SparklePreset() {
  ParticleSettings s = OneShot(28, 1.2f);
  // The upper end matches the lifetime given to OneShot; change both together to keep the cycle as
  // long as the longest life.
  s.lifetime = {0.6f, 1.2f};
  s.speed = {1.0f, 2.6f};
  s.size = {0.18f, 0.4f};
  s.spin = {-90, 90};
  s.shape = EmitShape::Circle;
  s.radius = 0.8f;
  s.gravity = {0, 1.5f, 0};  // glints float up
  s.drag = 1.5f;
  s.colorA = Color::Hex(0xFFE27A);
  s.colorB = Color::Hex(0xFFFFFF);
  // Full strength until 70% of the life, then a fade of alpha alone.
  s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  s.sizeOverLife = {{0, 0.3f}, {0.2f, 1}, {1, 0.2f}};
  s.texture = SparkleTexture();
  s.blend = BlendMode::Additive;
  return s;
}

ParticleSettings PuffPreset() {
  ParticleSettings s = OneShot(10, 0.5f);
  s.lifetime = {0.3f, 0.5f};
  s.speed = {0.8f, 1.6f};
  s.size = {0.25f, 0.45f};
  s.shape = EmitShape::Sphere;
  s.radius = 0.15f;
  // Strong drag stops the puff quickly: a frame of 0.02 s keeps 1 - 5 * 0.02 = 90% of the speed.
  s.drag = 5;
  s.colorA = Color{1, 1, 1, 0.9f};
  s.colorB = Color{0.92f, 0.94f, 1, 0.8f};
  s.colorOverLife = Gradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
  s.sizeOverLife = Curve::Line(0.6f, 1.4f);
  s.texture = SoftDotTexture();
  return s;
}

ParticleSettings ConfettiPreset() {
  ParticleSettings s = OneShot(60, 2.5f);
  s.lifetime = {1.8f, 2.5f};
  s.speed = {4, 7};
  s.size = {0.14f, 0.22f};
  s.aspect = {1, 0.55f};
  s.rotation = {0, 360};
  s.spin = {-540, 540};
  s.shape = EmitShape::Cone;
  s.coneAngle = 35;
  s.radius = 0.2f;
  s.gravity = {0, -kGravity * 0.5f, 0};  // paper falls slowly
  s.drag = 1.2f;
  s.landOnFloor = true;
  // A list that is not empty replaces the blend of colorA and colorB, so no mixed tones appear
  // between these.
  s.colorChoices = {Color::Hex(0xFF5E7E), Color::Hex(0xFFD23F), Color::Hex(0x4FC3F7),
                    Color::Hex(0xB69CE8), Color::Hex(0xFF9A1F), Color::Hex(0xFFFFFF)};
  s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  return s;
}

ParticleSettings MoneyBurstPreset() {
  ParticleSettings s = OneShot(16, 0.9f);
  s.lifetime = {0.6f, 0.9f};
  s.speed = {2.5f, 4.5f};
  s.size = {0.2f, 0.3f};
  s.aspect = {1, 0.45f};  // the shape of a note
  s.rotation = {0, 360};
  s.spin = {-360, 360};
  s.shape = EmitShape::Cone;
  s.coneAngle = 40;
  // No radius is set, so the notes leave from a single point and only the cone spreads them.
  s.gravity = {0, -kGravity, 0};
  s.landOnFloor = true;
  s.colorA = Color::Hex(0x23C552);
  s.colorB = Color::Hex(0x8FF0A8);
  s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  return s;
}

ParticleSettings DozingPreset() {
  ParticleSettings s;
  s.duration = 2.4f;
  s.rate = 0;
  // One letter every 0.8 s, also across the restart at 2.4 s. Each lives 2.2 s, so at most three
  // are alive and the cap of 4 drops none.
  s.bursts = {{0, 1}, {0.8f, 1}, {1.6f, 1}};  // z, z, z
  s.maxParticles = 4;
  s.lifetime = {2.2f, 2.2f};
  s.speed = {0.35f, 0.45f};
  s.size = {0.18f, 0.18f};
  s.rotation = {-15, 15};
  s.shape = EmitShape::Cone;
  s.coneAngle = 12;
  s.colorA = s.colorB = Color::Hex(0xFFFFFF);
  // Starts at alpha 0, so a letter fades in instead of popping up.
  s.colorOverLife = {{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {0.75f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  s.sizeOverLife = Curve::Line(0.6f, 1.6f);
  s.texture = SleepTexture();
  return s;
}

}  // namespace ps
