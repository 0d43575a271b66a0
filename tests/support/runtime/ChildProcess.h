#pragma once
// A program run as a child process with its output (stdout and stderr) on a pipe, for tests that
// watch how a whole process ends. Reads are bounded by a quiet time; a child still running when
// this goes is killed.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
 public:
  // args[0] is the program's path; env is the whole environment of the child.
  ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // This process's environment without the variables whose names start with one of prefixes.
  static std::vector<std::string> environmentWithout(const std::vector<std::string>& prefixes);

  bool started() const { return pid_ > 0 && out_ >= 0; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  // True once the child closed its output (it is ending).
  bool closed() const { return closed_; }
  // Reads until done() holds or the output closes; false when quietMs pass with nothing read.
  bool readUntil(const std::function<bool()>& done, int quietMs);
  bool readUntilPrinted(const std::string& text, int quietMs);
  // Waits for the child's end (call once the output closed) and gives its wait status.
  int reap();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  bool closed_ = false;
  bool reaped_ = false;
};

}  // namespace testsupport
