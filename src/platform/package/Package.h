#pragma once
// Our display-package format: one file holding a root object (a class name and named
// members) and named definitions (sounds, images, fonts, raw bytes) looked up by name.
//
// Layout (big-endian): "JHPK", u32 version 1, u32 manifest length, the manifest as JSON,
// then the blob area. Manifest:
//   {"root": "<class>", "members": {name: entry}, "definitions": {name: entry}}
//   entry = {"kind": "sound" | "image" | "font" | "bytes", "offset": n, "size": n}
// Offsets count from the start of the blob area. Anything malformed loads nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform::package {

// The file extension of packages; a package path names the file without it.
inline constexpr std::string_view kExtension = "pkg";

struct Definition {
  std::string name;
  std::string kind;  // "sound", "image", "font", "bytes"
  std::shared_ptr<const Bytes> data;
};

class Package {
 public:
  // Null (with a trace) for anything that is not a well-formed package.
  static std::shared_ptr<Package> parse(ByteView bytes);

  const std::string& rootClass() const { return rootClass_; }
  // A named member of the root object, or null.
  std::shared_ptr<const Definition> member(std::string_view name) const;
  // A named definition, or null.
  std::shared_ptr<const Definition> definition(std::string_view name) const;
  bool hasDefinition(std::string_view name) const { return definition(name) != nullptr; }
  const std::map<std::string, std::shared_ptr<const Definition>, std::less<>>& definitions() const { return definitions_; }
  const std::map<std::string, std::shared_ptr<const Definition>, std::less<>>& members() const { return members_; }

  // Drops the data (what unloading a package does here).
  void unload();
  bool unloaded() const { return unloaded_; }

 private:
  std::string rootClass_;
  std::map<std::string, std::shared_ptr<const Definition>, std::less<>> members_;
  std::map<std::string, std::shared_ptr<const Definition>, std::less<>> definitions_;
  bool unloaded_ = false;
};

// Builds package files (resource-pack tool and test fixtures).
class PackageWriter {
 public:
  explicit PackageWriter(std::string rootClass) : rootClass_(std::move(rootClass)) {}
  PackageWriter& member(std::string name, std::string kind, Bytes data);
  PackageWriter& definition(std::string name, std::string kind, Bytes data);
  Bytes write() const;

 private:
  struct Entry {
    std::string name, kind;
    Bytes data;
  };
  std::string rootClass_;
  std::vector<Entry> members_, definitions_;
};

}  // namespace platform::package
