#include "cx/editors/cxEditListBox.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

#include <memory>

namespace {

using CxEditListBoxTest = CxControlsTest;

TEST_F(CxEditListBoxTest, HotTrackingSelectsTheItemUnderTheMouseAndReportsIt) {
  TForm* form = MakeForm();
  auto* list = Add<TcxCustomEditListBox>(form, 10, 10, 200, 150);
  list->Font()->SetName(kFixedTestFontName);
  list->Font()->SetHeight(-16);
  SetListBoxItemCount(list, 3);
  EXPECT_EQ(list->Items()->Count(), 3);
  list->Items()->Clear();
  for (const char16_t* item : {u"Бухгалтерия", u"Отдел кадров", u"Отдел снабжения", u"Охрана"})
    list->Items()->Add(item);
  form->Show();
  Pump();
  const int row = list->GetItemHeight(-1);
  EXPECT_EQ(row, 16) << "the height of Wg in the fixed font";
  EXPECT_EQ(list->GetHeight(5), 80);

  int selected = 0;
  list->OnSelectItem = [&](TObject*) { ++selected; };
  MoveTo(list, 20, row * 2 + 3);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(selected, 1);
  MoveTo(list, 30, row * 2 + 5);
  EXPECT_EQ(selected, 1) << "the same item is not selected again";
  list->SetHotTrack(false);
  MoveTo(list, 20, 3);
  EXPECT_EQ(list->ItemIndex(), 2);
  KeepCheckedScreen("edit list box");
}

}  // namespace

namespace {

// The list draws its rows itself from construction; a list set back to standard stays so once read.
TEST_F(CxEditListBoxTest, EitherListStyleIsReadBackAsWritten) {
  TForm* form = MakeForm();
  for (TListBoxStyle style : {lbStandard, lbOwnerDrawVariable}) {
    SCOPED_TRACE(static_cast<int>(style));
    auto written = std::make_unique<TcxCustomEditListBox>(nullptr);
    written->SetName(u"List1");
    written->SetParent(form);
    written->SetStyle(style);
    EXPECT_EQ(ReadBackCopy(written.get(), form)->Style(), style);
  }
}

}  // namespace

namespace {

// Rows are one text height of the font: a font changed on a shown list sizes its rows as a list made
// with that font, and the font a list is read back with does the same.
TEST_F(CxEditListBoxTest, AFontChangedOnAShownListSizesItsRowsAsAListMadeWithIt) {
  TForm* form = MakeForm();
  auto* made = Add<TcxCustomEditListBox>(form, 10, 10, 120, 96);
  auto* changed = Add<TcxCustomEditListBox>(form, 200, 10, 120, 96);
  made->Font()->SetHeight(-24);
  for (TcxCustomEditListBox* list : {made, changed})
    for (const char16_t* item : {u"Бухгалтерия", u"Охрана"}) list->Items()->Add(item);
  form->Show();
  Pump();
  changed->Font()->SetHeight(-24);
  Pump();
  const int row = made->GetItemHeight(-1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(changed->ItemRect(i).bottom - changed->ItemRect(i).top, row) << i;
    EXPECT_EQ(made->ItemRect(i).top, changed->ItemRect(i).top) << i;
  }
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 120; ++x)
      ASSERT_EQ(ScreenPixel(made, x, y), ScreenPixel(changed, x, y)) << x << "," << y;
  KeepCheckedScreen("edit list boxes, font made with and changed while shown");
}

}  // namespace
