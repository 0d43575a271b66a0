#pragma once
// Shared set-up of the widget tests: an offscreen renderer and stage, the shared asset manager
// filled with generated textures of the widgets' names, the configuration tables of the
// stand-in's default scenario, virtual time, and captured toasts. Plus display-list probes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"

namespace kit2test {

struct TexSpec {
  const char* name;
  int w, h;
};
// Every texture the widgets name, with the size the fixture draws it at.
const std::vector<TexSpec>& textureSpecs();
// A colour of its own for each name (frames for border names, transparent centres).
platform::TexturePtr makeTexture(const TexSpec& s);

class Kit2Test : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::Stage& stage() { return rf_->stage(); }
  testsupport::RenderFixture& render() { return *rf_; }
  // Adds to the stage at (x, y).
  template <class T>
  std::shared_ptr<T> place(std::shared_ptr<T> obj, double x = 0, double y = 0) {
    obj->setPosition(x, y);
    stage().addChild(obj);
    return obj;
  }
  void tap(double x, double y) { stageTouches("tap", x, y); }
  void began(double x, double y) { stageTouches("began", x, y); }
  void ended(double x, double y) { stageTouches("ended", x, y); }
  // Taps the centre of an object on the stage.
  void tapOn(platform::DisplayObject& obj);

  // A base_item row of the fixture tables (a copy, so tests can change it).
  static platform::Value item(int id);
  // A bag row with the fields the rows read.
  static platform::Value bagRow(int id, int itemId, platform::Value extra = platform::Value::object());
  // Puts a bag list and the role into the store.
  static void setBag(const platform::Value& rows);
  static void setRole(platform::Value fields);

  std::vector<std::string> toasts;

 private:
  void stageTouches(const std::string& kind, double x, double y);
  std::unique_ptr<testsupport::RenderFixture> rf_;
};

// ---- Display-list probes ----
using Pred = std::function<bool(platform::DisplayObject&)>;
std::vector<platform::DisplayObject*> findAll(platform::DisplayObject& root, const Pred& p);
// Descendants with that name.
std::vector<platform::DisplayObject*> named(platform::DisplayObject& root, const std::string& name);
int countNamed(platform::DisplayObject& root, const std::string& name);
// Direct children with that name.
int countChildrenNamed(platform::DisplayObjectContainer& c, const std::string& name);
// Every text shown below root, in display order.
std::vector<std::string> texts(platform::DisplayObject& root);
bool hasText(platform::DisplayObject& root, const std::string& s);
// The text field showing exactly s, or null.
platform::TextField* textField(platform::DisplayObject& root, const std::string& s);
// Images below root that have a texture.
int drawnImages(platform::DisplayObject& root);
template <class T>
std::vector<T*> ofType(platform::DisplayObject& root) {
  std::vector<T*> out;
  for (auto* o : findAll(root, [](platform::DisplayObject& d) { return dynamic_cast<T*>(&d) != nullptr; }))
    out.push_back(static_cast<T*>(o));
  return out;
}

}  // namespace kit2test
