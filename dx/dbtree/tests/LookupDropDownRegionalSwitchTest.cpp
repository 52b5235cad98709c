// A lookup tree box over the very table it edits, its drop-down open, when the regional settings
// change: the drop-down's records show in the new form, as a drop-down opened afterwards shows
// them.
#include <string>

#include "DbTreeFixture.h"
#include "dx/dbtree/dxdbtrel.h"
#include "dx/editors/tests/dxLocaleCases.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Input.h"

namespace {

class LookupDropDownRegionalSwitchTest : public DbTreeTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    ResetInputState();
    FlushSimulatedInput();
  }
  // Records 1 (root), 2 (under 1) and 3 (root), their list field V of the type; the box edits
  // record 2's parent, choosing it among the same records.
  void MakeBox(TFieldType Type, const Variant Values[3]) {
    data_ = new TMemoryDataSet(&owner);
    data_->AddFieldDef(u"ID", ftInteger);
    data_->AddFieldDef(u"PARENT_ID", ftInteger);
    data_->AddFieldDef(u"V", Type);
    data_->AddRow({1, 0, Values[0]});
    data_->AddRow({2, 1, Values[1]});
    data_->AddRow({3, 0, Values[2]});
    source_ = new TDataSource(&owner);
    source_->SetDataSet(data_);
    data_->Open();
    data_->Locate(u"ID", 2, {});
    box_ = new TdxDBLookupTreeView(form);
    box_->SetParent(form);
    box_->SetBounds(20, 20, 200, 0);
    box_->SetListSource(source_);
    box_->SetParentField(u"PARENT_ID");
    box_->SetRootValue(u"0");
    box_->SetKeyField(u"ID");
    box_->SetListField(u"V");
    box_->SetDataSource(source_);
    box_->SetDataField(u"PARENT_ID");
    Pump();
    box_->SetFocus();
    Pump();
  }
  // The drop-down opened as a user opens it, and its tree's texts.
  std::string OpenDropDown() {
    Key(VK_DOWN, 4);
    EXPECT_TRUE(box_->DroppedDown());
    box_->Popup()->FullExpand();
    return Shape(box_->Popup());
  }
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
  void Free() {
    delete box_;
    box_ = nullptr;
    delete source_;
    source_ = nullptr;
    delete data_;
    data_ = nullptr;
    Pump();
  }

  TMemoryDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
  TdxDBLookupTreeView* box_ = nullptr;
};

TEST_F(LookupDropDownRegionalSwitchTest, TheOpenDropDownFollowsTheNewSettings) {
  const LocaleScope restore(kDxLocales[0]);
  const TDateTime day = EncodeDate(2024, 3, 7);
  struct TKind {
    const char* Name;
    TFieldType Type;
    Variant Values[3];
  };
  const TKind kinds[] = {
      {"date", ftDate, {day, day + 1, day + 30}},
      {"time", ftTime, {EncodeTime(18, 30, 15, 0), EncodeTime(7, 5, 0, 0), EncodeTime(23, 59, 59, 0)}},
      {"number", ftFloat, {1234.5, -0.25, 1e6}},
      {"currency", ftCurrency, {1234.5, -0.25, 1e6}},
  };
  int changedForms = 0;
  for (const TKind& kind : kinds) {
    for (size_t i = 0; i < kDxLocaleCount; ++i) {
      const TDxLocaleStep step = DxLocaleStep(i);
      SCOPED_TRACE(std::string(kind.Name) + ", " + step.Trace());
      SetLocale(step.locale);
      MakeBox(kind.Type, kind.Values);
      const std::string before = OpenDropDown();
      SetLocale(step.next);
      Pump();
      ASSERT_TRUE(box_->DroppedDown());
      box_->Popup()->FullExpand();
      const std::string shown = Shape(box_->Popup());
      Key(VK_ESCAPE);
      ASSERT_FALSE(box_->DroppedDown());
      const std::string reopened = OpenDropDown();
      EXPECT_EQ(reopened, shown) << "was " << before;
      changedForms += before != reopened;
      Key(VK_ESCAPE);
      Free();
    }
  }
  // Times and plain numbers read alike in two of the locales.
  EXPECT_EQ(changedForms, 10);
}

}  // namespace
