/*
 * Checks how the tree list paints and edits by building a small tree in a window, letting the
 * messages run and then reading back pixels, colour counts, cell rectangles or stored strings.
 * Nearly every test starts with Sample, which makes a root with two children over four columns and
 * fills the fixture's node and column pointers, so it has to come before any use of them. Expected
 * coordinates are worked out from the sizes set there, and changing one moves the numbers in many
 * tests. The custom-draw and editing fixtures derive from the first one to share that tree, while
 * the header glyph test makes a plain list of its own.
 */
#include <gtest/gtest.h>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Columns painted by the check and memo editor classes.
class TCheckColumn : public TdxTreeListColumn {
 public:
  using TdxTreeListColumn::TdxTreeListColumn;
  TdxInplaceEditClass GetEditorClass() override { return TdxInplaceCheckEdit::StaticEditClass(); }
};

class TMemoColumn : public TdxTreeListColumn {
 public:
  using TdxTreeListColumn::TdxTreeListColumn;
  TdxInplaceEditClass GetEditorClass() override { return TdxInplaceMemoEdit::StaticEditClass(); }
};

// The preview text is built from the node's first column, so the node named Petrov shows "note
// Petrov" under its cells.
class TPreviewTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  String GetPreviewText(TdxTreeListNode* Node) override { return u"note " + Node->GetString(0); }
};

// Holds the tree shared by the tests. The pointers are null until Sample has run and refer to the
// columns and nodes of the tree it made last.
class DxTLPaintTest : public DxTreeListTest {
 protected:
  // Band "Person" (name, phone), band "Card" (registered check, memo); a root with two children,
  // an indicator, a one-line preview and a footer with a cell under the name.
  TPreviewTreeList* Sample() {
    TForm* f = NewForm<TForm>(nullptr);
    f->SetBounds(50, 50, 460, 320);
    forms_.push_back(f);
    auto* tl = new TPreviewTreeList(f);
    tl->SetName(u"People");
    // Without a border or scroll bars the client area is the full 420 x 260, which is why the
    // footer can be expected to end at exactly 260.
    tl->SetBorderStyle(bsNone);
    tl->SetScrollBars(ssNone);
    tl->SetParent(f);
    tl->SetBounds(0, 0, 420, 260);
    tl->SetDefaultLayout(false);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandHeaderWidth & ~dxtlox::AutoCalcPreviewLines);
    // Row selection has to be off: in that mode ShowEditor refuses to open, and the editing tests
    // would fail.
    tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Preview) & ~dxtlo::RowSelect);
    tl->SetPreviewLines(1);
    tl->Bands()->Items(0)->SetCaption(u"Person");
    // The band widths equal the sums of their columns: 120 + 80 = 200 here and 40 + 120 = 160 for
    // the second. After the 12-pixel indicator the bands cover x 12 to 212 and 212 to 372.
    tl->Bands()->Items(0)->SetWidth(200);
    TdxTreeListBand* card = tl->Bands()->Add();
    card->SetCaption(u"Card");
    card->SetWidth(160);
    name_ = tl->CreateColumn(TdxTreeListColumn::StaticClass());
    name_->SetCaption(u"Name");
    name_->SetWidth(120);
    phone_ = tl->CreateColumnOf<TdxTreeListMaskColumn>();
    phone_->SetCaption(u"Phone");
    // The middle field, 1, keeps the literal characters in the stored value, so the text holds its
    // dash, as in "123-45".
    phone_->SetEditMask(u"000-00;1;_");
    phone_->SetWidth(80);
    // The check and memo columns are made directly, because their classes exist only here, and
    // join the list through SetTreeList. Creation order gives the column indexes the tests use: 0
    // name, 1 phone, 2 check, 3 memo.
    auto* check = new TCheckColumn(f);
    check->SetTreeList(tl);
    check->SetBandIndex(1);
    check->SetWidth(40);
    auto* memo = new TMemoColumn(f);
    memo->SetTreeList(tl);
    memo->SetBandIndex(1);
    memo->SetWidth(120);
    tl->SetShowBands(true);
    tl->SetShowIndicator(true);
    tl->SetShowFooter(true);
    // Only column 0 gets a footer cell; the rest of the footer is left as plain background.
    tl->OnIsExistFooterCell = [](TObject*, int Column, bool& Exist) { Exist = Column == 0; };
    root_ = AddRow(tl, nullptr, "Ivanov", "123-45", "1", "first");
    a_ = AddRow(tl, root_, "Petrov", "234-56", "0", "second");
    b_ = AddRow(tl, root_, "Sidorov", "345-67", "1", "third");
    // Both children must be showing, since the tests expect three rows and look them up as row 0
    // for the root, 1 for Petrov and 2 for Sidorov.
    root_->SetExpanded(true);
    f->Show();
    Pump();
    return tl;
  }
  static TdxTreeListNode* AddRow(TCustomdxTreeList* tl, TdxTreeListNode* parent, const char* name,
                                 const char* phone, const char* check, const char* memo) {
    TdxTreeListNode* n = AddText(tl, parent, name);
    n->SetString(1, Utf8ToString(phone));
    n->SetString(2, Utf8ToString(check));
    n->SetString(3, Utf8ToString(memo));
    return n;
  }
  TdxTreeListColumn* name_ = nullptr;
  TdxTreeListMaskColumn* phone_ = nullptr;
  TdxTreeListNode *root_ = nullptr, *a_ = nullptr, *b_ = nullptr;
};

// Compares the painted window with the layout from CalcDrawInfo. Ink is tested by minimum pixel
// counts and not exact shapes, so that small differences in how glyphs are rendered do not matter.
TEST_F(DxTLPaintTest, BandsHeadersTreeCellsPreviewAndFooterAreDrawn) {
  auto* tl = Sample();
  KeepCheckedWindow(tl->Handle());
  const COLORREF face = ColorToColorRef(clBtnFace), ink = ColorToColorRef(clWindowText);
  const COLORREF window = ColorToColorRef(clWindow), gray = ColorToColorRef(clGrayText);
  TdxTreeListDrawInfo info;
  tl->CalcDrawInfo(info);
  // Band panel 0..17 and header panel 17..34, after the 12-pixel indicator.
  EXPECT_EQ(Pixel(tl, 14, 9), face);
  EXPECT_GT(CountColour(tl, RECT{12, 0, 212, 17}, ink), 20) << "band caption";
  EXPECT_GT(CountColour(tl, RECT{12, 17, 132, 34}, ink), 20) << "header caption";
  // Rows start at 34: root, then its two children; each row is 16 plus a preview line of 11 + 2.
  ASSERT_EQ(info.Rows.size(), 3u);
  const TdxTreeListRowItem& row1 = info.Rows[1];
  // A row is 16 + 11 + 2 = 29 pixels high, so the first child starts at 63 and the second at 92.
  EXPECT_EQ(row1.Top, 34 + 29);
  // The name cell of the child starts after the two levels of tree indent (32 pixels).
  RECT nameCell;
  tl->GetCellRect(a_, 0, nameCell);
  EXPECT_EQ(nameCell.left, 12 + 32);
  EXPECT_GT(CountColour(tl, nameCell, ink), 40) << "cell text";
  // The phone, check and memo cells have ink of their own.
  RECT phoneCell, checkCell, memoCell;
  tl->GetCellRect(a_, 1, phoneCell);
  tl->GetCellRect(a_, 2, checkCell);
  tl->GetCellRect(a_, 3, memoCell);
  EXPECT_GT(CountColour(tl, phoneCell, ink), 20);
  EXPECT_GT(CountColour(tl, memoCell, ink), 20);
  EXPECT_GT(CountColour(tl, RECT{checkCell.left, checkCell.top, checkCell.right, checkCell.bottom}, window),
            0);
  // The root's expand button: a 9 x 9 box framed in grey-text, centred on the row (preview included).
  const TdxTreeListRowItem& row0 = info.Rows[0];
  // For the root, top 34 and height 29 give a middle of 48. The box then spans y 44 to 52 and x 15
  // to 23, and the two pixels read next are its opposite corners.
  int mid = row0.Top + row0.Height / 2;
  EXPECT_EQ(Pixel(tl, 12 + 3, mid - 4), gray);
  EXPECT_EQ(Pixel(tl, 12 + 11, mid + 4), gray);
  // A dotted line runs down the children's level through the first child's whole row (it has a
  // sibling below), every other pixel.
  int dots = 0;
  for (int y = row1.Top; y < row1.Top + row1.Height; ++y) dots += Pixel(tl, 12 + 16 + 7, y) == gray;
  // With 29 pixels in the row, (29 + 1) / 2 gives 15 dots, which holds only if the first pixel of
  // the row is a dot.
  EXPECT_EQ(dots, (row1.Height + 1) / 2);
  // The last child's line stops at its middle.
  const TdxTreeListRowItem& row2 = info.Rows[2];
  // Two neighbouring pixels are read because the line is dotted: a single one could fall in a gap
  // and pass even if the line went on.
  EXPECT_NE(Pixel(tl, 12 + 16 + 7, row2.Top + row2.Height - 2), gray);
  EXPECT_NE(Pixel(tl, 12 + 16 + 7, row2.Top + row2.Height - 3), gray);
  // The preview line below the child's cells: blue ink.
  EXPECT_GT(CountColour(tl, RECT{nameCell.left, row1.Top + 16, 372, row1.Top + 29}, ColorToColorRef(clBlue)),
            10);
  // Indicator cells are header-coloured; the footer at the bottom holds its cell.
  EXPECT_EQ(Pixel(tl, 5, row1.Top + 3), face);
  const RECT& footer = info.Areas.Footer;
  EXPECT_EQ(footer.bottom, 260);
  // x 380 lies right of the last band, which ends at 372, so this also shows that the footer's
  // background runs on past the columns.
  EXPECT_EQ(Pixel(tl, 380, footer.top + 5), face);
}

// The highlight belongs to one cell of one node, so the same column of the sibling must have none
// of that colour.
TEST_F(DxTLPaintTest, TheFocusedCellIsHighlightedWhileTheControlHasTheFocus) {
  auto* tl = Sample();
  tl->SetFocusedNode(a_, 0, true);
  tl->SetFocus();
  Pump();
  KeepCheckedWindow(tl->Handle(), "focused");
  RECT nameCell;
  tl->GetCellRect(a_, 0, nameCell);
  EXPECT_GT(CountColour(tl, nameCell, ColorToColorRef(clHighlight)), 50);
  RECT other;
  tl->GetCellRect(b_, 0, other);
  EXPECT_EQ(CountColour(tl, other, ColorToColorRef(clHighlight)), 0);
}

TEST_F(DxTLPaintTest, ACellEditedThroughItsEditorWritesTheNodesValue) {
  auto* tl = Sample();
  tl->SetFocus();
  tl->SetFocusedNode(b_, 0, true);
  int edited = 0;
  tl->OnEdited = [&](TObject*, TdxTreeListNode* Node) {
    ++edited;
    EXPECT_EQ(Node, b_);
  };
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  TdxInplaceEdit* editor = tl->InplaceEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsVisible());
  EXPECT_EQ(GetFocus(), editor->Handle());
  // End puts the caret behind the existing text, so the typed letter is appended: "Sidorov"
  // becomes "Sidorova". Without it the result would depend on the caret or selection the editor
  // opens with.
  SimulateKeyPress(VK_END);
  SimulateText(u"a");
  Pump();
  KeepCheckedWindow(tl->Handle(), "editing");
  // Closing is what writes the typed text to the node and fires OnEdited, so both are checked only
  // after this call.
  tl->CloseEditor();
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(b_->GetString(0), u"Sidorova");
  EXPECT_EQ(edited, 1);
  // Opened and closed again without a change: the value stays, OnEdited still fires.
  tl->ShowEditor();
  Pump();
  tl->CloseEditor();
  EXPECT_EQ(b_->GetString(0), u"Sidorova");
  EXPECT_EQ(edited, 2);
}

// The open editor follows its column's read-only state at once, both ways: nothing typed while the
// column is read-only is stored, and typing works again once it is not.
TEST_F(DxTLPaintTest, TheOpenEditorFollowsItsColumnsReadOnly) {
  auto* tl = Sample();
  tl->SetFocus();
  tl->SetFocusedNode(b_, 0, true);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  name_->SetReadOnly(true);
  Pump();
  // Turning read-only on must not close the editor; otherwise the keys below would go elsewhere
  // and the unchanged value would prove nothing.
  ASSERT_EQ(tl->State(), tsEditing);
  SimulateKeyPress(VK_END);
  SimulateText(u"zz");
  Pump();
  tl->CloseEditor();
  EXPECT_EQ(b_->GetString(0), u"Sidorov");
  tl->ShowEditor();
  Pump();
  // A read-only column still opens its editor, which lets the second half lift the state while the
  // editor is open.
  ASSERT_EQ(tl->State(), tsEditing);
  name_->SetReadOnly(false);
  Pump();
  SimulateKeyPress(VK_END);
  SimulateText(u"a");
  Pump();
  tl->CloseEditor();
  EXPECT_EQ(b_->GetString(0), u"Sidorova");
}

// Tries three separate ways to refuse an editor: the missing option, row selection and an
// OnEditing handler that disallows it. Each step first undoes the one before, so that the new
// reason is the one being tested.
TEST_F(DxTLPaintTest, EditingIsRefusedWithoutTheOptionOrInRowMode) {
  auto* tl = Sample();
  tl->SetFocusedNode(b_, 0, true);
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::Editing);
  tl->ShowEditor();
  EXPECT_EQ(tl->State(), tsNormal);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Editing | dxtlo::RowSelect);
  tl->ShowEditor();
  EXPECT_EQ(tl->State(), tsNormal);
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->OnEditing = [](TObject*, TdxTreeListNode*, bool& Allow) { Allow = false; };
  tl->ShowEditor();
  EXPECT_EQ(tl->State(), tsNormal);
}

TEST_F(DxTLPaintTest, TheMaskColumnEditsThroughItsMask) {
  auto* tl = Sample();
  tl->SetFocus();
  tl->SetFocusedNode(a_, 1, true);
  tl->ShowEditor();
  Pump();
  auto* mask = dynamic_cast<TdxInplaceMaskEdit*>(tl->InplaceEditor());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->EditMask(), u"000-00;1;_");
  // Home puts the caret on the first digit, and typing in a mask replaces the character there
  // instead of inserting one: "234-56" becomes "934-56".
  SimulateKeyPress(VK_HOME);
  SimulateText(u"9");
  Pump();
  tl->CloseEditor();
  EXPECT_EQ(a_->GetString(1), u"934-56");
}

}  // namespace

namespace {

class DxTLCustomDrawTest : public DxTLPaintTest {
 protected:
  // UpdateWindow paints at once instead of waiting for the message queue, so the handler counts
  // checked right after the call come from this repaint.
  static void Repaint(TCustomdxTreeList* tl) {
    tl->Invalidate();
    UpdateWindow(tl->Handle());
  }
};

// The list's handler runs first for every cell, 3 rows by 4 columns. Setting Done for the name
// cells keeps the column's own handler from running, so of the two columns that have one only the
// phone column's is reached, once per row.
TEST_F(DxTLCustomDrawTest, ACellHandlerThatDrawsStopsTheColumnsHandler) {
  auto* tl = Sample();
  int control = 0, column = 0;
  tl->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn* Column,
                             bool, bool, bool, String&, TColor&, TFont*, TAlignment&, bool& Done) {
    ++control;
    Done = Column == name_;
  };
  name_->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*, bool,
                                bool, bool, String&, TColor&, TFont*, TAlignment&, bool&) { ++column; };
  // The copied handler refers to the same counter, so a call for a name cell would show up in the
  // total as well.
  phone_->OnCustomDrawCell = name_->OnCustomDrawCell;
  Repaint(tl);
  EXPECT_EQ(control, 3 * 4);
  EXPECT_EQ(column, 3);  // the phone cells only
}

TEST_F(DxTLCustomDrawTest, AColourOrTextChangedByAHandlerIsPaintedButNotStored) {
  auto* tl = Sample();
  tl->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node,
                             TdxTreeListColumn* Column, bool, bool, bool, String& Text, TColor& Color, TFont*,
                             TAlignment&, bool&) {
    if (Node == a_ && Column == name_) {
      Color = clYellow;
      // With no text there is no ink over the fill, so the yellow count must equal the whole area
      // of the cell.
      Text = u"";
    }
  };
  Repaint(tl);
  KeepCheckedWindow(tl->Handle());
  RECT cell;
  tl->GetCellRect(a_, 0, cell);
  int area = (cell.right - cell.left) * (cell.bottom - cell.top);
  EXPECT_EQ(CountColour(tl, cell, ColorToColorRef(clYellow)), area);
  EXPECT_EQ(a_->GetString(0), u"Petrov");
}

// A handler of the list that sets Done ends the chain: the phone header's own handler and the
// preview cell handler must never run. The name header is only recoloured, without Done, so the
// list still paints it, in yellow.
TEST_F(DxTLCustomDrawTest, HeaderAndPreviewHandlersInTheirOrder) {
  auto* tl = Sample();
  int columnHeader = 0, previewCell = 0, preview = 0;
  tl->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn* Column, TCanvas*, const RECT&, String&,
                                     TColor& Color, TFont*, TAlignment&, TdxTreeListColumnSort&, bool& Done) {
    if (Column == name_) Color = clYellow;
    Done = Column == phone_;
  };
  phone_->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn*, TCanvas*, const RECT&, String&,
                                         TColor&, TFont*, TAlignment&, TdxTreeListColumnSort&,
                                         bool&) { ++columnHeader; };
  tl->OnCustomDrawPreview = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, bool, const String&,
                                bool& Done) {
    ++preview;
    Done = true;
  };
  tl->OnCustomDrawPreviewCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, bool, String&, TColor&,
                                    TColor&, TFont*, bool&) { ++previewCell; };
  Repaint(tl);
  EXPECT_EQ(columnHeader, 0);
  EXPECT_EQ(preview, 3);
  EXPECT_EQ(previewCell, 0);
  // This is the name header, x 12 to 132 and y 17 to 34, taken in by 2 pixels on each side to
  // leave out its edges.
  EXPECT_GT(CountColour(tl, RECT{14, 19, 130, 32}, ColorToColorRef(clYellow)), 100);
}

// A handler that changes the font it is handed changes that item only: the items painted after it
// and the control's published fonts keep theirs, and the footer cell is drawn in the changed font.
TEST_F(DxTLCustomDrawTest, AFontChangedByAHandlerIsRestoredAfterItsItem) {
  auto* tl = Sample();
  const COLORREF green = ColorToColorRef(clGreen);
  // Only the chosen item changes its font; for the others the handler does nothing, so green found
  // in them must have leaked from an earlier item.
  auto paintGreen = [&](TFont* Font, bool Item) {
    if (Item) Font->SetColor(clGreen);
  };
  tl->OnCustomDrawBand = [&](TObject*, TdxTreeListBand* Band, TCanvas*, const RECT&, String&, TColor&,
                             TFont* Font, TAlignment&, bool&) { paintGreen(Font, Band->Index() == 0); };
  tl->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn* Column, TCanvas*, const RECT&, String&,
                                     TColor&, TFont* Font, TAlignment&, TdxTreeListColumnSort&,
                                     bool&) { paintGreen(Font, Column == name_); };
  tl->OnCustomDrawPreviewCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, bool, String&,
                                    TColor&, TColor&, TFont* Font, bool&) { paintGreen(Font, Node == a_); };
  tl->OnCustomDrawFooter = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*,
                               String& Text, TColor&, TFont* Font, TAlignment&, bool&) {
    // The text gives the footer cell some ink, without which there would be no green to count.
    Text = u"total";
    paintGreen(Font, true);
  };
  // Taken before the first repaint with the handlers, so that a colour left behind by either pass
  // differs from these.
  const TColor bandColor = tl->BandFont()->Color(), headerColor = tl->HeaderFont()->Color(),
               previewColor = tl->PreviewFont()->Color(), fontColor = tl->Font()->Color();
  for (int pass = 0; pass < 2; ++pass) {  // the second paint starts from what the first left
    SCOPED_TRACE(pass);
    Repaint(tl);
    KeepCheckedWindow(tl->Handle());
    TdxTreeListDrawInfo info;
    tl->CalcDrawInfo(info);
    auto previewOf = [&](int Row) {
      const TdxTreeListRowItem& r = info.Rows[Row];
      // The preview starts at 12 + 32 = 44, after the indicator and the indent, and ends at 372
      // with the last band. It takes up the lower 13 of the row's 29 pixels.
      return RECT{44, r.Top + 16, 372, r.Top + 29};
    };
    EXPECT_GT(CountColour(tl, info.Bands[0].Rect, green), 20);
    EXPECT_EQ(CountColour(tl, info.Bands[1].Rect, green), 0) << "the next band";
    EXPECT_GT(CountColour(tl, info.FindHeader(0)->Rect, green), 20);
    // The phone header is in the same band as the green name header and the other two are in the
    // next band, so a leak is looked for both within a band and across bands.
    for (int c : {1, 2, 3}) EXPECT_EQ(CountColour(tl, info.FindHeader(c)->Rect, green), 0) << "header " << c;
    EXPECT_GT(CountColour(tl, previewOf(1), green), 10);
    EXPECT_EQ(CountColour(tl, previewOf(2), green), 0) << "the next preview";
    EXPECT_GT(CountColour(tl, info.Areas.Footer, green), 10);
    EXPECT_EQ(tl->BandFont()->Color(), bandColor);
    EXPECT_EQ(tl->HeaderFont()->Color(), headerColor);
    EXPECT_EQ(tl->PreviewFont()->Color(), previewColor);
    EXPECT_EQ(tl->Font()->Color(), fontColor);
  }
}

}  // namespace

namespace {

class DxTLEditingTest : public DxTLPaintTest {};

// The style is fetched while the editor is open and read again after it has closed, so the editor
// object has to outlive CloseEditor. Turning on the grid and the flat look must reach the style
// without opening the editor again.
TEST_F(DxTLEditingTest, TheEditorsDefaultBorderFollowsTheGrid) {
  auto* tl = Sample();
  tl->SetFocus();
  tl->SetFocusedNode(a_, 0, true);
  tl->ShowEditor();
  Pump();
  ASSERT_NE(tl->InplaceEditor(), nullptr);
  TdxEditStyle* style = tl->InplaceEditor()->Style();
  EXPECT_EQ(style->BorderStyle(), xbsSingle);
  EXPECT_EQ(style->ButtonStyle(), bts3D);
  tl->CloseEditor();
  tl->SetShowGrid(true);
  tl->SetLookAndFeel(lfUltraFlat);
  EXPECT_EQ(style->BorderStyle(), xbsNone);
  EXPECT_EQ(style->ButtonStyle(), btsHotFlat);
}

TEST_F(DxTLEditingTest, OpeningTheEditorScrollsItsColumnIntoView) {
  auto* tl = Sample();
  tl->SetFocus();
  tl->Bands()->Items(1)->SetWidth(400);  // the memo column now ends beyond the client
  tl->SetFocusedNode(a_, 3, false);
  // Undoes any scrolling that focusing the column may have caused, so that the positive LeftCoord
  // below can only come from opening the editor.
  tl->SetLeftCoord(0);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  RECT editor;
  GetWindowRect(tl->InplaceEditor()->Handle(), &editor);
  POINT topLeft{editor.left, editor.top}, bottomRight{editor.right, editor.bottom};
  // GetWindowRect answers in screen coordinates, while the limits below are client ones. The
  // editor may pass them by 2 pixels: on the right the client width, on the left the 12-pixel
  // indicator.
  ScreenToClient(tl->Handle(), &topLeft);
  ScreenToClient(tl->Handle(), &bottomRight);
  EXPECT_GT(tl->LeftCoord(), 0);
  EXPECT_LE(bottomRight.x, tl->ClientWidth() + 2);
  EXPECT_GE(topLeft.x, 12 - 2);
  tl->CloseEditor();
}

}  // namespace

namespace {

// 8 x 8 red with a magenta bottom row, whose bottom-left pixel makes magenta the transparent colour.
std::unique_ptr<TBitmap> RedGlyph() {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetWidth(8);
  glyph->SetHeight(8);
  TCanvas* c = glyph->Canvas();
  c->Brush()->SetColor(clRed);
  // FillRect leaves out the right and bottom edges, so this fills rows 0 to 6, which is 8 x 7 = 56
  // red pixels, and the next fill covers row 7 alone.
  c->FillRect(RECT{0, 0, 8, 7});
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(RECT{0, 7, 8, 8});
  return glyph;
}

// A column's header glyph: drawn at the left of its header with the glyph's transparent colour left
// out, gone once cleared, and copied by Assign only when the source has one.
TEST_F(DxTLPaintTest, AHeaderGlyphIsDrawnAtTheHeadersLeftUntilCleared) {
  TTestTreeList* tl = MakeTreeList(300, 120);
  TdxTreeListColumn* name = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  name->SetCaption(u"Name");
  name->SetWidth(150);
  AddText(tl, nullptr, "Petrov");
  RECT rows{};
  tl->GetRowsRect(rows);
  // This list has no indicator or bands set up, so the header starts at x 0 and ends where the
  // rows begin.
  const RECT header{0, 0, 150, rows.top}, left{0, 0, 20, rows.top};
  auto glyph = RedGlyph();
  name->SetHeaderGlyph(glyph.get());
  ASSERT_TRUE(tl->HasColumnHeaderGlyph(0));
  tl->Repaint();
  KeepCheckedWindow(tl->Handle());
  // The exact count of 56 means that the glyph is drawn unscaled and lies wholly within the first
  // 20 pixels of the header.
  EXPECT_EQ(CountColour(tl, left, ColorToColorRef(clRed)), 56);
  EXPECT_EQ(CountColour(tl, header, ColorToColorRef(clFuchsia)), 0) << "the transparent colour is left out";

  // Another column copies the glyph; a column without one copies none.
  TdxTreeListColumn* copy = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  copy->Assign(name);
  EXPECT_TRUE(copy->HasHeaderGlyph());
  TdxTreeListColumn* plain = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  copy->Assign(plain);
  EXPECT_TRUE(copy->HasHeaderGlyph());
  EXPECT_FALSE(plain->HasHeaderGlyph());

  // A null glyph clears the old one. The whole header is searched afterwards, so red left anywhere
  // in it would be found.
  name->SetHeaderGlyph(nullptr);
  EXPECT_FALSE(tl->HasColumnHeaderGlyph(0));
  tl->Repaint();
  EXPECT_EQ(CountColour(tl, header, ColorToColorRef(clRed)), 0);
}

}  // namespace
