// A built library damaged inside, where no check of its length or layout sees it. Each damage
// is found from the file's own headers; each gives an empty text when the file is no 64-bit
// library holding what it damages.
#pragma once

#include <elf.h>

#include <cstring>
#include <string>
#include <utility>

namespace testsupport {

namespace elfdamage {

// Far beyond every segment of a library.
constexpr Elf64_Addr kFarAway = 0x7fff00000000;

// The record at the offset, when the file holds all of it.
template <typename Record>
bool Read(const std::string& file, size_t offset, Record* record) {
  if (offset > file.size() || file.size() - offset < sizeof *record) return false;
  std::memcpy(record, file.data() + offset, sizeof *record);
  return true;
}

template <typename Record>
void Write(std::string* file, size_t offset, const Record& record) {
  std::memcpy(file->data() + offset, &record, sizeof record);
}

inline bool ReadHeader(const std::string& file, Elf64_Ehdr* header) {
  return Read(file, 0, header) && std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 &&
         header->e_ident[EI_CLASS] == ELFCLASS64;
}

// The file offset of the first section of the type; 0 when there is none.
inline size_t FindSection(const std::string& file, Elf64_Word type, Elf64_Shdr* section) {
  Elf64_Ehdr header;
  if (!ReadHeader(file, &header)) return 0;
  for (unsigned i = 0; i < header.e_shnum; ++i)
    if (Read(file, header.e_shoff + i * sizeof *section, section) && section->sh_type == type)
      return header.e_shoff + i * sizeof *section;
  return 0;
}

}  // namespace elfdamage

// The library with the value of the first entry of the tag in its dynamic section set far beyond
// every segment.
inline std::string WithDynamicEntryFarAway(std::string library, Elf64_Sxword tag) {
  using namespace elfdamage;
  Elf64_Ehdr header;
  if (!ReadHeader(library, &header)) return "";
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!Read(library, header.e_phoff + i * sizeof segment, &segment)) return "";
    if (segment.p_type != PT_DYNAMIC) continue;
    for (size_t at = segment.p_offset;
         at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      if (!Read(library, at, &entry)) return "";
      if (entry.d_tag != tag) continue;
      entry.d_un.d_val = kFarAway;
      Write(&library, at, entry);
      return library;
    }
  }
  return "";
}

// The system's loader reads the names of what the library needs from the string table.
inline std::string WithLostStringTable(std::string library) {
  return WithDynamicEntryFarAway(std::move(library), DT_STRTAB);
}

// Closing the library calls every entry of a fini array of that size.
inline std::string WithEndlessFiniArray(std::string library) {
  return WithDynamicEntryFarAway(std::move(library), DT_FINI_ARRAYSZ);
}

// A lookup of a name reads the bucket its hash picks from the GNU hash table: with the count of
// buckets at its largest, that is far past the table.
inline std::string WithEndlessHashBuckets(std::string library) {
  using namespace elfdamage;
  Elf64_Shdr table;
  if (!FindSection(library, SHT_GNU_HASH, &table) || table.sh_offset + 4 > library.size())
    return "";
  Write(&library, table.sh_offset, Elf64_Word(0xffffffff));
  return library;
}

// The library with the named symbol's value in its dynamic symbol table set far beyond every
// segment: looked up, it is found there.
inline std::string WithSymbolFarAway(std::string library, const std::string& name) {
  using namespace elfdamage;
  Elf64_Ehdr header;
  Elf64_Shdr symbols, names;
  if (!ReadHeader(library, &header) || !FindSection(library, SHT_DYNSYM, &symbols) ||
      !Read(library, header.e_shoff + symbols.sh_link * sizeof names, &names))
    return "";
  for (size_t at = symbols.sh_offset; at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size;
       at += sizeof(Elf64_Sym)) {
    Elf64_Sym symbol;
    if (!Read(library, at, &symbol)) return "";
    const size_t nameAt = names.sh_offset + symbol.st_name;
    if (nameAt + name.size() >= library.size() ||
        library.compare(nameAt, name.size() + 1, name.c_str(), name.size() + 1) != 0)
      continue;
    symbol.st_value = kFarAway;
    Write(&library, at, symbol);
    return library;
  }
  return "";
}

}  // namespace testsupport
