/*
 * Keeps named items as a JSON object in one file sealed with AES-256-GCM, and the key in a second
 * file. A read goes through load(), loadKey(false), open() and the JSON parser; a write goes
 * through save(), loadKey(true), seal() and writeFileAtomic(). Items are not cached: getItem()
 * decrypts the whole store, while setItem() and removeItem() load it, change one entry and write
 * it all back. load() leaves its outcome in status_, which removeItem() needs to tell an absent
 * item from a store that did not open.
 */
#include "platform/storage/EncryptedStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/settings/Settings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace platform {

namespace {

// Sizes in bytes: a 256-bit key, the 96-bit IV usual for GCM and its full 128-bit tag.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 12;
constexpr std::size_t kTagSize = 16;
// Format tag and version; also the authenticated header.
constexpr char kMagic[] = {'J', 'H', 'E', 'S', 1};
// The array has no closing zero, so this is 5: four letters and the version byte.
constexpr std::size_t kMagicSize = sizeof(kMagic);

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Returns magic, IV, ciphertext and tag joined in that order, or nullopt when an OpenSSL step
// fails. GCM adds no padding, so 100 plain bytes become 5 + 12 + 100 + 16 = 133.
std::optional<std::string> seal(const std::string& key, std::string_view plain) {
  unsigned char iv[kIvSize];
  // GCM loses its protection if one key is used twice with the same IV, so each seal draws a new
  // random one. It is no secret and travels in the clear.
  if (RAND_bytes(iv, kIvSize) != 1) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  std::string out(kMagic, kMagicSize);
  out.append(reinterpret_cast<const char*>(iv), kIvSize);
  std::string cipher(plain.size() + 16, '\0');
  int len = 0, total = 0;
  auto* k = reinterpret_cast<const unsigned char*>(key.data());
  // The cipher is chosen first without key or IV, because the IV length must be set before the IV
  // itself is given. The update with a null output feeds in the magic as header data, which the
  // tag covers but which is not encrypted.
  bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvSize, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, k, iv) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic),
                              kMagicSize) == 1 &&
            EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &len,
                              reinterpret_cast<const unsigned char*>(plain.data()),
                              static_cast<int>(plain.size())) == 1;
  // len holds the count of the latest call only and the final call overwrites it, hence the
  // separate total.
  total = len;
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1;
  if (!ok) return std::nullopt;
  total += len;
  cipher.resize(static_cast<std::size_t>(total));
  unsigned char tag[kTagSize];
  // The tag can be fetched only after the final call has completed it.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) return std::nullopt;
  out += cipher;
  out.append(reinterpret_cast<const char*>(tag), kTagSize);
  return out;
}

// Undoes seal() with the same steps in the same order; the header data must match too, or the tag
// check fails.
std::optional<std::string> open(const std::string& key, std::string_view sealed) {
  // The fixed parts take 5 + 12 + 16 = 33 bytes; with fewer, the length computed for cipher below
  // would wrap around. Exactly 33 is a sealed empty text.
  if (sealed.size() < kMagicSize + kIvSize + kTagSize) return std::nullopt;
  if (std::memcmp(sealed.data(), kMagic, kMagicSize) != 0) return std::nullopt;
  auto* iv = reinterpret_cast<const unsigned char*>(sealed.data() + kMagicSize);
  std::string_view cipher = sealed.substr(kMagicSize + kIvSize, sealed.size() - kMagicSize - kIvSize - kTagSize);
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  std::string plain(cipher.size() + 16, '\0');
  int len = 0, total = 0;
  auto* k = reinterpret_cast<const unsigned char*>(key.data());
  bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvSize, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, k, iv) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic),
                              kMagicSize) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                              reinterpret_cast<const unsigned char*>(cipher.data()),
                              static_cast<int>(cipher.size())) == 1;
  total = len;
  // The expected tag must be set before the final call, which compares it. Until then plain holds
  // unverified bytes, so none of it is returned on failure.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
  // The tag check happens here: a changed byte anywhere fails.
  ok = ok && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
  if (!ok) return std::nullopt;
  total += len;
  plain.resize(static_cast<std::size_t>(total));
  return plain;
}

}  // namespace

EncryptedStore::EncryptedStore(std::filesystem::path dir, std::string storeName, std::string keyName)
    : dir_(std::move(dir)), storeName_(std::move(storeName)), keyName_(std::move(keyName)) {}

EncryptedStore EncryptedStore::inStorage() {
  const auto& s = Settings::instance();
  return EncryptedStore(Storage::directory(), s.getString("storage.secure_file", "secure.dat"),
                        s.getString("storage.secure_key_file", "secure.key"));
}

// With create false this yields the stored key or nullopt. With create true, a file that cannot be
// opened or has the wrong length is replaced by a new random key, and a store sealed under an
// earlier key then no longer opens.
std::optional<std::string> EncryptedStore::loadKey(bool create) const {
  std::filesystem::path path = keyPath();
  // Opened once, without following a link: the checks and the chmod apply to this very file.
  const int fd = openRegularFile(path);
  if (fd >= 0) {
    struct stat st {};
    // 077 picks the group and other bits: mode 0644 leaves 044 and is narrowed, 0600 leaves 0 and
    // is kept.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
      // Someone widened it; narrow it back before trusting it further.
      JH_TRACE("storage", "key file was readable by others; mode reset to 0600");
      ::fchmod(fd, 0600);
    }
    // Room for one byte more than a key, so that a file that is too long shows up as 33 bytes read
    // instead of passing by its first 32.
    std::string key(kKeySize + 1, '\0');
    std::size_t got = 0;
    while (got < key.size()) {
      const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got == kKeySize) return key.substr(0, kKeySize);
    JH_TRACE("storage", "key file has the wrong size");
    if (!create) return std::nullopt;
  } else if (!create) {
    return std::nullopt;
  }
  std::string key(kKeySize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return std::nullopt;
  // The error is not examined, since the write below fails by itself when the directory is not
  // there.
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (!writeFileAtomic(path, key.data(), key.size(), 0600)) return std::nullopt;
  return key;
}

Value EncryptedStore::load() const {
  auto sealed = readWholeFile(storePath());
  if (!sealed) {
    status_ = Status::Missing;
    return Value::object();
  }
  // Reading does not create a key: a new one could not open a store that already exists.
  auto key = loadKey(false);
  std::optional<std::string> plain = key ? open(*key, *sealed) : std::nullopt;
  auto parsed = plain ? json::parse(*plain) : json::ParseResult{};
  // Text that opens but is not a JSON object counts as Refused too, so callers get an object in
  // each case.
  if (!parsed.ok || !parsed.value.isObject()) {
    JH_TRACE("storage", "sealed store refused: it does not open with this install's key");
    status_ = Status::Refused;
    return Value::object();
  }
  status_ = Status::Ok;
  return parsed.value;
}

bool EncryptedStore::save(const Value& items) {
  auto key = loadKey(true);
  if (!key) return false;
  auto sealed = seal(*key, json::stringify(items));
  if (!sealed) return false;
  return writeFileAtomic(storePath(), sealed->data(), sealed->size(), 0600);
}

std::optional<std::string> EncryptedStore::getItem(std::string_view name) const {
  Value item = load().get(name);
  if (!item.isString()) return std::nullopt;
  return item.asString();
}

bool EncryptedStore::setItem(std::string_view name, std::string_view value) {
  // A missing or refused store loads as an empty object, so the save then writes a store with this
  // item alone.
  Value items = load();
  items.set(std::string(name), Value(value));
  return save(items);
}

bool EncryptedStore::removeItem(std::string_view name) {
  Value items = load();
  // status_ is the one load() has just set. When there was nothing to remove, a store that opened
  // or is missing needs no write, but a refused one is replaced by an empty store under the
  // current key.
  if (!items.remove(name) && status_ != Status::Refused) return true;
  return save(items);
}

}  // namespace platform
