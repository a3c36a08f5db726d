/*
 * Checks what changes the player's appearance: clothes by level, promotion steps by rises of
 * money, and the drink, victory and forced-walk reactions. Clothes and promotions are driven by
 * direct calls or hub events and mostly checked at once. Reactions run over time, so those tests
 * step the scene to moments between their phases. While a reaction runs it locks both the steering
 * and the animation control, and it has to give both back however it ends.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/character_skin.h"
#include "engine/render/mesh_renderer.h"
#include "floor/carry_animation_controller.h"
#include "floor/common_level_stats.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/player_clothes.h"
#include "floor/player_free_base.h"
#include "floor/player_promotion.h"
#include "floor/player_reactions.h"
#include "floor/stacker.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "player_test_scene.h"

namespace ps {
namespace {

bool SameLook(const CharacterLook& a, const CharacterLook& b) { return a.Key() == b.Key(); }

// The colour the figure's chest wears now: its first piece is the shirt.
Color ChestColor(Transform& body) {
  // The figure must already be built, because the joint path is followed without a test for a
  // missing joint.
  return body.Find("Hips/Spine/Chest")->gameObject().GetComponent<MeshRenderer>()->material.color;
}

TEST(PlayerClothesTest, ALevelWearsExactlyItsClothesAndTheLastMatchingLook) {
  PlayerScene scene;
  scene.Build();
  World& world = scene.world;
  GameObject& root = world.CreateObject("preview");
  auto& skin = root.AddComponent<CharacterSkin>();
  CharacterLook plain;
  skin.Build(plain);
  auto& clothes = root.AddComponent<PlayerClothes>();
  clothes.skinnedMeshRenderer = skin;
  GameObject* items[3];
  // Level 3 is in the second and third lists, so those two pieces show and the first hides. Level
  // 4 is in the third alone, so going from 3 to 4 must also take the second piece off.
  const std::vector<int32_t> levels[3] = {{1, 2}, {3}, {3, 4}};
  for (int i = 0; i < 3; ++i) {
    items[i] = &world.CreateObject("piece", &root.transform());
    clothes.clothes.push_back({Ref<GameObject>(*items[i]), levels[i]});
  }
  CharacterLook red = plain, green = plain;
  red.shirt = Color::Hex(0xFF0000);
  green.shirt = Color::Hex(0x00FF00);
  // Both looks name level 3, which makes their order matter, and neither names level 4.
  clothes.characters = {{red, {3}}, {green, {3, 5}}};

  const Color plainChest = ChestColor(root.transform());
  clothes.HandleClothesWithLevel(3);
  const Color greenChest = ChestColor(root.transform());
  EXPECT_FALSE(items[0]->activeSelf());
  EXPECT_TRUE(items[1]->activeSelf());
  EXPECT_TRUE(items[2]->activeSelf());
  EXPECT_TRUE(SameLook(skin.look(), green)) << "the last matching look wins";
  EXPECT_NE(greenChest, plainChest) << "the chest is redressed";
  EXPECT_EQ(greenChest, green.shirt);

  clothes.HandleClothesWithLevel(4);
  EXPECT_TRUE(SameLook(skin.look(), green)) << "no look for level 4: it stays";
  EXPECT_EQ(ChestColor(root.transform()), greenChest);
  EXPECT_TRUE(items[2]->activeSelf());
  EXPECT_FALSE(items[1]->activeSelf());
}

TEST(PlayerClothesTest, ThePlayerChangesClothesWithEachMainTitleWhenALevelUpEnds) {
  PlayerScene scene;
  ExperienceManager* xp = nullptr;
  auto stats = std::make_shared<CommonLevelStats>();
  stats->saveDataId = "levels";
  scene.Build(0, [&xp, stats](World& w) {
    w.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats;
    xp = &w.CreateObject("xp").AddComponent<ExperienceManager>();
    xp->experienceData.resize(14);
    // The thresholds are 0, 10, 20 and so on up to 130, so 60 points reach level 6 exactly.
    for (int i = 0; i < 14; ++i) xp->experienceData[static_cast<size_t>(i)].experienceNeeded = 10 * i;
  });
  stats->Initialize();
  PlayerClothes& clothes = scene.player().clothes;
  CharacterSkin& skin = *clothes.skinnedMeshRenderer;
  const std::vector<PlayerCharacterData> looks = kit::PlayerLooks();
  ASSERT_EQ(looks.size(), static_cast<size_t>(kit::kMainTitles));
  for (int title = 0; title < kit::kMainTitles; ++title)
    for (int32_t level : kit::MainTitleLevels(title)) {
      clothes.HandleClothesWithLevel(level);
      EXPECT_TRUE(SameLook(skin.look(), looks[static_cast<size_t>(title)].look)) << "level " << level;
      // The first main title wears none of the extra pieces, the second wears one, and so on, so
      // the number worn equals the title's index.
      int worn = 0;
      for (const PlayerClothesData& piece : clothes.clothes) worn += piece.item->activeSelf() ? 1 : 0;
      EXPECT_EQ(worn, title) << "one more piece with every main title, level " << level;
    }
  EXPECT_EQ(kit::MainTitleLevels(0), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(kit::MainTitleLevels(4), (std::vector<int32_t>{11, 12, 13}));

  // The cup in the hand and the carried pile hang on the same joints through a change of clothes.
  Transform& hand = *scene.player().body.Find("Hips/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R");
  const int children = hand.childCount();
  // The loop above left the player dressed for the last main title. Seeing the look of level 6
  // below therefore proves a fresh change and not a leftover.
  xp->AddExperience(60);  // level 6
  scene.Run(0.1);
  Hub::emit(HubEvent::LevelUpEnd);
  EXPECT_TRUE(SameLook(skin.look(), looks[2].look));
  EXPECT_EQ(hand.childCount(), children);
  EXPECT_EQ(scene.player().stacker.stackRoot->gameObject().name(), "CarryRoot");
}

TEST(PlayerPromotionTest, StepsFollowTheCountOfMoneyRisesAndFallsDoNotCount) {
  PlayerScene scene;
  scene.Build();
  World& world = scene.world;
  GameObject& staff = world.CreateObject("staff");
  auto& carry = staff.AddComponent<CarryAnimationController>();
  auto& stacker = staff.AddComponent<StackerStaff>();
  GameObject& oldHat = world.CreateObject("oldHat", &staff.transform());
  GameObject& cap = world.CreateObject("cap", &staff.transform());
  GameObject& crown = world.CreateObject("crown", &staff.transform());
  cap.SetActive(false);
  crown.SetActive(false);
  GameObject& figure = world.CreateObject("figure", &staff.transform());
  auto& second = figure.AddComponent<Animator>();
  auto& promotion = staff.AddComponent<PlayerPromotion>();
  promotion.carryAnimationController = carry;
  promotion.stackerStaff = stacker;
  // Each step names what to show, what to hide, the count of rises that must be exceeded and the
  // animator that takes over. The cap replaces the old hat after more than 2 rises, and the crown
  // replaces the cap after more than 5.
  promotion.promotionSteps = {{{cap}, {oldHat}, 2, second}, {{crown}, {cap}, 5, second}};
  carry.SetCarryState(true);
  scene.Frames(1);

  const int64_t totals[] = {100, 110, 105, 120, 130};  // the first is only recorded; 105 is a fall
  for (int64_t total : totals) Hub::emit(HubEvent::MoneyChange, total);
  // 110, 120 and 130 are the rises.
  EXPECT_EQ(promotion.count, 3);
  EXPECT_EQ(promotion.currentPromotionIndex, 1) << "the third rise passes threshold 2";
  EXPECT_TRUE(cap.activeSelf());
  EXPECT_FALSE(oldHat.activeSelf());
  EXPECT_TRUE(carry.animator.Is(&second));
  EXPECT_FALSE(carry.isCarrying);
  scene.Frames(1);
  EXPECT_EQ(staff.GetComponent<StackerStaff>(), nullptr) << "the promoted character no longer carries";

  // Listeners read this payload as int64_t, so the plain int values are converted before they are
  // sent.
  for (int64_t total : {140, 150}) Hub::emit(HubEvent::MoneyChange, int64_t{total});
  EXPECT_EQ(promotion.currentPromotionIndex, 1) << "five rises are not more than 5";
  Hub::emit(HubEvent::MoneyChange, int64_t{160});
  EXPECT_EQ(promotion.currentPromotionIndex, 2) << "the sixth rise";
  EXPECT_TRUE(crown.activeSelf());
  EXPECT_FALSE(cap.activeSelf());
  // With both steps used up the count stays at 6, yet the last total is still recorded.
  Hub::emit(HubEvent::MoneyChange, int64_t{170});
  EXPECT_EQ(promotion.count, 6) << "no steps left: nothing is counted";
  EXPECT_EQ(promotion.oldValue, 170);
}

class PlayerReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Build(0, [this](World& w) { focus = &w.CreateObject("focus").AddComponent<FocusHandler>(); });
    Hub::on(HubEvent::EnterFocusCamera,
            HubListener(nullptr, 1, [this](const HubPayload& p) { focused = PayloadObject<VirtualCamera>(p); }));
    Hub::on(HubEvent::ExitFocusCamera, HubListener(nullptr, 2, [this](const HubPayload&) { ++exits; }));
  }
  PlayerReactions& reactions() { return scene.player().reactions; }
  PlayerFreeBase& free() { return scene.player().movement; }
  Animator& animator() { return *scene.player().animation.animator; }
  GameObject& cup() { return *reactions().cupModel; }
  float BodyYaw() { return scene.player().body.localEulerAngles().y; }

  PlayerScene scene;
  FocusHandler* focus = nullptr;
  // The camera sent with the latest EnterFocusCamera event, null until there has been one.
  VirtualCamera* focused = nullptr;
  // Counts ExitFocusCamera events; the forced-walk test uses it to tell that a walk has ended.
  int exits = 0;
};

TEST_F(PlayerReactionsTest, ASpeedBoostDrinkTurnsDrinksAndLocksSteeringForItsWholeLength) {
  EXPECT_FALSE(cup().activeSelf()) << "hidden until a drink";
  EXPECT_FALSE(scene.player().player.GetComponent<NavMeshAgent>()->enabled());
  const double start = scene.Now();
  reactions().PlayReaction(PlayerReactionType::Drink);
  EXPECT_TRUE(free().reacting);
  EXPECT_TRUE(scene.player().animation.disableControl);
  scene.Run(0.35);
  EXPECT_NEAR(BodyYaw(), 150, 0.5f);
  EXPECT_TRUE(cup().activeSelf());
  EXPECT_EQ(animator().CurrentStateName(), "Drink");
  // A proper touch is opened and pulled far past the reach, so the reaction's lock is the one
  // thing left that can hold the player still.
  free().HandleTouchBegan({});
  TouchData pull;
  pull.currentPosition = {100, 0};
  pull.relativeAnchorDelta = {0.2f, 0};
  free().HandleTouchMove(pull);
  EXPECT_NEAR(glm::length(scene.Position()), 0, 1e-5f) << "no steering while drinking";
  // 0.35 + 2.5 = 2.85 s, just after the cup goes, while the lock has about another second to run.
  scene.Run(2.5);
  EXPECT_FALSE(cup().activeSelf()) << "the cup goes at 2.8 s";
  EXPECT_TRUE(free().reacting);
  while (free().reacting && scene.Now() - start < 10) scene.Frames(1);
  // Each wait can overrun by up to a frame of 0.02 s, so three of them may add 0.06 s. The
  // ten-second guard in the loop makes a lock that never lifts fail here instead of hanging the
  // test.
  EXPECT_NEAR(scene.Now() - start, 3.8, 0.07) << "each of the three waits ends on a frame";
  EXPECT_FALSE(scene.player().animation.disableControl);
  EXPECT_EQ(animator().CurrentStateName(), "Idle") << "unfreezing applies the state again";
}

TEST_F(PlayerReactionsTest, ADrinkDuringAVictoryReplacesItAndAnUnknownTypeLiftsTheLocksAtOnce) {
  reactions().PlayReaction(PlayerReactionType::Victory);
  scene.Run(0.5);
  EXPECT_EQ(animator().CurrentStateName(), "Victory");
  // Timed anew, because the drink must run its full 3.8 s from here. If the ending of the replaced
  // victory still ran, it would lift the locks in the middle of the drink.
  const double drinkStart = scene.Now();
  reactions().PlayReaction(PlayerReactionType::Drink);
  scene.Run(1.0);  // the victory would have ended here
  EXPECT_TRUE(free().reacting);
  while (free().reacting && scene.Now() - drinkStart < 10) scene.Frames(1);
  EXPECT_NEAR(scene.Now() - drinkStart, 3.8, 0.07);

  // A victory cut short by nothing leaves no cup; a drink cut short hides it.
  reactions().PlayReaction(PlayerReactionType::Drink);
  scene.Run(1);
  reactions().PlayReaction(PlayerReactionType::Victory);
  // A second into the drink the cup is out, and no frame runs before this check, so the hiding has
  // to happen inside PlayReaction itself.
  EXPECT_FALSE(cup().activeSelf());

  // This arrives while the victory still holds the locks. A type without a reaction must replace
  // it and free the player, or nothing would ever lift them.
  reactions().PlayReaction(static_cast<PlayerReactionType>(7));
  scene.Run(0.35);
  EXPECT_TRUE(scene.Warned("No reaction for "));
  EXPECT_FALSE(free().reacting);
  EXPECT_FALSE(scene.player().animation.disableControl);
}

TEST_F(PlayerReactionsTest, TheForcedWalkHoldsTheFocusAndEndsWhenThePadIsEnteredOrAfterFiveSeconds) {
  GameObject& portal = scene.world.CreateObject("portal");
  portal.transform().SetPosition({4, 0, 6});
  auto& pad = portal.AddComponent<EnterZone>();
  scene.Frames(1);

  // Timetable from here: 0.5 s until the focus is requested, 1 s for the camera, 1.3 s of victory
  // and 0.5 s of pause, so walking starts at about 3.3 s. The checks fall between those points, at
  // 0.4, 0.6, 2.1 and 3.5 s.
  const double start = scene.Now();
  reactions().ForcedEnter(pad);
  scene.Run(0.4);
  EXPECT_TRUE(focus->IsDefaultFocus()) << "half a second before the focus is asked for";
  scene.Run(0.2);
  EXPECT_FALSE(focus->IsDefaultFocus());
  EXPECT_TRUE(FocusHandler::IsHolding(reactions().focusId));
  EXPECT_EQ(focused, &scene.player().reactionCamera);
  EXPECT_TRUE(focused->isActiveAndEnabled()) << "the camera handler only raises its priority";
  EXPECT_TRUE(free().stoppedControl) << "the focus is not controllable";
  scene.Run(1.5);  // the camera settles for 1 s, then the victory
  EXPECT_EQ(animator().CurrentStateName(), "Victory");
  scene.Run(1.4);  // victory 1.3 s, then 0.5 s
  EXPECT_TRUE(scene.player().player.GetComponent<NavMeshAgent>()->enabled());
  EXPECT_TRUE(scene.player().animation.isRunning);
  const Quat view = scene.player().cameraTarget.rotation();
  scene.player().player.transform().SetRotation(YawDegrees(70));  // the walker turns towards the pad
  scene.Frames(1);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_GT(std::abs(glm::dot(scene.player().cameraTarget.rotation(), view)), 1 - 1e-6f)
      << "the view does not turn with it";
  // Stands in for the player stepping on the pad. About 0.8 s of closing waits follow, which the
  // 0.9 s below covers.
  pad.OnPlayerEnterd.Invoke();
  scene.Run(0.9);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(FocusHandler::IsHolding(reactions().focusId));
  EXPECT_FALSE(scene.player().player.GetComponent<NavMeshAgent>()->enabled());
  EXPECT_FALSE(scene.player().animation.isRunning);
  // About 4.4 s have passed, while a walk that ran to its limit would not even stop before 8.3 s.
  EXPECT_LT(scene.Now() - start, 5.5) << "entering ends the walk early";
  // The focus needs frames to fall back to the default one, and only then do the controls start
  // again.
  scene.Frames(2);
  EXPECT_FALSE(free().stoppedControl);
  EXPECT_FALSE(free().reacting) << "steering comes back with the focus";

  // A pad never reached: the walk gives up after five seconds and the focus is released all the same.
  const double again = scene.Now();
  GameObject& far = scene.world.CreateObject("far");
  auto& farPad = far.AddComponent<EnterZone>();
  scene.Frames(1);
  // The test never invokes this pad's event, so the walk has to end by its own time limit.
  reactions().ForcedEnter(farPad);
  while (exits < 2 && scene.Now() - again < 20) scene.Frames(1);
  EXPECT_NEAR(scene.Now() - again, 0.5 + 1 + 1.3 + 0.5 + 5 + 0.1 + 0.7, 0.25) << "frame by frame";
  EXPECT_FALSE(FocusHandler::IsHolding(reactions().focusId));
}

}  // namespace
}  // namespace ps
