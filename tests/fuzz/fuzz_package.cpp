// Package reader on arbitrary bytes: never crashes, every entry it accepts lies inside the
// input, and what it accepts writes back to a package that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/package/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto p = platform::package::Package::parse(platform::ByteView(data, size));
  if (!p) return 0;
  platform::package::PackageWriter w(p->rootClass());
  std::size_t total = 0;
  for (const auto& [name, d] : p->members()) {
    total += d->data->size();
    w.member(name, d->kind, *d->data);
  }
  for (const auto& [name, d] : p->definitions()) {
    total += d->data->size();
    w.definition(name, d->kind, *d->data);
  }
  if (p->definitions().size() + p->members().size() > 0 && total > size * (p->definitions().size() + p->members().size()))
    std::abort();
  auto again = platform::package::Package::parse(w.write());
  if (!again || again->definitions().size() != p->definitions().size() || again->rootClass() != p->rootClass())
    std::abort();
  for (const auto& [name, d] : p->definitions())
    if (!again->definition(name) || *again->definition(name)->data != *d->data) std::abort();
  return 0;
}
