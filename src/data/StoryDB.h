#pragma once
// Plot lines by plot id, from the reply "07004" (request {mod 7, act 4}).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/net/NetRecvEvent.h"
#include "data/StageTables.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace data {

class StoryDB : public platform::HasLife {
 public:
  static constexpr const char* REPLY = core::net::NetRecvEvent::STORY_DB;
  using Lines = std::vector<std::shared_ptr<TalkVO>>;

  static StoryDB& getInstance();
  static inline bool isParse = false;

  // Lines keep table order. A plot present in the reply gets exactly the reply's lines
  // (a second reply does not append them again); then "30512" is dispatched.
  void parse(const platform::Value& reply);
  // The plot's lines; empty for a plot without lines.
  const Lines& getStory(int plotId) const;
  void clear();

  // The head picture id of a line: "0" stands for the main hero's template id.
  static std::string headIdOf(const TalkVO& line);

  std::map<int, Lines> db;

 private:
  StoryDB();
  void onReply(const platform::Args& args);
};

}  // namespace data
