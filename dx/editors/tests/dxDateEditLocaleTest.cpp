// The in-place date editor in each locale, with and without its date mask: a date typed in the
// locale's form is stored exactly, and a change of the regional settings while the editor is shown,
// focused and holding a date shows that date in the new form and keeps it when validated.
#include <string>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

const char* const kDxDateLocales[] = {"ru-RU", "en-US", "sv-SE"};

class DxDateEditLocaleTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    saved_ = FormatSettings();
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    SetFormatSettings(saved_);
  }
  TdxInplaceDateEdit* MakeEditor(bool AUseMask) {
    TTestContainer* host = MakeHost();
    auto* edit = new TdxInplaceDateEdit(host);
    edit->SetParent(host);
    edit->SetUseEditMask(AUseMask);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  // Selects the whole text with the keys and types AText over it; into a mask, its digits only
  // (the mask holds the separators).
  static void TypeOver(const String& AText, bool AMasked) {
    Key(VK_HOME);
    Key(VK_END, 1);
    String keys;
    for (Char c : AText)
      if (!AMasked || (c >= u'0' && c <= u'9')) keys += c;
    SimulateText(keys);
    Pump();
  }

  TFormatSettings saved_;
};

TEST_F(DxDateEditLocaleTest, TypedDatesAreStoredExactlyAndFollowALocaleChange) {
  const TDateTime typed = EncodeDate(2024, 3, 7);
  for (const bool mask : {false, true}) {
    for (size_t i = 0; i < std::size(kDxDateLocales); ++i) {
      const char* locale = kDxDateLocales[i];
      const char* next = kDxDateLocales[(i + 1) % std::size(kDxDateLocales)];
      SCOPED_TRACE(std::string(locale) + " to " + next + (mask ? ", with the mask" : ", without a mask"));
      SetLocale(locale);
      TdxInplaceDateEdit* edit = MakeEditor(mask);
      TypeOver(DateToEditText(mask, typed), mask);
      Key(VK_RETURN);
      EXPECT_EQ(edit->GetDate(), typed) << "typed: " << StringToUtf8(DateToEditText(mask, typed));

      SetLocale(next);
      Pump();
      EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(DateToEditText(mask, typed))) << "shown in the new form";
      if (mask) {
        EXPECT_EQ(StringToUtf8(edit->EditMask()), StringToUtf8(GetDateEditMask()));
      }
      // The cell is touched (its last digit typed again) and validated.
      const String shown = edit->Text();
      Key(VK_END);
      Key(VK_BACK);
      SimulateText(shown.substr(shown.size() - 1));
      Pump();
      Key(VK_RETURN);
      EXPECT_EQ(edit->GetDate(), typed) << "kept through the change";
      EXPECT_TRUE(exceptions_.empty()) << exceptions_.front();
      exceptions_.clear();
    }
  }
}

}  // namespace
