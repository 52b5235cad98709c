// Presses on the inspector as the user gives them: a press held and moved over the rows and past
// the control's edge, clicks on a complex row's places and between them, and the caption a dragged
// complex row shows.
#include <string>
#include <vector>

#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace {

class PressGesturesTest : public InspectorTest {
 protected:
  TdxInspectorTextRow* AddText(const char* Caption, const char* Text) {
    auto* row = static_cast<TdxInspectorTextRow*>(insp_->AddRow(TdxInspectorTextRow::StaticClass()));
    row->SetCaption(Utf8ToString(Caption));
    row->SetText(Utf8ToString(Text));
    return row;
  }
  // Rows: First, a complex row over three rows X, Y, Z, Last.
  void MakeInspector() {
    insp_ = PlaceOnForm<TCustomdxInspectorControl>(400, 200);
    insp_->SetName(u"Insp");
    insp_->SetOptionFlags(insp_->OptionFlags() | (1 << inoTabs));
    first_ = AddText("First", "f");
    complex_ = static_cast<TdxInspectorComplexRow*>(insp_->AddRow(TdxInspectorComplexRow::StaticClass()));
    for (const char* name : {"X", "Y", "Z"}) {
      TdxInspectorTextRow* row = AddText(name, (std::string(name) + "val").c_str());
      complex_->Items()->Add()->SetRow(row);
      items_.push_back(row);
    }
    last_ = AddText("Last", "l");
    form_->Show();
    Pump();
  }
  static RECT Place(TdxInspectorComplexRow* Row, int Separator, const RECT& Cell, int Index) {
    TdxInspectorComplexRowViewInfo info(Row, Separator);
    info.Calculate(Cell);
    return info.Items(Index).Rect;
  }
  RECT ValueCell(TdxInspectorNode* Node) {
    return insp_->CalcRowLayout(Node, insp_->GetNodeRect(Node)).Value;
  }

  TCustomdxInspectorControl* insp_ = nullptr;
  TdxInspectorTextRow* first_ = nullptr;
  TdxInspectorComplexRow* complex_ = nullptr;
  std::vector<TdxInspectorTextRow*> items_;
  TdxInspectorTextRow* last_ = nullptr;
};

TEST_F(PressGesturesTest, ClickOnAPlaceFocusesItAndOnTheSeparatorChangesNothing) {
  MakeInspector();
  insp_->SetFocus();
  Pump();
  TdxInspectorNode* node = complex_->Node();
  const RECT cell = ValueCell(node);
  const int y = RowMiddleOf(insp_, node->AbsoluteIndex());
  const int sep = insp_->ValueSeparatorWidth();
  ASSERT_GT(sep, 0);

  const RECT third = Place(complex_, sep, cell, 4);
  Click(insp_, (third.left + third.right) / 2, y);
  EXPECT_EQ(insp_->FocusedNode(), node);
  EXPECT_EQ(insp_->FocusedComplexItem(), 2);
  EXPECT_EQ(insp_->FocusedRow(), items_[2]);

  const RECT gap = Place(complex_, sep, cell, 1);
  const POINT p{(gap.left + gap.right) / 2, y};
  EXPECT_EQ(insp_->HitTest(p).Kind, ihkComplexSeparator);
  Click(insp_, p.x, p.y);
  EXPECT_EQ(insp_->FocusedComplexItem(), 2);
  EXPECT_EQ(insp_->FocusedRow(), items_[2]);

  const RECT firstPlace = Place(complex_, sep, cell, 0);
  Click(insp_, (firstPlace.left + firstPlace.right) / 2, y);
  EXPECT_EQ(insp_->FocusedComplexItem(), 0);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Xval");
}

TEST_F(PressGesturesTest, DragCaptionJoinsItemCaptionsWhenTheRowHasNone) {
  MakeInspector();
  String text;
  insp_->GetDragCaption(complex_->Node(), text);
  EXPECT_EQ(text, u"X-Y-Z");
  insp_->SetComplexRowSeparator(u" / ");
  insp_->GetDragCaption(complex_->Node(), text);
  EXPECT_EQ(text, u"X / Y / Z");
  complex_->SetCaption(u"Own");
  insp_->GetDragCaption(complex_->Node(), text);
  EXPECT_EQ(text, u"Own");
}

// Without row dragging a held press moves the focus with the mouse; below the control the timer
// scrolls on, one row a tick, until the button is released.
TEST_F(PressGesturesTest, AHeldPressFollowsTheMouseAndScrollsPastTheEdgeUntilReleased) {
  insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 100);
  insp_->SetName(u"Insp");
  for (int i = 0; i < 10; ++i) AddText(("R" + std::to_string(i)).c_str(), ("v" + std::to_string(i)).c_str());
  form_->Show();
  Pump();
  ASSERT_EQ(insp_->VisibleRowCount(), 5);
  insp_->SetFocus();
  Pump();

  clock_->Advance(1000);
  SimulateMouseMove(At(insp_, 30, RowMiddleOf(insp_, 0)));
  SimulateMouseDown(TSimButton::Left, At(insp_, 30, RowMiddleOf(insp_, 0)));
  Pump();
  ASSERT_EQ(insp_->State(), insRowPressed);
  SimulateMouseMove(At(insp_, 40, RowMiddleOf(insp_, 2)));
  Pump();
  EXPECT_EQ(insp_->GetFocusedAbsoluteIndex(), 2);
  EXPECT_EQ(insp_->State(), insRowPressed);

  SimulateMouseMove(At(insp_, 40, 130));
  Pump();
  std::vector<int> focus;
  for (int i = 0; i < 4; ++i) {
    clock_->Advance(60);
    Pump();
    focus.push_back(insp_->GetFocusedAbsoluteIndex());
  }
  // First to the last fully shown row, then one row a tick.
  EXPECT_EQ(focus, (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(insp_->GetTopIndex(), 3);

  SimulateMouseUp(TSimButton::Left, At(insp_, 40, 130));
  Pump();
  EXPECT_EQ(insp_->State(), insIdle);
  clock_->Advance(600);
  Pump();
  EXPECT_EQ(insp_->GetFocusedAbsoluteIndex(), 7);
  // The editor comes back on the row the press ended on.
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_TRUE(insp_->InplaceEditor()->Visible());
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"v7");
  EXPECT_EQ(insp_->FocusedRow(), insp_->Rows(7));
}

// A click, press and release on the same value cell, works the editor it opened (a check row
// toggles); a press moved on to another row's value cell works neither row.
TEST_F(PressGesturesTest, OnlyAClickReleasedOnItsOwnValueCellWorksTheEditor) {
  insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 200);
  insp_->SetName(u"Insp");
  AddText("First", "f");
  std::vector<TdxInspectorTextCheckRow*> checks;
  for (int i = 0; i < 2; ++i) {
    auto* row =
        static_cast<TdxInspectorTextCheckRow*>(insp_->AddRow(TdxInspectorTextCheckRow::StaticClass()));
    row->SetCaption(u"Check");
    row->SetText(row->ValueUnchecked());
    checks.push_back(row);
  }
  AddText("Last", "l");
  form_->Show();
  Pump();
  insp_->SetFocus();
  Pump();
  const int x = insp_->DividerPos() + 60;

  // Pressed on the first check row, moved to the second, released there.
  clock_->Advance(1000);
  SimulateMouseMove(At(insp_, x, RowMiddleOf(insp_, 1)));
  SimulateMouseDown(TSimButton::Left, At(insp_, x, RowMiddleOf(insp_, 1)));
  Pump();
  SimulateMouseMove(At(insp_, x, RowMiddleOf(insp_, 2)));
  Pump();
  SimulateMouseUp(TSimButton::Left, At(insp_, x, RowMiddleOf(insp_, 2)));
  Pump();
  EXPECT_EQ(insp_->FocusedRow(), checks[1]);
  Key(VK_DOWN);
  EXPECT_EQ(checks[0]->Text(), checks[0]->ValueUnchecked());
  EXPECT_EQ(checks[1]->Text(), checks[1]->ValueUnchecked());

  // A click on the first check row toggles it once.
  Click(insp_, x, RowMiddleOf(insp_, 1));
  EXPECT_EQ(insp_->FocusedRow(), checks[0]);
  Key(VK_DOWN);
  EXPECT_EQ(checks[0]->Text(), checks[0]->ValueChecked());
  EXPECT_EQ(checks[1]->Text(), checks[1]->ValueUnchecked());
}

// Dragging a row's bottom edge gives the row the height the release shows, kept as its own; a
// drag above the row's top keeps the least height.
TEST_F(PressGesturesTest, RowEdgeDraggedSetsTheRowsOwnHeight) {
  insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 200);
  insp_->SetName(u"Insp");
  insp_->SetOptionFlags(insp_->OptionFlags() | (1 << inoRowSizing));
  std::vector<TdxInspectorTextRow*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(AddText(("R" + std::to_string(i)).c_str(), "v"));
  form_->Show();
  Pump();
  const int standard = rows[1]->RowHeight();
  struct Case {
    int move;  // from the edge
    int height;
  } cases[] = {{15, standard + 15}, {-200, insp_->MinRowHeight()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    const RECT r = insp_->GetNodeRect(rows[1]->Node());
    int edge = -1;
    for (int y = r.bottom - 4; y <= r.bottom + 1 && edge < 0; ++y)
      if (insp_->GetHitKindAt(30, y) == ihkRowBottom) edge = y;
    ASSERT_GE(edge, 0);
    clock_->Advance(1000);
    SimulateMouseMove(At(insp_, 30, edge));
    SimulateMouseDown(TSimButton::Left, At(insp_, 30, edge));
    Pump();
    ASSERT_EQ(insp_->State(), insRowSizing);
    const int to = edge + c.move + (c.move > 0 ? r.bottom - 1 - edge : 0);
    SimulateMouseMove(At(insp_, 30, to));
    Pump();
    SimulateMouseUp(TSimButton::Left, At(insp_, 30, to));
    Pump();
    EXPECT_EQ(insp_->State(), insIdle);
    EXPECT_EQ(rows[1]->RowHeight(), c.height);
    EXPECT_EQ(rows[1]->IsRowHeightStored(), c.height > standard);
    const RECT after = insp_->GetNodeRect(rows[1]->Node());
    EXPECT_EQ(after.bottom - after.top, std::max(c.height, standard));
    EXPECT_EQ(insp_->GetNodeRect(rows[2]->Node()).top, after.bottom);
  }
}

// A click below the rows focuses the last row shown (not a child hidden under it) and opens its
// editor; a double-click there reports itself.
TEST_F(PressGesturesTest, AClickBelowTheRowsFocusesTheLastRowShown) {
  insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 200);
  insp_->SetName(u"Insp");
  AddText("R0", "v0");
  TdxInspectorTextRow* parent = AddText("R1", "v1");
  TdxInspectorTextRow* child = AddText("R1a", "v1a");
  child->Node()->MoveTo(parent->Node(), inaAddChild);
  parent->Node()->Collapse(false);
  insp_->Items(0)->SetFocused(true);
  int doubleClicks = 0;
  insp_->OnDblClick = [&](TObject*) { ++doubleClicks; };
  form_->Show();
  Pump();
  insp_->SetFocus();
  Pump();
  ASSERT_EQ(insp_->GetHitKindAt(50, 150), ihkEmpty);

  Click(insp_, 50, 150);
  EXPECT_EQ(insp_->FocusedRow(), parent);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"v1");
  EXPECT_EQ(doubleClicks, 0);

  parent->Node()->Expand(false);
  Pump();
  DoubleClick(insp_, 50, 150);
  EXPECT_EQ(insp_->FocusedRow(), child);
  EXPECT_EQ(doubleClicks, 1);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"v1a");
}

// A row dropped on the line between two places of a complex row, as on a place, becomes the complex
// row's last child.
TEST_F(PressGesturesTest, ARowDroppedBetweenAComplexRowsPlacesBecomesItsChild) {
  MakeInspector();
  insp_->SetDragMode(dmAutomatic);
  Pump();
  TdxInspectorNode* node = complex_->Node();
  const RECT cell = ValueCell(node);
  const RECT gap = Place(complex_, insp_->ValueSeparatorWidth(), cell, 3);
  const int y = RowMiddleOf(insp_, node->AbsoluteIndex());
  ASSERT_EQ(insp_->GetHitKindAt((gap.left + gap.right) / 2, y), ihkComplexSeparator);

  PressAndDragTo(At(insp_, 30, RowMiddleOf(insp_, last_->Node()->AbsoluteIndex())),
                 At(insp_, (gap.left + gap.right) / 2, y - 1));
  ASSERT_EQ(insp_->State(), insRowDragging);
  SimulateMouseUp(TSimButton::Left, At(insp_, (gap.left + gap.right) / 2, y));
  Pump();
  EXPECT_EQ(insp_->State(), insIdle);
  EXPECT_EQ(last_->Node()->Parent(), node);
  EXPECT_EQ(insp_->Count(), 2);
  // The places keep their rows.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(complex_->Items()->Items(i)->Row(), items_[i]);
}

// A held press ends when the focus leaves the control for another: moving the mouse on no longer
// moves the focused row, and the timer scrolls nothing.
TEST_F(PressGesturesTest, AHeldPressEndsWhenTheFocusLeaves) {
  insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 100);
  insp_->SetName(u"Insp");
  insp_->SetOptionFlags(insp_->OptionFlags() & ~(1 << inoEditing));  // the control keeps the focus
  for (int i = 0; i < 10; ++i) AddText(("R" + std::to_string(i)).c_str(), "v");
  auto* other = new TEdit(form_);
  other->SetParent(form_);
  other->SetBounds(10, 120, 50, 20);
  form_->Show();
  Pump();
  insp_->SetFocus();
  Pump();
  clock_->Advance(1000);
  SimulateMouseMove(At(insp_, 30, RowMiddleOf(insp_, 1)));
  SimulateMouseDown(TSimButton::Left, At(insp_, 30, RowMiddleOf(insp_, 1)));
  Pump();
  ASSERT_EQ(insp_->State(), insRowPressed);
  ASSERT_EQ(insp_->GetFocusedAbsoluteIndex(), 1);

  other->SetFocus();
  Pump();
  EXPECT_EQ(insp_->State(), insIdle);
  SimulateMouseMove(At(insp_, 30, RowMiddleOf(insp_, 3)));
  Pump();
  SimulateMouseMove(At(insp_, 30, 130));
  Pump();
  clock_->Advance(300);
  Pump();
  EXPECT_EQ(insp_->GetFocusedAbsoluteIndex(), 1);
  EXPECT_EQ(insp_->GetTopIndex(), 0);
  SimulateMouseUp(TSimButton::Left, At(insp_, 30, 130));
  Pump();
  EXPECT_EQ(insp_->State(), insIdle);
  EXPECT_TRUE(other->Focused());
}

}  // namespace
