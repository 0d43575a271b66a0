#pragma once
// The stage adventure module. It shows once three things are in: its resource group, the three
// stage tables and the player's stage progress; each arrives in any order, and whichever comes
// last shows the screen, once. Tables and progress are fetched once per run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/Module.h"
#include "modules/chuangdang/view/ChuangdangUI.h"

namespace modules::chuangdang {

class Chuangdang : public core::Module {
 public:
  // Shared by every stage screen; purged when the module is destroyed.
  static core::CustomAssetManager& assetManager();
  // Loads files into the module's store (path, name); the callable runs once when they are in.
  // A load already running is waited for first, so two screens never lose each other's files.
  static void loadFiles(std::vector<std::pair<std::string, std::string>> files, std::function<void()> done);
  static void registerFactory();

  Chuangdang();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  void resize() override {}
  const std::shared_ptr<ChuangdangUI>& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }
  // Whether the tables, the group and the progress are in (tests).
  bool tablesReady() const { return _dataInit; }
  bool resReady() const { return _resInit; }

 protected:
  void resLoadCallback(double ratio) override;

 private:
  void onTablesParsed(const platform::Args& args);
  void onProgress(const platform::Args& args);
  void checkReady();

  bool _dataInit = false;
  bool _resInit = false;
  bool progressIn_ = false;
  bool opening_ = false;
  bool destroyed_ = false;
  platform::Value args_;
  std::shared_ptr<ChuangdangUI> view_;
  core::MsgFunc onTables_, onProgress_;
};

}  // namespace modules::chuangdang
