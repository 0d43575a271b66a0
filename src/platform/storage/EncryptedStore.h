#pragma once
// A small encrypted item store in the storage directory (the last account's password).
// Items are text under a name, kept as one AES-256-GCM sealed file. The 32-byte key lives in a
// separate file of mode 0600, made with random bytes on first use. This guards the secret against
// other users and casual copying of the data file; it is not a defence against the owner's own account.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace platform {

class EncryptedStore {
 public:
  enum class Status { Ok, Missing, Refused };

  EncryptedStore(std::filesystem::path dir, std::string storeName, std::string keyName);
  // Over the storage directory, with the file names of the settings "storage.secure_file"
  // (default "secure.dat") and "storage.secure_key_file" (default "secure.key").
  static EncryptedStore inStorage();

  std::optional<std::string> getItem(std::string_view name) const;
  bool setItem(std::string_view name, std::string_view value);
  bool removeItem(std::string_view name);

  // What the last read of the sealed file found: no file, a good one, or one that failed to open
  // (tampered, truncated, sealed with another key). A refused file reads as empty and is replaced
  // by the next write.
  Status lastStatus() const { return status_; }

  std::filesystem::path storePath() const { return dir_ / storeName_; }
  std::filesystem::path keyPath() const { return dir_ / keyName_; }

 private:
  std::optional<std::string> loadKey(bool create) const;
  Value load() const;
  bool save(const Value& items);

  std::filesystem::path dir_;
  std::string storeName_;
  std::string keyName_;
  mutable Status status_ = Status::Missing;
};

}  // namespace platform
