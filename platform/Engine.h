// The engine: scene registry and loading, the frame loop, time, random, host messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/JavaBridge.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  // Becomes the current engine; without a backend it runs headless with fixed 1/30 s frames.
  explicit Engine(Backend* backend = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool HasCurrent();

  void RegisterScene(int index, SceneBuilder builder);
  // Loads a scene by index: ends the old scene with its objects and routines (but not the
  // objects marked to survive), builds the new one, then runs Awake and OnEnable per object
  // in creation order. Inside a frame the load happens at the end of that frame.
  void LoadScene(int index);
  // Whether the scene with this index can be built now (its resources have arrived); while it
  // says no, a requested load waits and the old scene keeps running. Unset: always.
  std::function<bool(int)> sceneReady;
  Scene& scene();
  bool HasScene() const { return bool(scene_); }
  // The scene that holds the objects kept across loads.
  Scene& surviving() { return *persistent_; }
  // Every live object of the current scene and the surviving ones, in creation order.
  std::vector<GameObject*> AllObjects() const;
  // The same objects without a copy, those marked for destruction included (check destroyed()).
  // Kept until the scene trees change; within a frame the list only grows at its end.
  const std::vector<GameObject*>& ObjectsInOrder() const;
  // Keeps the object (a root) alive across scene loads.
  void DontDestroyOnLoad(GameObject& obj);
  // Finds by name in the current scene, then among the surviving objects (active only).
  GameObject* Find(std::string_view name);
  std::vector<GameObject*> FindWithTag(std::string_view tag);

  // One frame: input, pointer callbacks, Start/Update, routines, host messages,
  // deferred destruction and scene loads, then rendering.
  void Frame();
  void RunFrames(int count);
  // Runs frames until game time has advanced by at least `seconds`.
  void RunSeconds(double seconds);
  bool InFrame() const { return inFrame_; }

  // Input of the coming frames when headless, or with a backend when useInjectedInput is set.
  InputState& injectedInput() { return injected_; }
  // Takes input from injectedInput() even with a backend (scripted runs that render).
  bool useInjectedInput = false;
  const InputState& input() const { return input_; }

  // Time.
  double time() const { return time_; }
  double deltaTime() const { return delta_; }
  double fixedDeltaTime() const { return 0.02; }
  long frameCount() const { return frame_; }
  int targetFrameRate = -1;

  // Seeded random integers.
  void Seed(unsigned seed) { rng_.seed(seed); }
  int RandomRange(int minInclusive, int maxExclusive);

  // Host messages: queued from any thread, delivered between frames on the main thread.
  void PostMessage(std::string objectName, std::string method, std::string argument = "");

  // Pause and resume notices to every component (OnApplicationPause).
  void SetPaused(bool paused);
  void Quit() { quitRequested_ = true; }
  // Takes a quit request back: a browser page cannot close itself, so it stays on the menu.
  void CancelQuit() { quitRequested_ = false; }
  bool quitRequested() const { return quitRequested_; }

  Vec2 ScreenSize() const;
  // The screen's edges that a notch or the system's bars cover, in pixels; edge-anchored UI
  // keeps inside them.
  void SetSafeInsets(Insets pixels) { safeInsets_ = pixels; }
  Insets safeInsets() const { return safeInsets_; }
  Backend* backend() const { return backend_; }
  AudioSink& audio();

  // Routine scheduling (used by Component, RoutineHandle and Signal).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  void StopRoutine(std::uint64_t id);
  bool RoutineRunning(std::uint64_t id) const;
  // Resumes, in start order, the routines that await the raised signal.
  void SignalRaised(const SignalState& signal);

  // Lifecycle bookkeeping (used by GameObject and Component).
  void OnComponentAttached(Component& c);
  // Brings the lifecycle of the object's subtree in line with its active state.
  void OnActiveChanged(GameObject& obj);
  // Brings one component in line with its enabled and active state.
  void OnEnabledChanged(Component& c);
  void RequestDestroy(GameObject& obj);
  void RequestDestroy(Component& c);
  // True when the object belongs to one of this engine's scenes.
  bool Owns(const GameObject& obj) const;

 private:
  struct Running;
  struct Dispatch;
  bool Deferred() const { return inFrame_ || loading_ || dispatch_ > 0; }
  // A load is requested and its scene can be built.
  bool LoadDue() const { return pendingLoad_ >= 0 && (!sceneReady || sceneReady(pendingLoad_)); }
  void SyncComponent(Component& c);
  void Retire(Component& c);
  // Retires every component of the objects (OnDisable, then OnDestroy).
  void RetireAll(const std::vector<GameObject*>& objs);
  void Resume(Running& r);
  // Tests the condition that the routine waits for.
  bool Holds(Running& r);
  void ReapRoutines();
  // Puts the routines back in start order once no loop walks them.
  void ReorderRoutines();
  void FreeObject(GameObject& obj);
  void FreeComponent(Component& c);
  void Forget(GameObject& obj);
  void LoadNow(int index);
  void RunUpdates();
  void DoLoad(int index);
  void RunStarts();
  void RunPointerCallbacks();
  void RunUiPointer();
  void RunRoutines();
  void DeliverMessages();
  void FlushDestroyed();
  void Awaken(GameObject& obj);
  void EndScene();

  Backend* backend_;
  std::unique_ptr<AudioSink> nullAudio_;
  std::map<int, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;
  int pendingLoad_ = -1;
  Insets safeInsets_;
  bool building_ = false;
  bool loading_ = false;
  int dispatch_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  double time_ = 0, delta_ = 0;
  long frame_ = 0;
  std::mt19937 rng_{12345};
  InputState injected_, input_;
  std::vector<std::unique_ptr<Running>> routines_;
  std::uint64_t routineSequence_ = 0;  // start order; also the routines' ids
  int walkingRoutines_ = 0;            // loops over routines_ under way
  bool reorder_ = false;               // a routine took the place of one started now
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::mutex messagesMutex_;
  struct Message { std::string object, method, argument; };
  std::vector<Message> messages_;
  GameObject* pressedCollider_ = nullptr;
  GameObject* pressedUi_ = nullptr;
  GameObject* selectedUi_ = nullptr;
  // Started components with an Update of their own, in update order, as of updatesVersion_.
  std::vector<Component*> updating_;
  std::uint64_t updatesVersion_ = 0;
  mutable std::vector<GameObject*> ordered_;
  mutable std::uint64_t orderedVersion_ = 0;
  friend struct EventSystem;
};

// Unity-style read access to the current engine's time.
struct Time {
  static double time() { return Engine::Current().time(); }
  static double deltaTime() { return Engine::Current().deltaTime(); }
  static double fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
  static long frameCount() { return Engine::Current().frameCount(); }
};

struct Random {
  // A uniformly drawn integer in [minInclusive, maxExclusive).
  static int Range(int minInclusive, int maxExclusive) { return Engine::Current().RandomRange(minInclusive, maxExclusive); }
};

struct Screen {
  static int width() { return int(Engine::Current().ScreenSize().x); }
  static int height() { return int(Engine::Current().ScreenSize().y); }
  static void SetResolution(int width, int height, bool fullScreen, int refreshHz);
};

struct Application {
  static void Quit() { Engine::Current().Quit(); }
  // The Android backend installs the Java bridge at start; nothing else does.
  static bool IsAndroid() { return JavaBridge::Current() != nullptr; }
  static void SetTargetFrameRate(int fps) { Engine::Current().targetFrameRate = fps; }
};

// Scene-tree lookups in the current engine.
inline GameObject* Find(std::string_view name) { return Engine::Current().Find(name); }
inline std::vector<GameObject*> FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

}  // namespace engine
