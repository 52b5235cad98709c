// Bands changed on a shown list (fixing, hiding, moving, deleting, a form text that fixes two),
// the scroll positions with their limits, the automatic band widths, and how the selection and the
// focus look when the list has the focus and when it has lost it.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/ScrollBars.h"

namespace {

class TreeListBandsScrollAndSelectionLook : public TreeListOnScreen {
 protected:
  static std::string BandIndexes(TCustomdxTreeListControl* tl) {
    std::string s;
    for (int i = 0; i < tl->GetColumnCount(); ++i)
      s += (i ? " " : "") + std::to_string(tl->GetColumn(i)->BandIndex());
    return s;
  }
  static std::string BandOrder(TCustomdxTreeListControl* tl) {
    std::string s;
    for (int i = 0; i < tl->Bands()->Count(); ++i) s += StringToUtf8(tl->Bands()->Items(i)->Caption());
    return s;
  }
  static std::string Fixes(TCustomdxTreeListControl* tl) {
    std::string s;
    for (int i = 0; i < tl->Bands()->Count(); ++i) s += "NLR"[tl->Bands()->Items(i)->Fixed()];
    return s;
  }
  // The band captions in screen order.
  static std::string ShownBands(TCustomdxTreeList* tl) {
    std::string s;
    for (const TdxTreeListBandItem& b : DrawInfo(tl).Bands)
      s += StringToUtf8(tl->GetVisibleBandCaption(b.VisibleIndex));
    return s;
  }
};

}  // namespace

// A new band's defaults and the clamps of its widths.
TEST_F(TreeListBandsScrollAndSelectionLook, BandDefaultsAndWidthClamps) {
  TTestTreeList* tl = MakeThreeBands();
  TdxTreeListBand* band = tl->Bands()->Add();
  EXPECT_EQ(250, band->Width());
  EXPECT_EQ(30, band->MinWidth());
  EXPECT_EQ(taCenter, band->Alignment());
  EXPECT_TRUE(band->Sizing());
  EXPECT_TRUE(band->Visible());
  EXPECT_EQ(bfNone, band->Fixed());
  band->SetWidth(10);
  EXPECT_EQ(30, band->Width());
  band->SetMinWidth(300);
  EXPECT_EQ(300, band->Width());
  band->SetMinWidth(-5);
  EXPECT_EQ(0, band->MinWidth());
  EXPECT_EQ(300, band->Width());
  Pump();
  EXPECT_EQ(300, tl->GetBandWidth(3));
}

// Fixing a band moves it to its end and the columns keep their bands; an invisible band is never
// fixed; a fixed band does not move by index; deleting a band renumbers the columns after it.
TEST_F(TreeListBandsScrollAndSelectionLook, FixedBandsMovedHiddenAndDeleted) {
  TTestTreeList* tl = MakeThreeBands();
  tl->SetFixedBandLineColor(clRed);
  EXPECT_EQ("0 0 1 1 2", BandIndexes(tl));

  tl->Bands()->Items(2)->SetFixed(bfLeft);
  Pump();
  EXPECT_EQ("CAB", BandOrder(tl));
  EXPECT_EQ("LNN", Fixes(tl));
  EXPECT_EQ("1 1 2 2 0", BandIndexes(tl));
  EXPECT_EQ("CAB", ShownBands(tl));
  // The fixed band line is drawn at the right edge of the fixed band.
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_TRUE(info.HasLeftFixed);
  const int lineX = info.LeftFixedArea.right - 1;
  EXPECT_EQ(RGB(255, 0, 0), Pixel(tl, lineX, info.Areas.Rows.top + 2));

  // A fixed band keeps its place when moved by index.
  tl->Bands()->Items(0)->SetIndex(2);
  EXPECT_EQ("CAB", BandOrder(tl));
  EXPECT_EQ("1 1 2 2 0", BandIndexes(tl));

  // Another band fixed left takes the place; the first is unfixed.
  tl->Bands()->Items(2)->SetFixed(bfLeft);
  EXPECT_EQ("BCA", BandOrder(tl));
  EXPECT_EQ("LNN", Fixes(tl));
  EXPECT_EQ("2 2 0 0 1", BandIndexes(tl));

  // Hiding a fixed band unfixes it; fixing a hidden band leaves it unfixed.
  tl->Bands()->Items(0)->SetVisible(false);
  EXPECT_EQ(bfNone, tl->Bands()->Items(0)->Fixed());
  tl->Bands()->Items(0)->SetFixed(bfRight);  // moved to the end, still unfixed
  EXPECT_EQ("CAB", BandOrder(tl));
  EXPECT_EQ("NNN", Fixes(tl));
  EXPECT_EQ("1 1 2 2 0", BandIndexes(tl));
  tl->Bands()->Items(2)->SetVisible(true);
  Pump();
  EXPECT_FALSE(DrawInfo(tl).HasLeftFixed);
  EXPECT_FALSE(DrawInfo(tl).HasRightFixed);

  // Deleting the middle band: its columns lose their band, those after it move down.
  delete tl->Bands()->Items(1);  // "A", holding c0 and c1
  Pump();
  EXPECT_EQ("CB", BandOrder(tl));
  EXPECT_EQ("-1 -1 1 1 0", BandIndexes(tl));
  EXPECT_EQ("CB", ShownBands(tl));
}

// A band copied from another takes every setting but the two customizing refusals.
TEST_F(TreeListBandsScrollAndSelectionLook, BandCopyLeavesCustomizingFlags) {
  TTestTreeList* tl = MakeThreeBands();
  TdxTreeListBand* from = tl->Bands()->Items(0);
  from->SetCaption(u"From");
  from->SetAlignment(taRightJustify);
  from->SetMinWidth(40);
  from->SetWidth(170);
  from->SetSizing(false);
  from->SetOnlyOwnColumns(true);
  from->SetDisableCustomizing(true);
  from->SetDisableDragging(true);
  TdxTreeListBand* to = tl->Bands()->Items(1);
  to->Assign(from);
  EXPECT_EQ(u"From", to->Caption());
  EXPECT_EQ(taRightJustify, to->Alignment());
  EXPECT_EQ(40, to->MinWidth());
  EXPECT_EQ(170, to->Width());
  EXPECT_FALSE(to->Sizing());
  EXPECT_TRUE(to->OnlyOwnColumns());
  EXPECT_FALSE(to->DisableCustomizing());
  EXPECT_FALSE(to->DisableDragging());
}

// A form text that fixes two bands left: the first of them is fixed and first, with its columns.
TEST_F(TreeListBandsScrollAndSelectionLook, FormTextWithTwoLeftFixedBands) {
  MakeList(3, 2, 60, [](TOnScreenTreeList* tl) {
    tl->SetDefaultLayout(false);
    tl->SetShowBands(true);
    tl->Bands()->Items(0)->SetCaption(u"A");
    tl->Bands()->Add()->SetCaption(u"B");
    tl->Bands()->Add()->SetCaption(u"C");
    for (int i = 0; i < 3; ++i) tl->GetColumn(i)->SetBandIndex(i);
  });
  std::string text = StringToUtf8(FormText(Form()));
  for (const char* caption : {"Caption = 'B'", "Caption = 'C'"}) {
    const size_t at = text.find(caption);
    ASSERT_NE(std::string::npos, at) << text;
    text.insert(at + std::string(caption).size(), "\n        Fixed = bfLeft");
  }
  FreeForm();
  ReadShown(Utf8ToString(text));
  ASSERT_NE(nullptr, list_);
  EXPECT_EQ("BAC", BandOrder(list_));
  EXPECT_EQ("LNN", Fixes(list_));
  EXPECT_EQ("1 0 2", BandIndexes(list_));
  EXPECT_EQ("BAC", ShownBands(list_));
}

// LeftCoord and the top row stop at their limits; OnChangeLeftCoord follows each change, and a
// scroll closes an open editor.
TEST_F(TreeListBandsScrollAndSelectionLook, ScrollPositionsStopAtTheirLimits) {
  MakeList(8, 30, 100);
  int leftChanges = 0;
  list_->OnChangeLeftCoord = [&](TObject*) { ++leftChanges; };
  const int maxLeft = list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth();
  ASSERT_GT(maxLeft, 0);
  list_->SetLeftCoord(-5);
  EXPECT_EQ(0, list_->LeftCoord());
  EXPECT_EQ(0, leftChanges);
  list_->SetLeftCoord(100000);
  EXPECT_EQ(maxLeft, list_->LeftCoord());
  EXPECT_EQ(1, leftChanges);
  list_->SetLeftCoord(100000);
  EXPECT_EQ(1, leftChanges);
  Pump();

  list_->SetTopIndex(1000);
  const int top = list_->GetTopIndex();
  EXPECT_EQ(29, top + list_->FullVisibleRowCount() - 1) << "the last row at the bottom";
  RECT last{}, rows{};
  list_->GetNodeRect(list_->GetAbsoluteNode(29), last);
  list_->GetRowsRect(rows);
  EXPECT_LE(last.bottom, rows.bottom);
  EXPECT_GT(last.bottom, rows.bottom - list_->DefaultRowHeight());

  // An open editor closes when the list scrolls sideways.
  list_->SetLeftCoord(0);
  list_->SetFocusedNode(list_->GetAbsoluteNode(top), 0, true);
  Pump();
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  list_->SetLeftCoord(50);
  Pump();
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(50, list_->LeftCoord());
}

// Automatic width shares the client width by the bands' natural widths.
TEST_F(TreeListBandsScrollAndSelectionLook, AutomaticWidthSharesTheClient) {
  TTestTreeList* tl = MakeTreeList(800, 200);
  tl->SetDefaultLayout(false);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandHeaderWidth);
  tl->SetShowIndicator(false);
  tl->Bands()->Items(0)->SetWidth(100);
  tl->Bands()->Add()->SetWidth(100);
  tl->Bands()->Add()->SetWidth(200);
  for (int i = 0; i < 3; ++i) {
    tl->Bands()->Items(i)->SetMinWidth(20);
    tl->CreateColumnOf<>()->SetBandIndex(i);
  }
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth);
  Pump();
  EXPECT_EQ(200, tl->GetBandWidth(0));
  EXPECT_EQ(200, tl->GetBandWidth(1));
  EXPECT_EQ(400, tl->GetBandWidth(2));
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_EQ(3u, info.Bands.size());
  EXPECT_EQ(400, info.Bands[2].Rect.left);
  EXPECT_EQ(800, info.Bands[2].Rect.right);
}

// Selected rows of a list that lost the focus are drawn in the hidden-selection colour, or in
// their own colours with HideSelection; with invert-select the focused cell keeps its own colour
// and the others of its row are highlighted; an unfocused list shows its focus mark when asked.
TEST_F(TreeListBandsScrollAndSelectionLook, SelectionAndFocusLookWithAndWithoutFocus) {
  MakeList(3, 4, 80, [](TOnScreenTreeList* tl) {
    tl->SetHighlightColor(clRed);
    tl->SetHideSelectionColor(clLime);
    tl->SetHideFocusRect(true);
    tl->SetHideSelection(false);
  });
  auto* other = new TEdit(Form());
  other->SetParent(Form());
  other->SetBounds(0, 240, 80, 20);
  TdxTreeListNode* row = list_->GetAbsoluteNode(1);
  list_->SetFocusedNode(row, 1, true);
  Pump();
  auto cellColour = [&](int Column, COLORREF Colour) {
    RECT r{};
    list_->GetCellRect(row, Column, r);
    // The right part of the cell, past its text.
    r.left = r.right - 20;
    InflateRect(&r, -3, -3);
    return CountColour(list_, r, Colour) * 2 > (r.right - r.left) * (r.bottom - r.top);
  };
  const COLORREF red = RGB(255, 0, 0), lime = RGB(0, 255, 0);
  EXPECT_TRUE(cellColour(1, red)) << "focused cell of a focused list";

  other->SetFocus();
  Pump();
  EXPECT_TRUE(cellColour(1, lime)) << "the focus elsewhere";
  list_->SetHideSelection(true);
  Pump();
  EXPECT_FALSE(cellColour(1, lime));
  EXPECT_FALSE(cellColour(1, red));

  // An inverted frame marks the focused cell of the unfocused list once HideFocusRect is off.
  RECT cell{};
  list_->GetCellRect(row, 1, cell);
  const COLORREF edgeBefore = ClientPixel(cell.left + 5, cell.top);
  list_->SetHideFocusRect(false);
  Pump();
  EXPECT_NE(edgeBefore, ClientPixel(cell.left + 5, cell.top));

  list_->SetHideSelection(false);
  list_->SetHideFocusRect(true);
  list_->SetFocus();
  list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::InvertSelect);
  list_->SetFocusedNode(row, 1, true);
  Pump();
  EXPECT_TRUE(cellColour(0, red));
  EXPECT_FALSE(cellColour(1, red)) << "the focused cell keeps its colours";
  EXPECT_TRUE(cellColour(2, red));
}

// Sorted columns read from a form text whose stored sort orders run against the column order: the
// sort follows the stored orders.
TEST_F(TreeListBandsScrollAndSelectionLook, FormTextSortOrderAgainstColumnOrder) {
  MakeList(3, 3, 60, [](TOnScreenTreeList* tl) {
    tl->GetColumn(0)->SetSorted(csUp);
    tl->GetColumn(2)->SetSorted(csDown);
  });
  std::string text = StringToUtf8(FormText(Form()));
  for (auto [sorted, order] : {std::pair{"Sorted = csUp", "1"}, std::pair{"Sorted = csDown", "0"}}) {
    const size_t at = text.find(sorted);
    ASSERT_NE(std::string::npos, at) << text;
    text.insert(at + std::string(sorted).size(), std::string("\n      SortedOrder = ") + order);
  }
  FreeForm();
  ReadShown(Utf8ToString(text));
  ASSERT_NE(nullptr, list_);
  ASSERT_EQ(2, list_->GetSortedColumnCount());
  EXPECT_EQ(Col("Col2"), list_->GetSortedColumn(0));
  EXPECT_EQ(Col("Col0"), list_->GetSortedColumn(1));
  EXPECT_TRUE(list_->IsSortedColumnDescending(0));
  EXPECT_FALSE(list_->IsSortedColumnDescending(1));
}

// Rows taken away while the list is scrolled to its end, by collapsing or deleting, and bands
// narrowed while scrolled to their right end: the list shows no empty space below or right.
TEST_F(TreeListBandsScrollAndSelectionLook, ScrolledEndFollowsRowsAndBandsTakenAway) {
  MakeList(8, 20, 100);
  TdxTreeListNode* parent = list_->GetAbsoluteNode(19);
  for (int i = 0; i < 30; ++i) parent->AddChild()->SetString(0, Utf8ToString("child" + std::to_string(i)));
  parent->SetExpanded(true);
  Pump();
  auto lastRowAtBottom = [&](const char* Step) {
    const int count = list_->GetAbsoluteCount();
    RECT last{}, rows{};
    list_->GetNodeRect(list_->GetAbsoluteNode(count - 1), last);
    list_->GetRowsRect(rows);
    EXPECT_NE(-1, last.top) << Step << ": the last row is on screen";
    EXPECT_LE(last.bottom, rows.bottom) << Step;
    EXPECT_GT(last.bottom, rows.bottom - list_->DefaultRowHeight()) << Step << ": no empty rows below";
    EXPECT_EQ(count - list_->FullVisibleRowCount(), list_->GetTopIndex()) << Step;
    EXPECT_EQ(list_->GetTopIndex(), GetScrollPos(list_->Handle(), SB_VERT))
        << Step << ": the bar shows the top row";
  };
  list_->SetTopIndex(1000);
  Pump();
  lastRowAtBottom("scrolled to the end");

  parent->SetExpanded(false);
  Pump();
  lastRowAtBottom("collapsed");

  for (int i = 0; i < 5; ++i) delete list_->GetAbsoluteNode(list_->GetAbsoluteCount() - 1);
  Pump();
  lastRowAtBottom("last rows deleted");
  EXPECT_TRUE(ScreenIsRepainted(list_));

  const int oldMax = list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth();
  list_->SetLeftCoord(oldMax);
  Pump();
  ASSERT_EQ(oldMax, list_->LeftCoord());
  for (int i = 0; i < 8; ++i) list_->GetColumn(i)->SetWidth(60);
  Pump();
  const int newMax = std::max(0, list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth());
  EXPECT_EQ(newMax, list_->LeftCoord());
  const TdxTreeListDrawInfo info = DrawInfo(list_);
  const TdxTreeListHeaderItem* lastHeader = info.FindHeader(7);
  ASSERT_NE(nullptr, lastHeader);
  EXPECT_EQ(info.ScrollableArea.right, lastHeader->Rect.right) << "the last column ends at the right edge";
}

// A band's caption alignment and caption set on the shown list move and change its text.
TEST_F(TreeListBandsScrollAndSelectionLook, BandCaptionSetAfterShowIsDrawn) {
  MakeList(2, 2, 150, [](TOnScreenTreeList* tl) {
    tl->SetShowBands(true);
    tl->Bands()->Items(0)->SetCaption(u"Band");
    tl->SetBandFont(tl->Font());
    tl->BandFont()->SetColor(clRed);
  });
  TdxTreeListBand* band = list_->Bands()->Items(0);
  auto textSpan = [&] {
    const TdxTreeListDrawInfo info = DrawInfo(list_);
    EXPECT_EQ(1u, info.Bands.size());
    RECT r = info.Bands.empty() ? RECT{} : info.Bands[0].Rect;
    int first = -1, last = -1;
    for (int x = r.left + 2; x < r.right - 2; ++x)
      for (int y = r.top + 2; y < r.bottom - 2; ++y)
        if (ClientPixel(x, y) == RGB(255, 0, 0)) {
          if (first < 0) first = x - r.left;
          last = x - r.left;
          break;
        }
    return std::pair{first, last};
  };
  const auto centred = textSpan();
  ASSERT_GE(centred.first, 0) << "the caption is drawn";
  band->SetAlignment(taLeftJustify);
  Pump();
  const auto left = textSpan();
  EXPECT_LT(left.first, centred.first);
  band->SetAlignment(taRightJustify);
  Pump();
  const auto right = textSpan();
  EXPECT_GT(right.first, centred.first);
  band->SetCaption(u"Band caption");
  Pump();
  const auto longer = textSpan();
  EXPECT_EQ(right.second, longer.second);
  EXPECT_LT(longer.first, right.first);
}

// A cell editor open in the second band while the bands change: it moves with its cell when the
// first band widens, and it goes when its band is hidden or freed.
TEST_F(TreeListBandsScrollAndSelectionLook, EditorFollowsItsBand) {
  MakeList(4, 3, 70, [](TOnScreenTreeList* tl) {
    tl->SetDefaultLayout(false);
    tl->SetShowBands(true);
    tl->Bands()->Add();
    for (int i = 0; i < 4; ++i) tl->GetColumn(i)->SetBandIndex(i / 2);
  });
  TdxTreeListNode* row = list_->GetAbsoluteNode(1);
  list_->SetFocusedNode(row, 2, true);
  Pump();
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  // The editor keeps its offset from the cell's editor rectangle.
  auto offset = [&] {
    RECT cell{};
    list_->GetEditorRect(row, list_->GetFocusedColumn(), cell);
    const RECT bounds = list_->InplaceEditor()->BoundsRect();
    return std::pair{bounds.left - cell.left, bounds.top - cell.top};
  };
  const auto opened = offset();
  auto editorAtItsCell = [&](const char* Step) { EXPECT_EQ(opened, offset()) << Step; };
  const int leftBefore = list_->InplaceEditor()->BoundsRect().left;
  editorAtItsCell("opened");
  Type(u"typed");
  list_->GetColumn(0)->SetWidth(list_->GetColumn(0)->Width() + 40);
  Pump();
  ASSERT_TRUE(EditorShown());
  editorAtItsCell("first band wider");
  EXPECT_EQ(leftBefore + 40, list_->InplaceEditor()->BoundsRect().left);
  EXPECT_EQ(u"typed", EditingText());

  list_->Bands()->Items(1)->SetVisible(false);
  Pump();
  EXPECT_FALSE(EditorShown());
  EXPECT_LT(list_->GetFocusedColumn(), list_->GetVisibleColumnCount());
  EXPECT_TRUE(ScreenIsRepainted(list_));

  list_->Bands()->Items(1)->SetVisible(true);
  list_->SetFocusedNode(row, 3, true);
  Pump();
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  delete list_->Bands()->Items(1);
  Pump();
  EXPECT_FALSE(EditorShown());
  EXPECT_LT(list_->GetFocusedColumn(), list_->GetVisibleColumnCount());
  Key(VK_RIGHT);
  Key(VK_F2);
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

// How many header rows a header cell spans in a band with fewer header rows than the panel.
TEST_F(TreeListBandsScrollAndSelectionLook, HeaderCellsReachDownByTheirLineCount) {
  MakeList(3, 2, 80, [](TOnScreenTreeList* tl) {
    tl->SetDefaultLayout(false);
    tl->SetHeaderPanelMaxRowCount(5);
    tl->SetHeaderPanelRowCount(3);
    tl->Bands()->Add();
    tl->GetColumn(0)->SetBandIndex(0);
    tl->GetColumn(1)->SetBandIndex(1);
    tl->GetColumn(2)->SetBandIndex(1);
    tl->GetColumn(2)->SetRowIndex(1);
  });
  struct Case {
    int MaxLines;
    int Span;
  } cases[] = {{0, 3}, {2, 2}, {5, 3}, {1, 1}};
  for (const Case& c : cases) {
    list_->GetColumn(0)->SetHeaderMaxLineCount(c.MaxLines);
    Pump();
    const TdxTreeListDrawInfo info = DrawInfo(list_);
    const TdxTreeListHeaderItem* h = info.FindHeader(0);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(c.Span, h->RowSpan) << "HeaderMaxLineCount " << c.MaxLines;
    EXPECT_EQ(c.Span * list_->Layout().HeaderRowHeight, h->Rect.bottom - h->Rect.top) << c.MaxLines;
  }
  // In band 1 the column of row 0 is not in the band's last header row: one row; the column of
  // row 1 reaches to the panel's last row.
  list_->GetColumn(1)->SetHeaderMaxLineCount(0);
  list_->GetColumn(2)->SetHeaderMaxLineCount(0);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(list_);
  ASSERT_NE(nullptr, info.FindHeader(1));
  EXPECT_EQ(1, info.FindHeader(1)->RowSpan);
  ASSERT_NE(nullptr, info.FindHeader(2));
  EXPECT_EQ(2, info.FindHeader(2)->RowSpan);
}

// The area below a header cell that does not reach the panel's last row takes the look's line
// colour, also when the look changes on the shown list.
TEST_F(TreeListBandsScrollAndSelectionLook, AreaBelowShortHeaderFollowsTheLook) {
  MakeList(3, 2, 80, [](TOnScreenTreeList* tl) {
    tl->SetDefaultLayout(false);
    tl->SetHeaderPanelMaxRowCount(5);
    tl->SetHeaderPanelRowCount(2);
    tl->Bands()->Add();
    tl->GetColumn(0)->SetBandIndex(0);
    tl->GetColumn(1)->SetBandIndex(1);
    tl->GetColumn(2)->SetBandIndex(1);
    tl->GetColumn(2)->SetRowIndex(1);
  });
  const TdxTreeListDrawInfo info = DrawInfo(list_);
  const TdxTreeListHeaderItem* h = info.FindHeader(0);
  ASSERT_NE(nullptr, h);
  ASSERT_EQ(1, h->RowSpan);
  ASSERT_LT(h->Below.top, h->Below.bottom) << "an area below the header cell";
  const int x = (h->Below.left + h->Below.right) / 2, y = (h->Below.top + h->Below.bottom) / 2;
  EXPECT_EQ(ColorToRGB(clBtnShadow), ClientPixel(x, y));
  list_->SetLookAndFeel(lfUltraFlat);
  Pump();
  const TdxTreeListDrawInfo after = DrawInfo(list_);
  const TdxTreeListHeaderItem* h2 = after.FindHeader(0);
  ASSERT_NE(nullptr, h2);
  EXPECT_EQ(RGB(160, 160, 160),
            ClientPixel((h2->Below.left + h2->Below.right) / 2, (h2->Below.top + h2->Below.bottom) / 2));
  list_->SetLookAndFeel(lfFlat);
  Pump();
  EXPECT_EQ(ColorToRGB(clBtnShadow),
            ClientPixel((h2->Below.left + h2->Below.right) / 2, (h2->Below.top + h2->Below.bottom) / 2));
}

// Properties that remake the window (border, look) keep where the list was scrolled to, and the
// remade scroll bars show it; an editor open at the change is closed.
TEST_F(TreeListBandsScrollAndSelectionLook, RemadeWindowKeepsTheScrollPositions) {
  MakeList(8, 30, 100);
  list_->SetFocusedNode(list_->GetAbsoluteNode(12), 2, false);
  list_->SetTopIndex(10);
  list_->SetLeftCoord(120);
  Pump();
  ASSERT_EQ(10, list_->GetTopIndex());
  ASSERT_EQ(120, list_->LeftCoord());
  auto kept = [&](const char* Step) {
    EXPECT_EQ(10, list_->GetTopIndex()) << Step;
    EXPECT_EQ(120, list_->LeftCoord()) << Step;
    EXPECT_EQ(10, GetScrollPos(list_->Handle(), SB_VERT)) << Step;
    EXPECT_EQ(120, GetScrollPos(list_->Handle(), SB_HORZ)) << Step;
    EXPECT_EQ(list_->GetAbsoluteNode(12), list_->FocusedNode()) << Step;
    EXPECT_TRUE(ScreenIsRepainted(list_)) << Step;
  };
  OpenEditor();
  list_->SetBorderStyle(bsNone);
  Pump();
  EXPECT_FALSE(EditorShown());
  kept("border");
  list_->SetLookAndFeel(lfUltraFlat);
  Pump();
  kept("look");
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  list_->SetLookAndFeel(lfStandard);
  Pump();
  EXPECT_FALSE(EditorShown());
  kept("look back");
  Key(VK_DOWN);
  EXPECT_EQ(list_->GetAbsoluteNode(13), list_->FocusedNode());
}

// A column sized with the mouse under automatic width: the columns after it give the space in
// proportion, a hidden column of the band is scaled with them, and the band keeps its width.
TEST_F(TreeListBandsScrollAndSelectionLook, AutoWidthColumnSizingScalesTheOthers) {
  MakeList(4, 3, 100, [](TOnScreenTreeList* tl) {
    tl->GetColumn(2)->SetWidth(200);
    tl->GetColumn(3)->SetWidth(90);
    tl->GetColumn(3)->SetVisible(false);
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth);
  });
  const int w0 = list_->GetColumnHeaderWidth(0), w1 = list_->GetColumnHeaderWidth(1),
            w2 = list_->GetColumnHeaderWidth(2);
  const int total = w0 + w1 + w2;
  const TdxTreeListDrawInfo info = DrawInfo(list_);
  const TdxTreeListHeaderItem* h = info.FindHeader(0);
  ASSERT_NE(nullptr, h);
  const POINT from = At(h->Rect.right - 1, (h->Rect.top + h->Rect.bottom) / 2);
  SimulateMouseMove(from);
  Pump();
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  for (int dx : {10, 20, 30}) {
    SimulateMouseMove({from.x + dx, from.y});
    Pump();
  }
  SimulateMouseUp(TSimButton::Left, {from.x + 30, from.y});
  Pump();
  const int n0 = list_->GetColumnHeaderWidth(0), n1 = list_->GetColumnHeaderWidth(1),
            n2 = list_->GetColumnHeaderWidth(2);
  EXPECT_EQ(total, n0 + n1 + n2) << "the band keeps its width";
  EXPECT_NEAR(w0 + 30, n0, 1);
  const int sum = w1 + w2, space = sum + w0 - (w0 + 30);
  EXPECT_NEAR(MulDiv(w1, space, sum), n1, 1);
  EXPECT_NEAR(space - MulDiv(w1, space, sum), n2, 1);
  EXPECT_NEAR(MulDiv(90, space, sum), list_->GetColumn(3)->Width(), 1) << "the hidden column";
  EXPECT_TRUE(ScreenIsRepainted(list_));
  // The pointer leaves the header edge, and its sizing cursor with it.
  SimulateMouseMove(At(5, 150));
  Pump();
}

// A band moved to a higher index takes its columns along; bands copied from another list as a
// whole keep every column in its band.
TEST_F(TreeListBandsScrollAndSelectionLook, BandsMovedAndCopiedKeepTheirColumns) {
  TTestTreeList* tl = MakeThreeBands();
  tl->Bands()->Items(0)->SetIndex(2);
  EXPECT_EQ("BCA", BandOrder(tl));
  EXPECT_EQ("2 2 0 0 1", BandIndexes(tl));
  Pump();
  EXPECT_EQ("BCA", ShownBands(tl));

  TTestTreeList* other = MakeThreeBands();
  other->Bands()->Items(1)->SetCaption(u"Y");
  other->Bands()->Items(1)->SetWidth(190);
  tl->SetBands(other->Bands());
  Pump();
  EXPECT_EQ("AYC", BandOrder(tl));
  EXPECT_EQ("2 2 0 0 1", BandIndexes(tl));
  EXPECT_EQ("AYC", ShownBands(tl));
  EXPECT_EQ(5u, DrawInfo(tl).Headers.size()) << "every column still shown";
}

// Copied text across bands moved and two header rows: fields in the visible order (header row by
// header row, bands in screen order), an empty field for a caption turned off and for a text the
// node lacks, nothing for a hidden column; selected rows copied in tree order after a sort.
TEST_F(TreeListBandsScrollAndSelectionLook, CopiedTextFollowsBandsRowsAndSortedOrder) {
  TTestTreeList* tl = MakeThreeBands();
  tl->SetHeaderPanelRowCount(2);
  tl->GetColumn(1)->SetRowIndex(1);
  tl->GetColumn(3)->SetRowIndex(1);
  TdxTreeListColumn* hidden = tl->CreateColumnOf<>();
  hidden->SetCaption(u"c5");
  hidden->SetBandIndex(0);
  hidden->SetVisible(false);
  tl->GetColumn(0)->SetDisableCaption(true);
  tl->Bands()->Items(2)->SetIndex(0);  // C, A, B
  for (int i = 0; i < 3; ++i) {
    TdxTreeListNode* n = tl->GetAbsoluteNode(i);
    for (int c : {1, 2, 3, 5}) n->SetString(c, n->GetString(0) + Utf8ToString("." + std::to_string(c)));
  }
  Pump();
  String header;
  tl->GetHeadersText(header);
  EXPECT_EQ(u"c4\t\tc2\tc1\tc3\r\n", header);
  String line;
  tl->GetNodeText(tl->GetAbsoluteNode(1), line);
  EXPECT_EQ(u"\ttwo\ttwo.2\ttwo.1\ttwo.3", line);

  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::ExtMultiSelect);
  tl->GetAbsoluteNode(2)->SetSelected(true);  // "three" first, then "one"
  tl->GetAbsoluteNode(0)->SetSelected(true);
  tl->SortValue = [](TdxTreeListNode* Node, int, Variant& Value) { Value = Node->GetString(0); };
  tl->SortNodes(-1, 0, true);  // two, three, one
  TStringList copied;
  tl->CopySelectedToStrings(&copied);
  ASSERT_EQ(3, copied.Count());
  EXPECT_EQ(header, copied.Strings(0));
  EXPECT_EQ(u"\tthree\tthree.2\tthree.1\tthree.3", copied.Strings(1));
  EXPECT_EQ(u"\tone\tone.2\tone.1\tone.3", copied.Strings(2));
}

// A column font colour and a cell handler's colours set on the shown list: the column's text takes
// the font colour in a plain cell and the selection text colour in a selected one; a handler's
// background colour fills the cell, and its text changes what is painted but not the data.
TEST_F(TreeListBandsScrollAndSelectionLook, ColumnFontAndCellHandlerOnShownList) {
  MakeList(3, 4, 80, [](TOnScreenTreeList* tl) {
    tl->SetHighlightColor(clNavy);
    tl->SetHighlightTextColor(clWhite);
  });
  TdxTreeListNode* focused = list_->GetAbsoluteNode(1);
  TdxTreeListNode* plain = list_->GetAbsoluteNode(2);
  list_->SetFocusedNode(focused, 1, true);
  Pump();
  auto count = [&](TdxTreeListNode* Node, int Column, TColor Colour) {
    RECT r{};
    list_->GetCellRect(Node, Column, r);
    InflateRect(&r, -2, -2);
    return CountColour(list_, r, ColorToColorRef(Colour));
  };
  list_->GetColumn(1)->Font()->SetColor(clRed);
  Pump();
  EXPECT_GT(count(plain, 1, clRed), 0) << "a plain cell's text in the column font colour";
  EXPECT_EQ(0, count(focused, 1, clRed)) << "the selected cell's text keeps the selection colour";
  EXPECT_GT(count(focused, 1, clWhite), 0);

  list_->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node,
                                TdxTreeListColumn* Column, bool, bool, bool, String& Text, TColor& Color,
                                TFont*, TAlignment&, bool&) {
    if (Node == plain && Column == list_->GetColumn(2)) {
      Color = clYellow;
      Text = u"painted";
    }
  };
  list_->Invalidate();
  Pump();
  RECT r{};
  list_->GetCellRect(plain, 2, r);
  EXPECT_GT(count(plain, 2, clYellow), (r.right - r.left) * (r.bottom - r.top) / 3);
  EXPECT_EQ(u"r2c2", plain->GetString(2));
  String line;
  list_->GetNodeText(plain, line);
  EXPECT_EQ(u"r2c0\tr2c1\tr2c2", line);
}

// The horizontal bar of a list with a left fixed band measures only the scrollable bands: its page
// is the area between the fixed band and the edge, its range their width, its position LeftCoord;
// both bars follow a band fixed and a column widened on the shown list.
TEST_F(TreeListBandsScrollAndSelectionLook, ScrollBarsMeasureTheScrollableBands) {
  MakeList(6, 30, 100, [](TOnScreenTreeList* tl) {
    tl->SetDefaultLayout(false);
    tl->SetShowBands(true);
    tl->Bands()->Add();
    for (int i = 0; i < 6; ++i) tl->GetColumn(i)->SetBandIndex(i < 2 ? 0 : 1);
  });
  auto barAgrees = [&](const char* Step) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list_->Handle(), SB_HORZ, &info)) << Step;
    EXPECT_EQ(list_->GetScrollableAreaWidth(), static_cast<int>(info.nPage)) << Step;
    EXPECT_EQ(list_->GetScrollableBandsWidth() - 1, info.nMax) << Step;
    EXPECT_EQ(list_->LeftCoord(), info.nPos) << Step;
    SCROLLINFO vert{};
    vert.cbSize = sizeof(vert);
    vert.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list_->Handle(), SB_VERT, &vert)) << Step;
    EXPECT_EQ(list_->FullVisibleRowCount(), static_cast<int>(vert.nPage)) << Step;
    EXPECT_EQ(29, vert.nMax) << Step;
    EXPECT_EQ(list_->GetTopIndex(), vert.nPos) << Step;
  };
  barAgrees("no fixed band");
  list_->Bands()->Items(0)->SetFixed(bfLeft);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(list_);
  ASSERT_TRUE(info.HasLeftFixed);
  EXPECT_EQ(list_->GetBandWidth(0), info.LeftFixedArea.right - info.LeftFixedArea.left);
  barAgrees("left band fixed");
  list_->SetLeftCoord(100000);
  list_->SetTopIndex(7);
  Pump();
  barAgrees("scrolled to the right");
  EXPECT_EQ(list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth(), list_->LeftCoord());
  list_->GetColumn(5)->SetWidth(160);
  Pump();
  barAgrees("a scrolling column widened");
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

// A band fixed right goes to the last place with its columns and stays at the right edge while
// the others scroll under it.
TEST_F(TreeListBandsScrollAndSelectionLook, RightFixedBandStaysAtTheEdge) {
  TTestTreeList* tl = MakeThreeBands(400, 200);
  tl->SetFixedBandLineColor(clRed);
  tl->Bands()->Items(0)->SetFixed(bfRight);
  Pump();
  EXPECT_EQ("BCA", BandOrder(tl));
  EXPECT_EQ("NNR", Fixes(tl));
  EXPECT_EQ("2 2 0 0 1", BandIndexes(tl));
  TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_TRUE(info.HasRightFixed);
  EXPECT_EQ(400, info.RightFixedArea.right);
  EXPECT_EQ(RGB(255, 0, 0), Pixel(tl, info.RightFixedArea.left, info.Areas.Rows.top + 2));
  const RECT fixedBefore = info.Bands.back().Rect;
  tl->SetLeftCoord(40);  // of at most 300 - 250
  Pump();
  EXPECT_EQ(40, tl->LeftCoord());
  info = DrawInfo(tl);
  EXPECT_EQ(fixedBefore.left, info.Bands.back().Rect.left) << "the fixed band does not move";
  EXPECT_EQ("BCA", ShownBands(tl));
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Moving the focus across the columns with the keys beside a left fixed band: each focused cell
// is scrolled fully into the area the fixed band leaves, never under it.
TEST_F(TreeListBandsScrollAndSelectionLook, FocusedCellsScrollBesideAFixedBand) {
  TTestTreeList* tl = MakeThreeBands(400, 200);
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->Bands()->Items(0)->SetFixed(bfLeft);
  tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
  tl->SetFocus();
  Pump();
  auto cellShown = [&](const std::string& Step) {
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    RECT cell{};
    tl->GetCellRect(tl->FocusedNode(), tl->GetFocusedColumn(), cell);
    const bool fixed = tl->GetColumn(tl->GetAbsoluteColumnIndex(tl->GetFocusedColumn()))->BandIndex() == 0;
    const int left = fixed ? info.Areas.Rows.left : info.ScrollableArea.left;
    EXPECT_GE(cell.left, left) << Step;
    EXPECT_LE(cell.right, info.ScrollableArea.right) << Step;
  };
  for (int i = 1; i <= 4; ++i) {
    Key(VK_RIGHT);
    ASSERT_EQ(i, tl->GetFocusedColumn());
    cellShown("right to " + std::to_string(i));
  }
  EXPECT_EQ(50, tl->LeftCoord());
  for (int i = 3; i >= 0; --i) {
    Key(VK_LEFT);
    ASSERT_EQ(i, tl->GetFocusedColumn());
    cellShown("left to " + std::to_string(i));
  }
  EXPECT_TRUE(ScreenIsRepainted(tl));
}
