/*
 * read() opens the archive over the caller's memory and checks the entry count. For each entry it
 * compares the declared size with the caps before allocating, then inflates the bytes and checks
 * them against that size. A failure returns through fail(), whose fresh result drops the entries
 * gathered so far, while the closers release whatever is open. The caller's bytes must stay in
 * place until read() returns.
 */
#include "platform/formats/Zip.h"

#include <zip.h>

#include <memory>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::zip {

namespace {

ReadResult fail(std::string why) {
  JH_TRACE("zip", "archive refused: ", why);
  ReadResult r;
  r.error = std::move(why);
  return r;
}

std::string errorText(zip_error_t* err) {
  const char* s = zip_error_strerror(err);
  return s ? s : "unknown error";
}

std::size_t setting(const char* key, std::size_t def) {
  std::int64_t v = Settings::instance().getInt(key, static_cast<std::int64_t>(def));
  // Zero or a negative setting gives the default, so a cap cannot be switched off this way.
  return v > 0 ? static_cast<std::size_t>(v) : def;
}

struct ArchiveCloser {
  // Discarding closes the archive without writing anything back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

Limits limits() {
  return {setting("formats.zip_entry_cap", kDefaultLimits.maxEntryBytes),
          setting("formats.zip_total_cap", kDefaultLimits.maxTotalBytes),
          setting("formats.zip_max_entries", kDefaultLimits.maxEntries)};
}

ReadResult read(ByteView archive) { return read(archive, limits()); }

ReadResult read(ByteView archive, const Limits& lim) {
  if (archive.empty()) return fail("empty input");
  zip_error_t err;
  zip_error_init(&err);
  // The 0 leaves the buffer with the caller: the library does not free it.
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
  if (!src) {
    // The text is copied first because it belongs to the error object, which is released next.
    std::string why = errorText(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  std::unique_ptr<zip_t, ArchiveCloser> za(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!za) {
    // Only a successful open takes over the source, so after a failure it is freed here.
    zip_source_free(src);
    std::string why = errorText(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  zip_error_fini(&err);

  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  if (count < 0) return fail("cannot count entries");
  if (static_cast<std::size_t>(count) > lim.maxEntries) return fail(concat(count, " entries pass the cap"));

  ReadResult result;
  result.entries.reserve(static_cast<std::size_t>(count));
  std::size_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
      return fail(concat("entry ", i, " has no readable header"));
    Entry e;
    e.name = st.name;
    e.folder = !e.name.empty() && e.name.back() == '/';
    if (st.size > lim.maxEntryBytes) return fail(concat("entry ", e.name, " of ", st.size, " bytes passes the cap"));
    // total never exceeds the cap, so the unsigned subtraction cannot wrap. With a cap of 100 and
    // 90 used, an entry of 10 passes and one of 11 is refused.
    if (st.size > lim.maxTotalBytes - total) return fail("archive content passes the total cap");
    total += static_cast<std::size_t>(st.size);

    std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(za.get(), index, 0));
    if (!f) return fail(concat("entry ", e.name, ": ", zip_strerror(za.get())));
    e.bytes.resize(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    while (got < e.bytes.size()) {
      zip_int64_t n = zip_fread(f.get(), e.bytes.data() + got, e.bytes.size() - got);
      if (n < 0) return fail(concat("entry ", e.name, ": ", zip_file_strerror(f.get())));
      // An early end leaves got short, which the test after the loop refuses.
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got != e.bytes.size()) return fail(concat("entry ", e.name, " is shorter than declared"));
    // Reading to the end makes the library check the CRC; any extra byte means the entry lied.
    unsigned char extra;
    zip_int64_t tail = zip_fread(f.get(), &extra, 1);
    if (tail < 0) return fail(concat("entry ", e.name, ": ", zip_file_strerror(f.get())));
    if (tail > 0) return fail(concat("entry ", e.name, " is longer than declared"));
    result.entries.push_back(std::move(e));
  }
  result.ok = true;
  return result;
}

}  // namespace platform::zip
