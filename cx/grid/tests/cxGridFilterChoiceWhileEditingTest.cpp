// A value chosen from a column's filter list while a record is being edited: the edit is kept in
// the table, whether the user typed it in a cell or the dataset was put in edit state elsewhere, and
// one press on the filter button opens its list also while a cell editor is open.
#include <string>
#include <vector>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"

namespace {

class CxGridFilterChoiceWhileEditingTest : public CxGridHeaderFilterButtonTest {
 protected:
  // One press and release on AFieldName's filter button, then a click on AEntry in the list when it
  // opened; whether it opened.
  bool ChooseWithOnePress(const char16_t* AFieldName, const char16_t* AEntry) {
    bool opened = false;
    const POINT button = ButtonCenter(AFieldName);
    PressFilterButton(
        AFieldName,
        {{50, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
         {80, [this, AEntry, &opened] {
            TcxGridFilterPopup* popup = Popup();
            if (!popup || !popup->Visible()) return;
            opened = true;
            TcxCustomInnerListBox* list = popup->ListBox();
            const int index = list->Items()->IndexOf(AEntry);
            ASSERT_GE(index, 0) << StringToUtf8(AEntry);
            const RECT r = list->ItemRect(index);
            SimulateClick(TSimButton::Left, At(list, r.left + 4, r.top + 4));
          }}});
    Pump();
    return opened;
  }
  // The surname the table holds for a person, read past the grid.
  std::string StoredSurname(int AID) {
    auto* check = new TADOQuery(form_);
    check->SetConnection(connection_);
    check->SQL()->SetText(u"SELECT SURNAME FROM PEOPLE WHERE ID = " + IntToStr(AID));
    check->Open();
    const std::string surname = StringToUtf8(check->FieldByName(u"SURNAME")->AsString());
    delete check;
    return surname;
  }
};

TEST_F(CxGridFilterChoiceWhileEditingTest, TextTypedInACellOutlivesAChoiceInAnotherColumnsList) {
  FocusCell(0, u"SURNAME");
  SimulateText(u"Lind");
  Pump();
  ASSERT_TRUE(Controller()->EditingController()->IsEditing());

  EXPECT_TRUE(ChooseWithOnePress(u"CITY", u"Oslo")) << "one press opens the list";
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Lind", "Abramov", "Kim"}));
  EXPECT_EQ(StoredSurname(1), "Lind");
  EXPECT_NE(people_->State(), dsEdit);
}

TEST_F(CxGridFilterChoiceWhileEditingTest, ADataSetInEditStatePostsItsChangeBeforeTheChoiceApplies) {
  people_->First();
  people_->Edit();
  people_->FieldByName(u"SURNAME")->SetAsString(u"Lind");
  ASSERT_EQ(people_->State(), dsEdit);

  ASSERT_TRUE(ChooseWithOnePress(u"CITY", u"Oslo"));
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Lind", "Abramov", "Kim"}));
  EXPECT_EQ(StoredSurname(1), "Lind");
  EXPECT_TRUE(view_->DataController()->Filter()->Active());
}

}  // namespace
