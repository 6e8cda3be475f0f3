// The magic commands and the character's information on the demo end to end, headless, as
// ExeMain runs at a fixed local time on the key script tests/e2e/keys/magic-info.txt: a created
// Hedgewitch leaves Reedbind without its word at no cost, casts Hearthglow, shows her statistics
// on the whole window and lists them, yells, and in the marsh marks the creatures in sight; and a
// shout on each map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::Lines;
using e2e::Shot;
using e2e::Tail;

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::kScale;
using e2e::kTile;
constexpr uint32_t kWhite = 0xFFFFFF;

// The map cells, as offsets from the party in the middle of the view, whose frame pixels of odd
// column and row are white: the checker dots of the object-state view (the frames' rows count
// from the bottom).
std::string MarkedCells(const Shot& shot) {
  std::string cells;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      bool dotted = true;
      for (int y = 0; y < kTile && dotted; y += 2)
        for (int x = 1; x < kTile && dotted; x += 2)
          dotted = (shot.picture.At(column * kCell + x * kScale, row * kCell + y * kScale) &
                    0xFFFFFF) == kWhite;
      if (dotted)
        cells += (cells.empty() ? "" : " ") + std::to_string(column - kColumns / 2) + "," +
                 std::to_string(row - kRows / 2);
    }
  return cells;
}

class DemoMagicInfoTest : public e2e::DemoPlayFixture {
 protected:
  DemoMagicInfoTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      full_ = std::make_unique<e2e::ScreenText>(*ui.fullText, 0, 0);
      fullColumns_ = ui.fullText->GetColumns();
    });
  }
  // The first step of the text from a step on.
  size_t Index(const std::string& step, size_t from = 0) const {
    for (size_t i = from; i < shots_.size(); ++i)
      if (shots_[i].step == step) return i;
    ADD_FAILURE() << "no step " << step;
    return 0;
  }
  // A row of the full-screen display with the texts at their columns.
  static std::string Row(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row;
    for (const auto& [column, text] : texts) {
      if (row.size() < size_t(column)) row.resize(size_t(column), ' ');
      row.replace(size_t(column), text.size(), text);
    }
    return row;
  }
  // Where a block aligned by its template starts: at the right, or centred.
  int Right(const std::string& text) const { return fullColumns_ - int(text.size()); }
  int Centre(const std::string& text) const { return (fullColumns_ - int(text.size())) / 2; }

  std::unique_ptr<e2e::ScreenText> full_;
  int fullColumns_ = 0;
};

TEST_F(DemoMagicInfoTest, SpellsCastStatisticsShownAndCreaturesMarked) {
  ASSERT_EQ(Run("magic-info.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  // Reedbind by the beginning of its name asks for its word; none leaves it uncast, its points
  // unspent and no turn taken.
  const size_t reed = Index("text Reed");
  EXPECT_EQ(Tail(shots_[reed + 1].main, 2), (Lines{"Reedbind", "Speak the binding word:"}));
  EXPECT_EQ(Tail(shots_[reed + 2].main, 3), (Lines{"Speak the binding word:", "", "CMD:"}));
  ASSERT_GE(shots_[reed + 2].side.size(), 6u);
  EXPECT_EQ(shots_[reed + 2].side[5], "S.P.=0011");
  // Hearthglow by its number: its message, nothing to heal or cure at full health, and four
  // points less in the status panel.
  const Shot& glow = shots_[Index("text 1", Index("text Reed")) + 1];
  EXPECT_EQ(Tail(glow.main, 6),
            (Lines{"WHICH? 1", "Hearthglow",
                   "A warm glow, like a hearth fire, spreads through you.", "No effect",
                   "No effect", "CMD:"}));
  ASSERT_GE(glow.side.size(), 6u);
  EXPECT_EQ(glow.side[5], "S.P.=0007");

  // The extended statistics on the whole window until the key; then the map's texts again.
  const Lines screen = full_->Rows(After("key Z").picture);
  ASSERT_GE(screen.size(), 11u);
  EXPECT_EQ(
      Lines(screen.begin(), screen.begin() + 4),
      (Lines{"Ayla",
             Row({{0, "Female Marshfolk Hedgewitch"}, {Right("LVL: 1  EXP: 0"), "LVL: 1  EXP: 0"}}),
             "HP: 7/7  CONDITION: GOOD", "AC: 7  ATTACK: 8 (1d6+0)"}));
  EXPECT_EQ(Lines(screen.begin() + 9, screen.begin() + 11),
            (Lines{Row({{0, "STRENGTH: 3"},
                        {Centre("AGILITY: xx"), "AGILITY: 7"},
                        {Right(" STAMINA: xx"), " STAMINA: 6"}}),
                   Row({{0, "  INTEL.: 4"},
                        {Centre("AGILITY: xx"), " WISDOM: 11"},
                        {Right(" STAMINA: xx"), "CHARISMA: 3"}})}));
  const Shot& back = After("key SPACE");
  EXPECT_EQ(back.main, glow.main);
  EXPECT_EQ(back.side, glow.side);

  EXPECT_EQ(
      Tail(e2e::PagedMain(shots_, "key SPACE", 1), 19),
      (Lines{"CMD: Stats:", "", "Name: Ayla", "Class: Hedgewitch", "Race: Marshfolk",
             "Gender: Female", "Condition: GOOD", "HP: 7/7", "LVL and XP: 1 0",
             "Attributes: 3 7 6 4 11 3", "AC: 7  Attack: 8 (1d6+0)", "Saves: 7 7 14", "SP: 7/11",
             "Morale: 0", "Weight: 3.12/18", "Weapon: Hands", "Armor: Skin", "", "CMD:"}));
  EXPECT_EQ(Tail(After("key Y").main, 3),
            (Lines{"CMD: YELL WHAT?", "Your shout rings off the village walls; nobody answers.",
                   "CMD:"}));

  // In the marsh Enter marks the creatures in sight by the state last chosen (none yet: the
  // creatures not met), white, until a key draws the map again.
  const size_t marsh = Index("key RIGHT 3");
  const Shot& marked = shots_[marsh + 1];
  EXPECT_EQ(Tail(marked.main, 2),
            (Lines{"CMD: SHOW OBJECT STATE - NOT MET", "[Press any key to continue]"}));
  // The two rats closing in along the causeway: one beside the hero, one two cells on; the great
  // heron wading by the causeway's west end behind the hero; the bog lurker in the reeds
  // south-east of the hero.
  EXPECT_EQ(MarkedCells(marked), "1,0 3,0 -3,1 1,1");
  EXPECT_EQ(MarkedCells(shots_[marsh + 2]), "");
  EXPECT_EQ(Tail(shots_[marsh + 2].main, 2), (Lines{"CMD: SHOW OBJECT STATE - NOT MET", "CMD:"}));
}

// A shout on each map of the demo is swallowed its own way: the village's walls, the marsh's
// reeds, the mine's tunnels (tests/e2e/keys/yell.txt).
TEST_F(DemoMagicInfoTest, AShoutIsLostInEachMapItsOwnWay) {
  ASSERT_EQ(Run("yell.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  const struct {
    int nth;  // of the steps "key Y", the exits' answers among them
    const char* said;
  } shouts[] = {{0, "Your shout rings off the village walls; nobody answers."},
                {2, "Your voice is lost in the reeds."},
                {4, "Your voice echoes down the dark tunnels and dies away."}};
  for (const auto& shout : shouts) {
    SCOPED_TRACE(shout.said);
    const Lines rows = After("key Y", shout.nth).main;
    EXPECT_NE(std::find(rows.begin(), rows.end(), "CMD: YELL WHAT?"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), shout.said), rows.end());
  }
}

}  // namespace
