/*
 * Checks readWholeFile on real files in a temporary folder: whole contents, empty files,
 * unreadable paths and the size limit. The fixture puts its own sink on the trace, so a test can
 * check both that a read failed and what reason was given. A successful read is expected to trace
 * nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/WholeFile.h"
#include "platform/util/Trace.h"

namespace {

namespace fs = std::filesystem;
using platform::fs::readWholeFile;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests don't share files, and it is emptied first in
    // case an earlier run left something.
    dir_ = fs::temp_directory_path() /
           (std::string("jh_whole_file_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    wasOn_ = platform::Trace::enabled();
    platform::Trace::setEnabled(true);
    // setSink hands back the sink it replaces, which TearDown needs. Only messages on the "fs"
    // channel are kept.
    previous_ = platform::Trace::setSink([this](std::string_view channel, std::string_view message) {
      if (channel == "fs") traces_.emplace_back(message);
    });
  }
  void TearDown() override {
    // The sink points into this fixture, so it must be replaced before the fixture is destroyed.
    platform::Trace::setSink(previous_);
    platform::Trace::setEnabled(wasOn_);
    fs::remove_all(dir_);
  }
  fs::path write(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // path is returned. Binary mode keeps line ends as given.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  bool traced(const std::string& part) const {
    for (const auto& t : traces_)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::vector<std::string> traces_;

 private:
  platform::Trace::Sink previous_;
  bool wasOn_ = false;
};

TEST_F(WholeFile, ReadsEveryByteOfAFileWithNulsAndNoTrailingNewline) {
  const std::string content("a\0b\r\n\xff", 6);
  auto bytes = readWholeFile(write("x.bin", content));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
  EXPECT_TRUE(traces_.empty());
}

TEST_F(WholeFile, AnEmptyFileIsAnEmptyResultNotAFailure) {
  auto bytes = readWholeFile(write("empty.txt", ""));
  // The result itself tells success from failure; an empty file is a present result with no bytes.
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->empty());
}

TEST_F(WholeFile, WhatCannotBeReadIsNothingWithATraceSayingWhy) {
  fs::create_directories(dir_ / "folder.png");
  struct Case {
    fs::path path;
    const char* why;
  } cases[] = {
      {dir_ / "missing.png", "no file at"},
      {dir_ / "folder.png", "not a regular file"},  // a directory would otherwise read as empty
      {fs::path(), "no file at"},
  };
  for (const auto& c : cases) {
    // Clearing first ties the reason found below to this case and not to the one before.
    traces_.clear();
    EXPECT_FALSE(readWholeFile(c.path)) << c.path;
    EXPECT_TRUE(traced(c.why)) << c.path;
    // Every message contains an empty string, so looking for an empty path would prove nothing.
    if (!c.path.empty()) {
      EXPECT_TRUE(traced(c.path.string())) << "the trace names the file";
    }
  }
}

TEST_F(WholeFile, TheSizeLimitRefusesOnlyWhatIsPastIt) {
  const auto p = write("ten.txt", "0123456789");
  EXPECT_TRUE(readWholeFile(p, 10)) << "exactly at the limit";
  EXPECT_TRUE(traces_.empty());
  EXPECT_FALSE(readWholeFile(p, 9));
  EXPECT_TRUE(traced("past the limit"));
  // A limit of 0 is a real limit that an empty file still meets.
  EXPECT_TRUE(readWholeFile(write("none.txt", ""), 0));
}

}  // namespace
