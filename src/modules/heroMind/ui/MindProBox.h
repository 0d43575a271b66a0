#pragma once
// One attribute's box of the comprehension window: the level reached, its bonus and the
// popularity the next level needs, in red while the role cannot afford it.
#include <array>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::heroMind {

class MindProBox : public platform::Sprite {
 public:
  struct Kind {
    const char* bg;        // + "Pro"
    const char* levelKey;  // in `lw`
    int attri;             // of PRO_TO_ID, named by the comprehension request
  };
  static constexpr std::array<Kind, 4> kKinds = {
      {{"hp", "hp_lv", 1}, {"ack", "attk_lv", 3}, {"def", "df_lv", 4}, {"speed", "agile_lv", 2}}};
  static constexpr std::uint32_t kShortColor = 0x7C0101;

  // The hero is not read: the level table carries what the box shows.
  MindProBox(const platform::Value& hero, int type, const platform::Value& levels, const platform::Value& role);

  void reSet(const platform::Value& hero, int type, const platform::Value& levels, const platform::Value& role);
  void setChose();
  void setUnChose();

  int attri() const;

  int _type;
  int _proLevel = 0;
  bool _canLevelUp = false;
  bool _choseStat = false;
  platform::ImagePtr _bg, _chose;
  std::shared_ptr<platform::TextField> _levelText, _valText, _labelText, _needText;
};

}  // namespace modules::heroMind
