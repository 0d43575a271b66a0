/*
 * Pins the default zip limits and checks that an entry inflating past them is refused without the
 * memory being taken. The archive is built in memory with libzip.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "platform/formats/Zip.h"
#include "support/memory/Rss.h"

using testsupport::kMiB;

namespace {
// A deflated archive holding one entry.
platform::Bytes archiveWith(const std::string& name, const std::string& content) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  zip_error_fini(&err);
  // zip_close gives up the archive's hold on the source. This extra reference keeps the buffer
  // alive to be read back, and zip_source_free below releases it.
  zip_source_keep(buffer);
  // The final 0 of zip_source_buffer leaves the content with the caller, and it is read when
  // zip_close writes the archive, so it must live until then.
  zip_file_add(za, name.c_str(), zip_source_buffer(za, content.data(), content.size(), 0), 0);
  zip_close(za);
  platform::Bytes out;
  zip_source_open(buffer);
  unsigned char chunk[16384];
  zip_int64_t n;
  while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}
}  // namespace

TEST(ZipCaps, DefaultsFitTheConfigurationArchive) {
  EXPECT_EQ(platform::zip::kDefaultLimits.maxEntryBytes, 16 * kMiB);
  EXPECT_EQ(platform::zip::kDefaultLimits.maxTotalBytes, 64 * kMiB);
}

TEST(ZipCaps, ATableInflatingToSixtyMegabytesRefusesTheArchiveWithoutTakingThem) {
  std::string table = R"({"data":{"table_type":4,"table":[)";
  while (table.size() < 60 * kMiB) table += R"({"id":"1","item_name":"剑"},)";
  table += "{}]}}";
  const platform::Bytes archive = archiveWith("data/t04.json", table);
  table = {};
  // The packed size is small, so a refusal has to come from the inflated size.
  ASSERT_LT(archive.size(), 2 * kMiB);
  const std::size_t before = testsupport::residentBytes();
  auto r = platform::zip::read(archive);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.entries.empty());
  // The 50 MiB allowance lies below the 60 MiB table, so holding the whole inflated entry would
  // exceed it.
  if (testsupport::kRssMeaningful) { EXPECT_LT(testsupport::residentBytes(), before + 50 * kMiB); }
}
