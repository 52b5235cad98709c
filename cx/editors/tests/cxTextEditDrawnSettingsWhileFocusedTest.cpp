// Settings of a text edit that change what it draws, set while the edit has the focus (its inner
// window control draws): it must look at once as a focused edit that had them all along.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

using TextPropertiesChange = std::function<void(TcxCustomTextEditProperties*)>;

struct FocusedEditSetting {
  const char* name;
  TextPropertiesChange from;
  TextPropertiesChange to;
};

class TextEditSettingSetWhileFocused : public ShownEditForm,
                                       public testing::WithParamInterface<FocusedEditSetting> {
 protected:
  TcxTextEdit* EditAt(int ATop, const TextPropertiesChange& ASettings) {
    auto* edit = Place<TcxTextEdit>(10, ATop, 200);
    edit->SetText(u"Hello Ёж");
    ASettings(edit->ActiveProperties());
    Settle();
    return edit;
  }
  // The focused edit's pixels, its text unselected: highlight colours would hide the text's own.
  std::vector<COLORREF> FocusedLook(TcxTextEdit* AEdit) {
    AEdit->SetFocus();
    AEdit->SetSelLength(0);
    Settle();
    return Pixels(AEdit);
  }
};

TEST_P(TextEditSettingSetWhileFocused, LooksAsOneFocusedWithIt) {
  const FocusedEditSetting& c = GetParam();
  TcxTextEdit* with = EditAt(10, c.to);
  TcxTextEdit* changed = EditAt(50, c.from);
  const std::vector<COLORREF> withLook = FocusedLook(with);
  const std::vector<COLORREF> withoutLook = FocusedLook(changed);
  ASSERT_FALSE(withLook == withoutLook) << "the setting draws nothing";

  c.to(changed->ActiveProperties());
  Settle();
  ASSERT_TRUE(changed->Focused());
  EXPECT_TRUE(Pixels(changed) == withLook) << "set while focused draws otherwise";
  EXPECT_EQ(changed->Text(), u"Hello Ёж");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextEditSettingSetWhileFocused,
    testing::Values(
        FocusedEditSetting{"PasswordOn", [](TcxCustomTextEditProperties* p) { p->SetEchoMode(eemNormal); },
                           [](TcxCustomTextEditProperties* p) { p->SetEchoMode(eemPassword); }},
        FocusedEditSetting{"PasswordOff", [](TcxCustomTextEditProperties* p) { p->SetEchoMode(eemPassword); },
                           [](TcxCustomTextEditProperties* p) { p->SetEchoMode(eemNormal); }},
        FocusedEditSetting{"AlignRightWhileEditing",
                           [](TcxCustomTextEditProperties* p) { p->SetUseLeftAlignmentOnEditing(false); },
                           [](TcxCustomTextEditProperties* p) {
                             p->SetUseLeftAlignmentOnEditing(false);
                             p->SetHorzAlignment(taRightJustify);
                           }}),
    [](const testing::TestParamInfo<FocusedEditSetting>& info) { return std::string(info.param.name); });

}  // namespace
