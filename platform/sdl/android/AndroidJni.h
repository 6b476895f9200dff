// The Android side of the Java bridge: SDL's JNI environment and activity, and installing the bridge.
#pragma once

namespace engine {

// Installs the JNI bridge as JavaBridge::Current(); the backend calls it once at start.
void InstallJniBridge();

}  // namespace engine
