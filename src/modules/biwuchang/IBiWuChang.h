#pragma once
// What other features call on the arena module ("biwuchang.BiWuChang").
namespace modules::biwuchang {

class IBiWuChang {
 public:
  virtual ~IBiWuChang() = default;
  // Puts the kept arena screen back as it was, without loading or refilling it.
  virtual void goback() = 0;
};

}  // namespace modules::biwuchang
