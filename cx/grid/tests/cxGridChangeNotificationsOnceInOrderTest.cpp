// What a shown grouped view hears from its data controller: a key that moves the focus gives one
// notification of each kind, in order.
#include "cx/grid/tests/cxGridGroupedRowsFixture.h"

namespace {

class CxGridChangeNotificationsTest : public CxGridGroupedRowsTest {
 protected:
  void SetUp() override {
    CxGridGroupedRowsTest::SetUp();
    Fill({{u"A", u"Amy"}, {u"A", u"Ann"}, {u"B", u"Bea"}, {u"B", u"Bob"}});
    view_->OptionsSelection()->SetMultiSelect(true);
    dept_->SetGroupIndex(0);
    ShowAndFocus();
    DC()->Groups()->ChangeExpanding(0, true, true);
    DC()->Groups()->ChangeExpanding(RowOf("[+]B"), true, false);
    DC()->ChangeFocusedRowIndex(RowOf("Amy"));
    Pump();
    auto viewHandler = DC()->OnUpdateControl;
    DC()->OnUpdateControl = [this, viewHandler](TcxUpdateControlInfo* AInfo) {
      heard_.push_back(StringToUtf8(AInfo->ClassName()));
      if (viewHandler) viewHandler(AInfo);
    };
  }
  std::vector<std::string> heard_;
};

TEST_F(CxGridChangeNotificationsTest, ADownKeyReportsFocusedRowThenRecordThenSelectionOnce) {
  Key(VK_DOWN);
  EXPECT_EQ(FocusedName(), "Ann");
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(heard_, (std::vector<std::string>{"TcxFocusedRowChangedInfo", "TcxFocusedRecordChangedInfo",
                                              "TcxSelectionChangedInfo"}));
}

}  // namespace
