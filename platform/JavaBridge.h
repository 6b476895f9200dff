// Calls into the app's Java side by class and method name. The Android backend installs one
// bridge at start; elsewhere none is installed, and Application::IsAndroid() says so.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// An argument of a Java call: the app's activity, or a text (a java.lang.String).
struct JavaArg {
  enum class Kind { Activity, Text };
  Kind kind = Kind::Activity;
  std::string text;

  static JavaArg Activity() { return {}; }
  static JavaArg Text(std::string value) { return {Kind::Text, std::move(value)}; }
  friend bool operator==(const JavaArg&, const JavaArg&) = default;
};

// A Java exception, or a class or method that is not there.
struct JavaError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // Calls the static, argument-less `getter` of `className` (dotted, "com.example.Thing"),
  // then the void `method` on the object it returns, passing `args`. Every reference the call
  // makes is released before it returns or throws JavaError.
  virtual void CallOnInstance(const std::string& className, const std::string& getter, const std::string& method,
                              const std::vector<JavaArg>& args) = 0;

  // The JNI signature of a void method taking `args`, e.g. "(Landroid/app/Activity;)V".
  static std::string VoidSignature(const std::vector<JavaArg>& args);

  // The installed bridge, or null off Android. Install(nullptr) removes it.
  static JavaBridge* Current();
  static void Install(JavaBridge* bridge);
};

}  // namespace engine
