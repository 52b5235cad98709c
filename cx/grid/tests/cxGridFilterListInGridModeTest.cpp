// A column's filter list in a grid that reads its dataset a buffer at a time (grid mode): no
// values are read, so the list offers the special entries only; a click elsewhere closes it.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace gridFilterListInGridMode {

class CxGridFilterListInGridModeTest : public CxGridHeaderFilterButtonTest {};

TEST_F(CxGridFilterListInGridModeTest, GridModeListShowsTheSpecialEntriesOnly) {
  LocaleScope english("en-US");
  for (bool gridMode : {false, true}) {
    SCOPED_TRACE(gridMode ? "grid mode" : "all records");
    view_->DataController()->DataModeController()->SetGridMode(gridMode);
    Pump();
    std::vector<String> shown;
    bool visible = false;
    const POINT button = ButtonCenter(u"CITY");
    PressFilterButton(
        u"CITY", {{50, [&] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
                  {80, [&] {
                     TcxCustomInnerListBox* list = Popup()->ListBox();
                     visible = list->Visible();
                     for (int i = 0; i < list->Items()->Count(); ++i)
                       shown.push_back(list->Items()->Strings(i));
                     // Closed by a click on the form, away from the grid: nothing is chosen.
                     SimulateClick(TSimButton::Left,
                                   At(form_, form_->ClientWidth() - 4, form_->ClientHeight() - 4));
                   }}});
    Pump();
    EXPECT_TRUE(visible);
    if (gridMode)
      EXPECT_EQ(shown, (std::vector<String>{u"(All)", u"(Custom...)", u"(Blanks)", u"(NonBlanks)"}));
    else
      EXPECT_EQ(shown, (std::vector<String>{u"(All)", u"(Custom...)", u"Omsk", u"Oslo", u"Tver"}));
    EXPECT_FALSE(Popup() && Popup()->Visible());
    EXPECT_FALSE(view_->DataController()->Filter()->Active());
  }
}

}  // namespace gridFilterListInGridMode
