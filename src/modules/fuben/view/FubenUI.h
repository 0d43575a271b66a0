#pragma once
// The dungeon's root screen: the top resource bar and at most one of each dungeon screen, swapped
// by the arguments' "enter".
#include <memory>
#include <string>
#include <string_view>

#include "core/View.h"
#include "modules/common/TopProBox.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenBigMap;
class FubenSmallMap;
class FubenGrid;
class NpcMap;
class GridLogPage;

class FubenUI : public core::View {
 public:
  // Where the screens stand in the root view.
  static constexpr double BIGMAP_Y = 117, NPCMAP_Y = 120, SMALLMAP_Y = 117;

  FubenUI();
  ~FubenUI() override;

  // Shows the screen named by args' "enter"; an unknown name changes nothing.
  void init(const platform::Value& args);
  void destroy() override;

  // The music rule: a set background music that is not this one fades out over 1 s, and this one
  // loops at the music volume, fading in over 3 s.
  static void playMusic(std::string_view path);

  bool holdsNpcMap() const { return npcMap_ != nullptr; }
  const std::shared_ptr<common::TopProBox>& topBar() const { return topBar_; }
  const std::shared_ptr<FubenBigMap>& bigMap() const { return bigMap_; }
  const std::shared_ptr<FubenSmallMap>& smallMap() const { return smallMap_; }
  const std::shared_ptr<FubenGrid>& grid() const { return grid_; }
  const std::shared_ptr<NpcMap>& npcMap() const { return npcMap_; }
  const std::shared_ptr<GridLogPage>& logPage() const { return logPage_; }
  // The "enter" last shown.
  const std::string& enter() const { return enter_; }

 private:
  void onRoleChange(const platform::Args& a);
  void disposeBigMap();
  void disposeSmallMap();
  void disposeGrid();
  void disposeNpcMap();
  void disposeLogPage();
  void showScreen(const platform::DisplayObjectPtr& screen);

  platform::SpritePtr screens_;
  std::shared_ptr<common::TopProBox> topBar_;
  std::shared_ptr<FubenBigMap> bigMap_;
  std::shared_ptr<FubenSmallMap> smallMap_;
  std::shared_ptr<FubenGrid> grid_;
  std::shared_ptr<NpcMap> npcMap_;
  std::shared_ptr<GridLogPage> logPage_;
  std::string enter_;
  bool destroyed_ = false;
};

}  // namespace modules::fuben
