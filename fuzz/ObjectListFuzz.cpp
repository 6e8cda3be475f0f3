// Object lists of arbitrary bytes, read as each of the four kinds: a list that loads is
// written, and what was written reads back and is written again the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzWork.h"
#include "data/maps/ObjectListFile.h"
#include "data/maps/ObjectListSave.h"

namespace {

std::string Written(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class List>
void ReadWriteRead() {
  std::unique_ptr<List> list;
  if (!LoadObjectListFromDataDir(&list, 1, 1)) return;
  std::remove("first.dat");
  std::remove("second.dat");
  if (!SaveObjectList("first.dat", list.get())) std::abort();
  std::unique_ptr<List> again;
  if (!LoadObjectList(&again, "first.dat")) std::abort();
  if (!SaveObjectList("second.dat", again.get())) std::abort();
  if (Written("first.dat") != Written("second.dat")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("map1.dat", data, size);
  ReadWriteRead<CCreatureObjList>();
  ReadWriteRead<CLocationObjList>();
  ReadWriteRead<CItemObjList>();
  ReadWriteRead<CVehicleObjList>();
  return 0;
}
