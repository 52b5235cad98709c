// The filter builder's Ok and Apply clicked while a value is still being typed in the filter
// control: the typed value is taken first and reaches the view; a Cancel after Apply keeps what
// Apply gave and drops what was typed since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxGridFilterDialogsTestUtil.h"
#include "platform/win/Input.h"

namespace cx_filter_builder_buttons_while_editing_test {

class CxFilterBuilderButtonsWhileEditingTest : public CxGridFilterDialogsTest {
 protected:
  void SetUp() override {
    CxGridFilterDialogsTest::SetUp();
    Filter()->Root()->AddItem(Column(u"SURNAME"), foEqual, Variant(String(u"Belov")), u"Belov");
    Filter()->SetActive(true);
  }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  static TfmFilterControlDialog* Builder() { return dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm()); }
  static void ClickButton(TControl* c) { SimulateClick(TSimButton::Left, At(c, c->Width() / 2, c->Height() / 2)); }
  // The value of the filter's only condition, "<none>" when it holds another shape.
  std::string FilterValue() {
    if (Filter()->Root()->Count() != 1) return "<none>";
    auto* item = dynamic_cast<TcxFilterCriteriaItem*>(Filter()->Root()->Items(0));
    return item ? StringToUtf8(VarToStr(item->Value())) : "<none>";
  }
  // From the root down to the condition's value, and a value typed over it (its editor left open).
  static void TypeOverTheValue(const char16_t* AText) {
    for (UINT key : {VK_DOWN, VK_RIGHT, VK_RIGHT}) SimulateKeyPress(key);
    SimulateText(AText);
  }
};

TEST_F(CxFilterBuilderButtonsWhileEditingTest, OkTakesTheValueBeingTyped) {
  int applied = 0;
  bool editing = false;
  ScriptModalLoop({{100,
                    [&] {
                      ASSERT_NE(nullptr, Builder());
                      Builder()->FilterControl->SetFocus();
                      TypeOverTheValue(u"Kim");
                    }},
                   {200,
                    [&] {
                      editing = Builder()->FilterControl->EditingMode() == femValue;
                      ClickButton(Builder()->btOk);
                    }}});
  const bool ok = ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, [&](TObject*) { ++applied; });
  EndScript();
  EXPECT_TRUE(editing);
  EXPECT_TRUE(ok);
  EXPECT_EQ("Kim", FilterValue());
  EXPECT_EQ(1, applied);
}

TEST_F(CxFilterBuilderButtonsWhileEditingTest, CancelAfterApplyKeepsTheAppliedValueOnly) {
  int applied = 0;
  std::string afterApply;
  ScriptModalLoop({{100,
                    [&] {
                      ASSERT_NE(nullptr, Builder());
                      Builder()->FilterControl->SetFocus();
                      TypeOverTheValue(u"Kim");
                    }},
                   {200, [&] { ClickButton(Builder()->btApply); }},
                   {300,
                    [&] {
                      afterApply = FilterValue();
                      Builder()->FilterControl->SetFocus();
                      Builder()->FilterControl->SetFocusedPart(Builder()->FilterControl->Root(), fhtBoolOperator);
                      TypeOverTheValue(u"Zotov");
                    }},
                   {400, [&] { ClickButton(Builder()->btCancel); }}});
  const bool ok = ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, [&](TObject*) { ++applied; });
  EndScript();
  EXPECT_FALSE(ok);
  EXPECT_EQ("Kim", afterApply);
  EXPECT_EQ("Kim", FilterValue());
  EXPECT_EQ(1, applied);
  EXPECT_EQ(std::vector<std::string>{"Kim"}, RowTexts(u"SURNAME"));
}

}  // namespace cx_filter_builder_buttons_while_editing_test
