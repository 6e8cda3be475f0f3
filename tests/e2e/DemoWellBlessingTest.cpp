// The well's blessing on the demo end to end, headless, as ExeMain runs at a fixed local time on
// the key scripts tests/e2e/keys/well-witch.txt and well-warden.txt: asked about the well, Mara
// gives a new character morale; a Hedgewitch learns Mirelight once and casts it, a Warden gains a
// modifier of his attack rolls and a ward against the marsh fever once. Saved with F3, loaded and
// saved again, the character file keeps the known spells, the modifier and the resistances.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoWellBlessingTest : public e2e::DemoPlayFixture {
 protected:
  // The key script played; no shot shows a line of an engine or script error or a warning.
  void Play(const std::string& script) {
    ASSERT_EQ(Run(script), 1);
    e2e::ExpectNoErrorRows(shots_);
  }
  // What the step after the nth typing of the text showed: the answer to it.
  const Shot& Answer(const std::string& text, int nth = 0) const {
    const size_t at = size_t(&After("text " + text, nth) - shots_.data());
    EXPECT_LT(at + 1, shots_.size());
    return shots_.at(at + 1);
  }
  // The nth statistics list, from its heading on, without the empty rows after it. The list
  // pauses when the display is full; the key after it prints the rest.
  Lines StatsList(int nth) const {
    const auto rest = &After("key CTRL+Z", nth) + 1;
    const int keysBefore = int(std::count_if(shots_.data(), rest, [](const e2e::Shot& shot) {
      return shot.step == "key SPACE";
    }));
    const Lines rows = e2e::PagedMain(shots_, "key SPACE", keysBefore);
    for (size_t i = rows.size(); i-- > 0;)
      if (rows[i] == "CMD: Stats:") return Tail(Lines(rows.begin() + long(i), rows.end()), 99);
    ADD_FAILURE() << "no statistics list";
    return {};
  }
  // The character file of a save, unpacked into a folder of the test's own.
  std::string SavedPC(const std::string& name) {
    const std::string folder = play_.File("unpacked-" + name);
    EXPECT_EQ(CFUncombineDirFiles(("save\\" + name + ".cf").c_str(), folder.c_str()), 1);
    return folder + "/pc.dat";
  }
};

// The status panel's row of a counter, e.g. "S.P.".
std::string Panel(const Shot& shot, const std::string& counter) {
  for (const std::string& row : shot.side)
    if (row.rfind(counter + "=", 0) == 0) return row.substr(counter.size() + 1);
  return "";
}

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

TEST_F(DemoWellBlessingTest, AHedgewitchLearnsMirelightOnceCastsItAndKeepsIt) {
  Play("well-witch.txt");
  const Shot& taught = Answer("WELL");
  EXPECT_EQ(Tail(taught.main, 6),
            (Lines{"> WELL", "You have gained 5 points of morale (category 1)",
                   "The water teaches you Mirelight.", "Try it now.", "You gain 25 XP", ">"}));
  EXPECT_EQ(Panel(taught, "EXP."), "0025");

  // Not a start spell, Mirelight is now among hers, and casting it costs its 6 points.
  EXPECT_EQ(Tail(After("key C").main, 5),
            (Lines{"CMD: CAST:", "1: Hearthglow (4 SP)", "2: Reedbind (9 SP)",
                   "3: Mirelight (6 SP)", "WHICH?"}));
  const Shot& cast = Answer("Mire");
  EXPECT_EQ(Tail(cast.main, 3), (Lines{"Mirelight", "A pale light rises from the water.", "CMD:"}));
  EXPECT_EQ(Panel(taught, "S.P."), "0011");
  EXPECT_EQ(Panel(cast, "S.P."), "0005");

  // Asked again, the well adds morale up to its cap but teaches nothing and gives no experience.
  const Shot& again = Answer("WELL", 1);
  EXPECT_EQ(Tail(again.main, 4), (Lines{"> WELL", "You have gained 5 points of morale (category 1)",
                                        "You already know the marsh's light.", ">"}));
  EXPECT_EQ(Panel(again, "EXP."), "0025");

  const Lines stats = StatsList(0);
  EXPECT_TRUE(Shows(stats, "SP: 5/11")) << testing::PrintToString(stats);
  EXPECT_TRUE(Shows(stats, "Morale: 10 (0 10 0)")) << testing::PrintToString(stats);
  EXPECT_EQ(StatsList(1), stats);

  const std::string saved = SavedPC("witch");
  EXPECT_EQ(LinesOf(saved, "SPELLS:"), Lines{"SPELLS: 3 1 2 3 "});
  EXPECT_EQ(LinesOf(saved, "MORALE:"), Lines{"MORALE: 10 3 0 10 0"});
  EXPECT_EQ(testsupport::ReadFile(SavedPC("witch2")), testsupport::ReadFile(saved));
}

TEST_F(DemoWellBlessingTest, AWardenGainsAModifierAndAWardOnceAndKeepsThem) {
  Play("well-warden.txt");
  EXPECT_EQ(
      Tail(Answer("WELL").main, 5),
      (Lines{"> WELL", "You have gained 5 points of morale (category 1)",
             "The cold water steadies your arm against the marsh fever.", "You gain 25 XP", ">"}));
  const Shot& again = Answer("WELL", 1);
  EXPECT_EQ(Tail(again.main, 4), (Lines{"> WELL", "You have gained 5 points of morale (category 1)",
                                        "The well has nothing more for you.", ">"}));
  EXPECT_EQ(Panel(again, "EXP."), "0025");

  // The modifier of group 1 for attack rolls, and the ward drawing one point a resist from its
  // pool of two.
  const Lines stats = StatsList(0);
  for (const char* row :
       {"Morale: 10 (0 10 0)", "Point modifiers:", " Type: AB  Points: 2  Use Max: 1",
        "Charge-based resistances:", " Type: 1  Chance: 50  Points: 1 2 (pool)"})
    EXPECT_TRUE(Shows(stats, row)) << row << " in " << testing::PrintToString(stats);
  EXPECT_EQ(StatsList(1), stats);

  const std::string saved = SavedPC("warden");
  EXPECT_EQ(LinesOf(saved, "MORALE:"), Lines{"MORALE: 10 3 0 10 0"});
  EXPECT_EQ(LinesOf(saved, "POINTCM:"), Lines{"POINTCM: MT AB GR 1 PTS 2 UM 1"});
  EXPECT_EQ(LinesOf(saved, "RESIST:"),
            Lines{"RESIST: PDEF RI 1 CH 50 TR 1 UPT 1 REF 2 ; PPOOL UC 1 TR 1 PT 2"});
  EXPECT_EQ(testsupport::ReadFile(SavedPC("warden2")), testsupport::ReadFile(saved));
}

}  // namespace
