// The extended lookup combined with what the editor and its list view already have: read-only against
// each way of choosing or clearing a record, and the view freed while its list is open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxExtLookupCombinedTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    combo_ = new TcxExtLookupComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(10, 220, 150, 24);
    combo_->Properties()->SetView(view_);
    combo_->Properties()->SetKeyFieldNames(u"ID");
    combo_->Properties()->SetListFieldItem(Column(u"SURNAME"));
    combo_->Properties()->SetClearKey(16452);
    ShowPlainRows(40, 100, 80, 300, 200);
    combo_->SetFocus();
    Pump();
  }
  bool DroppedDown() { return combo_->DroppedDown(); }
  void OpenList() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(DroppedDown());
  }
  TcxExtLookupComboBox* combo_ = nullptr;
};

TEST_F(CxExtLookupCombinedTest, ReadOnlyKeepsTheValueAgainstEveryWayOfChoosing) {
  combo_->Properties()->SetReadOnly(true);
  struct Way {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Way> ways = {
      {"the clear key", [] { Key('D', 2); }},
      {"Enter on another row of the open list",
       [] {
         Key(VK_DOWN, 4);
         Key(VK_DOWN);
         Key(VK_DOWN);
         Key(VK_RETURN);
       }},
      {"typing another name", [] { SimulateText(u"Zo"), Pump(); }},
      {"Delete and Backspace", [] { Key(VK_DELETE), Key(VK_BACK); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    combo_->SetEditValue(Variant(2));
    Pump();
    way.act();
    if (DroppedDown()) Key(VK_ESCAPE);
    EXPECT_EQ(combo_->EditValue(), Variant(2));
    EXPECT_EQ(combo_->Text(), u"Belov");
  }
}

// The list's grid counts as focused only to paint its focused row: losing its view must not take the
// keyboard from the edit, where Esc still closes the list.
TEST_F(CxExtLookupCombinedTest, ViewFreedWhileTheListIsOpenLeavesTheKeysInTheEmptiedBox) {
  combo_->SetEditValue(Variant(2));
  OpenList();
  ASSERT_EQ(GetFocus(), combo_->InnerControl()->Handle());
  delete view_;
  view_ = nullptr;
  Pump();
  EXPECT_EQ(combo_->Properties()->View(), nullptr);
  EXPECT_EQ(combo_->Properties()->ListFieldItem(), nullptr);
  EXPECT_EQ(GetFocus(), combo_->InnerControl()->Handle());
  Key(VK_ESCAPE);
  EXPECT_FALSE(DroppedDown());
  EXPECT_EQ(combo_->Text(), u"");
}

}  // namespace
