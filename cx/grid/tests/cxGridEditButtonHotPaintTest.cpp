// The hot editor button of a grid cell on pixels, in each look of the grid: a combo column showing
// its button in every record, the mouse over the button of an unfocused record, then away again.
#include "cx/editors/cxComboBox.h"
#include "cx/foundation/cxGraphics.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace {

// A pixel of the button, counted from its left or top edge, or from its right or bottom edge when
// negative (-1 is the last column or row).
struct TProbe {
  const char* where;
  int x, y;
};

}  // namespace

class CxGridEditButtonHotPaintTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 120, 400, 240);
    Column(u"CITY")->SetPropertiesClassName(u"TcxComboBoxProperties");
    Column(u"CITY")->Options()->SetShowEditButtons(isebAlways);
    Pump();
  }

  TcxEditButtonViewInfo* CityButton(int ARow) {
    auto* rows = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo();
    auto* cell = static_cast<TcxGridDataCellViewInfo*>(rows->Items(ARow)->GetCellViewInfoByItem(Column(u"CITY")));
    TcxCustomEditViewInfo* edit = cell->EditViewInfo();
    return edit->ButtonCount() == 0 ? nullptr : edit->Button(0);
  }
  TColor Pixel(const RECT& AButton, const TProbe& AProbe) {
    const int x = AProbe.x >= 0 ? AButton.left + AProbe.x : AButton.right + AProbe.x;
    const int y = AProbe.y >= 0 ? AButton.top + AProbe.y : AButton.bottom + AProbe.y;
    return ScreenPixel(view_->Site(), x, y);
  }
  // Moves the mouse over the button of record 2 and back off it, checking each probe in both states.
  void CheckHotAndNormal(const std::vector<std::pair<TProbe, std::pair<TColor, TColor>>>& AProbes,
                         const std::string& AScreen) {
    ASSERT_NE(CityButton(2), nullptr);
    const RECT button = CityButton(2)->Bounds;
    const TColor background = ColorToRGB(CityButton(2)->BackgroundColor);
    auto expected = [&](TColor AColor) { return AColor == clDefault ? background : ColorToRGB(AColor); };
    ASSERT_EQ(CityButton(2)->State, ebsNormal);
    for (const auto& [probe, colors] : AProbes)
      EXPECT_EQ(Pixel(button, probe), expected(colors.first)) << "normal, " << probe.where;

    MoveTo(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ASSERT_EQ(CityButton(2)->State, ebsSelected);
    for (const auto& [probe, colors] : AProbes)
      EXPECT_EQ(Pixel(button, probe), expected(colors.second)) << "hot, " << probe.where;
    EXPECT_TRUE(KeepCheckedScreen(AScreen + "-hot"));

    MoveTo(view_->Site(), button.left - 30, (button.top + button.bottom) / 2);  // still in the cell
    ASSERT_EQ(CityButton(2)->State, ebsNormal);
    for (const auto& [probe, colors] : AProbes)
      EXPECT_EQ(Pixel(button, probe), expected(colors.first)) << "left again, " << probe.where;
  }
};

// clDefault in a case stands for the cell's background, which the in-place button takes.
TEST_F(CxGridEditButtonHotPaintTest, TheHotButtonDrawsInTheLookOfTheGrid) {
  struct Case {
    const char* name;
    TcxLookAndFeelKind kind;
    std::vector<std::pair<TProbe, std::pair<TColor, TColor>>> probes;  // normal, hot
  };
  // Ultra-flat: a frame in the background turning highlighted, the face tinted. Flat and standard: the
  // simple button (a frame in the background) raised into a flat one while hot.
  const std::vector<std::pair<TProbe, std::pair<TColor, TColor>>> simpleToFlat = {
      {{"left line", 0, 4}, {clDefault, clBtnFace}},
      {{"top edge", 2, 0}, {clDefault, clBtnHighlight}},
      {{"bottom edge", 2, -1}, {clDefault, clBtnShadow}},
      {{"right edge", -1, 4}, {clDefault, clBtnShadow}},
      {{"face", 3, 2}, {clBtnFace, clBtnFace}},
  };
  const Case cases[] = {
      {"ultra-flat",
       lfUltraFlat,
       {{{"top-left corner", 0, 0}, {clDefault, clHighlight}},
        {{"bottom-right corner", -1, -1}, {clDefault, clHighlight}},
        {{"face", 2, 2}, {clBtnFace, cxFaceTintColor()}}}},
      {"flat", lfFlat, simpleToFlat},
      {"standard", lfStandard, simpleToFlat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->LookAndFeel()->SetKind(c.kind);
    Pump();
    CheckHotAndNormal(c.probes, c.name);
  }
}

// With visual styles the button is the combo box's drop-down part, drawn in its hot state.
TEST_F(CxGridEditButtonHotPaintTest, ANativeButtonTakesTheHotPartState) {
  TestThemeProvider provider;
  ScopedThemeProvider scope(&provider);
  dxCloseAllThemes();
  grid_->LookAndFeel()->SetNativeStyle(true);
  Pump();
  const TColor normal = static_cast<TColor>(provider.FillColor(u"ComboBox", CP_DROPDOWNBUTTON, CBXS_NORMAL));
  const TColor hot = static_cast<TColor>(provider.FillColor(u"ComboBox", CP_DROPDOWNBUTTON, CBXS_HOT));
  ASSERT_NE(normal, hot);
  CheckHotAndNormal({{{"top-left corner", 0, 0}, {normal, hot}}, {{"bottom-right corner", -1, -1}, {normal, hot}}},
                    "native");
  grid_->LookAndFeel()->SetNativeStyle(false);
  dxCloseAllThemes();
}
