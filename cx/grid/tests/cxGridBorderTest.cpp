// The grid's frame: a border width set on a shown grid rings it in its colour and moves its views
// inward; the width and the border style come back from a form file.
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// A table view with one column in a grid of its own.
TcxGridTableView* AddView(TForm* form, TcxGrid* grid) {
  auto* view = new TcxGridTableView(form);
  grid->AddChildComponent(view);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  view->CreateColumn()->SetCaption(u"Фамилия");
  return view;
}

}  // namespace

using CxGridBorderTest = CxControlsTest;

TEST_F(CxGridBorderTest, ABorderWidthSetOnAShownGridRingsItInItsColour) {
  TForm* form = MakeForm(100, 100, 400, 300);
  auto* grid = Add<TcxGrid>(form, 10, 10, 300, 200);
  grid->SetColor(clYellow);
  TcxGridTableView* view = AddView(form, grid);
  form->Show();
  Pump();
  const int siteLeft = view->Site()->Left();
  EXPECT_NE(ScreenPixel(grid, 3, 3), clYellow) << "the view reaches the edge";

  grid->SetBorderWidth(8);
  Pump();
  for (POINT p : {POINT{3, 3}, POINT{150, 3}, POINT{3, 100}, POINT{296, 196}})
    EXPECT_EQ(ScreenPixel(grid, p.x, p.y), clYellow) << p.x << "," << p.y;
  EXPECT_EQ(view->Site()->Left(), siteLeft + 8);
  EXPECT_NE(ScreenPixel(grid, 12, 12), clYellow) << "the view inside the ring";

  grid->SetBorderWidth(0);
  Pump();
  EXPECT_EQ(view->Site()->Left(), siteLeft);
  EXPECT_NE(ScreenPixel(grid, 3, 3), clYellow);
}

// The look and feel draws the grid's border around its views, which stand inside it, and without a
// border they reach the grid's edge.
TEST_F(CxGridBorderTest, TheViewsStandInsideTheGridsBorder) {
  TForm* form = MakeForm(100, 100, 400, 300);
  auto* grid = Add<TcxGrid>(form, 10, 10, 300, 200);
  TcxGridTableView* view = AddView(form, grid);
  form->Show();
  Pump();
  const int border = grid->GetBorderSize();
  ASSERT_GT(border, 0);
  EXPECT_EQ(view->Site()->Left(), border);
  EXPECT_EQ(view->Site()->Top(), border);
  EXPECT_EQ(view->Site()->Width(), 300 - 2 * border);
  const TColor borderPixel = ScreenPixel(grid, 0, 100);
  EXPECT_NE(borderPixel, ScreenPixel(grid, border, 100)) << "the border shows beside the view";

  grid->SetBorderStyle(cxcbsNone);
  Pump();
  EXPECT_EQ(view->Site()->Left(), 0);
  EXPECT_EQ(view->Site()->Width(), 300);
  EXPECT_NE(ScreenPixel(grid, 0, 100), borderPixel) << "the view reaches the edge";
}

TEST_F(CxGridBorderTest, TheBorderWidthAndStyleComeBackFromTheFormFile) {
  TForm* form = MakeForm();
  form->SetName(u"BorderForm");
  auto* grid = Add<TcxGrid>(form, 0, 0, 200, 150);
  grid->SetName(u"Grid1");
  const String fresh = FormText(form);
  EXPECT_FALSE(Has(fresh, u"BorderWidth") || Has(fresh, u"cxcbs")) << "a new grid's frame is left out";

  grid->SetBorderWidth(5);
  grid->SetBorderStyle(cxcbsNone);
  const String text = FormText(form);
  EXPECT_TRUE(Has(text, u"BorderWidth = 5")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"BorderStyle = cxcbsNone")) << StringToUtf8(text);
  TForm* read = MakeForm();
  ReadFormText(text, read);
  auto* readGrid = dynamic_cast<TcxGrid*>(read->FindComponent(u"Grid1"));
  ASSERT_NE(readGrid, nullptr);
  EXPECT_EQ(readGrid->BorderWidth(), 5);
  EXPECT_EQ(readGrid->BorderStyle(), cxcbsNone);
}

// The drop-down grid is made without a border: that is what its form text leaves out, and a border
// given to it comes back.
TEST_F(CxGridBorderTest, TheLookupsGridKeepsTheBorderStyleItIsGiven) {
  for (TcxControlBorderStyle style : {cxcbsNone, cxcbsDefault}) {
    SCOPED_TRACE(static_cast<int>(style));
    TForm* form = MakeForm();
    form->SetName(u"LookupGridForm");
    auto* grid = Add<TcxExtLookupGrid>(form, 0, 0, 200, 150);
    grid->SetName(u"Grid1");
    grid->SetBorderStyle(style);
    const String text = FormText(form);
    EXPECT_EQ(Has(text, u"BorderStyle"), style != cxcbsNone) << StringToUtf8(text);
    TForm* read = MakeForm();
    ReadFormText(text, read);
    auto* readGrid = dynamic_cast<TcxExtLookupGrid*>(read->FindComponent(u"Grid1"));
    ASSERT_NE(readGrid, nullptr);
    EXPECT_EQ(readGrid->BorderStyle(), style);
  }
}
