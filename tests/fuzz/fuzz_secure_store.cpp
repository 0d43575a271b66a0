// The encrypted store on fuzzed files: the first 32 bytes are the key file, the rest the sealed
// store. Reading never crashes; a file that does not open reads as empty and a write replaces it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/storage/EncryptedStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto all = fuzzsupport::text(data, size);
  const auto dir = fuzzsupport::scratch() / "secure";
  const std::size_t keyLen = size < 32 ? size : 32;
  fuzzsupport::writeFile(dir / "secure.key", all.substr(0, keyLen));
  fuzzsupport::writeFile(dir / "secure.dat", all.substr(keyLen));
  platform::EncryptedStore store(dir, "secure.dat", "secure.key");
  (void)store.getItem("last_account.password");
  if (store.lastStatus() == platform::EncryptedStore::Status::Refused && store.getItem("x")) std::abort();
  // Rarely, so that most runs stay on the reading side.
  if (size > 0 && data[size - 1] == 0x5a) {
    if (!store.setItem("k", "v")) return 0;
    const auto back = platform::EncryptedStore(dir, "secure.dat", "secure.key").getItem("k");
    if (!back || *back != "v") std::abort();
  }
  return 0;
}
