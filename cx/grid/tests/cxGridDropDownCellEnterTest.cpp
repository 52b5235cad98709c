// Enter in a cell whose editor drops a list or a popup: typing may open the list, and then the first
// Enter closes the list and leaves the editor open; the next Enter, with the list closed, reaches the
// grid, which writes the value to the record and closes the editor, as in a plain text cell.
#include <functional>
#include <initializer_list>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxDateUtils.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridDropDownCellEnterTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 100, 300, 200);
    view_->Site()->SetFocus();
    Pump();
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  auto* DropDownEditor() { return dynamic_cast<TcxCustomDropDownEdit*>(Editing()->Edit()); }
  // A list of towns beside the people, for a lookup combo box on CITY.
  TDataSource* Towns() {
    connection_->DbConnection().ExecuteScript(
        u"CREATE TABLE TOWNS (NAME NVARCHAR(20) PRIMARY KEY); INSERT INTO TOWNS VALUES ('Oslo'), ('Tver'), ('Bergen');");
    auto* towns = new TADOQuery(form_);
    towns->SetConnection(connection_);
    towns->SQL()->SetText(u"SELECT NAME FROM TOWNS ORDER BY NAME");
    auto* source = new TDataSource(form_);
    source->SetDataSet(towns);
    towns->Open();
    return source;
  }
  std::string City() { return StringToUtf8(people_->FieldByName(u"CITY")->AsString()); }
  // Focuses row 1 (Belov of Tver) on CITY, opens its editor with Enter and types AText over the
  // old text, as the user does.
  void TypeIntoCityOfSecondRow(const String& AText) {
    view_->DataController()->ChangeFocusedRowIndex(1);
    Column(u"CITY")->SetFocused(true);
    Pump();
    Key(VK_RETURN);
    ASSERT_NE(DropDownEditor(), nullptr);
    ASSERT_TRUE(DropDownEditor()->Focused());
    Key('A', 2);  // Ctrl+A: the typing replaces the old text
    SimulateText(AText);
    Pump();
  }
};

template <typename TProperties>
TProperties* GiveCity(TcxGridDBColumn* AColumn) {
  AColumn->SetPropertiesClass(nullptr);  // fresh properties, whatever the column had before
  AColumn->SetPropertiesClass(TProperties::StaticClass());
  return static_cast<TProperties*>(AColumn->Properties());
}

// Gives the column an editor whose list is the texts AItems.
template <typename TProperties>
std::function<void(TcxGridDBColumn*)> TextList(std::initializer_list<const char16_t*> AItems,
                                               bool AImmediateDropDown = true) {
  std::vector<String> items(AItems.begin(), AItems.end());
  return [items, AImmediateDropDown](TcxGridDBColumn* AColumn) {
    auto* properties = GiveCity<TProperties>(AColumn);
    properties->SetImmediateDropDown(AImmediateDropDown);
    for (const String& item : items) properties->LookupItems()->Add(item);
  };
}

struct TDropDownCellCase {
  const char* name;
  std::function<void(TcxGridDBColumn*)> setUp;
  const char16_t* typed;
  bool typingOpensList;
  // The field once Enter has closed the list: a known item is only taken, a text no item has goes
  // on to the edit's validation, which writes it into the record.
  const char* afterListCloses;
  const char* stored;
};

TEST_F(CxGridDropDownCellEnterTest, EnterClosesAnOpenListFirstAndThenPostsTheTypedValue) {
  const String typedDate = cxDateTimeToText(EncodeDate(2024, 2, 3));
  // The string field keeps the date as the edit shows it.
  const std::string storedDate = StringToUtf8(typedDate);
  const TDropDownCellCase cases[] = {
      {"combo box", TextList<TcxComboBoxProperties>({u"Oslo", u"Tver", u"Bergen"}), u"Bergen", true, "Tver", "Bergen"},
      {"combo box, a text no item has", TextList<TcxComboBoxProperties>({u"Oslo", u"Tver"}), u"Bergen", true,
       "Bergen", "Bergen"},
      {"combo box without typing opening the list",
       TextList<TcxComboBoxProperties>({u"Oslo", u"Tver", u"Bergen"}, false), u"Bergen", false, nullptr, "Bergen"},
      {"image combo box",
       [](TcxGridDBColumn* c) {
         auto* properties = GiveCity<TcxImageComboBoxProperties>(c);
         for (const char16_t* city : {u"Oslo", u"Tver", u"Bergen"}) properties->Items()->Add(city, Variant(city), -1);
       },
       u"Bergen", true, "Tver", "Bergen"},
      {"MRU edit", TextList<TcxMRUEditProperties>({u"Oslo", u"Tver"}), u"Bergen", true, "Bergen", "Bergen"},
      {"calculator edit", [](TcxGridDBColumn* c) { GiveCity<TcxCalcEditProperties>(c); }, u"42", false, nullptr, "42"},
      {"lookup combo box",
       [this](TcxGridDBColumn* c) {
         auto* properties = GiveCity<TcxLookupComboBoxProperties>(c);
         properties->SetKeyFieldNames(u"NAME");
         properties->SetListFieldNames(u"NAME");
         properties->SetListSource(Towns());
       },
       u"Bergen", true, "Tver", "Bergen"},
      {"popup edit without typing opening the popup",
       [](TcxGridDBColumn* c) { GiveCity<TcxPopupEditProperties>(c)->SetImmediateDropDown(false); }, u"Bergen",
       false, nullptr, "Bergen"},
      {"date edit", [](TcxGridDBColumn* c) { GiveCity<TcxDateEditProperties>(c); }, typedDate.c_str(), false,
       nullptr, storedDate.c_str()},
  };
  for (const TDropDownCellCase& test : cases) {
    SCOPED_TRACE(test.name);
    test.setUp(Column(u"CITY"));
    TypeIntoCityOfSecondRow(test.typed);
    ASSERT_NE(DropDownEditor(), nullptr);
    ASSERT_EQ(DropDownEditor()->HasPopupWindow(), test.typingOpensList);
    if (test.typingOpensList) {
      Key(VK_RETURN);
      ASSERT_NE(DropDownEditor(), nullptr) << "Enter on the open list closes only the list";
      EXPECT_FALSE(DropDownEditor()->HasPopupWindow());
      EXPECT_EQ(StringToUtf8(DropDownEditor()->Text()), StringToUtf8(test.typed));
      EXPECT_EQ(City(), test.afterListCloses);
    }
    Key(VK_RETURN);
    EXPECT_EQ(Editing()->Edit(), nullptr) << "Enter with the list closed closes the editor";
    EXPECT_EQ(City(), test.stored);
    EXPECT_EQ(RowTexts(u"CITY")[1], test.stored);
    // Back to Tver for the next editor.
    people_->Edit();
    people_->FieldByName(u"CITY")->SetAsString(u"Tver");
    people_->Post();
    Pump();
  }
}

// A BLOB edit's memo typed into from the cell: Enter (the memo takes no line breaks) and Esc each end
// only the memo, Enter keeping its text for the editor; the next key reaches the grid, whose Enter
// writes the value and whose Esc leaves the record as it was.
TEST_F(CxGridDropDownCellEnterTest, EnterAndEscInACellsBlobMemoEndOnlyTheMemo) {
  auto* properties = GiveCity<TcxBlobEditProperties>(Column(u"CITY"));
  properties->SetBlobEditKind(bekMemo);
  properties->SetMemoAutoReplace(true);
  properties->SetMemoWantReturns(false);
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "Enter" : "Esc");
    TypeIntoCityOfSecondRow(u"Bergen");
    auto* blob = dynamic_cast<TcxCustomBlobEdit*>(DropDownEditor());
    ASSERT_NE(blob, nullptr);
    ASSERT_TRUE(blob->HasPopupWindow());
    auto* memo = dynamic_cast<TcxPopupMemo*>(blob->PopupEditor());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(StringToUtf8(memo->Lines()->Text()), "Bergen");
    const UINT key = keep ? VK_RETURN : VK_ESCAPE;
    Key(key);
    ASSERT_EQ(DropDownEditor(), blob) << "the key ends only the memo";
    EXPECT_FALSE(blob->HasPopupWindow());
    EXPECT_EQ(StringToUtf8(VarToStr(blob->EditValue())), keep ? "Bergen" : "Tver");
    EXPECT_EQ(City(), "Tver");
    Key(key);
    EXPECT_EQ(Editing()->Edit(), nullptr) << "the next one closes the editor";
    EXPECT_EQ(City(), keep ? "Bergen" : "Tver");
    people_->Edit();
    people_->FieldByName(u"CITY")->SetAsString(u"Tver");
    people_->Post();
    Pump();
  }
}

// With the options to go on to the next cell and on past a record's last cell, the Enter that reaches
// the grid writes the combo box's value, moves to the next record's first cell (which posts the
// record) and opens an editor there.
TEST_F(CxGridDropDownCellEnterTest, EnterGoingOnToTheNextCellPostsTheComboBoxValueFirst) {
  view_->OptionsBehavior()->SetGoToNextCellOnEnter(true);
  view_->OptionsBehavior()->SetFocusCellOnCycle(true);
  TextList<TcxComboBoxProperties>({u"Oslo", u"Tver", u"Bergen"})(Column(u"CITY"));
  TypeIntoCityOfSecondRow(u"Bergen");
  Key(VK_RETURN);
  ASSERT_NE(DropDownEditor(), nullptr);
  ASSERT_FALSE(DropDownEditor()->HasPopupWindow());
  Key(VK_RETURN);
  EXPECT_EQ(RowTexts(u"CITY")[1], "Bergen");
  EXPECT_EQ(people_->State(), dsBrowse) << "leaving the record posts it";
  EXPECT_EQ(people_->FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_EQ(view_->Controller()->FocusedItem(), Column(u"ID"));
  EXPECT_NE(Editing()->Edit(), nullptr) << "the next cell's editor opens";
}

}  // namespace
