// A form holding many floating bars that a stored layout put there: freeing it costs the window
// layer work in proportion to the bars, counted rather than timed.
#include <fstream>

#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/WindowWork.h"

namespace {

class DxBarManyFloatingBarsTest : public DxBarUiTest {
 protected:
  // The window layer's work to free a shown form whose manager read Count floating bars, scattered
  // over the screen and overlapping, from an INI layout.
  unsigned long long WorkToFreeAFormOf(int Count) {
    const std::string file = temp.Path() + "/many.ini";
    {
      std::ofstream ini(file);
      ini << "[Many.Bars.Main]\nBarCount=" << Count << "\n";
      for (int i = 0; i < Count; ++i)
        ini << "[Many.Bars.Bar" << i << "]\nCaption=Float " << i << "\nDockingStyle=0\nRow=0\nFloatLeft="
            << i * 37 % 960 << "\nFloatTop=" << i * 23 % 700 << "\nVisible=1\n";
    }
    TForm* many = NewForm<TForm>(nullptr);
    many->SetName(u"Many");
    many->SetBounds(200, 150, 400, 300);
    auto* bars = new TdxBarManager(many);
    bars->SetName(u"Bars");
    many->Show();
    bars->LoadFromIniFile(Utf8ToString(file));
    Pump();
    EXPECT_EQ(bars->Bars()->Count(), Count);
    TdxBarControl* last = bars->Bars()->Items(Count - 1)->Control();
    EXPECT_TRUE(last && IsWindowVisible(last->Handle()));
    const unsigned long long before = WindowShapeTests();
    delete many;
    Pump();
    return WindowShapeTests() - before;
  }

  TTempFolder temp;
};

TEST_F(DxBarManyFloatingBarsTest, FreeingAFormCostsInProportionToItsFloatingBars) {
  const unsigned long long work100 = WorkToFreeAFormOf(100), work200 = WorkToFreeAFormOf(200);
  EXPECT_LE(work200, work100 * 5 / 2) << work100 << " then " << work200;
  // What the bars covered of the form below shows it again.
  const POINT uncovered = form->ClientToScreen(POINT{250, 200});
  EXPECT_EQ(ScreenPixel(uncovered.x, uncovered.y), static_cast<COLORREF>(ColorToRGB(form->Color())));
}

}  // namespace
