#pragma once
// What other features call on the dungeon module ("fuben.Fuben").
namespace modules::fuben {

class IFuben {
 public:
  virtual ~IFuben() = default;
  // Shows the dungeon log page and asks the server for it.
  virtual void openGridLog() = 0;
  // The chapter map, scrolled to the chapter of the map.
  virtual void openBigMap(int mapId) = 0;
  // The node path map of a map; for another map (or isRequest) its nodes are asked for first.
  virtual void openSmallMap(int mapId, bool isRequest = false) = 0;
  // The node map of a map; for another map (or isRequest) its nodes are asked for first.
  virtual void openNpcMap(int mapId, bool isRequest = false) = 0;
  // Closes the log page and shows the floor again.
  virtual void gobackGridPage() = 0;
  // Loads the dungeon textures in the background.
  virtual void preloadRes() = 0;
};

}  // namespace modules::fuben
