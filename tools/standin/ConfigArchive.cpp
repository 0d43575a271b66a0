/*
 * Builds a ZIP archive wholly in memory with libzip and reads one back into name and content
 * pairs. Building writes through a libzip buffer source that outlives the archive handle, so the
 * finished bytes can be read from it after the close.
 */
#include "standin/ConfigArchive.h"

#include <zip.h>

#include <memory>

#include "platform/formats/Zip.h"

namespace standin {
namespace {

struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// Copies the source in chunks until a read gives 0 (end) or a negative value (error). The source
// is closed in both cases before the error is reported.
std::optional<std::string> readSource(zip_source_t* src) {
  if (zip_source_open(src) < 0) return std::nullopt;
  std::string out;
  char chunk[16384];
  zip_int64_t n;
  while ((n = zip_source_read(src, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
  zip_source_close(src);
  if (n < 0) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> buildConfigArchive(const std::vector<std::pair<std::string, std::string>>& files) {
  zip_error_t err;
  zip_error_init(&err);
  SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &err));
  if (!buffer) return std::nullopt;
  zip_t* za = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &err);
  zip_error_fini(&err);
  if (!za) return std::nullopt;
  // A successful open hands our reference to the archive, and both zip_close and zip_discard
  // release it. The extra reference taken here is the one SourcePtr frees, so it must come before
  // either call.
  zip_source_keep(buffer.get());  // the archive's close must leave the bytes to us
  bool ok = zip_dir_add(za, "data", ZIP_FL_ENC_UTF_8) >= 0;
  for (const auto& [name, content] : files) {
    if (!ok) break;
    // libzip copies nothing: freep 0 and the vector outlives zip_close below.
    zip_source_t* s = zip_source_buffer(za, content.data(), content.size(), 0);
    // A successful add passes s to the archive; after a failed one it is still ours and is freed
    // below.
    ok = s && zip_file_add(za, ("data/" + name).c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) >= 0;
    if (!ok && s) zip_source_free(s);
  }
  if (!ok) {
    zip_discard(za);
    return std::nullopt;
  }
  // A failed zip_close leaves the archive open, so it has to be discarded to release it.
  if (zip_close(za) < 0) {
    zip_discard(za);
    return std::nullopt;
  }
  return readSource(buffer.get());
}

std::optional<std::vector<std::pair<std::string, std::string>>> readZipEntries(const std::string& bytes) {
  auto r = platform::zip::read(platform::asBytes(bytes), platform::zip::kDefaultLimits);
  if (!r.ok) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : r.entries) out.emplace_back(e.name, platform::bytesToText(e.bytes));
  return out;
}

}  // namespace standin
