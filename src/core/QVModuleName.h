#pragma once
// The store edition's own modules.
namespace core {

struct QVModuleName {
  static constexpr const char* QVSTART = "qvstart.QVStart";
  static constexpr const char* QVPAY = "qvrecharge.QVRecharge";
  static constexpr const char* QVCARD = "qvcard.QVCard";
};

}  // namespace core
