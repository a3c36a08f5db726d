/*
 * Finds the buttons a player could tap now, and reports a fault when the game has been stuck for
 * too long without one. Observe() is called once a frame and keeps a separate start time for each
 * of the two stuck states. The first fault stays for the life of the object, since later calls
 * return at once and Forget() clears only the start times.
 */
#include "hostile/watchdog.h"

#include <fmt/format.h>

#include "autoplay/scene_lookup.h"
#include "autoplay/ui_queries.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_document_component.h"
#include "framework/focus_handler.h"
#include "host/ads/local_ads.h"

namespace ps {

std::vector<Button*> ShownButtons(World& world, SceneLookup* lookup) {
  std::vector<Button*> shown;
  const auto collect = [&](UiElement& root) {
    for (Button* b : root.QueryAll<Button>())
      if (Shows(b) && b->enabledInHierarchy()) shown.push_back(b);
  };
  const std::vector<UiDocumentComponent*> documents =
      lookup ? lookup->All<UiDocumentComponent>() : world.FindObjectsOfType<UiDocumentComponent>();
  for (UiDocumentComponent* document : documents) collect(document->root());
  if (LocalAds* ads = world.TryGet<LocalAds>()) collect(ads->document().root());
  return shown;
}

void Watchdog::Forget() { frozenSince_ = focusSince_ = -1; }

void Watchdog::Observe(World& world, SceneLookup* lookup) {
  if (!fault_.empty()) return;
  // Real time, because game time does not advance at scale 0.
  const double now = world.time().realTime;
  // A paused world is left out: it is the app in the background, not a stuck game.
  const bool frozen = world.time().timeScale == 0 && !world.paused();
  const FocusHandler* focus = FocusHandler::Instance();
  const bool focusHeld = focus && (!focus->IsDefaultFocus() || focus->QueuedCount() > 0);
  if (!frozen && !focusHeld) {
    Forget();
    return;
  }
  // Reading every screen each frame would cost more than the frame: only a held state is looked at.
  const bool nothingToTap = ShownButtons(world, lookup).empty();
  // Answers how long a state has held. One frame with a button to tap sets the start back to -1,
  // so the wait counts from nothing again. A freeze first seen at 100 s is a fault at the first
  // frame later than 120 s.
  const auto since = [&](bool holds, double& start) {
    if (!holds || !nothingToTap) {
      start = -1;
      return 0.0;
    }
    if (start < 0) start = now;
    return now - start;
  };
  const double frozenFor = since(frozen, frozenSince_);
  const double focusFor = since(focusHeld, focusSince_);
  if (frozenFor > kFrozenSeconds)
    fault_ = fmt::format("{}: time has stood still for {:.0f} s with nothing to tap", world.activeScene(), frozenFor);
  else if (focusFor > kFocusSeconds)
    fault_ = fmt::format("{}: the focus has been held for {:.0f} s with nothing to tap ({} more waiting)",
                         world.activeScene(), focusFor, focus ? focus->QueuedCount() : 0);
}

}  // namespace ps
