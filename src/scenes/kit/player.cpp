/*
 * Assembles the playable character and a display-only figure from the same body, looks and
 * clothes. The body comes first, because its skeleton supplies the joints that the carried pile,
 * the money on the back, the cup and the clothing pieces hang from. The playable version then adds
 * movement, stacking, payment, promotion and reactions to the root object and links them through
 * references to shared parts such as the carry animation. Titles and levels are tied together by
 * one mapping, which decides both the look and the extra pieces worn at a level.
 */
#include "scenes/kit/player.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_textures.h"
#include "engine/feedback/feedback_player.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/character_skin.h"
#include "engine/render/model.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "floor/carry_animation_controller.h"
#include "floor/collision_notifier.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/player_free_base.h"
#include "floor/player_money_stack.h"
#include "floor/player_reactions.h"
#include "floor/player_resources.h"
#include "floor/player_upgrade_manager.h"
#include "floor/stacker.h"

namespace ps::kit {

namespace {

constexpr float kCapsuleRadius = 0.35f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kCollectRadius = 1.1f;  // metres round the feet within which money is picked up
constexpr float kWalkSpeed = 6;         // the forced walk, metres per second
constexpr int kPaidBills = 12;          // bills pooled for paying into pads
constexpr float kMoneyStackScale = 0.45f;
// The first title covers two levels and each later one three, so changing either number shifts the
// levels at which looks and clothing pieces change.
constexpr int kFirstTitleLevels = 2, kTitleLevels = 3;

// Paths are looked up from the body object and have to match the joint names of the skeleton
// exactly.
const char* const kCarryRoot = "Hips/Spine/Chest/CarryRoot";
const char* const kChest = "Hips/Spine/Chest";
const char* const kHead = "Hips/Spine/Chest/Neck/Head";
const char* const kRightHand = "Hips/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R";

// The player's signature colours.
const Color kRed = Color::Hex(0xFF4F4F);
const Color kYellow = Color::Hex(0xFFD23F);
const Color kGold = Color::Hex(0xFFC83D);
const Color kNavy = Color::Hex(0x2F4B8A);

// Stops the build with the path in the message when a joint is missing, so callers can use the
// result without a null check.
Transform& Joint(Transform& figure, const char* path) {
  Transform* joint = figure.Find(path);
  if (!joint) throw std::runtime_error(std::string("player figure: no joint ") + path);
  return *joint;
}

// Adds a new FeedbackPlayer on each call, so one object can hold several independent ones. Keep
// the returned reference: looking the component up by type would not tell them apart.
FeedbackPlayer& Sound(GameObject& on, const char* sound, float volume = 1) {
  auto& feedback = on.AddComponent<FeedbackPlayer>();
  feedback.entries.push_back(FeedbackEntry{.action = SoundFeedback{.soundId = sound, .volume = volume}});
  return feedback;
}

// Appends to a player that already has entries, so the punch belongs to the same feedback as the
// sound. The amount applies equally to all three axes.
void Punch(FeedbackPlayer& feedback, Transform& target, float amount, float seconds) {
  feedback.entries.push_back(FeedbackEntry{
      .duration = seconds, .action = PunchFeedback{.target = Ref<Transform>(target), .amount = Vec3{amount}}});
}

// Takes the settings by value and moves them into the component, so a caller's copy can be changed
// afterwards without touching the running effect.
ParticleSystem& Effect(World& world, const char* name, Transform& parent, Vec3 at, ParticleSettings settings) {
  GameObject& g = world.CreateObject(name, &parent);
  g.transform().SetLocalPosition(at);
  return g.AddComponent<ParticleSystem>(std::move(settings));
}

// Soft puffs kicked up behind the heels, more the faster the player runs.
ParticleSettings RunDust() {
  ParticleSettings s;
  // With no rate over time, puffs come from distance alone: standing still makes none, and 10
  // metres make about 22.
  s.rate = 0;
  s.rateOverDistance = 2.2f;
  s.maxParticles = 40;
  s.lifetime = {0.35f, 0.6f};
  s.speed = {0.2f, 0.6f};
  s.size = {0.3f, 0.5f};
  s.shape = EmitShape::Sphere;
  s.radius = 0.12f;
  s.gravity = {0, 0.6f, 0};
  s.drag = 2;
  s.colorA = Color::Hex(0xFFFAF0, 0.9f);
  s.colorB = Color::Hex(0xF1E6D2, 0.8f);
  s.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  s.sizeOverLife = {{0, 0.5f}, {1, 1.4f}};
  s.texture = SoftDotTexture();
  return s;
}

// Bright streaks and glints left behind while the speed boost runs.
ParticleSettings BoostTrail() {
  ParticleSettings s;
  // Time and distance add up: at 6 metres per second that is 6 + 5 * 6 = 36 particles a second.
  // With lifetimes of at most 0.6 s about 22 are alive at once, well under the limit of 80.
  s.rate = 6;
  s.rateOverDistance = 5;
  s.playOnAwake = false;
  s.maxParticles = 80;
  s.lifetime = {0.35f, 0.6f};
  s.speed = {0.1f, 0.5f};
  s.size = {0.18f, 0.34f};
  s.spin = {-180, 180};
  s.shape = EmitShape::Sphere;
  s.radius = 0.25f;
  s.gravity = {0, 1.2f, 0};
  s.drag = 1;
  s.colorChoices = {Color::Hex(0x3FA9F5), Color::Hex(0xFFE04A), Color::Hex(0x9FE7FF)};
  s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  s.sizeOverLife = {{0, 1}, {1, 0.3f}};
  s.texture = SparkleTexture();
  s.blend = BlendMode::Additive;
  return s;
}

// Glints circling the pile while a stacking boost runs.
ParticleSettings StackBoost() {
  ParticleSettings s = SparklePreset();
  s.looping = true;
  s.playOnAwake = false;
  // The preset's bursts would add clumps to the loop; without them just the steady 10 per second
  // remain.
  s.bursts.clear();
  s.rate = 10;
  s.maxParticles = 40;
  s.radius = 0.35f;
  s.colorA = Color::Hex(0x9FE7FF);
  return s;
}

CharacterLook Look(Color shirt, Color collar, Hat hat, Color hatColor) {
  CharacterLook look;
  look.skin = Color::Hex(0xF2C29B);
  look.hairStyle = HairStyle::Short;
  look.hair = Color::Hex(0x5A3A22);
  look.shirt = shirt;
  look.collar = collar;
  look.pants = kNavy;
  look.shoes = kRed;
  look.hat = hat;
  look.hatColor = hatColor;
  return look;
}

// Joins the levels of `title` and all later titles, so a piece once earned stays on. From title 3
// the list starts at level 8 and runs on to the last title's levels.
std::vector<int32_t> LevelsFrom(int title) {
  std::vector<int32_t> levels;
  for (int t = title; t < kMainTitles; ++t)
    for (int32_t level : MainTitleLevels(t)) levels.push_back(level);
  return levels;
}

// Holds references, so it is meant for use during building and must not outlive the objects it
// points to.
struct Figure {
  GameObject& body;
  CharacterSkin& skin;
  Animator& animator;
  CarryAnimationController& animation;
  PlayerClothes& clothes;
};

// The figure with its clothes; the carry animation sits on owner.
Figure BuildFigure(World& world, GameObject& owner, Transform& parent) {
  // The skin has to be built before the clothing loop, because the pieces look up joints by path
  // under this body.
  GameObject& body = world.CreateObject("Body", &parent);
  auto& skin = body.AddComponent<CharacterSkin>();
  const std::vector<PlayerCharacterData> looks = PlayerLooks();
  skin.Build(looks.front().look);
  auto& animator = body.AddComponent<Animator>();
  animator.SetController("worker");
  auto& animation = owner.AddComponent<CarryAnimationController>();
  animation.animator = animator;

  // The clothes component sits on the body while the carry animation sits on the owner, hence the
  // explicit references between them.
  auto& clothes = body.AddComponent<PlayerClothes>();
  clothes.characters = looks;
  clothes.skinnedMeshRenderer = skin;
  clothes.carryAnimationController = animation;
  clothes.handleOnEvent = true;
  Transform& figure = body.transform();
  const struct {
    const char* model;
    const char* joint;
    int fromTitle;
  } pieces[] = {
      {"player_neckerchief", kChest, 1},
      {"player_badge", kChest, 2},
      {"player_hat_star", kHead, 3},
      {"player_medal", kChest, 4},
  };
  // Each piece is spawned under its joint, so it follows the animation. It starts hidden and is
  // listed with its levels, and a further piece needs just another row in the table.
  for (const auto& piece : pieces) {
    GameObject& item = SpawnModel(world, piece.model, &Joint(figure, piece.joint));
    item.SetActive(false);
    clothes.clothes.push_back({Ref<GameObject>(item), LevelsFrom(piece.fromTitle)});
  }
  ParticleSettings change = ConfettiPreset();
  change.playOnAwake = false;
  clothes.changeClothesParticles.emplace_back(Effect(world, "ClothesConfetti", figure, {0, 1.2f, 0}, change));
  return {body, skin, animator, animation, clothes};
}

// A "MAX" sign the stacker lifts on top of a full pile.
Transform& MaxSign(World& world, Transform& carryRoot) {
  GameObject& sign = world.CreateObject("MaxSign", &carryRoot);
  auto& text = sign.AddComponent<WorldText>();
  text.text = "MAX";
  text.size = 0.34f;
  text.color = Color::Hex(0xFFE04A);
  text.outlineColor = Color::Hex(0xB8322B);
  text.outlineWidth = 0.3f;
  // Hidden from the start, since a new pile is not full.
  sign.SetActive(false);
  return sign.transform();
}

// The "+XP" that rises over the player's head as collected money turns into experience.
Template ExperienceMarker() {
  return Template{"ExperienceMarker", [](GameObject& marker) {
                    auto& text = marker.AddComponent<WorldText>();
                    text.text = "+XP";
                    text.size = 0.3f;
                    text.color = Color::Hex(0x8FE3FF);
                    text.outlineColor = Color::Hex(0x2A4C9A);
                    text.outlineWidth = 0.3f;
                  }};
}

// The Money component goes on the template's own object and the visible model on a child, so the
// model can be swapped without touching the component.
Template StackBill() {
  return Template{"StackBill", [](GameObject& bill) {
                    SpawnModel(bill.world(), "bill", &bill.transform());
                    bill.AddComponent<Money>();
                  }};
}

// Gives the current level and the number of steps for stack size, then the same pair for stacking
// speed. Without a manager or its stats the result is a default value, so a scene with no upgrades
// still works.
StackerUpgradeLevels UpgradeLevels() {
  const PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance();
  if (!upgrades || !upgrades->stats) return {};
  const PlayerUpgradeStats& stats = *upgrades->stats;
  return {stats.GetStackSizeUpgrades(), static_cast<int32_t>(stats.GetStackSizeUpgradesData().size()),
          stats.GetStackingSpeedUpgrades(), static_cast<int32_t>(stats.GetStackingSpeedUpgradesData().size())};
}

}  // namespace

// Levels are 0-based and the ranges join without gaps: title 0 gives 0 and 1, title 1 starts at 2
// + 0 * 3 = 2 and gives 2 to 4, title 2 gives 5 to 7. A negative title gives an empty list; there
// is no upper limit here.
std::vector<int32_t> MainTitleLevels(int title) {
  if (title < 0) return {};
  const int first = title == 0 ? 0 : kFirstTitleLevels + (title - 1) * kTitleLevels;
  const int count = title == 0 ? kFirstTitleLevels : kTitleLevels;
  std::vector<int32_t> levels;
  for (int i = 0; i < count; ++i) levels.push_back(first + i);
  return levels;
}

std::vector<PlayerCharacterData> PlayerLooks() {
  CharacterLook trainee = Look(kYellow, kRed, Hat::Cap, kRed);
  // Copied before the apron is set, so the trainee stays without one.
  CharacterLook server = trainee;
  server.apron = true;
  server.apronColor = kRed;
  CharacterLook cook = Look(Color::Hex(0xFF9F1C), kYellow, Hat::Cap, kRed);
  cook.apron = true;
  cook.apronColor = Color::Hex(0xFFF6E6);
  CharacterLook chef = Look(kYellow, kRed, Hat::ChefHat, kRed);
  chef.apron = true;
  chef.apronColor = kRed;
  CharacterLook star = Look(kNavy, kGold, Hat::ChefHat, kGold);
  star.apron = true;
  star.apronColor = Color::Hex(0xFFF6E6);
  star.pants = Color::Hex(0x23305A);
  star.shoes = kGold;
  // The position in the array is the title, so the order matters. More looks than titles would not
  // compile, while a title added without a look would get a default one.
  const CharacterLook looks[kMainTitles] = {trainee, server, cook, chef, star};
  std::vector<PlayerCharacterData> out;
  for (int title = 0; title < kMainTitles; ++title) out.push_back({looks[title], MainTitleLevels(title)});
  return out;
}

// The order of the steps matters: the figure comes before whatever hangs on its joints, and the
// pivot before the reaction camera that follows it. Components hold references to each other that
// are filled in after they are added, and the whole build sits between BeginBatch and EndBatch.
PlayerParts Player(World& world, const Spot& at, const PlayerOptions& options) {
  world.BeginBatch();
  GameObject& player = Empty(world, "Player", at);
  player.SetTag("Player");
  player.SetLayer(Layers::Define("PlayerCollider"));
  auto& capsule = player.AddComponent<CharacterController>();
  capsule.radius = kCapsuleRadius;
  capsule.height = kCapsuleHeight;
  // Half the height puts the capsule's bottom at the root: centred at 0.9, it spans 0 to 1.8 above
  // the feet.
  capsule.center = {0, kCapsuleHeight / 2, 0};
  auto& agent = player.AddComponent<NavMeshAgent>();
  agent.speed = kWalkSpeed;
  agent.radius = kCapsuleRadius;
  agent.avoidancePriority = 0;  // nobody makes the player give way
  // The character controller and the agent would both move the same object, so the agent stays off
  // until a forced walk needs it.
  agent.SetEnabled(false);

  // A child of the player and not of the body, so turning the body alone does not swing the
  // camera.
  GameObject& pivot = world.CreateObject("CameraTarget", &player.transform());
  Figure figure = BuildFigure(world, player, player.transform());
  Transform& body = figure.body.transform();
  Transform& carryRoot = Joint(body, kCarryRoot);

  auto& stacker = player.AddComponent<Stacker>();
  stacker.isBot = false;
  stacker.stackRoot = carryRoot;
  stacker.carryAnimationController = figure.animation;
  stacker.stackingFeedBack = Sound(player, "pickup", 0.8f);
  // Goes into the player created just above, so a pickup has its sound and a small bounce of the
  // carried pile in one feedback.
  Punch(*stacker.stackingFeedBack, carryRoot, 0.12f, 0.2f);
  stacker.stackFullFeedback = Sound(player, "stack_full");
  stacker.maxStackSign = MaxSign(world, carryRoot);
  stacker.boostEffect = Effect(world, "StackBoost", carryRoot, {0, 0.2f, 0}, StackBoost());
  // Passes the function itself, not its result, so levels bought later can be read by calling it
  // again.
  stacker.upgradeLevels = UpgradeLevels;

  // Created without the player as parent, so pooled bills are not dragged along as the player
  // moves.
  GameObject& bills = world.CreateObject("PaidBills");
  auto& pool = bills.AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate("PaidBill");
  pool.poolSize = kPaidBills;
  GameObject& collector = world.CreateObject("MoneyCollector", &player.transform());
  auto& volume = collector.AddComponent<SphereCollider>();
  volume.isTrigger = true;
  volume.radius = kCollectRadius;
  // Raised 0.4 above the feet, the sphere reaches up to 1.5. At floor level its circle is a little
  // smaller than the radius: the root of 1.1² - 0.4², about 1.02 metres.
  volume.center = {0, 0.4f, 0};
  auto& wallet = player.AddComponent<PlayerResources>();
  wallet.pooler = pool;
  wallet.collectCollider = volume;
  wallet.moneyPickupFeedBackSound = Sound(player, "money", 0.6f);
  wallet.paymentFeedBack = Sound(player, "pay", 0.5f);
  wallet.experienceTemplate = ExperienceMarker();
  // The trigger is on a child object while the wallet is on the player, so the notifier names the
  // player as the listener for its contacts.
  collector.AddComponent<CollisionNotifier>().targetListener = player;

  GameObject& back = world.CreateObject("MoneyBack", &Joint(body, kChest));
  back.transform().SetLocalPosition({0, -0.05f, -0.17f});
  // Shrinks whatever hangs below it: a length of 0.72 in this object's frame is 0.72 * 0.45 =
  // 0.324 in the chest's.
  back.transform().SetLocalScale(Vec3{kMoneyStackScale});
  auto& moneyStack = player.AddComponent<PlayerMoneyStack>();
  moneyStack.moneyRoot = back.transform();
  moneyStack.moneyTemplate = StackBill();
  moneyStack.disableTrails = true;
  moneyStack.stackMaxHeight = 12;
  moneyStack.stackMaxLanes = 2;
  moneyStack.moneyWidth = 0.32f;
  moneyStack.moneyLength = 0.72f;

  auto& movement = player.AddComponent<PlayerFreeBase>();
  movement.carryAnimationController = figure.animation;
  movement.controller = capsule;
  movement.body = body;
  movement.disableControls = options.disableControls;
  // Both trails hang on the body, slightly behind it, so they stay at the heels whichever way the
  // body turns.
  movement.defaultTrailEffect = Effect(world, "RunDust", body, {0, 0.08f, -0.2f}, RunDust());
  movement.boostTrailEffect = Effect(world, "BoostTrail", body, {0, 0.5f, -0.25f}, BoostTrail());

  auto& promotion = player.AddComponent<PlayerPromotion>();
  promotion.promotionSteps = options.promotionSteps;
  promotion.carryAnimationController = figure.animation;
  ParticleSettings promoted = SparklePreset();
  // Changes a local copy of the preset, so the sparkle waits for a promotion and other users of
  // the preset keep their settings.
  promoted.playOnAwake = false;
  promotion.promotionParticles.emplace_back(
      Effect(world, "PromotionSparkle", player.transform(), {0, 0.1f, 0}, promoted));

  GameObject& view = world.CreateObject("ReactionCamera", &pivot.transform());
  auto& reactionCamera = view.AddComponent<VirtualCamera>();
  reactionCamera.follow = pivot.transform();
  reactionCamera.followOffset = {0, 9.5f, -8};
  // From 9.5 up and 8 back, a downward pitch of 48 degrees falls about 8.9 over those 8 metres, so
  // the view's centre passes roughly 0.6 above the pivot. Offset and angle have to be changed
  // together to keep the player framed.
  reactionCamera.viewAngles = {48, 0, 0};
  reactionCamera.fieldOfView = 40;
  reactionCamera.damping = 0.25f;
  reactionCamera.priority = 0;  // the camera handler raises it while the forced walk holds the focus

  // Parented to the hand joint, so the cup follows the arm's animation with no code of its own.
  GameObject& cup = SpawnModel(world, "player_drink", &Joint(body, kRightHand));
  cup.transform().SetLocalPosition({0, -0.13f, 0.05f});
  auto& reactions = player.AddComponent<PlayerReactions>();
  reactions.cameraPivot = pivot.transform();
  reactions.body = body;
  reactions.reactionCamera = reactionCamera;
  reactions.cupModel = cup;
  reactions.drinkingFeedback = Sound(player, "drink", 0.7f);
  ParticleSettings cheer = ConfettiPreset();
  cheer.playOnAwake = false;
  ParticleSystem& confetti = Effect(world, "VictoryConfetti", player.transform(), {0, 1.9f, 0}, cheer);
  reactions.victoryFeedback = Sound(player, "victory", 0.7f);
  reactions.victoryFeedback->entries.push_back(
      FeedbackEntry{.action = ParticlesFeedback{.play = [fx = Ref<ParticleSystem>(confetti)] {
                      // The callback keeps a Ref and asks it again at each play, so confetti that
                      // has been destroyed by then is skipped instead of being reached through a
                      // dangling pointer.
                      if (ParticleSystem* p = fx.Get()) p->Play();
                    }}});
  world.EndBatch();
  // The values are matched by position, so their order has to follow the members of PlayerParts.
  return {player,     pivot.transform(), body,           movement,  stacker,   wallet,
          moneyStack, figure.animation,  figure.clothes, promotion, reactions, reactionCamera};
}

// Builds just the figure, with no controller, agent, stacker or wallet, so it cannot walk, carry
// or pay. The returned component sits on the "Body" child; the object placed at `at` is that
// child's parent.
PlayerClothes& PlayerFigure(World& world, const Spot& at) {
  world.BeginBatch();
  GameObject& root = Empty(world, "PlayerFigure", at);
  Figure figure = BuildFigure(world, root, root.transform());
  world.EndBatch();
  return figure.clothes;
}

}  // namespace ps::kit
