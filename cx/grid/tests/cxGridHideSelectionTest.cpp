// The focused record's colours on the laid-out view once the focus has gone to another control:
// the inactive selection, or the record's own colours with HideSelection.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/StdCtrls.h"

using CxGridHideSelectionTest = CxGridHeaderMouseTest;

TEST_F(CxGridHideSelectionTest, AGridWithoutTheFocusShowsItsSelectionUnlessHideSelectionIsOn) {
  auto* edit = Add<TEdit>(form_, 0, 250, 100, 24);
  auto cellColour = [&] {
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(1));
    // Left of the number, which stands on the right as its field says.
    const RECT id = row->GetBoundsForItem(Column(u"ID"));
    return ScreenPixel(view_->Site(), id.left + 3, (id.top + id.bottom) / 2);
  };
  struct Case {
    bool hide;
    bool shown;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    view_->OptionsSelection()->SetHideSelection(c.hide);
    view_->Site()->SetFocus();
    view_->Controller()->FocusRecord(1);
    Pump();
    EXPECT_EQ(cellColour(), ColorToRGB(clHighlight)) << "hide " << c.hide << ": focused, the selection shows";
    edit->SetFocus();
    Pump();
    EXPECT_EQ(cellColour() != ColorToRGB(clWindow), c.shown) << "hide " << c.hide << ": the inactive selection";
    KeepCheckedScreen(c.hide ? "hidden" : "inactive");
  }
}
