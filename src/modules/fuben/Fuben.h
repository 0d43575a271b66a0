#pragma once
// The dungeon module: fetches the progress once per login, loads the dungeon textures, chooses the
// first screen and swaps the screens of its root view. Made at the login screen, it never leaves
// the registry: destroy keeps it registered, with the listeners of its constructor, its kept
// showcase, its open arguments and its three kept atlases.
#include <memory>
#include <string>

#include "core/Module.h"
#include "modules/fuben/IFuben.h"
#include "platform/value/Value.h"

namespace core {
class CustomAssetManager;
}
namespace modules::guide {
class Guide02;
}

namespace modules::fuben {

class FubenUI;

class Fuben : public core::Module, public IFuben {
 public:
  Fuben();
  ~Fuben() override;

  static void registerFactory();
  // The dungeon's own store, one for the process; every dungeon view takes its textures from it.
  static core::CustomAssetManager& assetManager();
  // The module's second resource group ("Fuben2").
  static std::string groupName();

  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;

  void openGridLog() override;
  void openBigMap(int mapId) override;
  void openSmallMap(int mapId, bool isRequest = false) override;
  void openNpcMap(int mapId, bool isRequest = false) override;
  void gobackGridPage() override;
  void preloadRes() override;

  const std::shared_ptr<FubenUI>& ui() const { return _fubenUI; }
  const std::shared_ptr<guide::Guide02>& guide02() const { return _guide02Ui; }
  const platform::Value& openArgs() const { return _args; }
  const platform::Value& openSceneFunData() const { return _openSceneFunData; }

 private:
  enum class Then { Nothing, Open, BigMap, Grid };

  void onUserData(const platform::Args& a);
  void onUserNode(const platform::Args& a);
  void onGridData(const platform::Args& a);
  void onPassAllFloor(const platform::Args& a);
  void onSceneFunOpen(const platform::Args& a);
  void onResLoadOk(const platform::Args& a);

  void chooseAndLoad();
  void finishOpening();
  // Loads the queue, after a load already running (the preload) ends; then acts on `then`.
  void load(Then then);
  void startQueue();
  void queueDone(int generation);
  void showGrid(bool loadRan);
  void switchView();
  void queueGridAtlas();
  void queueFloorBackground();
  void queueParticles();
  bool tutorialOver() const;
  bool flushShowcase();
  void requestNodes(int mapId);

  std::shared_ptr<FubenUI> _fubenUI;
  std::shared_ptr<guide::Guide02> _guide02Ui;
  platform::Value _args = platform::Value::object();
  platform::Value _openSceneFunData;
  bool _dataInit = false;
  bool _resInit = false;
  bool _opening = false;       // between preResLoad and the first show
  bool _waitingData = false;   // the opening waits for "04030"
  bool _waitingUpload = false; // the opening waits for "82002"
  Then then_ = Then::Nothing;
  int generation_ = 0;
  int pending_ = 0;  // the generation of a load waiting for the running one; 0 none
};

}  // namespace modules::fuben
