// The demo scenario's rule tables load from the built scenario folder without a message.
#include <gtest/gtest.h>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/ClassDef.h"

namespace {

TEST(DemoRuleTablesTest, ClassesRacesAndGendersLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  for (const char* section : {static_cast<const char*>(nullptr), "RACES", "GENDER"}) {
    SCOPED_TRACE(section ? section : "classes");
    CClassList* list = LoadClassesDat(1, section);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCapacity(), 2);
    EXPECT_NE(list->GetByID(1), nullptr);
    EXPECT_NE(list->GetByID(2), nullptr);
    DeleteClassList(list);
  }
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
