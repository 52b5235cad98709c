// A text column's case and password character set on a shown grid: its cells draw the value as
// the converted or masked text would be drawn, and text typed into a cell is stored in that case.

#include "DbColumnKindsTestSupport.h"
#include "platform/win/Input.h"

class DxDBGridTextCaseAndMaskOnShownCellsTest : public DxDBColumnKindsTest {
 protected:
  void SetCode(int Id, const char* Utf8) {
    kinds->Locate(u"ID", Id, {});
    kinds->Edit();
    kinds->FieldByName(u"CODE")->SetAsString(Utf8ToString(Utf8));
    kinds->Post();
    Pump();
  }
};

TEST_F(DxDBGridTextCaseAndMaskOnShownCellsTest, CellsDrawTheConvertedOrMaskedValue) {
  struct Case {
    const char* what;
    std::function<void(TdxDBGridColumn*)> set, reset;
    const char* shownAs;
  } cases[] = {
      {"upper case", [](TdxDBGridColumn* c) { c->SetCharCase(ecUpperCase); },
       [](TdxDBGridColumn* c) { c->SetCharCase(ecNormal); }, "AB"},
      {"password", [](TdxDBGridColumn* c) { c->SetPasswordChar(u'*'); },
       [](TdxDBGridColumn* c) { c->SetPasswordChar(0); }, "**"},
  };
  auto* column = MakeGrid<TdxDBGridColumn>(u"CODE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCode(1, "ab");
    const auto plain = CellPixels(0);
    c.set(column);
    Pump();
    const auto converted = CellPixels(0);
    c.reset(column);
    SetCode(1, c.shownAs);
    EXPECT_NE(converted, plain);
    EXPECT_EQ(converted, CellPixels(0));
  }
}

TEST_F(DxDBGridTextCaseAndMaskOnShownCellsTest, TypedTextIsStoredInTheColumnsCase) {
  auto* column = MakeGrid<TdxDBGridColumn>(u"CODE");
  column->SetCharCase(ecUpperCase);
  Pump();
  auto* editor = EditCell<TdxInplaceTextEdit>(0);
  ASSERT_NE(editor, nullptr);
  Pump();
  editor->SelectAll();
  SimulateText(Utf8ToString("\xD1\x91z"));  // ё z
  Pump();
  SimulateKeyPress(VK_RETURN);
  Pump();
  if (kinds->State() != dsBrowse) kinds->Post();
  EXPECT_EQ(StringToUtf8(FieldOf(u"CODE", 1)->AsString()), "\xD0\x81Z");
}
