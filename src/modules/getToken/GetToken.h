#pragma once
// The visit page of the temple, entered with the visit record.
#include "modules/getToken/ui/GetTokenUI.h"
#include "modules/heroTemple/TemplePage.h"

namespace modules::getToken {

class GetToken : public heroTemple::TemplePage<GetTokenUI> {
 public:
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GetToken();

 protected:
  platform::assets::AssetManager& store() override { return assetManager(); }
  std::shared_ptr<GetTokenUI> makeView(const platform::Value& args) override {
    return std::make_shared<GetTokenUI>(VisitRecord::from(args));
  }
};

}  // namespace modules::getToken
