#include "ui/swipe_hint_frame.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_panel.h"

namespace ps {

void SwipeHintFrame::LateUpdate() {
  Camera* view = camera.Get();
  Transform* figure = plane.Get();
  if (!view || !figure) return;
  // The panel is taller than its reference only on screens narrower than 9:16; there it keeps the width.
  const float stretch = world().Get<UiPanel>().panelSize().y / UiPanel::kReferenceSize.y;
  const float halfHeight = planePosition.z * std::tan(glm::radians(fieldOfView) / 2);
  const float stretchedHalfHeight = halfHeight * std::max(stretch, 1.0f);
  view->fieldOfView = glm::degrees(2 * std::atan(stretchedHalfHeight / planePosition.z));
  figure->SetLocalPosition(planePosition - Vec3{0, stretchedHalfHeight - halfHeight, 0});
}

}  // namespace ps
