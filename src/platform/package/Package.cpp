/*
 * Reads and writes the package format. Package::parse checks the fixed header, then the manifest,
 * then has readEntries copy the blobs out of the input; the first failure ends it with null, so a
 * caller never sees a half-filled package. PackageWriter only collects entries until write() lays
 * them out, and write() changes nothing in the writer, so it can be called again.
 */
#include "platform/package/Package.h"

#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace platform::package {

namespace {
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeader = 12;

// Does no bounds check: parse calls it only after the 12 header bytes are known to be there.
std::uint32_t be32(ByteView b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
         std::uint32_t(b[at + 3]);
}
void putBe32(Bytes& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// A missing table counts as an empty one. On a bad entry the earlier ones are already in the map,
// which parse then drops together with the package.
bool readEntries(const Value& table, ByteView blobs,
                 std::map<std::string, std::shared_ptr<const Definition>, std::less<>>& into) {
  if (table.isUndefined()) return true;
  if (!table.isObject()) return false;
  for (const auto& [name, e] : table.members()) {
    const double off = e["offset"].asNumber(-1), size = e["size"].asNumber(-1);
    // The end is compared in double, where the sum cannot wrap round as an unsigned integer could:
    // offset 90 with size 20 fails against 100 bytes of blobs.
    if (!e["kind"].isString() || off < 0 || size < 0 || off + size > double(blobs.size())) return false;
    auto d = std::make_shared<Definition>();
    d->name = name;
    d->kind = e["kind"].asString();
    auto first = blobs.begin() + static_cast<std::ptrdiff_t>(off);
    // Each blob gets its own shared copy, so a definition depends neither on the input bytes nor
    // on the package staying loaded.
    d->data = std::make_shared<const Bytes>(first, first + static_cast<std::ptrdiff_t>(size));
    into[name] = std::move(d);
  }
  return true;
}
}  // namespace

std::shared_ptr<Package> Package::parse(ByteView b) {
  if (b.size() < kHeader || b[0] != 'J' || b[1] != 'H' || b[2] != 'P' || b[3] != 'K') {
    JH_TRACE("package", "not a package");
    return nullptr;
  }
  if (be32(b, 4) != kVersion) {
    JH_TRACE("package", "unknown package version ", be32(b, 4));
    return nullptr;
  }
  const std::uint32_t len = be32(b, 8);
  // The subtraction cannot go below zero after the size check above; a 20-byte input leaves room
  // for a manifest of 8.
  if (len > b.size() - kHeader) {
    JH_TRACE("package", "manifest runs past the end");
    return nullptr;
  }
  auto parsed = json::parse(bytesToText(b.subspan(kHeader, len)));
  if (!parsed.ok || !parsed.value.isObject() || !parsed.value["root"].isString()) {
    JH_TRACE("package", "bad manifest: ", parsed.error);
    return nullptr;
  }
  auto pkg = std::make_shared<Package>();
  pkg->rootClass_ = parsed.value["root"].asString();
  ByteView blobs = b.subspan(kHeader + len);
  if (!readEntries(parsed.value["members"], blobs, pkg->members_) ||
      !readEntries(parsed.value["definitions"], blobs, pkg->definitions_)) {
    JH_TRACE("package", "bad manifest entry");
    return nullptr;
  }
  return pkg;
}

std::shared_ptr<const Definition> Package::member(std::string_view name) const {
  auto it = members_.find(name);
  return it == members_.end() ? nullptr : it->second;
}

std::shared_ptr<const Definition> Package::definition(std::string_view name) const {
  auto it = definitions_.find(name);
  return it == definitions_.end() ? nullptr : it->second;
}

// Definitions handed out earlier stay valid through their shared pointers, and the root class name
// is kept.
void Package::unload() {
  members_.clear();
  definitions_.clear();
  unloaded_ = true;
}

PackageWriter& PackageWriter::member(std::string name, std::string kind, Bytes data) {
  members_.push_back({std::move(name), std::move(kind), std::move(data)});
  return *this;
}

PackageWriter& PackageWriter::definition(std::string name, std::string kind, Bytes data) {
  definitions_.push_back({std::move(name), std::move(kind), std::move(data)});
  return *this;
}

Bytes PackageWriter::write() const {
  Bytes blobs;
  // Appends each blob to the one shared area as it notes the offset, so call order fixes the
  // layout: members of 10 and 5 bytes start at 0 and 10, the first definition at 15.
  auto table = [&blobs](const std::vector<Entry>& entries) {
    Value t = Value::object();
    for (const auto& e : entries) {
      t.set(e.name, Value::object({{"kind", e.kind}, {"offset", blobs.size()}, {"size", e.data.size()}}));
      blobs.insert(blobs.end(), e.data.begin(), e.data.end());
    }
    return t;
  };
  Value manifest = Value::object({{"root", rootClass_}});
  manifest.set("members", table(members_));
  manifest.set("definitions", table(definitions_));
  const std::string text = json::stringify(manifest);
  Bytes out = {'J', 'H', 'P', 'K'};
  putBe32(out, kVersion);
  putBe32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), blobs.begin(), blobs.end());
  return out;
}

}  // namespace platform::package
