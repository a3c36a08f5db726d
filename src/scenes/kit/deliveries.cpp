/*
 * Builds everything a delivery order needs in one pass and wires it together: Deliveries creates
 * the scene objects first, then hands references to them to the DeliveryManager, which gets the
 * van as a template rather than a finished object. The markers, sink, cameras and screen made here
 * are the state that manager and screen work on later. StreetRoad only computes positions and can
 * run before any world object exists. ItemIcon paints its badge pixel by pixel, from a colour that
 * MainColor takes out of the item's model.
 */
#include "scenes/kit/deliveries.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/camera/virtual_camera.h"
#include "engine/feedback/feedback_player.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_template.h"
#include "floor/selective_item_sink.h"
#include "progression/delivery_driver.h"
#include "progression/delivery_manager.h"
#include "progression/delivery_ui.h"
#include "scenes/kit/items.h"
#include "scenes/kit/parts.h"
#include "ui/hud_panel.h"

namespace ps::kit {
namespace {

constexpr Vec3 kDropArea{2.6f, 2.0f, 2.0f};    // the trigger over the spot where carriers drop the goods
constexpr int32_t kSinkRoom = 999;             // an order never fills the spot
constexpr Vec3 kSignAnchor{0, 2.6f, 0};        // the order sign floats over the spot
constexpr Vec3 kShotOffset{0, 11, -10};        // the first order's shots, from the spot or the van
constexpr Vec3 kScreenShotOffset{0, 13, -12};  // while the screen is up: the spot in the upper half
constexpr Vec3 kScreenShotTarget{0, 0, -3};
constexpr float kShotFieldOfView = 40;
constexpr float kVanSpeed = 6;         // m/s
constexpr float kVanAcceleration = 6;  // m/s²
constexpr float kVanRadius = 0.8f;     // its body, for the others to give way
constexpr float kVanStoppingDistance = 0.3f;
constexpr float kVanModelYaw = -90;  // the model faces +x, the agent drives along +z
constexpr float kHornPunch = 0.05f;
constexpr int kIconPixels = 96;
constexpr float kGamma = 2.2f;  // vertex colours are linear, icon pixels sRGB

// A walkable strip of `width` under the line from a to b.
void RoadStrip(World& world, Vec3 a, Vec3 b, float width) {
  // Taking the minimum and maximum makes the order of a and b irrelevant. The result is an
  // axis-aligned box, so a slanting line would make its whole bounding rectangle walkable. The
  // padding also runs past both ends: from x -20 to 4 at z -7 with width 3, the strip is centred
  // at x -8 and measures 27 by 3.
  const Vec3 lo = glm::min(a, b) - Vec3{width / 2, 0, width / 2};
  const Vec3 hi = glm::max(a, b) + Vec3{width / 2, 0, width / 2};
  const Vec3 center = (lo + hi) * 0.5f;
  GameObject& strip = world.CreateObject("DeliveryRoad");
  // The slab is 0.1 thick and centred at -0.05, which puts its top at height 0 whatever height a
  // and b have.
  strip.AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{center.x, -0.05f, center.z},
                                    Vec3{hi.x - lo.x, 0.1f, hi.z - lo.z});
}

Template VanTemplate() {
  return Template{"DeliveryVan", [](GameObject& van) {
                    World& world = van.world();
                    GameObject& model = SpawnModel(world, "delivery_van", &van.transform());
                    // Only the model child is turned; the van's own transform keeps +z as forward,
                    // which is the direction the agent steers.
                    model.transform().SetLocalRotation(YawDegrees(kVanModelYaw));
                    auto& agent = van.AddComponent<NavMeshAgent>();
                    agent.speed = kVanSpeed;
                    agent.acceleration = kVanAcceleration;
                    agent.radius = kVanRadius;
                    agent.stoppingDistance = kVanStoppingDistance;
                    agent.avoidancePriority = 10;  // others make way for the van
                    auto& driver = van.AddComponent<DeliveryDriver>();
                    driver.agent = agent;
                    // Each of these nodes is optional: a model without one leaves that reference
                    // of the driver unset.
                    if (Transform* root = model.transform().Find("ItemStackRoot")) driver.itemStackRoot = *root;
                    if (Transform* lid = model.transform().Find("BoxLid")) driver.boxLid = *lid;
                    if (Transform* list = model.transform().Find("List")) driver.list = *list;
                    driver.honkFeedback = SoundAndPunch(van, "van_horn", &model.transform(), kHornPunch);
                  }};
}

VirtualCamera& ShotCamera(World& world, const char* name, Vec3 position, Transform* lookAt) {
  auto& camera = Empty(world, name, {.position = position}).AddComponent<VirtualCamera>();
  camera.priority = 0;  // the camera handler raises it while its shot runs
  if (lookAt) camera.lookAt = *lookAt;
  camera.fieldOfView = kShotFieldOfView;
  camera.damping = 0;
  return camera;
}

// The colour most of the model's vertices carry (in sRGB): what the kind looks like at a glance.
Color MainColor(World& world, ItemType type) {
  // Votes are keyed by the colour rounded to 8 bits a channel, so tiny float differences between
  // vertices still count as one colour.
  std::map<std::tuple<int, int, int>, int> votes;
  std::function<void(const ModelNode&)> visit = [&](const ModelNode& node) {
    for (const ModelPiece& piece : node.pieces) {
      if (!piece.mesh) continue;
      const Color& m = piece.material.color;
      for (const Vertex& v : piece.mesh->vertices) {
        auto channel = [](float linear) {
          // Linear 0.5 becomes 186 of 255. The clamp comes first because a negative base with a
          // fractional exponent would give NaN.
          return static_cast<int>(std::lround(std::pow(std::clamp(linear, 0.0f, 1.0f), 1 / kGamma) * 255));
        };
        // The material's tint is multiplied in while both colours are linear, before the
        // conversion. Vertices are counted, not surface, so a finely meshed detail can outvote a
        // large flat side.
        ++votes[{channel(v.color.x * m.r), channel(v.color.y * m.g), channel(v.color.z * m.b)}];
      }
    }
    for (const ModelNode& child : node.children) visit(child);
  };
  try {
    visit(world.Get<ModelLibrary>().Get(ItemModelName(type)).root);
  } catch (const ModelError&) {
    // A kind without art keeps the neutral badge.
  }
  // Also catches a model whose nodes hold no vertices. It must come before the search below, whose
  // result on an empty map may not be dereferenced.
  if (votes.empty()) return Color{0.8f, 0.8f, 0.8f, 1};
  // On a tie the first entry wins, which in the map's order is the one with the lowest red, then
  // green, then blue, so the icon stays the same from run to run.
  const auto top =
      std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const auto [r, g, b] = top->first;
  return Color{static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

}  // namespace

Texture ItemIcon(World& world, ItemType type) {
  const Color main = MainColor(world, type);
  // The rim is a darker shade and the shine lies halfway to white: a channel of 0.6 gives 0.372
  // and 0.8.
  const Color rim{main.r * 0.62f, main.g * 0.62f, main.b * 0.62f, 1};
  const Color shine{std::min(1.0f, main.r * 0.5f + 0.5f), std::min(1.0f, main.g * 0.5f + 0.5f),
                    std::min(1.0f, main.b * 0.5f + 0.5f), 1};
  TextureData data{.name = "delivery icon", .width = kIconPixels, .height = kIconPixels};
  // Zeroed pixels are fully transparent, so the loop can simply skip those outside the disc.
  data.pixels.assign(static_cast<size_t>(kIconPixels * kIconPixels * 4), 0);
  const float c = kIconPixels / 2.0f;
  for (int y = 0; y < kIconPixels; ++y)
    for (int x = 0; x < kIconPixels; ++x) {
      const float px = static_cast<float>(x) + 0.5f - c, py = static_cast<float>(y) + 0.5f - c;
      const float r = std::hypot(px, py);
      // One pixel of soft edge: with c at 48, cover is full up to radius 45.5, half at 46 and zero
      // from 46.5.
      const float cover = std::clamp(c - 2 - r + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      // A rim, the body, and a soft highlight towards the top left.
      const float highlight = std::hypot(px + c * 0.3f, py + c * 0.3f);
      // The rim starts beyond radius 38. The highlight's circle, 13.44 wide in radius and centred
      // 14.4 left and up, reaches only about 33.8 from the middle, so the two never meet.
      const Color& color = r > c - 10 ? rim : highlight < c * 0.28f ? shine : main;
      uint8_t* p = &data.pixels[static_cast<size_t>((y * kIconPixels + x) * 4)];
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
      p[1] = static_cast<uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
      p[2] = static_cast<uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
      // The soft edge lives in alpha alone; the colour is not blended with a background.
      p[3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  return MakeTexture(std::move(data));
}

DeliveryRoad StreetRoad(const Area& building, float roadZ, Vec3 spot, bool fromLowX) {
  // The van appears and vanishes well outside the picture, a little further on the side it leaves to.
  const float in = fromLowX ? building.xMin - 14 : building.xMax + 14;
  const float out = fromLowX ? building.xMax + 16 : building.xMin - 16;
  // For a building from x -8 to 8, a van from the low side spawns at -22 and exits at 24, facing
  // +x; from the high side it spawns at 22 and exits at -24. The width keeps its default of 3.
  return {.spawn = {in, 0, roadZ},
          .load = {spot.x, 0, roadZ},
          .loadYaw = fromLowX ? 90.0f : 270.0f,
          .exit = {out, 0, roadZ}};
}

DeliveriesParts Deliveries(World& world, GameObject& hud, const DeliveriesSetup& setup) {
  AddHudPanel(hud, "ui/delivery.xml");
  auto& screen = hud.AddComponent<DeliveryUI>();

  GameObject& root = Empty(world, "DeliverySpot", setup.spot);
  GameObject& spotModel = Model(world, "delivery_spot", {.parent = &root.transform()});

  GameObject& sinkObject = Empty(world, "DeliverySink", {.parent = &root.transform()});
  auto& drop = sinkObject.AddComponent<BoxCollider>();
  drop.isTrigger = true;
  drop.size = kDropArea;
  // Raised by half its height so that the trigger stands on the floor, from 0 to 2.
  drop.center = {0, kDropArea.y / 2, 0};
  auto& sink = sinkObject.AddComponent<SelectiveItemSink>();
  sink.allowAllIfWhiteListEmpty = false;  // nothing is taken between orders or after the last line is full
  sink.maxCapacity = kSinkRoom;
  sink.itemStackType = ItemStackType::RandomPile;
  sink.itemStackTransformType = ItemStackTransformType::BezierJump;
  GameObject& anchor = Empty(world, "DeliverySign", {.position = kSignAnchor, .parent = &root.transform()});

  const DeliveryRoad& road = setup.road;
  // The strips share the load point and each runs half a width past it, so they overlap there and
  // the drive has no gap.
  RoadStrip(world, road.spawn, road.load, road.width);
  RoadStrip(world, road.load, road.exit, road.width);
  GameObject& spawn = Empty(world, "VanSpawn", {.position = road.spawn, .yaw = road.loadYaw});
  GameObject& load = Empty(world, "VanLoad", {.position = road.load, .yaw = road.loadYaw});
  GameObject& exit = Empty(world, "VanExit", {.position = road.exit, .yaw = road.loadYaw});

  auto& manager = root.AddComponent<DeliveryManager>();
  manager.driverSpawnLocation = spawn.transform();
  manager.driverLoadLocation = load.transform();
  manager.driverExitLocation = exit.transform();
  manager.driverTemplate = VanTemplate();
  manager.deliverySpotModel = spotModel;
  manager.deliverySink = sink;
  manager.signTemplate = UiTemplate::LoadFile(world.assetDir() + "/ui/delivery_sign.xml");
  manager.signAnchor = anchor.transform();
  manager.rewardingFeedback = SoundAndPunch(root, "pay", &spotModel.transform());
  for (const DeliveryOrderOption& option : setup.options) {
    // The icon is drawn here once for each option, while building, and the options keep the order
    // of the setup.
    DeliveryOption o{.itemType = option.item, .icon = ItemIcon(world, option.item)};
    if (option.needEnabled) o.needEnabled = *option.needEnabled;
    manager.options.push_back(std::move(o));
  }

  const Vec3 spot = root.transform().position();
  manager.focusCameraSpot = ShotCamera(world, "DeliverySpotCamera", spot + kShotOffset, &root.transform());
  // No van exists yet, so this shot gets no target. It waits over the spawn point, at the same
  // offset that is set for following.
  VirtualCamera& vanCamera = ShotCamera(world, "DeliveryVanCamera", road.spawn + kShotOffset, nullptr);
  vanCamera.followOffset = kShotOffset;
  manager.focusCameraDriver = vanCamera;
  // Looking at a point in front of the spot moves the spot up in the picture. This target turns
  // with the spot, whereas the camera's offset is added along the world's axes.
  GameObject& screenTarget =
      Empty(world, "DeliveryScreenTarget", {.position = kScreenShotTarget, .parent = &root.transform()});
  screen.focusCamera = ShotCamera(world, "DeliveryScreenCamera", spot + kScreenShotOffset, &screenTarget.transform());

  return {.manager = &manager, .screen = &screen, .sink = &sink, .spotModel = &spotModel};
}

}  // namespace ps::kit
