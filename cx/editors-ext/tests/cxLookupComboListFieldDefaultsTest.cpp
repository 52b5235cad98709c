// A lookup combo box takes from its list field what it leaves unset: the longest text, the
// characters a user may type and the alignment of its text.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"

namespace {

class LookupComboListFieldDefaultsTest : public CxLookupComboOnFormTest {
 protected:
  void MakeShortList() {
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 5);
    list->AddRow({1, Variant(String(u"Лес"))});
    list->AddRow({12, Variant(String(u"Поле"))});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
  }
  static void Type(const String& AText) {
    SimulateText(AText);
    for (int i = 0; i < 3; ++i) Pump();
  }
  // The leftmost dark pixel's x in the combo's text band, -1 when none.
  int LeftmostInk(TControl* AControl) {
    const RECT r{3, 6, AControl->Width() - 30, AControl->Height() - 6};
    const std::vector<TColor> px = ScreenPixels(AControl, r);
    const int w = r.right - r.left;
    int best = -1;
    for (size_t i = 0; i < px.size(); ++i) {
      const TColor c = px[i];
      if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 200) {
        const int x = r.left + static_cast<int>(i) % w;
        if (best == -1 || x < best) best = x;
      }
    }
    return best;
  }
};

}  // namespace

TEST_F(LookupComboListFieldDefaultsTest, TypedTextStopsAtTheListFieldsSize) {
  MakeShortList();
  ShowCombo();
  combo->Properties()->SetDropDownListStyle(lsEditList);
  combo->SetFocus();
  Pump();
  Type(u"Равнина");
  EXPECT_EQ(combo->Text(), u"Равни");
}

TEST_F(LookupComboListFieldDefaultsTest, KeyShownAsItsOwnNumberTakesOnlyCharactersOfTheNumberField) {
  MakeShortList();
  ShowCombo();
  combo->Properties()->SetListFieldNames(u"ID");
  combo->Properties()->SetDropDownListStyle(lsEditList);
  ASSERT_TRUE(combo->Properties()->KeyIsListField());
  combo->SetFocus();
  Pump();
  Type(u"1x2");
  EXPECT_EQ(combo->Text(), u"12");
}

TEST_F(LookupComboListFieldDefaultsTest, TextStandsWhereTheListFieldAlignsIt) {
  MakeShortList();
  list->FieldByName(u"NAME")->SetAlignment(taRightJustify);
  ShowCombo();
  combo->Style()->Font()->SetName(kFixedTestFontName);
  combo->Style()->Font()->SetHeight(-16);
  auto* other = Add<TcxLookupComboBox>(form, 10, 200, 180, 24);
  Pump();
  combo->SetEditValue(1);
  Click(other, 10, 10);  // the combo unfocused shows its text as the field aligns it
  const int right = LeftmostInk(combo);
  ASSERT_NE(right, -1);
  EXPECT_GT(right, combo->Width() / 2);

  combo->Properties()->SetHorzAlignment(taLeftJustify);  // set on the properties it overrides the field
  Pump();
  const int left = LeftmostInk(combo);
  ASSERT_NE(left, -1);
  EXPECT_LT(left, 20);
}
