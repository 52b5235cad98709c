// The keys that lead into and out of the new-item row above the data rows: PageUp and Up from the
// first record enter it, and Down or PageDown leave it for the top visible record, wherever the
// view is scrolled to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxGridControllerTestUtil.h"

class CxGridNewItemRowKeysTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    view_->OptionsView()->SetNewItemRow(true);
    Pump();
    ASSERT_TRUE(view_->ViewData()->NewItemRecord());
  }
  // "new" for the new-item row, else the focused person's surname.
  std::string Focused() {
    TcxCustomGridRecord* record = Controller()->FocusedRecord();
    if (!record) return "<none>";
    return record->IsNewItemRecord() ? "new" : FocusedSurname();
  }
};

TEST_F(CxGridNewItemRowKeysTest, KeysEnterTheNewItemRowFromTheFirstRecordAndLeaveItForTheTopRecord) {
  struct Step {
    WORD key;
    const char* focused;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"PageUp enters, PageUp and Up stay, Down leaves",
       {{VK_PRIOR, "new"}, {VK_PRIOR, "new"}, {VK_UP, "new"}, {VK_DOWN, "Orlova"}}},
      {"Up enters, PageDown leaves", {{VK_UP, "new"}, {VK_NEXT, "Orlova"}}},
      {"Down from the first record goes on", {{VK_DOWN, "Belov"}, {VK_UP, "Orlova"}, {VK_UP, "new"}}},
  };
  for (const Case& c : cases) {
    Controller()->FocusRecord(0);
    Controller()->SetTopRecordIndex(0);
    Pump();
    ASSERT_EQ(Focused(), "Orlova") << c.what;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      Press(c.steps[i].key);
      Pump();
      EXPECT_EQ(Focused(), c.steps[i].focused) << c.what << ", key " << i;
    }
  }
}

TEST_F(CxGridNewItemRowKeysTest, LeavingTheNewItemRowFocusesTheTopVisibleRecordOfAScrolledView) {
  Controller()->FocusRecord(0);
  Press(VK_UP);
  ASSERT_EQ(Focused(), "new");
  Controller()->SetTopRecordIndex(12);
  Pump();
  ASSERT_EQ(Controller()->TopRecordIndex(), 12);
  EXPECT_EQ(Focused(), "new") << "scrolling leaves the focus where it is";
  for (WORD key : {VK_DOWN, VK_NEXT}) {
    Controller()->FocusRecord(0);
    Press(VK_UP);
    Controller()->SetTopRecordIndex(12);
    Pump();
    ASSERT_EQ(Focused(), "new") << key;
    Press(key);
    Pump();
    EXPECT_EQ(Focused(), "Person13") << key;
    EXPECT_EQ(Controller()->TopRecordIndex(), 12) << "the view does not move";
  }
}
