/*
 * Checks how paths given by the app are turned into files below a temporary app directory.
 * Resolving strips the query and refuses absolute, empty and climbing paths, reading also refuses
 * a link that points out of the root, and single path segments are held to a narrow set of
 * characters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/AppDir.h"
#include "support/assets/TempAppDir.h"

using platform::fs::AppDir;

TEST(AppDir, PathsResolveOnlyInsideTheAppDirectory) {
  testsupport::TempAppDir dir("appdir_paths");
  struct Case {
    const char* path;
    bool ok;
    const char* rel;
  } cases[] = {
      {"./Resource/a.png", true, "Resource/a.png"},
      {"Resource/a.png?v=3", true, "Resource/a.png"},
      {"./Images/mapImg/12.jpg?1700000000123456", true, "Images/mapImg/12.jpg"},
      {"a/./b/../c.txt", false, ""},  // any ".." is refused, even one that stays inside
      {"../outside.txt", false, ""},
      {"./Resource/../../etc/passwd", false, ""},
      {"/etc/passwd", false, ""},
      {"", false, ""},
      {"?v=1", false, ""},
  };
  for (const auto& c : cases) {
    auto r = AppDir::resolve(c.path);
    EXPECT_EQ(r.has_value(), c.ok) << c.path;
    // A refused path has no value to compare, and the guard keeps a wrong result from being
    // dereferenced.
    if (r && c.ok) {
      EXPECT_EQ(*r, (dir.path() / c.rel).lexically_normal()) << c.path;
    }
  }
}

TEST(AppDir, ReadIgnoresTheQueryAndRefusesLinksThatLeave) {
  testsupport::TempAppDir dir("appdir_read");
  dir.write("Data/x.txt", "hello");
  auto b = AppDir::read("./Data/x.txt?tmpV=55.66");
  ASSERT_TRUE(b);
  EXPECT_EQ(platform::bytesToText(*b), "hello");
  EXPECT_FALSE(AppDir::read("./Data/missing.txt"));
  EXPECT_FALSE(AppDir::read("./Data"));  // a folder is not a file

  testsupport::TempAppDir outside("appdir_outside");
  outside.write("secret.txt", "s");
  const auto secret = outside.path() / "secret.txt";
  // Makes the first directory the root again after the second was created, so the link is looked
  // up where it is placed.
  platform::fs::AppDir::setRoot(dir.path());
  std::filesystem::create_symlink(secret, dir.path() / "Data" / "link.txt");
  EXPECT_FALSE(AppDir::read("Data/link.txt"));
}

TEST(AppDir, SafeSegments) {
  for (const char* ok : {"57", "item_57", "b-3", "ABCxyz09"}) EXPECT_TRUE(platform::fs::isSafeSegment(ok)) << ok;
  // Dots, separators, blanks, percent signs and bytes outside ASCII are all refused, so even a
  // plain file name such as 1.jpg is no segment.
  for (const char* bad : {"", "..", "a/b", "a\\b", "1.jpg", "a b", "x?y", "%2e", "\xe5\x90\x8d"})
    EXPECT_FALSE(platform::fs::isSafeSegment(bad)) << bad;
}
