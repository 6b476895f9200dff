// The installed Java bridge and the JNI signatures of its calls.
#include "platform/JavaBridge.h"

namespace engine {

namespace {

JavaBridge*& Installed() {
  static JavaBridge* bridge = nullptr;
  return bridge;
}

}  // namespace

std::string JavaBridge::VoidSignature(const std::vector<JavaArg>& args) {
  std::string signature = "(";
  for (const JavaArg& arg : args)
    signature += arg.kind == JavaArg::Kind::Activity ? "Landroid/app/Activity;" : "Ljava/lang/String;";
  return signature + ")V";
}

JavaBridge* JavaBridge::Current() { return Installed(); }

void JavaBridge::Install(JavaBridge* bridge) { Installed() = bridge; }

}  // namespace engine
