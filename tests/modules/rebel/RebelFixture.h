#pragma once
// The taking, rescue and rebellion pages on the sect fixture: the real pages in place of their
// stand-ins, a recording module as the other player's view, and the stand-in's request log read
// in the order the socket carried it.
#include <memory>
#include <string>
#include <vector>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/studentLoot/StudentLoot.h"
#include "modules/studentRebel/StudentRebel.h"
#include "modules/studentSave/StudentSave.h"
#include "platform/value/Value.h"
#include "support/fight/RecordingModules.h"
#include "support/sect/SectFixture.h"

namespace testsupport {

class RebelTest : public SectTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters a page directly, as the host does, and waits for the reply it asks first.
  void openPage(const char* name, const std::string& replyId, const platform::Value& arg = platform::Value());
  std::shared_ptr<modules::studentLoot::StudentLootUI> lootUI() const;
  std::shared_ptr<modules::studentSave::StudentSaveUI> saveUI() const;
  std::shared_ptr<modules::studentRebel::StudentRebelUI> rebelUI() const;
  // The decoded requests of a reply id, oldest first.
  std::vector<platform::Value> sent(const std::string& replyId);
  // Sends a request nobody answers and waits until the stand-in has it, so that every request
  // the client made before has arrived too.
  void settle();
  std::vector<std::string> toasts() const;
  std::shared_ptr<RecordingModule> other() const;
};

}  // namespace testsupport
