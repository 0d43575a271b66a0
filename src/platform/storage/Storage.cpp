/*
 * Maps a plain name to a file in one private directory, and reads, writes, tests or deletes it
 * there. The file operations check the name with isSafeName first, then go through pathOf to
 * directory(), which picks the folder, creates it and sweeps it. Two function-local statics hold
 * the shared state: the override and the last directory swept.
 */
#include "platform/storage/Storage.h"

#include <cstdlib>
#include <system_error>

#include "platform/settings/Settings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {

// Returned by reference, so setDirectory() assigns the same object that directory() reads.
std::filesystem::path& overrideDir() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path defaultDirectory() {
  // A variable that is set but empty counts as unset; otherwise the result would be the relative
  // path "jianghu".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "jianghu";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "jianghu";
  return std::filesystem::path(".jianghu");
}

}  // namespace

std::filesystem::path Storage::directory() {
  std::filesystem::path dir = overrideDir();
  if (dir.empty()) {
    std::string fromSettings = Settings::instance().getString("storage.dir", "");
    dir = fromSettings.empty() ? defaultDirectory() : std::filesystem::path(fromSettings);
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) JH_TRACE("storage", "cannot create the storage directory ", dir.string(), ": ", ec.message());
  // The first use of a directory clears what interrupted writes left there.
  static std::filesystem::path swept;
  // Only the latest directory is remembered: using A, then B, then A again sweeps A twice. A
  // failed creation leaves swept unchanged, so a later call tries again.
  if (!ec && dir != swept) {
    swept = dir;
    removeStaleTemporaries(dir);
  }
  return dir;
}

void Storage::setDirectory(const std::filesystem::path& dir) { overrideDir() = dir; }

bool Storage::isSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::filesystem::path Storage::pathOf(std::string_view name) { return directory() / std::string(name); }

bool Storage::exists(std::string_view name) {
  if (!isSafeName(name)) return false;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a regular file counts as absent, as does
  // a failed lookup.
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(pathOf(name), ec));
}

std::optional<std::string> Storage::readText(std::string_view name) {
  if (!isSafeName(name)) {
    JH_TRACE("storage", "refused file name '", name, "'");
    return std::nullopt;
  }
  return readWholeFile(pathOf(name));
}

std::optional<Bytes> Storage::readBytes(std::string_view name) {
  auto text = readText(name);
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

bool Storage::writeText(std::string_view name, std::string_view text) {
  if (!isSafeName(name)) {
    JH_TRACE("storage", "refused file name '", name, "'");
    return false;
  }
  return writeFileAtomic(pathOf(name), text.data(), text.size());
}

bool Storage::writeBytes(std::string_view name, const Bytes& bytes) {
  if (!isSafeName(name)) {
    JH_TRACE("storage", "refused file name '", name, "'");
    return false;
  }
  return writeFileAtomic(pathOf(name), bytes.data(), bytes.size());
}

bool Storage::remove(std::string_view name) {
  if (!isSafeName(name)) return false;
  std::error_code ec;
  // False covers both a name with no file and a failed removal; ec keeps the failure from
  // throwing.
  return std::filesystem::remove(pathOf(name), ec);
}

}  // namespace platform
