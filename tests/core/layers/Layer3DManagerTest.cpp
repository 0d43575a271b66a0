// The alert layer's name set, count and veil; the nav lock; touches under the veil.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/LayerManager.h"
#include "core/Main3D.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"

using namespace platform;
using core::Layer3DManager;

namespace {

// An empty name is the default, and the alert layer treats it as a name like any other. Two boxes
// made without one therefore compete for the same place.
std::shared_ptr<Quad> box(const std::string& name = "") {
  auto q = std::make_shared<Quad>(100, 100);
  q->setName(name);
  return q;
}

// What the loading bar does with the alert layer: a nameless spinner and a text "globalLoading",
// shown together; emptying the layer counts as hiding it.
struct StandInBar : HasLife {
  // Nameless, so it occupies the key that other nameless objects need too.
  std::shared_ptr<Quad> spinner = box();
  std::shared_ptr<Quad> text = box("globalLoading");
  bool shown = false;
  bool alphaBg = false;
  // The bar has to hear when someone else empties the layer. Otherwise shown would stay true and
  // the next show() would return at once.
  StandInBar() { Layer3DManager::getInstance().alertCleared().add(Callback<>(this, &StandInBar::onCleared)); }
  void show() {
    if (shown) return;
    auto& m = Layer3DManager::getInstance();
    m.addToAlertLayer(spinner, alphaBg);
    m.addToAlertLayer(text, alphaBg);
    // The text is in the layer but stays invisible until loadInfo() is called.
    text->setVisible(false);
    shown = true;
  }
  void hide() {
    if (!shown) return;
    auto& m = Layer3DManager::getInstance();
    m.removeToAlertLayer(spinner);
    m.removeToAlertLayer(text);
    text->setVisible(true);
    // The first show() asks for no veil, while those after a hide() ask for one unless the field
    // is set again.
    alphaBg = true;
    shown = false;
  }
  void loadInfo() { text->setVisible(true); }
  void onCleared() { shown = false; }
};

class AlertLayer : public ::testing::Test {
 protected:
  // Putting the root on a stage is what builds the layers. The assertion stops a test here if that
  // failed, before the layer pointers are used.
  void SetUp() override {
    stage->addChild(root);
    ASSERT_TRUE(m.sceneLayer);
  }
  // An object refused by the layer has another parent or none, so the parent tells whether the add
  // was accepted.
  bool holds(const DisplayObjectPtr& o) const { return o->parent() == m.alertLayer().get(); }
  double veil() const { return m.alertVeil()->alpha(); }
  bool showing() const { return m.alertLayer()->visible(); }

  // The stage and root are new for each test, while m is the one instance shared by them.
  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<core::Main3D> root = std::make_shared<core::Main3D>();
  Layer3DManager& m = Layer3DManager::getInstance();
};

TEST(Layer3DManagerSingleton, DirectConstructionFailsWithTheGuardMessage) {
  try {
    Layer3DManager direct;
    FAIL() << "constructed";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "请用 getInstance() 取实例");
  }
  EXPECT_THROW(core::LayerManager direct, std::logic_error);
  // Repeated calls must hand out the same object, since its layers and name set are shared.
  EXPECT_EQ(&Layer3DManager::getInstance(), &Layer3DManager::getInstance());
}

TEST_F(AlertLayer, SixLayersInOrderWithTheAlertLayerHiddenAndEffectsUntouchable) {
  // The child index is the stacking order, so alerts lie over windows and navigation, and global
  // effects lie over alerts.
  ASSERT_EQ(root->numChildren(), 6);
  EXPECT_EQ(root->getChildAt(0), m.sceneLayer);
  EXPECT_EQ(root->getChildAt(1), m.UILayer);
  EXPECT_EQ(root->getChildAt(2), m.NavLayer);
  EXPECT_EQ(root->getChildAt(3), m.windowLayer);
  EXPECT_EQ(root->getChildAt(4), m.alertLayer());
  EXPECT_EQ(root->getChildAt(5), m.globalEffectLayer);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(m.globalEffectLayer->touchable());
  EXPECT_EQ(m.alertLayer()->getChildAt(0), m.alertVeil());
  EXPECT_DOUBLE_EQ(m.alertVeil()->width(), 640);
  EXPECT_DOUBLE_EQ(m.alertVeil()->height(), 960);
  EXPECT_DOUBLE_EQ(veil(), 0.5);
  // The veil is a child of the alert layer but is not counted, so an empty layer reports 0.
  EXPECT_EQ(m.getAlertLayerChildNums(), 0);
}

TEST_F(AlertLayer, LayersAreBuiltOnceWhenTheRootFirstReachesTheStage) {
  // Holding the old layer keeps it alive, so a rebuilt one could not pass the comparison by
  // reusing its address.
  const auto scene = m.sceneLayer;
  root->removeFromParent();
  stage->addChild(root);
  EXPECT_EQ(m.sceneLayer, scene);
  EXPECT_EQ(root->numChildren(), 6);
}

TEST_F(AlertLayer, SecondObjectOfTheSameNameIsRefused) {
  struct Case {
    // A real name and the empty one are put through the same steps, to show that namelessness
    // gives no exemption.
    const char* name;
  } cases[] = {{"PublicAlert"}, {""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto first = box(c.name), second = box(c.name);
    m.addToAlertLayer(first);
    m.addToAlertLayer(second, false);  // refused: not even the veil changes
    EXPECT_TRUE(holds(first));
    EXPECT_FALSE(holds(second));
    EXPECT_EQ(m.getAlertLayerChildNums(), 1);
    EXPECT_DOUBLE_EQ(veil(), 0.5);
    EXPECT_TRUE(showing());
    // The name is released with the object, which lets the next case start from an empty, hidden
    // layer.
    m.removeToAlertLayer(first);
    EXPECT_FALSE(showing());
  }
}

TEST_F(AlertLayer, LoadingBarAndNamelessObjectsShareOneKey) {
  StandInBar bar;
  bar.show();
  auto nameless = box();
  m.addToAlertLayer(nameless);
  EXPECT_FALSE(holds(nameless));  // the spinner holds the nameless key
  bar.hide();
  EXPECT_EQ(m.getAlertLayerChildNums(), 0);

  m.addToAlertLayer(nameless);  // veil 0.5
  // hide() has just set this to true, so it is turned off again to make the next show() ask for a
  // veil of 0.
  bar.alphaBg = false;
  bar.show();
  // The nameless box took the key first, so only the text gets in. The bar counts as shown all the
  // same.
  EXPECT_FALSE(holds(bar.spinner));
  EXPECT_TRUE(holds(bar.text));
  EXPECT_DOUBLE_EQ(veil(), 0);  // the text's add still sets the veil
  // The nameless box and the text. The refused spinner is not counted.
  EXPECT_EQ(m.getAlertLayerChildNums(), 2);
}

TEST_F(AlertLayer, LastAddDecidesTheVeilAndRemovalsKeepIt) {
  auto a = box("A"), b = box("B");
  m.addToAlertLayer(a);
  EXPECT_DOUBLE_EQ(veil(), 0.5);
  m.addToAlertLayer(b, false);
  EXPECT_DOUBLE_EQ(veil(), 0);
  m.removeToAlertLayer(b);
  // A was added with the veil at 0.5, but the removal of B does not bring that back. Only another
  // accepted add sets the alpha.
  EXPECT_DOUBLE_EQ(veil(), 0);
  EXPECT_TRUE(showing());
}

TEST_F(AlertLayer, AddAndRemoveTwiceTogglesTheLayer) {
  auto a = box("alertWin");
  // Each pair holds the child count and whether the layer is visible, taken after every add and
  // remove.
  std::vector<std::pair<int, bool>> seen;
  for (int i = 0; i < 2; ++i) {
    m.addToAlertLayer(a);
    seen.emplace_back(m.getAlertLayerChildNums(), showing());
    m.removeToAlertLayer(a);
    seen.emplace_back(m.getAlertLayerChildNums(), showing());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {1, true}, {0, false}}));
  EXPECT_EQ(a->parent(), nullptr);
  // Removal only detaches the object. Its owner may add it again, as the second round does.
  EXPECT_FALSE(a->isDisposed());
}

TEST_F(AlertLayer, RemovingAnUnregisteredNameOrAStrangerChangesNothing) {
  StandInBar bar;
  bar.show();
  auto refused = box();  // a nameless dialog the layer refused
  m.addToAlertLayer(refused);
  // The refused box has the same empty name as the spinner. The removal must look at the object as
  // well as the name, or it would free a key that the spinner still holds.
  m.removeToAlertLayer(refused);
  EXPECT_TRUE(m.hasAlertName(""));
  EXPECT_EQ(m.getAlertLayerChildNums(), 2);
  m.removeToAlertLayer(box("neverAdded"));
  EXPECT_EQ(m.getAlertLayerChildNums(), 2);
  // Works only because the key of the spinner survived the removals above. A lost entry would
  // leave the layer visible with the spinner stuck in it.
  bar.hide();  // the spinner can still leave
  EXPECT_EQ(m.getAlertLayerChildNums(), 0);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(holds(bar.spinner));
}

TEST_F(AlertLayer, EmptyingKeepsTheVeilAndALaterAddShowsAgain) {
  auto a = box("A"), b = box("B"), c = box();
  m.addToAlertLayer(a);
  m.addToAlertLayer(b);
  m.addToAlertLayer(c);
  // Takes out the objects and their names in one go but leaves the veil as the only child, so a
  // later add finds the layer ready for use.
  m.removeAlertAllChild();
  EXPECT_EQ(m.getAlertLayerChildNums(), 0);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(m.hasAlertName("A") || m.hasAlertName("B") || m.hasAlertName(""));
  ASSERT_EQ(m.alertLayer()->numChildren(), 1);
  EXPECT_EQ(m.alertLayer()->getChildAt(0), m.alertVeil());
  m.addToAlertLayer(a);  // still usable, owned by the test
  EXPECT_TRUE(showing());
  EXPECT_EQ(m.getAlertLayerChildNums(), 1);
}

TEST_F(AlertLayer, EmptyingWhileTheBarIsUpLeavesItHiddenButReusable) {
  StandInBar bar;
  bar.show();
  // The layer removes the spinner and text without going through hide(), and the cleared signal is
  // what resets shown.
  m.removeAlertAllChild();
  EXPECT_FALSE(holds(bar.spinner));
  EXPECT_FALSE(holds(bar.text));
  EXPECT_FALSE(bar.shown);
  // Runs in full since shown is false again, and the names were freed too, so both parts are
  // accepted.
  bar.show();
  EXPECT_TRUE(holds(bar.spinner));
  EXPECT_TRUE(holds(bar.text));
  bar.loadInfo();
  EXPECT_TRUE(bar.text->visible());
  EXPECT_TRUE(showing());
}

TEST_F(AlertLayer, VeilAtAlphaZeroStillBlocksTouchesBelow) {
  auto below = box("below");
  m.sceneLayer->addChild(below);
  int belowTouches = 0, dialogTouches = 0;
  below->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([&](Event&) { ++belowTouches; }));
  auto dialog = box("PublicAlert");
  // Places the dialog at 300 to 400 on both axes, clear of the box below, which covers 0 to 100. A
  // tap at 50, 50 can then meet only the veil or that box.
  dialog->setPosition(300, 300);
  dialog->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([&](Event&) { ++dialogTouches; }));
  m.addToAlertLayer(dialog, false);
  ASSERT_DOUBLE_EQ(veil(), 0);
  stage->touches().tap(50, 50);
  EXPECT_EQ(belowTouches, 0);
  stage->touches().tap(350, 350);
  EXPECT_EQ(dialogTouches, 2);  // began and ended
  // The last object leaves and the alert layer is hidden together with its veil, so the next tap
  // reaches the box below with its two events.
  m.removeToAlertLayer(dialog);
  stage->touches().tap(50, 50);
  EXPECT_EQ(belowTouches, 2);
}

TEST_F(AlertLayer, EffectLayerPassesTouchesThrough) {
  auto below = box();
  m.sceneLayer->addChild(below);
  // The banner covers the same area as the box below and lies in a higher layer. It would take the
  // touch if the effect layer were touchable.
  m.globalEffectLayer->addChild(box("banner"));
  stage->touches().began(10, 10);
  EXPECT_EQ(stage->touches().targetOf(0), below.get());
  // The touch was begun and never ended, so it is cancelled before the test finishes.
  stage->touches().cancelAll();
}

TEST_F(AlertLayer, TwoLocksAndOneUnlockDropTheNavVeil) {
  auto chat = box("chat"), prompt = box("prompt");
  m.addToNavWithLock(chat);
  m.addToNavWithLock(prompt);
  // Two locks add one veil between them: the veil at the bottom and the two boxes make 3.
  EXPECT_EQ(m.NavLayer->numChildren(), 3);
  EXPECT_EQ(m.NavLayer->getChildAt(0), m.navVeil());
  // Locks are not counted, so the first unlock removes the veil although prompt is still in the
  // layer.
  m.reomveNavWithUnlock(chat);
  EXPECT_EQ(m.navVeil()->parent(), nullptr);
  EXPECT_EQ(prompt->parent(), m.NavLayer.get());
  EXPECT_EQ(m.NavLayer->numChildren(), 1);
}

TEST(LayerManagerUi, LayerIsPlacedOnlyWhileItHasChildren) {
  auto doc = std::make_shared<Sprite>();
  auto& lm = core::LayerManager::getInstance();
  // Names the parent for later use but adds nothing to it while the layer is empty.
  lm.createViewLayer(*doc);
  EXPECT_EQ(doc->numChildren(), 0);
  auto a = box("a");
  lm.addToUILayer(a);
  EXPECT_EQ(lm.uiLayer()->parent(), doc.get());
  // The layer still holds a, so removing an object that was never in it must not take it off doc.
  lm.removeToUILayer(box("stranger"));
  EXPECT_EQ(lm.uiLayer()->parent(), doc.get());
  // The last child leaves, and the layer goes with it. An empty layer does not stay in the display
  // list.
  lm.removeToUILayer(a);
  EXPECT_EQ(lm.uiLayer()->parent(), nullptr);
}

}  // namespace
