#pragma once
// An engine camera. It looks along its object's +z with +y up and +x to the right of the screen. The main camera draws
// the world; further cameras draw a layer over the HUD (drawOverUi) or into a texture (target), for icons rendered from
// the models.
#include "engine/core/screen.h"
#include "engine/render/draw.h"

namespace ps {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

class Camera : public Component {
 public:
  float fieldOfView = 40;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 200;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  uint32_t cullingMask = 0xFFFFFFFFu;
  int depth = 0;                // lower draws first
  bool drawOverUi = false;      // drawn after the HUD, over it
  bool clearDepthOnly = false;  // keep what is drawn below (overlay cameras)
  Color background = Color::Hex(0x9BD4E8);
  Texture target;  // draw into this texture instead of the screen
  bool isMain = false;

  // The main camera of the world: of the enabled ones marked isMain on active objects, the one made first.
  // The world keeps a list of its cameras for it, so that asking costs a look at each camera.
  static Camera* Main(World& world);

  void Awake() override;
  void OnDestroy() override;

  float Aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // Screen points are in pixels with y from the bottom; z is the distance from the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const;
  Vec2 ViewportSize() const;
};

class Light : public Component {
 public:
  enum class Kind { Directional, Ambient };
  Kind kind = Kind::Directional;
  Color color = Color::Hex(0xFFF1DC);
  float intensity = 1.0f;
  // Directional: the object's forward is the direction the light travels. Ambient: sky and ground colours.
  Color skyColor = Color::Hex(0xBFD9F2);
  Color groundColor = Color::Hex(0xE8D6B8);
  bool shadows = true;
  float shadowSoftness = 1.0f;
};

}  // namespace ps
