// Location lists (LLIST:): L: entries and the lines that fill the location before them; such a
// line before the first entry is passed over.
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/maps/ObjectListLoad.h"

namespace {

struct LocationLoad : ObjectLoad<CLocationObj> {
  using ObjectLoad::ObjectLoad;
  bool nextStartsOff = false;  // the location before had NEXT:
};

// "L: id definition x y; "name" map x y facing". An empty name ends the line there, leaving
// the destination as it was.
int ReadLocation(LocationLoad& l) {
  std::unique_ptr<CLocationObj> location(new (std::nothrow) CLocationObj);
  if (!location) return 0;
  uint16_t given = 0;
  std::string name;
  CLineScan line = l.Line();
  line.Short(&given);
  line.Short(&location->defId);
  line.Short(&location->x);
  line.Short(&location->y);
  line.Literal(';');
  if (line.Quoted(&name) && !name.empty()) {
    location->name.Replace(TextOrNone(name));
    line.Short(&location->linkMap);
    line.Short(&location->targetX);
    line.Short(&location->targetY);
    line.Short(&location->targetFacing);
  }
  if (!location->defId) {
    PrintLine("ERROR: Must define type ID");
    return 0;
  }
  if (l.nextStartsOff) location->stateOff = 1;
  l.nextStartsOff = false;
  l.Place(std::move(location), given);
  return 1;
}

// "OBJLINK: map object facing": the location leads to an object of that map.
int ReadObjectLink(LocationLoad& l) {
  CLocationObj& location = *l.current;
  location.linkType = kLinkTypeObject;
  CLineScan line = l.Line();
  line.Short(&location.linkMap);
  line.Short(&location.targetObject);
  if (!line.Short(&location.targetFacing)) location.targetFacing = 255;
  return 1;
}

// "NEXT: id", 0 or none for the next automatic id, which the location after it takes,
// starting switched off.
int ReadNext(LocationLoad& l) {
  uint16_t next = 0;
  l.Line().Short(&next);
  l.current->nextLocation = next ? next : uint16_t(l.nextAutoID);
  l.nextStartsOff = true;
  return 1;
}

using L = LocationLoad;
using O = CLocationObj;
using KeywordReads::kLine;
using KeywordReads::kNothing;
constexpr ObjNeed kObject = ObjNeed::kObject;

const ObjRule<L> kLocationRules[] = {
    {"L:", kLine, ObjNeed::kNothing, ReadLocation},
    {"LTYPE:", kLine, kObject, ReadKeywordValue<L, &O::linkType, ParseLocationType>},
    {"OBJLINK:", kLine, kObject, ReadObjectLink},
    {"ENTER", kNothing, kObject, SetBits<L, &O::linkFlags, kLinkEnter>},
    {"EXIT", kNothing, kObject, SetBits<L, &O::linkFlags, kLinkExit>},
    {"CHECKTRIGGERS", kNothing, kObject, SetBits<L, &O::linkFlags, kLinkCheckTriggers>},
    {"VERIFYNM", kNothing, kObject, SetBits<L, &O::linkFlags, kLinkVerifyNM>},
    {"POSTYPE:", kLine, kObject, ReadKeywordValue<L, &O::posType, ParsePosType>},
    {"DIRTYPE:", kLine, kObject, ReadKeywordValue<L, &O::dirType, ParsePosType>},
    {"NEXT:", kLine, kObject, ReadNext},
    {"LSTATEOFF", kNothing, kObject, SetOne<L, &O::stateOff>},
    {"LMESSAGE:", kLine, kObject, ReadText<L, &O::message>},
    {"CSHIFT:", kLine, kObject, ReadShorts<L, &O::collisionShift>},
    {"DOTRIGGERS", kNothing, kObject, SetOne<L, &O::runTriggers>},
    {"DOAUTOSAVE", kNothing, kObject, SetOne<L, &O::autoSave>},
    {"SCRIPT:", kLine, kObject, ReadShorts<L, &O::script>},
};

}  // namespace

int ReadObjectSection(CDataFileReader& reader, CLocationObjList& list) {
  LocationLoad load(reader, list, "location");
  return ReadObjectLines(load, kLocationRules);
}

std::vector<KeywordWord> LocationObjectKeywords() { return KeywordWordsOf(kLocationRules); }
