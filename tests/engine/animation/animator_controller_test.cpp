#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_loader.h"
#include "engine/animation/animation_service.h"

namespace ps {
namespace {

// Resolves any name to a fresh clip except "Missing", which gives null as an unknown clip would.
// Only "OneShot" does not loop, so a test can tell a state's own loop setting from the one it
// takes over from its clip.
std::shared_ptr<const AnimationClip> AnyClip(std::string_view name) {
  if (name == "Missing") return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = name != "OneShot";
  return clip;
}

TEST(AnimatorControllerTest, ReadsStatesParametersAndTransitions) {
  const AnimatorController c = ParseAnimatorController(R"({
    "defaultState": "Idle",
    "parameters": [{"name": "Land", "type": "trigger"}, {"name": "Count", "type": "int", "default": 3},
                   {"name": "Happy", "type": "bool", "default": true}],
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Land", "clip": "OneShot", "speed": 1.5},
               {"name": "Spin", "clip": "OneShot", "loop": true}],
    "transitions": [{"from": "*", "to": "Land", "conditions": [{"parameter": "Land"}]},
                    {"from": "Land", "to": "Idle", "exitTime": 0.9, "duration": 0.3,
                     "conditions": [{"parameter": "Count", "mode": "notEqual", "threshold": 2}]}]})",
                                                       "controllers/c.json", "c", AnyClip);
  // The size is asserted first because the lines below index into the vector.
  ASSERT_EQ(c.states.size(), 3u);
  // States keep the order of the file, so the second one, Land, has index 1.
  EXPECT_EQ(c.FindState("Land"), 1);
  EXPECT_FALSE(c.states[1].loop);  // the clip's own flag
  EXPECT_TRUE(c.states[2].loop);   // the state's word wins
  EXPECT_FLOAT_EQ(c.states[1].speed, 1.5f);
  EXPECT_EQ(c.parameters[1].defaultInt, 3);
  EXPECT_TRUE(c.parameters[2].defaultBool);
  ASSERT_EQ(c.transitions.size(), 2u);
  EXPECT_EQ(c.transitions[0].from, AnimatorTransition::kAnyState);
  // The first transition gives no duration, so this is the parser's default; the second one sets
  // 0.3.
  EXPECT_FLOAT_EQ(c.transitions[0].duration, 0.12f);
  EXPECT_TRUE(c.transitions[1].hasExitTime);
  EXPECT_EQ(c.transitions[1].conditions[0].mode, ConditionMode::NotEqual);
}

// One broken controller and the start of the message expected for it: the path of the faulty key,
// often followed by the complaint.
struct BadController {
  const char* text;
  const char* key;
};

class ControllerErrorTest : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerErrorTest, NamesTheFileAndTheKey) {
  try {
    ParseAnimatorController(GetParam().text, "controllers/staff.json", "staff", AnyClip);
    FAIL() << "accepted " << GetParam().text;
  } catch (const AnimationLoadError& e) {
    // The file name and the key are searched for as one string, so the key has to follow the file
    // name directly, as in "controllers/staff.json: states: missing".
    EXPECT_NE(std::string(e.what()).find(std::string("controllers/staff.json: ") + GetParam().key), std::string::npos)
        << e.what();
  }
}

// Valid fragments that are pasted between raw strings by literal concatenation, so that a case
// spells out only the part it breaks. They carry no outer braces and no trailing comma; a case
// that uses both puts the "," between them.
#define STATES R"("states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}])"
#define TRIGGER R"("parameters": [{"name": "Go", "type": "trigger"}, {"name": "Fast", "type": "float"}])"

// Indices in the expected paths count from 0. Where an element before the faulty one is valid, as
// in the duplicate state name or the second condition with mode "if", the index shows that the
// message points at the culprit and not just at the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerErrorTest,
    ::testing::Values(
        BadController{R"([1, 2])", "(document): must be an object"},
        BadController{R"({"defaultState": "Idle"})", "states: missing"},
        BadController{R"({)" STATES R"(})", "defaultState: missing"},
        BadController{R"({"defaultState": "Walk", )" STATES R"(})", R"(defaultState: no state named "Walk")"},
        BadController{R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Missing"}]})",
                      R"(states[0].clip: no clip named "Missing")"},
        BadController{
            R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "A"}, {"name": "Idle", "clip": "B"}]})",
            "states[1].name: \"Idle\" is defined twice"},
        BadController{R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "A", "speed": -1}]})",
                      "states[0].speed: must not be negative"},
        BadController{R"({"defaultState": "Idle", "parameters": [{"name": "X", "type": "double"}], )" STATES R"(})",
                      "parameters[0].type"},
        BadController{R"({"defaultState": "Idle", )" STATES R"(, "transitions": [{"from": "Idle", "to": "Jog",
                      "exitTime": 1}]})",
                      R"(transitions[0].to: no state named "Jog")"},
        BadController{R"({"defaultState": "Idle", )" STATES R"(, "transitions": [{"from": "Idle", "to": "Run"}]})",
                      "transitions[0]: needs conditions or an exitTime"},
        BadController{R"({"defaultState": "Idle", )" TRIGGER "," STATES R"(, "transitions": [{"from": "Idle",
                      "to": "Run", "conditions": [{"parameter": "Stop"}]}]})",
                      R"(transitions[0].conditions[0].parameter: no parameter named "Stop")"},
        BadController{R"({"defaultState": "Idle", )" TRIGGER "," STATES R"(, "transitions": [{"from": "*",
                      "to": "Run", "conditions": [{"parameter": "Go"}, {"parameter": "Fast", "mode": "if"}]}]})",
                      "transitions[0].conditions[1].mode: \"if\" does not apply"},
        BadController{R"({"defaultState": "Idle", )" TRIGGER "," STATES R"(, "transitions": [{"from": "*",
                      "to": "Run", "conditions": [{"parameter": "Fast", "mode": "greater"}]}]})",
                      "transitions[0].conditions[0].threshold: missing"}));

TEST(AnimationServiceTest, LoadsAssetsOnceAndReportsAMissingFileOrClip) {
  // The folder has a fixed name, so leftovers of an interrupted run are removed before anything is
  // written.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "platestack_animation_assets";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "animations/clips");
  std::filesystem::create_directories(dir / "animations/controllers");
  std::ofstream(dir / "animations/clips/Idle.json")
      << R"({"length": 1, "joints": {"Head": {"rotation": [[0, 5, 0, 0]]}}})";
  std::ofstream(dir / "animations/controllers/good.json")
      << R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]})";
  // Well-formed JSON whose clip has no file, so loading gets as far as resolving the clip and
  // fails there.
  std::ofstream(dir / "animations/controllers/lost.json")
      << R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Gone"}]})";

  World world(WorldConfig{.assetDir = dir.string()});
  auto& service = world.Get<AnimationService>();
  const auto good = service.Controller("good");
  // Shared pointers compare by address: the second request has to return the very same object, not
  // an equal copy. The next line asks the same of a clip reached through a controller and
  // directly.
  EXPECT_EQ(good, service.Controller("good"));
  EXPECT_EQ(good->states[0].clip, service.Clip("Idle"));
  // Turns the load error into its text. When nothing is thrown it returns "no error", which
  // contains none of the expected messages, so the checks below fail.
  const auto message = [&](const char* name) {
    try {
      service.Controller(name);
    } catch (const AnimationLoadError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The missing clip is reported against the controller that names it, with the key to correct,
  // and not against the clip's own path.
  EXPECT_NE(message("lost").find("controllers/lost.json: states[0].clip: no clip named \"Gone\""), std::string::npos);
  // With no file to read there is no key to name, so "(file)" stands in its place.
  EXPECT_NE(message("nothing").find("controllers/nothing.json: (file): cannot be read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ps
