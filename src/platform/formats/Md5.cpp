/*
 * Both overloads end in one OpenSSL digest call, whose bytes are spelled out as hex text; a failed
 * digest gives an empty text.
 */
#include "platform/formats/Md5.h"

#include <openssl/evp.h>

#include "platform/util/Trace.h"

namespace platform::md5 {

std::string hex(std::string_view text) { return hex(asBytes(text)); }

std::string hex(ByteView bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) {
    JH_TRACE("md5", "digest failed");
    return {};
  }
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: byte 0x3A becomes "3a".
    out += digits[digest[i] >> 4];
    out += digits[digest[i] & 0xF];
  }
  return out;
}

}  // namespace platform::md5
