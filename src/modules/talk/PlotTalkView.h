#pragma once
// The plot dialogue box: one line at a time with the speaker's name and head on the left or the
// right; a tap shows the next line, the tap after the last ends the plot with "30516". The view
// lives for the whole run: dispose does nothing, so clearing the alert layer never destroys it.
#include <map>
#include <memory>
#include <string>

#include "core/View.h"
#include "data/StoryDB.h"
#include "modules/fuben/HeadLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/ui/Label.h"

namespace modules::talk {

class PlotTalkView : public core::View {
 public:
  static constexpr const char* NAME = "plotTalkView";
  static constexpr const char* FINISH = "30516";
  static constexpr double BOX_Y = 960 - 260;
  // The head's square and inset from the box's end; the name plate's top in the box.
  static constexpr double HEAD_SIZE = 120, HEAD_INSET = 10, PLATE_Y = 125;

  PlotTalkView();
  void start(int plotId);
  void resize();
  void dispose() override {}

  // Only the whitelisted markup of story lines: colour, size, bold, line breaks.
  static std::string cleanMarkup(const std::string& html);

  int nextIndex() const { return next_; }
  std::string nameText() const { return name_->text(); }
  std::string contentText() const { return content_->text(); }
  std::string headShown() const { return headId_; }
  std::size_t cachedHeads() const { return heads_.size(); }
  bool playing() const { return playing_; }

 private:
  void showLine(const data::TalkVO& line);
  void onTouch(platform::Event& e);
  void end();

  data::StoryDB::Lines lines_;
  std::size_t next_ = 0;
  bool playing_ = false;
  bool armed_ = false;
  platform::SpritePtr box_;
  std::shared_ptr<platform::ui::Label> name_, content_;
  platform::DisplayObjectPtr headBg_, nameBg_;
  std::map<std::string, std::shared_ptr<fuben::HeadLoader>> heads_;
  std::shared_ptr<fuben::HeadLoader> head_;
  std::string headId_;
};

}  // namespace modules::talk
