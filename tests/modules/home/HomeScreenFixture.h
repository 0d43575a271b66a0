#pragma once
// The home screen on the HUD's bench (display layers, virtual time, fonts, the real HUD module),
// with placeholder textures of every name the screen draws, feature modules as recording
// stand-ins, a recording fetcher for the pictures the screen's widgets load themselves, and the
// gift box's requests captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/common/PublicMsgBox.h"
#include "modules/home/HomeUI.h"
#include "platform/value/Value.h"
#include "support/assets/RecordingFetcher.h"
#include "support/display/RenderFixture.h"
#include "support/hud/HudFixture.h"

namespace hometest {

// A role record for the screen; the rest of its fields are the screen's defaults.
platform::Value role(const char* uiScene, const char* openScene, platform::Value sumPay,
                     platform::Value herald = platform::Value(0));

class HomeScreenTest : public testsupport::HudTest {
 protected:
  bool withServer() const override { return false; }
  platform::StagePtr createStage() override;
  void SetUp() override;
  void TearDown() override;

  // Stores the role record and builds the screen on the scene layer.
  void build(const platform::Value& r);
  void destroyUi();
  // Taps the centre of a control of the screen.
  void tapControl(const std::string& tag);
  std::vector<std::string> toastTexts() const;
  // Open requests for a picture under the resource directory (the loader may add a query).
  std::vector<std::string> openFor(const std::string& rel) const;
  // Answers the oldest open request of a first-recharge picture with a placeholder of its size.
  bool answerFristPay(const std::string& rel);
  static constexpr const char* FRIST_PAY_PICTURES[] = {"UIHome/fristPayBg.png", "UIHome/closeBtn.png",
                                                       "UIHome/rechangeBtn.png"};
  // Taps a button of the built first-recharge popup by its tag.
  void tapFristPayButton(const std::string& sname);
  // Writes the stage to test-output/<name>.png when the renderer is up.
  void savePng(const std::string& name);

  std::unique_ptr<testsupport::RenderFixture> render;
  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
  std::shared_ptr<modules::home::HomeUI> ui;
  std::vector<platform::Value> sent;
  std::shared_ptr<modules::common::PublicMsgBox> toasts;
};

}  // namespace hometest
