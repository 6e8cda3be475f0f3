// Character files are read word by word: a line whose first word is no keyword of its section
// (a comment, the magic line) is passed over, and so is the rest of every line once its keyword
// has been read. Values are read as formatted input reads them, within their line.
#include "data/characters/PCFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "data/FileKeywords.h"
#include "data/LineWriter.h"
#include "data/characters/PCFileInventory.h"
#include "data/characters/PCFileLists.h"
#include "data/characters/PCRecord.h"
#include "data/items/ContainerBlock.h"
#include "data/items/Inventory.h"
#include "data/maps/VehicleEntry.h"
#include "display/Tile.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/SizedArrays.h"

namespace {

// Spell lists hold fewer ids than this.
constexpr int kSpellListLimit = 4096;
// Also read alone, for the flag count of the scenario's character template.
constexpr const char* kFlagsKey = "FLAGS:";

// What every keyword handler works on. The references are borrowed from ReadPC and live only as
// long as its call; last carries the current inventory entry from one line to the next.
struct PCLoad {
  CDataFileReader& reader;
  CPCRecord& pc;
  CCreatureObj& figure;
  CCreatureDef& def;
  uint16_t minInventory;
  CItemObj* last = nullptr;  // the inventory entry read last

  FILE* File() const { return reader.GetFile(); }
  CLineScan Line() const { return CLineScan::FromFile(File()); }
};

// The record whose field a keyword fills: the character's own, its figure's, or the figure's
// definition's.
CPCRecord& Holder(PCLoad& l, const CPCRecord*) { return l.pc; }
// The second parameter of these overloads is never read: its type alone picks the record. Base
// classes have overloads of their own because a pointer to an inherited member names the class
// that declares it.
CMapObject& Holder(PCLoad& l, const CMapObject*) { return l.figure; }
CCreatureObj& Holder(PCLoad& l, const CCreatureObj*) { return l.figure; }
CObjectDef& Holder(PCLoad& l, const CObjectDef*) { return l.def; }
CreatureDefValues& Holder(PCLoad& l, const CreatureDefValues*) { return l.def; }

template <class Member>
struct MemberOf;
// Takes the class out of a pointer-to-member type, so a field given as a template argument is
// enough to find its holder.
template <class T, class C>
struct MemberOf<T C::*> {
  using Class = C;
};

// Turns a member pointer into the field of the record being loaded: FieldOf<&PC::level>(l) is
// l.pc.level. A field of a class without a Holder overload does not compile.
template <auto Field>
auto& FieldOf(PCLoad& l) {
  using Class = typename MemberOf<decltype(Field)>::Class;
  return Holder(l, static_cast<const Class*>(nullptr)).*Field;
}

// "%hu" and "%hd" values, each into its field with the field's low bits; the fields after a
// missing value keep theirs.
template <auto... Fields>
int ReadShorts(PCLoad& l) {
  // One scan serves the whole line. The fold over the comma operator runs left to right, so the
  // template arguments must stand in the order of the values in the file.
  CLineScan line = l.Line();
  (line.Short(&FieldOf<Fields>(l)), ...);
  return 1;
}

// The array's own length sets how many values are wanted. With six elements, a line of two numbers
// fills the first two and leaves the other four as they were.
template <auto Array>
int ReadShortArray(PCLoad& l) {
  CLineScan line = l.Line();
  for (auto& value : FieldOf<Array>(l))
    if (!line.Short(&value)) break;
  return 1;
}

// The same as ReadShorts for fields that are read with Decimal.
template <auto... Fields>
int ReadDecimals(PCLoad& l) {
  CLineScan line = l.Line();
  (line.Decimal(&FieldOf<Fields>(l)), ...);
  return 1;
}

// "%u %u": carried, capacity.
int ReadWeights(PCLoad& l) {
  CLineScan line = l.Line();
  // Number stores a long, so each value passes through this local before it is cut to 32 bits; a
  // missing number leaves its weight unchanged.
  long value = 0;
  if (line.Number(&value)) l.pc.weight = uint32_t(value);
  if (line.Number(&value)) l.pc.maxWeight = uint32_t(value);
  return 1;
}

// A tile, then a move class: a terrain-type keyword or a number.
template <auto Tile, auto MoveClass>
int ReadTileAndMove(PCLoad& l) {
  CLineScan line = l.Line();
  std::string word;
  // The move class is looked at only when the tile was read, so a word is never taken for a move
  // class without a tile before it.
  if (line.Short(&FieldOf<Tile>(l)) && line.Word(&word))
    FieldOf<MoveClass>(l) = ParseTerrainType(word.c_str());
  return 1;
}

// The name is the rest of the line, so it may hold spaces and needs no quotes. With nothing after
// the keyword the name stays as it was, and that is no failure.
int ReadName(PCLoad& l) {
  if (!FSkipBlanks(l.File())) return 1;
  if (const char* name = FReadRestOfLine(l.File())) l.def.name.Replace(name);
  return 1;
}

// This reader and the next three pass the result of the list's own loader on, so a 0 from it ends
// the whole load.
int ReadMorale(PCLoad& l) { return LoadPCMoraleOpenFile(&l.reader, &l.pc); }
int ReadModifiers(PCLoad& l) { return LoadPCMListOpenFile(&l.reader, &l.pc.pointMods); }
int ReadResistances(PCLoad& l) { return LoadPCResListOpenFile(&l.reader, &l.pc.resists); }
int ReadFlags(PCLoad& l) { return LoadCreateBListOpenFile(l.File(), &l.pc.gameFlags); }

int ReadVehicle(PCLoad& l) { return LoadVehicleEntry(l.File(), &l.pc.vehicle); }

// The vehicle lines after V:; without a vehicle they are reported and passed over.
CVehicleObj* VehicleFor(PCLoad& l, const char* what) {
  // V: must come before the lines that use this, since ReadVehicle is what fills l.pc.vehicle.
  // Callers treat null as a line to pass over and still return 1.
  if (!l.pc.vehicle)
    PrintLine("ERROR (LoadPC): Could not load vehicle %s, no vehicle object defined; ignoring",
              what);
  return l.pc.vehicle.get();
}

// A cargo block that fails is reported by its reader; the lines left of it are passed over.
int ReadCargo(PCLoad& l) {
  if (CVehicleObj* vehicle = VehicleFor(l, "inventory"))
    vehicle->cargo = LoadContainerEntries(&l.reader);
  return 1;
}

int ReadVehicleAmmo(PCLoad& l) {
  // Without a vehicle the line is not scanned at all.
  if (CVehicleObj* vehicle = VehicleFor(l, "readied ammo")) l.Line().Short(&vehicle->ammo);
  return 1;
}

int ReadVehicleName(PCLoad& l) {
  std::string name;
  // The quoted name is read only when there is a vehicle; a line without quotes leaves its name
  // alone.
  if (CVehicleObj* vehicle = VehicleFor(l, "name"); vehicle && l.Line().Quoted(&name))
    vehicle->name.Replace(TextOrNone(name));
  return 1;
}

// Failures here return 0 and end the load, and the character's earlier spell list is replaced only
// after the new one is complete.
int ReadSpells(PCLoad& l) {
  std::unique_ptr<uint16_t[]> values;
  int count = 0;
  if (!ReadSizedWordArray(l.File(), &values, &count, kSpellListLimit)) {
    PrintLine("ERROR (LoadPC SPELLS): Failed to read list");
    return 0;
  }
  std::unique_ptr<CWListEx> spells(new (std::nothrow) CWListEx);
  if (!spells) {
    PrintLine("ERROR (LoadPC SPELLS): Failed to create list object");
    return 0;
  }
  // Count and capacity are the same, as the array is exactly full. The casts lose nothing, since
  // the limit of 4096 is far below what 16 bits hold.
  spells->Attach(std::move(values), uint16_t(count), uint16_t(count));
  l.pc.spells = std::move(spells);
  return 1;
}

// Sets l.last through the pointer, so that the entry lines that follow know their entry. ReadPC
// also compares handlers with this function to learn that the inventory was reached.
int ReadInventoryList(PCLoad& l) {
  return LoadPCInventoryList(l.File(), l.pc.inventory.get(), &l.last, l.minInventory);
}

int ReadMoreEntries(PCLoad& l) {
  // The inventory itself was checked by ReadPC, but its entry list may still be missing when
  // INVEX: comes without an INV: before it.
  if (!l.pc.inventory->entries) {
    PrintLine("ERROR (LoadPC): INVEX: without an inventory list");
    return 0;
  }
  return LoadInventoryEntry(l.File(), l.pc.inventory->entries.get(), &l.last);
}

using KeywordReads::kBlock;
using KeywordReads::kLine;
using PC = CPCRecord;
using Figure = CCreatureObj;
using Def = CCreatureDef;

// One line may fill several records: POS: puts the map into the character and the place and facing
// into its figure.
const KeywordRule<PCLoad> kGeneralRules[] = {
    {"BDEF:", kLine, ReadTileAndMove<&PC::baseTile, &PC::baseMoveClass>},
    {"DEF:", kLine, ReadTileAndMove<&Def::tile, &Def::moveClass>},
    {"POS:", kLine, ReadShorts<&PC::mapID, &Figure::x, &Figure::y, &Figure::facing>},
};

// INV: means the vehicle's cargo in this section and the character's own pack in the inventory
// section; only the current section tells them apart. It is the one kBlock rule, as its reader
// goes on over further lines.
const KeywordRule<PCLoad> kCharacterRules[] = {
    {"NAME:", kLine, ReadName},
    {"TYPE:", kLine, ReadShorts<&PC::classID, &PC::raceID, &PC::genderID>},
    {"LVLXP:", kLine, ReadDecimals<&PC::level, &PC::xp>},
    {"ATTRIB:", kLine, ReadShortArray<&PC::attrib>},
    {"BCSTATS:", kLine, ReadShortArray<&PC::bcStats>},
    {"CSTATS:", kLine,
     ReadShorts<&Def::ac, &Def::ab, &Def::damageDiceCount, &Def::damageDiceSides,
                &Def::damageBonus>},
    {"RANGE:", kLine, ReadShorts<&Def::range>},
    {"ATTACKDELAY:", kLine, ReadShorts<&Def::attackDelay>},
    {"AREFFECT:", kLine, ReadShorts<&Def::attackEffect>},
    {"SAVES:", kLine, ReadShorts<&Def::refSave, &Def::fortSave, &Def::willSave>},
    {"HP:", kLine, ReadShorts<&Figure::hp, &Def::maxHP>},
    {"SP:", kLine, ReadShorts<&PC::sp, &PC::spMax>},
    {"CONDITION:", kLine,
     ReadShorts<&Figure::armsParalysed, &Figure::legsParalysed, &Figure::poisoned,
                &Figure::asleep>},
    {"POISON:", kLine, ReadShorts<&Figure::poisonTimer>},
    {"EQUIPMENT:", kLine, ReadShorts<&PC::weapon, &PC::armour, &PC::readySpell>},
    {"SHIELD:", kLine, ReadShorts<&PC::shield>},
    {"AMMO:", kLine, ReadShorts<&PC::ammo>},
    {"AMMORQ:", kLine, ReadShortArray<&PC::ammoReq>},
    {"INVWEIGHT:", kLine, ReadWeights},
    {"MORALE:", kLine, ReadMorale},
    {"POINTCM:", kLine, ReadModifiers},
    {"RESIST:", kLine, ReadResistances},
    {kFlagsKey, kLine, ReadFlags},
    {"VAC:", kLine, ReadShorts<&PC::vehicleAC>},
    {"V:", kLine, ReadVehicle},
    {"INV:", kBlock, ReadCargo},
    {"VAMMO:", kLine, ReadVehicleAmmo},
    {"VNAME:", kLine, ReadVehicleName},
    {"SPELLS:", kLine, ReadSpells},
    {"CDEF:", kLine, ReadShorts<&Figure::defId>},
    {"NPCDEF:", kLine, ReadShorts<&Figure::npcId>},
    {"ID:", kLine, ReadShorts<&PC::charID>},
};

const KeywordRule<PCLoad> kInventoryRules[] = {
    {"INV:", kLine, ReadInventoryList},
    {"INVEX:", kLine, ReadMoreEntries},
};

// A file section: the word that opens it and the keywords known inside it.
struct Section {
  const char* keyword;
  std::span<const KeywordRule<PCLoad>> rules;
  bool entryLines;  // other words are lines of the inventory entry read last
};

// The order counts: ReadPC starts in the first section, and the keyword lists below take the first
// two and the last one by position.
const Section kSections[] = {
    {"!GENERAL", kGeneralRules, false},
    {"!CHARACTER", kCharacterRules, false},
    {"!INVENTORY", kInventoryRules, true},
};

// Null means that the word opens no section, and the caller then tries it as a keyword.
const Section* FindSection(const char* word) {
  for (const Section& section : kSections)
    if (std::strcmp(section.keyword, word) == 0) return &section;
  return nullptr;
}

std::string PCFilePath(int scenario) { return MakeSaveDirPath(scenario) + "\\" + MakePCFileName(); }

// Returns 0 so that a caller can report and fail in one statement.
int WriteFailed() {
  PrintLine("ERROR: Failed to write to character file");
  return 0;
}

void WriteGeneral(CLineWriter& w, const CPCRecord& pc, const CCreatureObj& figure,
                  const CCreatureDef& def) {
  w.Line("!GENERAL");
  w.Line("BDEF: %d %d", pc.baseTile, pc.baseMoveClass);
  w.Line("DEF: %d %d", def.tile, def.moveClass);
  w.Line("POS: %d %d %d %d", pc.mapID, figure.x, figure.y, figure.facing);
  // An empty line. The text is passed as an argument because GCC warns of an empty format string.
  w.Line("%s", "");
}

void WriteCharacter(CLineWriter& w, const CPCRecord& pc, const CCreatureObj& figure,
                    const CCreatureDef& def) {
  const int16_t* a = pc.attrib;
  const int16_t* b = pc.bcStats;
  w.Line("!CHARACTER");
  // A missing name must become an empty text, as passing null for %s is undefined.
  w.Line("NAME: %s", def.name.Get() ? def.name.Get() : "");
  w.Line("TYPE: %d %d %d", pc.classID, pc.raceID, pc.genderID);
  w.Line("LVLXP: %d %d", pc.level, pc.xp);
  w.Line("ATTRIB: %d %d %d %d %d %d", a[0], a[1], a[2], a[3], a[4], a[5]);
  w.Line("BCSTATS: %d %d %d %d %d", b[0], b[1], b[2], b[3], b[4]);
  w.Line("CSTATS: %d %d %d %d %d", def.ac, def.ab, def.damageDiceCount, def.damageDiceSides,
         def.damageBonus);
  // NonZero adds the colon, so these keywords go without one. A line left out here changes nothing
  // on loading: the field keeps the value that the record already had.
  w.NonZero("RANGE", def.range);
  w.NonZero("ATTACKDELAY", def.attackDelay);
  w.NonZero("AREFFECT", def.attackEffect);
  w.Line("SAVES: %d %d %d", def.refSave, def.fortSave, def.willSave);
  w.Line("HP: %d %d", figure.hp, def.maxHP);
  // The maximum decides, so a character with 0 points left out of 10 still gets the line "SP: 0
  // 10".
  if (pc.spMax) w.Line("SP: %d %d", pc.sp, pc.spMax);
  w.Line("CONDITION: %d %d %d %d", figure.armsParalysed, figure.legsParalysed, figure.poisoned,
         figure.asleep);
  w.NonZero("POISON", figure.poisonTimer);
  w.Line("EQUIPMENT: %d %d %d", pc.weapon, pc.armour, pc.readySpell);
  w.NonZero("SHIELD", pc.shield);
  w.NonZero("AMMO", pc.ammo);
  // The weights are unsigned, and the casts make them fit %d.
  w.Line("INVWEIGHT: %d %d", int(pc.weight), int(pc.maxWeight));
}

// The sub-lists and the values after them; a list that cannot be written is reported by its
// writer and saving goes on.
void WriteLists(CLineWriter& w, const CPCRecord& pc, const CCreatureObj& figure) {
  // These writers print to the file directly, past the line writer, so their failures do not show
  // in w.ok().
  SavePCMoraleOpenFile(w.File(), &pc, "MORALE");
  SavePCMListOpenFile(w.File(), pc.pointMods.get(), "POINTCM");
  SavePCFlags(w.File(), pc.gameFlags.get(), "FLAGS");
  // Not NonZero: 0 is a value to be saved here, and only a negative one leaves the line out.
  if (pc.vehicleAC >= 0) w.Line("VAC: %d", pc.vehicleAC);
  // Both numbers are written when either is set, because the reader fills them by position.
  if (pc.ammoReq[0] || pc.ammoReq[1]) w.Line("AMMORQ: %d %d", pc.ammoReq[0], pc.ammoReq[1]);
  SavePCResListOpenFile(w.File(), pc.resists.get(), "RESIST");
  w.NonZero("CDEF", figure.defId);
  w.NonZero("NPCDEF", figure.npcId);
  w.NonZero("ID", pc.charID);
}

// The entry goes first: loading creates the vehicle from it, and the cargo, ammo and name lines
// are ignored while there is none.
void WriteVehicle(CLineWriter& w, const CVehicleObj& vehicle) {
  SaveVehicleEntry(w.File(), &vehicle);
  SaveVehicleCargo(w.File(), &vehicle);
  w.NonZero("VAMMO", vehicle.ammo);
  SaveVehicleName(w.File(), &vehicle);
}

}  // namespace

int SavePC(const CPCRecord& record, const char* path) {
  const CCreatureObj* figure = record.creature;
  const CCreatureDef* def = figure ? figure->def : nullptr;
  // Checked before the file is opened, since mode "w" empties an existing file at once.
  if (!def) {
    PrintLine("ERROR (SavePC): Missing parameter(s)");
    return 0;
  }
  FilePtr file(AOpenFile(path, "w"));
  if (!file) {
    PrintLine("ERROR (SavePC): Could not open file: %s", path ? path : "");
    return 0;
  }
  CLineWriter w(file.get());
  w.Line("%s", kDataFileMagicLine);
  // An early stop when not even the first line can be written; later failures are gathered at the
  // end.
  if (!w.ok()) return WriteFailed();
  w.Line("%s", "");
  WriteGeneral(w, record, *figure, *def);
  WriteCharacter(w, record, *figure, *def);
  WriteLists(w, record, *figure);
  if (record.vehicle) WriteVehicle(w, *record.vehicle);
  if (const CWListEx* spells = record.spells.get()) {
    // Written without Line, which would end the line before the count and ids that belong after
    // the keyword.
    std::fputs("SPELLS: ", file.get());
    // The early return leaves the closing of the file to FilePtr.
    if (!WriteSizedWordArray(file.get(), spells->GetItems(), spells->GetCount())) return 0;
  }
  w.Line("%s", "");
  // The inventory has to stay last, because LoadPCFromSaveDir takes a missing one as the sign of a
  // file cut short.
  w.Line("!INVENTORY");
  SavePCInventory(file.get(), record.inventory ? record.inventory->entries.get() : nullptr);
  // A write that failed on the way leaves its mark on the stream.
  const bool written = !std::ferror(file.get());
  // Closing writes out what is still buffered and can fail too, so its result counts. The release
  // keeps FilePtr from closing the stream a second time, and the error mark was read before
  // because a closed stream cannot be asked.
  if (std::fclose(file.release()) != 0 || !written) return WriteFailed();
  return 1;
}

int SavePCToSaveDir(const CPCRecord& record, int scenario) {
  return SavePC(record, PCFilePath(scenario).c_str());
}

namespace {

// Binary mode makes the offset of -1 mean exactly the last byte. In an empty file the seek fails,
// so the answer is false, as it is for a file that cannot be opened.
bool EndsWithLineEnd(const char* path) {
  FilePtr file(AOpenFile(path, "rb"));
  return file && std::fseek(file.get(), -1, SEEK_END) == 0 && std::fgetc(file.get()) == '\n';
}

// LoadPC; *inventoryRead tells whether the file reached its inventory's INV: line.
int ReadPC(CPCRecord& record, const char* path, uint16_t minInventory, bool* inventoryRead) {
  CCreatureObj* figure = record.creature;
  CCreatureDef* def = figure ? figure->def : nullptr;
  // The caller must supply the figure, its definition and the inventory object; loading only fills
  // them in.
  if (!def || !record.inventory) {
    PrintLine("ERROR (LoadPC): Missing parameter(s)");
    return 0;
  }
  CDataFileReader reader;
  if (!reader.Open(path)) {
    PrintLine("ERROR (LoadPC): Could not open file: %s", path ? path : "");
    return 0;
  }
  PCLoad load{reader, record, *figure, *def, minInventory};
  FILE* file = reader.GetFile();
  // Keywords that stand before any section word are looked up in the general section.
  const Section* section = &kSections[0];
  char word[kTokenBufferSize];
  while (FReadToken(file, word, sizeof word)) {
    // Section words are tried first, so a new section can begin anywhere, and they may come in any
    // order or again.
    if (const Section* next = FindSection(word)) {
      section = next;
    } else if (const KeywordRule<PCLoad>* rule = FindKeywordRule(section->rules, word)) {
      // A failure stops at once; what earlier lines stored in the record is not undone.
      if (!rule->handle(load)) return 0;
      // Set only after the handler succeeded. The cargo's INV: has a different handler and does
      // not count.
      if (rule->handle == ReadInventoryList) *inventoryRead = true;
    } else if (section->entryLines && !LoadInventorySecEntries(word, file, load.last)) {
      return 0;
    }
    // Runs for known and unknown words alike, so the next token read is the first word of a line.
    FSkipLine(file);
  }
  return 1;
}

}  // namespace

// A file without an inventory is accepted here; the flag is only needed by the save directory
// loader.
int LoadPC(CPCRecord& record, const char* path, uint16_t minInventory) {
  bool inventoryRead = false;
  return ReadPC(record, path, minInventory, &inventoryRead);
}

int LoadPCFromSaveDir(CPCRecord& record, int scenario, uint16_t minInventory) {
  const std::string path = PCFilePath(scenario);
  bool inventoryRead = false;
  // Both checks for a cut file come after reading, so when one fails the record has already been
  // changed.
  if (!ReadPC(record, path.c_str(), minInventory, &inventoryRead)) return 0;
  // The engine writes the inventory last, so a file without it was cut short; so was one whose
  // last line has no line end, its entries lost or their counts changed.
  if (!inventoryRead) {
    PrintLine("ERROR (LoadPC): %s ends before its inventory", path.c_str());
    return 0;
  }
  if (EndsWithLineEnd(path.c_str())) return 1;
  PrintLine("ERROR (LoadPC): %s is cut short", path.c_str());
  return 0;
}

namespace {

// Lists each section word, marked as reading nothing, followed by the keywords of that section.
std::vector<KeywordWord> SectionKeywords(std::span<const Section> sections) {
  std::vector<KeywordWord> words;
  for (const Section& section : sections) {
    words.push_back({section.keyword, KeywordReads::kNothing});
    for (const KeywordWord& word : KeywordWordsOf(section.rules)) words.push_back(word);
  }
  return words;
}

}  // namespace

// The first two sections of the table, general and character; the inventory is left to
// PCPackKeywords.
std::vector<KeywordWord> PCCharacterKeywords() {
  return SectionKeywords(std::span(kSections).first(2));
}

std::vector<KeywordWord> PCPackKeywords() { return SectionKeywords(std::span(kSections).last(1)); }

// Gives 0 when the file cannot be opened, has no FLAGS: keyword, or holds a count that is missing
// or out of range.
int ReadTemplateFlagCount(int scenario) {
  const std::string path = GetScenarioDir(scenario) + "\\" + GetPCFileName();
  CDataFileReader reader;
  int count = 0;
  if (!reader.Open(path.c_str()) || !reader.FindKeyword(kFlagsKey)) return 0;
  // The result is not needed: without a number the count is still 0.
  CLineScan::FromFile(reader.GetFile()).Int(&count);
  // As the flag list of a character file is bounded.
  return count > 0 && count <= kMaxListSize ? count : 0;
}
