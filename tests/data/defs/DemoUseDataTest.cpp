// What the demo gives the use commands, loaded from the built scenario folder without a
// message: the scrying crystal and the weathered scroll with its script, and the well's USE
// effect.
#include <gtest/gtest.h>

#include <memory>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/defs/ObjDefsFile.h"
#include "data/rules/Effects.h"
#include "script/ScriptFile.h"

namespace {

constexpr uint16_t kCrystal = 16, kScroll = 17, kScrollScript = 12, kWellEffect = 6;

TEST(DemoUseDataTest, TheCrystalTheScrollAndTheWell) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  std::unique_ptr<CItemDefList> items;
  ASSERT_EQ(LoadCreateDefs(&items, 1), 1);
  const CItemDef* crystal = items->Get(kCrystal);
  ASSERT_NE(crystal, nullptr);
  EXPECT_EQ(crystal->kind, kItemTypeView);
  EXPECT_EQ(crystal->power, 1);
  EXPECT_EQ(crystal->maxCharges, 3);
  const CItemDef* scroll = items->Get(kScroll);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->kind, kItemTypeScript);
  EXPECT_EQ(scroll->useScript, kScrollScript);
  EXPECT_EQ(scroll->useCharges, 1);
  ScriptPtr script(LoadScriptByID(1, kScrollScript));
  EXPECT_NE(script.get(), nullptr);

  std::unique_ptr<CEffectList> effects;
  ASSERT_EQ(LoadEffectsDat(&effects, 1), 1);
  const CGEffect* well = effects->Get(kWellEffect);
  ASSERT_NE(well, nullptr);
  EXPECT_EQ(well->type, kEffectUSE);
  EXPECT_STREQ(well->message.Get(), "The water is cold and clear.");
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
