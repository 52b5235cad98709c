// A currency column's display format: the locale's until one is set, also in a column copied from
// it or read back from the form text, and built anew when the settings change while shown.
#include "DbColumnKindsTestSupport.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace currency_format_follows_locale {

class CurrencyFormatFollowsLocaleTest : public DxDBColumnKindsTest {
 protected:
  // The pixels inside the borders of the cell of Column in the third row (0.25, away from the focus), as the screen shows them.
  std::vector<COLORREF> ThirdRowCell(int Column) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(2), Column, r);
    HDC dc = GetDC(grid->Handle());
    std::vector<COLORREF> pixels;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(grid->Handle(), dc);
    return pixels;
  }
  LocaleScope locale_{"en-US"};  // the settings come back after the grid went
};

TEST_F(CurrencyFormatFollowsLocaleTest, CopiedAndReadBackColumnsKeepFollowingTheLocale) {
  auto* original = MakeGrid<TdxDBGridCurrencyColumn>(u"AMOUNT", [](TdxDBGridCurrencyColumn* c) {
    c->SetWidth(90);  // three of them fit uncut
    c->SetName(u"Amount");
  });
  auto* copy = static_cast<TdxDBGridCurrencyColumn*>(grid->CreateColumnEx(TdxDBGridCurrencyColumn::StaticClass(), grid));
  copy->Assign(original);
  copy->SetName(u"AmountCopy");
  auto* fixed = static_cast<TdxDBGridCurrencyColumn*>(grid->CreateColumnEx(TdxDBGridCurrencyColumn::StaticClass(), grid));
  fixed->Assign(original);
  fixed->SetDisplayFormat(u"0.000");
  fixed->SetName(u"AmountFixed");
  Pump();
  const String usFormat = original->DisplayFormat();
  EXPECT_FALSE(copy->IsDisplayFormatStored());
  EXPECT_EQ(ThirdRowCell(copy->Index()), ThirdRowCell(original->Index()));
  const std::vector<COLORREF> usCell = ThirdRowCell(original->Index());

  SetLocale("ru-RU");
  Pump();
  EXPECT_NE(original->DisplayFormat(), usFormat);
  EXPECT_EQ(copy->DisplayFormat(), original->DisplayFormat());
  EXPECT_EQ(fixed->DisplayFormat(), u"0.000");
  EXPECT_NE(ThirdRowCell(original->Index()), usCell) << "the shown cell follows the new locale";
  EXPECT_EQ(ThirdRowCell(copy->Index()), ThirdRowCell(original->Index()));

  // The form text holds no format of the original's; read back under another locale it follows that.
  const String text = FormText(grid);
  EXPECT_EQ(StringToUtf8(text).find("DisplayFormat = '" + StringToUtf8(original->DisplayFormat())),
            std::string::npos);
  SetLocale("en-US");
  auto read = ReadNewFromFormText<TdxDBGrid>(text);
  for (const char16_t* name : {u"Amount", u"AmountCopy"}) {
    auto* readColumn = dynamic_cast<TdxDBGridCurrencyColumn*>(read->FindComponent(name));
    ASSERT_NE(readColumn, nullptr);
    EXPECT_EQ(readColumn->DisplayFormat(), usFormat);
    EXPECT_FALSE(readColumn->IsDisplayFormatStored());
  }
  auto* readFixed = dynamic_cast<TdxDBGridCurrencyColumn*>(read->FindComponent(u"AmountFixed"));
  ASSERT_NE(readFixed, nullptr);
  EXPECT_EQ(readFixed->DisplayFormat(), u"0.000");
}

}  // namespace currency_format_follows_locale
