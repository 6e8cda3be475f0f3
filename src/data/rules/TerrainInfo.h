// TerrainInfo.dat: per terrain group a value for each terrain class, the extra delay of a
// move over that terrain.
#pragma once

#include <cstdint>
#include <memory>

struct CTerrainInfoEntry {
  uint16_t terrain = 0;  // 0: every terrain
  uint8_t value = 255;
};

class CTerrainInfoGroup {
 public:
  // count default entries; 0 when out of memory.
  int Init(int count);
  // Among the entries filled so far, the first for the terrain or for every terrain; null when
  // none.
  const CTerrainInfoEntry* Find(uint16_t terrain) const;
  // The next entry; 0 when every entry is filled.
  int Fill(uint16_t terrain, uint8_t value);

  uint16_t id = 0;  // 0: every group

 private:
  int count_ = 0;
  int filled_ = 0;
  std::unique_ptr<CTerrainInfoEntry[]> entries_;
};

class CTerrainInfoTable {
 public:
  // count groups with no entries and id 0; 0 when out of memory.
  int Init(int count);
  void Free();
  // The next group; null when every group is taken.
  CTerrainInfoGroup* AddGroup();
  // The latest group added, or null.
  CTerrainInfoGroup* LatestGroup();
  // The first answer of the groups in file order: a group answers for its id or, with id 0,
  // for every group.
  const CTerrainInfoEntry* Find(uint16_t group, uint16_t terrain) const;
  int GetCount() const { return count_; }

 private:
  int count_ = 0;
  int added_ = 0;
  std::unique_ptr<CTerrainInfoGroup[]> groups_;
};

// The table of DATA<scenarioId>\TerrainInfo.dat, or null.
std::unique_ptr<CTerrainInfoTable> LoadTerrainGroupInfo(int scenarioId);
// The value of the terrain for the group's movers; 0 without an answer, for groups up to 999
// and for terrains up to 99.
uint8_t GetTerrainGroupValue(const CTerrainInfoTable* table, uint16_t group, uint16_t terrain);
