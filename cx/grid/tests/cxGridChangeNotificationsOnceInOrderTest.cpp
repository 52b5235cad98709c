// What a shown grouped view hears from its data controller: a key that moves the focus gives one
// notification of each kind, in order; data-changed listeners run once per change, in the order
// they were added, and may remove themselves or another listener from their own notification.
#include <memory>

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

TEST_F(CxGridChangeNotificationsTest, ListenersRunOncePerChangeInOrderAndMayLeaveFromTheirOwnCall) {
  std::vector<std::string> calls;
  struct Watcher {
    std::vector<std::string>* calls;
    std::string name;
    void Heard() { calls->push_back(name); }
  };
  auto second = std::make_unique<Watcher>(Watcher{&calls, "second"});
  int firstId = 0, secondId = 0, thirdId = 0;
  bool leave = false;
  firstId = DC()->AddDataChangedListener([&](TcxCustomDataController*) {
    calls.push_back("first");
    if (leave) {
      // The first listener leaves and frees the second one's owner.
      DC()->RemoveDataChangedListener(firstId);
      DC()->RemoveDataChangedListener(secondId);
      second.reset();
    }
  });
  Watcher* secondRaw = second.get();
  secondId = DC()->AddDataChangedListener([secondRaw](TcxCustomDataController*) { secondRaw->Heard(); });
  thirdId = DC()->AddDataChangedListener([&](TcxCustomDataController*) { calls.push_back("third"); });

  DC()->SetValue(0, kName, Variant(String(u"Abe")));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

  calls.clear();
  DC()->BeginUpdate();
  DC()->SetValue(1, kName, Variant(String(u"Ada")));
  DC()->SetValue(2, kName, Variant(String(u"Ben")));
  DC()->EndUpdate();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

  calls.clear();
  leave = true;
  DC()->SetValue(3, kName, Variant(String(u"Bo")));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

  calls.clear();
  DC()->SetValue(3, kName, Variant(String(u"Bob")));
  EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
  DC()->RemoveDataChangedListener(thirdId);
  Pump();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"[-]A", "Abe", "Ada", "[-]B", "Ben", "Bob"}));
}

}  // namespace
