// A shown view whose cells hold numbers, when the regional settings change (en-US to ru-RU and back):
// it shows what a view shown from the start under the new settings shows.
#include "platform/rtl/FormatSettings.h"
#include "cx/grid/tests/cxGridStyledTableTestUtil.h"

namespace {

class CxGridViewAfterLocaleChangeTest : public CxGridStyledTableTest {
 protected:
  void TearDown() override {
    SetFormatSettings(saved_);
    CxGridStyledTableTest::TearDown();
  }
  const TFormatSettings saved_ = FormatSettings();

  static void FillNumbers(TcxGridTableView* AView) {
    const double values[] = {1.5, 1234.25, -0.75};
    for (int r = 0; r < 3; ++r) AView->DataController()->SetValue(r, 0, Variant(values[r]));
  }

  // Pixels of a view shown under AShownIn and, when AChangedTo is given, switched to it while shown.
  std::vector<TColor> Pixels(const char* AShownIn, const char* AChangedTo = nullptr) {
    SetLocale(AShownIn);
    StyledTable t = MakeTable();
    FillNumbers(t.View);
    Show(t);
    if (AChangedTo) {
      SetLocale(AChangedTo);
      Pump();
    }
    std::vector<TColor> pixels = SitePixels(t.View);
    Forget(t.Form);
    delete t.Form;
    Pump();
    return pixels;
  }
};

TEST_F(CxGridViewAfterLocaleChangeTest, NumbersRedrawnInTheNewSettingsWhileShown) {
  const std::vector<TColor> en = Pixels("en-US");
  const std::vector<TColor> ru = Pixels("ru-RU");
  ASSERT_NE(en, ru) << "the two locales draw the numbers alike; the case shows no fault";
  EXPECT_EQ(ru, Pixels("en-US", "ru-RU"));
  EXPECT_EQ(en, Pixels("ru-RU", "en-US"));
}

}  // namespace
