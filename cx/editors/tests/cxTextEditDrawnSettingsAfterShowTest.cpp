// Settings of a text edit that change what it draws, set on an edit already on the screen: it must
// look as one that had them before it was shown, and unlike one without them; focused (the inner
// window control draws) and not (the edit's painter draws).
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

struct DrawnSetting {
  const char* name;
  std::function<void(TcxTextEdit*)> apply;
  bool changesLook;
  // An edit being edited aligns left unless told otherwise.
  bool changesFocusedLook = true;
};

class TextEditSettingSetAfterShow : public ShownEditForm, public testing::WithParamInterface<DrawnSetting> {
 protected:
  TcxTextEdit* EditAt(int ATop, bool ASetBeforeShow) {
    auto* edit = new TcxTextEdit(Form());
    edit->SetText(u"Hello Ёж");
    if (ASetBeforeShow) GetParam().apply(edit);
    edit->SetParent(Form());
    edit->SetBounds(10, ATop, 200, edit->Height());
    Settle();
    return edit;
  }
  // The edit's pixels while it has the focus (or another control has it). The text the focus selects
  // is unselected: highlight colours would hide the text's own.
  std::vector<COLORREF> Look(TcxTextEdit* AEdit, TWinControl* AFocus) {
    AFocus->SetFocus();
    if (AFocus == AEdit) AEdit->SetSelLength(0);
    Settle();
    return Pixels(AEdit);
  }
};

TEST_P(TextEditSettingSetAfterShow, LooksAsWhenSetBeforeShow) {
  TcxTextEdit* plain = EditAt(10, false);
  TcxTextEdit* setBefore = EditAt(50, true);
  TcxTextEdit* setAfter = EditAt(90, false);
  GetParam().apply(setAfter);
  Settle();

  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    const std::vector<COLORREF> before = Look(setBefore, focused ? static_cast<TWinControl*>(setBefore) : plain);
    const std::vector<COLORREF> after = Look(setAfter, focused ? static_cast<TWinControl*>(setAfter) : plain);
    const std::vector<COLORREF> without =
        Look(plain, focused ? static_cast<TWinControl*>(plain) : static_cast<TWinControl*>(setBefore));
    EXPECT_TRUE(after == before) << "set after Show draws otherwise";
    if (GetParam().changesLook && (!focused || GetParam().changesFocusedLook)) {
      EXPECT_FALSE(after == without) << "the setting draws nothing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextEditSettingSetAfterShow,
    testing::Values(
        DrawnSetting{"AlignRight", [](TcxTextEdit* e) { e->ActiveProperties()->SetHorzAlignment(taRightJustify); },
                     true, false},
        DrawnSetting{"AlignCentre", [](TcxTextEdit* e) { e->ActiveProperties()->SetHorzAlignment(taCenter); },
                     true, false},
        DrawnSetting{"AlignRightWhileEditing",
                     [](TcxTextEdit* e) {
                       e->ActiveProperties()->SetUseLeftAlignmentOnEditing(false);
                       e->ActiveProperties()->SetHorzAlignment(taRightJustify);
                     },
                     true},
        DrawnSetting{"AlignCentreWhileEditingSetInTheOtherOrder",
                     [](TcxTextEdit* e) {
                       e->ActiveProperties()->SetHorzAlignment(taCenter);
                       e->ActiveProperties()->SetUseLeftAlignmentOnEditing(false);
                     },
                     true},
        DrawnSetting{"UpperCase", [](TcxTextEdit* e) { e->ActiveProperties()->SetCharCase(ecUpperCase); }, true},
        DrawnSetting{"LowerCase", [](TcxTextEdit* e) { e->ActiveProperties()->SetCharCase(ecLowerCase); }, true},
        DrawnSetting{"Password", [](TcxTextEdit* e) { e->ActiveProperties()->SetEchoMode(eemPassword); }, true},
        DrawnSetting{"Colour", [](TcxTextEdit* e) { e->Style()->SetColor(clYellow); }, true},
        DrawnSetting{"FontColour", [](TcxTextEdit* e) { e->Style()->Font()->SetColor(clRed); }, true},
        DrawnSetting{"FontSize", [](TcxTextEdit* e) { e->Style()->Font()->SetSize(12); }, true},
        DrawnSetting{"ReadOnly", [](TcxTextEdit* e) { e->ActiveProperties()->SetReadOnly(true); }, false}),
    [](const testing::TestParamInfo<DrawnSetting>& info) { return std::string(info.param.name); });

}  // namespace
