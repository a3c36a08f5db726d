/*
 * Builds what the player pays at, waits for or collects from on the floor: pads that upgrade
 * stations or open rooms, signs that hold things back until a level, and the tip jar. Each Place
 * function opens a batch, spawns models, adds the game component and fills in its references
 * before closing the batch, so that the component wakes with its fields set. A room for sale comes
 * in layers: Room builds the contents, OfferRoom gathers the pad and fences under one object, and
 * a level lock can hold that object back.
 */
#include "scenes/kit/pads.h"

#include <algorithm>

#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"
#include "engine/ui/world_text.h"
#include "floor/experience_lock.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/piece_exploder.h"
#include "floor/rv_enter_zone.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "floor/world_label.h"
#include "scenes/kit/info_tile.h"
#include "scenes/kit/parts.h"

namespace ps::kit {
namespace {

constexpr float kPadLift = 0.01f;      // a pad lies just above the floor tiles
constexpr float kIconSize = 0.65f;     // the largest side of a pad's picture, metres
constexpr float kPriceFront = -0.58f;  // the price's place on a pad, towards the camera

// The pad tile, with a trigger over it. The tile's own renderer carries the fill value ("_Value") and is the
// area that swells under the player; the model's fill plate shows the value growing from the near edge.
GameObject& PadTile(World& world, const std::string& name, const Spot& at, MeshRenderer*& fill) {
  GameObject& pad = SpawnModel(world, "upgrade_pad", at.parent);
  // The spawned tile gets the caller's name, so that pads of the same model can be told apart in
  // the scene.
  pad.SetName(name);
  pad.transform().SetLocalPosition(at.position + Vec3{0, kPadLift, 0});
  pad.transform().SetLocalRotation(YawDegrees(at.yaw));
  auto& trigger = pad.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.5f, 1.5f, 1.5f};
  trigger.center = {0, 0.75f, 0};
  // Handed back through the reference and null if the model's root has no renderer, which is why
  // callers test it before use.
  fill = pad.GetComponent<MeshRenderer>();
  if (Transform* plate = pad.transform().Find("Fill"); plate && fill) {
    auto& display = plate->gameObject().AddComponent<FillDisplay>();
    display.renderer = *fill;
  }
  return pad;
}

// A model standing on a pad, scaled to fit it: the picture of what the pad buys.
void Icon(World& world, GameObject& pad, const std::string& model) {
  const Bounds b = world.Get<ModelLibrary>().Get(model).bounds;
  const Vec3 size = b.max - b.min;
  // The largest side becomes 0.65: a model 1.3 wide and 2.6 tall is scaled by 0.25. The 0.01 keeps
  // a model with empty bounds from dividing by zero.
  const float scale = kIconSize / std::max({size.x, size.y, size.z, 0.01f});
  GameObject& icon = SpawnModel(world, model, &pad.transform());
  // Undoes the model's own offset at the new scale: its middle comes to x = 0 and its lowest point
  // to 0.05 above the pad, wherever the model has its origin.
  icon.transform().SetLocalPosition({-b.center().x * scale, 0.05f - b.min.y * scale, 0.1f});
  icon.transform().SetLocalScale(Vec3{scale});
}

WorldLabel& FlatText(World& world, Transform& parent, Vec3 at, float size) {
  GameObject& object = world.CreateObject("Price", &parent);
  object.transform().SetLocalPosition(at);
  auto& label = object.AddComponent<WorldLabel>();
  auto& text = object.AddComponent<WorldText>();
  text.size = size;
  text.facing = WorldText::Facing::Flat;
  // LabelText holds both components, which ties the label handed back to the text that is drawn.
  auto& show = object.AddComponent<LabelText>();
  show.label = label;
  show.text = text;
  return label;
}

ParticleSystem& Sparkles(World& world, Transform& parent, Vec3 at) {
  GameObject& object = world.CreateObject("Sparkles", &parent);
  object.transform().SetLocalPosition(at);
  ParticleSettings s = SparklePreset();
  // Stays quiet until something calls Play; otherwise it would go off as the scene starts.
  s.playOnAwake = false;
  return object.AddComponent<ParticleSystem>(s);
}

FeedbackPlayer& Celebration(GameObject& owner, const std::string& sound, ParticleSystem& sparkles) {
  auto& player = owner.AddComponent<FeedbackPlayer>();
  player.entries.push_back({.action = SoundFeedback{.soundId = sound}});
  player.entries.push_back({.action = HapticFeedback{}});
  // The feedback keeps a Ref because the sparkles live on an object of their own, which may be
  // gone when the feedback plays.
  Ref<ParticleSystem> fx = sparkles;
  player.entries.push_back({.action = ParticlesFeedback{.play = [fx] {
                              if (fx) fx->Play();
                            }}});
  return player;
}

}  // namespace

Upgrader& PlaceUpgradePad(World& world, const Spot& at, const std::vector<GameObject*>& stations,
                          const std::string& iconModel) {
  world.BeginBatch();
  MeshRenderer* fill = nullptr;
  GameObject& pad = PadTile(world, "UpgradePad", at, fill);
  Icon(world, pad, iconModel);
  auto& upgrader = pad.AddComponent<Upgrader>();
  for (size_t i = 0; i < stations.size(); ++i) {
    // Null stations are skipped. From {null, A, B}, A becomes `targetObject` and B goes into
    // `targetObjects`, while the animation targets and particles cover both.
    if (!stations[i]) continue;
    if (!upgrader.targetObject)
      upgrader.targetObject = *stations[i];
    else
      upgrader.targetObjects.push_back(*stations[i]);
    upgrader.upgradeAnimationTargets.push_back(stations[i]->transform());
    // Parented to the station, so that each one sparkles where it stands; the pad has its own
    // sparkles in the feedback below.
    upgrader.upgradeParticles.push_back(Sparkles(world, stations[i]->transform(), {0, 0.1f, 0}));
  }
  upgrader.paymentTarget = pad.transform();
  upgrader.text = FlatText(world, pad.transform(), {0, 0.06f, kPriceFront}, 0.34f);
  if (fill) upgrader.dropAreaRenderer = *fill;
  upgrader.upgradeFeedback = Celebration(pad, "upgrade", Sparkles(world, pad.transform(), {0, 0.05f, 0}));
  upgrader.tileInfo = AttachInfoTile(world, pad, TileInfoType::Upgrade);
  world.EndBatch();
  return upgrader;
}

LockedRoom& PlaceLockedRoom(World& world, const Spot& at, GameObject& contents, const std::vector<Spot>& fences,
                            Price price, const std::string& saveId, const std::string& eventId) {
  world.BeginBatch();
  MeshRenderer* fill = nullptr;
  GameObject& pad = PadTile(world, "LockedRoom " + saveId, at, fill);
  Icon(world, pad, "padlock");
  auto& room = pad.AddComponent<LockedRoom>();
  room.saveDataID = saveId;
  room.pelwickEventId = eventId;
  // The price is handed over in three forms, the plain value, the whole Price and the resolved
  // value, and all must come from the same argument.
  room.originalPrice = price.value;
  room.originalPrice2 = price;
  room.price = price.resolvedValue;
  room.paymentTarget = pad.transform();
  room.text = FlatText(world, pad.transform(), {0, 0.06f, kPriceFront}, 0.34f);
  if (fill) room.dropAreaRenderer = *fill;
  // The room's contents and its fences go to opposite lists: buying brings the first in and takes
  // the second away.
  room.toEnableWithScaleUp.push_back(contents);
  for (const Spot& spot : fences) {
    // Each fence is placed by its own spot, parent included, and not relative to the pad.
    GameObject& fence = Model(world, "locked_fence", spot);
    const Bounds b = world.Get<ModelLibrary>().Get("locked_fence").bounds;
    const Vec3 size = b.max - b.min;
    // The box runs from the floor to the model's top. A fence modelled thinner than 0.2 still gets
    // a block 0.2 deep, so that the barrier doesn't shrink to a sliver.
    Block(fence, {size.x, b.max.y, std::max(size.z, 0.2f)}, {b.center().x, b.max.y / 2, b.center().z});
    room.toDestoyWithScaleDown.push_back(fence);
  }
  room.unlockFeedback = Celebration(pad, "unlock", Sparkles(world, pad.transform(), {0, 0.05f, 0}));
  room.tileInfo = AttachInfoTile(world, pad, TileInfoType::Unlock);
  world.EndBatch();
  return room;
}

ExperienceLock& PlaceLevelLock(World& world, const Spot& at, GameObject& contents, int32_t level) {
  world.BeginBatch();
  GameObject& sign = Model(world, "level_lock_sign", at);
  const Bounds b = world.Get<ModelLibrary>().Get("level_lock_sign").bounds;
  // A fixed 0.5 square footprint, whatever the sign's width; just the height follows the model.
  Block(sign, {0.5f, b.max.y, 0.5f}, {0, b.max.y / 2, 0});
  GameObject& caption = world.CreateObject("Level", &sign.transform());
  caption.transform().SetLocalPosition({0, b.max.y + 0.35f, 0});
  auto& text = caption.AddComponent<WorldText>();
  // Levels count from zero in code and from one on screen: level 4 reads "Level 5".
  text.text = "Level " + std::to_string(level + 1);
  text.size = 0.4f;
  auto& lock = sign.AddComponent<ExperienceLock>();
  lock.levelToUnlock = level;
  lock.toEnableWithScaleUp.push_back(contents);
  lock.unlockFeedback = Celebration(sign, "unlock", Sparkles(world, sign.transform(), {0, 0.05f, 0}));
  world.EndBatch();
  return lock;
}

LockedRoom& OfferRoom(World& world, const RoomOffer& offer, GameObject& room, const std::vector<Vec3>& fences) {
  // One parent for the pad and the fences, so that a level lock can bring in the whole offer by
  // enabling a single object. The room itself stays apart from it, as its own lock enables that.
  GameObject& shown = world.CreateObject(offer.id + "Offer", offer.offerParent);
  std::vector<Spot> fenceSpots;
  for (Vec3 at : fences) fenceSpots.push_back({at, 0, &shown.transform()});
  // An id of "Terrace" gives the object "TerraceOffer", the save id "TerraceRoom" and the event id
  // "Terrace". Changing an offer's id therefore also changes the key its purchase is saved under.
  LockedRoom& locked = PlaceLockedRoom(world, {offer.pad, 0, &shown.transform()}, room, fenceSpots, Price(offer.price),
                                       offer.id + "Room", offer.id);
  // The sign isn't a child of `shown`, since it has to be visible while `shown` waits for the
  // level. At level 0 there is no sign, and the offer is held back by nothing but its price.
  if (offer.level > 0) PlaceLevelLock(world, {offer.pad + Vec3{1.3f, 0, 0}}, shown, offer.level);
  return locked;
}

LockedRoom& Room(World& world, const RoomOffer& offer, const std::function<void(Transform&)>& build,
                 const std::vector<Vec3>& fences) {
  GameObject& room = world.CreateObject(offer.id + "Room", offer.parent);
  // Called at once and not stored, so the callback may capture the caller's locals by reference.
  // The contents are complete before the lock gets hold of the room.
  build(room.transform());
  return OfferRoom(world, offer, room, fences);
}

TipJar& PlaceTipJar(World& world, const Spot& at, Reward maximum, Reward maximumPerLevel, Reward minimumForOffer,
                    const std::string& saveId) {
  world.BeginBatch();
  GameObject& root = Empty(world, "TipJar", at);
  // The jar's own trigger empties it in builds without the rewarded offer; the stand is solid.
  auto& walkIn = root.AddComponent<BoxCollider>();
  walkIn.isTrigger = true;
  walkIn.size = {1.2f, 1.5f, 1.2f};
  walkIn.center = {0, 0.75f, 0};
  GameObject& stand = world.CreateObject("Stand", &root.transform());
  // The solid box sits on a child, apart from the root, which already carries the walk-in trigger.
  Block(stand, {0.7f, 0.85f, 0.6f}, {0, 0.425f, 0});
  GameObject& model = SpawnModel(world, "tip_jar", &root.transform());
  // Children of the jar model, so the bills grow along with it.
  GameObject& bills = world.CreateObject("Bills", &model.transform());
  bills.transform().SetLocalPosition({0, 0.9f, 0});
  for (int i = 0; i < 4; ++i) {
    GameObject& bill = SpawnModel(world, "bill", &bills.transform());
    bill.transform().SetLocalPosition({0, 0.06f * static_cast<float>(i), 0});
    // Each bill is turned 40 degrees further than the one below (0, 40, 80, 120), which makes the
    // heap look dropped and not stacked.
    bill.transform().SetLocalRotation(YawDegrees(40.0f * static_cast<float>(i)));
    bill.transform().SetLocalScale(Vec3{0.6f});
  }
  auto& jar = root.AddComponent<TipJar>();
  jar.saveDataID = saveId;
  jar.maxMoneyInJar = maximum;
  jar.maxMoneyInJarPerLevel = maximumPerLevel;
  jar.minValueForRV = minimumForOffer;
  jar.jarModel = model.transform();
  jar.jarModelsRoot = model.transform();
  jar.moneyModelsRoot = bills.transform();
  jar.fastCollectCollider = walkIn;
  auto& pool = world.CreateObject("TipPieces", &root.transform()).AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 20;
  jar.pooler = pool;
  GameObject& amount = world.CreateObject("Amount", &root.transform());
  amount.transform().SetLocalPosition({0, 2.7f, 0});  // clear of the lid of a full jar, grown to 1.7 times its size
  auto& amountText = amount.AddComponent<WorldText>();
  amountText.size = 0.38f;
  jar.amountText = amountText;
  GameObject& full = world.CreateObject("Full", &root.transform());
  full.transform().SetLocalPosition({0, 3.1f, 0});
  auto& fullText = full.AddComponent<WorldText>();
  fullText.text = "FULL";
  fullText.size = 0.34f;
  fullText.color = Color::Hex(0xFFD23F);
  jar.maxedSign = full;
  // The burst: a handful of bills that fly apart where the jar stood.
  jar.pieceExploderTemplate =
      Template{"JarPieces", [](GameObject& g) {
                 auto& exploder = g.AddComponent<PieceExploder>();
                 GameObject& parts = g.world().CreateObject("Parts", &g.transform());
                 for (int i = 0; i < 6; ++i) {
                   GameObject& bit = SpawnModel(g.world(), "bill", &parts.transform());
                   // Six steps of 60 degrees close a circle of radius 0.15 while the height climbs
                   // from 1.0 to 1.25. The fourth bill (i = 3) is at 180 degrees, so at about
                   // {-0.15, 1.15, 0}.
                   const float a = glm::radians(60.0f * static_cast<float>(i));
                   bit.transform().SetLocalPosition(
                       {0.15f * std::cos(a), 1.0f + 0.05f * static_cast<float>(i), 0.15f * std::sin(a)});
                 }
                 exploder.piecesRoot = parts;
                 exploder.colliderRadius = 0.05f;
               }};
  // A collection rings and sparkles; builds that keep the older feedback only ring.
  jar.moneyPickupFeedBackV1 = SoundAndPunch(root, "money", nullptr);
  jar.moneyPickupFeedBackV2 = Celebration(root, "money", Sparkles(world, root.transform(), {0, 1.0f, 0}));
  // The collect pad in front, the rewarded pad beside it.
  MeshRenderer* fill = nullptr;
  GameObject& collect = PadTile(world, "CollectPad", {{0, 0, 1.3f}, 0, &root.transform()}, fill);
  // At 0.75 the pad's 1.5 trigger is 1.125 wide. With the pads 1.35 apart that leaves a gap of
  // 0.225 between the two triggers, so that a player standing well inside one doesn't also fill
  // the other.
  collect.transform().SetLocalScale(Vec3{0.75f});
  auto& collectZone = collect.AddComponent<EnterZone>();
  collectZone.targetObject = root;  // the jar opens when the pad is filled
  jar.collectEnterZone = collectZone;
  // The second call overwrites `fill`, so from here on it is the renderer of the rewarded pad.
  GameObject& offer = PadTile(world, "DoublePad", {{1.35f, 0, 1.3f}, 0, &root.transform()}, fill);
  offer.transform().SetLocalScale(Vec3{0.75f});
  offer.AddComponent<TipJarRVProxy>().tipJar = jar;
  auto& offerZone = offer.AddComponent<RVEnterZone>();
  // The zone targets its own pad and not the jar, because the proxy that knows the jar sits there.
  offerZone.targetObject = offer;
  if (fill) offerZone.modelRenderer = *fill;
  GameObject& x2 = world.CreateObject("Offer", &offer.transform());
  x2.transform().SetLocalPosition({0, 0.06f, 0});
  auto& x2Text = x2.AddComponent<WorldText>();
  x2Text.text = "x2";
  x2Text.size = 0.6f;
  // Lies flat on the pad like a price, 0.06 above it so that it isn't lost in the tile's surface.
  x2Text.facing = WorldText::Facing::Flat;
  // The "x2" says what the pad does, whether an advert or a ticket pays: it is not one of the zone's payment
  // icons, which hide while the other way pays.
  jar.rvZone = offer;
  world.EndBatch();
  return jar;
}

}  // namespace ps::kit
