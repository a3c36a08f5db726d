#include "scenes/kit/decor.h"

#include <string>

#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_textures.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "floor/item_sink.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "restaurants/decor/ads_money_emitter.h"
#include "restaurants/decor/ads_plate_shatterer.h"
#include "restaurants/decor/ads_plates_falling.h"
#include "restaurants/decor/double_door.h"
#include "restaurants/decor/fire_trigger_ads.h"
#include "restaurants/decor/rain_cloud.h"

namespace ps::kit {
namespace {

// The doorway's trigger: as wide as the opening, deep enough on both sides that the leaves are open before
// anyone reaches them, and short of the lobby queue outside.
constexpr Vec3 kDoorwayTrigger{1.4f, 2, 2.6f};
constexpr float kDripDepth = 1;      // metres below the floor the droplets fall to, hidden under the tiles
constexpr float kDripSpeed = 1.25f;  // a fall of 0.8 s, slow enough to be seen
constexpr Vec3 kWetPatchTrigger{1.5f, 1.5f, 1.3f};
constexpr Vec3 kShardCollider{0.2f, 0.04f, 0.2f};
// kg: heavy enough that the burst's push (tens of newton seconds) skids the shards along the floor instead of
// throwing them over the walls.
constexpr float kShardMass = 8;
constexpr int kShards = 5;
constexpr int32_t kMoneyPool = 30;
constexpr int kFlames = 3;
constexpr float kFlameSpacing = 0.3f;  // metres between the flames, side by side

// The shards a dropped plate bursts into: five pieces with bodies, tagged so that a plate landing on one
// breaks too.
Template BrokenPlate() {
  return Template{"BrokenPlate", [](GameObject& object) {
                    GameObject& model = SpawnModel(object.world(), "broken_plate", &object.transform());
                    for (int i = 1; i <= kShards; ++i) {
                      Transform* shard = model.transform().Find("Shard" + std::to_string(i));
                      if (!shard) continue;
                      GameObject& piece = shard->gameObject();
                      piece.SetTag(AdsPlateShatterer::kShardTag);
                      piece.AddComponent<Rigidbody>().mass = kShardMass;
                      piece.AddComponent<BoxCollider>().size = kShardCollider;
                    }
                  }};
}

FeedbackPlayer& Sound(GameObject& owner, const char* sound, float haptic) {
  auto& player = owner.AddComponent<FeedbackPlayer>();
  player.entries.push_back({.action = SoundFeedback{.soundId = sound, .minPitch = 0.92f, .maxPitch = 1.08f}});
  if (haptic > 0) player.entries.push_back({.action = HapticFeedback{.seconds = haptic}});
  return player;
}

ParticleSystem& Flame(World& world, Transform& parent, Vec3 at, float scale) {
  GameObject& object = world.CreateObject("Flame", &parent);
  object.transform().SetLocalPosition(at);
  ParticleSettings s;
  s.playOnAwake = false;
  s.rate = 34 * scale;
  s.maxParticles = 80;
  s.lifetime = {0.5f, 0.85f};
  s.speed = {0.8f * scale, 1.4f * scale};
  s.size = {0.4f * scale, 0.65f * scale};
  s.sizeOverLife = Curve::Line(1, 0.2f);
  s.colorA = Color::Hex(0xFFC21A);
  s.colorB = Color::Hex(0xFF6A10);
  s.colorOverLife =
      Gradient{{0, Color{1, 1, 0.9f, 1}}, {0.5f, Color{1, 0.45f, 0.15f, 0.95f}}, {1, Color{0.85f, 0.12f, 0.05f, 0}}};
  s.shape = EmitShape::Cone;
  s.radius = 0.18f * scale;
  s.coneAngle = 10;
  s.texture = SoftDotTexture();
  return object.AddComponent<ParticleSystem>(s);
}

ParticleSystem& Smoke(World& world, Transform& parent, Vec3 at) {
  GameObject& object = world.CreateObject("Smoke", &parent);
  object.transform().SetLocalPosition(at);
  ParticleSettings s;
  s.playOnAwake = false;
  s.rate = 7;
  s.lifetime = {1.4f, 2.2f};
  s.speed = {0.5f, 0.9f};
  s.size = {0.35f, 0.55f};
  s.sizeOverLife = Curve::Line(0.7f, 2.2f);
  s.colorA = Color::Hex(0x6E6772);
  s.colorB = Color::Hex(0x8F8893);
  s.colorOverLife = Gradient{{0, Color{1, 1, 1, 0}}, {0.2f, Color{1, 1, 1, 0.55f}}, {1, Color{1, 1, 1, 0}}};
  s.shape = EmitShape::Cone;
  s.radius = 0.25f;
  s.coneAngle = 14;
  s.texture = SoftDotTexture();
  return object.AddComponent<ParticleSystem>(s);
}

}  // namespace

void Plant(World& world, Vec3 at) { Block(Model(world, "plant", {at}), {0.7f, 1, 0.7f}, {0, 0.5f, 0}); }

DoubleDoor& SwingDoors(World& world, const Spot& at) {
  GameObject& root = Empty(world, "SwingDoors", at);
  GameObject& model = Model(world, "swing_doors", {.parent = &root.transform()});
  auto& trigger = root.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kDoorwayTrigger;
  trigger.center = {0, kDoorwayTrigger.y / 2, 0};
  // Customers walk by their agents, not by physics: a body of its own lets the doorway notice them too.
  auto& body = root.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& doors = root.AddComponent<DoubleDoor>();
  doors.doorLeft = model.transform().Find("DoorLeft");
  doors.doorRight = model.transform().Find("DoorRight");
  return doors;
}

RainCloud& DrippingCloud(World& world, const Spot& at, float height) {
  GameObject& root = Empty(world, "RainCloud", {at.position + Vec3{0, height, 0}, at.yaw, at.parent});
  GameObject& model = Model(world, "rain_cloud", {.parent = &root.transform()});
  auto& cloud = root.AddComponent<RainCloud>();
  cloud.droplet = Template{"Droplet", [](GameObject& o) { SpawnModel(o.world(), "rain_droplet", &o.transform()); }};
  cloud.fallDistance = static_cast<int32_t>(kDripDepth);
  cloud.fallSpeed = kDripSpeed;
  cloud.cloudModel = model.transform();
  return cloud;
}

AdsMoneyEmitter& MoneyThrow(World& world, const Spot& at, const MoneyThrowOptions& options) {
  GameObject& root = Empty(world, "MoneyThrow", at);
  auto& pool = root.AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = kMoneyPool;
  auto& emitter = root.AddComponent<AdsMoneyEmitter>();
  emitter.pooler = pool;
  emitter.emitOnStartValue = options.value;
  emitter.emitOnStartPieces = options.pieces;
  emitter.emitDelay = options.delay;
  return emitter;
}

AdsPlatesFalling& WetFloor(World& world, const Spot& at) {
  GameObject& root = Empty(world, "WetFloor", at);
  Model(world, "wet_floor", {.parent = &root.transform()});
  auto& trigger = root.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kWetPatchTrigger;
  trigger.center = {0, kWetPatchTrigger.y / 2, 0};
  auto& trip = root.AddComponent<AdsPlatesFalling>();
  trip.brokenPlateTemplate = BrokenPlate();
  GameObject& bump = Empty(world, "Bump", {.parent = &root.transform()});
  trip.bumbFeedback = Sound(bump, "bump", 0.08f);
  GameObject& shatter = Empty(world, "Shatter", {.parent = &root.transform()});
  trip.plateFeedback = Sound(shatter, "shatter", 0.03f);
  return trip;
}

FireTriggerAds& KitchenFire(World& world, const Spot& at, ItemSink& watched) {
  GameObject& root = Empty(world, "KitchenFire", at);
  Sound(root, "fire", 0.1f);
  auto& fire = root.AddComponent<FireTriggerAds>();
  fire.targetSink = watched;
  // The middle flame catches first, then the sides, then the smoke rises.
  fire.fireParticles.emplace_back(Flame(world, root.transform(), {0, 0, 0}, 1));
  for (int i = 1; i < kFlames; ++i) {
    const float side = (i % 2 == 1 ? -1.0f : 1.0f) * kFlameSpacing;
    fire.fireParticles.emplace_back(Flame(world, root.transform(), {side, 0, 0.05f}, 0.75f));
  }
  fire.fireParticles.emplace_back(Smoke(world, root.transform(), {0, 0.6f, 0}));
  return fire;
}

}  // namespace ps::kit
