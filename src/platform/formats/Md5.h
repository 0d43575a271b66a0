#pragma once
// MD5 digest as 32 lower-case hex digits.
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform::md5 {

// Digest of the text's UTF-8 bytes.
std::string hex(std::string_view text);
std::string hex(ByteView bytes);

}  // namespace platform::md5
