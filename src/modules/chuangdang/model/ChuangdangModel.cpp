#include "modules/chuangdang/model/ChuangdangModel.h"

#include <stdexcept>

namespace modules::chuangdang {

namespace {
bool g_constructing = false;
}

ChuangdangModel& ChuangdangModel::getInstance() {
  static ChuangdangModel* instance = [] {
    g_constructing = true;
    auto* m = new ChuangdangModel();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

ChuangdangModel::ChuangdangModel() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

}  // namespace modules::chuangdang
