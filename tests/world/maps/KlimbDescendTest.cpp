// KLIMB and DESCEND on the maps of the location game: by ladders and shafts on the party's cell,
// by stairs in the ground that lead where the map lets them, and what each refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LocationGame.h"
#include "framework/Print.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// The direction KlimbDescend takes; a value such as 2 is refused with 0.
constexpr int kKlimb = 0, kDescend = 1;

// Puts the party on a map, lays a ladder, shaft or stairs under it and calls KlimbDescend. The
// return value is 1 for a refusal as well as for a climb, so the map, the cell, borderDir and the
// printed lines tell what happened.
class KlimbDescendTest : public ::testing::Test, public LocationGame {
 protected:
  // Writes to the map that is current, at the party's cell, so it has to run after StartAt.
  void StairsUnderfoot() { game.curMap->grid->SetCell(&kStairTile, game.pcX, game.pcY); }
};

TEST_F(KlimbDescendTest, TheWayUpOrDownOfTheCell) {
  struct Arrival {
    uint16_t map;
    int x, y;
    uint8_t borderDir;
  };
  // A refusal leaves the party on 2 3 with borderDir at the 0 set before the call; a climb sets it
  // to 4 for up and 5 for down.
  const Arrival stays{kFrom, 2, 3, 0};
  const struct {
    const char* what;
    const char* mapData;  // of map 7, where the party stands on 2 3
    int direction;
    Arrival arrival;
    Lines printed;
    std::function<void()> set;
  } cases[] = {
      {"nothing to climb", "", kKlimb, stays, {"KLIMB-WHAT?", "CMD:"}, [] {}},
      {"KLIMB on a ladder down",
       "",
       kKlimb,
       stays,
       {"KLIMB-WHAT?", "CMD:"},
       [this] { PlaceLocation(1, kLadderDown, 2, 3); }},
      {"DESCEND on a ladder down",
       "",
       kDescend,
       {kTo, 2, 3, 5},
       {"DESCEND-Ladder down", "CMD:"},
       [this] { PlaceLocation(1, kLadderDown, 2, 3)->linkMap = kTo; }},
      {"DESCEND on a shaft not filled in takes the shaft's other end",
       "",
       kDescend,
       {kTo, 4, 6, 5},
       {"DESCEND-Shaft bottom", "CMD:"},
       [this] {
         // The shaft underfoot only points to slot 2. Name, map and target cell are all taken from
         // there, so the party lands on 4 6 and not on 2 3.
         PlaceLocation(1, kShaft, 2, 3)->nextLocation = 2;
         CLocationObj* bottom = Put(game.locations, 2, kShaft, 9, 9);  // not shown
         bottom->Bind(2, game.locationDefs->Get(kShaft));
         bottom->name.Replace("Shaft bottom");
         bottom->linkMap = kTo;
         bottom->targetX = 4;
         bottom->targetY = 6;
       }},
      {"a shaft filled in for the way up is filled in anew for the way down",
       "UPMAP: 2\nDOWNMAP: 8\n",
       kDescend,
       {kTo, 2, 3, 5},
       {"DESCEND-Shaft", "CMD:"},
       [this] {
         CLocationObj* shaft = PlaceLocation(1, kShaft, 2, 3);
         shaft->linkMap = kAbove;
         // Stands for a shaft already used upwards. Its link still names kAbove, so arriving in
         // kTo shows that DOWNMAP was read again.
         shaft->filledIn = 1;
       }},
      {"stairs in the ground of a map with UPMAP",
       "UPMAP: 2\n",
       kKlimb,
       {kAbove, 2, 3, 4},
       {"KLIMB-Stone stairs", "The stairs come out in a cellar.", "CMD:"},
       [this] { StairsUnderfoot(); }},
      // The turn passes on the stairs, whose effect is no power.
      {"stairs in the ground of a map without a way up",
       "",
       kKlimb,
       stays,
       {"KLIMB", "Steep stairs lead up into the rock.", "CMD:"},
       [this] { StairsUnderfoot(); }},
      {"DESCEND the stairs up",
       "UPMAP: 2\nDOWNMAP: 8\n",
       kDescend,
       stays,
       {"DESCEND-WHAT?", "CMD:"},
       [this] { StairsUnderfoot(); }},
      {"aboard a boat the stairs are for those on foot",
       "UPMAP: 2\n",
       kKlimb,
       stays,
       {"KLIMB-ONLY ON FOOT!", "CMD:"},
       [this] {
         StairsUnderfoot();
         game.activeChar->vehicle = game.CreateVehicle(kBoat);
       }},
  };
  // Only after a move: the climb counts as one.
  WriteMapData(kAbove, "TRIGGERLIST: 2\n");
  // The trigger lies on 2 3 of the map above, where the climb by the stairs ends, so only that
  // case prints its message.
  Write("triglist2.dat",
        "LIST: 1\nT: 1\nP: 2 3\nMOVEONLY\nSCRIPT: 4\n10 Message \"The stairs come out in a "
        "cellar.\"\n"
        "END\nEND\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMapData(kFrom, c.mapData);
    StartAt(kFrom, 2, 3);
    // The cases share one game. A boat or a borderDir of 4 or 5 left by one case would spoil the
    // next.
    game.activeChar->vehicle.reset();
    game.borderDir = 0;
    // Runs after StartAt because the set-ups work on the current map and its location list.
    c.set();
    EXPECT_EQ(game.KlimbDescend(c.direction), 1);
    EXPECT_EQ(MapID(), c.arrival.map);
    EXPECT_EQ(game.pcX * 100 + game.pcY, c.arrival.x * 100 + c.arrival.y);
    EXPECT_EQ(game.borderDir, c.arrival.borderDir);
    EXPECT_EQ(Printed(), c.printed);
    PrintNewLine();  // after the prompt
  }
}

// Two exit points are stacked, kAbove first and kFrom last. The ladder has no link of its own
// here, so the climb takes the last one, to 10 10. That empties exitMap2 and leaves kAbove in
// exitMap for a later way out.
TEST_F(KlimbDescendTest, AnUpRecordThatLeadsBackTakesTheInnermostExitPointOnce) {
  game.PushExitPoint(kAbove, 3, 3);
  game.PushExitPoint(kFrom, 10, 10);
  StartAt(kTo, 8, 8);
  PlaceLocation(1, kLadderUp, 8, 8);
  EXPECT_EQ(game.KlimbDescend(kKlimb), 1);
  EXPECT_EQ(MapID(), kFrom);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 1010);
  EXPECT_EQ(game.exitMap2, 0);
  EXPECT_EQ(game.exitMap, kAbove);
  EXPECT_EQ(Printed(), (Lines{"KLIMB-Ladder", "CMD:"}));
}

TEST_F(KlimbDescendTest, OnlyInPlayAndOnlyUpOrDown) {
  StartAt(kFrom, 2, 3);
  EXPECT_EQ(game.KlimbDescend(2), 0);
  game.inPlay = 0;
  // Out of play the command returns 1 but does nothing, whereas the bad direction above gives 0.
  // Neither prints a line.
  EXPECT_EQ(game.KlimbDescend(kKlimb), 1);
  EXPECT_EQ(Printed(), Lines{});
  EXPECT_EQ(game.CheckVehicleUseLocation(nullptr), 0);
  EXPECT_EQ(Printed(), (Lines{"", "ERROR (CheckVehicleUseLocation): Missing param(s)"}));
}

}  // namespace
