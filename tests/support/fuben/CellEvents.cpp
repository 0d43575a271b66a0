/*
 * Prepares the floor grid's bench for the dice and wine events and plays them from the cell's tap
 * to the server's reply. The payload builders shape the cell's data, openEvent loads and taps such
 * a cell, and reply puts an answer on the bus with no request or network involved. SetUp fills the
 * dungeon's and the shared store with plain textures first, so the popups find their pictures.
 */
#include "support/fuben/CellEvents.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "modules/common/PublicMsgMv.h"
#include "modules/fuben/Fuben.h"
#include "platform/runtime/Random.h"
#include "support/display/RenderFixture.h"

namespace testsupport::fuben {

using platform::Value;

// Tiers are keyed from 1 in the order of the stakes: {100, 200} gives "1" with money 100 and "2"
// with money 200.
Value dicePayload(int sumTimes, int times, const std::vector<int>& stakes) {
  Value list = Value::object();
  for (std::size_t i = 0; i < stakes.size(); ++i)
    list.set(std::to_string(i + 1), Value::object({{"money", stakes[i]}}));
  return Value::object({{"sum_times", sumTimes}, {"times", times}, {"list", list}});
}

// The keys come from the caller instead of being counted, so they can have gaps or stand out of
// order.
Value winePayload(int sumTimes, int times, const std::vector<std::pair<std::string, int>>& tiers) {
  Value list = Value::object();
  for (const auto& [key, vit] : tiers) list.set(key, Value::object({{"vit", vit}}));
  return Value::object({{"sum_times", sumTimes}, {"times", times}, {"list", list}});
}

// Looks under JH_SOURCE_DIR, or under the working directory when that is unset. A file that can't
// be opened gives an empty string and no failure.
std::string dungeonFixture(const std::string& rel) {
  const char* src = std::getenv("JH_SOURCE_DIR");
  std::ifstream in(std::string(src ? src : ".") + "/tools/standin/fixtures/dungeon/" + rel);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void CellEventHost::SetUp() {
  GridHost::SetUp();
  if (HasFatalFailure()) return;
  // A fixed seed makes each test draw the same random numbers from its start.
  platform::Random::instance().seed(35);
  auto& am = modules::fuben::Fuben::assetManager();
  for (const char* n : {"diceBg1", "diceBg2"}) am.addTexture(n, solidTexture(230, 80, 0x604020));
  for (const char* n : {"diceBg3", "diceBg7", "diceBg8"}) am.addTexture(n, solidTexture(200, 120, 0x402010));
  for (const char* n : {"diceBg5", "diceBg6", "diceBig1", "diceBig2", "diceSmall1", "diceSmall2"})
    am.addTexture(n, solidTexture(150, 150, 0x806040));
  for (int i = 1; i <= 4; ++i) am.addTexture("dice" + std::to_string(i), solidTexture(40, 40, 0xF0F0F0));
  for (int i = 1; i <= 6; ++i) {
    // Each face has a slightly different shade, 0xFFFFFE for 1 down to 0xFFFFF9 for 6, so a pixel
    // tells which face is drawn.
    am.addTexture("dianshu_" + std::to_string(i), solidTexture(100, 100, 0xFFFFFF - i));
    am.addTexture("diceleft_" + std::to_string(i), solidTexture(100, 100, 0xE0E0E0 + i));
  }
  for (const char* n : {"startBtn1", "startBtn2"}) am.addTexture(n, solidTexture(200, 70, 0xC04020));
  for (const char* n : {"p1", "p2", "p3", "p4"}) am.addTexture(n, solidTexture(160, 220, 0xD0A080));
  am.addTexture("wineTimes", solidTexture(80, 40, 0x802020));
  am.addTexture("wineUnkonw", solidTexture(100, 120, 0x603010));
  for (int i = 1; i <= 4; ++i) am.addTexture("yingjiu_" + std::to_string(i), solidTexture(300, 180, 0x4060A0 + i));
  am.addTexture("wineTalk1", solidTexture(20, 20, 0xFFFFFF));
  am.addTexture("wineTalk2", solidTexture(43, 35, 0xFFFFFF));
  // The shared store may already hold these names, so only the absent ones are added.
  auto& shared = core::Global::assetManager();
  for (const char* n : {"closeBtn", "silver"})
    if (!shared.getTexture(n)) shared.addTexture(n, solidTexture(60, 60, 0xA02020));
  for (const char* n : {"globalBtn4", "globalBtn5", "disableBtn"})
    if (!shared.getTexture(n)) shared.addTexture(n, solidTexture(160, 60, 0x40A040));
}

void CellEventHost::openEvent(int dataType, const Value& payload) {
  load(FloorCells().at(12, 1).at(CELL, 0, dataType, payload, 1));
  if (HasFatalFailure()) return;
  // Set on the loaded cell, since load builds it from the floor description; it has to come before
  // the tap.
  cell(CELL).data.set("isLight", 2);
  tapCell(CELL);
}

void CellEventHost::press(const platform::DisplayObjectPtr& o) {
  // One long frame lets the press lock run out, so that two presses in a row both count.
  frame(310);
  tapOn(o);
}

std::vector<std::string> CellEventHost::banners() const {
  std::vector<std::string> out;
  auto& fx = core::Layer3DManager::getInstance().globalEffectLayer;
  if (!fx) return out;
  // Other effects may share this layer, so the cast keeps only the banners; their texts come in
  // child order.
  for (int i = 0; i < fx->numChildren(); ++i)
    if (auto mv = std::dynamic_pointer_cast<modules::common::PublicMsgMv>(fx->getChildAt(i))) out.push_back(mv->text());
  return out;
}

void CellEventHost::reply(const std::string& id, const Value& body) { core::MessageManager::dispatch(id, body); }

}  // namespace testsupport::fuben
