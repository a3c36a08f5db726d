#include "engine/render/character_builder.h"

#include <fmt/format.h>

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "engine/render/mesh_pool.h"
#include "engine/render/shapes.h"

namespace ps {

namespace {

// Skin is matte, eyes and shoes have a little shine.
constexpr float kBodyRoughness = 0.7f;
constexpr float kHeadRadius = 0.2f;
const Vec3 kHeadCentre{0, 0.13f, 0};  // where the head is laid out, in the Head joint's space
// Where the grown head's centre ends up and how much it grows: the top of the hair reaches 1.9 m.
const Vec3 kHeadPlace{0, 0.115f, 0};
constexpr float kHeadGrowth = 1.1f;
const Color kEyeColor = Color::Hex(0x2B2230);
const Color kCheekColor = Color::Hex(0xF59A9A);

Mat4 Place(const Vec3& position, const Vec3& eulerDegrees = Vec3{0}, const Vec3& scale = Vec3{1}) {
  return glm::translate(Mat4{1}, position) * glm::mat4_cast(EulerDegrees(eulerDegrees)) * glm::scale(Mat4{1}, scale);
}

// Which of the look's colours a body part wears. The parts' vertices carry only a shade (or, for the face, a
// colour of their own) and the look's colour is the material's, so that figures dressed in other colours
// share their meshes.
enum class Tint { Own, Skin, Hair, Shirt, Collar, Pants, Shoes, Apron, Hat };

Color ColorOf(Tint tint, const CharacterLook& look) {
  switch (tint) {
    case Tint::Skin:
      return look.skin;
    case Tint::Hair:
      return look.hair;
    case Tint::Shirt:
      return look.shirt;
    case Tint::Collar:
      return look.collar;
    case Tint::Pants:
      return look.pants;
    case Tint::Shoes:
      return look.shoes;
    case Tint::Apron:
      return look.apronColor;
    case Tint::Hat:
      return look.hatColor;
    case Tint::Own:
      break;
  }
  return Color{};
}

// A darker shade of whatever colour a part wears.
constexpr Color Shade(float k) { return Color{k, k, k, 1}; }

// The body parts one joint carries, in that joint's space, one mesh per tint.
class PartList {
 public:
  void Add(const MeshData& mesh, const Mat4& at, Tint tint, Color shade = {}) {
    AppendMesh(meshes_[tint], mesh, at, shade);
  }
  // The same part again, mirrored across the figure's middle (x = 0 of the joint).
  void AddPair(const MeshData& mesh, const Mat4& at, Tint tint, Color shade = {}) {
    Add(mesh, at, tint, shade);
    Add(mesh, glm::scale(Mat4{1}, Vec3{-1, 1, 1}) * at, tint, shade);
  }
  // Every part of another list, placed at `at`.
  void Add(const PartList& other, const Mat4& at) {
    for (const auto& [tint, mesh] : other.meshes_) AppendMesh(meshes_[tint], mesh, at);
  }
  std::map<Tint, MeshData>& meshes() { return meshes_; }

 private:
  std::map<Tint, MeshData> meshes_;
};
using PartMap = std::map<std::string, PartList, std::less<>>;

// A thin slab facing +z, for fabric laid on the body; cheaper than a rounded box.
MeshData Slab(float width, float height, float thickness) {
  const std::vector<Vec2> outline = RoundedRectOutline({width, height}, std::min(width, height) * 0.2f, 2);
  MeshData slab = Extrusion(outline, thickness);
  MeshData out;
  // Rx(90) turns the extrusion's height towards +z; centre it on its thickness.
  AppendMesh(out, slab, Place({0, 0, -thickness * 0.5f}, {90, 0, 0}));
  return out;
}

// A dome over the head, open underneath, tilted back so that it frames the face; hair and caps.
MeshData Dome(float radius, float rimDegrees) {
  std::vector<Vec2> profile{
      {(radius - 0.025f) * std::cos(rimDegrees * kDegToRad), (radius - 0.025f) * std::sin(rimDegrees * kDegToRad)}};
  constexpr int kSteps = 4;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (rimDegrees + (90 - rimDegrees) * static_cast<float>(i) / kSteps) * kDegToRad;
    profile.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return Lathe(profile, 12);
}

// A smile: a crescent raised a little from the face, bulging downwards.
MeshData Smile() {
  constexpr float kOuter = 0.055f, kInner = 0.04f;
  constexpr int kSteps = 4;
  std::vector<Vec2> outline;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (25 + 130.0f * static_cast<float>(i) / kSteps) * kDegToRad;
    outline.push_back({kOuter * std::cos(a), kOuter * std::sin(a)});
  }
  for (int i = kSteps; i >= 0; --i) {
    const float a = (35 + 110.0f * static_cast<float>(i) / kSteps) * kDegToRad;
    outline.push_back({kInner * std::cos(a), kInner * std::sin(a) + 0.004f});
  }
  return Extrusion(outline, 0.022f);
}

void AddFace(PartList& head) {
  const Vec3 c = kHeadCentre;
  head.AddPair(UvSphere(0.035f, 6, 3), Place(c + Vec3{0.075f, 0.03f, 0.178f}, {}, {0.8f, 1.1f, 0.5f}), Tint::Own,
               kEyeColor);
  head.AddPair(UvSphere(0.011f, 4, 2), Place(c + Vec3{0.083f, 0.045f, 0.192f}), Tint::Own, Color::Hex(0xFFFFFF));
  head.AddPair(UvSphere(0.03f, 5, 2), Place(c + Vec3{0.12f, -0.04f, 0.15f}, {}, {1, 0.6f, 0.4f}), Tint::Own,
               kCheekColor);
  // Rx(90) turns the extrusion's height towards +z and its outline's z downwards.
  head.Add(Smile(), Place(c + Vec3{0, -0.02f, 0.172f}, {90, 0, 0}), Tint::Own, kEyeColor);
}

void AddHair(PartList& head, const CharacterLook& look) {
  const Vec3 c = kHeadCentre;
  const MeshData brow = Capsule(0.011f, 0.07f, 4, 1);
  head.AddPair(brow, Place(c + Vec3{0.078f, 0.095f, 0.16f}, {0, 0, 80}), Tint::Hair);
  if (look.hairStyle == HairStyle::None) return;
  // A dome tilted back 35 degrees leaves the forehead and brows free and covers the back of the head.
  head.Add(Dome(0.213f, 10), Place(c, {-35, 0, 0}), Tint::Hair);
  switch (look.hairStyle) {
    case HairStyle::Bob:
      head.Add(RoundedBox({0.42f, 0.26f, 0.2f}, 0.09f, 1), Place(c + Vec3{0, 0.02f, -0.08f}), Tint::Hair);
      break;
    case HairStyle::Bun:
      head.Add(UvSphere(0.09f, 6, 4), Place(c + Vec3{0, 0.17f, -0.14f}), Tint::Hair);
      break;
    case HairStyle::Spiky:
      for (int i = 0; i < 5; ++i)
        head.Add(Cylinder(0.05f, 0, 0.12f, 5), Place(c + Vec3{-0.1f + 0.05f * i, 0.2f, 0.02f}, {25, 0, 20 - 10.0f * i}),
                 Tint::Hair);
      break;
    default:
      break;
  }
}

void AddHat(PartList& head, const CharacterLook& look) {
  const Vec3 c = kHeadCentre;
  if (look.hat == Hat::Cap) {
    // Tilted back like the hair, so that the eyes show under the peak even from the camera above.
    head.Add(Dome(0.226f, 5), Place(c, {-34, 0, 0}), Tint::Hat);
    head.Add(Cylinder(0.14f, 0.14f, 0.02f, 10, 0.008f, 1), Place(c + Vec3{0, 0.15f, 0.17f}, {-8, 0, 0}, {1, 1, 0.8f}),
             Tint::Collar);
    head.Add(UvSphere(0.018f, 4, 3), Place(c + Vec3{0, 0.226f, -0.02f}), Tint::Hat);
  } else if (look.hat == Hat::ChefHat) {
    head.Add(Cylinder(0.19f, 0.205f, 0.12f, 10, 0.01f, 1), Place(c + Vec3{0, 0.17f, 0}), Tint::Hat);
    head.Add(UvSphere(0.23f, 8, 4), Place(c + Vec3{0, 0.31f, 0}, {}, {1, 0.6f, 1}), Tint::Hat);
    head.AddPair(UvSphere(0.1f, 5, 3), Place(c + Vec3{0.09f, 0.38f, 0.04f}), Tint::Hat);
  }
}

// The chest's shirt, in the Chest joint's space; a fat one is one mesh of its own with a belly below.
MeshData ChestShirt(bool fat) {
  MeshData shirt;
  if (!fat) {
    AppendMesh(shirt, RoundedBox({0.42f, 0.3f, 0.25f}, 0.11f, 1), Place({0, 0.1f, 0}));
    return shirt;
  }
  AppendMesh(shirt, RoundedBox({0.48f, 0.3f, 0.32f}, 0.14f, 1), Place({0, 0.1f, 0.02f}));
  // The belly hangs from the chest over the spine (which lies 0.2 below the chest) and bulges forward.
  AppendMesh(shirt, UvSphere(0.24f, 12, 7), Place({0, -0.1f, 0.06f}, {}, {1.08f, 0.92f, 1.0f}));
  shirt.name = "Character/Chest";
  return shirt;
}

void AddTorso(PartMap& parts, const CharacterLook& look) {
  parts["Hips"].Add(RoundedBox({0.34f, 0.2f, 0.22f}, 0.08f, 1), Place({0, -0.02f, 0}), Tint::Pants);
  parts["Spine"].Add(RoundedBox({0.39f, 0.28f, 0.245f}, 0.1f, 1), Place({0, 0.1f, 0}), Tint::Shirt);
  PartList& chest = parts["Chest"];
  chest.Add(ChestShirt(false), Mat4{1}, Tint::Shirt);
  chest.Add(Torus(0.065f, 0.022f, 8, 3), Place({0, 0.25f, 0}), Tint::Collar);
  if (look.apron) {
    chest.Add(Slab(0.26f, 0.2f, 0.02f), Place({0, 0.07f, 0.125f}), Tint::Apron);
    parts["Spine"].Add(Slab(0.3f, 0.22f, 0.02f), Place({0, 0.1f, 0.122f}), Tint::Apron);
    parts["Hips"].Add(Slab(0.38f, 0.36f, 0.02f), Place({0, -0.12f, 0.118f}), Tint::Apron);
    parts["Hips"].Add(Slab(0.14f, 0.08f, 0.012f), Place({0, -0.16f, 0.132f}), Tint::Apron, Shade(0.8f));
  }
}

void AddLimbs(PartMap& parts) {
  for (const char* side : {".L", ".R"}) {
    const std::string s = side;
    const float out = s == ".L" ? -1.0f : 1.0f;  // the figure's outside of this limb
    parts["UpperArm" + s].Add(Capsule(0.062f, 0.3f, 5, 2), Place({0, -0.12f, 0}), Tint::Shirt);
    parts["LowerArm" + s].Add(Capsule(0.052f, 0.27f, 5, 2), Place({0, -0.12f, 0}), Tint::Skin);
    PartList& hand = parts["Hand" + s];
    hand.Add(UvSphere(0.066f, 6, 3), Place({0, -0.05f, 0}, {}, {0.85f, 1, 0.8f}), Tint::Skin);
    hand.Add(Capsule(0.022f, 0.07f, 4, 1), Place({-out * 0.04f, -0.035f, 0.035f}, {30, 0, out * 20}), Tint::Skin);
    parts["UpperLeg" + s].Add(Capsule(0.085f, 0.46f, 5, 2), Place({0, -0.2f, 0}), Tint::Pants);
    parts["LowerLeg" + s].Add(Capsule(0.072f, 0.44f, 5, 2), Place({0, -0.2f, 0}), Tint::Pants);
    PartList& foot = parts["Foot" + s];
    foot.Add(RoundedBox({0.14f, 0.11f, 0.25f}, 0.045f, 1), Place({0, -0.025f, 0.04f}), Tint::Shoes);
  }
}

// Adds the joints whose parent is named parent, each with the body parts it carries: one piece per tint,
// coloured by the look.
void AddJoints(ModelNode& node, std::string_view parent, PartMap& parts, const CharacterLook& look, MeshPool* pool) {
  for (const CharacterJoint& joint : kCharacterJoints) {
    if (joint.parent != parent) continue;
    ModelNode child;
    child.name = std::string(joint.name);
    child.position = joint.restPosition;
    if (auto it = parts.find(joint.name); it != parts.end()) {
      for (auto& [tint, mesh] : it->second.meshes()) {
        if (mesh.vertices.empty()) continue;
        mesh.name = "Character/" + child.name;
        Material material;
        material.roughness = kBodyRoughness;
        material.color = ColorOf(tint, look);
        // The face and the hair lie on the head: their shadows fall inside the head's own.
        material.castShadows = tint != Tint::Own && tint != Tint::Hair;
        child.pieces.push_back({pool ? pool->Share(std::move(mesh)) : MakeMesh(std::move(mesh)), material});
      }
    }
    AddJoints(child, joint.name, parts, look, pool);
    node.children.push_back(std::move(child));
  }
}

}  // namespace

CharacterLook RandomCustomerLook(Random& random) {
  static const uint32_t kSkins[] = {0xF6D3B3, 0xF2C29B, 0xD9A27A, 0xB97A50, 0x8D5A3B, 0x6B4330};
  static const uint32_t kHair[] = {0x2B1E16, 0x5A3A22, 0x9A5B2E, 0xE0B860, 0x1F1F24, 0xB84A2E, 0xD8D2C8};
  static const uint32_t kShirts[] = {0xF28C8C, 0x8FD18A, 0xF6C85F, 0xB69CE8, 0x7CC6D6, 0xF2A65E, 0xE3E3E3};
  static const uint32_t kPants[] = {0x3D4A66, 0x5B4636, 0x2F3A3A, 0x7A6A58, 0x4C5F8A};
  static const HairStyle kStyles[] = {HairStyle::Short, HairStyle::Bob,   HairStyle::Bun,
                                      HairStyle::Spiky, HairStyle::Short, HairStyle::None};
  const auto pick = [&random](const auto& list) { return list[random.Range(0, static_cast<int>(std::size(list)))]; };
  CharacterLook look;
  look.skin = Color::Hex(pick(kSkins));
  look.hair = Color::Hex(pick(kHair));
  look.hairStyle = pick(kStyles);
  look.shirt = Color::Hex(pick(kShirts));
  look.collar = look.shirt * 0.85f;
  look.collar.a = 1;
  look.pants = Color::Hex(pick(kPants));
  return look;
}

ModelNode BuildCharacterNodes(const CharacterLook& look, MeshPool* pool) {
  PartMap parts;
  AddTorso(parts, look);
  AddLimbs(parts);
  PartList head;
  head.Add(UvSphere(kHeadRadius, 10, 6), Place(kHeadCentre, {}, {1, 1, 0.96f}), Tint::Skin);
  head.Add(UvSphere(0.024f, 6, 4), Place(kHeadCentre + Vec3{0, -0.005f, 0.192f}), Tint::Skin, Shade(0.92f));
  AddFace(head);
  AddHair(head, look);
  AddHat(head, look);
  // The head, face and hair are laid out on a 0.2 m head and then grown to the figure's large head.
  const Mat4 grow = Place(kHeadPlace) * glm::scale(Mat4{1}, Vec3{kHeadGrowth}) * Place(-kHeadCentre);
  parts["Head"].Add(head, grow);
  parts["Neck"].Add(Cylinder(0.06f, 0.06f, 0.14f, 8), Place({0, 0.04f, 0}), Tint::Skin);

  ModelNode root;
  root.name = "Character";
  AddJoints(root, "", parts, look, pool);
  return root;
}

std::string CharacterLook::Key() const {
  const auto rgb = [](const Color& c) { return fmt::format("{:.4f},{:.4f},{:.4f};", c.r, c.g, c.b); };
  return fmt::format("{}{}{}{}{}{}{}{}{}{}{}", rgb(skin), static_cast<int>(hairStyle), rgb(hair), rgb(shirt),
                     rgb(collar), rgb(pants), rgb(shoes), apron ? rgb(apronColor) : "-", static_cast<int>(hat),
                     rgb(hatColor), ";");
}

Mesh BuildFatChest(MeshPool* pool) {
  MeshData shirt = ChestShirt(true);
  return pool ? pool->Share(std::move(shirt)) : MakeMesh(std::move(shirt));
}

GameObject& BuildCharacter(GameObject& root, const CharacterLook& look) {
  World& world = root.world();
  const ModelNode& figure = world.Get<ModelLibrary>().Character(look);
  GameObject* hips = nullptr;
  for (const ModelNode& child : figure.children) {
    GameObject& g = SpawnNode(world, child, &root.transform());
    if (child.name == "Hips") hips = &g;
  }
  assert(hips);
  return *hips;
}

}  // namespace ps
