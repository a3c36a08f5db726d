/*
 * Assembles the start-up world from plain objects with one or two components each: the data
 * objects come first, then the launch counter and the scene handler, then a camera and the cover.
 */
#include "scenes/loading/loading_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_document_component.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/hub.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "ui/loading_screen_ui.h"

namespace ps {

void BuildMainLoadingScene(World& world) {
  world.CreateObject("Hub").AddComponent<Hub>();
  // Both assets are assigned before the launch counter and the loading handler are created below.
  auto& data = world.CreateObject("DataHandler").AddComponent<DataHandler>();
  data.initialData = InitialData::Load(world);
  data.buildSettings = BuildSettingsSO::Load(world);
  world.CreateObject("AppLaunchCounter").AddComponent<AppLaunchCounter>();
  world.CreateObject("LoadingScreenHandler").AddComponent<LoadingScreenHandler>().sceneName = kJuiceBarScene;

  // The camera keeps its default placement, since this function places no models to frame.
  auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
  camera.isMain = true;
  camera.background = Color::Hex(0xF7C873);
  // The same cover the restaurant shows while it settles, spinning until the restaurant replaces it.
  GameObject& cover = world.CreateObject("LoadingScreen");
  cover.AddComponent<UiDocumentComponent>("ui/loading.xml", 0);
  cover.AddComponent<LoadingScreenUI>().loadingDuration = 0;
}

}  // namespace ps
