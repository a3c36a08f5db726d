#pragma once
// The engine's one instance: every object, the frame loop, game time, the random generator, scene loading
// and the services (physics, navigation, tweens, animation, audio, input, UI) that plug into the frame.
//
// A frame: BeginFrame(delta)  -> input, Start, physics, Update, routines, tweens/navigation/animation,
//                                LateUpdate, camera rig and effects
//          (the host draws)
//          EndFrame()          -> end-of-frame routines, destruction, scene loads
// Without a window, Frame(delta) does both. Nothing iterates in address order: one seed, one clock and one
// input give one game.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/wall_clock.h"

namespace ps {

class World;

// Where a service runs in the frame.
enum class FramePhase { Input, Physics, AfterUpdate, AfterLateUpdate, EndOfFrame };

// A part of the engine that the frame loop drives. Created on first use by World::Get<T>().
class WorldService {
 public:
  explicit WorldService(World& world) : world_(world) {}
  virtual ~WorldService() = default;
  WorldService(const WorldService&) = delete;
  WorldService& operator=(const WorldService&) = delete;
  virtual void Run(FramePhase /*phase*/) {}
  // Called once for each component just before it dies, so that the service can drop it.
  virtual void OnComponentDestroyed(Component& /*component*/) {}
  World& world() const { return world_; }

 private:
  World& world_;
};

struct FrameTime {
  double time = 0;      // game time since the application started, in seconds; scaled
  double realTime = 0;  // unscaled time since the application started
  float delta = 0;      // this frame's game time
  float realDelta = 0;  // this frame's unscaled time (after the cap)
  float timeScale = 1;
  float maxDelta = 0.1f;  // a longer frame counts as this long
  uint64_t frame = 0;
};

struct WorldConfig {
  uint64_t seed = 1;
  WallClock clock = WallClock::System();
  std::string dataDir = ".";
  std::string assetDir = "assets";
};

// A scene is a function that builds its objects; it reads like a floor plan.
using SceneBuilder = std::function<void(World&)>;

// A template: a function that fills a fresh object; Instantiate wires the copy before any moment runs.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
  bool valid() const { return static_cast<bool>(build); }
};

class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // The scene could not be built (or does not exist); the load will never be done.
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& scene() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
  // Destruction waits for the end of the frame; until then the object stands and reads as present.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void Destroy(GameObject& object, float delaySeconds);
  // Keeps a root object across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // Everything built between BeginBatch and EndBatch is woken together, in creation order.
  void BeginBatch();
  void EndBatch();

  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  const std::string& activeScene() const { return activeScene_; }
  // Why the last scene opened could not be built; empty when it was. Such a scene is never played on.
  const std::string& sceneBuildError() const { return sceneBuildError_; }
  // Both take effect at the end of the frame (the asynchronous one once allowSceneActivation holds).
  void LoadScene(std::string name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
  // Builds a scene at once, outside any frame; used at start-up and by tests. Throws when the scene does not
  // exist or its build fails (a missing asset), with the reason.
  void OpenSceneNow(const std::string& name);

  // The frame.
  void BeginFrame(double realDelta);
  void EndFrame();
  void Frame(double realDelta) {
    BeginFrame(realDelta);
    EndFrame();
  }
  const FrameTime& time() const { return time_; }
  void SetTimeScale(float scale);
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Application moments.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void SetFocused(bool focused);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The orderly end: OnApplicationQuit to all, OnSceneClosing to all, then every object destroyed while the others
  // still stand.
  void Shutdown();

  Random& random() { return random_; }
  const WallClock& clock() const { return config_.clock; }
  const std::string& dataDir() const { return config_.dataDir; }
  const std::string& assetDir() const { return config_.assetDir; }
  RoutineScheduler& routines() { return routines_; }

  template <class T>
  T& Get();
  template <class T>
  T* TryGet() const;

  // Used by GameObject and Component.
  void OnComponentAdded(Component& c);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnEnabledChanged(Component& c);

 private:
  struct ServiceEntry {
    const void* key;
    std::unique_ptr<WorldService> service;
  };
  template <class T>
  static const void* KeyOf() {
    static const char key = 0;
    return &key;
  }
  WorldService* FindService(const void* key) const;
  void AddService(const void* key, std::unique_ptr<WorldService> service);
  void RunServices(FramePhase phase);

  static bool ByExecutionOrder(const Ref<Component>& a, const Ref<Component>& b);
  void Wake(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void RunStarts();
  void RunUpdates(bool late);
  void FlushDestroyed();
  void DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);
  bool PerformSceneLoad(const std::string& name, std::string* error);
  void UnloadScene(bool includePersistent);
  void CloseScene(const std::vector<GameObject*>& doomed);
  void SendFocusToNewScene();
  void ForEachLiveComponent(const char* what, const std::function<void(Component&)>& call);

  WorldConfig config_;
  Random random_;
  RoutineScheduler routines_;
  FrameTime time_;
  int targetFrameRate_ = 60;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;
  uint64_t nextObjectId_ = 1;
  uint64_t nextComponentId_ = 1;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> updates_;
  std::vector<Ref<Component>> lateUpdates_;
  bool updatesSorted_ = true;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string sceneBuildError_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> pendingLoad_;
  bool focusPending_ = false;

  std::vector<ServiceEntry> services_;
};

template <class T>
T& World::Get() {
  if (WorldService* s = FindService(KeyOf<T>())) return static_cast<T&>(*s);
  auto service = std::make_unique<T>(*this);
  T& ref = *service;
  AddService(KeyOf<T>(), std::move(service));
  return ref;
}

template <class T>
T* World::TryGet() const {
  return static_cast<T*>(FindService(KeyOf<T>()));
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o->IsAlive() || o->IsDestroyPending()) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o->IsAlive() || o->IsDestroyPending()) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    o->AppendComponents(out);
  }
  return out;
}

}  // namespace ps
