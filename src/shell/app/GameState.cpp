#include "shell/app/GameState.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/saves/SaveChecks.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "platform/Platform.h"
#include "shell/FileKeywords.h"

namespace {

// Blanks after "LOADNAME:" beyond these belong to the name.
constexpr int kLoadNameBlanks = 8;

// The name of the last named save loaded or made.
constexpr KeywordWord kLoadName{"LOADNAME:", KeywordReads::kLine};

std::string GameStatePath() { return JoinPath(GetSaveRootDir(), "game.dat"); }

}  // namespace

int LoadGameState(HeapStringPtr* loadName) {
  const std::string path = GameStatePath();
  CDataFileReader reader;
  if (!CheckLoneSaveFile(path.c_str(), "LoadGameState") || !reader.Open(path.c_str())) return 1;
  while (const char* token = reader.NextToken()) {
    if (std::strcmp(token, kLoadName.keyword) == 0) {
      const char* rest = reader.ReadRestOfLine();
      if (!rest) rest = "";
      for (int i = 0; i < kLoadNameBlanks && *rest == ' '; ++i) ++rest;
      if (!UpdateHeapString(loadName, rest)) PrintLine("ERROR (LoadGameState LOADNAME): Failed");
    }
    reader.SkipLine();
  }
  return 1;
}

int SaveGameState(const char* loadName) {
  const std::string path = GameStatePath();
  // A link is replaced, not written through; a FIFO would never let the write start.
  if (const plat::EntryKind kind = plat::GetEntryKind(path);
      kind == plat::EntryKind::kLink || kind == plat::EntryKind::kOther)
    ARemoveFile(path.c_str());
  // Binary: the lines end in a line feed alone wherever the file is written.
  FilePtr file(AOpenFile(path.c_str(), "wb"));
  if (!file) {
    PrintLine("ERROR (SaveGameState): Could not open %s", path.c_str());
    return 0;
  }
  std::fprintf(file.get(), "%s\n\n", kDataFileMagicLine);
  if (loadName) std::fprintf(file.get(), "LOADNAME: %s\n", loadName);
  return 1;
}

std::vector<KeywordWord> GameStateFileKeywords() { return {kLoadName}; }
