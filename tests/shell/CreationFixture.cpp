/*
 * Prepares character creation on a scenario written by SetUp and reads the screen back as text.
 * Messages go first to a snapshot handler, which stores the full-screen rows at a key-down and
 * then passes the message to the application, so a stored screen shows what stood there before the
 * key took effect.
 */
#include "CreationFixture.h"

#include "PrintCapture.h"
#include "WavFixture.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Platform.h"

namespace {

// Class ids 1 and 2; race ids 1 and 3, so that 2 is none; genders 1 and 2.
constexpr const char* kClasses =
    "LIST: 2\n"
    "C: 1 Warden 0 100\n"
    "C: 2 Hedgewitch 0 120\n"
    "RACES\n"
    "LIST: 3\n"
    "C: 1 Human 0 0\n"
    "C: 3 Marshfolk 0 0\n"
    "GENDER\n"
    "LIST: 2\n"
    "C: 1 Male 6 0\n"
    "C: 2 Female 6 0\n";

}  // namespace

void CreationTest::SetUp() {
  dir.Write("DATA1/scenario1.dat", "CCPOINTS: 30\nCCMINATTRIB: 3\nCCMAXATTRIB: 18\n");
  dir.Write("DATA1/classes.dat", kClasses);
  // The refusal sound lasts 250 ms of the virtual clock.
  testsupport::WavSpec wav;
  // At 8 samples a millisecond, 2000 samples make the 250 ms.
  wav.samples = 2000;
  dir.Write("DATA1/9.wav", testsupport::MakeWav(wav));
  dir.Write("DATA1/SSET.dat", "SS: 10\nS: 9\n");
  ASSERT_EQ(Start("FSFONTSIZE: 1\n"), 1);
  game = std::make_unique<CGame>();
  {
    // What the scenario lacks is no concern here.
    testsupport::PrintCapture quiet;
    game->Init(ui->uiControl.get(), nullptr, 1);
  }
  game->SetTextDisplays(ui->mainText.get(), ui->fullText.get(), nullptr);
  ASSERT_TRUE(game->classes && game->races && game->genders && game->soundSet);
  pc = std::make_unique<CPCRecord>();
  ASSERT_EQ(pc->Init(), 1);
  snapshots_.test = this;
  SetMessageHandler(&snapshots_);
}

void CreationTest::TearDown() {
  // The application takes the messages back before the objects go. The game was given plain
  // pointers to the displays of ui, so it is dropped here while ui still exists.
  SetMessageHandler(ui.get());
  pc.reset();
  game.reset();
}

CreationTest::Rows CreationTest::Screen(const TextDisplay& fs) {
  Rows rows;
  for (int line = 0; line < fs.GetRows() && line < fs.GetRingLines(); ++line) {
    std::string row = fs.GetRingLine(line);
    // In a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

std::string CreationTest::Field(const Rows& rows, const std::string& label) {
  for (const std::string& row : rows) {
    const size_t at = row.find(label);
    if (at == std::string::npos) continue;
    std::string rest = row.substr(at + label.size());
    const size_t first = rest.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    rest = rest.substr(first);
    // Two blanks end a value and single ones stay in it: for the label "Race:", the row "Race:
    // Human  Male" gives "Human". Without two blanks the rest of the row is returned.
    return rest.substr(0, rest.find("  "));
  }
  return "<no " + label + ">";
}

int CreationTest::Snapshots::HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam,
                                           intptr_t lParam, MessageResult* result) {
  if (message == plat::kMsgKeyDown) test->seen.push_back(test->Screen());
  return test->ui->HandleMessage(w, message, wParam, lParam, result);
}
