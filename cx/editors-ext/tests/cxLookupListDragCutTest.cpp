// A press on a row of a lookup combo box's open list dragged below the rows, where the held
// mouse scrolls the list on a timer, cut short by Esc (which the edit, keeping the focus, hears) or
// by hiding the form: the list closes without taking a row, the scrolling stops and the mouse is
// free.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace cx_lookup_list_drag_cut_test {

class LookupListDragCut : public CxControlsTest {
 protected:
  TLookupGridTables tables_;
};

TEST_F(LookupListDragCut, AHeldDragBelowTheRowsCutByEscOrHidingTakesNothing) {
  for (bool byHiding : {false, true}) {
    SCOPED_TRACE(byHiding ? "hidden" : "Esc");
    auto* form = MakeForm(100, 100, 400, 400);
    auto* combo = PlacedEdit<TcxLookupComboBox>(form);
    combo->Properties()->SetListSource(tables_.categorySource);
    combo->Properties()->SetKeyFieldNames(u"KATID");
    combo->Properties()->SetListFieldNames(u"NAME");
    combo->Properties()->SetDropDownHeight(80);  // a few rows: the list scrolls
    combo->SetEditValue(Variant(1));
    ShowFocused(form, combo);
    Key(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    TcxLookupDBGrid* list = combo->Properties()->Grid();
    const RECT rows = list->ViewInfo()->RowArea;
    const int rowY = rows.top + 3;
    MoveTo(list, 20, rowY + 20);
    Down(list, 20, rowY);
    EXPECT_TRUE(combo->Focused()) << "the edit keeps the focus while its list is worked";
    MoveTo(list, 20, rows.bottom + 15);
    Advance(200);
    const int scrolledTo = list->FocusedRowIndex();
    EXPECT_GT(scrolledTo, 1) << "the held mouse below the rows scrolls";

    if (byHiding) {
      form->Hide();
      Pump();
    } else {
      Key(VK_ESCAPE);
    }
    EXPECT_FALSE(combo->DroppedDown());
    const int rowAfterCut = list->FocusedRowIndex();
    Advance(300);
    EXPECT_EQ(list->FocusedRowIndex(), rowAfterCut) << "the scrolling stopped";
    Up(list, 20, rows.bottom + 15);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(combo->EditValue(), Variant(1));
    EXPECT_EQ(combo->Text(), u"Архивисты");
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_lookup_list_drag_cut_test
