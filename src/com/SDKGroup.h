#pragma once
// The device SDKs started once a role is in: push alias and advertising attribution. Nothing yet.
namespace com {

class SDKGroup {
 public:
  static inline int initCalls = 0;
  static void Init() { ++initCalls; }
};

}  // namespace com
