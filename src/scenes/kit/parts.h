#pragma once
// The small pieces the kit's builders share: piles with the trigger a carrier walks into, the displays of the
// floor's text and fill values, a work effect, a feedback player.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "floor/item_stack.h"

namespace ps {

class EnterZone;
class FeedbackPlayer;
class GameObject;
class ItemSink;
class ItemSource;
class MeshRenderer;
class ParticleSystem;
class Transform;
class VirtualCamera;
class World;
class WorldLabel;
class WorldText;

namespace kit {

// Shows what the floor writes into a WorldLabel (a price, "3/5") with a WorldText on the same object.
class LabelText : public Component {
 public:
  Ref<WorldLabel> label;
  Ref<WorldText> text;
  void LateUpdate() override;
};

// Shows a renderer's "_Value" (0..1) by scaling this object: along local z for a bar or pad that fills from
// one edge, or across x and z for a disc that grows from its middle.
class FillDisplay : public Component {
 public:
  enum class Axis { Z, XZ };
  Ref<MeshRenderer> renderer;
  Axis axis = Axis::Z;
  void LateUpdate() override;
};

// The furniture of a station: an object at the spot with the model as its child, solid over the model's
// bounds. `size` is the footprint the model's bounds give (x, height, z).
struct Furniture {
  GameObject& root;
  GameObject& model;
  Vec3 size;
};
Furniture PlaceFurniture(World& world, const std::string& name, const std::string& model, Transform* parent,
                         Vec3 position, float yaw);

// A pile that carriers pick up from, rooted at `at` under `parent`, with a trigger of `reach` round the root
// (from the floor up) and a "count/room" label over it.
ItemSource& OutputPile(World& world, Transform& parent, Vec3 at, Vec3 reach, int32_t room,
                       ItemStackType type = ItemStackType::VerticalStack);
// A pile that carriers drop into.
ItemSink& InputPile(World& world, Transform& parent, Vec3 at, Vec3 reach, ItemType type, int32_t room,
                    ItemStackType type2 = ItemStackType::VerticalStack);

// An empty marker where staff stand to work a station, on open floor. A staff walk aims up to twice a bot's radius
// past its spot towards +x and +z and ends within twice its stopping distance of the aim, a stopping distance
// short of the floor's edge at worst: a spot on the furniture's -x or -z side is moved out by the rest, so that
// every walk there ends.
Transform& StaffSpot(World& world, Transform& parent, Vec3 at);

// A flat disc over a machine that grows with its work's progress ("_Value"), in a thin frame.
MeshRenderer& ProgressDisc(World& world, Transform& parent, Vec3 at);

// Puffs of steam or foam while a machine works; not playing until told.
ParticleSystem& WorkPuffs(World& world, Transform& parent, Vec3 at, Color color);

// The red dot with an exclamation mark that bobs over a station and faces the camera: an offer became
// available since the last visit. Switched on and off by its owner.
GameObject& NotificationDot(World& world, Transform& parent, Vec3 at);

// The pad a portal or a booster's box or machine opens from: the rounded "upgrade_pad" tile at `at` under
// `owner`, with a trigger of `reach` (from the floor up) and a fill that grows from its near edge while the
// player stands on it for `seconds`. The zone's target is the owner.
EnterZone& EnterPad(World& world, GameObject& owner, const std::string& name, Vec3 at, Vec3 reach, float seconds);

// The camera that frames `owner` while its menu holds the focus: at `offset`, looking at a marker at `target`
// (both in the owner's frame), without damping. Its priority stays 0: the camera handler raises it.
VirtualCamera& FocusCamera(World& world, GameObject& owner, const std::string& name, Vec3 offset, Vec3 target,
                           float fieldOfView);

// A feedback player with a sound and a springy scale punch of `target`.
FeedbackPlayer& SoundAndPunch(GameObject& owner, const std::string& sound, Transform* target, float amount = 0.15f);

}  // namespace kit
}  // namespace ps
