// The custom-draw events as a shown list fires them: the values each handler starts from, and what
// the colours it gives paint.

#include <string>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/NumberText.h"

namespace {

// Builds a small list in a window, repaints it and compares what the custom-draw handlers receive,
// and what their changes paint, with the list's own values and pixels. The subclass supplies
// footer texts that tell the two kinds of footer apart, and the fixture gives the tests a common
// list. Most handlers copy their arguments into local vectors, which the test checks after a
// repaint. A handler installed during setup also sees the paints made while the list is built, so
// its vectors must be cleared before the repaint that counts.
class TdxTLCustomDrawArgsList : public TTestTreeList {
  TRENVIK_CLASS(TdxTLCustomDrawArgsList, TTestTreeList);

 public:
  explicit TdxTLCustomDrawArgsList(TComponent* AOwner) : TTestTreeList(AOwner) {}
  // A null node stands for the summary footer, whose text carries the column, as in "sum2". With a
  // node the text carries the footer index instead, as in "rf0", and the column is ignored.
  String GetFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) override {
    return Node ? u"rf" + IntToStr(FooterIndex) : u"sum" + IntToStr(Column);
  }
  // One flag answers for all nodes, columns and levels, so a test must set it before row footers
  // have cells.
  bool IsExistRowFooterCell(TdxTreeListNode*, int, int) override { return RowFooterLevels; }
};
TRENVIK_IMPLEMENT_CLASS(TdxTLCustomDrawArgsList)

struct TdxTLDrawnCell {
  // One handler call, copied by value so that it can be checked after the paint has ended; only
  // the node and column are pointers into the list.
  TdxTreeListNode* Node;
  TdxTreeListColumn* Column;
  RECT Rect;
  bool Selected, Focused, NewItemRow;
  std::string Text;
  TColor Color;
  TAlignment Alignment;
};

class DxTLCustomDrawArgsTest : public DxTreeListTest {
 protected:
  // Columns Name, City (right-aligned), Code of 90 pixels; rows "one" (with a child), "two", "three";
  // the focus on "two", column 1.
  TdxTLCustomDrawArgsList* MakeList(const std::function<void(TdxTLCustomDrawArgsList*)>& Setup = nullptr) {
    // Setup runs last inside the creation callback, so it can override the columns, rows and focus
    // set here.
    auto* tl = MakeTreeListOf<TdxTLCustomDrawArgsList>(420, 240, [&](TdxTLCustomDrawArgsList* l) {
      for (const char* cap : {"Name", "City", "Code"}) {
        auto* c = l->CreateColumnOf<TdxTreeListColumn>(l->Owner());
        c->SetCaption(Utf8ToString(cap));
        c->SetWidth(90);
      }
      l->GetColumn(1)->SetAlignment(taRightJustify);
      TdxTreeListNode* one = AddText(l, nullptr, "one");
      AddText(l, one, "one.a");
      TdxTreeListNode* two = AddText(l, nullptr, "two");
      two->SetString(1, u"Oslo");
      AddText(l, nullptr, "three");
      // cells, not rows, take the selection
      l->SetOptionFlags(l->OptionFlags() & ~dxtlo::RowSelect);
      l->SetFocusedNode(two, 1, false);
      if (Setup) Setup(l);
    });
    tl->SetFocus();
    Pump();
    return tl;
  }
  static void Repaint(TCustomdxTreeList* tl) {
    // Marks the whole client area as needing paint; the pump then handles the paint message, so
    // the handlers have run by the time this returns.
    InvalidateRect(tl->Handle(), nullptr, TRUE);
    Pump();
  }
  // The same red as clRed, which the handlers assign, so a count of zero beforehand makes later
  // red their work.
  static int Red(TCustomdxTreeList* tl, const RECT& r) { return CountColour(tl, r, RGB(255, 0, 0)); }
};

TEST_F(DxTLCustomDrawArgsTest, CellEventGetsEachCellWithItsRectTextColourAndState) {
  std::vector<TdxTLDrawnCell> cells;
  auto* tl = MakeList([&](TdxTLCustomDrawArgsList* l) {
    // The handler changes none of its reference arguments, so the paint stays normal and the
    // record holds the starting values.
    l->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT& R, TdxTreeListNode* N, TdxTreeListColumn* C,
                              bool Sel, bool Foc, bool New, String& Text, TColor& Color, TFont*, TAlignment& Al,
                              bool&) { cells.push_back({N, C, R, Sel, Foc, New, StringToUtf8(Text), Color, Al}); };
  });
  // Drops the calls recorded while MakeList pumped; otherwise the count of three cells for "two"
  // would include earlier paints.
  cells.clear();
  Repaint(tl);
  TdxTreeListNode* two = tl->FocusedNode();
  int twoCells = 0;
  ASSERT_FALSE(cells.empty());
  for (const TdxTLDrawnCell& c : cells) {
    const int col = tl->IndexOfColumn(c.Column);
    SCOPED_TRACE(Text(c.Node) + " column " + std::to_string(col));
    EXPECT_EQ(c.Text, StringToUtf8(c.Node->GetString(col)));
    EXPECT_FALSE(c.NewItemRow);
    EXPECT_EQ(c.Alignment, col == 1 ? taRightJustify : taLeftJustify);
    RECT r;
    tl->GetCellRect(c.Node, col, r);
    RECT common;
    // This asks for a shared area, not equal rectangles, so the event may pass a cell trimmed by
    // grid lines or padding.
    EXPECT_TRUE(IntersectRect(&common, &r, &c.Rect)) << "the event's rectangle lies off the cell";
    if (c.Node == two) {
      ++twoCells;
      // With RowSelect off, columns 0 and 2 of the focused row must look like those of an
      // unfocused row.
      const bool focusedCell = col == 1;
      EXPECT_EQ(c.Selected, focusedCell);
      EXPECT_EQ(c.Focused, focusedCell);
      EXPECT_EQ(c.Color, focusedCell ? tl->HighlightColor() : tl->GetColumn(col)->Color());
    } else {
      EXPECT_FALSE(c.Selected);
      EXPECT_FALSE(c.Focused);
      EXPECT_EQ(c.Color, tl->GetColumn(col)->Color());
    }
  }
  EXPECT_EQ(twoCells, 3);
}

TEST_F(DxTLCustomDrawArgsTest, HeaderHandlerGetsCaptionColourAlignmentAndSortAndItsSortMarkIsDrawn) {
  struct Call {
    TdxTreeListColumn* Column;
    std::string Text;
    TColor Color;
    TAlignment Alignment;
    TdxTreeListColumnSort Sorted;
  };
  std::vector<Call> calls;
  auto* tl = MakeList([&](TdxTLCustomDrawArgsList* l) {
    l->SetHeaderColor(clAqua);
    l->GetColumn(2)->SetHeaderAlignment(taCenter);
  });
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT header = info.Areas.HeaderPanel;
  // Cuts the header strip out of the client picture, which is stored row by row. With a client
  // width of 400, the pixel at x 5, y 2 has index 2 * 400 + 5 = 805.
  auto headerPixels = [&] {
    std::vector<COLORREF> all = ReadClientPixels(tl->Handle());
    RECT cr;
    GetClientRect(tl->Handle(), &cr);
    std::vector<COLORREF> strip;
    for (int y = header.top; y < header.bottom; ++y)
      for (int x = header.left; x < header.right; ++x) strip.push_back(all[y * cr.right + x]);
    return strip;
  };
  // the picture of column 1 really sorted up (sorting leaves the header's texts alone)
  tl->GetColumn(1)->SetSorted(csUp);
  Pump();
  const std::vector<COLORREF> sortedUp = headerPixels();
  // Takes the sort away again, so that any mark in the final picture has to come from the handler.
  tl->GetColumn(1)->SetSorted(csNone);
  Pump();
  const std::vector<COLORREF> unsorted = headerPixels();
  // If the mark did not alter the picture, the comparison at the end would prove nothing.
  ASSERT_NE(sortedUp, unsorted);

  tl->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn* C, TCanvas*, const RECT&, String& Text,
                                     TColor& Color, TFont*, TAlignment& Al, TdxTreeListColumnSort& Sorted, bool&) {
    // Recorded before Sorted is changed, so column 1 also shows the csNone it started from.
    calls.push_back({C, StringToUtf8(Text), Color, Al, Sorted});
    if (tl->IndexOfColumn(C) == 1) Sorted = csUp;
  };
  Repaint(tl);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Text, "Name");
  EXPECT_EQ(calls[1].Text, "City");
  EXPECT_EQ(calls[2].Text, "Code");
  for (const Call& c : calls) {
    EXPECT_EQ(c.Color, clAqua);
    EXPECT_EQ(c.Sorted, csNone);
  }
  EXPECT_EQ(calls[2].Alignment, taCenter);
  EXPECT_EQ(calls[0].Alignment, taLeftJustify);
  EXPECT_EQ(headerPixels(), sortedUp);
}

TEST_F(DxTLCustomDrawArgsTest, HeaderAndBandColoursFromTheHandlersArePainted) {
  auto* tl = MakeList([](TdxTLCustomDrawArgsList* l) {
    l->SetShowBands(true);
    l->Bands()->Items(0)->SetCaption(u"People");
  });
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  EXPECT_EQ(Red(tl, info.Areas.BandPanel), 0);
  EXPECT_EQ(Red(tl, info.Areas.HeaderPanel), 0);
  std::vector<std::string> bandTexts;
  std::vector<TColor> bandColours;
  tl->OnCustomDrawBand = [&](TObject*, TdxTreeListBand* B, TCanvas*, const RECT&, String& Text, TColor& Color,
                             TFont*, TAlignment& Al, bool&) {
    bandTexts.push_back(StringToUtf8(Text));
    bandColours.push_back(Color);
    EXPECT_EQ(B, tl->Bands()->Items(0));
    EXPECT_EQ(Al, B->Alignment());
    Color = clRed;
  };
  // Set on the column and not on the list, so the sender is the column and the other headers keep
  // their colour.
  tl->GetColumn(0)->OnCustomDrawColumnHeader = [&](TObject* Sender, TdxTreeListColumn* C, TCanvas*, const RECT&,
                                                   String&, TColor& Color, TFont*, TAlignment&,
                                                   TdxTreeListColumnSort&, bool&) {
    EXPECT_EQ(Sender, tl->GetColumn(0));
    EXPECT_EQ(C, tl->GetColumn(0));
    Color = clRed;
  };
  Repaint(tl);
  EXPECT_EQ(bandTexts, std::vector<std::string>{"People"});
  EXPECT_EQ(bandColours, std::vector<TColor>{tl->BandColor()});
  EXPECT_GT(Red(tl, info.Areas.BandPanel), 100);
  RECT firstHeader = info.Areas.HeaderPanel;
  // Each strip is narrower than a 90-pixel column: the left one must contain part of the Name
  // header, while the right one lies beyond it.
  firstHeader.right = firstHeader.left + 60;
  RECT lastHeader = info.Areas.HeaderPanel;
  lastHeader.left = lastHeader.right - 60;
  EXPECT_GT(Red(tl, firstHeader), 100);
  EXPECT_EQ(Red(tl, lastHeader), 0);
}

TEST_F(DxTLCustomDrawArgsTest, SummaryFooterAndRowFootersGoToTheirOwnEvents) {
  std::vector<std::string> summary, rowFooters;
  auto* tl = MakeList([&](TdxTLCustomDrawArgsList* l) {
    // Gives every column a summary cell, hence the three entries expected below.
    l->OnIsExistFooterCell = [](TObject*, int, bool& Exist) { Exist = true; };
    l->SetShowFooter(true);
    l->RowFooterLevels = true;
    l->SetShowRowFooter(true);
    l->GetAbsoluteNode(0)->SetExpanded(true);
    // The parameter l ends with this setup callback but the event fires later, so the pointer is
    // captured by value; the vectors outlive the callback and go by reference.
    l->OnCustomDrawFooter = [&, l](TObject*, TCanvas*, const RECT&, TdxTreeListNode* N, TdxTreeListColumn* C,
                                String& Text, TColor&, TFont*, TAlignment&, bool&) {
      EXPECT_EQ(N, nullptr);
      // Joins the column named in the text with the column passed to the event, so a mix-up would
      // show as "sum1/2" instead of "sum1/1".
      summary.push_back(StringToUtf8(Text) + "/" + std::to_string(l->IndexOfColumn(C)));
    };
    l->OnCustomDrawFooterNode = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* N, TdxTreeListColumn*,
                                    int Index, String& Text, TColor& Color, TFont*, TAlignment&, bool&) {
      EXPECT_NE(N, nullptr);
      EXPECT_EQ(Text, u"rf" + IntToStr(Index));
      rowFooters.push_back(StringToUtf8(Text));
      Color = clRed;
    };
  });
  summary.clear();
  rowFooters.clear();
  Repaint(tl);
  EXPECT_EQ(summary, (std::vector<std::string>{"sum0/0", "sum1/1", "sum2/2"}));
  ASSERT_FALSE(rowFooters.empty());
  EXPECT_GT(Red(tl, DrawInfo(tl).Areas.Rows), 0) << "the row footer cell colour from the handler";
}

// A handler that raises ends that paint; the list keeps nothing of it and the next paint is whole.
TEST_F(DxTLCustomDrawArgsTest, AHandlerThatRaisesLeavesTheNextPaintWhole) {
  std::vector<std::string> errors;
  // An exception that escapes a paint is reported here, which lets the test count it.
  Application->OnException = [&](TObject*, Exception& E) { errors.push_back(StringToUtf8(E.Message())); };
  auto* tl = MakeList();
  const std::vector<COLORREF> plain = ReadClientPixels(tl->Handle());
  int raises = 1;
  // Takes any argument list, so one lambda fits both event signatures. It captures by reference,
  // so copies held by the events count down the same variable.
  auto raiser = [&](auto&&... Args) {
    ((void)Args, ...);
    if (raises > 0) {
      --raises;
      throw Exception(u"handler failed");
    }
  };
  const struct {
    const char* Name;
    std::function<void()> Set, Clear;
  } hooks[] = {
      {"cell", [&] { tl->OnCustomDrawCell = raiser; }, [&] { tl->OnCustomDrawCell = nullptr; }},
      {"header", [&] { tl->OnCustomDrawColumnHeader = raiser; }, [&] { tl->OnCustomDrawColumnHeader = nullptr; }},
  };
  for (const auto& h : hooks) {
    SCOPED_TRACE(h.Name);
    errors.clear();
    // Allows one failure per hook: the first call throws and brings the count to 0, and later
    // calls do nothing.
    raises = 1;
    h.Set();
    Repaint(tl);
    EXPECT_EQ(errors, std::vector<std::string>{"handler failed"});
    // The handler is still installed but no longer throws, so this paint must match the picture
    // taken before any hook was set.
    Repaint(tl);
    EXPECT_EQ(ReadClientPixels(tl->Handle()), plain);
    h.Clear();
  }
  // The application object outlives this test, and its handler refers to the local errors vector,
  // so it has to be removed before that vector is destroyed.
  Application->OnException = nullptr;
}

}  // namespace
