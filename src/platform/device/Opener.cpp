/*
 * Checks an address and starts the configured program with it. openUrl() filters through
 * isWebAddress() and then calls the current opener, which is created on first use. SystemOpener
 * keeps the ids of the programs it started and collects the ended ones at the next open() or on
 * destruction.
 */
#include "platform/device/Opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

extern char** environ;

namespace platform::device {

namespace {
std::shared_ptr<Opener>& current() {
  static std::shared_ptr<Opener> o;
  return o;
}
}  // namespace

SystemOpener::~SystemOpener() { reap(); }

void SystemOpener::reap() {
  // waitpid gives 0 while the child still runs, which keeps it listed; its pid, or -1 on an error,
  // drops it.
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SystemOpener::open(const std::string& url, const std::string&) {
  reap();
  std::string program = Settings::instance().getString(kOpenerProgramKey, kOpenerProgramDefault);
  // posix_spawnp needs a null at the end of the list; the const_cast only fits its signature.
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    JH_TRACE("device", "cannot start ", program, " (error ", rc, ")");
    return false;
  }
  children_.push_back(pid);
  return true;
}

bool isWebAddress(std::string_view url) {
  if (url.size() > 4096) return false;
  std::string head;
  for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t skip = 0;
  if (head.rfind("https://", 0) == 0) skip = 8;
  else if (head.rfind("http://", 0) == 0) skip = 7;
  else return false;
  // As unsigned char, bytes from 0x80 up do not turn negative and fail the test for blanks.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  std::string_view rest = url.substr(skip);
  std::size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host[0] != '@' && host[0] != ':';
}

Opener& opener() {
  if (!current()) current() = std::make_shared<SystemOpener>();
  return *current();
}

void setOpener(std::shared_ptr<Opener> o) { current() = std::move(o); }

bool openUrl(const std::string& url, const std::string& target) {
  if (!isWebAddress(url)) {
    JH_TRACE("device", "refused to open a non-web address");
    return false;
  }
  return opener().open(url, target);
}

}  // namespace platform::device
