#include "platform/formats/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::zlib {

namespace {
InflateResult fail(std::string why) {
  JH_TRACE("zlib", "inflate refused: ", why);
  InflateResult r;
  r.error = std::move(why);
  return r;
}
}  // namespace

std::size_t inflateCap() {
  std::int64_t cap = Settings::instance().getInt("formats.inflate_cap", static_cast<std::int64_t>(kDefaultInflateCap));
  return cap > 0 ? static_cast<std::size_t>(cap) : kDefaultInflateCap;
}

InflateResult inflate(ByteView stream) { return inflate(stream, inflateCap()); }

InflateResult inflate(ByteView stream, std::size_t cap) {
  if (stream.empty()) return fail("empty stream");
  if (stream.size() > std::numeric_limits<uInt>::max()) return fail("stream too large");
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return fail("inflateInit failed");
  zs.next_in = const_cast<Bytef*>(stream.data());
  zs.avail_in = static_cast<uInt>(stream.size());

  Bytes out;
  // Start near a typical ratio and grow geometrically, never past the cap (+1 to detect excess).
  std::size_t want = std::min<std::size_t>(std::max<std::size_t>(stream.size() * 4, 256), cap + 1);
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (out.size() == zs.total_out) {
      if (out.size() > cap) break;
      std::size_t next = out.empty() ? want : std::min<std::size_t>(out.size() * 2, cap + 1);
      if (next <= out.size()) break;
      out.resize(next);
    }
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - zs.total_out, std::numeric_limits<uInt>::max()));
    rc = ::inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
      inflateEnd(&zs);
      return fail("truncated stream");
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      std::string why = zs.msg ? zs.msg : "corrupt stream";
      inflateEnd(&zs);
      return fail(why);
    }
    if (zs.total_out > cap) break;
  }
  std::size_t produced = zs.total_out;
  std::size_t leftover = zs.avail_in;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END || produced > cap) return fail(concat("inflated size exceeds cap of ", cap, " bytes"));
  if (leftover) JH_TRACE("zlib", "ignored ", leftover, " bytes after the end of the stream");
  out.resize(produced);
  InflateResult r;
  r.ok = true;
  r.data = std::move(out);
  return r;
}

Bytes deflate(ByteView data, int level) {
  if (level < -1 || level > 9) level = -1;
  uLong bound = compressBound(static_cast<uLong>(data.size()));
  Bytes out(bound);
  uLongf len = bound;
  if (compress2(out.data(), &len, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
    JH_TRACE("zlib", "deflate failed");
    return {};
  }
  out.resize(len);
  return out;
}

}  // namespace platform::zlib
