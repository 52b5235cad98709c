// A value typed into a filter control with characters that are one to the user but several UTF-16
// units (an emoji, a letter with a combining mark): Backspace takes each back whole, and the value
// travels whole through the view's filter and a ".flt" file.
#include <string>
#include <vector>

#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace {

const String kMarked = String(kTypedEmoji) + kTypedEWithDiaeresis;

class CxFilterControlMarkedValuesTest : public CxShownFilterControlTest {
 protected:
  void SetUp() override {
    CxShownFilterControlTest::SetUp();
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(filter->Root(), Column(u"SURNAME"), foEqual, Variant(String(u"Belov")), u"Belov");
    filter->SetActive(true);
    control_->SetLinkComponent(view_);
    Pump();
  }
  TcxConditionViewInfo* Condition(TcxCustomFilterControl* AControl) {
    return AControl->RowCount() > 1 ? dynamic_cast<TcxConditionViewInfo*>(AControl->Rows(1)) : nullptr;
  }
  String ConditionValue(TcxCustomFilterControl* AControl) {
    TcxConditionViewInfo* condition = Condition(AControl);
    if (!condition || condition->Values().empty()) return u"<none>";
    return VarToStr(condition->Values()[0].Value);
  }
  // Clicks the condition's value (opening its editor), leaves the editor with Esc, then types
  // AFirst (which opens the editor again with it), ARest, the Backspaces, and Enter.
  void TypeValue(const String& AFirst, const String& ARest, int ABackspaces) {
    const RECT value = Condition(control_)->Values()[0].Rect;
    Click(control_, Centre(value).x, Centre(value).y);
    Key(VK_ESCAPE);
    SimulateText(AFirst);
    Pump();
    SimulateText(ARest);
    Pump();
    for (int i = 0; i < ABackspaces; ++i) Key(VK_BACK);
    Key(VK_RETURN);
  }
};

// In the value's text editor a combining mark may go alone, as in any text editor; an emoji never
// leaves half of itself behind.
TEST_F(CxFilterControlMarkedValuesTest, BackspaceNeverLeavesHalfACharacterInTheValue) {
  struct Case {
    String first, rest;
    String expected;
  };
  const Case cases[] = {
      {kTypedEmoji, String(kTypedEWithDiaeresis) + u"x", kMarked},
      {kTypedEWithDiaeresis, kTypedEmoji, kTypedEWithDiaeresis},
      {u"a", kTypedEmoji, u"a"},
  };
  for (const Case& c : cases) {
    TypeValue(c.first, c.rest, 1);
    EXPECT_EQ(StringToUtf8(ConditionValue(control_)), StringToUtf8(c.expected)) << StringToUtf8(c.first + c.rest);
    EXPECT_EQ(control_->ValueEditor(), nullptr) << "Enter leaves the editor";
  }
}

TEST_F(CxFilterControlMarkedValuesTest, AMarkedValueReachesTheViewAndComesBackFromAFilterFile) {
  TypeValue(kTypedEmoji, kTypedEWithDiaeresis, 0);
  ASSERT_EQ(StringToUtf8(ConditionValue(control_)), StringToUtf8(kMarked));
  control_->ApplyFilter();
  Pump();
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  ASSERT_EQ(filter->Root()->Count(), 1);
  auto* item = static_cast<TcxFilterCriteriaItem*>(filter->Root()->Items(0));
  EXPECT_EQ(StringToUtf8(VarToStr(item->Value())), StringToUtf8(kMarked));
  EXPECT_EQ(StringToUtf8(item->DisplayValue()), StringToUtf8(kMarked));

  const String file = folder_.File("marked.flt");
  control_->SaveToFile(file);

  // Read back into a second control over the same view, after the view's filter was cleared.
  filter->Clear();
  auto* other = new TcxFilterControl(form_);
  other->SetParent(form_);
  other->SetBounds(0, 260, 380, 30);
  other->SetLinkComponent(view_);
  other->LoadFromFile(file);
  EXPECT_EQ(StringToUtf8(ConditionValue(other)), StringToUtf8(kMarked));
  other->ApplyFilter();
  ASSERT_EQ(filter->Root()->Count(), 1);
  item = static_cast<TcxFilterCriteriaItem*>(filter->Root()->Items(0));
  EXPECT_EQ(StringToUtf8(VarToStr(item->Value())), StringToUtf8(kMarked));
  EXPECT_EQ(StringToUtf8(item->DisplayValue()), StringToUtf8(kMarked));
}

}  // namespace
