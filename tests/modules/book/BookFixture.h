// The hero book, the breakthrough list and page on the temple bench, in the stand-in scenario
// "book": the pages' own groups and the card atlas as small pictures in the test app directory,
// the portraits of every fixture roll, and the real page modules in place of the recordings.
#pragma once
#include <memory>
#include <string>

#include "modules/heroBook/HeroBook.h"
#include "modules/heroBreakList/HeroBreakList.h"
#include "modules/heroBreakShow/HeroBreakShow.h"
#include "support/temple/TempleFixture.h"

namespace booktest {

class BookTest : public testsupport::TempleTest {
 protected:
  std::string scenario() const override { return "book"; }
  void SetUp() override;
  void TearDown() override;

  // The temple, then its recruitment page's book button; waits for the built page.
  void openBook();
  // The temple, then the breakthrough button; waits for the list.
  void openList();
  // Taps a row's "突破" and waits for the page to be built.
  void openBreak(std::size_t row);
  std::shared_ptr<modules::heroBook::HeroBookUI> book() const;
  std::shared_ptr<modules::heroBreakList::HeroBreakListUI> list() const;
  std::shared_ptr<modules::heroBreakShow::HeroBreakShowUI> breakPage() const;
  void press(const platform::DisplayObjectPtr& o);
  void release(double x, double y);
  // Presses a button and lets it go after its press lock.
  void tapButton(const platform::DisplayObjectPtr& o);
  std::size_t sharedTextures() const;
  // The n-th (from 1) request of that reply id the stand-in received; waits for it.
  platform::Value request(const std::string& replyId, std::size_t n);
  // Removes a map picture from the app directory, so that its load fails.
  void dropPicture(const std::string& rel);
};

}  // namespace booktest
