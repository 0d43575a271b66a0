/*
 * Resolves named settings from three layers: an override set in code wins over an environment
 * variable, which wins over the loaded file. The typed getters share one lookup and return the
 * caller's default when it yields a nullish value. The environment is read afresh on each lookup
 * that has no override.
 */
#include "platform/settings/Settings.h"

#include <cctype>
#include <cstdlib>

#include "platform/fs/WholeFile.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace platform {

Settings& Settings::instance() {
  static Settings s;
  return s;
}

bool Settings::loadFile(const std::string& path) {
  const auto text = fs::readWholeFile(path);
  if (!text) {
    JH_TRACE("settings", "no settings file at ", path, "; defaults apply");
    return false;
  }
  auto r = json::parse(std::string(text->begin(), text->end()));
  if (!r.ok || !r.value.isObject()) {
    JH_TRACE("settings", "settings file ", path, " is not a JSON object; defaults apply");
    return false;
  }
  // Reached only after a successful parse, so a failed load keeps the values already held; a good
  // one replaces them whole, without merging.
  file_ = r.value;
  return true;
}

void Settings::clear() {
  file_ = Value::object();
  overrides_ = Value::object();
}

void Settings::set(const std::string& key, Value v) { overrides_.set(key, std::move(v)); }

std::string Settings::envName(std::string_view key) {
  std::string name = "JIANGHU_";
  // "runtime.frame_rate" becomes JIANGHU_RUNTIME_FRAME_RATE; keys differing only in case or
  // punctuation share one variable.
  for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
  return name;
}

Value Settings::lookup(std::string_view key) const {
  if (overrides_.has(key)) return overrides_.get(key);
  if (const char* env = std::getenv(envName(key).c_str())) return Value(std::string(env));
  return file_.get(key);
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
  Value v = lookup(key);
  return v.isNullish() ? std::string(def) : v.toText();
}

std::int64_t Settings::getInt(std::string_view key, std::int64_t def) const {
  Value v = lookup(key);
  if (v.isNullish()) return def;
  double d = v.toNumber();
  // NaN alone differs from itself, so a value that converts to NaN gives def.
  return d == d ? clampToInt64(d) : def;
}

double Settings::getNumber(std::string_view key, double def) const {
  Value v = lookup(key);
  if (v.isNullish()) return def;
  double d = v.toNumber();
  return d == d ? d : def;
}

bool Settings::getBool(std::string_view key, bool def) const {
  Value v = lookup(key);
  if (v.isNullish()) return def;
  if (v.isString()) {
    const auto& s = v.asString();
    // Environment values arrive as text, hence the word list; matching is case-sensitive, so "off"
    // is false but "OFF" is true.
    return !(s.empty() || s == "0" || s == "false" || s == "no" || s == "off");
  }
  return v.truthy();
}

}  // namespace platform
