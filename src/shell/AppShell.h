#pragma once
// What both editions' document classes share: keeping the screen awake, the back key, the font
// package, the GPU stage with the viewport rule, the resource groups, the loading bar, the common
// group, the first modules and the fight package; rendering and sound stop in the background.
//
// The steps advance on completions only, in this order: construction -> stageInit ->
// onRootCreated -> onFinishLoadRes -> loadCommonRes -> commonResCallback -> onFightResOK.
#include <functional>
#include <memory>
#include <string>

#include "core/Main3D.h"
#include "core/loader/DisplayLoader.h"
#include "platform/display/Stage.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/NativeStage.h"
#include "platform/signal/Callback.h"
#include "shell/ModuleFactories.h"

namespace platform {
class Renderer;
}

namespace shell {

class AppShell : public platform::HasLife {
 public:
  static inline platform::NativeStage* STAGE = nullptr;

  virtual ~AppShell();
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  // Places the document on the native stage: the GPU stage is made and drawn through renderer
  // (null: nothing is drawn, as in tests that only read the display list).
  void start(platform::Renderer* renderer);

  void keepAwake(bool flag);

  // Reads Data/ResPath.xml of the app directory into Global::MODULE_RES_LIST; nothing when absent.
  static void parseResConfig();

  Edition edition() const { return edition_; }
  const platform::StagePtr& stage3D() const { return _stage3D; }
  const std::shared_ptr<core::Main3D>& root() const { return root_; }
  // The native display list's sprite over the GPU stage (the splash lives there).
  const platform::SpritePtr& documentSprite() const { return doc_; }
  bool rendering() const { return rendering_; }
  // The fight package has arrived (stored, or given up): every start-up step has run.
  bool startupDone() const { return startupDone_; }
  // Called after each frame was drawn (the executable saves pictures here).
  platform::ListenerList<>& afterFrame() { return afterFrame_; }
  // The back-key handler; the login services install the quit dialog here.
  static inline std::function<void()> backKeyHandler;

 protected:
  explicit AppShell(Edition edition);
  // The construction steps of the default edition.
  void construct();

  virtual std::string loginModule() const;
  virtual void beforeGpuStage() {}
  virtual void afterSpinnerRequested() {}
  virtual void afterFightRequested() {}
  virtual void afterDeactivate() {}
  virtual void afterActivate() {}

 private:
  void handler_comp(const core::loader::LoaderPtr& l);
  void stageInit();
  void onRootCreated();
  void waitLoadRes();
  void onFinishLoadRes(double ratio);
  void loadCommonRes();
  void commonResCallback(double ratio);
  void onFightResOK(const core::loader::LoaderPtr& l);
  void onStageDeactivate();
  void onStageActivate();
  void onBackKey(platform::KeyEvent& e);
  void renderStep();

  Edition edition_;
  platform::Renderer* renderer_ = nullptr;
  platform::StagePtr _stage3D;
  std::shared_ptr<core::Main3D> root_;
  platform::SpritePtr doc_;
  std::shared_ptr<core::loader::DisplayLoader> _loader;
  std::shared_ptr<core::loader::DisplayLoader> fightLoader_;
  bool rendering_ = false;
  bool startupDone_ = false;
  platform::ListenerList<> afterFrame_;
};

}  // namespace shell
