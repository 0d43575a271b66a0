// JSON reader on arbitrary bytes: never crashes, and whatever it accepts prints to a text
// that reads back to the same print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/value/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = platform::json::parse(text);
  if (!r.ok) return 0;
  // Touch the loose conversions on the root too.
  (void)r.value.toInt();
  (void)r.value.toText();
  const std::string once = platform::json::stringify(r.value);
  auto again = platform::json::parse(once);
  if (!again.ok || platform::json::stringify(again.value) != once) std::abort();
  (void)r.value.clone();
  return 0;
}
