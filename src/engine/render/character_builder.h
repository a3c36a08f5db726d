#pragma once
// The jointed figure every person in the game is made of: a toy-like body with a large head, a face and
// hair, rounded limbs, hands and shoes, dressed by a CharacterLook. Each joint is an object of its own so
// that animation can turn it; the body part it moves is drawn on it.
//
// Rest pose: upright, facing +z (the engine's right, +x, is the figure's right, so ".L" joints lie at
// -x), arms hanging, feet on y = 0, 1.9 m to the top of the hair. Joint positions relative to their parent
// (metres), and in brackets where they stand in the figure:
//   Hips                 (0, 0.95, 0)  from the root             [0, 0.95, 0]
//     Spine              (0, 0.10, 0)                            [0, 1.05, 0]
//       Chest            (0, 0.20, 0)                            [0, 1.25, 0]
//         Neck           (0, 0.22, 0)                            [0, 1.47, 0]
//           Head         (0, 0.08, 0)                            [0, 1.55, 0]   head centre at y 1.665, radius 0.22
//         UpperArm.L     (-0.22, 0.17, 0)  .R at +0.22           [-0.22, 1.42, 0]
//           LowerArm.L   (0, -0.26, 0)                           [-0.22, 1.16, 0]
//             Hand.L     (0, -0.24, 0)                           [-0.22, 0.92, 0]
//         CarryRoot      (0, -0.12, 0.32)                        [0, 1.13, 0.32]  where a carried pile sits
//     UpperLeg.L         (-0.10, -0.04, 0)  .R at +0.10          [-0.10, 0.91, 0]
//       LowerLeg.L       (0, -0.42, 0)                           [-0.10, 0.49, 0]
//         Foot.L         (0, -0.41, 0)                           [-0.10, 0.08, 0]  the shoe reaches y 0
// Every joint starts with no rotation and scale 1; limbs hang along -y from their joint.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/render/model.h"

namespace ps {

enum class HairStyle { None, Short, Bob, Bun, Spiky };
enum class Hat { None, Cap, ChefHat };

struct CharacterLook {
  Color skin = Color::Hex(0xF2C29B);
  HairStyle hairStyle = HairStyle::Short;
  Color hair = Color::Hex(0x5A3A22);
  Color shirt = Color::Hex(0x4FA3E0);
  Color collar = Color::Hex(0xFFFFFF);  // the collar ring and the cap's brim
  Color pants = Color::Hex(0x3D4A66);
  Color shoes = Color::Hex(0x3A2E2A);
  bool apron = false;
  Color apronColor = Color::Hex(0xFFFFFF);
  Hat hat = Hat::None;
  Color hatColor = Color::Hex(0xFFFFFF);
  // Equal for looks that build the same figure; figures are shared by key.
  std::string Key() const;
};

// A customer dressed at random from everyday colours; deterministic for a given generator state.
CharacterLook RandomCustomerLook(Random& random);

struct CharacterJoint {
  std::string_view name;
  std::string_view parent;  // empty: the figure's root
  Vec3 restPosition;        // metres, relative to the parent
};
inline constexpr std::array<CharacterJoint, 18> kCharacterJoints = {{
    {"Hips", "", {0, 0.95f, 0}},
    {"Spine", "Hips", {0, 0.10f, 0}},
    {"Chest", "Spine", {0, 0.20f, 0}},
    {"Neck", "Chest", {0, 0.22f, 0}},
    {"Head", "Neck", {0, 0.08f, 0}},
    {"UpperArm.L", "Chest", {-0.22f, 0.17f, 0}},
    {"LowerArm.L", "UpperArm.L", {0, -0.26f, 0}},
    {"Hand.L", "LowerArm.L", {0, -0.24f, 0}},
    {"UpperArm.R", "Chest", {0.22f, 0.17f, 0}},
    {"LowerArm.R", "UpperArm.R", {0, -0.26f, 0}},
    {"Hand.R", "LowerArm.R", {0, -0.24f, 0}},
    {"CarryRoot", "Chest", {0, -0.12f, 0.32f}},
    {"UpperLeg.L", "Hips", {-0.10f, -0.04f, 0}},
    {"LowerLeg.L", "UpperLeg.L", {0, -0.42f, 0}},
    {"Foot.L", "LowerLeg.L", {0, -0.41f, 0}},
    {"UpperLeg.R", "Hips", {0.10f, -0.04f, 0}},
    {"LowerLeg.R", "UpperLeg.R", {0, -0.42f, 0}},
    {"Foot.R", "LowerLeg.R", {0, -0.41f, 0}},
}};

class MeshPool;
// The figure as a node tree whose root (named "Character") holds Hips. Each joint carries one piece per colour
// of the look it wears, the colour being the piece's material's; with a pool, the meshes come from it, so
// that every figure of the same build shares them whatever its colours.
ModelNode BuildCharacterNodes(const CharacterLook& look, MeshPool* pool = nullptr);
// Builds the figure's joints under root; returns the Hips object. Everyone of the same build (hair, hat,
// apron) shares the same meshes, whatever the colours (see ModelLibrary::Character).
GameObject& BuildCharacter(GameObject& root, const CharacterLook& look);
// The chest of a figure who has eaten well: wider and deeper than the figure's own, with a round belly that
// covers the spine's shirt. It takes the place of the Chest joint's first piece, the shirt, and so wears the
// shirt's colour; from a pool, every figure of every build shares it.
Mesh BuildFatChest(MeshPool* pool = nullptr);

}  // namespace ps
