// The executable's command line and its resource-pack check: every refusal names what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/RunOptions.h"
#include "support/assets/TempAppDir.h"

namespace fs = std::filesystem;
using shell::RunOptions;

// Both parts under test answer with a string: empty means accepted, anything else is the refusal.
// The parser also fills a RunOptions passed to it, so a good line is judged by the returned text
// and by the stored fields. The pack check is run again and again on one folder that is completed
// step by step, until nothing is left to refuse.
TEST(RunOptionsTest, GoodLinesParse) {
  RunOptions o;
  ASSERT_EQ(RunOptions::parse({"--edition", "store", "--app-dir", "/p", "--png-dir", "/q", "--offscreen",
                               "--quit-after-ms", "250", "--exit-after-startup"},
                              o),
            "");
  EXPECT_EQ(o.edition, "store");
  EXPECT_EQ(o.appDir, "/p");
  EXPECT_EQ(o.pngDir, "/q");
  EXPECT_TRUE(o.forceOffscreen);
  EXPECT_TRUE(o.exitAfterStartup);
  EXPECT_DOUBLE_EQ(o.quitAfterMs, 250);
}

TEST(RunOptionsTest, EachBadLineNamesItsOption) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"-x"}, "unknown option -x"},
      {{"--edition"}, "--edition needs a value"},
      {{"--edition", "pro"}, "--edition: \"pro\""},
      {{"--app-dir"}, "--app-dir needs a folder"},
      {{"--png-dir", ""}, "--png-dir needs a folder"},
      {{"--quit-after-ms"}, "--quit-after-ms needs"},
      {{"--quit-after-ms", "soon"}, "--quit-after-ms: \"soon\""},
      {{"--quit-after-ms", "-5"}, "--quit-after-ms: \"-5\""},
      {{"--quit-after-ms", "nan"}, "--quit-after-ms: \"nan\""},
      {{"--offscreen", "store"}, "unknown option store"},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so that nothing stored before a refusal can reach the next
    // one.
    RunOptions o;
    const std::string why = RunOptions::parse(c.args, o);
    // The expected text is only searched for, so the wording around it may change. An accepted
    // line gives an empty string, which contains none of the expected texts and so fails.
    EXPECT_NE(why.find(c.named), std::string::npos) << c.named << " -> " << why;
  }
}

TEST(ResourcePackCheckTest, NamesTheFolderAndWhatIsMissing) {
  testsupport::TempAppDir dir("pack-check");
  const fs::path root = dir.path();
  EXPECT_EQ(shell::checkResourcePack(root / "nowhere"),
            "no resource pack at " + (root / "nowhere").string() + ": the folder does not exist");
  std::ofstream(root / "plain-file") << "x";
  EXPECT_NE(shell::checkResourcePack(root / "plain-file").find("it is not a folder"), std::string::npos);
  EXPECT_NE(shell::checkResourcePack(root).find("Data/ResPath.xml is missing"), std::string::npos);
  dir.write("Data/ResPath.xml", "<root/>");
  EXPECT_NE(shell::checkResourcePack(root).find("Resource/loading/loading.png is missing"), std::string::npos);
  // Neither file has real content: the table has no modules and the picture is the three letters
  // "png". The pack still passes, because the check looks for the files and not at what is in
  // them.
  dir.write("Resource/loading/loading.png", "png");
  EXPECT_EQ(shell::checkResourcePack(root), "");
}
