/*
 * Fetches the shared panel picture into the event's store on demand, waiting its turn when the
 * store is busy, and builds small parts for the panels.
 */
#include "modules/activity/guangmingding/view/OverPanel.h"

#include "core/Config.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "platform/anim/Juggler.h"
#include "platform/text/HtmlText.h"

namespace modules::activity::guangmingding {

namespace {
// Tries again every 0.1 s while the store is loading, and queues the picture only once it is idle.
void loadOverPanel(const platform::LifeToken& life, std::function<void()> then) {
  auto& am = GuangMingDing::assetManager();
  if (am.isLoading()) {
    // The store takes one queue at a time.
    platform::Juggler::main().delayedCall(
        platform::Callback<>::guarded(life, [&life, then] { loadOverPanel(life, then); }), 0.1);
    return;
  }
  am.enqueueWithName(core::Config::RES_PATH + "activity/OverPanel.png", "OverPanel");
  am.loadQueue([watch = life.watch(), then = std::move(then)](double r) {
    // Calls with r below 1 only report progress; the rest runs when the load has ended.
    if (r < 1) return;
    // Comes before the check on the caller, so the bar goes away even if the panel was closed
    // meanwhile.
    hideLoadingBar();
    if (!watch.expired()) then();
  });
}
}  // namespace

bool needOverPanel(const platform::LifeToken& life, std::function<void()> then) {
  if (GuangMingDing::assetManager().getTexture("OverPanel")) return true;
  showLoadingBar();
  loadOverPanel(life, std::move(then));
  return false;
}

platform::ui::ButtonPtr okButton(double x, double y) {
  auto b = captionButton("okBtn", "确定", 28);
  b->setPosition(x, y);
  return b;
}

// A null value gives an empty figure, and markup inside the value shows as plain text.
std::string figure(const platform::Value& v) {
  return "<font color=\"#9d0707\">" + platform::text::escapeHtml(v.isNullish() ? "" : v.toText()) + "</font>";
}

}  // namespace modules::activity::guangmingding
