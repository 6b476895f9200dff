// The Java bridge of Android builds: JNI calls on SDL's Java thread, and the native entry point
// by which the Java side sends messages to a named scene object.
#pragma once

namespace engine {

// Installs the JNI bridge as JavaBridge::Current(); the backend calls it once at start.
void InstallJniBridge();

}  // namespace engine
