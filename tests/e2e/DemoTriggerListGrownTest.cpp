// A save of the demo made on the marsh, loaded after the scenario has given the marsh's trigger
// list one trigger more, on the key scripts tests/e2e/keys/marsh-save.txt and
// marsh-load-play.txt: the saved trigger state no longer fits, which is told, and play goes on
// from the scenario's trigger state; the next save writes the list as it now is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"

namespace {

using e2e::Lines;

bool Shows(const Lines& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

class DemoTriggerListGrownTest : public e2e::DemoPlayFixture {
 protected:
  // The marsh's list with a fifth trigger, on a cell the party does not reach.
  void GrowMarshList() {
    std::string list = testsupport::ReadFile(play_.File("DATA1/triglist2.dat"));
    const size_t count = list.find("LIST: 4\n");
    const size_t end = list.rfind("END");
    ASSERT_NE(count, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    list.replace(end, 3, "T: 5 0 1\nP: 12 2\nSCRIPT: 1\n10 Message \"A bittern booms.\"\nEND\n\nEND");
    list.replace(count, 8, "LIST: 5\n");
    play_.Write("DATA1/triglist2.dat", list);
  }
};

TEST_F(DemoTriggerListGrownTest, ASaveOfTheShorterListPlaysOnWithAWarning) {
  ASSERT_EQ(Run("marsh-save.txt"), 1);
  EXPECT_TRUE(Shows(After("key RIGHT 2").main, "You sink to your knees in the mud."));
  e2e::ExpectNoErrorRows(shots_);
  ASSERT_EQ(e2e::LinesOf(Saved("trigsave2.dat"), "TRIGGERS:"), Lines{"TRIGGERS: 4"});
  ASSERT_EQ(e2e::LinesOf(Saved("trigsave2.dat"), "T:")[1], "T: 1 2 1");

  GrowMarshList();
  plat::headless::Reset();
  shots_.clear();
  ASSERT_EQ(Run("marsh-load-play.txt"), 1);
  const Lines& loaded = After("key 3").main;
  // The marsh's start script runs as on any load.
  EXPECT_EQ(e2e::Tail(loaded, 5),
            (Lines{"ERROR (LoadSavedTriggerList): Size 4 of saved list mismatch, 5 expected",
                   "ERROR (LoadSavedTriggerList): Trigger load of save file failed",
                   "WARNING: Could not apply trigger save save\\Default1\\trigsave2.dat",
                   "Mist hangs over the reeds.", "CMD:"}))
      << testing::PrintToString(loaded);
  // The soft patch is as the scenario has it: it gives way again.
  EXPECT_TRUE(Shows(After("key LEFT").main, "You sink to your knees in the mud."))
      << testing::PrintToString(After("key LEFT").main);
  EXPECT_EQ(e2e::LinesOf(Saved("trigsave2.dat"), "TRIGGERS:"), Lines{"TRIGGERS: 5"});
  EXPECT_EQ(e2e::LinesOf(Saved("trigsave2.dat"), "T:"),
            (Lines{"T: 0 1 0", "T: 1 2 1", "T: 2 3 0", "T: 3 4 0", "T: 4 5 0"}));
}

}  // namespace
