/*
 * Takes objects and components through their life, from creation to destruction, and drives the
 * frame. A new component goes through Wake and Enable, at once or when the outermost batch ends;
 * Enable then queues it for RunStarts and puts it in the update lists. Callbacks may create,
 * destroy or switch things at almost any point, so the code keeps queues of Ref, swaps a queue out
 * before walking it, and checks a component's flags again just before calling it. BeginFrame needs
 * its EndFrame, where queued destruction and scene loads are carried out.
 */
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace ps {

// config_ is declared before random_, so the seed is read from the member after the move has
// filled it.
World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {}

World::~World() {
  // Shutdown needs the services alive, because DestroyNow reports each dying component to them.
  if (!shutDown_) Shutdown();
  services_.clear();
}

WorldService* World::FindService(const void* key) const {
  for (const auto& e : services_)
    if (e.key == key) return e.service.get();
  return nullptr;
}

void World::AddService(const void* key, std::unique_ptr<WorldService> service) {
  services_.push_back({key, std::move(service)});
}

void World::RunServices(FramePhase phase) {
  // Indexing: a service may create another one while it runs.
  for (size_t i = 0; i < services_.size(); ++i) {
    // Fetched before the call, since a service added meanwhile may move the entries but not the
    // service itself. The size is read anew each round, so the added one still runs in this phase.
    WorldService* s = services_[i].service.get();
    Guarded("World service", [&] { s->Run(phase); });
  }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++);
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

GameObject& World::Instantiate(const Template& t, Transform* parent) {
  BeginBatch();
  GameObject& root = CreateObject(t.name, parent);
  if (t.build) Guarded("Instantiate", [&] { t.build(root); });
  EndBatch();
  return root;
}

GameObject& World::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
  BeginBatch();
  GameObject& root = CreateObject(t.name, parent);
  if (t.build) Guarded("Instantiate", [&] { t.build(root); });
  // Set before EndBatch, so that Awake already sees the final world pose.
  root.transform().SetPositionAndRotation(position, rotation);
  EndBatch();
  return root;
}

void World::BeginBatch() { ++batchDepth_; }

// Execution order, and creation order among equals (the sorts are stable); dead entries go last.
bool World::ByExecutionOrder(const Ref<Component>& a, const Ref<Component>& b) {
  const Component* x = a.Get();
  const Component* y = b.Get();
  if (!x || !y) return x != nullptr && y == nullptr;
  return x->order_ < y->order_;
}

void World::EndBatch() {
  // Batches nest, and only the outermost end wakes anything. While it does, the depth is 0, so a
  // component added by an Awake outside a batch of its own wakes at once.
  if (--batchDepth_ > 0) return;
  // Wake what was built, in execution order and then creation order. Waking may build more.
  while (!pendingWake_.empty()) {
    std::vector<Ref<Component>> batch;
    // Taken out first, since an Instantiate inside an Awake ends its own batch and drains
    // pendingWake_ itself.
    batch.swap(pendingWake_);
    std::stable_sort(batch.begin(), batch.end(), &World::ByExecutionOrder);
    for (const auto& r : batch) {
      Component* c = r.Get();
      // An earlier Awake in this round may have woken, destroyed or deactivated this one. One
      // skipped for inactivity is not queued again; OnActiveChanged wakes it later.
      if (!c || c->awoken_ || c->destroyPending_ || !c->gameObject().activeInHierarchy()) continue;
      Wake(*c);
    }
  }
}

void World::OnComponentAdded(Component& c) {
  c.id_ = nextComponentId_++;
  if (batchDepth_ > 0) {
    pendingWake_.emplace_back(c);
    return;
  }
  if (c.gameObject().activeInHierarchy()) Wake(c);
}

void World::Wake(Component& c) {
  // Set before the call, so that an activation from inside Awake cannot run Awake twice.
  c.awoken_ = true;
  Guarded("Awake", [&] { c.Awake(); });
  if (c.IsAlive() && c.enabled_ && !c.destroyPending_ && c.gameObject().activeInHierarchy()) Enable(c);
}

void World::Enable(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  Guarded("OnEnable", [&] { c.OnEnable(); });
  // Queued at each enabling until Start has run, so one component may stand here twice; started_
  // lets only the first entry through.
  if (!c.started_) pendingStart_.emplace_back(c);
  // The flag says that an entry exists. A component disabled and enabled again before the next
  // sweep in RunUpdates keeps its old entry and gets no second one, which would update it twice.
  if (c.hasUpdate_ && !c.inUpdateList_) {
    c.inUpdateList_ = true;
    updates_.emplace_back(c);
    updatesSorted_ = false;
  }
  if (c.hasLateUpdate_ && !c.inLateList_) {
    c.inLateList_ = true;
    lateUpdates_.emplace_back(c);
    updatesSorted_ = false;
  }
}

void World::Disable(Component& c) {
  if (!c.live_) return;
  // The list entries stay; RunUpdates skips them by live_ and sweeps them out after its pass.
  c.live_ = false;
  Guarded("OnDisable", [&] { c.OnDisable(); });
}

void World::OnEnabledChanged(Component& c) {
  if (!c.awoken_ || c.destroyPending_) return;
  if (c.enabled_ && c.gameObject().activeInHierarchy())
    Enable(c);
  else if (!c.enabled_)
    Disable(c);
}

void World::OnActiveChanged(GameObject& root, bool nowActive) {
  // Walk the subtree that really changed: children that are inactive themselves stay as they are.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    const auto& kids = g->transform().children();
    // Pushed in reverse, so that children are popped in sibling order, after their parent.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->gameObject().activeSelf_) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* g : order) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.destroyPending_ || !c.IsAlive()) continue;
      if (nowActive) {
        // Wake runs Awake even for a disabled component and leaves out only the enabling.
        if (!c.awoken_) {
          if (batchDepth_ == 0) Wake(c);  // within a batch the batch wakes it
        } else if (c.enabled_ && g->activeInHierarchy()) {
          Enable(c);
        }
      } else {
        // Deactivation ends the component's routines, while OnEnabledChanged only calls Disable.
        routines_.StopAll(c);
        Disable(c);
      }
    }
  }
}

void World::RunStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), &World::ByExecutionOrder);
    for (const auto& r : batch) {
      Component* c = r.Get();
      // A component disabled before its Start is dropped here; Enable queues it again, as started_
      // is still false.
      if (!c || c->started_ || !c->live_ || c->destroyPending_) continue;
      c->started_ = true;
      Guarded("Start", [&] { c->Start(); });
    }
  }
}

void World::RunUpdates(bool late) {
  std::vector<Ref<Component>>& list = late ? lateUpdates_ : updates_;
  if (!updatesSorted_) {
    const auto byOrder = [](const Ref<Component>& a, const Ref<Component>& b) {
      const Component* x = a.Get();
      const Component* y = b.Get();
      if (!x || !y) return x != nullptr && y == nullptr;
      // The id puts a re-enabled component, which was appended at the end, back in its creation
      // place.
      return x->order_ != y->order_ ? x->order_ < y->order_ : x->id_ < y->id_;
    };
    std::stable_sort(updates_.begin(), updates_.end(), byOrder);
    std::stable_sort(lateUpdates_.begin(), lateUpdates_.end(), byOrder);
    updatesSorted_ = true;
  }
  // Components enabled during the pass are appended and wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i].Get();
    // A component enabled since RunStarts, say by a physics callback, may be in the list already
    // but must not update before its Start.
    if (!c || !c->live_ || !c->started_) continue;
    if (late)
      Guarded("LateUpdate", [&] { c->LateUpdate(); });
    else
      Guarded("Update", [&] { c->Update(); });
  }
  // Drop the entries of dead and disabled components.
  std::erase_if(list, [late](const Ref<Component>& r) {
    Component* c = r.Get();
    if (c && c->live_) return false;
    // Cleared so that a later Enable can add the component again.
    if (c) (late ? c->inLateList_ : c->inUpdateList_) = false;
    return true;
  });
}

void World::Destroy(GameObject& object) {
  if (object.destroyPending_ || !object.IsAlive()) return;
  // The mark makes a second call do nothing and hides the object from Find at once.
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component& component) {
  if (component.destroyPending_ || !component.IsAlive()) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void World::Destroy(GameObject& object, float delaySeconds) {
  // Counted in game time: 2 seconds asked for at time 10 fall due at the first frame end with time
  // 12 or more, and the wait stands still while the time scale is 0.
  delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
}

// The mark goes on the root, because UnloadScene asks only the root.
void World::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->IsAlive() && !o->destroyPending_ && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->IsAlive() && !o->destroyPending_ && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

void World::FlushDestroyed() {
  for (auto& d : delayedDestroys_)
    if (d.object && time_.time >= d.at) Destroy(*d.object);
  std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
    return !d.object || d.object->destroyPending_ || time_.time >= d.at;
  });

  // Repeats because OnDisable and OnDestroy may destroy more.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<GameObject*> objects;
    std::unordered_set<GameObject*> seen;  // only for de-duplication; order comes from the vector
    std::vector<Component*> components;
    for (auto& r : destroyObjects_)
      if (GameObject* g = r.Get()) {
        // Children go first, so that no child outlives its parent.
        std::vector<GameObject*> subtree;
        std::vector<GameObject*> stack{g};
        while (!stack.empty()) {
          GameObject* x = stack.back();
          stack.pop_back();
          subtree.push_back(x);
          for (Transform* c : x->transform().children()) stack.push_back(&c->gameObject());
        }
        // With A over B and both queued in that order, A's subtree A, B is listed as B, A; B's own
        // entry then adds nothing.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
          if (seen.insert(*it).second) objects.push_back(*it);
      }
    for (auto& r : destroyComponents_)
      if (Component* c = r.Get()) components.push_back(c);
    destroyObjects_.clear();
    destroyComponents_.clear();
    DestroyNow(std::move(objects), std::move(components));
  }
}

void World::DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
  // A component may be queued itself and also belong to a doomed object; the set keeps it from
  // being handled twice.
  std::unordered_set<const Component*> listed(components.begin(), components.end());
  std::unordered_set<const GameObject*> doomed(objects.begin(), objects.end());
  for (GameObject* g : objects) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) {
      c->destroyPending_ = true;
      if (listed.insert(c.get()).second) components.push_back(c.get());
    }
  }
  // Every OnDisable and OnDestroy runs while all the doomed objects still stand.
  for (Component* c : components)
    if (c->live_) Disable(*c);
  for (Component* c : components)
    if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
  for (Component* c : components) {
    // Comes after OnDestroy, so that routines started there are stopped too.
    routines_.StopAll(*c);
    for (auto& s : services_) Guarded("OnComponentDestroyed", [&] { s.service->OnComponentDestroyed(*c); });
  }
  // Free loose components; the objects' own go with their objects.
  for (Component* c : components) {
    GameObject& owner = c->gameObject();
    if (doomed.count(&owner)) continue;
    std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Links are cut before anything is freed, so that no surviving parent keeps a pointer to a dead
  // child.
  for (GameObject* g : objects) g->transform().DetachForDestroy();
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return doomed.count(p.get()) > 0; });
}

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const auto& [n, b] : scenes_) names.push_back(n);
  return names;
}

void World::LoadScene(std::string name) {
  // The latest request wins, as LoadScene and LoadSceneAsync each cancel the other's. A displaced
  // SceneLoad stays neither done nor failed.
  pendingScene_ = std::move(name);
  pendingLoad_.reset();
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = std::move(name);
  pendingLoad_ = load;
  pendingScene_.clear();
  return load;
}

void World::OpenSceneNow(const std::string& name) {
  std::string error;
  if (!PerformSceneLoad(name, &error)) throw std::runtime_error(sceneBuildError_.empty() ? error : sceneBuildError_);
}

void World::UnloadScene(bool includePersistent) {
  std::vector<GameObject*> doomed;
  for (const auto& o : objects_) {
    GameObject& root = o->transform().root().gameObject();
    if (!includePersistent && root.persistent_) continue;
    doomed.push_back(o.get());
  }
  // Children before parents, as when destroyed one by one.
  std::stable_sort(doomed.begin(), doomed.end(), [](GameObject* a, GameObject* b) {
    auto depth = [](GameObject* g) {
      int d = 0;
      for (Transform* t = g->transform().parent(); t; t = t->parent()) ++d;
      return d;
    };
    return depth(a) > depth(b);
  });
  CloseScene(doomed);
  DestroyNow(std::move(doomed), {});
  pendingStart_.clear();
  pendingWake_.clear();
}

void World::CloseScene(const std::vector<GameObject*>& doomed) {
  std::vector<Ref<Component>> closing;
  for (GameObject* g : doomed)
    for (auto& c : g->components_)
      if (c->live_) closing.emplace_back(c.get());
  // The mirror of the start: later execution orders first, and the later created among equals, so that the
  // scene's game object and its stores, which run early, close last, once every other component has settled
  // what it holds.
  std::sort(closing.begin(), closing.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    const Component& x = *a.Get();
    const Component& y = *b.Get();
    return x.order_ != y.order_ ? x.order_ > y.order_ : x.id_ > y.id_;
  });
  // With orders 0, 0, 5 and ids 1, 2, 3 the calls go to 3, 2, 1. An earlier callback may have
  // disabled a later entry, hence the check of live_.
  for (const Ref<Component>& r : closing)
    if (Component* c = r.Get(); c && c->live_) Guarded("OnSceneClosing", [&] { c->OnSceneClosing(); });
}

bool World::PerformSceneLoad(const std::string& name, std::string* error) {
  auto it = scenes_.find(name);
  // Checked before anything is unloaded, so an unknown name leaves the current scene standing.
  if (it == scenes_.end()) {
    if (error) *error = "no scene named " + name;
    LogError("World: no scene named {}", name);
    return false;
  }
  UnloadScene(false);
  // Carries out what the closing callbacks asked to destroy, before the new scene's objects
  // appear.
  FlushDestroyed();
  activeScene_ = name;
  BeginBatch();
  // A scene that cannot be built (a missing or broken asset) is reported, never half-played in silence.
  sceneBuildError_.clear();
  try {
    it->second(*this);
  } catch (const std::exception& e) {
    sceneBuildError_ = fmt::format("scene {}: {}", name, e.what());
    if (error) *error = e.what();
    LogError("World: scene {} could not be built: {}", name, e.what());
  }
  const bool built = sceneBuildError_.empty();
  // Runs after a failed build too, or batchDepth_ would stay raised and new components would only
  // queue up.
  EndBatch();
  focusPending_ = true;
  return built;
}

void World::ForEachLiveComponent(const char* what, const std::function<void(Component&)>& call) {
  // Indexing, since a moment may create objects and components.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& g = *objects_[i];
    for (size_t k = 0; k < g.components_.size(); ++k) {
      Component& c = *g.components_[k];
      if (c.live_) Guarded(what, [&] { call(c); });
    }
  }
}

void World::SendFocusToNewScene() {
  if (!focusPending_) return;
  focusPending_ = false;
  ForEachLiveComponent("OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(true); });
}

void World::SetTimeScale(float scale) {
  constexpr float kMaxTimeScale = 100;
  // 250 becomes 100, -1 becomes 0, and infinity or NaN becomes 1. The next BeginFrame is the first
  // to apply it.
  time_.timeScale = std::isfinite(scale) ? std::clamp(scale, 0.0f, kMaxTimeScale) : 1.0f;
}

void World::BeginFrame(double realDelta) {
  // A frame time that is not a number counts as none.
  const double delta = std::isfinite(realDelta) ? realDelta : 0.0;
  // With maxDelta 0.1 and timeScale 2, a frame of 0.5 s counts as 0.1 s of real and 0.2 s of game
  // time; a negative delta counts as 0.
  const float capped = static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(time_.maxDelta)));
  ++time_.frame;
  time_.realDelta = capped;
  time_.delta = capped * time_.timeScale;
  time_.realTime += capped;
  time_.time += time_.delta;
  routines_.gameTime = time_.time;
  routines_.realTime = time_.realTime;
  routines_.frame = time_.frame;

  RunServices(FramePhase::Input);
  RunStarts();
  SendFocusToNewScene();
  RunServices(FramePhase::Physics);
  RunUpdates(false);
  routines_.Tick(time_.time, time_.realTime, time_.frame, false);
  RunServices(FramePhase::AfterUpdate);
  RunUpdates(true);
  RunServices(FramePhase::AfterLateUpdate);
}

void World::EndFrame() {
  routines_.Tick(time_.time, time_.realTime, time_.frame, true);
  RunServices(FramePhase::EndOfFrame);
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    // Emptied before loading, so that a LoadScene called while the scene is built stays pending
    // for the next frame end.
    const std::string name = std::exchange(pendingScene_, {});
    PerformSceneLoad(name, nullptr);
  } else if (pendingLoad_) {
    SceneLoad& load = *pendingLoad_;
    if (load.progress_ < 0.9f) {
      // A load therefore takes at least two frame ends: one to reach 0.9 and a later one to
      // activate.
      load.progress_ = 0.9f;  // the scene is ready; activation may be held back
    } else if (load.allowSceneActivation) {
      // load refers to this object, and the reset may drop its last other owner. Resetting before
      // the load lets a request made during it survive.
      auto keep = pendingLoad_;
      pendingLoad_.reset();
      // A load that failed stays not done: whoever waits for it sees that it never arrived.
      if (PerformSceneLoad(load.scene_, nullptr)) {
        load.progress_ = 1;
        load.done_ = true;
      } else {
        load.failed_ = true;
      }
    }
  }
}

void World::SetPaused(bool paused) {
  // Callbacks go out only on a change, whereas SetFocused keeps no state and sends each time.
  if (paused_ == paused) return;
  paused_ = paused;
  ForEachLiveComponent("OnApplicationPause", [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::SetFocused(bool focused) {
  ForEachLiveComponent("OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::Shutdown() {
  if (shutDown_) return;
  // Set first, so that a call from inside a callback returns at once and the destructor does not
  // repeat the work.
  shutDown_ = true;
  ForEachLiveComponent("OnApplicationQuit", [&](Component& c) { c.OnApplicationQuit(); });
  UnloadScene(true);
}

}  // namespace ps
