// The keyword tables of the data files: keyword to number and, for the files the engine
// writes and for messages, number back to keyword. Every file, script command and the cheat
// console go through these, so a keyword means the same number everywhere.
#pragma once

#include <string>

#include "framework/FileScan.h"  // ParseDecimal, the fall-back of every parser

// Each parser: the value of the keyword that equals the text exactly (case-sensitive), else
// ParseDecimal of the text. The caller keeps as many low bits as its field holds.
int ParseObjectType(const char* text);
int ParseBehavior(const char* text);
int ParseItemType(const char* text);
int ParseItemRefType(const char* text);
int ParseLocationType(const char* text);
int ParseLocationKind(const char* text);
int ParsePosType(const char* text);
int ParsePowerType(const char* text);
int ParseEffectType(const char* text);
int ParseModType(const char* text);
int ParsePCResType(const char* text);
int ParseSpellType(const char* text);
int ParseSaveType(const char* text);
int ParseGiveType(const char* text);
int ParseAIAttackType(const char* text);
int ParseSBField(const char* text);
int ParseSecurity(const char* text);
int ParseColor(const char* text);
int ParsePartySplit(const char* text);

// Each name-of function looks at the low 8 bits of the value only; null when the value has no
// keyword for output. The texts are shared constants.
const char* GetBehaviorName(int value);
const char* GetItemRefTypeName(int value);
// The keyword of an item reference type, or its number when it has none.
std::string GetItemRefTypeText(int value);
const char* GetLocationTypeName(int value);
const char* GetModTypeName(int value);
const char* GetPCResTypeName(int value);
