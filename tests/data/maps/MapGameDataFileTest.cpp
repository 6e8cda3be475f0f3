/*
 * Checks that a map's settings survive the trip from text file to CMapGameData and back, and how
 * odd input is treated. Each test runs inside its own temporary folder, so the relative paths of
 * the loaders and savers resolve there. Load writes a map file and reads it, Saved writes a record
 * and returns the text, and Fields turns a record into a tuple for comparing. The later tests
 * cover bad values, object lists, includes, named files and the save folder. Messages are captured
 * from the start of each test, so an empty capture means that nothing was reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/MapGameDataFile.h"

namespace {

// Every field, for comparing two records.
auto Fields(const CMapGameData& d) {
  return std::make_tuple(
      d.flags, d.DARK, d.WIND, d.FOOD, d.ENCTABLE, d.EGTABLE, d.TRIGGERLIST, d.STARTSCRIPT,
      d.EXITSCRIPT, d.TURNSCRIPT, d.AIMOVETYPE, d.AIATTACKTYPE, d.AIATTACKMAPVEHICLE,
      d.RANGEDATTACK, d.NOVM, d.NOREPGROUP, d.RANGEDRETREAT, d.SECURITY, d.ZMFLOOR, d.ZMWALL,
      d.ZMCWOS, d.ZMSTARTSCRIPT, std::string(d.BSTART ? d.BSTART.get() : "<none>"), d.upMapType,
      d.upMap, d.downMapType, d.downMap, d.exitMap, d.exitX, d.exitY, d.exitObject, d.SAVE, d.GROUP,
      d.MBUFFER, d.FBUFFER, d.USECBUFFERING, d.ENCCOUNT, d.CRTURN, d.PCREP, d.PARTYSPLIT,
      d.PSTTRIGGER);
}

class MapGameDataFileTest : public ::testing::Test {
 protected:
  // cd_ is built from the path of dir_, so dir_ must stay declared before it.
  MapGameDataFileTest() : cd_(dir_.path()) {}

  // DATA1\map1.dat with the text.
  std::unique_ptr<CMapGameData> Load(const std::string& text) {
    // Overwrites the file of an earlier call, so one test can load many texts in turn.
    dir_.Write("DATA1/map1.dat", text);
    return LoadMapGameDatFromDataDir(1, 1);
  }
  // What SaveMapGameDat writes of the record.
  std::string Saved(const CMapGameData& data) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_EQ(SaveMapGameDat(data, "saved.dat"), 1);
    return testsupport::ReadFile(dir_.File("saved.dat"));
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
};

// The settings of a map written out in order. The exit object is not written (nothing uses it);
// NOGROUPRETREAT is, since a saved map's file replaces the scenario's and map set-up reads it.
const char kEverySetting[] =
    "QUENDALIRAFILE DATA V1\n\n"
    "INITDONE: 1\nDARK: 2\nWIND: 3\nFOOD: 4\nENCTABLE: 5\nEGTABLE: 6\nTRIGGERLIST: 7\n"
    "STARTSCRIPT: 8\nEXITSCRIPT: 9\nTURNSCRIPT: 10\nAIMOVETYPE: 11\nAIATTACKTYPE: 2\n"
    "AIATTACKMAPVEHICLE: 13\nRANGEDATTACK: 14\nNOVM: 15\nNOREPGROUP: 16\nRANGEDRETREAT\n"
    "SECURITY: 101\nUPMAP: EXIT\nDOWNMAP: 19\nEXITMAP: 20 21 22\nSAVE: 24\n"
    "GROUP: 25\nMBUFFER: 26\nFBUFFER: 27\nUSECBUFFERING: 28\nZMFLOOR: 29\nZMWALL: 30\nZMCBACK\n"
    "ZMCWOS: 31\nZMSTARTSCRIPT: 32\nBSTART: -POS 3 4\nNOEXITMAPISC: 1\nNOGROUPRETREAT\n"
    "ENCCOUNT: 100000\nCRTURN: -5\nPCREP: -7\nDOTRIGGERS\nPARTYSPLIT: 3\nPSTTRIGGER: 33\n\n";

TEST_F(MapGameDataFileTest, EveryKeywordIsWrittenAndReadBackWhole) {
  // Differs from kEverySetting where the writer normalises: CLOSEST comes out as 2, SAFE as 101
  // and ALWAYS as 3, the comment and EXITOBJ vanish, and the extra space after BSTART is dropped.
  // 100000 needs more than 16 bits, and the two negative values need signed fields.
  auto read = Load(
      "# keywords as a scenario writes them\n"
      "INITDONE: 1\nDARK: 2\nWIND: 3\nFOOD: 4\nENCTABLE: 5\nEGTABLE: 6\nTRIGGERLIST: 7\n"
      "STARTSCRIPT: 8\nEXITSCRIPT: 9\nTURNSCRIPT: 10\nAIMOVETYPE: 11\nAIATTACKTYPE: CLOSEST\n"
      "AIATTACKMAPVEHICLE: 13\nRANGEDATTACK: 14\nNOVM: 15\nNOREPGROUP: 16\nRANGEDRETREAT\n"
      "SECURITY: SAFE\nUPMAP: EXIT\nDOWNMAP: 19\nEXITMAP: 20 21 22\nEXITOBJ: 20 23\nSAVE: 24\n"
      "GROUP: 25\nMBUFFER: 26\nFBUFFER: 27\nUSECBUFFERING: 28\nZMFLOOR: 29\nZMWALL: 30\n"
      "ZMCBACK\nZMCWOS: 31\nZMSTARTSCRIPT: 32\nBSTART:  -POS 3 4\nNOEXITMAPISC: 1\n"
      "NOGROUPRETREAT\nENCCOUNT: 100000\nCRTURN: -5\nPCREP: -7\nDOTRIGGERS\n"
      "PARTYSPLIT: ALWAYS\nPSTTRIGGER: 33\n");
  ASSERT_NE(read, nullptr);
  // These five keywords share the flags field. RANGEDRETREAT also stands without a value but has a
  // field of its own.
  EXPECT_EQ(read->flags,
            kMapInitDone | kMapNoExitMapISC | kMapDoTriggers | kMapNoGroupRetreat | kMapZMCBack);
  EXPECT_EQ(read->upMapType, 3);
  EXPECT_EQ(read->upMap, 0);
  EXPECT_EQ(read->exitObject, 23);
  EXPECT_EQ(Saved(*read), kEverySetting);

  // Reads the file that the Saved call above left behind, so it must come after that call.
  auto again = LoadMapGameDat("saved.dat", 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->exitObject, 0);
  EXPECT_EQ(again->flags & kMapNoGroupRetreat, kMapNoGroupRetreat);
  // The exit object is the one field the file does not carry. Copying it over lets the whole
  // tuples be compared.
  again->exitObject = read->exitObject;
  EXPECT_EQ(Fields(*again), Fields(*read));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapGameDataFileTest, AFileWithoutSettingsGivesTheDefaults) {
  auto read = Load("QUENDALIRAFILE DATA V1\n\n");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Fields(*read), Fields(CMapGameData()));
  EXPECT_EQ(read->FOOD, -1);
  // The writer leaves out settings that hold their default. What remains is the header, the blank
  // line after it and the blank line that ends the file.
  EXPECT_EQ(Saved(*read), "QUENDALIRAFILE DATA V1\n\n\n");
  EXPECT_EQ(LoadMapGameDatFromDataDir(1, 2), nullptr);  // no such file, and no message
  EXPECT_EQ(cap.Text(), "");
}

// A value-less keyword and the values that name a keyword or a number, and how each is written.
TEST_F(MapGameDataFileTest, NOVMAndTheLinkMapsAreWrittenAsTheyWereGiven) {
  struct Case {
    const char* line;
    uint8_t novm;
    uint8_t upMapType;
    uint16_t upMap;
    const char* written;
  };
  // NOVM without a value is stored as 255 and written bare again, while a number is kept as it is.
  // EXIT goes into upMapType as 3 and leaves upMap at 0; a number does the reverse.
  const Case cases[] = {
      {"NOVM", 255, 0, 0, "NOVM"},
      {"NOVM: 2", 2, 0, 0, "NOVM: 2"},
      {"UPMAP: EXIT", 0, 3, 0, "UPMAP: EXIT"},
      {"UPMAP: 12", 0, 0, 12, "UPMAP: 12"},
      {"UPMAP: SOMEWHERE", 0, 0, 0, ""},  // neither a map nor a location type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto read = Load(std::string(c.line) + "\n");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NOVM, c.novm);
    EXPECT_EQ(read->upMapType, c.upMapType);
    EXPECT_EQ(read->upMap, c.upMap);
    // A setting left at its default has no line at all, not an empty one.
    const std::string line = *c.written ? std::string(c.written) + "\n" : "";
    EXPECT_EQ(Saved(*read), "QUENDALIRAFILE DATA V1\n\n" + line + "\n");
  }
}

TEST_F(MapGameDataFileTest, AValueThatIsNoNumberClearsAByteAndLeavesWiderFields) {
  // Each keyword is first given a good value, then a bad one. The bytes DARK and WIND fall to 0
  // and the INITDONE flag is cleared, while TRIGGERLIST, FOOD and ENCCOUNT keep 4, 9 and 70000.
  // Spaces after the colon count as a bad value, so WIND is cleared, but SAVE with nothing after
  // the colon keeps its 3.
  auto read = Load(
      "DARK: 5\nDARK: dim\n"
      "WIND: 7\nWIND:   \n"
      "INITDONE: 1\nINITDONE: no\n"
      "SAVE: 3\nSAVE:\n"  // nothing after the keyword: left alone
      "TRIGGERLIST: 4\nTRIGGERLIST: many\n"
      "FOOD: 9\nFOOD:  \n"
      "ENCCOUNT: 70000\nENCCOUNT: lots\n"
      "EXITMAP: 6 7 8\nEXITMAP: 9 x 1\n");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DARK, 0);
  EXPECT_EQ(read->WIND, 0);
  EXPECT_EQ(read->flags & kMapInitDone, 0);
  EXPECT_EQ(read->SAVE, 3);
  EXPECT_EQ(read->TRIGGERLIST, 4);
  EXPECT_EQ(read->FOOD, 9);
  EXPECT_EQ(read->ENCCOUNT, 70000);
  // Values are stored one by one: 9 replaces 6, reading stops at x, and so the 1 behind it never
  // reaches exitY.
  EXPECT_EQ(read->exitMap, 9);  // up to the value that is no number
  EXPECT_EQ(read->exitX, 7);
  EXPECT_EQ(read->exitY, 8);
}

TEST_F(MapGameDataFileTest, TheFirstObjectListEndsTheSettings) {
  struct Case {
    const char* header;
    uint8_t wind;
  };
  // A wind of 0 means that the line after the header was not read as a setting. LIST is no object
  // list header, so reading goes on and WIND becomes 5.
  for (const Case& c : {Case{"CLIST: 2", 0}, Case{"ILIST:", 0}, Case{"LIST: 2", 5}}) {
    SCOPED_TRACE(c.header);
    auto read = Load(std::string("DARK: 1\n") + c.header + "\nWIND: 5\nEND\n");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DARK, 1);
    EXPECT_EQ(read->WIND, c.wind);
  }
}

TEST_F(MapGameDataFileTest, GINCLUDEReadsAFileOfTheScenarioFolderAndNoneOutsideIt) {
  dir_.Write("DATA1/settings.dat", "WIND: 4\nGINCLUDE: more.dat\n");
  // This file exists, so SAVE staying 0 below comes from the limit on nesting and not from a
  // missing file.
  dir_.Write("DATA1/more.dat", "SAVE: 1\n");
  dir_.Write("secret.dat", "DARK: 9\n");
  dir_.Write("save/Default1/map1.dat", "GINCLUDE: settings.dat\nFOOD: 3\n");
  auto read = LoadMapGameDatFromSaveDir(1, 1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->WIND, 4);  // from DATA1, though the map file is in the save folder
  // FOOD stands after the include, so reading returns to the outer file once the included one
  // ends.
  EXPECT_EQ(read->FOOD, 3);
  EXPECT_EQ(read->SAVE, 0);  // one level only
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (Include): Cannot include from an include"});

  testsupport::PrintCapture refused;
  // secret.dat does exist one folder above DATA1, so DARK staying 0 shows that neither path
  // reached it. Only the include itself fails; the WIND line after it still counts.
  read = Load("GINCLUDE: ..\\secret.dat\nGINCLUDE: \\secret.dat\nWIND: 2\n");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DARK, 0);
  EXPECT_EQ(read->WIND, 2);
  EXPECT_EQ(refused.Lines(), (std::vector<std::string>{
                                 "ERROR (Include): Could not open file DATA1\\..\\secret.dat",
                                 "ERROR (Include): Could not open file DATA1\\\\secret.dat",
                             }));
}

TEST_F(MapGameDataFileTest, ANamedFileStaysInTheScenarioFolder) {
  // Two files of the same name with different values: 3 shows that the one in DATA1 was read, and
  // that .dat is added to the name.
  dir_.Write("DATA1/village.dat", "DARK: 3\n");
  dir_.Write("village.dat", "DARK: 4\n");
  auto read = LoadMapGameDatFromNamedFile(1, "village");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DARK, 3);
  EXPECT_EQ(LoadMapGameDatFromNamedFile(1, "..\\village"), nullptr);
  EXPECT_EQ(LoadMapGameDatFromNamedFile(1, nullptr), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapGameDataFileTest, SavingGoesToTheSaveFolderOrSaysWhyNot) {
  CMapGameData data;
  data.SAVE = 1;
  // The save folder does not exist yet. Saving does not create it but returns 0 and names the path
  // it could not open.
  EXPECT_EQ(SaveMapGameDatToSaveDir(data, 1, 3), 0);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{
                "ERROR (SaveMapGameDat): Could not open file: save\\Default1\\map3.dat"});
  // Puts the folder in place along with an older file, whose text must be replaced and not added
  // to.
  dir_.Write("save/Default1/map3.dat", "old\n");
  EXPECT_EQ(SaveMapGameDatToSaveDir(data, 1, 3), 1);
  EXPECT_EQ(testsupport::ReadFile(dir_.File("save/Default1/map3.dat")),
            "QUENDALIRAFILE DATA V1\n\nSAVE: 1\n\n");
}

}  // namespace
