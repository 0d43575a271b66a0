/*
 * Checks the two file loaders against a fetcher that the test answers by hand: DisplayLoader for
 * pictures and packages, BinaryLoader for raw data. Both make up to three attempts and report
 * once, with the loader on success or null after the last failure. The display loader changes the
 * address for each retry, while the binary loader repeats the same one. Retry numbers come from
 * the shared random source, which is seeded so that runs can be repeated.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/loader/BinaryLoader.h"
#include "core/loader/DisplayLoader.h"
#include "platform/package/Package.h"
#include "platform/runtime/Random.h"
#include "platform/util/Trace.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"

using core::loader::BinaryLoader;
using core::loader::DisplayLoader;
using core::loader::LoaderPtr;

namespace {
// Sorts the reports by their argument: a loader counts as success, null as failure. The returned
// callback captures this, so the counter must outlive the load.
struct Completions {
  int ok = 0, failed = 0;
  core::loader::LoaderComplete fn() {
    return [this](const LoaderPtr& l) { l ? ++ok : ++failed; };
  }
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fetcher = testsupport::RecordingFetcher::install();
    platform::Random::instance().seed(7);
  }
  void TearDown() override { platform::assets::Fetcher::install(nullptr); }
  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
  const platform::Bytes png = testsupport::makePng(4, 4, 0x00ff00ff);
};

// Reads the number behind the last occurrence of the marker; for "3.jpg?tmpV=12.34" the marker "."
// gives 34.
long long numberAfter(const std::string& s, const std::string& marker) {
  return std::stoll(s.substr(s.rfind(marker) + marker.size()));
}
}  // namespace

TEST_F(LoaderTest, DisplayLoaderRetriesWithFreshQueriesThenSucceeds) {
  Completions c;
  auto l = DisplayLoader::create("./Images/mapImg/3.jpg", c.fn());
  l->startLoad();
  l->startLoad();  // a second start while started does nothing
  ASSERT_EQ(fetcher->addresses().size(), 1u);
  // A failure starts the next attempt at once, so the new address is already recorded on the
  // following line.
  fetcher->fail("./Images/mapImg/3.jpg");
  ASSERT_EQ(fetcher->addresses().size(), 2u);
  const std::string second = fetcher->addresses()[1];
  ASSERT_TRUE(std::regex_match(second, std::regex(R"(\./Images/mapImg/3\.jpg\?tmpV=\d+)"))) << second;
  fetcher->fail(second);
  const std::string third = fetcher->addresses()[2];
  // The third address is the second one plus a dot and a new number; finding the text at position
  // 0 means the address starts with it.
  ASSERT_EQ(third.rfind(second + ".", 0), 0u) << third;
  for (long long n : {numberAfter(second, "="), numberAfter(third, ".")}) {
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 100000);
  }
  fetcher->succeed(third, png);
  EXPECT_EQ(c.ok, 1);
  EXPECT_EQ(c.failed, 0);
  ASSERT_TRUE(l->picture());
  EXPECT_EQ(l->getPathstr(), "./Images/mapImg/3.jpg");  // without the loader's queries
  EXPECT_FALSE(l->started());
}

TEST_F(LoaderTest, SeededRandomGivesTheSameRetryAddresses) {
  // Each run seeds again and installs its own fetcher, so both address lists start empty and
  // differ only if the numbers do.
  auto run = [this] {
    platform::Random::instance().seed(99);
    auto f = testsupport::RecordingFetcher::install();
    auto l = DisplayLoader::create("a.png", {});
    l->startLoad();
    f->fail("a.png");
    f->fail(f->addresses()[1]);
    return f->addresses();
  };
  EXPECT_EQ(run(), run());
}

TEST_F(LoaderTest, VersionQueryComesFirstAndRetriesAppendANumber) {
  auto l = DisplayLoader::create("./Resource/x.png", {}, {}, "", "3");
  l->startLoad();
  ASSERT_EQ(fetcher->addresses()[0], "./Resource/x.png?v=3");
  fetcher->fail("./Resource/x.png?v=3");
  // The address already has a query, so the retry extends it with ".number" instead of adding
  // tmpV.
  EXPECT_TRUE(std::regex_match(fetcher->addresses()[1], std::regex(R"(\./Resource/x\.png\?v=3\.\d+)")));
}

TEST_F(LoaderTest, FinalFailureReportsNullOnceAndEmptiesThePath) {
  std::vector<std::string> traces;
  platform::Trace::setEnabled(true);
  auto old = platform::Trace::setSink([&](std::string_view, std::string_view m) { traces.emplace_back(m); });
  Completions dc, bc;
  auto d = DisplayLoader::create("p.png", dc.fn());
  auto b = BinaryLoader::create("Data/t.dat", bc.fn());
  d->startLoad();
  b->startLoad();
  for (int i = 0; i < 3; ++i) {
    // The display loader's address changes with each retry, so it is taken from the open requests;
    // the binary loader's stays fixed and can be written out.
    fetcher->fail(fetcher->open()[0]);
    fetcher->fail("Data/t.dat");
  }
  // The sink refers to the local traces, so the old one must be back before this test ends.
  platform::Trace::setSink(old);
  platform::Trace::setEnabled(false);
  EXPECT_EQ(dc.failed, 1);
  EXPECT_EQ(bc.failed, 1);
  EXPECT_EQ(d->getPathstr(), "");
  EXPECT_EQ(b->getPathstr(), "");
  EXPECT_TRUE(fetcher->open().empty());  // no fourth try
  // The binary loader fetched one address three times.
  int binary = 0;
  for (auto& a : fetcher->addresses()) binary += a == "Data/t.dat";
  EXPECT_EQ(binary, 3);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "加载资源产生错误：p.png"), traces.end());
}

TEST_F(LoaderTest, PackagePathsGetTheExtensionAndStoppedLoadsReportNothing) {
  Completions c;
  auto l = DisplayLoader::create("Resource/fight/fight", c.fn());
  l->startLoad();
  // A path without an extension is taken as a package and gets ".pkg".
  EXPECT_EQ(fetcher->addresses()[0], "Resource/fight/fight.pkg");
  fetcher->succeed("Resource/fight/fight.pkg", platform::package::PackageWriter("fight").write());
  ASSERT_TRUE(l->package());
  EXPECT_EQ(l->package()->rootClass(), "fight");

  auto s = BinaryLoader::create("x.dat", c.fn());
  s->startLoad();
  s->stopLoad();
  EXPECT_FALSE(fetcher->isOpen("x.dat"));
  // The 1 comes from the package load above; the stopped loader shares the counter and has added
  // nothing.
  EXPECT_EQ(c.ok, 1);
}

TEST_F(LoaderTest, ProgressCountsFollowTheReports) {
  double seenLoaded = -1, seenTotal = -1;
  // The completion callback is left empty, which a loader has to accept.
  auto l = BinaryLoader::create("big.dat", {}, [&](double a, double b) { seenLoaded = a, seenTotal = b; });
  l->startLoad();
  EXPECT_EQ(l->ibytesLoaded(), 0);
  fetcher->progress("big.dat", 10, 40);
  EXPECT_EQ(seenLoaded, 10);
  EXPECT_EQ(seenTotal, 40);
  EXPECT_EQ(l->ibytesLoaded(), 10);
  EXPECT_EQ(l->ibytesTotal(), 40);
}

// A loader that nobody keeps still completes: a running load keeps itself.
TEST_F(LoaderTest, AnUnheldLoaderStillCompletes) {
  Completions c;
  // The returned pointer is gone at the end of this statement, so from here only the running load
  // keeps the loader alive.
  DisplayLoader::create("a.png", c.fn())->startLoad();
  fetcher->succeed("a.png", png);
  EXPECT_EQ(c.ok, 1);
}
