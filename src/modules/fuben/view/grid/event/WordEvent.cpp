/*
 * Asks a question from the dungeon's table and sends the chosen answer to the server. setData
 * stores the record, loads the atlas if needed, builds the parts once and fills them; a touch goes
 * through answer, which locks the buttons' action until onReply or the timeout clears pending_. An
 * accepted reply writes the outcome and greys all answers, so a question is settled once. The
 * reply listener lives from construction to dispose, which therefore has to run before the object
 * goes.
 */
#include "modules/fuben/view/grid/event/WordEvent.h"

#include "core/Config.h"
#include "core/Global.h"
#include "core/GlobalImgLoader.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WaitBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/HeadLoader.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/event/EventAtlas.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/fs/AppDir.h"
#include "platform/ui/ImageLoader.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using core::net::NetRecvEvent;
using platform::Value;

namespace {

constexpr const char* kTrace = "fuben";
constexpr const char* ATLAS = "wordEvent";
constexpr const char* ATLAS_KEY = "wordNameBg";
// Box, picture, frame and name plate are all placed from this one rectangle, so moving it moves
// them together.
constexpr double PIC_X = 45, PIC_Y = 95, PIC_W = 140, PIC_H = 140;
constexpr double BTN_Y = 440, RESULT_Y = 495;
constexpr double BTN_X[WordEvent::ANSWERS] = {115, 300, 485};
constexpr std::uint32_t LABEL = 0xF8E589, GREY = 0x808080;
constexpr int ANSWER_SIZE = 22;

platform::ImagePtr dungeonImage(const std::string& name) { return common::kit::imageFrom(&Fuben::assetManager(), name); }

std::string textOf(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }

}  // namespace

WordEvent::WordEvent() {
  setName(NAME);
  timeout_.addTickListener(platform::Callback<>(this, &WordEvent::onTimeout));
  // Registered before anything is built, so a reply may arrive without parts to write to; onReply
  // checks for that.
  core::MessageManager::addListener(NetRecvEvent::FUBEN_GRID_EVENT_WORD, core::MsgFunc(this, &WordEvent::onReply));
}

WordEvent::~WordEvent() = default;

void WordEvent::setData(const Value& record, GridArea* grid) {
  if (disposed_) return;
  record_ = record;
  grid_ = grid;
  // One load is tried per popup. After a failed one the key picture is still missing, but the flag
  // lets the call from onAtlas go on to build instead of loading again.
  if (!Fuben::assetManager().getTexture(ATLAS_KEY) && !atlasTried_) {
    atlasTried_ = true;
    common::loadingBar(true);
    // Marks the loading bar as this popup's own, so dispose knows whether it has to take it away.
    loadingAtlas_ = true;
    loader_ = std::make_unique<platform::assets::AssetManager>();
    // Picture and description are queued under the same name, which is also the name onAtlas moves
    // into the dungeon's store.
    loader_->enqueueWithName(core::Config::RES_PATH + "fuben/wordEvent.png", ATLAS);
    loader_->enqueueWithName(core::Config::RES_PATH + "fuben/wordEvent.xml", ATLAS);
    loader_->loadQueue([cb = platform::Callback<double>(this, &WordEvent::onAtlas)](double r) { cb(r); });
    return;
  }
  if (!built_) build();
  fill();
}

void WordEvent::onAtlas(double ratio) {
  // Progress calls below 1 are ignored, and the flag lets the final one through a single time.
  if (ratio < 1 || !loader_ || !loadingAtlas_) return;
  loadingAtlas_ = false;
  common::loadingBar(false);
  if (!keepInDungeonStore(*loader_, ATLAS)) JH_TRACE(kTrace, "the word-event atlas could not be loaded");
  // The small manager stays until dispose: this runs inside its own completion.
  // A failed load still opens the question, without its frame art.
  setData(record_, grid_);
}

void WordEvent::build() {
  built_ = true;
  auto bgLeft = dungeonImage("wordBg");
  addChild(bgLeft);
  auto bgRight = dungeonImage("wordBg");
  bgRight->setScaleX(-1);
  // A scale of -1 draws to the left of x, so the mirrored half needs its far edge: with a half 300
  // wide, x 600 makes it cover 300 to 600.
  bgRight->setX(2 * bgLeft->width());
  addChild(bgRight);
  auto top1 = dungeonImage("wordTop1");
  addChild(top1);
  auto top2 = dungeonImage("wordTop2");
  top2->setX(W - top2->width());
  addChild(top2);
  auto bottom1 = dungeonImage("wordTop1");
  bottom1->setScaleY(-1);
  // Flipped upwards in the same way, so y H puts the piece's outer edge on the popup's bottom
  // line.
  bottom1->setY(H);
  addChild(bottom1);
  auto bottom2 = dungeonImage("wordTop2");
  bottom2->setScaleY(-1);
  bottom2->setPosition(W - bottom2->width(), H);
  addChild(bottom2);
  for (auto& part : {bgLeft, bgRight, top1, top2, bottom1, bottom2}) part->setTouchable(false);

  auto dark = std::make_shared<platform::Quad>(PIC_W, PIC_H, 0x101010);
  dark->setPosition(PIC_X, PIC_Y);
  dark->setTouchable(false);
  addChild(dark);
  // An empty holder between the dark square and the head frame. Pictures change with every
  // filling, and adding them here keeps them under the frame.
  pictureBox_ = std::make_shared<platform::Sprite>();
  pictureBox_->setPosition(PIC_X, PIC_Y);
  pictureBox_->setTouchable(false);
  addChild(pictureBox_);
  auto head = dungeonImage("wordHead");
  head->setPosition(PIC_X - 8, PIC_Y - 8);
  head->setTouchable(false);
  addChild(head);
  auto plate = dungeonImage(ATLAS_KEY);
  plate->setName(ATLAS_KEY);
  plate->setPosition(PIC_X - 10, PIC_Y + PIC_H + 10);
  plate->setTouchable(false);
  addChild(plate);
  titleText = common::kit::text(PIC_W + 20, 30, "", PIC_X - 10, PIC_Y + PIC_H + 16, platform::text::HAlign::Center, 22,
                                0xFFE08A);
  titleText->setName("wordTitle");
  addChild(titleText);
  detailText = common::kit::text(340, 260, "", PIC_X + PIC_W + 30, PIC_Y, platform::text::HAlign::Left, 22, 0xFFFFFF);
  detailText->setName("wordDetail");
  detailText->setWordWrap(true);
  addChild(detailText);
  closeBtn = std::make_shared<common::ButtomItem>(common::kit::texture("closeBtn"), true, W - 40, 40);
  closeBtn->sname = "close";
  closeBtn->setName("wordClose");
  addChild(closeBtn);
  for (int i = 0; i < ANSWERS; ++i) {
    // A blank caption makes the label, which each filling then sets to the answer as it stands.
    auto b = std::make_shared<common::ButtomItem>(common::kit::texture("globalBtn2"), true, BTN_X[i], BTN_Y, " ");
    b->sname = "answer";
    // Answers are longer than the kit's two-character captions.
    if (b->_text) {
      b->_text->setFontSize(ANSWER_SIZE);
      // The smaller font comes with a shift of (32 - 22) / 2 = 5 px downwards.
      b->_text->setY(b->_text->y() + (32 - ANSWER_SIZE) / 2.0);
    }
    b->setName("wordAnswer" + std::to_string(i + 1));
    addChild(b);
    answers.push_back(b);
  }
  resultText = common::kit::text(W - 90, 110, "", 45, RESULT_Y, platform::text::HAlign::Left, 20, 0xFFE08A);
  resultText->setName("wordResult");
  resultText->setWordWrap(true);
  resultText->setTouchable(false);
  addChild(resultText);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &WordEvent::onTouch));
}

void WordEvent::fill() {
  const Value payload = record_["data"];
  auto& db = FubenModel::getInstance().WordEventDB;
  const int qid = payload["qID"].toInt();
  auto it = db.find(qid);
  const std::shared_ptr<FubenWordEventVo> row = it == db.end() ? nullptr : it->second;
  // A question missing from the table loses its title, text and picture, but its answers come from
  // the payload and can still be sent.
  if (!row) JH_TRACE(kTrace, "word question ", textOf(payload["qID"]), " without a table row: no scene");

  // The answers in the order the payload lists them; the server knows them by answerID alone.
  answerIds_.assign(ANSWERS, Value());
  std::vector<std::string> captions(ANSWERS);
  int n = 0;
  const Value keyed = payload["answer"];
  std::vector<Value> listed;
  // The answers may come as an array or as an object with keys; both are brought into one list,
  // and the keys are dropped.
  if (keyed.isArray()) listed = keyed.items();
  for (const auto& m : keyed.members()) listed.push_back(m.second);
  {
    for (const auto& a : listed) {
      if (n == ANSWERS) break;
      // A broken entry is skipped without using up a slot: an object, a null and another object
      // fill buttons 0 and 1.
      if (!a.isObject()) continue;
      answerIds_[static_cast<std::size_t>(n)] = a["answerID"];
      captions[static_cast<std::size_t>(n)] = textOf(a["answerItem"]);
      ++n;
    }
  }
  for (int i = 0; i < ANSWERS; ++i) {
    auto& b = answers[static_cast<std::size_t>(i)];
    if (b->_text) b->_text->setText(captions[static_cast<std::size_t>(i)]);
    // With two answers n is 2, so buttons 0 and 1 are live and button 2 stays grey and blank.
    setAnswerEnabled(i, i < n);
  }
  titleText->setText(row ? row->title : std::string());
  detailText->setText(row ? row->detail : std::string());
  resultText->setText("");
  if (row)
    showPicture(Value(row->npc_icon), Value(row->item_icon), Value(row->icon));
  else
    showPicture(Value("0"), Value("0"), Value("0"));
  pending_ = false;
}

// Shows one picture at most, trying npc, then item, then icon. The first value that is set
// decides: if nothing can be found for it, the later ones are not tried and the dark square stays
// empty.
void WordEvent::showPicture(const Value& npc, const Value& item, const Value& icon) {
  if (picture) {
    picture->removeFromParent(true);
    picture.reset();
  }
  // The table marks an unused picture with "0", so that counts as unset just like an empty or null
  // value.
  auto set = [](const Value& v) { return !v.isNullish() && v.toText() != "0" && !v.toText().empty(); };
  auto fit = [](platform::DisplayObject& o) {
    o.setWidth(PIC_W);
    o.setHeight(PIC_H);
  };
  if (set(npc)) {
    const std::string id = npc.toText();
    if (auto t = Fuben::assetManager().getTexture("heroImg" + id)) {
      auto img = std::make_shared<platform::Image>(t);
      img->setName("heroImg" + id);
      picture = img;
    } else if (!HeadLoader::pathOf(id).empty()) {
      picture = std::make_shared<HeadLoader>(id);
    }
  } else if (set(item)) {
    if (auto t = core::Global::assetManager().getTexture("item" + item.toText())) {
      auto img = std::make_shared<platform::Image>(t);
      img->setName("item" + item.toText());
      picture = img;
    } else if (const std::string path = core::GlobalImgLoader::iconPath(item); !path.empty()) {
      auto loader = std::make_shared<core::GlobalImgLoader>();
      loader->setSource(path);
      picture = loader;
    }
  } else if (set(icon)) {
    // A JPEG, which the icon loader (compressed icons only) cannot decode: a plain loader inside
    // the app directory.
    if (auto path = core::ResourceManager::pathWithId("./Images/wordEvent/", icon, ".jpg")) {
      if (auto file = platform::fs::AppDir::resolve(*path)) {
        auto loader = std::make_shared<platform::ui::ImageLoader>();
        loader->setName("wordIcon");
        loader->setSource(file->string());
        picture = loader;
      }
    }
  }
  if (!picture) return;
  picture->setTouchable(false);
  // Forces the picture to 140 x 140 whatever its own proportions, so it fills the square behind
  // the frame.
  fit(*picture);
  pictureBox_->addChild(picture);
}

// Picture, touch and caption colour change together, so a grey button never reacts. The caption
// text itself is left alone, which keeps the answers readable after the reply.
void WordEvent::setAnswerEnabled(int i, bool on) {
  auto& b = answers[static_cast<std::size_t>(i)];
  b->changeImg(common::kit::texture(on ? "globalBtn2" : "globalBtn21"));
  b->setTouchable(on);
  if (b->_text) b->_text->setColor(on ? LABEL : GREY);
}

void WordEvent::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // Closing through the grid may release the popup while this handler is still running.
  auto self = shared_from_this();
  if (closeBtn && te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) {
    // The popup does not remove itself; closing is wholly the grid's task, so without a grid this
    // touch has no effect.
    if (grid_) grid_->closeAnswer();
    return;
  }
  // Bounded by the list as well, because it is empty until build has run and again after dispose.
  for (int i = 0; i < ANSWERS && i < static_cast<int>(answers.size()); ++i)
    if (te->getTouch(answers[static_cast<std::size_t>(i)].get(), platform::TouchPhase::Ended)) return answer(i);
}

void WordEvent::answer(int i) {
  if (pending_) return;
  const Value id = answerIds_[static_cast<std::size_t>(i)];
  if (id.isUndefined()) return;
  // Taken before sending and also without a link; either the reply or the timeout gives it back,
  // so the question cannot stay locked.
  pending_ = true;
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 48}, {"index", record_["index"]}, {"answerID", id}}));
  timeout_.reset();
  timeout_.start();
}

void WordEvent::onTimeout() { pending_ = false; }

void WordEvent::onReply(const platform::Args& a) {
  timeout_.reset();
  pending_ = false;
  const Value reply = a.empty() ? Value() : a[0];
  // On a refusal the answers stay enabled and pending_ is already cleared, so the player can
  // choose again.
  if (!reply["err"].isNullish()) return;
  const Value data = reply["data"];
  if (!data.isObject()) {
    JH_TRACE(kTrace, "word answer reply without a data record taken as refused");
    return;
  }
  if (!built_) return;
  std::string text = textOf(data["result_prompt"]);
  const Value tips = data["tipWords"];
  if (tips.isArray()) {
    // The notices are joined to the prompt with commas: prompt A with the words B and C reads
    // "A，B，C". The same list also goes out as public messages.
    for (const auto& t : tips.items()) text += "，" + textOf(t["words"]);
    core::MessageManager::dispatch(events::ModuleMsgEvent::PUBLIC_MSG, tips);
  }
  resultText->setText(text);
  for (int i = 0; i < ANSWERS; ++i) setAnswerEnabled(i, false);
  // Marks the popup's stored record as settled; the buttons were disabled just above, so no second
  // answer goes out for it.
  record_.set("status", 2);
}

void WordEvent::dispose() {
  if (disposed_) return;
  disposed_ = true;
  timeout_.reset();
  core::MessageManager::removeListener(NetRecvEvent::FUBEN_GRID_EVENT_WORD, core::MsgFunc(this, &WordEvent::onReply));
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &WordEvent::onTouch));
  if (loader_) {
    // Drops what is still queued before the loader goes, so its progress callback does not reach a
    // disposed popup.
    loader_->purgeQueue();
    loader_.reset();
  }
  // The loading bar is shared, so it is hidden only if this popup's own load was still running.
  if (loadingAtlas_) common::loadingBar(false);
  loadingAtlas_ = false;
  picture.reset();
  pictureBox_.reset();
  answers.clear();
  closeBtn.reset();
  titleText.reset();
  detailText.reset();
  resultText.reset();
  record_ = Value();
  grid_ = nullptr;
  // Comes last: the references above are just extra holds on children, and the base class then
  // takes down the display tree itself.
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
