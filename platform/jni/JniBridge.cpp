// JNI calls of the Java bridge and the native side of org.pillars.HostMessages.send.
#include "platform/jni/JniBridge.h"

#include <memory>

#include "platform/Engine.h"

namespace engine {

namespace {

// A JNI local reference, deleted when it leaves scope, on success and on a throw alike.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  // Two copies would delete the same reference twice, which is why the argument list holds
  // LocalRefs through unique_ptr.
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// Turns a pending Java exception into JavaError, after clearing it so that JNI stays usable.
void ThrowIfPending(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  // ExceptionDescribe prints the Java stack trace, so it has to run before ExceptionClear discards
  // the exception.
  env->ExceptionDescribe();
  env->ExceptionClear();
  throw JavaError(what);
}

// FindClass and type signatures want slashes: org.pillars.HostMessages becomes
// org/pillars/HostMessages.
std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

// A null Java string reads as empty; otherwise the characters are copied out before the JVM's
// buffer is released.
std::string Utf8(JNIEnv* env, jstring text) {
  if (!text) return "";
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) {
    env->ExceptionClear();  // out of memory: the text is lost, the caller goes on
    return "";
  }
  std::string out(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

// Runs when Java calls send; with no current engine the message is dropped and Java sees a normal
// return.
void Send(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
  if (!Engine::HasCurrent()) return;
  Engine::Current().PostMessage(Utf8(env, object), Utf8(env, method), Utf8(env, argument));
}

}  // namespace

// Works in three stages: get the instance from a static getter, build the JNI arguments, make the
// call. Each JNI step is followed by ThrowIfPending, because most JNI functions must not be called
// while an exception is pending.
void JniBridge::CallOnInstance(const std::string& className, const std::string& getter, const std::string& method,
                               const std::vector<JavaArg>& args) {
  JNIEnv* env = host_.Env();
  if (!env) throw JavaError("no JNI environment on this thread");
  const std::string path = Slashed(className);
  LocalRef cls(env, env->FindClass(path.c_str()));
  ThrowIfPending(env, "class " + className + " not found");
  auto* type = static_cast<jclass>(cls.get());

  // The getter must be declared to return className itself: for a.b.C the signature is ()La/b/C;,
  // and another return type fails the lookup.
  const std::string getterSignature = "()L" + path + ";";
  jmethodID get = env->GetStaticMethodID(type, getter.c_str(), getterSignature.c_str());
  ThrowIfPending(env, className + "." + getter + getterSignature + " not found");
  LocalRef instance(env, env->CallStaticObjectMethod(type, get));
  ThrowIfPending(env, className + "." + getter + " threw");
  if (!instance.get()) throw JavaError(className + "." + getter + " returned null");

  const std::string signature = VoidSignature(args);
  jmethodID target = env->GetMethodID(type, method.c_str(), signature.c_str());
  ThrowIfPending(env, className + "." + method + signature + " not found");
  // Owns the argument references until after the call; values only carries the bare handles.
  std::vector<std::unique_ptr<LocalRef>> held;
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    jobject value = args[i].kind == JavaArg::Kind::Activity ? host_.NewActivityRef(env)
                                                            : env->NewStringUTF(args[i].text.c_str());
    // Stored before the checks so that the reference is released if one of them throws.
    held.push_back(std::make_unique<LocalRef>(env, value));
    ThrowIfPending(env, "cannot pass argument " + std::to_string(i + 1) + " of " + className + "." + method);
    if (!value) throw JavaError("no value for argument " + std::to_string(i + 1) + " of " + className + "." + method);
    values[i].l = value;
  }
  env->CallVoidMethodA(instance.get(), target, values.data());
  ThrowIfPending(env, className + "." + method + " threw");
}

void RegisterHostMessages(JNIEnv* env) {
  LocalRef cls(env, env->FindClass("org/pillars/HostMessages"));
  ThrowIfPending(env, "class org.pillars.HostMessages not found");
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("send"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Send)},
  };
  // The count 1 has to match the methods array; a class that lacks send with this exact signature
  // leaves an exception pending, which the next line turns into JavaError.
  env->RegisterNatives(static_cast<jclass>(cls.get()), methods, 1);
  ThrowIfPending(env, "cannot bind org.pillars.HostMessages.send");
}

}  // namespace engine

// Found by its name when the app's library is loaded with System.loadLibrary (Android).
extern "C" JNIEXPORT void JNICALL Java_org_pillars_HostMessages_send(JNIEnv* env, jclass cls, jstring object,
                                                                     jstring method, jstring argument) {
  engine::Send(env, cls, object, method, argument);
}
