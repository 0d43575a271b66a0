/*
 * Maps relative resource paths to files under one root directory and reads them. Reading and
 * existence tests both go through resolve(), which drops the query, refuses absolute or climbing
 * paths, then checks the canonical result against the root. The root is shared static state, taken
 * from the settings on first use and replaceable afterwards.
 */
#include "platform/fs/AppDir.h"

#include <algorithm>

#include "platform/fs/WholeFile.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::fs {

namespace {
std::filesystem::path& rootRef() {
  static std::filesystem::path r = [] {
    std::string dir = Settings::instance().getString("app.dir", "");
    // Canonical form matters here because resolve() compares this path element by element with
    // canonical file paths.
    std::error_code ec;
    std::filesystem::path p = dir.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(dir);
    return std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
  }();
  return r;
}
}  // namespace

const std::filesystem::path& AppDir::root() { return rootRef(); }

void AppDir::setRoot(std::filesystem::path dir) {
  std::error_code ec;
  rootRef() = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
}

std::string_view stripQuery(std::string_view path) {
  const auto q = path.find('?');
  return q == std::string_view::npos ? path : path.substr(0, q);
}

// Dots and slashes fail, so a segment can add neither a directory level nor an extension:
// "hero_01" passes, "a.png" does not.
bool isSafeSegment(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::filesystem::path> AppDir::resolve(std::string_view path) {
  std::string_view p = stripQuery(path);
  // Tested after the query is cut, so "?v=3" alone counts as empty.
  if (p.empty() || p.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path rel(std::string{p});
  if (rel.is_absolute() || rel.has_root_name()) {
    JH_TRACE("fs", "absolute path refused: ", p);
    return std::nullopt;
  }
  // Whole segments are compared: "a..b.png" passes, while "a/../b.png" is refused even though it
  // would stay inside.
  for (const auto& seg : rel)
    if (seg == "..") {
      JH_TRACE("fs", "path leaving the app directory refused: ", p);
      return std::nullopt;
    }
  std::filesystem::path full = (root() / rel).lexically_normal();
  // Symlinks inside the pack are followed; the target must still lie under the root.
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(full, ec);
  if (ec) real = full;
  // Compares path elements, not characters: with root /app, /app2/x differs at the second element,
  // while /app/x uses up the whole root.
  auto mismatch = std::mismatch(root().begin(), root().end(), real.begin(), real.end());
  if (mismatch.first != root().end()) {
    JH_TRACE("fs", "path outside the app directory refused: ", p);
    return std::nullopt;
  }
  return real;
}

std::optional<Bytes> AppDir::read(std::string_view path) {
  auto file = resolve(path);
  if (!file) return std::nullopt;
  return readWholeFile(*file);
}

bool AppDir::exists(std::string_view path) {
  auto file = resolve(path);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

}  // namespace platform::fs
