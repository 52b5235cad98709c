// The extended lookup combo box over a view that keeps features of its own (a filter, a sort order),
// and the box or its binding going away while the list is dropped down: the view goes back to its
// grid as it was.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridTableHitTests.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxExtLookupComboBoxWithViewFeaturesTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetPropertiesClassName(u"TcxTextEditProperties");
    Column(u"NOSUCH")->SetVisible(false);
    level_ = view_->Level();
    combo_ = new TcxExtLookupComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(10, 10, 200, 24);
    combo_->Properties()->SetView(view_);
    combo_->Properties()->SetKeyFieldNames(u"ID");
    combo_->Properties()->SetListFieldItem(Column(u"SURNAME"));
    form_->Show();
    Pump();
    combo_->SetFocus();
    Pump();
  }
  void DropDown() {
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(combo_->DroppedDown());
    ASSERT_EQ(static_cast<TcxExtLookupComboBoxProperties*>(combo_->ActiveProperties())->Grid()->View(), view_);
  }
  // The view stands on its own grid again with its own options and none of the list's handlers.
  void ExpectViewGivenBack() {
    EXPECT_EQ(view_->Level(), level_);
    EXPECT_TRUE(view_->OptionsSelection()->MultiSelect());
    EXPECT_FALSE(view_->OptionsBehavior()->PullFocusing());
    EXPECT_TRUE(view_->OptionsBehavior()->ImmediateEditor());
    EXPECT_TRUE(view_->OptionsCustomize()->ColumnFiltering());
    EXPECT_FALSE(view_->OnKeyDown);
    EXPECT_FALSE(view_->OnMouseDown);
    EXPECT_FALSE(view_->OnMouseMove);
    EXPECT_FALSE(view_->OnMouseUp);
  }
  static void Type(const char16_t* AText) {
    SimulateText(AText);
    Pump();
  }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }

  TcxGridLevel* level_ = nullptr;
  TcxExtLookupComboBox* combo_ = nullptr;
};

// The view's own filter stays while the typed text narrows the open list, limits what typing finds,
// and is still there after the list closes, by Enter or by Esc.
TEST_F(CxExtLookupComboBoxWithViewFeaturesTest, TheViewsOwnFilterOutlivesTheTypedFilter) {
  Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(S("Oslo")), String(), true);
  Filter()->SetActive(true);
  ASSERT_EQ(view_->DataController()->GetFilteredRecordCount(), 3);
  for (WORD closer : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(closer == VK_RETURN ? "Enter" : "Esc");
    combo_->SetEditValue(Null());
    Pump();
    DropDown();
    Type(u"B");  // Belov lives in Tver: filtered out by the view
    EXPECT_NE(combo_->EditValue(), Variant(2));
    Key(VK_BACK);
    Type(u"K");
    EXPECT_EQ(combo_->Text(), u"Kim");
    EXPECT_EQ(view_->DataController()->GetFilteredRecordCount(), 1);
    Key(closer);
    if (combo_->DroppedDown()) Key(VK_ESCAPE);
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_TRUE(Filter()->Active());
    EXPECT_EQ(view_->DataController()->GetFilteredRecordCount(), 3) << "only the view's own filter is left";
  }
}

// Typing completes from the rows in the order the list shows them, sorted by the view.
TEST_F(CxExtLookupComboBoxWithViewFeaturesTest, TypingFindsTheFirstMatchInTheViewsSortOrder) {
  people_->AppendRecord({Variant(), Variant(S("Kaya")), Variant(S("Oslo"))});  // after Kim in the table
  Column(u"SURNAME")->SetSortOrder(soAscending);
  combo_->SetEditValue(Null());
  Pump();
  Type(u"K");
  EXPECT_EQ(combo_->Text(), u"Kaya") << "the first K the list shows";
  Key(VK_ESCAPE);
  if (combo_->DroppedDown()) Key(VK_ESCAPE);
}

// The box freed, or its view unbound, while the list is dropped down: the view goes back to its own
// grid with its own options and without the list's handlers, and the form's grid shows it again.
TEST_F(CxExtLookupComboBoxWithViewFeaturesTest, TheViewIsGivenBackWhenTheBoxGoesAwayWhileOpen) {
  const struct {
    const char* name;
    bool repositoryItem;  // the box takes its settings from a repository item that outlives it
    std::function<void(TcxExtLookupComboBox*&)> goAway;
  } cases[] = {
      {"the view unbound", false,
       [](TcxExtLookupComboBox*& ACombo) {
         ACombo->Properties()->SetView(nullptr);
         Key(VK_ESCAPE);
         if (ACombo->DroppedDown()) Key(VK_ESCAPE);
       }},
      {"the box freed", false, [](TcxExtLookupComboBox*& ACombo) { delete std::exchange(ACombo, nullptr); }},
      {"the box of a repository item freed", true,
       [](TcxExtLookupComboBox*& ACombo) { delete std::exchange(ACombo, nullptr); }},
  };
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->OptionsBehavior()->SetPullFocusing(false);
  auto* repository = new TcxEditRepository(form_);
  auto* item = static_cast<TcxEditRepositoryExtLookupComboBoxItem*>(
      repository->CreateItem(TcxEditRepositoryExtLookupComboBoxItem::StaticClass()));
  item->Properties()->SetView(view_);
  item->Properties()->SetKeyFieldNames(u"ID");
  item->Properties()->SetListFieldItem(Column(u"SURNAME"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!combo_) {
      combo_ = new TcxExtLookupComboBox(form_);
      combo_->SetParent(form_);
      combo_->SetBounds(10, 10, 200, 24);
    }
    if (c.repositoryItem) {
      combo_->SetRepositoryItem(item);
    } else {
      combo_->Properties()->SetView(view_);
      combo_->Properties()->SetKeyFieldNames(u"ID");
      combo_->Properties()->SetListFieldItem(Column(u"SURNAME"));
    }
    combo_->SetFocus();
    Pump();
    DropDown();
    c.goAway(combo_);
    Pump();
    ExpectViewGivenBack();
    grid_->SetVisible(true);
    Pump();
    EXPECT_TRUE(view_->Site()->HandleAllocated() && IsWindowVisible(view_->Site()->Handle()));
    grid_->SetVisible(false);
  }
}

// A click on a column header of the dropped-down list sorts it and takes no row; the edit keeps
// the keyboard, so Esc still closes the list.
TEST_F(CxExtLookupComboBoxWithViewFeaturesTest, AHeaderClickInTheListSortsItAndLeavesTheKeysWithTheEdit) {
  combo_->SetEditValue(Variant(2));
  Pump();
  DropDown();
  TcxControl* site = view_->Site();
  POINT header{-1, -1};
  for (int y = 0; y < site->ClientHeight() && header.x < 0; y += 2)
    for (int x = 0; x < site->ClientWidth(); x += 2) {
      auto* hit = dynamic_cast<TcxGridColumnHeaderHitTest*>(view_->ViewInfo()->GetHitTest(POINT{x, y}));
      if (hit && hit->HitTestCode() == htColumnHeader && hit->Column == Column(u"SURNAME")) {
        header = POINT{x + 10, y + 4};
        break;
      }
    }
  ASSERT_GE(header.x, 0);
  MoveTo(site, header.x, header.y);
  Click(site, header.x, header.y);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  ASSERT_TRUE(combo_->DroppedDown()) << "a header is not a row";
  EXPECT_NE(GetFocus(), site->Handle()) << "the list took the keyboard from the edit";
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->EditValue(), Variant(2));
  EXPECT_EQ(combo_->Text(), u"Belov");
}

}  // namespace
