/*
 * Counts, per NPC definition, the creatures that have something to say, and shows the counts or
 * adds up those saved earlier. A menu key picks between two ways to fill a CGConvCountResultList:
 * from a map's creature slots, or from the map result files in the tool's folder. Both keep the
 * smallest and largest id met and hand that range to OutputCGConvCountResultList, which also
 * writes a file when it gets a path.
 */
#include "shell/tools/ConvCountTool.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "data/defs/ObjectDefs.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "shell/tools/ConvCountList.h"

namespace {

constexpr const char* kFolder = "Tool-ConvCount";

// A talk text, a conversation script, a store or a gift.
bool HasConversation(const CNPCDef* npc) {
  return npc && (npc->talkText.Get() || npc->convScript || npc->store || npc->gift);
}

}  // namespace

int ConvCountTool(const CCreatureObjList* creatures, uint16_t map) {
  PrintLine("*** Conv Count Tool ***");
  PrintLine("1: Current map and display");
  PrintLine("2: Current map, display, and save");
  PrintLine("3: Total and display");
  PrintLine("4: Total, display, and save");
  PrintNoNewLine("Which? ");
  const int key = GetKeyEcho();
  PrintNewLine();
  switch (key) {
    case '1':
      ConvCountCreatureList(creatures, 0);
      break;
    case '2':
      ConvCountCreatureList(creatures, map);
      break;
    case '3':
    case '4':
      TotalConvCountFiles(key == '4');
      break;
    default:
      PrintLine("None");
  }
  return 1;
}

int ConvCountCreatureList(const CCreatureObjList* creatures, uint16_t map) {
  if (!creatures) {
    PrintLine("ERROR(ConvCountCreatureList): Missing param(s)");
    return 0;
  }
  PrintLine("Conv list:");
  CGConvCountResultList list;
  // One entry per slot is enough, as a creature adds at most one id. An empty creature list ends
  // here, since Init refuses a size below 1.
  if (!list.Init(creatures->GetSize())) return 0;
  uint16_t smallest = 0, largest = 0;
  for (int slot = 1; slot <= creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = creatures->Get(slot);
    if (!creature || !HasConversation(creature->npc)) continue;
    CGConvCountEntry* entry = list.FindOrAdd(creature->npc->id);
    if (!entry) return 0;
    AddToConvCount(*entry, 1);
    // 0 stands for no id yet, so the first id is taken as it is; a plain minimum would stay at 0.
    smallest = smallest ? std::min(smallest, entry->id) : entry->id;
    largest = std::max(largest, entry->id);
  }
  if (!largest) return 1;
  std::string path;
  if (map) {
    if (!AFileExists(kFolder) && !AMakeDir(kFolder)) {
      PrintLine("ERROR(ConvCountCreatureList): Could not create missing directory %s", kFolder);
      return 0;
    }
    path = std::string(kFolder) + "\\map" + std::to_string(map) + ".txt";
  }
  OutputCGConvCountResultList(&list, map ? path.c_str() : nullptr, smallest, largest, 1);
  return 1;
}

int TotalConvCountFiles(int save) {
  CGConvCountResultList list;
  uint16_t smallest = 0, largest = 0;
  CDirIterator dir;
  if (dir.Open(kFolder)) {
    // An earlier total.txt fails the "map" prefix test, so it is not added into the new total.
    while (const char* name = dir.NextFile()) {
      // In any letter case, as the engine matches the names of its files.
      if (strncasecmp(name, "map", 3) != 0) continue;
      PrintLine("%s", name);
      const std::string path = std::string(kFolder) + "\\" + name;
      if (!TotalAccumConvCountFile(&list, path.c_str(), &smallest, &largest)) return 0;
    }
  }
  // A missing folder or one without counts leaves 0 here: nothing to show still counts as success.
  if (!largest) return 1;
  const std::string total = std::string(kFolder) + "\\total.txt";
  OutputCGConvCountResultList(&list, save ? total.c_str() : nullptr, smallest, largest, 1);
  return 1;
}
