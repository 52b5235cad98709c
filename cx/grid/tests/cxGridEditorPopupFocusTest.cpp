// A cell's editor whose pop-up holds the focus: when the grid is disabled under the open pop-up and
// the focus goes elsewhere as it closes, the grid shows itself unfocused, with no focus rectangle
// of its focused look left on the screen; and wherever on the calendar the button is held, the
// pop-up closes with the grid disabled and its release picks nothing.
#include <functional>
#include <string>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxGridEditorPopupFocusTest : public CxControlsTest {
 protected:
  // A grid with a date column over one record, its cell's calendar opened as a user opens it (Enter,
  // then F4), the focus first given to an edit beside it.
  struct TOpened {
    TcxGrid* Grid = nullptr;
    TcxGridTableView* View = nullptr;
    TcxDateEdit* Edit = nullptr;
    TEdit* Elsewhere = nullptr;
  };
  TOpened OpenDateCell() {
    TOpened opened;
    TForm* form = MakeForm(100, 100, 400, 300);
    opened.Elsewhere = Add<TEdit>(form, 10, 240, 100, 21);
    opened.Grid = Add<TcxGrid>(form, 10, 10, 300, 150);
    opened.View = new TcxGridTableView(opened.Grid);
    opened.Grid->RootLevel()->AddLevel()->SetGridView(opened.View);
    TcxGridColumn* born = opened.View->CreateColumn();
    born->SetCaption(u"Born");
    born->SetWidth(140);
    born->SetPropertiesClass(TcxDateEditProperties::StaticClass());
    opened.View->DataController()->SetRecordCount(1);
    form->Show();
    Pump();
    opened.Elsewhere->SetFocus();
    opened.Grid->SetFocus();
    opened.View->Controller()->FocusRecord(0);
    opened.View->Controller()->SetFocusedItem(born);
    Pump();
    Key(VK_RETURN);
    Key(VK_F4);
    opened.Edit = dynamic_cast<TcxDateEdit*>(opened.View->Controller()->EditingController()->Edit());
    return opened;
  }
};

TEST_F(CxGridEditorPopupFocusTest, TheGridDisabledUnderAnOpenDatePopupLeavesNoFocusRectangle) {
  const TOpened opened = OpenDateCell();
  TcxGrid* grid = opened.Grid;
  TcxGridTableView* view = opened.View;
  TEdit* elsewhere = opened.Elsewhere;
  TcxDateEdit* edit = opened.Edit;
  ASSERT_NE(edit, nullptr) << "Enter opens the cell's date editor";
  ASSERT_TRUE(edit->DroppedDown()) << "F4 opens its calendar";
  RECT popup{};
  GetWindowRect(edit->PopupWindow()->Handle(), &popup);
  const POINT press{(popup.left + popup.right) / 2, (popup.top + popup.bottom) / 2};
  SimulateMouseMove(press);
  Pump();
  SimulateMouseDown(TSimButton::Left, press);
  Pump();
  grid->SetEnabled(false);
  Pump();
  SimulateMouseUp(TSimButton::Left, press);
  Pump();
  grid->SetEnabled(true);
  Pump();
  ASSERT_TRUE(elsewhere->Focused()) << "the focus went on from the closed calendar";
  const std::vector<COLORREF> shown = cxWindowPixels(view->Site());
  RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const std::vector<COLORREF> painted = cxWindowPixels(view->Site());
  ASSERT_EQ(shown.size(), painted.size());
  int left = 0;
  for (size_t i = 0; i < shown.size(); ++i) left += shown[i] != painted[i];
  EXPECT_EQ(left, 0) << "pixels on the screen that the grid does not paint";
}

// The button held on the calendar's parts that act on the press (the arrows, the month name, the
// Today and Clear buttons) when the grid is disabled: the calendar closes with it, and the release
// that follows picks no date into the cell.
TEST_F(CxGridEditorPopupFocusTest, TheGridDisabledUnderAPressOnTheCalendarsPartsClosesItPickingNothing) {
  struct TPart {
    const char* Name;
    std::function<POINT(TcxPopupCalendar*)> At;  // in the calendar's client coordinates
  };
  auto middle = [](TControl* c) { return POINT{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2}; };
  const TPart parts[] = {
      {"left arrow", [](TcxPopupCalendar* c) { RECT n = c->MonthNameRect(); return POINT{n.left - 6, n.bottom / 2}; }},
      {"right arrow", [](TcxPopupCalendar* c) { RECT n = c->MonthNameRect(); return POINT{n.right + 6, n.bottom / 2}; }},
      {"month name", [](TcxPopupCalendar* c) { RECT n = c->MonthNameRect(); return POINT{(n.left + n.right) / 2, n.bottom / 2}; }},
      {"Today", [middle](TcxPopupCalendar* c) { return middle(c->TodayButton()); }},
      {"Clear", [middle](TcxPopupCalendar* c) { return middle(c->ClearButton()); }},
  };
  for (const TPart& part : parts) {
    SCOPED_TRACE(part.Name);
    const TOpened opened = OpenDateCell();
    ASSERT_NE(opened.Edit, nullptr) << "Enter opens the cell's date editor";
    ASSERT_TRUE(opened.Edit->DroppedDown()) << "F4 opens its calendar";
    // What the cell holds and what its editor holds while it is there: a picked date reaches one or
    // the other.
    auto cellValue = [&opened] { return StringToUtf8(VarToStr(opened.View->DataController()->Values(0, 0))); };
    auto editorValue = [&opened] {
      TcxCustomEdit* edit = opened.View->Controller()->EditingController()->Edit();
      return edit ? StringToUtf8(VarToStr(edit->EditValue())) : std::string();
    };
    const std::string cellBefore = cellValue(), editorBefore = editorValue();
    TcxPopupCalendar* calendar = opened.Edit->Calendar();
    const HWND popup = opened.Edit->PopupWindow()->Handle();
    const POINT press = calendar->ClientToScreen(part.At(calendar));
    SimulateMouseMove(press);
    Pump();
    SimulateMouseDown(TSimButton::Left, press);
    Pump();
    opened.Grid->SetEnabled(false);
    Pump();
    SimulateMouseUp(TSimButton::Left, press);
    Pump();
    EXPECT_FALSE(IsWindowVisible(popup)) << "the calendar stays on the screen under the disabled grid";
    EXPECT_EQ(cellValue(), cellBefore) << "the release picked a date into the cell";
    if (opened.View->Controller()->EditingController()->Edit()) {
      EXPECT_EQ(editorValue(), editorBefore) << "the release picked a date into the cell's editor";
    }
    opened.Grid->SetEnabled(true);
    Pump();
    opened.Grid->Parent()->Hide();
    Pump();
  }
}

}  // namespace
