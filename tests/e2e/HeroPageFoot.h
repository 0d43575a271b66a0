#pragma once
// The foot of a hero page (the role page, another player's view): the move and passive boxes, the
// attribute panel's plate and the HUD's adventure button with its stamina figures each stand clear
// of the others, so none hides a part of another.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Global.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/SkillBox.h"
#include "platform/display/Image.h"
#include "support/screen/ScreenCheck.h"

namespace testsupport {

// "a over b by w x h" for each pair that overlaps; empty when all stand apart.
inline std::vector<std::string> heroPageFootOverlaps(const modules::common::HeroProBox& panel,
                                                     const modules::common::SkillBox& move,
                                                     const modules::common::SkillBox& passive,
                                                     const modules::bottommenu::BottomUI* hud) {
  std::vector<std::pair<std::string, platform::Rectangle>> parts;
  auto plate = std::dynamic_pointer_cast<platform::Image>(panel.numChildren() ? panel.getChildAt(0) : nullptr);
  if (!plate || plate->texture() != core::Global::assetManager().getTexture("pro_bg")) return {"no power plate"};
  parts.emplace_back("power plate", stageBounds(*plate));
  parts.emplace_back("move box", stageBounds(move));
  parts.emplace_back("passive box", stageBounds(passive));
  if (hud) {
    auto stamina = stageBounds(*hud->fightArea).unionWith(stageBounds(*hud->vitText)).unionWith(stageBounds(*hud->maxVitText));
    parts.emplace_back("adventure button", stamina);
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const auto o = parts[i].second.intersection(parts[j].second);
      if (o.width > 0.5 && o.height > 0.5)
        out.push_back(parts[i].first + " and " + parts[j].first + " overlap by " + std::to_string(int(o.width)) + " x " +
                      std::to_string(int(o.height)));
    }
  return out;
}

}  // namespace testsupport
