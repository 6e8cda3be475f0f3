// party.dat of arbitrary bytes in a current save whose members stand on a small map: the game
// is loaded as from the title screen and torn down again, so a member owned twice or freed early
// shows as a fault of the sanitizers.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzWork.h"
#include "SmallMapGame.h"
#include "data/saves/SaveChecks.h"
#include "framework/BArray.h"
#include "world/party/Party.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  CBArray grid;
  const uint16_t floor = 1;
  if (!grid.Init(SmallMapGame::kSize, SmallMapGame::kSize, 2)) std::abort();
  for (int y = 0; y < SmallMapGame::kSize; ++y)
    for (int x = 0; x < SmallMapGame::kSize; ++x) grid.SetCell(&floor, x, y);
  if (!grid.Save("DATA1\\1.map")) std::abort();
  std::filesystem::create_directories("save/Default1");
  for (const char* name : {"pc.dat", "pc2.dat", "pc3.dat", "pc4.dat", "pc256.dat"})
    std::ofstream(std::string("save/Default1/") + name)
        << "!GENERAL\nPOS: 1 1 2 0\n!CHARACTER\nNAME: Member\nHP: 5 5\n!INVENTORY\nINV: 2\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("save/Default1/party.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  SmallMapGame small;
  CGame& game = small.game;
  game.PARTY = 4;
  if (!game.CreateMapBufferList()) std::abort();
  // Whatever the party file says, the single character of pc.dat stands in for a party; only
  // a check line at its end refuses the load (the members' files carry none).
  if (!LoadCurrentGame(game)) {
    const std::string_view party(reinterpret_cast<const char*>(data), size);
    if (ExamineFileCheck(party) == FileCheck::kNone) std::abort();
    return 0;
  }
  if (!game.activeChar) std::abort();
  if (game.party && !GetPartyMemberSlot(game.party, game.activeChar.get())) std::abort();
  return 0;
}
