#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/scene/world.h"

namespace ps {

namespace {

// Every camera that has woken and not been destroyed, in the order they woke.
class Cameras final : public WorldService {
 public:
  explicit Cameras(World& world) : WorldService(world) {}
  std::vector<Ref<Camera>> list;
};

}  // namespace

void Camera::Awake() { world().Get<Cameras>().list.emplace_back(*this); }

void Camera::OnDestroy() {
  if (Cameras* cameras = world().TryGet<Cameras>())
    std::erase_if(cameras->list, [this](const Ref<Camera>& c) { return c.Is(this) || !c; });
}

Camera* Camera::Main(World& world) {
  Cameras* cameras = world.TryGet<Cameras>();
  if (!cameras) return nullptr;
  Camera* main = nullptr;
  for (const Ref<Camera>& ref : cameras->list) {
    Camera* c = ref.Get();
    if (!c || !c->isMain || !c->enabled()) continue;
    const GameObject& object = c->gameObject();
    if (object.IsDestroyPending() || !object.activeInHierarchy()) continue;
    // Woken later than made, a camera may stand after one made after it: the object made first wins.
    if (!main || object.id() < main->gameObject().id()) main = c;
  }
  return main;
}

Vec2 Camera::ViewportSize() const {
  if (target) return {static_cast<float>(target->width), static_cast<float>(target->height)};
  const Screen& s = world().Get<Screen>();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::Aspect() const {
  const Vec2 v = ViewportSize();
  return v.y > 0 ? v.x / v.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Vec3 p = transform().position();
  const Quat q = transform().rotation();
  // Looks along +z (forward) with +y up and +x to the right, as the transforms' own axes say (right() is +x):
  // the right-handed look-at is mirrored in x for that.
  return glm::scale(Mat4(1), Vec3{-1, 1, 1}) * glm::lookAt(p, p + q * Vec3{0, 0, 1}, q * Vec3{0, 1, 0});
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize;
    const float w = h * Aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(fieldOfView * kDegToRad, Aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
  const Vec2 size = ViewportSize();
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(worldPoint, 1);
  const float w = std::fabs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  const Vec3 ndc = Vec3(clip) / w;
  const Vec3 local = Vec3(ViewMatrix() * Vec4(worldPoint, 1));
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Ray r = ScreenPointToRay({screen.x, screen.y});
  const Vec3 fwd = transform().forward();
  const float along = glm::dot(r.direction, fwd);
  return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec2 size = ViewportSize();
  const Vec2 ndc{screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1};
  const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  Vec4 a = inv * Vec4(ndc, -1, 1);
  Vec4 b = inv * Vec4(ndc, 1, 1);
  a /= a.w;
  b /= b.w;
  return {Vec3(a), glm::normalize(Vec3(b - a))};
}

}  // namespace ps
