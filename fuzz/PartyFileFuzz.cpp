// party.dat of arbitrary bytes read beside four members' files: a party comes back with its
// active character among its members, or nothing comes back and no active record is left.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzWork.h"
#include "framework/VPList.h"
#include "world/Game.h"
#include "world/party/Party.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directories("save/Default1");
  for (const char* name : {"pc.dat", "pc2.dat", "pc3.dat", "pc4.dat"})
    std::ofstream(std::string("save/Default1/") + name) << "!CHARACTER\nNAME: Member\nHP: 0 5\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("save/Default1/party.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  CGame game;
  game.PARTY = 4;
  game.party = LoadParty(game);
  if (!game.party && game.activeChar) std::abort();
  if (game.activeChar && !GetPartyMemberSlot(game.party, game.activeChar.get())) std::abort();
  return 0;
}
