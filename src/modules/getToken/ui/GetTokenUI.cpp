/*
 * Plays a visit of up to three calls. The button sends a request; the reply marks that call's
 * column, drops a token and moves the highlight on, until a reply ends the visit and the same
 * button leads back. Pictures load separately and may arrive before or after a reply, so playing_
 * tells a late picture whether it needs the highlight. Calls are numbered from 1 while the arrays
 * start at 0, hence the many n - 1 indexes.
 */
#include "modules/getToken/ui/GetTokenUI.h"

#include <SDL2/SDL.h>

#include "core/Config.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/WidgetTextures.h"
#include "modules/getToken/GetToken.h"
#include "modules/heroTemple/TempleKit.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/Tween.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::getToken {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using heroTemple::TempleKit;
using platform::Value;

namespace {
platform::ImagePtr ownImage(const std::string& name) {
  return std::make_shared<platform::Image>(GetToken::assetManager().getTexture(name));
}
// With the pivot in the middle, x and y name the image's centre, and a mark that changes scale
// stays centred on its column.
void centreOn(const platform::ImagePtr& img, double x, double y) {
  img->setPivotX(img->width() / 2);
  img->setPivotY(img->height() / 2);
  img->setPosition(x, y);
}
}  // namespace

GetTokenUI::GetTokenUI(const VisitRecord& record) : record_(record), onReply_(this, &GetTokenUI::onReply) {
  setName("getTokenUI");
  // phase counts calls done, so the next one is phase + 1: with phase 1, call 2 is played and the
  // button reads PROGERSS_ARR[1], "二顾".
  playing_ = record_.phase + 1;
  if (auto visit = ModuleManager::getModule(ModuleName::HERO_VISIT, false)) visit->destroy();
  else MessageManager::dispatch(ModuleMsgEvent::MODULE_HEROVISIT_DESTROY);
  MessageManager::addListener(ModuleMsgEvent::GET_TOKEN_ONCE, onReply_);

  highlightLayer_ = std::make_shared<platform::Sprite>();
  pictureLayer_ = std::make_shared<platform::Sprite>();
  markLayer_ = std::make_shared<platform::Sprite>();
  dropLayer_ = std::make_shared<platform::Sprite>();
  // This layer lies over the buttons; untouchable, it lets a falling token pass without taking
  // their touches.
  dropLayer_->setTouchable(false);
  // dropLayer_ is left out here and added after the buttons, which puts the token in front of
  // them.
  for (const auto& l : {highlightLayer_, pictureLayer_, markLayer_}) addChild(l);

  mustBtn_ = std::make_shared<common::ButtomItem>(GetToken::assetManager().getTexture("mustBtn0"), true, MUST_X, PHASE_Y);
  mustBtn_->setName("mustBtn0");
  addChild(mustBtn_);
  phaseBtn_ = std::make_shared<common::KitButton>("globalBtn1", true, PHASE_X, PHASE_Y, PROGERSS_ARR[record_.phase]);
  phaseBtn_->setName("phaseBtn");
  phaseBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GetTokenUI::onButton));
  addChild(phaseBtn_);
  addChild(dropLayer_);

  for (int n = 1; n <= 3; ++n) {
    const auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "mapImg/", record_.heroIds[n - 1], ".jpg");
    if (!path) {
      JH_TRACE("temple", "visit picture ", n, " has no usable id");
      continue;
    }
    // The tag carries the column number to the callbacks, since the three loads may finish in a
    // different order.
    core::ResourceManager::loadTempRes(*path, core::TempResCallback(this, &GetTokenUI::onPicture),
                                       Value::object({{"tag", n}}), false,
                                       core::TempResFailure(this, &GetTokenUI::onPictureFailed));
  }
}

GetTokenUI::~GetTokenUI() = default;

void GetTokenUI::destroy() {
  MessageManager::removeListener(ModuleMsgEvent::GET_TOKEN_ONCE, onReply_);
  phaseBtn_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GetTokenUI::onButton));
  // The tween's completion calls back into this view, so a token still falling is stopped first.
  if (drop_) platform::Juggler::main().removeTweens(drop_.get());
  // The images let go of their textures before these are disposed, so that none is left showing a
  // disposed texture.
  for (auto& p : pictures_)
    if (p) p->setTexture(nullptr);
  for (auto& t : textures_)
    if (t) t->dispose();
  textures_ = {};
  View::destroy();
}

int GetTokenUI::highlightColumn() const { return highlight_ && highlight_->parent() ? highlightAt_ : 0; }

std::string GetTokenUI::markAt(int n) const { return n >= 1 && n <= 3 ? markNames_[n - 1] : std::string(); }

void GetTokenUI::onPictureFailed(const Value& args) { JH_TRACE("temple", "visit picture ", args["tag"].toInt(), " failed"); }

void GetTokenUI::onPicture(const core::ResContent& content, const Value& args) {
  const int n = args["tag"].toInt();
  // A column that already has its picture is left alone; a second one would replace the entry in
  // textures_, and destroy() would then never dispose the first.
  if (n < 1 || n > 3 || pictures_[n - 1] || !content.picture) return;
  // The texture takes its surface: the loaded picture stays the loader's.
  auto texture = platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get()));
  if (!texture) return;
  textures_[n - 1] = texture;
  auto pic = std::make_shared<platform::Image>(texture);
  pic->setName("visitPic" + std::to_string(n));
  pic->setWidth(PIC_W);
  pic->setHeight(PIC_H);
  // COLUMN_X and COLUMN_Y are centres: column 1 has its left edge at 140 - 46.5 = 93.5 and its top
  // at 430 - 204 = 226.
  pic->setPosition(COLUMN_X[n - 1] - PIC_W / 2, COLUMN_Y - PIC_H / 2);
  pictureLayer_->addChild(pic);
  pictures_[n - 1] = pic;
  if (n == playing_ && !ended_) putHighlight(n);
  // The tokens this call gives, under its picture.
  const double y = COLUMN_Y + PIC_H / 2 + 8;
  auto count = std::make_shared<common::GameText>(60, 26, record_.tokenNumbers[n - 1], COLUMN_X[n - 1] - 10, y, false,
                                                  "left", 20);
  count->setName("tokenNumber" + std::to_string(n));
  pictureLayer_->addChild(count);
  if (record_.token) {
    auto icon = common::sharedImage("plate" + std::to_string(record_.token));
    // The icon's right edge stands 14 left of the column's centre and the number starts 10 left of
    // it: in column 2 that is 306 and 310, a gap of 4 whatever the icon's width.
    icon->setPosition(COLUMN_X[n - 1] - 14 - icon->width(), y);
    pictureLayer_->addChild(icon);
  }
  // Calls done before the page opened get their mark here, without animation; those played on the
  // page get theirs from onReply.
  if (n <= record_.phase) putMark(n, "res1", false);
}

// One image serves all columns: it is made on first use and afterwards just moved.
void GetTokenUI::putHighlight(int n) {
  if (!highlight_) highlight_ = ownImage("progressBg");
  highlight_->setName("progressBg");
  centreOn(highlight_, COLUMN_X[n - 1], COLUMN_Y);
  if (!highlight_->parent()) highlightLayer_->addChild(highlight_);
  highlightAt_ = n;
}

// Replaces the column's earlier mark. n is used as an index unchecked, so callers must pass 1 to
// 3.
void GetTokenUI::putMark(int n, const std::string& texture, bool animate) {
  if (marks_[n - 1]) marks_[n - 1]->removeFromParent(true);
  auto mark = ownImage(texture);
  mark->setName(texture);
  centreOn(mark, COLUMN_X[n - 1], COLUMN_Y);
  markLayer_->addChild(mark);
  marks_[n - 1] = mark;
  markNames_[n - 1] = texture;
  if (!animate) return;
  mark->setScale(1.5);
  auto tween = platform::Tween::create(0.2);
  // The value is read through scaleX but written through setScale, so both axes shrink together
  // from 1.5 to 1 in 0.2 seconds.
  tween->animate(mark, &platform::Image::scaleX, &platform::Image::setScale, 1.0);
  platform::Juggler::main().add(tween);
}

void GetTokenUI::dropToken(int phase, int token) {
  if (token == 0) return;
  // onDropDone removes whatever drop_ holds, so an earlier fall must be stopped or its completion
  // would take away the new token.
  if (drop_) {
    platform::Juggler::main().removeTweens(drop_.get());
    drop_->removeFromParent(true);
  }
  drop_ = common::sharedImage("plate" + std::to_string(token));
  drop_->setName("tokenDrop");
  drop_->setPosition(DROP_START_X[phase - 1], DROP_START_Y);
  dropLayer_->addChild(drop_);
  auto tween = platform::Tween::create(1.0, platform::Transitions::EASE_OUT_BOUNCE);
  // The start depends on the call, the end on the token: token 3 from call 2 goes from x 282 to
  // 273 while y goes from 639 to 780.
  tween->animate(drop_, &platform::Image::x, &platform::Image::setX, DROP_END_X[token - 1]);
  tween->animate(drop_, &platform::Image::y, &platform::Image::setY, DROP_END_Y);
  tween->onComplete(platform::Callback<>(this, &GetTokenUI::onDropDone));
  platform::Juggler::main().add(tween);
}

void GetTokenUI::onDropDone() {
  if (!drop_) return;
  drop_->removeFromParent(true);
  drop_.reset();
}

void GetTokenUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(phaseBtn_.get(), platform::TouchPhase::Ended)) return;
  if (ended_) return back();
  TempleKit::showBar();
  TempleKit::send(Value::object({{"mod", 3}, {"act", 18}, {"visit_type", 0}}));
}

void GetTokenUI::onReply(const platform::Args& args) {
  // Comes before the checks, so a reply that is then ignored still ends the wait begun in
  // onButton.
  TempleKit::hideBar();
  const Value data = args.empty() ? Value() : args.front()["data"];
  if (!data.isObject()) {
    JH_TRACE("temple", "phase reply without a data record");
    return;
  }
  const int phase = data["phase"].toInt();
  // putMark and dropToken index their arrays with phase - 1, so a value outside 1 to 3 must stop
  // here.
  if (phase < 1 || phase > 3) {
    JH_TRACE("temple", "phase reply for phase ", phase, ": ignored");
    return;
  }
  // A zero number ends the visit at this call: another mark, no token, and the button becomes the
  // way back.
  if (data["number"].toInt() == 0) {
    putMark(phase, "res2", true);
    ended_ = true;
    phaseBtn_->setCaption(common::ButtomItem::spacedCaption("返回"));
    return;
  }
  putMark(phase, "res1", true);
  dropToken(phase, TempleKit::tokenNumber(data["item_id"]));
  if (data["visit_end"].toInt() == 1) {
    ended_ = true;
    phaseBtn_->setCaption(common::ButtomItem::spacedCaption("返回"));
    return;
  }
  // Call 3 has no successor, and PROGERSS_ARR[3] would lie past the end.
  if (phase >= 3) return;
  playing_ = phase + 1;
  // Index phase is the next call's column. If its picture has not arrived, onPicture sets the
  // highlight later by playing_.
  if (pictures_[phase]) putHighlight(phase + 1);
  phaseBtn_->setCaption(common::ButtomItem::spacedCaption(PROGERSS_ARR[phase]));
}

void GetTokenUI::back() {
  // Keeps the view alive while its own module is destroyed below, in the middle of this method.
  auto keep = shared();
  ModuleManager::enterModule(ModuleName::HERO_VISIT);
  if (auto self = ModuleManager::getModule(ModuleName::GET_TOKEN, false)) self->destroy();
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string(ModuleName::HERO_VISIT));
}

}  // namespace modules::getToken
