#include "platform/fs/WholeFile.h"

#include <fstream>

#include "platform/util/Trace.h"

namespace platform::fs {

std::optional<Bytes> readWholeFile(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    JH_TRACE("fs", "no file at ", file.string());
    return std::nullopt;
  }
  // A directory opens as a stream that reads as empty: it must not pass for an empty file.
  if (!std::filesystem::is_regular_file(status)) {
    JH_TRACE("fs", "not a regular file: ", file.string());
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    JH_TRACE("fs", "size unknown (", ec.message(), "): ", file.string());
    return std::nullopt;
  }
  if (size > limit) {
    JH_TRACE("fs", "file of ", size, " bytes is past the limit of ", limit, ": ", file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    JH_TRACE("fs", "cannot open ", file.string());
    return std::nullopt;
  }
  // One read of the known size: a character at a time costs tens of milliseconds on the
  // multi-megabyte packages read at start-up.
  Bytes out(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (in.bad()) {
    JH_TRACE("fs", "read failed: ", file.string());
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(in.gcount()));
  return out;
}

}  // namespace platform::fs
