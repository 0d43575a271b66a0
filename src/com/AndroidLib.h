#pragma once
// The client's wrapper of the push-notification extension. Without the extension there is no
// context: the wrapper hears nothing and every call does nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/extensions/NativeExtension.h"

namespace com {

class AndroidLib : public platform::EventDispatcher {
 public:
  static constexpr const char* EXTENSION_ID = "com.example.myextension";

  AndroidLib();
  ~AndroidLib() override;

  void init();
  void regrecv();
  void setAlias(const std::string& alias);
  void setTags(const std::vector<std::string>& tags);
  void showToast(const std::string& message);

  bool hasContext() const { return context_ != nullptr; }
  // Stops hearing the extension (the wrapper of a later login takes over).
  void dispose();

 private:
  void onStatus(const std::string& code, const std::string& level);
  void invoke(const std::string& function, std::vector<platform::Value> args = {});

  std::shared_ptr<platform::extensions::NativeExtension> context_;
};

}  // namespace com
