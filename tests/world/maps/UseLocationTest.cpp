// Using a location on the maps of the location game: where each link type, position type and
// direction type takes the party, the exit points it pushes and pops, the arrival cell set
// right, the location's script and messages, and a use whose location is gone with its map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LocationGame.h"
#include "platform/Platform.h"
#include "world/maps/MapBuffer.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Drives CGame::UseLocation from a small set of prepared maps and checks where the party ends up,
// which exit points remain and what was printed. Most tests start on map 7 with StartAt, set up a
// location of their own or take one from the map's list, use it, and compare map, cell and lines.
// Map data and scripts have to be written before the step that loads them. Failing uses are
// checked as closely as working ones, since some leave the party in place and others fail only
// after the map has changed.
class UseLocationTest : public ::testing::Test, public LocationGame {};

TEST_F(UseLocationTest, EachLinkTypeTakesThePartyWhereItLeads) {
  // Each row edits a fresh location through set and then gives the expected return value, map,
  // cell, first exit level and printed lines. What set leaves alone keeps the value that the
  // Location helper gave it, which is a NORMAL link.
  const struct {
    const char* what;
    int x, y;  // on map 7
    uint8_t borderDir;
    std::function<void(CGame&, CLocationObj&)> set;
    int result;
    uint16_t map;
    int pcX, pcY;
    uint16_t exitMap;  // level 1 afterwards
    Lines printed;
  } cases[] = {
      {"NORMAL to this map moves the party on it, after the map's exit script",
       2,
       3,
       0,
       [](CGame& g, CLocationObj& l) {
         // The exit script runs although the party stays on the same map, and its one line proves
         // it.
         g.curMapData->EXITSCRIPT = 7;
         l.linkMap = kFrom;
         l.targetX = 5;
         l.targetY = 9;
       },
       1,
       kFrom,
       5,
       9,
       0,
       {"script 7"}},
      {"a target beyond this map's width",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkMap = kFrom;
         // On the party's own map a target out of range is refused and nobody moves. The same
         // mistake on another map is only corrected to 0 with a warning, as the rows for arrivals
         // beyond the width and above the map show.
         l.targetX = 16;
         l.targetY = 9;
       },
       0,
       kFrom,
       2,
       3,
       0,
       {"ERROR (Use Location): X position 16 out of bounds"}},
      {"a target below this map's top",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkMap = kFrom;
         // targetY is left as the helper made it, and the error line shows that this is -1.
         l.targetX = 4;
       },
       0,
       kFrom,
       2,
       3,
       0,
       {"ERROR (Use Location): Y position -1 out of bounds"}},
      {"EXIT with OFFSET: one cell past the exit point, which it pops",
       2,
       3,
       0,
       [](CGame& g, CLocationObj& l) {
         // The offset counts from the exit point and not from the party's cell: 10 10 plus 0 1
         // gives 10 11. The exit map is 0 afterwards because the point was used up.
         g.PushExitPoint(kTo, 10, 10);
         l.linkType = kLinkTypeExit;
         l.posType = kPosTypeOffset;
         l.targetX = 0;
         l.targetY = 1;
       },
       1,
       kTo,
       10,
       11,
       0,
       {}},
      {"NORMAL to another map with OFFSET",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         // Here the offset counts from the cell the party leaves: 2 + 2 and 3 + 3 give 4 6.
         l.linkMap = kTo;
         l.posType = kPosTypeOffset;
         l.targetX = 2;
         l.targetY = 3;
       },
       1,
       kTo,
       4,
       6,
       0,
       {}},
      {"OFFSET on the row the party keeps",
       10,
       10,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkMap = kTo;
         l.posType = kPosTypeOffset;
         l.targetX = 2;
         l.targetY = -1;
       },
       1,
       kTo,
       4,
       9,
       0,
       {}},
      {"ENTER takes the new map's start whatever POSTYPE says, and pushes the exit point",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkType = kLinkTypeEnter;
         l.linkMap = kTo;
         l.posType = kPosTypeGiven;
         // The target 3 3 is there only to be ignored: the party lands on the start, 8 8.
         l.targetX = l.targetY = 3;
       },
       1,
       kTo,
       8,
       8,
       kFrom,
       {}},
      {"BORDER after a step east: the west border's start",
       2,
       3,
       1,
       [](CGame&, CLocationObj& l) {
         // Going east means coming in on the west side, so direction 1 picks the opposite border's
         // start, 0 5. The given target 3 3 has no effect.
         l.linkType = kLinkTypeBorder;
         l.linkMap = kTo;
         l.posType = kPosTypeGiven;
         l.targetX = l.targetY = 3;
       },
       1,
       kTo,
       0,
       5,
       0,
       {}},
      {"BORDER after climbing: the down record's start",
       2,
       3,
       4,
       [](CGame&, CLocationObj& l) {
         l.linkType = kLinkTypeBorder;
         l.linkMap = kTo;
       },
       1,
       kTo,
       9,
       9,
       0,
       {}},
      {"ENTERBORDER past a walled west start to the north one",
       2,
       3,
       1,
       [](CGame&, CLocationObj& l) {
         // The border start opposite to the step is tried first, and a walled one gives way to
         // another border's start, here 5 0. Like ENTER, this link pushes an exit point, so level
         // 1 holds the map left.
         l.linkType = kLinkTypeEnterBorder;
         l.linkMap = kWestWalled;
       },
       1,
       kWestWalled,
       5,
       0,
       kFrom,
       {}},
      {"ENTERBORDER with every start walled keeps the map's start",
       2,
       3,
       1,
       [](CGame&, CLocationObj& l) {
         // With no border start free the use still succeeds, on the map's own start 8 8.
         l.linkType = kLinkTypeEnterBorder;
         l.linkMap = kAllWalled;
       },
       1,
       kAllWalled,
       8,
       8,
       kFrom,
       {}},
      {"an object link to a location of the new map",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkType = kLinkTypeObject;
         l.linkMap = kTo;
         l.targetObject = 3;
       },
       1,
       kTo,
       7,
       9,
       0,
       {}},
      {"an object link to a location the new map lacks",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkType = kLinkTypeObject;
         l.linkMap = kTo;
         // The missing location is noticed only after the new map is loaded. The use returns 0,
         // but the party is not taken back and stands on the new map's start.
         l.targetObject = 2;
       },
       0,
       kTo,
       8,
       8,
       0,
       {"ERROR (Use Location): Destination object undefined"}},
      {"an arrival beyond the width",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkMap = kTo;
         l.targetX = 20;
         l.targetY = 4;
       },
       1,
       kTo,
       0,
       4,
       0,
       {"WARNING (Use Location): X position 20 out of bounds, using 0 instead"}},
      {"an arrival above the map",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         l.linkMap = kTo;
         l.posType = kPosTypeGiven;
         l.targetX = 4;
         l.targetY = -3;
       },
       1,
       kTo,
       4,
       0,
       0,
       {"WARNING (Use Location): Y position -3 out of bounds, using 0 instead"}},
      {"a walled arrival goes to the alternative start",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) {
         // The target 6 6 is a wall on this map, so the party gets the alternative start 3 3.
         l.linkMap = kAltStart;
         l.targetX = l.targetY = 6;
       },
       1,
       kAltStart,
       3,
       3,
       0,
       {}},
      {"but not by EXIT",
       2,
       3,
       0,
       [](CGame& g, CLocationObj& l) {
         // The same walled cell, reached by an exit point, is kept: the party stands on 6 6.
         g.PushExitPoint(kAltStart, 6, 6);
         l.linkType = kLinkTypeExit;
       },
       1,
       kAltStart,
       6,
       6,
       0,
       {}},
      {"CSHIFT moves a walled arrival to a free neighbour",
       2,
       3,
       0,
       [](CGame& g, CLocationObj& l) {
         g.PushExitPoint(kAltStart, 6, 6);
         l.linkType = kLinkTypeExit;
         // With 6 6 walled, the first neighbour tried is the one to the south, 6 7, and it is
         // free.
         l.collisionShift = 1;  // south first
       },
       1,
       kAltStart,
       6,
       7,
       0,
       {}},
      {"a sign",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) { l.message.Replace("Read me.\nTwice."); },
       1,
       kFrom,
       2,
       3,
       0,
       {"Read me.", "Twice."}},
      {"no map and nothing to read",
       2,
       3,
       0,
       [](CGame&, CLocationObj&) {},
       0,
       kFrom,
       2,
       3,
       0,
       {"ERROR (Use Location): Illegal link map value 0"}},
      {"EXIT without an exit point",
       2,
       3,
       0,
       [](CGame&, CLocationObj& l) { l.linkType = kLinkTypeExit; },
       0,
       kFrom,
       2,
       3,
       0,
       {"ERROR (Use Location): Illegal link map value 0"}},
  };
  WriteScript(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(kFrom, c.x, c.y);
    game.borderDir = c.borderDir;
    // Cleared before set runs, because some rows push an exit point there. Clearing later would
    // wipe it, and not clearing would let one row's leftovers into the next.
    game.exitMap = game.exitMap2 = game.exitMap3 = 0;
    std::unique_ptr<CLocationObj> location = Location(kDoor, c.x, c.y);
    c.set(game, *location);
    EXPECT_EQ(game.UseLocation(location.get()), c.result);
    EXPECT_EQ(MapID(), c.map);
    EXPECT_EQ(game.pcX, c.pcX);
    EXPECT_EQ(game.pcY, c.pcY);
    EXPECT_EQ(game.exitMap, c.exitMap);
    EXPECT_EQ(Printed(), c.printed);
    // The figure and the view went with the party.
    EXPECT_EQ(game.activeChar->creature->x * 100 + game.activeChar->creature->y,
              game.pcX * 100 + game.pcY);
    int viewX = 0, viewY = 0;
    overhead.GetPosition(&viewX, &viewY);
    // x * 100 + y packs a cell into one number, 10 11 as 1011, so one comparison covers both
    // coordinates.
    EXPECT_EQ(viewX * 100 + viewY, game.pcX * 100 + game.pcY);
  }
}

TEST_F(UseLocationTest, TheWayInIsTheWayOut) {
  StartAt(kFrom, 10, 10);
  std::unique_ptr<CLocationObj> in = Location(kDoor, 10, 10);
  in->linkType = kLinkTypeEnter;
  in->linkMap = kTo;
  EXPECT_EQ(game.UseLocation(in.get()), 1);
  EXPECT_EQ(MapID(), kTo);
  // The map goes in front of the packed cell: map 7 at 10 10 is 71010.
  EXPECT_EQ(game.exitMap * 10000 + game.exitX * 100 + game.exitY, kFrom * 10000 + 1010);
  // This door stands on 8 8, where ENTER put the party. It names no map, since the way back comes
  // from the exit point alone.
  std::unique_ptr<CLocationObj> out = Location(kDoor, 8, 8);
  out->linkType = kLinkTypeExit;
  EXPECT_EQ(game.UseLocation(out.get()), 1);
  EXPECT_EQ(MapID(), kFrom);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 1010);
  EXPECT_EQ(game.exitMap, 0);
  EXPECT_EQ(Printed(), Lines{});
}

TEST_F(UseLocationTest, AFailedArrivalLeavesThePartyWhereItWasWithItsWayBack) {
  StartAt(kFrom, 2, 3);
  game.PushExitPoint(kAltStart, 6, 6);
  std::unique_ptr<CLocationObj> door = Location(kDoor, 2, 3);
  door->linkType = kLinkTypeEnter;
  door->linkMap = kNoGrid;
  // An ENTER link with the exit flag both pops a point and pushes one, so a failed arrival has two
  // changes to undo.
  door->linkFlags = kLinkExit;
  EXPECT_EQ(game.UseLocation(door.get()), 0);
  EXPECT_EQ(MapID(), kFrom);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 203);
  // The one it pushed is gone, the one it popped back.
  EXPECT_EQ(game.exitMap, kAltStart);
  EXPECT_EQ(game.exitMap2, 0);
  const Lines printed = Printed();
  // The end() - 2 below needs at least two lines. Only the last two are compared, so whatever the
  // loading prints before them does not matter.
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()),
            (Lines{"ERROR (Use Location): Load/apply map failed",
                   "ERROR (Use Location): Map change failed; back on map 7"}));
  EXPECT_EQ(game.inPlay, 1);
}

// A map whose save fails is not left through a location: the party stays with the way back it
// had, and the buffering the location asks for does not wait for the next map.
TEST_F(UseLocationTest, AMapWhoseSaveFailsIsNotLeft) {
  // SAVE makes leaving this map depend on writing it out. It has to be in the map data before
  // StartAt loads the map.
  WriteMapData(kFrom, "SAVE: 1\n");
  StartAt(kFrom, 2, 3);
  std::filesystem::create_directories(dir.File("save/Default1"));
  std::unique_ptr<CLocationObj> door = Location(kDoor, 2, 3);
  door->linkType = kLinkTypeEnter;
  door->linkMap = kTo;
  // The request for buffering sits on the definition. It must not stay pending after the refused
  // use, which the check of cBuffering below covers.
  door->def->buffering = 1;
  plat::FailRenames(1);
  EXPECT_EQ(game.UseLocation(door.get()), 0);
  // Switched off again before the second use further down, which needs its save to succeed.
  plat::FailRenames(0);
  EXPECT_EQ(MapID(), kFrom);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 203);
  EXPECT_EQ(game.exitMap, 0);
  EXPECT_EQ(game.cBuffering, 0);
  EXPECT_EQ(game.securityCheckPending, 0);
  const Lines printed = Printed();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), "ERROR (LeaveMap): Map 7 could not be saved; the party stays on it");
  // Once the save goes through, the party is on its way.
  EXPECT_EQ(game.UseLocation(door.get()), 1);
  EXPECT_EQ(MapID(), kTo);
  EXPECT_EQ(game.exitMap, kFrom);
}

// The location is one of the map's own, freed with its list when the next map comes: what the
// arrival reads of it was taken before.
TEST_F(UseLocationTest, TheArrivalReadsNothingOfTheLocationLeftBehind) {
  // A gate to the location 3 of map 8, which stands for a wall: the party shifts south of it,
  // where a trigger waits.
  WriteMapData(kFrom,
               "LLIST: 2\nL: 1 1 2 3; \"Gate\"\n  OBJLINK: 8 3 1\n  CSHIFT: 1\n  DOTRIGGERS\n"
               "  CHECKTRIGGERS\nEND\n");
  WriteMapData(kTo, "TRIGGERLIST: 1\nLLIST: 4\nL: 3 1 7 9; \"<NULL>\"\nEND\n");
  Write("triglist1.dat",
        "LIST: 1\nT: 1\nP: 7 10\nSCRIPT: 4\n10 Message \"A loose stone rattles.\"\nEND\nEND\n");
  StartAt(kFrom, 2, 3);
  // This location belongs to the map's list, unlike the ones the test owns through a unique_ptr.
  // The pointer is dead once UseLocation has changed the map, so nothing after that call may touch
  // gate.
  CLocationObj* gate = game.GetLocationAt(2, 3, false);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(game.UseLocation(gate), 1);
  EXPECT_EQ(MapID(), kTo);
  // The linked location is on 7 9, and the shift south gives 7 10, the trigger's cell. Its message
  // below shows that the arrival checked triggers there and not on 7 9.
  EXPECT_EQ(game.pcX * 100 + game.pcY, 710);
  EXPECT_EQ(game.arrivalKind, arrival::BORDER);
  EXPECT_EQ(game.borderDir, 255);
  EXPECT_EQ(Printed(), Lines{"A loose stone rattles."});
}

TEST_F(UseLocationTest, TheExitPointOfAMapLeftForItsBufferNamesTheMapAndTheCell) {
  WriteMapData(kFrom, "GROUP: 1\nMBUFFER: 1\nLLIST: 2\nL: 1 1 2 3; \"Gate\" 8 4 4\n  ENTER\nEND\n");
  WriteMapData(kTo, "GROUP: 1\n");
  StartAt(kFrom, 2, 3);
  CLocationObj* gate = game.GetLocationAt(2, 3, false);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(game.UseLocation(gate), 1);
  EXPECT_EQ(MapID(), kTo);
  EXPECT_EQ(game.pcX * 100 + game.pcY, 404);
  // Map 7 was kept in memory by its MBUFFER line. The exit point must still name the gate's cell,
  // 2 3, which packs to 70203.
  ASSERT_NE(game.memBufferedMaps->FindBuffer(kFrom), nullptr);
  EXPECT_EQ(game.exitMap * 10000 + game.exitX * 100 + game.exitY, kFrom * 10000 + 203);
  EXPECT_EQ(Printed(), Lines{});
}

TEST_F(UseLocationTest, TheScriptAndTheMessagesComeInTheirOrder) {
  Write("script20.dat", "SCRIPT: 2\n10 Message \"The bolt sticks.\"\n20 BREAK ABORT\nEND\n");
  Write("script21.dat", "SCRIPT: 1\n10 Message \"The bolt slides.\"\nEND\n");
  // The start script of the new map prints a line that marks the moment of arrival between the two
  // messages.
  WriteScript(9);
  WriteMapData(kTo, "STARTSCRIPT: 9\n");
  // The texts are set on the shared definition, so each door made in the loop below has them. The
  // rows that stop at the script show that neither text is said unless the party travels.
  CLocationDef& def = *game.locationDefs->Get(kDoor);
  def.beforeText.Replace("Down the steps.");
  def.afterText.Replace("At the bottom.\nIt is cold.");
  const struct {
    const char* what;
    uint16_t script;
    int result;
    uint16_t map;
    Lines printed;
  } cases[] = {
      {"a script that ends with ABORT keeps the party", 20, 1, kFrom, {"The bolt sticks."}},
      {"a missing script",
       22,
       0,
       kFrom,
       {"ERROR (RunScript): Could not load script 22",
        "ERROR (UseLocation): Location script failed (22)"}},
      {"the script, the before-message, the arrival, the after-message",
       21,
       1,
       kTo,
       {"The bolt slides.", "Down the steps.", "script 9", "At the bottom.", "It is cold."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(kFrom, 2, 3);
    std::unique_ptr<CLocationObj> door = Location(kDoor, 2, 3);
    door->script = c.script;
    door->linkMap = kTo;
    // An ABORT counts as a handled use and returns 1, while a script that cannot be loaded returns
    // 0. In both cases the party stays on map 7.
    EXPECT_EQ(game.UseLocation(door.get()), c.result);
    EXPECT_EQ(MapID(), c.map);
    EXPECT_EQ(Printed(), c.printed);
  }
  EXPECT_EQ(game.UseLocation(nullptr), 0);
  // Only the new line is expected here, so Printed must hand over its lines and forget them.
  EXPECT_EQ(Printed(), Lines{"ERROR (Use Location): Missing parameter"});
}

TEST_F(UseLocationTest, AnAfterMessageOfTheDarkIsSaidOnlyInTheDark) {
  const struct {
    uint8_t flags, dark;
    Lines printed;
  } cases[] = {
      {0, 0, {"Cold air."}},
      {kLocationAMessageDark, 0, {}},
      {kLocationAMessageDark, 1, {"Cold air."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.flags) << int(c.dark));
    game.dark = c.dark;
    game.ShowLocationAfterMessage("Cold air.", 0, 0, c.flags);
    // A null text adds no line, which is why no row expects more than one.
    game.ShowLocationAfterMessage(nullptr, 0, 0, c.flags);
    EXPECT_EQ(Printed(), c.printed);
  }
}

TEST_F(UseLocationTest, LocationsMadeInPlay) {
  StartAt(kFrom, 2, 3);
  // Map 7's list has newObjectListSize slots; a list of one shows that it never grows.
  game.locations = std::make_unique<CLocationObjList>();
  ASSERT_EQ(game.locations->Init(1), 1);
  CLocationObj* made = game.CreateApplyLocation(kDoor, 4, 5);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->id, 1);
  EXPECT_EQ(game.GetLocationAt(4, 5, false), made);
  // The single slot is taken, so a valid definition on a free cell still gives null.
  EXPECT_EQ(game.CreateApplyLocation(kDoor, 5, 5), nullptr);
  // The list is still full, but the error names the definition, so that is looked up before a slot
  // is sought.
  EXPECT_EQ(game.CreateApplyLocation(99, 5, 5), nullptr);
  EXPECT_EQ(game.GetLocationAt(5, 5, false), nullptr);
  // Off the map it cannot be shown: its slot is empty again.
  game.locations->Set(1, nullptr);
  delete made;
  EXPECT_EQ(game.CreateApplyLocation(kDoor, 40, 5), nullptr);
  // The object got its slot before the map refused x 40. The slot has to be cleared again, or the
  // list would keep a location that stands nowhere.
  EXPECT_EQ(game.locations->Get(1), nullptr);
  EXPECT_EQ(Printed(), (Lines{"ERROR (CreateApplyLocation): Could not add location to list",
                              "ERROR (SetUpLocation): Could not get definition 99",
                              "ERROR (CreateApplyLocation): Could not push location to map"}));
}

}  // namespace
