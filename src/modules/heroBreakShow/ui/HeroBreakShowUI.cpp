/*
 * Shows one hero's growth before and after a breakthrough and sends the request for it. The
 * constructor parses the cost and gain terms, counts the owned souls and starts loading the body
 * picture; build makes the rest of the page once that load has succeeded or failed, or at once if
 * there is no path. The break button then leads through tryBreak to a request, and onReply handles
 * the answer. Closing goes by message: the page dispatches and its host destroys it, so handlers
 * hold a reference to the page while they run.
 */
#include "modules/heroBreakShow/ui/HeroBreakShowUI.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroBreakShow/HeroBreakShow.h"
#include "modules/heroTemple/TempleKit.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::heroBreakShow {

using core::MessageManager;
using data::DataManager;
using events::ModuleMsgEvent;
using heroTemple::TempleKit;
using platform::Value;

namespace {

// The three tables run in parallel: index i names the gain term, the hero's current rate field and
// the label of the same attribute, so an entry must be added or moved in all of them together.
constexpr const char* kGain[4] = {"hp", "attk", "df", "agile"};
constexpr const char* kRate[4] = {"hp_rate", "attk_rate", "df_rate", "agile_rate"};
constexpr const char* kLabel[4] = {"气血", "攻击", "防御", "身法"};

// The pointer leads into the map and holds only while that entry exists. terms_ is filled once in
// the constructor and not changed afterwards, so its results last as long as the page.
const std::string* find(const std::map<std::string, std::string>& m, const std::string& k) {
  const auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

// Splits each entry at its first colon: "hp:0.2;number:5" gives hp -> "0.2" and number -> "5".
// Values stay text, and any later colon belongs to the value.
std::map<std::string, std::string> HeroBreakShowUI::parseTerms(const Value& surmountRate) {
  std::map<std::string, std::string> out;
  if (surmountRate.isNullish()) return out;
  for (const std::string& entry : common::kit::split(surmountRate.toText(), ';')) {
    if (entry.empty()) continue;
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos) {
      JH_TRACE("break", "breakthrough term without a value skipped: ", entry);
      continue;
    }
    // emplace keeps the first value when a key comes twice.
    out.emplace(entry.substr(0, colon), entry.substr(colon + 1));
  }
  return out;
}

// Cuts the sum to one decimal instead of rounding it: 1.26 + 0.1 is 1.36, 13 whole tenths, shown
// as "1.3". A missing gain or a sum that isn't finite gives "--".
std::string HeroBreakShowUI::nextRate(const Value& rate, const std::string* gain) {
  if (!gain) return "--";
  const double sum = rate.toNumber() + Value(*gain).toNumber();
  if (!std::isfinite(sum)) return "--";
  // 0.7 + 0.2 is 8.999... tenths in binary: a hair of slack keeps the cut on the written digit.
  const double tenths = std::floor(sum * 10 + 1e-6);
  return platform::numberToText(tenths / 10 == 0 ? 0 : tenths / 10);
}

// Anything but an object is replaced by an empty record, so the field lookups below always have an
// object to work on.
HeroBreakShowUI::HeroBreakShowUI(Value hero) : hero_(hero.isObject() ? std::move(hero) : Value::object()), onReply_(this, &HeroBreakShowUI::onReply) {
  setName("heroBreakShowUI");
  common::addBackdrop(*this, 121);
  common::addPageTitle(*this, "侠客突破", 130);
  closeBtn_ = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, 600, 160);
  closeBtn_->setName("breakCloseBtn");
  closeBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakShowUI::onButton));
  addChild(closeBtn_);
  terms_ = parseTerms(hero_["surmount_rate"]);
  // Counted once, when the page opens; tryBreak and the soul box both use this number. It stays at
  // its initial value if the terms name no item.
  if (const auto* item = find(terms_, "item_id")) owned_ = DataManager::getBagNumByItemId(Value(*item));
  // The bar stays up until the picture is settled: build takes it down, or destroy does if the
  // page closes before that.
  TempleKit::showBar();
  const auto path = core::ResourceManager::pathWithId(core::Config::RES_PATH + "common/heroBody/b", hero_["hero_id"], ".jpg");
  if (!path) {
    build();
    return;
  }
  core::ResourceManager::loadTempRes(*path, core::TempResCallback(this, &HeroBreakShowUI::onBody),
                                     Value::object({{"name", "b" + hero_["hero_id"].toText()}}), false,
                                     core::TempResFailure(this, &HeroBreakShowUI::onBodyFailed));
}

HeroBreakShowUI::~HeroBreakShowUI() = default;

void HeroBreakShowUI::onBody(const core::ResContent& content, const Value& args) {
  // The picture may arrive after the page was closed or built, and must not build it then.
  if (destroyed_ || built_) return;
  const std::string name = args["name"].toText();
  auto& shared = core::Global::assetManager();
  // A picture already in the shared store is used as it is. added_ stays empty in that case, so
  // destroy won't remove a texture this page didn't put there.
  if (!shared.getTexture(name)) {
    // The surface is duplicated, so the texture gets one of its own and the loaded content keeps
    // its picture.
    auto texture = content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
    if (texture) {
      shared.addTexture(name, texture);
      added_ = name;
    }
  }
  build();
}

void HeroBreakShowUI::onBodyFailed(const Value& args) {
  // A failure still builds the page, since otherwise the waiting bar would stay and no break
  // button would appear.
  if (destroyed_ || built_) return;
  JH_TRACE("break", "body picture failed, the page goes without it: ", args["name"].toText());
  build();
}

void HeroBreakShowUI::build() {
  // Set first, so that a late load callback can't build the page a second time.
  built_ = true;
  TempleKit::hideBar();
  body_ = std::make_shared<common::BodyArea>(hero_);
  body_->setScale(CARD_SCALE);
  body_->setPosition(20, 200);
  addChild(body_);
  pro_ = std::make_shared<common::HeroProBox>();
  // The values go in before the panel is measured, so that the bounds below include them.
  pro_->setVal(hero_);
  // The panel takes the room beside the card by what it draws, not by its 395-point header box,
  // and shrinks only as far as that room asks.
  const double left = body_->x() + common::BodyArea::CARD_W * CARD_SCALE + GAP;
  const auto drawn = pro_->getBounds(pro_.get());
  const double room = 640 - GAP - left;
  if (drawn.width > room) pro_->setScale(room / drawn.width);
  // Subtracting the scaled drawn.x puts the visible edge, not the origin, on left. With drawn.x at
  // -10 and a scale of 0.8 the panel sits at left + 8. The scale must therefore be set first.
  pro_->setPosition(left - drawn.x * pro_->scaleX(), 200);
  addChild(pro_);
  auto panel = std::make_shared<platform::Image>(HeroBreakShow::assetManager().getTexture("proBg"));
  panel->setName("proBg");
  panel->setPosition(20, 550);
  addChild(panel);
  const double x0 = 40, y0 = 560;
  addChild(std::make_shared<common::GameText>(120, 26, "当前成长", x0 + 80, y0, false, "left", 18));
  addChild(std::make_shared<common::GameText>(120, 26, "突破后成长", x0 + 200, y0, false, "left", 18));
  for (int i = 0; i < 4; ++i) {
    // The four rows stand at 590, 618, 646 and 674, below the column headings at 560.
    const double y = y0 + 30 + 28 * i;
    addChild(std::make_shared<common::GameText>(80, 26, kLabel[i], x0, y, false, "left", 18));
    now_[i] = std::make_shared<common::GameText>(100, 26, "", x0 + 80, y, false, "left", 18);
    now_[i]->setText(hero_[kRate[i]].toText());
    now_[i]->setName(std::string("now_") + kGain[i]);
    addChild(now_[i]);
    next_[i] = std::make_shared<common::GameText>(100, 26, "", x0 + 200, y, false, "left", 18, false, 0x00E414);
    next_[i]->setText(nextRate(hero_[kRate[i]], find(terms_, kGain[i])));
    next_[i]->setName(std::string("next_") + kGain[i]);
    addChild(next_[i]);
  }
  const auto* number = find(terms_, "number");
  addChild(std::make_shared<common::GameText>(120, 26, "所需元神", x0 + 340, y0, false, "left", 18));
  need_ = std::make_shared<common::GameText>(80, 26, "", x0 + 460, y0, false, "left", 18);
  need_->setText(number ? *number : "0");
  need_->setName("soulNeed");
  addChild(need_);
  const auto* item = find(terms_, "item_id");
  const Value itemId = item ? Value(*item) : Value(DEFAULT_SOUL);
  Value rec = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, itemId);
  // The template record is cloned because the fields set below belong to this box alone. Without a
  // template, a record with just the id stands in.
  rec = rec.isObject() ? rec.clone() : Value::object({{"id", itemId}});
  rec.set("item_id", itemId);
  rec.set("type", 7);
  // The box shows how many souls the player owns; the number needed stands in the text above it.
  rec.set("num", static_cast<double>(owned_));
  soulBox_ = std::make_shared<common::ItemBox>(rec, true);
  soulBox_->setName("soulBox");
  soulBox_->setPosition(x0 + 370, y0 + 40);
  addChild(soulBox_);
  breakBtn_ = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 320, 760, "突破");
  breakBtn_->setName("breakBtn");
  breakBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakShowUI::onButton));
  addChild(breakBtn_);
}

void HeroBreakShowUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  auto keep = shared();
  if (e.currentTarget() == closeBtn_.get() && te->getTouch(closeBtn_.get(), platform::TouchPhase::Began)) {
    MessageManager::dispatch(ModuleMsgEvent::BREAK_INFO_CLOSE);
    return;
  }
  // The break button exists only after build, while the close button already works during loading,
  // hence the null test.
  if (breakBtn_ && e.currentTarget() == breakBtn_.get() && te->getTouch(breakBtn_.get(), platform::TouchPhase::Began))
    tryBreak();
}

void HeroBreakShowUI::tryBreak() {
  const auto* number = find(terms_, "number");
  // A missing or empty number becomes NaN and is refused like a shortage. The isfinite test is
  // needed for that, because NaN > owned_ is false. Owning exactly the number needed is enough.
  const double need = number && !number->empty() ? Value(*number).toNumber() : NAN;
  if (!std::isfinite(need) || need > static_cast<double>(owned_)) {
    TempleKit::toast(SHORT);
    // Makes the hosting list destroy this page, so nothing may follow but the return.
    MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
    return;
  }
  TempleKit::showBar(TempleKit::REPLY_WAIT_MS);
  // Listening starts before the request is sent, so that the reply can't be missed, and waiting_
  // keeps a repeated press from adding the listener again.
  if (!waiting_) MessageManager::addListener(ModuleMsgEvent::HERO_BREAK, onReply_);
  waiting_ = true;
  TempleKit::send(Value::object({{"mod", 3}, {"act", 14}, {"hero_id", hero_["id"]}}));
}

void HeroBreakShowUI::onReply(const platform::Args& args) {
  auto keep = shared();
  // The listener serves one reply and comes off before the reply is examined, so every way out
  // below leaves the page ready for another try.
  MessageManager::removeListener(ModuleMsgEvent::HERO_BREAK, onReply_);
  waiting_ = false;
  TempleKit::hideBar();
  const Value reply = args.empty() ? Value() : args.front();
  if (!reply.isObject()) {
    JH_TRACE("break", "breakthrough reply is not a record");
    return;
  }
  const Value err = reply["err"];
  // An error leaves the page open. Only the limit error is told to the player here; others just
  // end the wait.
  if (!err.isNullish()) {
    if (err.toText() == "max_surmount_times") TempleKit::toast(AT_LIMIT);
    return;
  }
  TempleKit::toast(DONE);
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void HeroBreakShowUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  MessageManager::removeListener(ModuleMsgEvent::HERO_BREAK, onReply_);
  closeBtn_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakShowUI::onButton));
  if (breakBtn_) breakBtn_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakShowUI::onButton));
  // A built page has already taken down its loading bar, so this is only for a page closed while
  // the picture was loading.
  if (!built_) TempleKit::hideBar();
  if (body_) body_->destroy();
  View::destroy();
  // The texture goes last, after the card and the view that could draw it, and only if this page
  // added it.
  if (!added_.empty()) core::Global::assetManager().removeTexture(added_);
  added_.clear();
}

}  // namespace modules::heroBreakShow
