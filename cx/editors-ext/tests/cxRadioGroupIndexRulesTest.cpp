// The radio group's index and value kept in step from both sides on a shown form: an index out of
// range is clamped, no choice gives the default value and caption, and what a grid may do with the
// group's values depends on whether there are items.
#include <string>
#include <vector>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

// Writes a two-item radio group's choice, once by index and once by edit value, and checks that
// index, value and button marks agree afterwards. SetUp gives the items the values 1 and 2 and
// makes 0 the default, so a value of 0 can only mean that nothing is chosen. Checks reads the
// marks off the group's child buttons, so a test compares what the buttons hold and not only the
// group's index. The last test needs no choice and compares the operation masks of properties with
// and without items.
class CxRadioGroupIndexRulesTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    group_ = Add<TcxRadioGroup>(form_, 10, 10, 200, 120);
    TcxCustomRadioGroupProperties* properties = group_->Properties();
    properties->SetDefaultValue(Variant(0));
    properties->SetDefaultCaption(u"(none)");
    auto* male = properties->Items()->Add();
    male->SetCaption(u"male");
    male->SetValue(Variant(1));
    auto* female = properties->Items()->Add();
    female->SetCaption(u"female");
    female->SetValue(Variant(2));
    form_->Show();
    Pump();
  }
  std::vector<bool> Checks() {
    std::vector<bool> checks;
    for (int i = 0; i < group_->ControlCount(); ++i)
      if (auto* button = dynamic_cast<TcxCustomRadioGroupButton*>(group_->Controls(i))) checks.push_back(button->Checked());
    return checks;
  }

  TForm* form_ = nullptr;
  TcxRadioGroup* group_ = nullptr;
};

TEST_F(CxRadioGroupIndexRulesTest, AnIndexOutOfRangeIsClampedAndNoChoiceGivesTheDefaults) {
  struct Case {
    int Written;
    int Kept;
    Variant Value;
    std::vector<bool> Checked;
  };
  // The rows run on one group, each starting from the choice the row before left. With two items 5
  // is cut to 1, the last index, and gives 2; -7 is cut to -1, which gives the default 0 instead
  // of an item's value.
  const Case cases[] = {
      {1, 1, Variant(2), {false, true}},
      {5, 1, Variant(2), {false, true}},
      {0, 0, Variant(1), {true, false}},
      {-7, -1, Variant(0), {false, false}},
  };
  for (const Case& c : cases) {
    group_->SetItemIndex(c.Written);
    EXPECT_EQ(group_->ItemIndex(), c.Kept) << "written " << c.Written;
    EXPECT_EQ(group_->EditValue(), c.Value) << "written " << c.Written;
    EXPECT_EQ(Checks(), c.Checked) << "written " << c.Written;
  }
  EXPECT_EQ(StringToUtf8(group_->Properties()->GetDisplayText(Variant(9))), "(none)");
  EXPECT_EQ(StringToUtf8(group_->Properties()->GetDisplayText(Variant(2))), "female");
}

TEST_F(CxRadioGroupIndexRulesTest, AValueOfNoItemLeavesEveryButtonUnchecked) {
  // Choosing the second item first makes the later -1 a real change from 1, with a mark that has
  // to be taken away.
  group_->SetEditValue(Variant(2));
  EXPECT_EQ(group_->ItemIndex(), 1);
  group_->SetEditValue(Variant(9));
  EXPECT_EQ(group_->ItemIndex(), -1);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
}

TEST_F(CxRadioGroupIndexRulesTest, WhatAGridMayDoDependsOnHavingItems) {
  TcxRadioGroupProperties empty(nullptr);
  // The two masks differ by 16, a single bit: 207 + 16 = 223.
  EXPECT_EQ(cxSupportedOperationsMask(empty.GetSupportedOperations()), 207);
  EXPECT_EQ(cxSupportedOperationsMask(group_->Properties()->GetSupportedOperations()), 223);
}
