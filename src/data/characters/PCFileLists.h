// The sub-lists of a character file, each on the line of its keyword: morale, point-counter
// modifiers, resistances and game flags. The readers start right after the keyword and read to
// the line end; the writers write the keyword and end the line.
#pragma once

#include <cstdio>
#include <memory>

class CBList;
class CDataFileReader;
class CPCRecord;
class CPCResList;
class CPointCounterModList;

// "<total> <categories> <value>...": the total and that many categories (at most 65535), as
// many of them filled as the line has values.
int LoadPCMoraleOpenFile(CDataFileReader* reader, CPCRecord* record);
// Nothing for a record without category values.
int SavePCMoraleOpenFile(FILE* file, const CPCRecord* record, const char* keyword);

// Modifiers parted by ";", each of "MT <type>", "GR <group>", "PTS <points>", "UM <use max>".
int LoadPCMListOpenFile(CDataFileReader* reader, std::unique_ptr<CPointCounterModList>* out);
int SavePCMListOpenFile(FILE* file, const CPointCounterModList* list, const char* keyword);

// Entries parted by ";", each its kind (ITEM, PDEF, PPOOL) and keyed values; "REF <n>" names a
// point definition's pool by its 1-based position in the list.
int LoadPCResListOpenFile(CDataFileReader* reader, std::unique_ptr<CPCResList>* out);
int SavePCResListOpenFile(FILE* file, const CPCResList* list, const char* keyword);

// "<size>; <index> <value>; ...": a flag list of that size (at most 65535) with the flags given.
int LoadCreateBListOpenFile(FILE* file, std::unique_ptr<CBList>* out);
int SavePCFlags(FILE* file, const CBList* list, const char* keyword);
