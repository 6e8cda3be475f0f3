// A built library damaged inside, where no check of its length or layout sees it.
#pragma once

#include <elf.h>

#include <cstring>
#include <string>

namespace testsupport {

// The library with the string table's address in its dynamic section moved far beyond every
// segment: the system's loader reads the names of what it needs from there. Empty when the
// file has no dynamic section of a 64-bit library.
inline std::string WithLostStringTable(std::string library) {
  Elf64_Ehdr header;
  if (library.size() < sizeof header) return "";
  std::memcpy(&header, library.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return "";
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    const size_t at = header.e_phoff + i * sizeof segment;
    if (at + sizeof segment > library.size()) return "";
    std::memcpy(&segment, library.data() + at, sizeof segment);
    if (segment.p_type != PT_DYNAMIC || segment.p_offset + segment.p_filesz > library.size())
      continue;
    for (size_t entry = segment.p_offset;
         entry + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz;
         entry += sizeof(Elf64_Dyn)) {
      Elf64_Dyn dynamic;
      std::memcpy(&dynamic, library.data() + entry, sizeof dynamic);
      if (dynamic.d_tag != DT_STRTAB) continue;
      dynamic.d_un.d_ptr = 0x7fff00000000;
      std::memcpy(library.data() + entry, &dynamic, sizeof dynamic);
      return library;
    }
  }
  return "";
}

}  // namespace testsupport
