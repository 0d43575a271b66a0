#pragma once
// The base of every module. A module is made through create<T>() (or a factory that uses it), which
// registers it under the name it holds at construction. destroy() releases what the module holds and
// leaves the registry; the object stays valid and can be opened again.
//
// Two lives: what the constructor registers lasts as long as the object (a module reopened through
// a kept reference still hears it); what is registered later, for one opening (preResLoad, show),
// ends at destroy().
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/IModule.h"
#include "core/IView.h"
#include "platform/assets/AssetManager.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {

class Module : public virtual IModule, public platform::HasLife, public std::enable_shared_from_this<Module> {
 public:
  // Constructs T and registers it under the name it held at construction.
  template <class T, class... A>
  static std::shared_ptr<T> create(A&&... a) {
    auto m = std::make_shared<T>(std::forward<A>(a)...);
    m->registerSelf();
    return m;
  }

  explicit Module(std::string moduleName);
  ~Module() override = default;

  void preResLoad(const platform::Value& args) override;
  void show() override { _showState = true; }
  void hide() override { _showState = false; }
  void destroy() override;
  void resize() override {}
  std::string Name() const override { return _moduleName; }
  bool isShow() const override { return _showState; }
  bool isResize() const override { return true; }

  const platform::Value& GetData() const { return _myData; }
  // The module's screen while it is built; none for a module without one.
  virtual std::shared_ptr<IView> screen() const { return nullptr; }
  // Queues the module's resource group into the manager and loads it, reporting to
  // resLoadCallback; with no group, resLoadCallback(1) at once.
  void loadMoudleRes(platform::assets::AssetManager& assets);
  // The same with the group of another module's name (an edition that shows the pictures of the
  // module it extends).
  void loadMoudleRes(platform::assets::AssetManager& assets, const std::string& moduleName);
  // The name the module registered under (differs from Name when a subclass renames itself).
  const std::string& constructedName() const { return constructedName_; }
  // Hides HasLife's: the object's life while it is being constructed, the opening's after that.
  const platform::LifeToken& lifeToken() const { return constructed_ ? opening_ : HasLife::lifeToken(); }

 protected:
  // Does nothing below 1; at 1 the replaced module goes, this one shows, "mod_show" is announced,
  // the argument record is cleared and the loading bar hides.
  virtual void resLoadCallback(double ratio);

  std::string _moduleName;
  platform::Value _myData;
  bool _showState = false;
  std::string _moduleId;
  platform::Value _moduleArgs;

 private:
  void registerSelf();
  void onQueueProgress(double ratio) { resLoadCallback(ratio); }
  std::string constructedName_;
  bool constructed_ = false;
  platform::LifeToken opening_;
};

}  // namespace core
