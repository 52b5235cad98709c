/*
 * Checks how the memo looks and where its parts lie. The cell tests need no window: they paint a
 * properties object's view onto a test canvas and judge the result by colour, blue for ink, yellow
 * for the cell and fuchsia for what was not painted. The window tests show a real memo and compare
 * the editor's own layout and scroll bars with what Win32 reports for the inner memo's window.
 */
#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/ScrollBars.h"

namespace {

// Paints a memo cell of the given properties showing AText: blue text on yellow, a fixed font.
static void CxMemoPaintCell(TTestCanvas& ACanvas, TcxMemoProperties& AProperties, const RECT& ABounds,
                            const String& AText) {
  TcxEditStyle style(nullptr, false);
  style.SetColor(clYellow);
  style.Font()->SetName(kFixedTestFontName);
  style.Font()->SetHeight(-16);
  style.Font()->SetColor(clBlue);
  auto data = AProperties.CreateViewData(&style, true);
  // The properties name the view info class, so the object is made through that class and not with
  // a fixed type; the unique_ptr frees it after painting.
  std::unique_ptr<TcxCustomEditViewInfo> viewInfo(
      static_cast<TcxCustomEditViewInfo*>(AProperties.GetViewInfoClass()->NewInstance()));
  // The bounds go in here and the text in the next call, so both must come before Paint.
  data->Calculate(ACanvas.Cx(), ABounds, {-1, -1}, 0, {}, viewInfo.get(), false);
  data->PrepareViewInfoValue(ACanvas.Cx(), Variant(AText), viewInfo.get());
  viewInfo->Paint(ACanvas.Cx());
}

TEST(CxMemoViewInfo, ACellShowsTheFirstLineInsideTheMemoMargins) {
  TTestCanvas canvas(120, 60, clFuchsia);
  TcxMemoProperties properties(nullptr);
  properties.SetHorzAlignment(taRightJustify);
  CxMemoPaintCell(canvas, properties, {0, 0, 100, 50}, u"ab\r\nline 2");
  const RECT ink = canvas.Bounds(clBlue);
  EXPECT_LE(ink.bottom - ink.top, 16) << "one row: the first line only";
  EXPECT_LE(ink.right, 100 - 2) << "the right margin of right-aligned memo text";
  // Two characters of 8 pixels, ending 2 pixels before the cell's right edge at 100, start no
  // further left than 82.
  EXPECT_GE(ink.left, 100 - 2 - 2 * 8);
  // A point well below the single row of text: the background fills the whole height of the cell.
  EXPECT_EQ(canvas.Pixel(5, 40), ColorToRGB(clYellow));
}

// The pixels of a memo cell showing AText with the given alignment, text not wrapped.
static std::vector<TColor> CxMemoCellPixels(TAlignment AHorz, const String& AText) {
  TTestCanvas canvas(120, 30, clFuchsia);
  TcxMemoProperties properties(nullptr);
  properties.SetHorzAlignment(AHorz);
  properties.SetWordWrap(false);
  CxMemoPaintCell(canvas, properties, {0, 0, 100, 24}, AText);
  std::vector<TColor> pixels;
  // Stored row by row, so the pixel at x, y is found at y * 100 + x.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 100; ++x) pixels.push_back(canvas.Pixel(x, y));
  return pixels;
}

// A row wider than the cell keeps its start in view whatever the alignment: the cell shows what
// a left-aligned one shows.
TEST(CxMemoViewInfo, ARowWiderThanTheCellShowsItsStartInEveryAlignment) {
  const String wide = u"Start of a row much wider than the cell it is shown in";
  const std::vector<TColor> left = CxMemoCellPixels(taLeftJustify, wide);
  EXPECT_TRUE(CxMemoCellPixels(taCenter, wide) == left);
  // Right-aligned text has a left margin one pixel narrower.
  const std::vector<TColor> right = CxMemoCellPixels(taRightJustify, wide);
  int differing = 0;
  // Column x of the right-aligned cell must match column x + 1 of the left-aligned one. The loop
  // ends at x = 95, which leaves the last columns at the right edge out of the comparison.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 96; ++x) differing += right[y * 100 + x] != left[y * 100 + x + 1];
  EXPECT_EQ(differing, 0);
  // A row that fits still takes its alignment.
  EXPECT_FALSE(CxMemoCellPixels(taRightJustify, u"ab") == CxMemoCellPixels(taLeftJustify, u"ab"));
}

// Shows one memo with no value set; each test then sets the properties and text it needs.
class CxMemoViewTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 300);
    memo = Add<TcxMemo>(form, 10, 10, 200, 120);
    form->Show();
    Pump();
  }
  TForm* form = nullptr;
  TcxMemo* memo = nullptr;
};

TEST_F(CxMemoViewTest, TheInnerMemoSitsOnePixelInsideTheClientArea) {
  RECT expected = memo->EditViewInfo()->ClientRect;
  // Negative amounts shrink the rectangle on every side: 0, 0, 200, 120 would become 1, 1, 199,
  // 119. It works on a copy, so the view info keeps its own rectangle.
  InflateRect(&expected, -1, -1);
  const RECT inner = memo->InnerControl()->BoundsRect();
  EXPECT_TRUE(EqualRect(&inner, &expected));
}

TEST_F(CxMemoViewTest, TheEditorsScrollBarsLieOverTheInnerMemosAndScrollIt) {
  memo->Properties()->SetScrollBars(ssBoth);
  memo->Properties()->SetWordWrap(false);
  String text;
  for (int i = 0; i < 40; ++i) text += u"a fairly long line of text number " + IntToStr(i) + u"\r\n";
  memo->SetEditValue(text);
  Pump();
  ASSERT_TRUE(cxIsGetScrollBarInfoAvailable());
  HWND inner = memo->InnerControl()->Handle();
  // Ties an editor's bar to the two names Win32 has for the inner one: the object id for
  // GetScrollBarInfo and the bar kind for GetScrollInfo.
  struct Case {
    TcxControlScrollBar* bar;
    LONG object;
    int kind;
  };
  const Case cases[] = {{memo->HScrollBar(), OBJID_HSCROLL, SB_HORZ}, {memo->VScrollBar(), OBJID_VSCROLL, SB_VERT}};
  EXPECT_TRUE(memo->VScrollBar()->Visible()) << "forty lines do not fit";
  for (const Case& c : cases) {
    SCROLLBARINFO info;
    ASSERT_TRUE(GetScrollBarInfo(inner, c.object, &info));
    // The first state entry describes the bar as a whole, the later ones its arrows and shaft.
    const bool innerShown = !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(c.bar->Visible(), innerShown) << c.kind;
    // With both bars hidden there is no place or range to compare.
    if (!innerShown) continue;
    // Win32 gives the bar's rectangle in screen coordinates, while the editor's bar is placed in
    // the memo's client coordinates.
    const POINT topLeft = memo->ScreenToClient(POINT{info.rcScrollBar.left, info.rcScrollBar.top});
    EXPECT_EQ(c.bar->Left(), topLeft.x) << c.kind;
    EXPECT_EQ(c.bar->Top(), topLeft.y) << c.kind;
    EXPECT_EQ(c.bar->Width(), info.rcScrollBar.right - info.rcScrollBar.left) << c.kind;
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(inner, c.kind, &scroll));
    EXPECT_EQ(c.bar->Max(), scroll.nMax) << c.kind;
  }
  // Scroll writes the new position back through this variable, so it must agree with both the
  // inner window and the editor's bar.
  int position = 0;
  memo->Scroll(sbVertical, scLineDown, position);
  EXPECT_GT(GetScrollPos(inner, SB_VERT), 0);
  EXPECT_EQ(position, GetScrollPos(inner, SB_VERT));
  EXPECT_EQ(memo->VScrollBar()->Position(), position);
  KeepCheckedWindow(memo->Handle());

  memo->Properties()->SetScrollBars(ssNone);
  Pump();
  EXPECT_FALSE(memo->VScrollBar()->Visible());
}

// A horizontal bar turns word wrapping off; each bar asked for shows over the memo, whether or not
// the text needs it, as the inner memo shows its own.
TEST_F(CxMemoViewTest, TheBarsAskedForShowAndAHorizontalOneStopsTheWrapping) {
  // One memo goes through all the cases in turn, so each also tests the change from the bars of
  // the case before. WordWrap is not touched, which leaves the bars as the one setting that
  // differs.
  struct Case {
    TScrollStyle bars;
    bool horizontal, vertical;
  };
  const Case cases[] = {{ssNone, false, false},
                        {ssHorizontal, true, false},
                        {ssVertical, false, true},
                        {ssBoth, true, true}};
  const String longLine = u"a line of text that is a good deal wider than the memo it is shown in";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bars));
    memo->Properties()->SetScrollBars(c.bars);
    // The short text comes first to show that a bar is visible even with nothing to scroll; the
    // long line then has to enable the horizontal one.
    memo->SetEditValue(String(u"short"));
    Pump();
    EXPECT_EQ(memo->HScrollBar()->Visible(), c.horizontal);
    EXPECT_EQ(memo->VScrollBar()->Visible(), c.vertical);
    if (c.horizontal) {
      EXPECT_FALSE(memo->HScrollBar()->Enabled()) << "nothing to scroll";
    }
    memo->SetEditValue(longLine);
    Pump();
    HWND inner = memo->InnerControl()->Handle();
    // EM_GETLINECOUNT counts lines as wrapped on the screen, so this text without breaks gives 1
    // when wrapping is off and more when it is on.
    EXPECT_EQ(SendMessage(inner, EM_GETLINECOUNT, 0, 0) == 1, c.horizontal) << "wrapped without a horizontal bar";
    if (c.horizontal) {
      EXPECT_TRUE(memo->HScrollBar()->Enabled()) << "the line runs past the right edge";
    }
  }
}

}  // namespace
