/*
 * inflateInto() does the inflating, growing the output buffer step by step up to the cap; both
 * inflate() forms go through it and trim the buffer to the size produced. A refusal passes through
 * refused(), which traces the reason and hands it back for the result. deflate() is the reverse,
 * done in a single call with a buffer sized for the worst case.
 */
#include "platform/formats/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::zlib {

namespace {
std::string refused(std::string why) {
  JH_TRACE("zlib", "inflate refused: ", why);
  return why;
}
}  // namespace

std::size_t inflateCap() {
  std::int64_t cap = Settings::instance().getInt("formats.inflate_cap", static_cast<std::int64_t>(kDefaultInflateCap));
  return cap > 0 ? static_cast<std::size_t>(cap) : kDefaultInflateCap;
}

InflateResult inflate(ByteView stream) { return inflate(stream, inflateCap()); }

InflateInto inflateInto(ByteView stream, std::size_t cap, Bytes& out) {
  InflateInto r;
  auto refuse = [&r](std::string why) {
    r.error = refused(std::move(why));
    return r;
  };
  if (stream.empty()) return refuse("empty stream");
  if (stream.size() > std::numeric_limits<uInt>::max()) return refuse("stream too large");
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return refuse("inflateInit failed");
  zs.next_in = const_cast<Bytef*>(stream.data());
  zs.avail_in = static_cast<uInt>(stream.size());

  // One byte past the cap shows the excess. Start near a typical ratio, or with the room the
  // buffer already has, and grow geometrically, never past that.
  const std::size_t limit = cap + 1;
  // A reused buffer larger than the cap counts only up to the limit, so the cap holds whatever its
  // size.
  std::size_t room = std::min(out.size(), limit);
  // With 100 bytes in and a cap of 1000, limit is 1001 and want is 400; a new buffer's room then
  // goes 400, 800, 1001.
  const std::size_t want = std::min<std::size_t>(std::max<std::size_t>(stream.size() * 4, 256), limit);
  if (room < want) {
    out.resize(want);
    room = want;
  }
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (room == zs.total_out) {
      if (room >= limit) break;
      room = std::min(room * 2, limit);
      if (out.size() < room) out.resize(room);
    }
    // Set anew on each pass, since resizing may have moved the buffer.
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(room - zs.total_out, std::numeric_limits<uInt>::max()));
    rc = ::inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;
    // This call had room for output, so no progress with no input left means that the end of the
    // stream is missing.
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
      inflateEnd(&zs);
      return refuse("truncated stream");
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      std::string why = zs.msg ? zs.msg : "corrupt stream";
      inflateEnd(&zs);
      return refuse(why);
    }
    if (zs.total_out > cap) break;
  }
  const std::size_t produced = zs.total_out;
  const std::size_t leftover = zs.avail_in;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END || produced > cap) return refuse(concat("inflated size exceeds cap of ", cap, " bytes"));
  if (leftover) JH_TRACE("zlib", "ignored ", leftover, " bytes after the end of the stream");
  r.ok = true;
  r.size = produced;
  return r;
}

InflateResult inflate(ByteView stream, std::size_t cap) {
  InflateResult r;
  auto into = inflateInto(stream, cap, r.data);
  if (!into.ok) {
    r.data = {};
    r.error = std::move(into.error);
    return r;
  }
  r.data.resize(into.size);
  r.ok = true;
  return r;
}

Bytes deflate(ByteView data, int level) {
  if (level < -1 || level > 9) level = -1;
  uLong bound = compressBound(static_cast<uLong>(data.size()));
  Bytes out(bound);
  uLongf len = bound;
  // len goes in as the room available and comes out as the bytes written.
  if (compress2(out.data(), &len, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
    JH_TRACE("zlib", "deflate failed");
    // Even empty input compresses to a few bytes, so an empty result means failure.
    return {};
  }
  out.resize(len);
  return out;
}

}  // namespace platform::zlib
