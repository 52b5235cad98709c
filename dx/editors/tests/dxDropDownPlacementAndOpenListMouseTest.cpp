// Where a drop-down opens against its editor (alignment, the screen's bottom and right edges), and
// the mouse on an editor whose list is open: the wheel scrolls the list, a press dragged from the
// button into the list picks there, a release outside the list takes nothing.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

// Keys and a simulated mouse drive date and image editors, and the tests read back window
// rectangles, the list's index and the editor's text. The placement tests use ShowAtFormPlace to
// put the form at chosen screen coordinates, then compare the drop-down's window with the
// editor's. Most mouse tests fill the list with NineValues, where a row's value is its own index,
// so the text tells which row was taken. The expected edges rest on a screen of 1024 by 768.
class DxDropDownPlacementMouse : public DxEditorsTest {
 protected:
  // An editor of the class over a cell 150 wide on a host whose form is at (FormLeft, FormTop).
  template <class TEdit>
  TEdit* ShowAtFormPlace(int FormLeft, int FormTop, const std::function<void(TEdit*)>& SetUp = nullptr) {
    TForm* f = MakeForm(FormLeft, FormTop, 300, 120);
    auto* host = new TTestContainer(f);
    host->SetParent(f);
    host->SetBounds(0, 0, 280, 80);
    f->Show();
    Pump();
    auto* edit = new TEdit(host);
    // Runs before the editor has a parent or is shown, so what it sets is in place by the first
    // display.
    if (SetUp) SetUp(edit);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  static RECT WindowRectOf(TWinControl* C) {
    RECT r{};
    GetWindowRect(C->Handle(), &r);
    return r;
  }
  // Nine values with one-letter descriptions.
  static void NineValues(TdxInplaceImageEdit* E) {
    for (int i = 0; i < 9; ++i) {
      // Values run from 0 to 8 and descriptions from a to i. Text() gives the value, so row 4
      // reads as "4" and not as "e".
      E->Values()->Add(String(1, Char(u'0' + i)));
      E->Descriptions()->Add(String(1, Char(u'a' + i)));
    }
    E->SetEditValue(Variant(String(u"0")));
  }
};

TEST_F(DxDropDownPlacementMouse, TheCalendarFollowsThePopupAlignment) {
  struct Row {
    TPopupAlignment alignment;
    const char* name;
  };
  for (const Row& row : {Row{paLeft, "left"}, Row{paRight, "right"}, Row{paCenter, "centre"}}) {
    SCOPED_TRACE(row.name);
    auto* edit = ShowAtFormPlace<TdxInplaceDateEdit>(300, 100, [&](TdxInplaceDateEdit* e) { e->PopupAlignment = row.alignment; });
    Key(VK_F4);
    ASSERT_TRUE(edit->DropDownShown);
    const RECT e = WindowRectOf(edit);
    const RECT c = WindowRectOf(edit->Calendar());
    const int w = c.right - c.left;
    EXPECT_EQ(c.top, e.bottom);
    // For the centre the two halves are rounded down separately: an editor 151 wide over a
    // calendar 200 wide gives 75 - 100 = -25 from the editor's left, where halving the difference
    // would give -24.
    const int expectedLeft = row.alignment == paLeft    ? e.left
                             : row.alignment == paRight ? e.right - w
                                                        : e.left + (e.right - e.left) / 2 - w / 2;
    EXPECT_EQ(c.left, expectedLeft);
    FreeForm(GetParentForm(edit));
  }
}

TEST_F(DxDropDownPlacementMouse, ADropDownGoesAboveOnlyWhenThereIsMoreRoomThere) {
  // Near the bottom: the calendar does not fit below and opens above the editor.
  auto* low = ShowAtFormPlace<TdxInplaceDateEdit>(100, 690);
  Key(VK_F4);
  ASSERT_TRUE(low->DropDownShown);
  RECT e = WindowRectOf(low);
  RECT c = WindowRectOf(low->Calendar());
  EXPECT_EQ(c.bottom, e.top);
  FreeForm(GetParentForm(low));

  // A list taller than the room on either side, with more room below: it stays below, cut.
  auto* mid = ShowAtFormPlace<TdxInplaceImageEdit>(100, 250, [](TdxInplaceImageEdit* e) {
    for (int i = 0; i < 60; ++i) {
      e->Values()->Add(String(1, Char(u'A' + i)));
      e->Descriptions()->Add(String(1, Char(u'A' + i)));
    }
    // Asks for every row at once, which makes the list taller than either side.
    e->DropDownRows = 60;
  });
  Key(VK_F4);
  ASSERT_TRUE(mid->DropDownShown);
  e = WindowRectOf(mid);
  c = WindowRectOf(mid->PopupList());
  // Guards the next check: a list that fitted below would open there anyway and prove nothing
  // about the choice of side.
  ASSERT_GT(c.bottom - c.top, 768 - e.bottom);
  EXPECT_EQ(c.top, e.bottom);
  FreeForm(GetParentForm(mid));
}

TEST_F(DxDropDownPlacementMouse, ADropDownAtTheRightEdgeIsMovedLeftIntoTheScreen) {
  // The cell starts about 910 and is 150 wide, so the editor itself runs past the right edge, and
  // some 114 pixels are left for a calendar aligned with its left.
  auto* edit = ShowAtFormPlace<TdxInplaceDateEdit>(900, 100);
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  const RECT c = WindowRectOf(edit->Calendar());
  EXPECT_EQ(c.right, 1024);
  // Tells a calendar that was moved from one that was merely cut off at the edge.
  EXPECT_LT(c.left, WindowRectOf(edit).left);
}

TEST_F(DxDropDownPlacementMouse, TheWheelOverAnOpenListScrollsItAndLeavesTheValue) {
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>([](TdxInplaceImageEdit* e) {
    NineValues(e);
    // Three rows of nine are visible, which leaves the list something to scroll.
    e->DropDownRows = 3;
  });
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupImageListBox* list = edit->PopupList();
  const int top = list->TopIndex();
  // The point is over the editor, not over the list: the wheel has to be passed on to the open
  // list. A delta of -120 is one notch down.
  const POINT over = At(edit, 5, 5);
  SimulateMouseMove(over);
  SimulateWheel(-120, over);
  Pump();
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_GT(list->TopIndex(), top);
  EXPECT_EQ(StringToUtf8(edit->Text()), "0");
  Key(VK_ESCAPE);
  // Checked again after Esc, since closing the list is another moment at which a value could be
  // written.
  EXPECT_EQ(StringToUtf8(edit->Text()), "0");
}

TEST_F(DxDropDownPlacementMouse, APressDraggedFromTheButtonIntoTheListPicksThere) {
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>(NineValues);
  PressAndHoldDropDownButton(edit);
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupImageListBox* list = edit->PopupList();
  const int h = list->ItemHeight();
  // The middle of the row with index 4: at a row height of 16 that is y = 64 + 8 = 72.
  const POINT item = At(list, 10, 4 * h + h / 2);
  SimulateMouseMove(item);
  Pump();
  // The move alone selects the row, before the release takes it.
  EXPECT_EQ(list->ItemIndex(), 4);
  SimulateMouseUp(TSimButton::Left, item);
  Pump();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->Text()), "4");
  // The press began on the editor's button but ended over another window, so the editor must still
  // let go of both its pushed button and the mouse capture.
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxDropDownPlacementMouse, APressOnTheTextOpensTheListAndAReleaseOutsideTakesNothing) {
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>(NineValues);
  const POINT text = At(edit, 20, 8);
  clock_->Advance(1000);
  SimulateMouseMove(text);
  Pump();
  SimulateMouseDown(TSimButton::Left, text);
  Pump();
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupImageListBox* list = edit->PopupList();
  const int h = list->ItemHeight();
  SimulateMouseMove(At(list, 10, 2 * h + h / 2));
  Pump();
  // A row is selected before the mouse leaves, so the release outside has something it must not
  // take.
  EXPECT_EQ(list->ItemIndex(), 2);
  // Outside to the right but still level with the rows, so a release judged by its height alone
  // would wrongly pick one.
  const POINT away = At(list, list->Width() + 40, 2 * h);
  SimulateMouseMove(away);
  Pump();
  SimulateMouseUp(TSimButton::Left, away);
  Pump();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->Text()), "0");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxDropDownPlacementMouse, ImmediatePopupOpensWithTheEditor) {
  // No key or click follows: showing the editor has to be enough to open the calendar.
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->ImmediatePopup = true; });
  EXPECT_TRUE(edit->DropDownShown);
  ASSERT_NE(edit->Calendar(), nullptr);
  EXPECT_TRUE(IsWindowVisible(edit->Calendar()->Handle()));
}

TEST_F(DxDropDownPlacementMouse, ButtonsHiddenWhileInactiveComeBackOnTheFocusedEditor) {
  // A cell painted from the class, neither selected nor focused, has no button.
  TdxInplaceDateEdit idle(nullptr);
  idle.Style()->SetButtonTransparence(ebtHideInactive);
  auto idleData = idle.CreateViewData(false);
  auto* id = static_cast<TdxDropDownEditViewData*>(idleData.get());
  // The view info is a temporary that lasts until the end of this statement; what the test reads
  // afterwards is the view data.
  idle.EditClass()->CalcViewInfo(id, false, *std::make_unique<TdxEditViewInfo>());
  EXPECT_TRUE(id->NoButtons);
  EXPECT_EQ(id->ButtonCount, 0);

  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) {
    e->Style()->SetButtonTransparence(ebtHideInactive);
  });
  auto data = edit->CreateViewData(false);
  auto* dd = static_cast<TdxDropDownEditViewData*>(data.get());
  edit->EditClass()->CalcViewInfo(dd, false, *std::make_unique<TdxEditViewInfo>());
  // The style is the same as for the idle cell above, so the difference comes from the editor
  // being shown with the focus.
  EXPECT_FALSE(dd->NoButtons);
  EXPECT_EQ(dd->ButtonCount, 1);
  // And it is pressed there.
  PressAndHoldDropDownButton(edit);
  EXPECT_TRUE(edit->DropDownShown);
}

}  // namespace
