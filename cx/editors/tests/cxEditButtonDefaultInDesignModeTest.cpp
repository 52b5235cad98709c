// The first button added to an editor in a designer becomes its default button (the one the click
// key presses); at run time and while a form file is read, a new button is not made default.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"

namespace {

// An edit in the state a designer or a reader gives it.
struct TStatedTextEdit : TcxTextEdit {
  using TcxTextEdit::TcxTextEdit;
  void Add(TComponentState AState) { SetComponentState(ComponentState() + AState); }
};

struct ButtonDefaultCase {
  const char* when;
  TComponentState state;
  bool firstIsDefault;
};
void PrintTo(const ButtonDefaultCase& ACase, std::ostream* AOut) { *AOut << ACase.when; }

class cxEditButtonDefaultInDesignMode : public testing::TestWithParam<ButtonDefaultCase> {};

TEST_P(cxEditButtonDefaultInDesignMode, FirstAddedButtonIsDefaultOnlyInADesigner) {
  TStatedTextEdit edit(nullptr);
  edit.Add(GetParam().state);
  TcxEditButton* first = edit.Properties()->Buttons()->Add();
  TcxEditButton* second = edit.Properties()->Buttons()->Add();
  EXPECT_EQ(first->Default, GetParam().firstIsDefault);
  EXPECT_FALSE(second->Default);
}

INSTANTIATE_TEST_SUITE_P(States, cxEditButtonDefaultInDesignMode,
                         testing::Values(ButtonDefaultCase{"Designing", {csDesigning}, true},
                                         ButtonDefaultCase{"RunTime", {}, false},
                                         ButtonDefaultCase{"DesignerReading", {csDesigning, csLoading}, false}),
                         [](const auto& AInfo) { return std::string(AInfo.param.when); });

TEST(cxEditButtonDefaultInDesignModeList, ButtonAddedToAListWithButtonsIsNotDefault) {
  TStatedTextEdit edit(nullptr);
  edit.Properties()->Buttons()->Add();
  edit.Add({csDesigning});
  EXPECT_FALSE(edit.Properties()->Buttons()->Add()->Default);
  EXPECT_FALSE(edit.Properties()->Buttons()->Items(0)->Default);
}

}  // namespace
