#include "scenes/kit/info_tile.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps::kit {
namespace {

constexpr Vec3 kPostTop{1.5f, 1.25f, 0};  // right of the pad, at the card's foot: the card opens rightwards
constexpr float kPostHeight = 1.25f;
constexpr int kIconPixels = 96;

// A drawn icon: each pixel takes the colour of the first shape whose signed distance (in pixels, negative
// inside) covers it, with one pixel of soft edge.
using Shape = std::function<float(float x, float y)>;
Texture DrawIcon(const std::vector<std::pair<Shape, Color>>& shapes) {
  TextureData data{.name = "tile icon", .width = kIconPixels, .height = kIconPixels};
  data.pixels.assign(static_cast<size_t>(kIconPixels * kIconPixels * 4), 0);
  for (int y = 0; y < kIconPixels; ++y)
    for (int x = 0; x < kIconPixels; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      for (const auto& [shape, color] : shapes) {
        const float cover = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
        if (cover <= 0) continue;
        uint8_t* p = &data.pixels[static_cast<size_t>((y * kIconPixels + x) * 4)];
        p[0] = static_cast<uint8_t>(std::lround(color.r * 255));
        p[1] = static_cast<uint8_t>(std::lround(color.g * 255));
        p[2] = static_cast<uint8_t>(std::lround(color.b * 255));
        p[3] = static_cast<uint8_t>(std::lround(cover * 255));
        break;
      }
    }
  return MakeTexture(std::move(data));
}

// A rounded box centred at (cx, cy) with half sizes (hx, hy) and corner radius r.
Shape Box(float cx, float cy, float hx, float hy, float r) {
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

// A ring of radius r and half width w, the part above cy + cut only.
Shape Arc(float cx, float cy, float r, float w, float cut) {
  return [=](float x, float y) {
    const float ring = std::abs(std::hypot(x - cx, y - cy) - r) - w;
    return y > cy + cut ? std::max(ring, y - (cy + cut)) : ring;
  };
}

// Three plates stacked: what a station holds.
Texture StackIcon() {
  const Color plate = Color::Hex(0xF2994A), rim = Color::Hex(0xB8641E);
  return DrawIcon({{Box(48, 26, 30, 9, 9), plate},
                   {Box(48, 26, 34, 13, 13), rim},
                   {Box(48, 50, 30, 9, 9), plate},
                   {Box(48, 50, 34, 13, 13), rim},
                   {Box(48, 74, 30, 9, 9), plate},
                   {Box(48, 74, 34, 13, 13), rim}});
}

// A padlock: what a locked room is.
Texture LockIcon() {
  const Color gold = Color::Hex(0xFFD23F), edge = Color::Hex(0xB8801E);
  return DrawIcon({{Box(48, 64, 4, 9, 3), edge},
                   {Box(48, 62, 30, 24, 9), gold},
                   {Box(48, 62, 35, 29, 12), edge},
                   {Arc(48, 36, 20, 6, 0), edge}});
}

}  // namespace

TileInfo& AttachInfoTile(World& world, GameObject& pad, TileInfoType type) {
  auto& tile = pad.AddComponent<TileInfo>();
  tile.type = type;
  GameObject& post = world.CreateObject("InfoTile", &pad.transform());
  post.transform().SetLocalPosition(kPostTop);
  Material wood;
  wood.color = Color::Hex(0xB9824F);
  wood.roughness = 0.8f;
  GameObject& pole = world.CreateObject("Pole", &post.transform());
  pole.transform().SetLocalPosition({0, -kPostHeight / 2, 0});
  pole.AddComponent<MeshRenderer>(MakeMesh(Cylinder(0.07f, 0.06f, kPostHeight, 12, 0.02f)), wood);
  GameObject& foot = world.CreateObject("Foot", &post.transform());
  foot.transform().SetLocalPosition({0, 0.04f - kPostHeight, 0});
  foot.AddComponent<MeshRenderer>(MakeMesh(Cylinder(0.26f, 0.22f, 0.08f, 20, 0.03f)), wood);
  tile.model = post;
  tile.defaultIcon = StackIcon();
  tile.unlockIcon = LockIcon();
  return tile;
}

}  // namespace ps::kit
