// Filtering of the people's view meeting what else the user has going on: a value chosen from a
// column's list while the rows are grouped, the filter bar's buttons clicked while an editor holds
// typed text or while grouped, and a lookup over a filtered view whose view is freed from its event.

#include <string>
#include <utility>
#include <vector>

#include "cx/editors/cxEdit.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"
#include "platform/win/Input.h"

namespace {

class GridFilterMeetsOtherFeaturesTest : public CxGridHeaderFilterButtonTest {
 protected:
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  void Choose(const char16_t* AFieldName, const char16_t* AEntry) {
    const POINT button = ButtonCenter(AFieldName);
    PressFilterButton(
        AFieldName,
        {{50, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
         {80, [this, AEntry] {
            TcxCustomInnerListBox* list = Popup()->ListBox();
            const int index = list->Items()->IndexOf(AEntry);
            ASSERT_GE(index, 0) << StringToUtf8(AEntry);
            const RECT r = list->ItemRect(index);
            SimulateClick(TSimButton::Left, At(list, r.left + 4, r.top + 4));
          }}});
    Pump();
  }
  // The entry the column's list marks when it opens; the list is closed again with Esc.
  std::string MarkedEntry(const char16_t* AFieldName) {
    std::string marked = "<not opened>";
    const POINT button = ButtonCenter(AFieldName);
    PressFilterButton(
        AFieldName,
        {{50, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
         {80, [this, &marked] {
            TcxCustomInnerListBox* list = Popup()->ListBox();
            const int index = list->ItemIndex();
            marked = index < 0 ? "<none>" : StringToUtf8(list->Items()->Strings(index));
            SimulateKeyPress(VK_ESCAPE);
          }}});
    Pump();
    return marked;
  }
  // The filter bar's buttons in their order: close, activate, customize.
  void ClickFilterButton(int AIndex) {
    TcxGridFilterViewInfo* bar = ViewInfo()->FilterViewInfo();
    ASSERT_TRUE(bar && bar->Visible());
    const RECT r = bar->ButtonsViewInfo()->Items(AIndex)->Bounds;
    MoveTo(view_->Site(), (r.left + r.right) / 2 - 1, (r.top + r.bottom) / 2);
    Click(view_->Site(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void GroupByCity() {
    Column(u"CITY")->SetGroupIndex(0);
    Pump();
  }
};

// A surname chosen from its list while the rows are grouped by city leaves only that person's
// group and row; the list marks the choice when it opens again, and "(All)" brings every group back.
TEST_F(GridFilterMeetsOtherFeaturesTest, ValueChosenFromListWhileGroupedFiltersGroupsAndIsMarked) {
  GroupByCity();
  ASSERT_EQ(ShownRows().size(), 8u);
  Choose(u"SURNAME", u"Kim");
  EXPECT_TRUE(Filter()->Active());
  const std::vector<std::string> rows = ShownRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find("Oslo"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "Kim");
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  EXPECT_EQ(MarkedEntry(u"SURNAME"), "Kim");
  Choose(u"SURNAME", u"(All)");
  EXPECT_EQ(ShownRows().size(), 8u);
  EXPECT_TRUE(Filter()->IsEmpty());
}

// The filter bar's check box pressed twice while grouped: the groups of all people come back and
// then go again; the condition stays all the time.
TEST_F(GridFilterMeetsOtherFeaturesTest, ActivateButtonWhileGroupedSwitchesGroupsBothWays) {
  Choose(u"SURNAME", u"Belov");
  GroupByCity();
  ASSERT_EQ(ShownRows().size(), 2u);
  ClickFilterButton(1);
  EXPECT_FALSE(Filter()->Active());
  EXPECT_EQ(ShownRows().size(), 8u);
  EXPECT_FALSE(Filter()->IsEmpty());
  ClickFilterButton(1);
  EXPECT_TRUE(Filter()->Active());
  const std::vector<std::string> rows = ShownRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "Belov");
}

// The filter bar's close button clicked while an editor holds typed text: the filter goes and, a
// filter change posting the pending edit, the grid and the dataset agree on the typed value.
TEST_F(GridFilterMeetsOtherFeaturesTest,
       CloseButtonWithTypedTextInEditorLeavesGridAndDataSetAgreeing) {
  Choose(u"CITY", u"Oslo");
  ASSERT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
  FocusCell(2, u"SURNAME");
  SimulateText(u"Kx");
  Pump();
  ASSERT_TRUE(Controller()->EditingController()->IsEditing());
  ClickFilterButton(0);
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_FALSE(ViewInfo()->FilterViewInfo()->Visible());
  EXPECT_FALSE(Controller()->EditingController()->IsEditing());
  EXPECT_EQ(view_->DataController()->GetEditState(), 0);
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Belov", "Abramov", "Zotov", "Kx"}));
  EXPECT_EQ(FocusedText(u"SURNAME"), "Kx");
  EXPECT_EQ(StringToUtf8(people_->FieldByName(u"SURNAME")->AsString()), "Kx");
  EXPECT_NE(people_->State(), dsEdit);
}

// The filter bar's settings changed while it shows: the bar appears, loses its customize button and
// shrinks to its text's height, and goes again.
TEST_F(GridFilterMeetsOtherFeaturesTest, FilterBarSettingsChangedWhileShown) {
  ASSERT_FALSE(ViewInfo()->FilterViewInfo()->Visible());
  view_->Filtering()->SetVisible(fvAlways);
  Pump();
  TcxGridFilterViewInfo* bar = ViewInfo()->FilterViewInfo();
  ASSERT_TRUE(bar->Visible());
  EXPECT_EQ(StringToUtf8(bar->Text()), "<Filter is Empty>");
  EXPECT_FALSE(bar->ButtonsViewInfo()->Items(0)->Visible());
  EXPECT_FALSE(bar->ButtonsViewInfo()->Items(1)->Visible());
  EXPECT_TRUE(bar->ButtonsViewInfo()->Items(2)->Visible());
  const int withButton = bar->Bounds.bottom - bar->Bounds.top;
  view_->Filtering()->SetCustomizeDialog(false);
  Pump();
  bar = ViewInfo()->FilterViewInfo();
  EXPECT_FALSE(bar->ButtonsViewInfo()->Items(2)->Visible());
  const int textHeight = bar->Bounds.bottom - bar->Bounds.top;
  EXPECT_LE(textHeight, withButton);
  const std::vector<TColor> shown = SitePixels(view_);
  view_->Filtering()->SetVisible(fvNever);
  Pump();
  EXPECT_FALSE(ViewInfo()->FilterViewInfo()->Visible());
  EXPECT_NE(PixelDifference(shown, SitePixels(view_), view_->Site()->ClientWidth()), "none");
}

// A number column's list holds its values in number order, not in the order of their texts.
TEST_F(GridFilterMeetsOtherFeaturesTest, NumberColumnListInNumberOrder) {
  AddNumberedPeople();
  Pump();
  std::vector<std::string> entries;
  const POINT button = ButtonCenter(u"ID");
  PressFilterButton(
      u"ID",
      {{50, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
       {80, [this, &entries] {
          TStrings* items = Popup()->ListBox()->Items();
          for (int i = 0; i < items->Count(); ++i) entries.push_back(StringToUtf8(items->Strings(i)));
          SimulateKeyPress(VK_ESCAPE);
        }}});
  Pump();
  ASSERT_EQ(entries.size(), 32u);
  EXPECT_EQ(entries[0], "(All)");
  EXPECT_EQ(entries[1], "(Custom...)");
  for (int id = 1; id <= 30; ++id) EXPECT_EQ(entries[static_cast<size_t>(id + 1)], std::to_string(id));
}

class GridLookupOverFilteredViewTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"})
      Column(field)->SetPropertiesClassName(u"TcxTextEditProperties");
    Column(u"NOSUCH")->SetVisible(false);
    grid_->SetVisible(false);
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(nullptr, Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
    filter->SetActive(true);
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
  // Called from a handler the box holds: nothing of the handler is used after the box went.
  void FreeBox() {
    ++boxesFreed_;
    delete std::exchange(combo_, nullptr);
  }
  TcxExtLookupComboBox* combo_ = nullptr;
  int boxesFreed_ = 0;
};

// The list's view freed by the program from the value-changed event that a row taken from the open
// list fires: the list closes, the editor lets go of the view and shows no text.
TEST_F(GridLookupOverFilteredViewTest, ViewFreedFromValueChangedEventOfTakenRow) {
  int changes = 0;
  combo_->Properties()->OnEditValueChanged = [this, &changes](TObject*) {
    ++changes;
    delete view_;
    view_ = nullptr;
  };
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo_->DroppedDown());
  Key(VK_DOWN);
  Key(VK_RETURN);
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->Properties()->View(), nullptr);
  EXPECT_EQ(combo_->Properties()->ListFieldItem(), nullptr);
  EXPECT_EQ(combo_->Text(), u"");
  combo_->Properties()->OnEditValueChanged = nullptr;
  Key(VK_DOWN, 4);
  Key(VK_ESCAPE);
}

// The box freed by the program from its own drop-down events, the list opened and closed by each way
// a user has: the list's view goes back to its options and the form takes keys afterwards.
TEST_F(GridLookupOverFilteredViewTest, BoxFreedFromItsOwnDropDownEvents) {
  const struct {
    const char* name;
    bool onCloseUp;
    std::function<void()> gesture;
  } cases[] = {
      {"OnCloseUp, Enter", true,
       [] {
         SimulateKeyPress(VK_DOWN, 4);
         SimulateKeyPress(VK_DOWN);
         SimulateKeyPress(VK_RETURN);
       }},
      {"OnCloseUp, Esc", true,
       [] {
         SimulateKeyPress(VK_DOWN, 4);
         SimulateKeyPress(VK_ESCAPE);
       }},
      {"OnCloseUp, a click on a row", true,
       [this] {
         SimulateKeyPress(VK_DOWN, 4);
         Pump();
         TcxControl* site = view_->Site();
         const int y = site->ClientHeight() / 2;
         MoveTo(site, 20, y);
         MoveTo(site, 22, y + 2);
         Click(site, 22, y + 2);
       }},
  };
  const bool multiSelect = view_->OptionsSelection()->MultiSelect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!combo_) {
      combo_ = new TcxExtLookupComboBox(form_);
      combo_->SetParent(form_);
      combo_->SetBounds(10, 10, 200, 24);
      combo_->Properties()->SetView(view_);
      combo_->Properties()->SetKeyFieldNames(u"ID");
      combo_->Properties()->SetListFieldItem(Column(u"SURNAME"));
      Pump();
      combo_->SetFocus();
      Pump();
    }
    boxesFreed_ = 0;
    TNotifyEvent freeBox = [this](TObject*) { FreeBox(); };
    (c.onCloseUp ? combo_->Properties()->OnCloseUp : combo_->Properties()->OnInitPopup) = freeBox;
    c.gesture();
    Pump();
    EXPECT_EQ(boxesFreed_, 1);
    EXPECT_EQ(combo_, nullptr);
    EXPECT_EQ(view_->OptionsSelection()->MultiSelect(), multiSelect);
    EXPECT_FALSE(view_->OnKeyDown);
    Key(VK_TAB);
  }
}

}  // namespace
