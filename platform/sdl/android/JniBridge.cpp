// The Java bridge of Android builds (compiled only there). Calls run on SDL's main thread,
// which Java started, so FindClass sees the app's own classes.
#include "platform/sdl/android/JniBridge.h"

#include <SDL_system.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/JavaBridge.h"

namespace engine {

namespace {

// A JNI local reference, deleted when it leaves scope, on success and on a throw alike.
class LocalRef {
 public:
  // Takes ownership of `ref`, which may be null after a failed JNI call; the destructor then does
  // nothing.
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  // A copy would delete the same reference twice.
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// Turns a pending Java exception into JavaError (after clearing it, so JNI stays usable).
void ThrowIfPending(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  // The Java stack trace goes to the log here, because JavaError carries only `what`. Few JNI
  // functions may be called with an exception pending, so callers check straight after each call
  // that can throw.
  env->ExceptionDescribe();
  env->ExceptionClear();
  throw JavaError(what);
}

// FindClass and type signatures want slashes: "org.pillars.HostMessages" becomes
// "org/pillars/HostMessages".
std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

// Copies the characters out so that they can be released at once; a null string, or one whose
// characters cannot be had, becomes an empty text.
std::string Utf8(JNIEnv* env, jstring text) {
  if (!text) return "";
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return "";
  std::string out(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

class JniBridge : public JavaBridge {
 public:
  // Finds the class, gets its instance from the static getter, then looks up and calls the method.
  // Each step uses the result of the one before, so each is checked before going on, and a failure
  // leaves as JavaError naming the step.
  void CallOnInstance(const std::string& className, const std::string& getter, const std::string& method,
                      const std::vector<JavaArg>& args) override {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) throw JavaError("no JNI environment on this thread");
    const std::string path = Slashed(className);
    LocalRef cls(env, env->FindClass(path.c_str()));
    ThrowIfPending(env, "class " + className + " not found");
    auto* type = static_cast<jclass>(cls.get());

    // For class a.B this is "()La/B;". JNI matches signatures exactly, so the getter must be
    // declared to return this very class, not a base class or interface.
    const std::string getterSignature = "()L" + path + ";";
    jmethodID get = env->GetStaticMethodID(type, getter.c_str(), getterSignature.c_str());
    ThrowIfPending(env, className + "." + getter + getterSignature + " not found");
    LocalRef instance(env, env->CallStaticObjectMethod(type, get));
    ThrowIfPending(env, className + "." + getter + " threw");
    if (!instance.get()) throw JavaError(className + "." + getter + " returned null");

    const std::string signature = VoidSignature(args);
    jmethodID target = env->GetMethodID(type, method.c_str(), signature.c_str());
    ThrowIfPending(env, className + "." + method + signature + " not found");
    // Holds the argument references until the call is over. LocalRef can be neither copied nor
    // moved, hence the pointers.
    std::vector<std::unique_ptr<LocalRef>> held;
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      // Both branches yield a new local reference, so both are released the same way.
      jobject value = args[i].kind == JavaArg::Kind::Activity ? static_cast<jobject>(SDL_AndroidGetActivity())
                                                              : env->NewStringUTF(args[i].text.c_str());
      // The message counts arguments from 1.
      ThrowIfPending(env, "cannot pass argument " + std::to_string(i + 1) + " of " + className + "." + method);
      held.push_back(std::make_unique<LocalRef>(env, value));
      values[i].l = value;
    }
    env->CallVoidMethodA(instance.get(), target, values.data());
    ThrowIfPending(env, className + "." + method + " threw");
  }
};

}  // namespace

// Install is given a pointer, so the bridge is static and outlives this function.
void InstallJniBridge() {
  static JniBridge bridge;
  JavaBridge::Install(&bridge);
}

}  // namespace engine

// org.pillars.HostMessages.send(object, method, argument): queued, delivered between frames.
extern "C" JNIEXPORT void JNICALL Java_org_pillars_HostMessages_send(JNIEnv* env, jclass, jstring object,
                                                                     jstring method, jstring argument) {
  // A message that arrives while there is no engine is dropped.
  if (!engine::Engine::HasCurrent()) return;
  // The texts are copied into C++ strings first, because the JNI references end when this function
  // returns and the message is delivered later.
  engine::Engine::Current().PostMessage(engine::Utf8(env, object), engine::Utf8(env, method),
                                        engine::Utf8(env, argument));
}
