// The Java bridge over JNI, for any JavaVM: Android's, or one a desktop test creates. What is
// Android-only (the thread's JNIEnv and the activity) comes from a JniHost.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace engine {

// Where the bridge's calls find their JNI environment and the app's activity.
class JniHost {
 public:
  virtual ~JniHost() = default;
  // The calling thread's environment; null if the thread cannot reach the VM.
  virtual JNIEnv* Env() = 0;
  // A new local reference to the activity, which the caller deletes.
  virtual jobject NewActivityRef(JNIEnv* env) = 0;
};

class JniBridge : public JavaBridge {
 public:
  explicit JniBridge(JniHost& host) : host_(host) {}

  // className.getter().method(args...), every local reference released on return and on a throw;
  // a pending Java exception is cleared and becomes JavaError.
  void CallOnInstance(const std::string& className, const std::string& getter, const std::string& method,
                      const std::vector<JavaArg>& args) override;

 private:
  JniHost& host_;
};

// Binds the native org.pillars.HostMessages.send(object, method, argument) to the engine's message
// queue, for VMs that do not find it by its exported symbol (a VM the program created itself).
// Throws JavaError when the class is missing or does not declare the method.
void RegisterHostMessages(JNIEnv* env);

}  // namespace engine
