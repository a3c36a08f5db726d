/*
 * Builds the small objects, triggers and displays that larger station builders are put together
 * from, and hands back the component or object the caller goes on to wire up. Two per-frame
 * components bring values to the screen: one copies a label's string into visible text, the other
 * turns a renderer's material value into a scale. Both work in LateUpdate, so they can show what
 * was written earlier in the same frame. The builders connect these displays once and keep no
 * state of their own. Staff spots are corrected along the world's axes, so their furniture has to
 * stand in its final place first.
 */
#include "scenes/kit/parts.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_textures.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/ui/world_text.h"
#include "floor/enter_zone.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/world_label.h"
#include "framework/idle_moving.h"
#include "framework/look_at_camera.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/staff.h"

namespace ps::kit {
namespace {

constexpr float kLabelLift = 0.9f;  // metres above a pile's root
// The slack keeps rounding errors in world positions from counting a centred spot as lying to one
// side.
constexpr float kSideOf = 0.01f;    // metres: a spot less far than this to one side of its furniture is in front

// Shifts the box down by the root's height, so that it starts at the parent's floor level however
// high the pile stands. With a reach 2 high and a root at 0.9 the centre is 2 / 2 - 0.9 = 0.1, and
// the box spans -0.9 to 1.1 round the root, which is 0 to 2 in the parent's frame.
BoxCollider& Reach(GameObject& object, Vec3 reach, float rootHeight) {
  auto& trigger = object.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = reach;
  trigger.center = {0, reach.y / 2 - rootHeight, 0};
  return trigger;
}

// Returns the label the pile writes to, not the visible text. LabelText overwrites the WorldText
// whenever the two differ, so text has to be changed through the label.
WorldLabel& CountLabel(World& world, Transform& parent) {
  GameObject& object = world.CreateObject("Count", &parent);
  object.transform().SetLocalPosition({0, kLabelLift, 0});
  auto& label = object.AddComponent<WorldLabel>();
  auto& text = object.AddComponent<WorldText>();
  text.size = 0.32f;
  auto& show = object.AddComponent<LabelText>();
  show.label = label;
  show.text = text;
  return label;
}

}  // namespace

void LabelText::LateUpdate() {
  // Assigns only on a difference, so an unchanged label costs one comparison and no write to the
  // text.
  if (label && text && text->text != label->text) text->text = label->text;
}

void FillDisplay::LateUpdate() {
  if (!renderer) return;
  // Values outside the range are cut off: 1.4 shows as a full 1, and -0.2 as the 0.001 minimum.
  // The height keeps its scale of 1 on either axis setting.
  const float v = std::clamp(renderer->material.value, 0.0f, 1.0f);
  const float shown = std::max(v, 0.001f);  // a zero scale would make the transform singular
  transform().SetLocalScale(axis == Axis::Z ? Vec3{1, 1, shown} : Vec3{shown, 1, shown});
}

EnterZone& EnterPad(World& world, GameObject& owner, const std::string& name, Vec3 at, Vec3 reach, float seconds) {
  GameObject& pad = SpawnModel(world, "upgrade_pad", &owner.transform());
  pad.SetName(name);
  pad.transform().SetLocalPosition(at);
  auto& trigger = pad.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = reach;
  trigger.center = {0, reach.y / 2, 0};
  auto* fill = pad.GetComponent<MeshRenderer>();
  // The zone writes its progress to the pad's own renderer, and the "Fill" child only mirrors that
  // value as a scale. A model without the child or the renderer still gets a working zone, just no
  // growing fill.
  if (Transform* plate = pad.transform().Find("Fill"); plate && fill)
    plate->gameObject().AddComponent<FillDisplay>().renderer = *fill;
  auto& zone = pad.AddComponent<EnterZone>();
  zone.targetObject = owner;
  zone.triggerDuration = seconds;
  if (fill) zone.enterZoneRenderer = *fill;
  return zone;
}

// The look marker hangs under the owner beside the camera, not under the camera, so moving the
// camera leaves the target where it is, while moving the owner takes both along.
VirtualCamera& FocusCamera(World& world, GameObject& owner, const std::string& name, Vec3 offset, Vec3 target,
                           float fieldOfView) {
  GameObject& cameraObject = Empty(world, name, {.position = offset, .parent = &owner.transform()});
  GameObject& look = Empty(world, name + "Target", {.position = target, .parent = &owner.transform()});
  auto& camera = cameraObject.AddComponent<VirtualCamera>();
  camera.priority = 0;
  camera.lookAt = look.transform();
  camera.fieldOfView = fieldOfView;
  camera.damping = 0;
  return camera;
}

Furniture PlaceFurniture(World& world, const std::string& name, const std::string& model, Transform* parent,
                         Vec3 position, float yaw) {
  GameObject& root = Empty(world, name, {position, yaw, parent});
  GameObject& look = SpawnModel(world, model, &root.transform());
  const Bounds bounds = world.Get<ModelLibrary>().Get(model).bounds;
  // The height is measured from the root's floor, not from the model's lowest point. A model
  // spanning 0.2 to 1.0 gets a block 1.0 high centred at 0.5, so no gap stays open beneath it. In
  // x and z the block follows the bounds' centre, which covers models that are off centre.
  const Vec3 size{bounds.max.x - bounds.min.x, bounds.max.y, bounds.max.z - bounds.min.z};
  Block(root, size, {bounds.center().x, size.y / 2, bounds.center().z});
  return {root, look, size};
}

ItemSource& OutputPile(World& world, Transform& parent, Vec3 at, Vec3 reach, int32_t room, ItemStackType type) {
  GameObject& object = world.CreateObject("Output", &parent);
  object.transform().SetLocalPosition(at);
  Reach(object, reach, at.y);
  auto& source = object.AddComponent<ItemSource>();
  source.maxItems = room;
  // The pile does not fill itself; its items have to be put in by whatever produces them.
  source.spawnAutomatically = false;
  source.itemStackType = type;
  source.itemStackTransformType = ItemStackTransformType::BezierJump;
  source.capacityText = CountLabel(world, object.transform());
  return source;
}

ItemSink& InputPile(World& world, Transform& parent, Vec3 at, Vec3 reach, ItemType type, int32_t room,
                    ItemStackType layout) {
  GameObject& object = world.CreateObject("Input", &parent);
  object.transform().SetLocalPosition(at);
  Reach(object, reach, at.y);
  auto& sink = object.AddComponent<ItemSink>();
  sink.itemType = type;
  sink.maxCapacity = room;
  sink.itemStackType = layout;
  sink.itemStackTransformType = ItemStackTransformType::BezierJump;
  sink.capacityText = CountLabel(world, object.transform());
  return sink;
}

Transform& StaffSpot(World& world, Transform& parent, Vec3 at) {
  GameObject& spot = world.CreateObject("StaffSpot", &parent);
  spot.transform().SetLocalPosition(at);
  // A difference of world positions, so the furniture's yaw counts: a spot at local x = 1 under
  // furniture turned by 180 degrees gives out.x = -1 and is moved.
  const Vec3 out = spot.transform().position() - parent.position();  // from the furniture towards the spot
  const float room = 2 * kStaffRadius - kStaffStopping;
  // Each axis is judged alone. With out = (-1, 0, 0.5) the spot moves by `room` towards -x and
  // keeps its z; with out = (0, 0, 0.5) it stays put.
  spot.transform().SetPosition(spot.transform().position() -
                               Vec3{out.x < -kSideOf ? room : 0, 0, out.z < -kSideOf ? room : 0});
  return spot.transform();
}

// Returns the fill's renderer, whose material value sets the disc's size. The whole ring starts
// inactive, so a caller has to switch on the renderer's parent object, not the renderer's own.
MeshRenderer& ProgressDisc(World& world, Transform& parent, Vec3 at) {
  GameObject& ring = world.CreateObject("Progress", &parent);
  ring.transform().SetLocalPosition(at);
  ring.transform().SetLocalRotation(glm::angleAxis(glm::radians(-60.0f), Vec3{1, 0, 0}));  // tilted to the camera
  Material frame;
  frame.color = Color::Hex(0xFFFFFF);
  frame.unlit = true;
  frame.castShadows = false;
  GameObject& rim = world.CreateObject("Rim", &ring.transform());
  rim.AddComponent<MeshRenderer>(MakeMesh(RoundedFrame({0.5f, 0.5f}, 0.25f, 0.05f, 8)), frame);
  Material back = frame;
  back.color = Color{0.15f, 0.15f, 0.2f, 0.55f};
  back.blend = BlendMode::Alpha;
  GameObject& under = world.CreateObject("Back", &ring.transform());
  // Set slightly below the fill, so that the two parallel planes don't flicker through each other.
  under.transform().SetLocalPosition({0, -0.005f, 0});
  under.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane({0.42f, 0.42f}, 0.21f, 8)), back);
  Material fill = frame;
  fill.color = Color::Hex(0x7DDB5A);
  GameObject& disc = world.CreateObject("Fill", &ring.transform());
  auto& renderer = disc.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane({0.4f, 0.4f}, 0.2f, 8)), fill);
  auto& display = disc.AddComponent<FillDisplay>();
  display.renderer = renderer;
  display.axis = FillDisplay::Axis::XZ;
  ring.SetActive(false);  // shown while a work runs
  return renderer;
}

ParticleSystem& WorkPuffs(World& world, Transform& parent, Vec3 at, Color color) {
  GameObject& object = world.CreateObject("WorkPuffs", &parent);
  object.transform().SetLocalPosition(at);
  ParticleSettings s;
  s.looping = true;
  s.playOnAwake = false;
  s.rate = 6;
  s.lifetime = {0.8f, 1.3f};
  s.speed = {0.4f, 0.8f};
  s.size = {0.12f, 0.22f};
  s.sizeOverLife = Curve::Line(0.6f, 1.6f);
  s.colorA = color;
  // Particles vary between the full colour and one with 60% of its alpha: an alpha of 0.5 gives
  // 0.5 to 0.3.
  s.colorB = Color{color.r, color.g, color.b, color.a * 0.6f};
  s.shape = EmitShape::Cone;
  s.coneAngle = 15;
  s.texture = SoftDotTexture();
  return object.AddComponent<ParticleSystem>(s);
}

FeedbackPlayer& SoundAndPunch(GameObject& owner, const std::string& sound, Transform* target, float amount) {
  auto& player = owner.AddComponent<FeedbackPlayer>();
  player.entries.push_back({.action = SoundFeedback{.soundId = sound, .minPitch = 0.95f, .maxPitch = 1.1f}});
  // Without a target the player has just its sound entry.
  if (target) {
    PunchFeedback punch;
    punch.target = *target;
    punch.amount = Vec3{amount};
    player.entries.push_back({.duration = 0.35f, .action = punch});
  }
  return player;
}

GameObject& NotificationDot(World& world, Transform& parent, Vec3 at) {
  GameObject& dot = world.CreateObject("NotificationDot", &parent);
  dot.transform().SetLocalPosition(at);
  Material red;
  red.color = Color::Hex(0xE94B4B);
  red.roughness = 0.35f;
  red.outline = 0.03f;
  red.castShadows = false;
  dot.AddComponent<MeshRenderer>(MakeMesh(UvSphere(0.22f, 16, 10)), red);
  GameObject& mark = world.CreateObject("Mark", &dot.transform());
  // The sphere's radius is 0.22 and the mark is 0.02 deep, so at -0.21 its front reaches the
  // surface at -0.22. Further in, the sphere would hide it.
  mark.transform().SetLocalPosition({0, 0, -0.21f});
  Material white;
  white.color = Color::Hex(0xFFFFFF);
  white.unlit = true;
  white.castShadows = false;
  // An exclamation mark on the side the camera sees: a bar and a dot.
  GameObject& bar = world.CreateObject("Bar", &mark.transform());
  // The bar spans -0.04 to 0.12 and the point below spans -0.13 to -0.07, which leaves a gap of
  // 0.03 between them.
  bar.transform().SetLocalPosition({0, 0.04f, 0});
  bar.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({0.06f, 0.16f, 0.02f}, 0.02f)), white);
  GameObject& point = world.CreateObject("Point", &mark.transform());
  point.transform().SetLocalPosition({0, -0.1f, 0});
  point.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({0.06f, 0.06f, 0.02f}, 0.02f)), white);
  // Sits on the dot, so the mark turns along with it and its -z side stays towards the camera.
  dot.AddComponent<LookAtCamera>();
  auto& bob = dot.AddComponent<IdleMoving>();
  bob.loopDuration = 0.6f;
  bob.intensity = 0.15f;
  return dot;
}

}  // namespace ps::kit
