// The engine: scene loading, lifecycle dispatch, the frame loop, destruction and messages.
#include "platform/Engine.h"
#include "platform/EngineInternals.h"
#include "platform/TreeVersion.h"

#include <iostream>
#include <stdexcept>

namespace engine {

namespace {
// Runs the game by frames: time and input advance first, then come pointer callbacks, starts,
// updates, routines, messages, the freeing of destroyed objects and at last a pending scene load,
// before the backend renders. The loaded scene and the objects that outlive it are held apart, in
// scene_ and persistent_. SyncComponent brings a component's hooks in line with its state, and
// Retire runs the closing ones. Destruction marks objects at once but frees them later while the
// engine is busy, so callbacks may destroy things in the middle of a walk. This pointer names the
// engine constructed last.
Engine* current = nullptr;

struct NullAudio : AudioSink {
  void Play(AudioSource&) override {}
  void Stop(AudioSource&) override {}
};


// Sets a flag for a scope and restores it after.
struct Flag {
  bool& f;
  bool old;
  explicit Flag(bool& flag) : f(flag), old(flag) { f = true; }
  // Restores the old value rather than false, so nested scopes work: EndScene inside DoLoad sets
  // loading_ again and leaves it true for the rest of the load. It also runs when a callback
  // throws.
  ~Flag() { f = old; }
};
}  // namespace



Engine::Engine(Backend* backend) : backend_(backend), persistent_(std::make_unique<Scene>(-1)) {
  if (!backend_) nullAudio_ = std::make_unique<NullAudio>();
  // Caches elsewhere are keyed by engine address and version; a new engine could get the address
  // of an old one, so the version has to move.
  TreeVersion::Bump();
  current = this;
}

Engine::~Engine() {
  loading_ = true;  // nothing is freed or loaded from inside the teardown
  EndScene();
  for (auto& r : routines_) {
    // A coroutine may be destroyed only while suspended, so one that is running is left alone and
    // just loses its handle here.
    if (r->h && !r->running) r->h.destroy();
    r->h = {};
  }
  routines_.clear();
  for (GameObject* o : persistent_->Objects()) {
    o->destroyed_ = true;
    for (auto& c : o->components_) Retire(*c);
  }
  persistent_.reset();
  // An engine constructed later has already taken over this pointer and must keep it.
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::RegisterScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

Scene& Engine::scene() {
  if (!scene_) throw std::logic_error("no scene is loaded");
  return *scene_;
}

const std::vector<GameObject*>& Engine::ObjectsInOrder() const {
  if (orderedVersion_ == TreeVersion::Current()) return ordered_;
  // Each scene holds its objects in creation order, so merging the two keeps that order.
  static const std::vector<std::unique_ptr<GameObject>> none;
  const auto& a = scene_ ? scene_->objects_ : none;
  const auto& b = persistent_->objects_;
  ordered_.clear();
  ordered_.reserve(a.size() + b.size());
  for (std::size_t i = 0, k = 0; i < a.size() || k < b.size();) {
    // Takes the object with the lower serial: scene serials 3, 7 and persistent serials 1, 5 merge
    // to 1, 3, 5, 7.
    const bool fromA = k == b.size() || (i < a.size() && a[i]->serial() < b[k]->serial());
    ordered_.push_back(fromA ? a[i++].get() : b[k++].get());
  }
  orderedVersion_ = TreeVersion::Current();
  return ordered_;
}

// Returns a copy, so a caller can run callbacks that change the trees while it walks the list.
std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : ObjectsInOrder())
    if (!o->destroyed()) out.push_back(o);
  return out;
}

bool Engine::Owns(const GameObject& obj) const {
  return &obj.scene() == persistent_.get() || (scene_ && &obj.scene() == scene_.get());
}

// ---- Scene loading ----

void Engine::LoadScene(int index) {
  // Checked here so that a bad index throws at the caller and not later, when the load is carried
  // out.
  if (!builders_.count(index)) throw std::out_of_range("LoadScene: no scene registered with index " + std::to_string(index));
  // There is one slot, so of several requests made before the load runs, the last one wins.
  pendingLoad_ = index;
  if (!Deferred() && LoadDue()) LoadNow(std::exchange(pendingLoad_, -1));
}

void Engine::LoadNow(int index) {
  DoLoad(index);
  while (LoadDue()) DoLoad(std::exchange(pendingLoad_, -1));
}

void Engine::DoLoad(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) throw std::out_of_range("LoadScene: no scene registered with index " + std::to_string(index));
  {
    Flag loading(loading_);
    EndScene();
    scene_ = std::make_unique<Scene>(index);
    {
      // While building_ is set SyncComponent does nothing, so no Awake runs before the builder has
      // finished the whole scene.
      Flag building(building_);
      it->second(*scene_);
    }
    // Awake and OnEnable per object in creation order; objects made meanwhile join the walk.
    for (std::size_t i = 0; i < scene_->objects_.size(); ++i) {
      // Objects and components are reached by index because an Awake may add more, which can move
      // the vectors' storage.
      GameObject* o = scene_->objects_[i].get();
      for (std::size_t k = 0; k < o->components_.size() && !o->destroyed_; ++k) SyncComponent(*o->components_[k]);
    }
    scene_->PreloadCarried();
  }
  // Comes after the loading flag is restored, to free what the hooks asked to destroy during the
  // load.
  FlushDestroyed();
}

void Engine::EndScene() {
  if (!scene_) return;
  std::vector<GameObject*> objs;  // every object, also those already marked for destruction
  for (auto& o : scene_->objects_) objs.push_back(o.get());
  for (GameObject* o : objs) Forget(*o);  // routines end before any OnDestroy
  // All objects are marked before the first OnDestroy runs, so a destroy request for one of them
  // from such a hook returns at once.
  for (GameObject* o : objs) o->destroyed_ = true;
  TreeVersion::Bump();
  {
    Flag loading(loading_);
    RetireAll(objs);
  }
  for (GameObject* o : objs) Forget(*o);  // routines started from OnDestroy
  ReapRoutines();
  scene_.reset();
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
  // The whole tree moves, so the parents and siblings of obj outlive the scene with it.
  GameObject* root = &obj;
  while (root->parent()) root = root->parent();
  persistent_->MoveIn(*root);
}

GameObject* Engine::Find(std::string_view name) {
  if (scene_)
    if (GameObject* o = scene_->Find(name)) return o;
  return persistent_->Find(name);
}

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out = scene_ ? scene_->FindWithTag(tag) : std::vector<GameObject*>{};
  for (GameObject* o : persistent_->FindWithTag(tag)) out.push_back(o);
  return out;
}

// ---- Lifecycle ----

void Engine::SyncComponent(Component& c) {
  GameObject& o = *c.owner_;
  if (building_ || c.destroyed_ || c.retired_ || o.destroyed_ || !Owns(o)) return;
  Dispatch d(*this);
  // Awake waits for the object to be active but does not ask whether the component is enabled; a
  // disabled one awakes without OnEnable.
  if (!c.awoken_ && o.activeInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have destroyed the component or its object, and then OnEnable must not follow.
  if (c.destroyed_ || o.destroyed_) return;
  const bool on = c.awoken_ && c.enabled_ && o.activeInHierarchy();
  if (on && !c.enabledCalled_) {
    // Set before the hook is called, so a nested sync from inside OnEnable does not call it a
    // second time.
    c.enabledCalled_ = true;
    // Switching off and on again before Start queues the component twice; RunStarts skips the
    // second entry through started_.
    if (!c.started_) pendingStart_.push_back(&c);
    c.OnEnable();
  } else if (!on && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Engine::Awaken(GameObject& obj) {
  for (std::size_t k = 0; k < obj.components_.size(); ++k) SyncComponent(*obj.components_[k]);
}

void Engine::OnComponentAttached(Component& c) { SyncComponent(c); }

void Engine::OnEnabledChanged(Component& c) { SyncComponent(c); }

void Engine::OnActiveChanged(GameObject& obj) {
  if (!Owns(obj)) return;
  Dispatch d(*this);
  // The subtree is copied first, because the hooks may add, move or destroy objects.
  const std::vector<GameObject*> all = obj.Subtree();
  for (GameObject* o : all) Awaken(*o);
}

void Engine::RetireAll(const std::vector<GameObject*>& objs) {
  for (GameObject* o : objs)
    for (std::size_t k = 0; k < o->components_.size(); ++k) Retire(*o->components_[k]);
}

void Engine::Retire(Component& c) {
  if (c.retired_) return;
  // Set first, so the closing hooks run once however often Retire is reached. OnDisable comes
  // before OnDestroy, and a component that never awoke gets neither.
  c.retired_ = true;
  std::erase(pendingStart_, &c);
  Dispatch d(*this);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
}

// ---- Destruction ----

void Engine::Forget(GameObject& o) {
  // Drops the engine's own pointers to the object, which would dangle once it is freed. Callers
  // run this again after OnDestroy, since a hook can start new routines.
  if (pressedCollider_ == &o) pressedCollider_ = nullptr;
  if (pressedUi_ == &o) pressedUi_ = nullptr;
  if (selectedUi_ == &o) selectedUi_ = nullptr;
  std::erase(destroyObjects_, &o);
  std::erase_if(destroyComponents_, [&o](Component* c) { return c->owner_ == &o; });
  for (auto& c : o.components_) {
    std::erase(pendingStart_, c.get());
    StopRoutines(*c);
  }
}

void Engine::RequestDestroy(GameObject& obj) {
  if (obj.destroyed_) return;
  const std::vector<GameObject*> all = obj.Subtree();
  for (GameObject* o : all) {
    o->destroyed_ = true;
    // A child that was queued earlier on its own leaves the queue here, so it is freed once,
    // together with obj.
    Forget(*o);
  }
  TreeVersion::Bump();
  if (Deferred()) {
    // Only the top object is queued; FreeObject collects the subtree again.
    destroyObjects_.push_back(&obj);
    return;
  }
  FreeObject(obj);
}

void Engine::RequestDestroy(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  c.owner_->ComponentsChanged();
  StopRoutines(c);
  std::erase(pendingStart_, &c);
  if (c.owner_->destroyed_) return;  // goes with its object
  if (Deferred()) {
    destroyComponents_.push_back(&c);
    return;
  }
  FreeComponent(c);
}

void Engine::FreeComponent(Component& c) {
  {
    Flag loading(loading_);
    Retire(c);
  }
  ReapRoutines();
  // Taken before the erase below, which deletes c along with its owning pointer.
  GameObject& owner = *c.owner_;
  std::erase_if(owner.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  owner.ComponentsChanged();
}

void Engine::FreeObject(GameObject& obj) {
  const std::vector<GameObject*> all = obj.Subtree();
  {
    Flag loading(loading_);
    RetireAll(all);
  }
  for (GameObject* o : all) Forget(*o);  // routines started from OnDestroy
  ReapRoutines();
  // Detached first, so a parent that lives on keeps no pointer to a freed child.
  obj.transform.SetParent(nullptr, false);
  for (GameObject* o : all) o->scene().Release(*o);
}

void Engine::FlushDestroyed() {
  // Repeats because an OnDestroy can ask for more destruction. The queues are moved out first, so
  // such requests do not disturb the batch being walked.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps) FreeComponent(*c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (GameObject* o : objs) FreeObject(*o);
  }
  if (!Deferred() && LoadDue()) LoadNow(std::exchange(pendingLoad_, -1));
}

// ---- Frame loop ----

void Engine::Frame() {
  if (inFrame_) throw std::logic_error("Frame: called from inside a frame");
  // Without a backend a frame lasts a fixed 1/30 second, so 30 frames make one second of game
  // time.
  delta_ = backend_ ? backend_->NextFrameSeconds() : 1.0 / 30.0;
  time_ += delta_;
  ++frame_;
  if (backend_ && !useInjectedInput) {
    if (!backend_->PollInput(input_)) quitRequested_ = true;
  } else {
    // The backend still pumps its events (a closed window quits), but scripts drive the input.
    if (backend_) {
      InputState ignored;
      if (!backend_->PollInput(ignored)) quitRequested_ = true;
    }
    input_ = injected_;
    // Presses and releases last one frame, so they are cleared once copied; the rest of the
    // injected state, such as a held button, stays.
    injected_.buttonDown = injected_.buttonUp = injected_.escapeDown = injected_.undoDown = injected_.hintDown = false;
  }
  inFrame_ = true;
  try {
    RunPointerCallbacks();
    RunUiPointer();
    // Starts come before updates, so a component has had its Start before its first Update.
    RunStarts();
    RunUpdates();
    RunRoutines();
    DeliverMessages();
    FlushDestroyed();
    if (LoadDue()) LoadNow(std::exchange(pendingLoad_, -1));
  } catch (...) {
    // Without this reset, the next call to Frame would be refused as nested.
    inFrame_ = false;
    ReapRoutines();
    throw;
  }
  inFrame_ = false;
  // Rendering follows the scene load, so a new scene is shown in the same frame that loaded it.
  if (backend_) backend_->Render(*this);
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
  // The small margin absorbs rounding in the summed steps: one second at 1/30 a frame takes 30
  // frames, not a 31st because the sum fell just short.
  const double until = time_ + seconds - 1e-9;
  while (time_ < until) Frame();
}

void Engine::RunStarts() {
  // Components enabled by a Start are queued anew and get their own Start in this same frame.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // rejoins when enabled again
      c->started_ = true;
      TreeVersion::Bump();  // it joins the updates
      c->Start();
    }
  }
}

void Engine::RunUpdates() {
  // The candidates are the started components, and nothing starts during this phase, so
  // components and objects added meanwhile wait for the next frame. Nothing is freed inside
  // a frame, so the list stays valid; whether each one runs is decided just before its turn.
  if (updatesVersion_ != TreeVersion::Current()) {
    updating_.clear();
    for (GameObject* o : ObjectsInOrder())
      if (!o->destroyed_)
        for (auto& c : o->components_)
          if (c->started_ && c->updates_ && !c->destroyed_) updating_.push_back(c.get());
    updatesVersion_ = TreeVersion::Current();
  }
  bool learned = false;
  for (std::size_t i = 0, n = updating_.size(); i < n; ++i) {
    Component* c = updating_[i];
    if (!c->isActiveAndEnabled()) continue;
    c->Update();
    // The base Update clears updates_, which shows that the type has none of its own. The version
    // is bumped only after the loop, and the next frame's rebuild leaves those components out.
    learned |= !c->updates_;
  }
  if (learned) TreeVersion::Bump();  // drop the components found to have no Update
}

void Engine::DeliverMessages() {
  std::vector<Message> batch;
  {
    std::lock_guard<std::mutex> lock(messagesMutex_);
    // The lock is held for the swap alone. An OnMessage can therefore post again without deadlock,
    // and that message is delivered in the next frame.
    batch.swap(messages_);
  }
  for (const Message& m : batch) {
    GameObject* o = Find(m.object);
    if (!o) {
      std::cerr << "message " << m.method << " dropped: no active object named \"" << m.object << "\"\n";
      continue;
    }
    for (Component* c : o->Components()) c->OnMessage(m.method, m.argument);
  }
}

void Engine::PostMessage(std::string objectName, std::string method, std::string argument) {
  std::lock_guard<std::mutex> lock(messagesMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::SetPaused(bool paused) {
  Dispatch d(*this);
  for (GameObject* o : AllObjects())
    for (Component* c : o->Components())
      if (!o->destroyed_) c->OnApplicationPause(paused);
}

int Engine::RandomRange(int minInclusive, int maxExclusive) {
  // An empty or reversed range yields the minimum, as the distribution needs ordered bounds.
  // Otherwise the upper bound is left out: (0, 3) gives 0, 1 or 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
}

Vec2 Engine::ScreenSize() const { return backend_ ? backend_->ScreenSize() : Vec2(1080, 1920); }

AudioSink& Engine::audio() { return backend_ ? backend_->Audio() : *nullAudio_; }

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshHz) {
  // Without a backend the request has no effect, but an engine must be running, or Current throws.
  if (Backend* b = Engine::Current().backend()) b->SetFullScreen(fullScreen, width, height, refreshHz);
}

}  // namespace engine
