// The Java bridge on Android (compiled only there). Calls run on SDL's main thread, which Java
// started, so FindClass sees the app's own classes.
#include "platform/sdl/android/AndroidJni.h"

#include <SDL_system.h>

#include "platform/jni/JniBridge.h"

namespace engine {

namespace {

class SdlJniHost : public JniHost {
 public:
  JNIEnv* Env() override { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }
  // SDL hands out a new local reference to the activity on every call.
  jobject NewActivityRef(JNIEnv*) override { return static_cast<jobject>(SDL_AndroidGetActivity()); }
};

}  // namespace

void InstallJniBridge() {
  static SdlJniHost host;
  static JniBridge bridge(host);
  JavaBridge::Install(&bridge);
}

}  // namespace engine
