/*
 * Serves an archive whose table grows past the client's size cap when unpacked, and checks that
 * login stops there: nothing is cached, no chain request goes out, and a retry fetches the real
 * archive.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "ChainFixture.h"
#include "data/ClientDataManager.h"

namespace chaintest {

using core::ModuleName;
using data::ClientDataManager;

namespace {
// A small archive whose one table inflates to about 60 MB.
std::string bombArchive() {
  std::string table = R"({"data":{"table_type":4,"table":[)";
  while (table.size() < 60u * 1024u * 1024u) table += R"({"id":"1","item_name":"剑"},)";
  // Each row ends in a comma, so an empty object closes the list and keeps the JSON valid.
  table += "{}]}}";
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  zip_error_fini(&err);
  // zip_close releases the archive's hold on its source; this extra reference keeps the buffer
  // readable afterwards.
  zip_source_keep(buffer);
  zip_file_add(za, "data/t04_base_item.json", zip_source_buffer(za, table.data(), table.size(), 0), 0);
  zip_close(za);
  std::string out;
  zip_source_open(buffer);
  char chunk[16384];
  zip_int64_t n;
  while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}
}  // namespace

TEST_F(ChainTest, AnArchiveWithATablePastTheCapIsRefusedNotCachedAndFetchedAfreshNextTime) {
  const std::string bomb = bombArchive();
  // Two copies, because a refused archive is fetched once more before the retry is offered.
  standin_->server().queueHttp("archive", 200, bomb);
  standin_->server().queueHttp("archive", 200, bomb);
  login();
  ASSERT_TRUE(pumpUntil([&] { return !retries_.empty(); }, 20000));
  EXPECT_EQ(archiveFetches(), 2);
  EXPECT_FALSE(ClientDataManager::isExistsConfigData(ClientDataManager::CONFIG_DATA, server_["baseVersion"].toText()));
  EXPECT_EQ(requestsOf("02006"), 0);
  // The next attempt does not take the refused archive from the cache: it fetches the real one.
  retry_();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  EXPECT_EQ(archiveFetches(), 3);
  EXPECT_TRUE(ClientDataManager::isExistsConfigData(ClientDataManager::CONFIG_DATA, server_["baseVersion"].toText()));
}

}  // namespace chaintest
