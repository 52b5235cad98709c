// Gathering a column's values for its filter list can take a while: the hourglass shows meanwhile
// and the cursor in use before comes back, also when a handler of the list raises.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"

namespace {

class GridFilterPopupFillCursorTest : public CxGridHeaderFilterButtonTest {
 protected:
  void OpenAndClose(const char16_t* AFieldName) {
    const POINT held = view_->Site()->ClientToScreen(ButtonCenter(AFieldName));
    PressFilterButton(AFieldName, {{40,
                                    [held] {
                                      SimulateMouseUp(TSimButton::Left, held);
                                      SimulateKeyPress(VK_ESCAPE, 0);
                                    }},
                                   {300, [] {}}});
  }
};

TEST_F(GridFilterPopupFillCursorTest, TheHourglassShowsWhileTheValuesAreGatheredAndTheCursorComesBack) {
  Screen->SetCursor(crCross);
  TCursor whileFilling = crDefault;
  Column(u"CITY")->OnGetFilterValues = [&](TcxCustomGridTableItem*, TcxDataFilterValueList*) {
    whileFilling = Screen->Cursor();
  };
  OpenAndClose(u"CITY");
  EXPECT_EQ(whileFilling, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crCross);

  bool reported = false;
  Application->OnException = [&](TObject*, Exception&) { reported = true; };
  Column(u"CITY")->OnGetFilterValues = [](TcxCustomGridTableItem*, TcxDataFilterValueList*) {
    throw Exception(u"no values today");
  };
  OpenAndClose(u"CITY");
  Application->OnException = nullptr;
  EXPECT_TRUE(reported);
  EXPECT_EQ(Screen->Cursor(), crCross);
  Screen->SetCursor(crDefault);
}

}  // namespace
