// Reading docs/rules.md's worked examples (RulesExamples.h) on small texts: what an example's
// blocks give, and each fault of their form found with the example it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RulesExamples.h"

namespace {

// Three backticks, the shortest run that Reader::Read takes as a fence.
const std::string kFence = "```";

// A section of one example whose blocks are given, each "<info>\n<lines>".
std::string OneExample(const std::vector<std::string>& blocks) {
  std::string text =
      "# Rules\n\n## 3. Light and sight\n\nProse.\n\n### Example: It's dark at dusk\n";
  for (const std::string& block : blocks) {
    const size_t end = block.find('\n');
    // A block given without a line break, as "screen dark.png", becomes a fence closed at once,
    // with no lines in it.
    text += "\n" + kFence + block.substr(0, end) + "\n" +
            (end == std::string::npos ? "" : block.substr(end + 1) + "\n") + kFence + "\n";
  }
  return text;
}

// The least an example needs to have no fault: one keys block that takes a shot, and one quote of
// that shot.
const std::vector<std::string> kPlay = {"keys\nkey 1\nshot dark.png",
                                        "screen dark.png\nIT'S DARK!"};

// The blocks under test come before kPlay's, so each case keeps the keys and the quote that
// EndExample asks for and shows the fault it is about.
std::vector<std::string> With(std::vector<std::string> blocks) {
  blocks.insert(blocks.end(), kPlay.begin(), kPlay.end());
  return blocks;
}

// Every kind of block in one example, with a "text" block last that must leave neither content nor
// a fault.
TEST(RulesExamplesTest, AnExampleGivesItsFilesGridKeysAndQuotes) {
  const rules::Guide guide = rules::ReadGuide(
      OneExample({"file DATA1\\map1.dat\nDARK: 1\nSAVE: 1", "file save\\old\\pc.dat\nPOS: 1 2 3 1",
                  "file DATA1\\pc.dat\nHP: 1 1", "grid DATA1\\2.map\nlegend: . 1 # 2\n#.#\n...",
                  "keys\nkey 1\nkey RIGHT\nshot dark.png",
                  "screen dark.png\nIT'S DARK!   \nCMD:", "side dark.png\nH.P.=0010",
                  "saved save\\Default1\\pc.dat\nPOS: 1 3 3 1", "text\nnot read"}));
  EXPECT_EQ(guide.faults, std::vector<std::string>{});
  // An assertion that ends the test, since the next line takes the first example by index.
  ASSERT_EQ(guide.examples.size(), 1u);
  const rules::Example& example = guide.examples[0];
  EXPECT_EQ(example.name, "S03_ItsDarkAtDusk");
  EXPECT_EQ(example.section, "3. Light and sight");
  EXPECT_EQ(example.line, 7);
  EXPECT_EQ(example.files, (std::vector<rules::ScenarioFile>{{"map1.dat", "DARK: 1\nSAVE: 1\n"},
                                                             {"pc.dat", "HP: 1 1\n"}}));
  // A save's file of the same name is no second one.
  EXPECT_EQ(example.saves, (std::vector<rules::ScenarioFile>{{"old/pc.dat", "POS: 1 2 3 1\n"}}));
  ASSERT_EQ(example.grids.size(), 1u);
  EXPECT_EQ(example.grids[0].name, "2.map");
  EXPECT_EQ(example.grids[0].legend, (TileLegend{{'.', 1}, {'#', 2}}));
  EXPECT_EQ(example.grids[0].rows, (std::vector<std::string>{"#.#", "..."}));
  // The three lines of the keys block are joined again, each with its line break.
  EXPECT_EQ(example.keys, "key 1\nkey RIGHT\nshot dark.png\n");
  // A quoted row loses its trailing blanks, as the screen's rows do; a saved path its
  // backslashes.
  EXPECT_EQ(example.quotes,
            (std::vector<rules::Quote>{{"screen", "dark.png", {"IT'S DARK!", "CMD:"}},
                                       {"side", "dark.png", {"H.P.=0010"}},
                                       {"saved", "save/Default1/pc.dat", {"POS: 1 3 3 1"}}}));
}

TEST(RulesExamplesTest, AnExampleRunsToTheNextHeadingAndAFenceHidesHeadings) {
  const std::string text =
      OneExample(kPlay) + "\n### Notes\n\n" + kFence + "keys\nkey 2\n" + kFence + "\n\n" + kFence +
      "\n### Example: no\n" + kFence + "\n\n## 4. Triggers\n\n### Example: Once\n\n" + kFence +
      "keys\nkey 3\nshot a.png\n" + kFence + "\n" + kFence + "screen a.png\nX\n" + kFence + "\n";
  const rules::Guide guide = rules::ReadGuide(text);
  ASSERT_EQ(guide.examples.size(), 2u);
  EXPECT_EQ(guide.examples[0].keys, "key 1\nshot dark.png\n");
  EXPECT_EQ(guide.examples[1].name, "S04_Once");
  EXPECT_EQ(guide.faults, std::vector<std::string>{"line 20: a keys block outside an example"});
}

// Looks for one fault among those of the guide and allows others beside it, as one slip can cause
// several. An example without keys, for instance, also quotes a shot that no keys take. On failure
// all the faults are printed.
void ExpectFault(const rules::Guide& guide, const std::string& fault) {
  EXPECT_NE(std::find(guide.faults.begin(), guide.faults.end(), fault), guide.faults.end())
      << testing::PrintToString(guide.faults);
}

// One broken example: what names the case in the trace, blocks go to OneExample, and fault is the
// whole message expected, with the example's name in front.
struct FormFault {
  const char* what;
  std::vector<std::string> blocks;
  std::string fault;
};

// The cases break one rule each, and most add their block to a sound play. In the last one kPlay's
// keys take dark.png a third time, yet the message is the same, because EndExample reports a
// repeated shot once.
TEST(RulesExamplesTest, EachFaultOfFormIsFoundWithItsExample) {
  const FormFault cases[] = {
      {"a file of save outside a save folder", With({"file save\\pc.dat\nX"}),
       "S03_ItsDarkAtDusk: file save\\pc.dat: no file of DATA1\\ or of a folder of save\\"},
      {"a file of a save folder's folder", With({"file save\\old\\a\\pc.dat\nX"}),
       "S03_ItsDarkAtDusk: file save\\old\\a\\pc.dat: no file of DATA1\\ or of a folder of "
       "save\\"},
      {"a save folder that leads up", With({"file save\\..\\pc.dat\nX"}),
       "S03_ItsDarkAtDusk: file save\\..\\pc.dat: no file of DATA1\\ or of a folder of "
       "save\\"},
      {"a file outside DATA1 and save", With({"file DATA2\\pc.dat\nX"}),
       "S03_ItsDarkAtDusk: file DATA2\\pc.dat: no file of DATA1\\ or of a folder of save\\"},
      {"a file in a folder of DATA1", With({"file DATA1\\a\\b.dat\nX"}),
       "S03_ItsDarkAtDusk: file DATA1\\a\\b.dat: no file of DATA1\\ or of a folder of save\\"},
      {"a file given twice", With({"file DATA1\\a.dat\nX", "file DATA1\\a.dat\nY"}),
       "S03_ItsDarkAtDusk: file DATA1\\a.dat: given twice"},
      {"a save's file given twice", With({"file save\\old\\a.dat\nX", "file save\\old\\a.dat\nY"}),
       "S03_ItsDarkAtDusk: file save\\old\\a.dat: given twice"},
      {"a grid of another name", With({"grid DATA1\\yard.map\nlegend: . 1\n.."}),
       "S03_ItsDarkAtDusk: grid DATA1\\yard.map: no DATA1\\<id>.map"},
      {"a grid row of another width", With({"grid DATA1\\2.map\nlegend: . 1\n...\n..\n..."}),
       "S03_ItsDarkAtDusk: grid DATA1\\2.map: row 1 is 2 wide, row 0 3"},
      {"a grid character not in the legend", With({"grid DATA1\\2.map\nlegend: . 1\n..#"}),
       "S03_ItsDarkAtDusk: grid DATA1\\2.map: row 0 has '#', which the legend has not"},
      {"a grid without its legend", With({"grid DATA1\\2.map\n..."}),
       "S03_ItsDarkAtDusk: grid DATA1\\2.map: no legend line"},
      {"a legend with a word for a tile", With({"grid DATA1\\2.map\nlegend: . grass\n..."}),
       "S03_ItsDarkAtDusk: grid DATA1\\2.map: the legend pairs a character with a tile number, "
       "not '. grass'"},
      {"a screen of a shot the keys do not take",
       {"keys\nkey 1", "screen dark.png\nX"},
       "S03_ItsDarkAtDusk: screen dark.png: the keys take no shot dark.png"},
      {"a side without a shot's name", With({"side\nX"}),
       "S03_ItsDarkAtDusk: side: no shot <name>.png"},
      {"a screen that quotes nothing", With({"screen dark.png"}),
       "S03_ItsDarkAtDusk: screen dark.png: no line"},
      {"a saved file outside the play folder", With({"saved ..\\pc.dat\nX"}),
       "S03_ItsDarkAtDusk: saved ..\\pc.dat: no path in the play folder"},
      {"no keys", {"screen dark.png\nX"}, "S03_ItsDarkAtDusk: no keys block"},
      {"two keys blocks", With({"keys\nkey 2"}), "S03_ItsDarkAtDusk: a second keys block"},
      {"nothing quoted", {"keys\nkey 1"}, "S03_ItsDarkAtDusk: no screen, side or saved block"},
      {"a shot taken twice", With({"keys\nshot dark.png\nshot dark.png"}),
       "S03_ItsDarkAtDusk: the keys take dark.png twice"},
  };
  for (const FormFault& c : cases) {
    SCOPED_TRACE(c.what);
    const rules::Guide guide = rules::ReadGuide(OneExample(c.blocks));
    ExpectFault(guide, c.fault);
    ASSERT_EQ(guide.examples.size(), 1u);
    // The page has one section, with an example, and no list, so all its faults are the example's
    // own. Equality shows that they were copied to the guide complete and in order.
    EXPECT_EQ(guide.examples[0].faults, guide.faults);
  }
}

TEST(RulesExamplesTest, ASectionWithoutAnExampleAndABlockLeftOpenAreFound) {
  const std::string text = "## 1. The turn\n\nProse.\n\n## 2. Movement\n" + OneExample(kPlay) +
                           "\n## 22. Death\n\n" + kFence + "keys\nkey 1\n";
  // The order is part of the check: the open block is reported before section 22, which is judged
  // only when Read closes the last section.
  EXPECT_EQ(
      rules::ReadGuide(text).faults,
      (std::vector<std::string>{"## 1. The turn: no example", "## 2. Movement: no example",
                                "line 25: the block is not closed", "## 22. Death: no example"}));
}

// A page of two sections and three examples, with its list of examples given.
std::string ListedPage(const std::string& list) {
  // The three examples share the same blocks, which have no fault, so what a case reports comes
  // from its list alone.
  const std::string play = "\n" + kFence + "keys\nshot a.png\n" + kFence + "\n" + kFence +
                           "screen a.png\nX\n" + kFence + "\n";
  return "# Rules\n\n" + list + "\n## 1. The turn\n\n### Example: A ration\n" + play +
         "\n### Example: A level waits\n" + play + "\n## 2. Movement\n\n### Example: A pond\n" +
         play;
}

// The header must match the one the reader looks for; the line below it is skipped unread.
const std::string kListHead = "| Section | Its examples |\n|---|---|\n";

TEST(RulesExamplesTest, TheListOfExamplesIsHeldAgainstTheExamplesOfEachSection) {
  // The sound list comes first: it shows that the page has no fault of its own before the cases
  // change the list.
  const rules::Guide whole = rules::ReadGuide(ListedPage(
      kListHead + "| 1. The turn | A ration; A level waits |\n| 2. Movement | A pond |\n"));
  EXPECT_EQ(whole.faults, std::vector<std::string>{});
  EXPECT_EQ(whole.listed.size(), 2u);

  struct Case {
    const char* what;
    std::string list;
    std::string fault;
  };
  // Some lists break more than one rule. "A pond" listed under "1. The turn" is missing from that
  // section and unlisted in its own; the case names the second fault, and ExpectFault lets the
  // first stand beside it.
  const Case cases[] = {
      {"a listed example the section lacks",
       kListHead + "| 1. The turn | A ration; A level waits; A torch |\n| 2. Movement | A pond |\n",
       "## 1. The turn: no example \"A torch\", which the list of examples names"},
      {"an example the list leaves out",
       kListHead + "| 1. The turn | A ration |\n| 2. Movement | A pond |\n",
       "## 1. The turn: the example \"A level waits\" is not in the list of examples"},
      {"an example listed under another section",
       kListHead + "| 1. The turn | A ration; A level waits; A pond |\n",
       "## 2. Movement: the example \"A pond\" is not in the list of examples"},
      {"a row of a section the page has not",
       kListHead + "| 1. The turn | A ration; A level waits |\n| 2. Movement | A pond |\n"
                   "| 3. Light | A torch |\n",
       "the list of examples names \"3. Light\", which is no section of the page"},
      {"a row without titles",
       kListHead + "| 1. The turn | A ration; A level waits |\n| 2. Movement |\n",
       "line 6: a row of the list of examples is no \"| <section> | <title>; <title> |\""},
      {"a section given twice",
       kListHead + "| 1. The turn | A ration; A level waits |\n| 2. Movement | A pond |\n"
                   "| 1. The turn | A ration |\n",
       "the list of examples gives \"1. The turn\" twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFault(rules::ReadGuide(ListedPage(c.list)), c.fault);
  }
}

TEST(RulesExamplesTest, TwoExamplesOfOneNameAreTold) {
  const std::string text = OneExample(kPlay) + "\n### Example: Its dark, at dusk\n\n" + kFence +
                           "keys\nshot a.png\n" + kFence + "\n" + kFence + "saved a.txt\nX\n" +
                           kFence + "\n";
  const rules::Guide guide = rules::ReadGuide(text);
  ASSERT_EQ(guide.examples.size(), 2u);
  EXPECT_EQ(guide.examples[1].name, "S03_ItsDarkAtDusk_18");
  EXPECT_EQ(guide.faults,
            std::vector<std::string>{"S03_ItsDarkAtDusk_18: a second example of this name"});
}

TEST(RulesExamplesTest, QuotedLinesStandInOrderWithOthersBetween) {
  // The quoted lines that are expected to fail are kept in named vectors, because the result is an
  // address inside them and is compared with that of the very element.
  const std::vector<std::string> shown = {"A", "B", "C", "D"};
  EXPECT_EQ(rules::MissingLine(shown, {"A", "C", "D"}), nullptr);
  const std::vector<std::string> backwards = {"C", "B"};
  // After "C" is found the search goes on from "D", so the "B" before it no longer counts.
  EXPECT_EQ(rules::MissingLine(shown, backwards), &backwards[1]);
  const std::vector<std::string> part = {"B "};
  // A line must match whole: "B " with its trailing blank is not "B". ReadGuide trims the lines it
  // quotes, but MissingLine does not.
  EXPECT_EQ(rules::MissingLine(shown, part), &part[0]);
}

}  // namespace
