#pragma once
// A number drawn as a row of glyph images. Glyphs shown by an earlier text are kept as spares and
// handed to the next one, so a reused display makes no new images in steady play.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::fight {

class Digital : public platform::Sprite {
 public:
  Digital();
  // The base lays out nothing; the number displays show the text as glyphs.
  virtual void setHp(const std::string& text) { (void)text; }
  // The shown glyphs become spares (not disposed).
  virtual void clearDigital();
  void dispose() override;

  const std::vector<std::shared_ptr<platform::Image>>& glyphs() const { return shown_; }
  std::size_t spareCount() const { return spares_.size(); }
  // Glyph images made so far by every display (steady play makes none).
  static std::size_t imagesMade() { return made_; }

 protected:
  // prefix + character names each glyph's texture; the advances place them.
  void layout(const std::string& text, const std::string& prefix, const std::map<char, int>& advances);

 private:
  std::vector<std::shared_ptr<platform::Image>> shown_;
  std::vector<std::shared_ptr<platform::Image>> spares_;
  static inline std::size_t made_ = 0;
};

class HurtHpDigital : public Digital {
 public:
  static const std::map<char, int>& advances();
  void setHp(const std::string& text) override;
};

class AngerDigital : public Digital {
 public:
  static const std::map<char, int>& advances();
  void setHp(const std::string& text) override;
};

class AddHpDigital : public Digital {
 public:
  static const std::map<char, int>& advances();
  void setHp(const std::string& text) override;
};

}  // namespace modules::fight
