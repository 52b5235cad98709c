// The extended lookup combo box worked from the keyboard and the mouse: text typed with an emoji
// or a combining mark finds and completes the record and is taken back whole by Backspace; the
// list dropped down, a row hot-tracked, then a click elsewhere closes it without taking that row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxExtLookupComboBoxUserInputTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AppendPeopleWithMarkedNames();
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetPropertiesClassName(u"TcxTextEditProperties");
    Column(u"NOSUCH")->SetVisible(false);
    grid_->SetVisible(false);
    combo_ = new TcxExtLookupComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(10, 10, 200, 24);
    combo_->Properties()->SetView(view_);
    combo_->Properties()->SetKeyFieldNames(u"ID");
    combo_->Properties()->SetListFieldItem(Column(u"SURNAME"));
    other_ = Add<TcxGrid>(form_, 250, 150, 100, 100);
    form_->Show();
    Pump();
    combo_->SetFocus();
    Pump();
  }

  TcxExtLookupComboBox* combo_ = nullptr;
  TcxGrid* other_ = nullptr;
};

TEST_F(CxExtLookupComboBoxUserInputTest, TypedEmojiOrCombiningMarkCompletesAndBackspacesWhole) {
  const struct {
    const char16_t* typed;
    String completed;
  } cases[] = {
      {kTypedEmoji, String(kTypedEmoji) + u"Smile"},
      {kTypedEWithDiaeresis, String(kTypedEWithDiaeresis) + u"lka"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed));
    combo_->SetEditValue(Null());
    Pump();
    SimulateText(c.typed);
    Pump();
    EXPECT_EQ(combo_->Text(), c.completed);
    EXPECT_EQ(combo_->SelStart(), static_cast<int>(String(c.typed).size())) << "the completed rest is selected";
    // Backspace takes the completed rest and the last typed character, here the whole of it.
    Key(VK_BACK);
    EXPECT_EQ(combo_->Text(), String());
    Key(VK_ESCAPE);
    if (combo_->DroppedDown()) Key(VK_ESCAPE);
  }
}

TEST_F(CxExtLookupComboBoxUserInputTest, ClickElsewhereClosesTheListWithoutTakingTheHotTrackedRow) {
  const struct {
    const char* name;
    std::function<void()> leave;
  } cases[] = {
      {"click on another control", [this] { Click(other_, 50, 50); }},
      {"Esc", [] { Key(VK_ESCAPE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    combo_->SetEditValue(Variant(2));
    Pump();
    ASSERT_EQ(combo_->Text(), u"Belov");
    combo_->SetFocus();
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(combo_->DroppedDown());
    TcxControl* site = view_->Site();
    ASSERT_TRUE(site->HandleAllocated() && site->Visible());
    // Two moves over a middle row: the first after opening is ignored, the second hot-tracks.
    MoveTo(site, 20, site->ClientHeight() / 2);
    MoveTo(site, 22, site->ClientHeight() / 2 + 2);
    ASSERT_NE(view_->DataController()->GetFocusedRecordIndex(), 1)
        << "the row under the mouse is focused; site " << site->ClientWidth() << "x" << site->ClientHeight() << " at "
        << At(site, 0, 0).x << "," << At(site, 0, 0).y;
    c.leave();
    Pump();
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_EQ(combo_->EditValue(), Variant(2));
    EXPECT_EQ(combo_->Text(), u"Belov");
  }
}

// However the list was opened, a click on an empty area of the form takes it away and keeps the
// value, as a click on another control and Esc do.
TEST_F(CxExtLookupComboBoxUserInputTest, EachWayOfLeavingTheOpenListClosesItAndKeepsTheValue) {
  const struct {
    const char* name;
    std::function<void()> open;
  } openers[] = {
      {"Alt+Down", [] { Key(VK_DOWN, 4); }},
      {"F4", [] { Key(VK_F4); }},
      {"a click on the drop-down button", [this] { Click(combo_, combo_->Width() - 6, combo_->Height() / 2); }},
  };
  const struct {
    const char* name;
    std::function<void()> leave;
  } leavers[] = {
      {"a click on the form's empty area", [this] { Click(form_, form_->ClientWidth() - 10, 5); }},
      {"a click on the form's empty area below the list",
       [this] { Click(form_, form_->ClientWidth() - 10, form_->ClientHeight() - 10); }},
      {"a click on another control", [this] { Click(other_, 50, 50); }},
      {"Esc", [] { Key(VK_ESCAPE); }},
  };
  for (const auto& open : openers) {
    for (const auto& leave : leavers) {
      SCOPED_TRACE(std::string(open.name) + ", then " + leave.name);
      combo_->SetEditValue(Variant(2));
      combo_->SetFocus();
      Pump();
      open.open();
      ASSERT_TRUE(combo_->DroppedDown());
      TcxControl* site = view_->Site();
      MoveTo(site, 20, site->ClientHeight() / 2);
      MoveTo(site, 22, site->ClientHeight() / 2 + 2);
      leave.leave();
      EXPECT_FALSE(combo_->DroppedDown());
      EXPECT_FALSE(site->HandleAllocated() && IsWindowVisible(site->Handle())) << "the list is still on the screen";
      EXPECT_EQ(combo_->EditValue(), Variant(2));
      EXPECT_EQ(combo_->Text(), u"Belov");
      if (combo_->DroppedDown()) Key(VK_ESCAPE);
    }
  }
}

}  // namespace
