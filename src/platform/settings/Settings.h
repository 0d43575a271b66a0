#pragma once
// Hosts, ports, keys and limits: a settings.json beside the resources, each key overridable
// by an environment variable (key "net.frame_cap" -> JIANGHU_NET_FRAME_CAP). Callers pass
// the documented default. Secrets read here are never traced.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace platform {

class Settings {
 public:
  static Settings& instance();

  // Reads a JSON object of settings; a missing or malformed file leaves the defaults (with a trace).
  bool loadFile(const std::string& path);
  void clear();
  // For tests and command-line options; wins over the file, loses to nothing.
  void set(const std::string& key, Value v);

  std::string getString(std::string_view key, std::string_view def) const;
  std::int64_t getInt(std::string_view key, std::int64_t def) const;
  double getNumber(std::string_view key, double def) const;
  bool getBool(std::string_view key, bool def) const;

  static std::string envName(std::string_view key);

 private:
  Value lookup(std::string_view key) const;
  Value file_ = Value::object();
  Value overrides_ = Value::object();
};

}  // namespace platform
