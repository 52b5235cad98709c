// Test support of the editors' locale tables: a fixture that puts the settings back and drives a
// shown, focused editor with the keys.
#pragma once

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxLocaleCases.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

class DxEditorsLocaleTest : public DxEditorsTest {
 protected:
  // An editor of the class on a host of its own, set up (as a host sets up its editor, before
  // showing it), shown and focused.
  template <class TEdit, class TSetUp>
  TEdit* MakeShown(TSetUp ASetUp) {
    TTestContainer* host = MakeHost();
    auto* edit = new TEdit(host);
    ASetUp(*edit);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  template <class TEdit>
  TEdit* MakeShown() {
    return MakeShown<TEdit>([](TEdit&) {});
  }
  // Selects the whole text with the keys and types AText over it; into a mask, only the characters
  // that are no literals of it (the mask holds those).
  static void TypeOver(const String& AText, bool AMasked) {
    Key(VK_HOME);
    Key(VK_END, 1);
    String keys;
    for (Char c : AText)
      if (!AMasked || (c >= u'0' && c <= u'9')) keys += c;
    SimulateText(keys);
    Pump();
  }
  // The user touches the value after the change (its last character typed again) and validates it.
  static void TouchAndValidate(TdxInplaceMaskEdit* AEdit) {
    const String shown = AEdit->GetEditText();
    Key(VK_END);
    Key(VK_BACK);
    SimulateText(shown.substr(shown.size() - 1));
    Pump();
    Key(VK_RETURN);
  }
  // Switches the locale as a settings change does: the broadcast reaches the shown editors.
  static void SwitchLocale(const char* ALocale) {
    SetLocale(ALocale);
    Pump();
  }
  void ExpectNoErrors() {
    EXPECT_TRUE(exceptions_.empty()) << exceptions_.front();
    exceptions_.clear();
  }

  LocaleScope locale_{kDxLocales[0]};  // the settings come back after the forms went
};
