// The flat look's brushes are made from the system colours: a colour change while the forms are
// shown makes them again, for the manager of a form and for those of its MDI children.
#include "dx/bars/tests/dxBarMDIParentFixture.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/SysColors.h"

namespace {

COLORREF BrushColour(HBRUSH Brush) {
  LOGBRUSH info{};
  GetObject(Brush, sizeof(info), &info);
  return info.lbColor;
}

// What the brushes must be for the current system colours, mapped as the screen maps them.
TdxBarFlatColors Expected() {
  return CalcFlatColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_HIGHLIGHT),
                        GetSysColor(COLOR_WINDOW));
}

void ExpectBrushesOf(TdxBarManager* Manager) {
  const TdxBarFlatColors colours = Expected();
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(BrushColour(Manager->FlatBorderBrush()), GetNearestColor(dc, colours.Border));
  EXPECT_EQ(BrushColour(Manager->FlatBackgroundBrush()), GetNearestColor(dc, colours.Background));
  EXPECT_EQ(BrushColour(Manager->FlatDownBrush()), GetNearestColor(dc, colours.Down));
  EXPECT_EQ(BrushColour(Manager->FlatSelectedBrush()), GetNearestColor(dc, colours.Selected));
  EXPECT_EQ(BrushColour(Manager->FlatHighlightBrush()), GetNearestColor(dc, colours.Highlight));
  ReleaseDC(nullptr, dc);
}

class DxBarFlatBrushesTest : public DxBarMDIParentTest {
 protected:
  // The MDI main form with a manager of the flat look.
  void SetUp() override {
    DxBarMDIParentTest::SetUp();
    manager = new TdxBarManager(form);
    manager->SetStyle(bmsFlat);
    Pump();
  }
};

TEST_F(DxBarFlatBrushesTest, AColourChangeWhileShownMakesThemAgainForTheFormAndItsMDIChildren) {
  TScopeExit restore([] { ResetSysColors(); });
  TForm* child = NewForm<TForm>(nullptr);
  TScopeExit freeChild([child] { delete child; });
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 200, 150);
  auto* childManager = new TdxBarManager(child);
  childManager->SetStyle(bmsFlat);
  child->Show();
  TdxBar* bar = MakeFloatingBar(600, 400, {u"Cut"});
  Pump();
  ExpectBrushesOf(manager);
  ExpectBrushesOf(childManager);

  // A white face: the mixed brushes are the highlight itself, the background white.
  const int indexes[] = {COLOR_BTNFACE, COLOR_HIGHLIGHT};
  const COLORREF colours[] = {RGB(255, 255, 255), RGB(0, 0, 160)};
  SetSysColors(2, indexes, colours);
  Pump();
  ASSERT_EQ(Expected().Down, RGB(0, 0, 160));
  {
    SCOPED_TRACE("the form's manager");
    ExpectBrushesOf(manager);
  }
  {
    SCOPED_TRACE("the MDI child's manager");
    ExpectBrushesOf(childManager);
  }
  EXPECT_TRUE(bar->Visible());
}

}  // namespace
