#pragma once
// Opens an address in the device's browser. Only http and https addresses pass; the system
// opener is started with an argument vector, never through a shell. Tests put a recording
// opener in place of the system one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

// Setting: the program started for an address (found on PATH), and its default.
inline constexpr const char* kOpenerProgramKey = "device.url_opener";
inline constexpr const char* kOpenerProgramDefault = "xdg-open";

class Opener {
 public:
  virtual ~Opener() = default;
  // Called only with an address that isWebAddress accepted. False when it could not be started.
  virtual bool open(const std::string& url, const std::string& target) = 0;
};

// Starts the configured program with the address as its one argument.
class SystemOpener final : public Opener {
 public:
  ~SystemOpener() override;
  bool open(const std::string& url, const std::string& target) override;
  // Waits for no one; collects programs that have ended.
  void reap();

 private:
  std::vector<int> children_;
};

// Records what it was asked to open.
class RecordingOpener final : public Opener {
 public:
  struct Call {
    std::string url;
    std::string target;
  };
  bool open(const std::string& url, const std::string& target) override {
    calls.push_back({url, target});
    return succeed;
  }
  std::vector<Call> calls;
  bool succeed = true;
};

// http:// or https:// (any case) with a host, no blanks or control characters, at most 4096 bytes.
bool isWebAddress(std::string_view url);

// The opener in use (the system opener until one is set); setting null restores it.
Opener& opener();
void setOpener(std::shared_ptr<Opener> o);

// Checks the address and hands it to the opener; false (with a trace) when refused or failed.
bool openUrl(const std::string& url, const std::string& target = "_blank");

}  // namespace platform::device
