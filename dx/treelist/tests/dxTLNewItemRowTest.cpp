// The new-item row (its place, look, hit test, focus and editing hooks) and the filter status bar's
// clear-filter button in its three looks.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Its fields are the answers to the hooks, and a test can change them between clicks. Log keeps
// the calls in order, so a test can tell a refused edit from one that was not asked for.
class TNewItemTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  bool AllowNewItem = true;
  bool Editing = true;  // what IsNewItemRowEditing answers
  std::vector<std::string> Log;
  bool IsNewItemRowEditing() override { return Editing; }
  // The text carries the column number ("new0", "new1"), so the cells differ.
  String GetNewItemRowText(int Column) override { return u"new" + Utf8ToString(std::to_string(Column)); }
  void BeginNewItemRowEditing(bool& Allow) override {
    // The entry is made before the answer is given, so a refused request is logged too.
    Log.push_back("begin");
    Allow = AllowNewItem;
  }
  void ActivateNewItemRow() override { Log.push_back("activate"); }
};

// The status bar is shown whatever Filtered says, which lets a test look at the bar without a
// filter. Clears counts the requests to remove the filter.
class TFilterBarTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  bool Filtered = true;
  int Clears = 0;
  bool IsFilterStatusVisible() override { return true; }
  bool IsFiltered() override { return Filtered; }
  String GetFilterText() override { return u"Name = 'A'"; }
  void ClearFilter() override { ++Clears; }
};

class DxTLNewItemRowTest : public DxTreeListTest {
 public:
  // Two 100-pixel columns, rows "A" and "B", an indicator and the new-item row.
  TNewItemTreeList* Sample(std::initializer_list<const char*> Rows = {"A", "B"}) {
    auto* tl = MakeTreeListOf<TNewItemTreeList>(300, 200);
    for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    for (const char* t : Rows) AddText(tl, nullptr, t);
    tl->SetShowIndicator(true);
    tl->SetShowNewItemRow(true);
    // Without RowSelect the highlight belongs to a single cell, and the tests count it cell by
    // cell.
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
    tl->SetFocus();
    // With an empty list of rows there is nothing to focus, and the list starts without a focused
    // node.
    if (tl->GetFirstNode()) tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    Pump();
    return tl;
  }
  static RECT NewItemCell(TCustomdxTreeList* tl, int Column) {
    RECT r;
    tl->GetNewItemCellRect(Column, r);
    return r;
  }
  // Takes a rectangle in client coordinates and returns its middle in screen coordinates, as the
  // simulated mouse needs it.
  static POINT Centre(TCustomdxTreeList* tl, const RECT& R) {
    return ToScreen(tl, (R.left + R.right) / 2, (R.top + R.bottom) / 2);
  }
  // No time passes here. A test that clicks the same cell twice has to advance the clock in
  // between, or the clicks make a double click.
  static void Click(POINT P) {
    SimulateMouseDown(TSimButton::Left, P);
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
  }
};

TEST_F(DxTLNewItemRowTest, TheRowSitsUnderTheHeaderAndIsHitAsItsOwnKind) {
  auto* tl = Sample();
  TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT& row = info.Areas.NewItemRow;
  EXPECT_EQ(row.top, info.Areas.HeaderPanel.bottom);
  // The row is higher than its cells: they take the default row height, and the extra 6 pixels, or
  // 5 outside the standard look, form the gap below them.
  EXPECT_EQ(row.bottom - row.top, tl->DefaultRowHeight() + (tl->LookAndFeel() == lfStandard ? 6 : 5));
  EXPECT_EQ(info.Areas.Rows.top, row.bottom);
  // The gap still counts as the new-item row but belongs to no column, hence -1. A point two
  // pixels above the row's bottom lies in it, as the cells end higher up.
  struct TCase {
    const char* where;
    POINT at;
    int column;
  } cases[] = {
      {"first cell", POINT{50, row.top + 3}, 0},
      {"second cell", POINT{150, row.top + 3}, 1},
      {"the gap below the cells", POINT{50, row.bottom - 2}, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.where);
    TdxTreeListHitInfo hit;
    tl->GetHitInfo(c.at, hit);
    EXPECT_EQ(hit.HitKind, tlhNewItemRow);
    EXPECT_EQ(hit.Column, c.column);
  }
  // Switching the row off gives its height back to the rows.
  tl->SetShowNewItemRow(false);
  Pump();
  // The header panel does not move when the row goes, so the rectangle taken earlier still serves
  // for the comparison.
  EXPECT_EQ(DrawInfo(tl).Areas.Rows.top, info.Areas.HeaderPanel.bottom);
}

TEST_F(DxTLNewItemRowTest, TheRowShowsItsTextsAndTakesTheHighlightWhenActive) {
  auto* tl = Sample();
  const COLORREF ink = ColorToColorRef(clWindowText), face = ColorToColorRef(clBtnFace);
  const COLORREF highlight = ColorToColorRef(clHighlight);
  TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT& row = info.Areas.NewItemRow;
  RECT cell0 = NewItemCell(tl, 0), cell1 = NewItemCell(tl, 1);
  EXPECT_EQ(cell0.top, row.top);
  EXPECT_EQ(cell0.bottom - cell0.top, tl->DefaultRowHeight());
  // The number of text pixels depends on the font, so the check asks for more than a few and not
  // for an exact count.
  EXPECT_GT(CountColour(tl, cell0, ink), 10) << "the new-item text of the column";
  EXPECT_EQ(CountColour(tl, cell0, highlight), 0) << "not active yet";
  // The gap is a header frame; the indicator part shows the insert mark on the header colour.
  EXPECT_EQ(Pixel(tl, 50, row.bottom - 3), face);
  // The strip left of the cells, from the row's left edge to where the node rows begin.
  RECT indicator{row.left, row.top, info.Areas.Rows.left, row.bottom};
  EXPECT_GT(CountColour(tl, indicator, face), 0);
  EXPECT_GT(CountColour(tl, indicator, ink), 0);
  RECT a0;
  tl->GetCellRect(tl->GetItem(0), 0, a0);
  EXPECT_GT(CountColour(tl, a0, highlight), 50) << "the focused node's cell before";

  Click(Centre(tl, cell1));
  ASSERT_TRUE(tl->IsNewItemRowActive());
  EXPECT_EQ(tl->GetFocusedColumn(), 1) << "the clicked column is focused";
  EXPECT_EQ(tl->FocusedNode(), tl->GetItem(0)) << "the focused node stays";
  KeepCheckedWindow(tl->Handle(), "active");
  EXPECT_GT(CountColour(tl, cell1, highlight), 50);
  EXPECT_EQ(CountColour(tl, cell0, highlight), 0);
  RECT a1;
  tl->GetCellRect(tl->GetItem(0), 1, a1);
  // The click moved the focused column to 1, so this is the cell that would carry the highlight if
  // the node row still had it.
  EXPECT_EQ(CountColour(tl, a1, highlight), 0) << "the node row gives up the highlight";

  // Down leaves the new-item row for the node that stayed focused. The column stays 1, so the
  // highlight moves to the cell below the one clicked.
  SimulateKeyPress(VK_DOWN, 0);
  Pump();
  EXPECT_FALSE(tl->IsNewItemRowActive());
  EXPECT_EQ(CountColour(tl, cell1, highlight), 0);
  EXPECT_GT(CountColour(tl, a1, highlight), 50);
}

TEST_F(DxTLNewItemRowTest, TheColumnsCustomDrawPaintsTheRowOnlyWhileItIsEditing) {
  for (bool editing : {true, false}) {
    SCOPED_TRACE(editing);
    auto* tl = Sample();
    tl->Editing = editing;
    int controlAsked = 0;
    tl->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*, bool, bool,
                               bool NewItemRow, String&, TColor&, TFont*, TAlignment&, bool&) {
      // The flag adds 1 for a call about the new-item row and 0 for a node's cell, so the ordinary
      // cells do not count.
      controlAsked += NewItemRow;
    };
    // The handler touches nothing but the new-item row, so yellow in that cell proves that the
    // column's event was used there.
    tl->GetColumn(0)->OnCustomDrawCell = [](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*,
                                            bool, bool, bool NewItemRow, String&, TColor& Color, TFont*,
                                            TAlignment&, bool&) {
      if (NewItemRow) Color = clYellow;
    };
    // Sample has already painted the list, before Editing and the handlers were set. The cells
    // must be drawn again for them to have an effect.
    tl->Invalidate();
    Pump();
    KeepCheckedWindow(tl->Handle(), editing ? "editing" : "not editing");
    const RECT cell = NewItemCell(tl, 0);
    const int area = (cell.right - cell.left) * (cell.bottom - cell.top);
    EXPECT_GT(controlAsked, 0) << "the control's event is asked either way";
    const int yellow = CountColour(tl, cell, ColorToColorRef(clYellow));
    // The text and the cell's lines cover some of the fill, so more than half the area is enough.
    // When the row is not editing, not one yellow pixel may appear.
    if (editing)
      EXPECT_GT(yellow, area / 2);
    else
      EXPECT_EQ(yellow, 0);
  }
}

// The indicator part of the new-item row shows the program's insert glyph, centred, the header colour
// showing where the bitmap is white.
TEST_F(DxTLNewItemRowTest, TheIndicatorShowsTheInsertGlyph) {
  auto* tl = Sample();
  TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT& row = info.Areas.NewItemRow;
  const RECT cell{row.left, row.top, info.Areas.Rows.left, row.bottom};
  TBitmap glyph;
  glyph.LoadFromResourceName(nullptr, u"DXGRID_INSERT");
  // The halves are whole numbers, so an odd remainder goes to the right and the bottom: a glyph 7
  // wide in a cell 12 wide would start at 2 and leave 3 behind it.
  const int x0 = cell.left + (cell.right - cell.left - glyph.Width()) / 2;
  const int y0 = cell.top + (cell.bottom - cell.top - glyph.Height()) / 2;
  int drawn = 0;
  for (int y = 0; y < glyph.Height(); ++y)
    for (int x = 0; x < glyph.Width(); ++x) {
      TColor colour = glyph.Canvas()->Pixels(x, y);
      // Both colours are turned into RGB first, so that a system colour and a plain value for the
      // same white compare equal.
      if (ColorToRGB(colour) == ColorToRGB(clWhite)) {
        EXPECT_EQ(Pixel(tl, x0 + x, y0 + y), ColorToColorRef(clBtnFace)) << x << "," << y;
        continue;
      }
      EXPECT_EQ(Pixel(tl, x0 + x, y0 + y), ColorToColorRef(colour)) << x << "," << y;
      ++drawn;
    }
  // A glyph that is all white would pass the loop without a single drawn pixel, so the number of
  // coloured ones is checked as well.
  EXPECT_GT(drawn, 3);
  KeepCheckedWindow(tl->Handle(), "indicator");
}

TEST_F(DxTLNewItemRowTest, EditingTheRowAsksTheHookAndPlacesTheEditorInTheRow) {
  auto* tl = Sample();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ImmediateEditor);
  RECT cell0 = NewItemCell(tl, 0);
  // Refused: the row becomes active, but no editor opens.
  tl->AllowNewItem = false;
  Click(Centre(tl, cell0));
  EXPECT_TRUE(tl->IsNewItemRowActive());
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(tl->InplaceEditor(), nullptr);
  // The hook was asked although it refused, and a single click asked it once.
  ASSERT_EQ(tl->Log, std::vector<std::string>{"begin"});
  // Allowed: the click opens the editor over the new-item cell, not over the focused node's cell.
  tl->AllowNewItem = true;
  clock_->Advance(GetDoubleClickTime() + 10);  // not a double click
  Click(Centre(tl, cell0));
  EXPECT_EQ(tl->Log, (std::vector<std::string>{"begin", "begin"}));
  ASSERT_EQ(tl->State(), tsEditing);
  ASSERT_NE(tl->InplaceEditor(), nullptr);
  RECT editor;
  // The window rectangle is in screen coordinates, so the centre is converted before it is
  // compared with the cell. Testing the centre leaves room for an editor a little smaller or
  // larger than the cell.
  GetWindowRect(tl->InplaceEditor()->Handle(), &editor);
  POINT editorCentre{(editor.left + editor.right) / 2, (editor.top + editor.bottom) / 2};
  ScreenToClient(tl->Handle(), &editorCentre);
  EXPECT_TRUE(PtInRect(&cell0, editorCentre)) << editorCentre.x << "," << editorCentre.y;
  KeepCheckedWindow(tl->Handle(), "editing");
}

TEST_F(DxTLNewItemRowTest, ASecondClickOnTheActiveCellEditsAfterTheDoubleClickTime) {
  auto* tl = Sample();
  RECT cell1 = NewItemCell(tl, 1);
  Click(Centre(tl, cell1));
  ASSERT_TRUE(tl->IsNewItemRowActive());
  EXPECT_FALSE(tl->IsClickTimerRunning()) << "the first click only enters the row";
  // The time has to pass before the second click, otherwise it would be the second half of a
  // double click and not a new click on the active cell.
  clock_->Advance(GetDoubleClickTime() + 10);
  Pump();
  Click(Centre(tl, cell1));
  EXPECT_TRUE(tl->IsClickTimerRunning());
  // The timer is due exactly at the double-click time, so no extra millisecond is needed.
  clock_->Advance(GetDoubleClickTime());
  Pump();
  EXPECT_EQ(tl->State(), tsEditing);
  // A single entry shows that the first click did not ask to edit; the request came when the timer
  // ran out.
  EXPECT_EQ(tl->Log, std::vector<std::string>{"begin"});
}

TEST_F(DxTLNewItemRowTest, WithoutAFocusedNodeAClickAsksToActivateTheRow) {
  auto* tl = Sample({});
  ASSERT_TRUE(tl->IsNewItemRowVisible());
  Click(Centre(tl, NewItemCell(tl, 0)));
  EXPECT_EQ(tl->Log, std::vector<std::string>{"activate"});
  // The hook in this test class does nothing but log, and the row stays inactive: the control
  // hands the activation over and does not do it by itself.
  EXPECT_FALSE(tl->IsNewItemRowActive());
}

// ImmediateEditor: a click on a cell opens its editor at the release, also when an update bracket
// (a data-aware grid moving its dataset) ran between the press and the release.
TEST_F(DxTLNewItemRowTest, AClickOpensTheEditorAtOnceWithImmediateEditor) {
  for (bool bracket : {false, true}) {
    SCOPED_TRACE(bracket ? "with a bracket during the press" : "plain click");
    auto* tl = Sample();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ImmediateEditor);
    RECT b1;
    // The focus starts on the first cell of A, so this click has to move both the row and the
    // column before the editor opens.
    tl->GetCellRect(tl->GetItem(1), 1, b1);
    POINT at = Centre(tl, b1);
    SimulateMouseDown(TSimButton::Left, at);
    Pump();
    ASSERT_EQ(tl->State(), tsNodeDown);
    if (bracket) {
      // The empty bracket ends the pressed state in the middle of the click. The release must
      // still find its way to the editor.
      tl->BeginUpdate();
      tl->EndUpdate();
      ASSERT_EQ(tl->State(), tsNormal);
    }
    SimulateMouseUp(TSimButton::Left, at);
    Pump();
    EXPECT_EQ(tl->State(), tsEditing);
    EXPECT_EQ(Text(tl->FocusedNode()), "B");
    EXPECT_EQ(tl->GetFocusedColumn(), 1);
    EXPECT_TRUE(tl->Log.empty()) << "not the new-item row";
    tl->HideEditor();
    // The next round clicks the same place in a new list, and its press must count as a first
    // click.
    clock_->Advance(GetDoubleClickTime() + 10);
  }
}

class DxTLFilterBarTest : public DxTreeListTest {
 public:
  TFilterBarTreeList* Sample() {
    auto* tl = MakeTreeListOf<TFilterBarTreeList>(300, 200);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    AddText(tl, nullptr, "A");
    Pump();
    return tl;
  }
  // Fill, outline and stroke colours seen on the button: a pixel inside between the strokes, its
  // top-left corner, and the cross's first stroke pixel. Button text and window frame are both dark.
  static std::string Look(TCustomdxTreeList* tl) {
    RECT b;
    tl->GetClearFilterButtonRect(b);
    auto name = [](COLORREF c) -> std::string {
      struct TName {
        TColor colour;
        const char* name;
      } names[] = {{clBtnFace, "face"}, {clBtnText, "dark"}, {clWindowFrame, "dark"}, {clWindow, "window"}};
      for (const TName& n : names)
        if (ColorToColorRef(n.colour) == c) return n.name;
      return "other";
    };
    // On the row two pixels down, the strokes cover x 2 and 3 from the left and 8 and 9 from the
    // other side, so x 5 shows the fill between them.
    return name(Pixel(tl, b.left + 5, b.top + 2)) + "/" + name(Pixel(tl, b.left, b.top)) + "/" +
           name(Pixel(tl, b.left + 2, b.top + 2));
  }
};

TEST_F(DxTLFilterBarTest, TheClearFilterButtonIsDrawnPlainHotAndPressed) {
  auto* tl = Sample();
  RECT b;
  tl->GetClearFilterButtonRect(b);
  ASSERT_FALSE(IsRectEmpty(&b));
  EXPECT_EQ(b.right - b.left, 12);
  EXPECT_EQ(b.bottom - b.top, 11);
  EXPECT_EQ(Look(tl), "face/dark/dark");
  // The cross: both strokes are two pixels wide and meet in the middle.
  const COLORREF text = ColorToColorRef(clBtnText);
  // The button is 12 wide, so in step i one stroke covers x 2+i and 3+i and the other 9-i and 8-i.
  // At i = 3 both cover 5 and 6, which is where they cross.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Pixel(tl, b.left + 2 + i, b.top + 2 + i), text);
    EXPECT_EQ(Pixel(tl, b.left + 3 + i, b.top + 2 + i), text);
    EXPECT_EQ(Pixel(tl, b.right - 3 - i, b.top + 2 + i), text);
    EXPECT_EQ(Pixel(tl, b.right - 4 - i, b.top + 2 + i), text);
  }
  // The filter text sits right of the button, light on the line colour.
  TdxTreeListDrawInfo info = DrawInfo(tl);
  // The area starts three pixels right of the button, so that the button's own pixels are not
  // counted as text.
  RECT textArea{b.right + 3, info.Areas.FilterStatus.top, 300, info.Areas.FilterStatus.bottom};
  EXPECT_GT(CountColour(tl, textArea, ColorToColorRef(clBtnHighlight)), 20);
  KeepCheckedWindow(tl->Handle(), "plain");

  POINT over = ToScreen(tl, b.left + 5, b.top + 5);
  SimulateMouseMove(over);
  Pump();
  EXPECT_EQ(Look(tl), "window/dark/dark") << "hot";
  SimulateMouseDown(TSimButton::Left, over);
  Pump();
  ASSERT_EQ(tl->State(), tsClearFilterDown);
  EXPECT_EQ(Look(tl), "dark/window/window") << "pressed";
  KeepCheckedWindow(tl->Handle(), "pressed");
  // Dragged off the button it looks plain; back over it, pressed again.
  SimulateMouseMove(ToScreen(tl, 150, 50));
  Pump();
  EXPECT_EQ(Look(tl), "face/dark/dark");
  SimulateMouseMove(over);
  Pump();
  EXPECT_EQ(Look(tl), "dark/window/window");
  SimulateMouseUp(TSimButton::Left, over);
  Pump();
  // Pressing, leaving and coming back clear nothing; the one release over the button makes the one
  // call.
  EXPECT_EQ(tl->Clears, 1);
  EXPECT_EQ(Look(tl), "window/dark/dark") << "hot again after the release";
}

TEST_F(DxTLFilterBarTest, WithoutAFilterTheBarHasNoButtonAndTheTextStartsAtItsLeft) {
  auto* tl = Sample();
  // The bar was already painted with a filter, so the change needs a repaint to show.
  tl->Filtered = false;
  tl->Invalidate();
  Pump();
  RECT b;
  tl->GetClearFilterButtonRect(b);
  // The rectangle is still answered without a filter and tells where to look. Its corner must show
  // the bar's own colour, which is a fixed grey in the ultra-flat look and the button shadow in
  // the others.
  const COLORREF line = ColorToColorRef(tl->LookAndFeel() == lfUltraFlat ? TColor(RGB(160, 160, 160)) : clBtnShadow);
  EXPECT_EQ(Pixel(tl, b.left, b.top), line) << "no outline";
  TdxTreeListDrawInfo info = DrawInfo(tl);
  // The first 14 pixels would hold little but the 12-pixel button if there were one, so light text
  // pixels here show that the text has moved to the left edge.
  RECT start{0, info.Areas.FilterStatus.top, 14, info.Areas.FilterStatus.bottom};
  EXPECT_GT(CountColour(tl, start, ColorToColorRef(clBtnHighlight)), 5) << "text where the button would be";
}

}  // namespace
