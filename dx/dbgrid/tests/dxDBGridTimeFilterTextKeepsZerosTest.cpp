// A time typed into the custom filter dialog reads back in the filter's text as the editor shows it:
// the time editor's mask takes "0" for its blank, so the zeros of 06:00:00 must not turn into spaces.
#include <gtest/gtest.h>

#include "CustomFilterDialogScript.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/editors/dxTimeEdit.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

class DxDBGridTimeFilterTextKeepsZerosTest : public StaffGridTest {
 protected:
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    StaffGridTest::TearDown();
  }
  static void ClickCentre(TControl* Control) {
    SimulateClick(TSimButton::Left,
                  Control->ClientToScreen(POINT{Control->ClientWidth() / 2, Control->ClientHeight() / 2}));
  }
  LocaleScope locale_{"en-US"};
};

TEST_F(DxDBGridTimeFilterTextKeepsZerosTest, AWholeHourTypedInTheDialogKeepsItsZerosInTheFilterText) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, AT DATETIME);
INSERT INTO STAFF VALUES (1, '1899-12-30 06:00:00'), (2, '1899-12-30 18:30:00'), (3, '1899-12-30 06:00:00');
)");
  NewStaffGrid({u"ID"}, [](TdxDBGrid* g) {
    g->CreateColumnEx(TdxDBGridTimeColumn::StaticClass(), g)->SetFieldName(u"AT");
    g->Filter()->SetActive(true);
  });
  bool opened = false;
  WhenCustomFilterDialogShows(clock_, [&](TfmCustomDialog* Dialog) {
    opened = true;
    auto* time = dynamic_cast<TdxInplaceTimeEdit*>(Dialog->ValueEdit1);
    ASSERT_NE(time, nullptr);
    ClickCentre(time);
    SimulateKeyPress(VK_HOME);
    SimulateText(u"060000");
    ClickCentre(Dialog->btnOK);
  });
  OpenFilterList(1);
  TakeFilterEntry(1);  // (Custom...)
  ASSERT_TRUE(opened);
  EXPECT_EQ(Rows(grid, 0), "1,3");
  String text;
  grid->Filter()->GetDisplayText(text);
  EXPECT_NE(StringToUtf8(text).find("06:00:00"), std::string::npos) << StringToUtf8(text);
}
