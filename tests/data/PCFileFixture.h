// Character files written and read in a folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"

class PCFileFixture : public ::testing::Test {
 protected:
  PCFileFixture() : cd_(dir_.path()) { EXPECT_EQ(pc.Init(), 1); }

  // What SavePC writes of the record.
  std::string Saved(const CPCRecord& record) {
    EXPECT_EQ(SavePC(record, "pc.dat"), 1);
    return testsupport::ReadFile(dir_.File("pc.dat"));
  }
  // LoadPC of the text into a fresh record, which then is loaded.
  int Load(const std::string& text, uint16_t minInventory = 0) {
    dir_.Write("in.dat", text);
    auto fresh = std::make_unique<CPCRecord>();
    EXPECT_EQ(fresh->Init(), 1);
    const int result = LoadPC(*fresh, "in.dat", minInventory);
    loaded = std::move(fresh);
    return result;
  }
  // The text as lines of the character section.
  int LoadCharacter(const std::string& lines) { return Load("!CHARACTER\n" + lines + "\n"); }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
  CPCRecord pc;
  std::unique_ptr<CPCRecord> loaded;
};
