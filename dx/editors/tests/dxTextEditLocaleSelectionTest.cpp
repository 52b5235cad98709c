// A focused text editor whose text the focus left selected whole, shown again in new regional
// settings: the new text is selected whole as well, as in an editor focused under those settings,
// so that the next key typed still replaces it.
#include <functional>
#include <string>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

using DxTextEditLocaleSelectionTest = DxEditorsLocaleTest;

TEST_F(DxTextEditLocaleSelectionTest, AWholeSelectedTextStaysSelectedWholeInTheNewSettings) {
  const Variant date = VarFromDateTime(EncodeDate(2026, 12, 9));
  struct Case {
    const char* editor;
    std::function<TdxInplaceMaskEdit*()> make;
  };
  const Case cases[] = {
      {"mask edit holding a date",
       [&] {
         return MakeShown<TdxInplaceMaskEdit>([&](TdxInplaceMaskEdit& e) { e.SetEditValue(date); });
       }},
      {"date edit without a mask",
       [&] {
         return MakeShown<TdxInplaceDateEdit>([&](TdxInplaceDateEdit& e) {
           e.SetUseEditMask(false);
           e.SetEditValue(date);
         });
       }},
      {"date edit with its mask",
       [&] {
         return MakeShown<TdxInplaceDateEdit>([&](TdxInplaceDateEdit& e) {
           e.SetUseEditMask(true);
           e.SetEditValue(date);
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    SetLocale("ru-RU");
    TdxInplaceMaskEdit* edit = c.make();
    const String before = edit->GetEditText();
    ASSERT_EQ(edit->GetSelectionLength(), static_cast<int>(before.size())) << "selected whole by the focus";
    SwitchLocale("en-US");
    const String after = edit->GetEditText();
    ASSERT_NE(StringToUtf8(after), StringToUtf8(before)) << "shown in the new form";
    EXPECT_EQ(edit->GetSelectionStart(), 0);
    EXPECT_EQ(edit->GetSelectionLength(), static_cast<int>(after.size()));
    ExpectNoErrors();
  }
}

}  // namespace
