#include "modules/activity/shilianta/model/ShiLianTaModel.h"

#include <memory>
#include <stdexcept>

namespace modules::activity::shilianta {

namespace {
bool g_constructing = false;
}

ShiLianTaModel& ShiLianTaModel::getInstance() {
  static const std::unique_ptr<ShiLianTaModel> instance = [] {
    g_constructing = true;
    auto m = std::make_unique<ShiLianTaModel>();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

ShiLianTaModel::ShiLianTaModel() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

}  // namespace modules::activity::shilianta
