// A DB table view column on a lookup field of the people: its editor takes the list from the field
// (keys, list dataset, shown text), refuses hand settings of the list, draws the looked-up names
// and writes the chosen town's key into the record.
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/data/testing/ListDataChanges.h"
#include "platform/data/FieldTypes.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/Input.h"

// SetUp adds a TOWNS table and a TOWNID column to the people's database, then reopens the people
// with a lookup field TOWN shown in a column of its own. For display a person's TOWNID is looked
// up in towns_ and gives TOWNNAME; when a town is chosen in the cell, its key goes back into
// TOWNID. The tests check both directions, through the column's properties, the drawn cells and
// the fields of the current record.
class CxGridLookupFieldColumnTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    // The query has to be closed while its SQL changes and fields are created for it; it is opened
    // again as the last step, when the lookup field and its column exist.
    people_->Close();
    // ID % 3 + 1 deals out the towns: person 1 gets 2 (Narvik), person 2 gets 3 (Tromso), person 3
    // gets 1 (Bergen), and persons 4 and 5 get 2 and 3 again.
    connection_->DbConnection().ExecuteScript(
        u"CREATE TABLE TOWNS (TOWNID INTEGER PRIMARY KEY, TOWNNAME NVARCHAR(20));"
        u"INSERT INTO TOWNS VALUES (1, 'Bergen'), (2, 'Narvik'), (3, 'Tromso');"
        u"ALTER TABLE PEOPLE ADD COLUMN TOWNID INTEGER;"
        u"UPDATE PEOPLE SET TOWNID = ID % 3 + 1;");
    towns_ = new TADOQuery(form_);
    towns_->SetConnection(connection_);
    towns_->SQL()->SetText(u"SELECT TOWNID, TOWNNAME FROM TOWNS ORDER BY TOWNID");
    towns_->Open();
    // The lookup field uses towns_ directly. This source serves the tests that set a list by hand.
    townSource_ = new TDataSource(form_);
    townSource_->SetDataSet(towns_);

    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, TOWNID FROM PEOPLE ORDER BY ID");
    // Reads the columns of the new SELECT, TOWNID among them, so that the loop can find each
    // definition by name.
    people_->FieldDefs()->Update();
    // A data set that has fields of its own does not create the rest on opening, so the stored
    // columns need theirs made here, next to the lookup field.
    for (const char16_t* name : {u"ID", u"SURNAME", u"CITY", u"TOWNID"})
      people_->FieldDefs()->Find(name)->CreateField(form_, people_);
    // TOWN has no column in PEOPLE. Its text is the TOWNNAME of the row in towns_ whose TOWNID
    // equals the person's TOWNID.
    auto* town = new TWideStringField(form_);
    town->SetFieldName(u"TOWN");
    town->SetFieldKind(fkLookup);
    town->SetKeyFields(u"TOWNID");
    town->SetLookupDataSet(towns_);
    town->SetLookupKeyFields(u"TOWNID");
    town->SetLookupResultField(u"TOWNNAME");
    town->SetDataSet(people_);
    view_->CreateColumn()->DataBinding()->SetFieldName(u"TOWN");
    people_->Open();
  }

  // Gives null when the column is edited by something other than a lookup combo box, which the
  // tests use to tell what editor a field gets.
  TcxLookupComboBoxProperties* TownProperties() {
    return dynamic_cast<TcxLookupComboBoxProperties*>(Column(u"TOWN")->GetProperties());
  }
  // The message a step raises, empty when it raises nothing.
  template <typename F>
  static std::string Raised(F AStep) {
    // Only Exception is caught; any other type passes through and fails the test. The message
    // becomes UTF-8 so that it compares with plain literals.
    try {
      AStep();
    } catch (const Exception& E) {
      return StringToUtf8(E.Message());
    }
    return {};
  }
  void ShowTownRows() {
    Column(u"CITY")->SetVisible(false);
    Column(u"TOWN")->SetWidth(120);
    ShowPlainRows(40, 100, 60, 300, 200);
  }
  TcxGridDataCellViewInfo* TownCell(int ARow) {
    auto* row = static_cast<TcxGridDataRowViewInfo*>(
        static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo()->Items(ARow));
    // Cells are counted over the visible columns. With CITY hidden, TOWN stands one place earlier
    // here than among all columns.
    return row->Cells(Column(u"TOWN")->VisibleIndex());
  }
  // Pixels of the cell's content that are not its background: the drawn text.
  int InkIn(TcxGridDataCellViewInfo* ACell) {
    const RECT r = ACell->ContentBounds();
    // One pixel near the top left corner stands for the background, so no text may reach it. The
    // same one-pixel border is left out of the count.
    const TColor background = ScreenPixel(view_->Site(), r.left + 1, r.top + 1);
    int ink = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) ink += ScreenPixel(view_->Site(), x, y) != background;
    return ink;
  }

  TADOQuery* towns_ = nullptr;
  TDataSource* townSource_ = nullptr;
};

TEST_F(CxGridLookupFieldColumnTest, TheEditorTakesItsListFromTheLookupFieldAndRefusesHandSettings) {
  TcxLookupComboBoxProperties* properties = TownProperties();
  ASSERT_NE(properties, nullptr) << "a lookup field is edited in a lookup combo box";
  EXPECT_EQ(properties->KeyFieldNames(), u"TOWNID");
  EXPECT_EQ(properties->ListFieldNames(), u"TOWNNAME");
  EXPECT_EQ(properties->GetEffectiveListIndex(), 0);
  EXPECT_EQ(properties->ListSource(), nullptr) << "the list is the field's, not a source set by hand";
  EXPECT_EQ(properties->Grid()->DataController()->GetDataSet(), towns_);
  EXPECT_EQ(properties->GetEditValueSource(false), evsText) << "an unfocused cell shows the field's own text";
  EXPECT_EQ(properties->GetEditValueSource(true), evsKey) << "the editor edits the key";

  const std::string defined = "Property already defined by lookup field";
  // These values would be usable in a list set by hand: TOWNNAME is a column of TOWNS and
  // townSource_ serves the same towns_. The refusal is thus due to the lookup field and not to a
  // bad value.
  EXPECT_EQ(Raised([&] { properties->SetKeyFieldNames(u"TOWNNAME"); }), defined);
  EXPECT_EQ(Raised([&] { properties->SetListFieldIndex(1); }), defined);
  EXPECT_EQ(Raised([&] { properties->SetListSource(townSource_); }), defined);
  EXPECT_EQ(properties->KeyFieldNames(), u"TOWNID") << "a refused setting changes nothing";
}

TEST_F(CxGridLookupFieldColumnTest, CellsDrawTheLookedUpNames) {
  ShowTownRows();
  EXPECT_EQ(RowTexts(u"TOWN"), (std::vector<std::string>{"Narvik", "Tromso", "Bergen", "Narvik", "Tromso"}));
  // The first three rows cover all three towns. The value and the drawing are checked apart, since
  // a cell could hold the right text and still paint nothing, which would give an ink count of 0.
  for (int row = 0; row < 3; ++row) {
    TcxGridDataCellViewInfo* cell = TownCell(row);
    EXPECT_EQ(StringToUtf8(VarToStr(cell->GetDisplayValue())), RowTexts(u"TOWN").at(static_cast<size_t>(row)));
    EXPECT_GT(InkIn(cell), 20) << "row " << row << " shows its town's name";
  }
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridLookupFieldColumnTest, ChoosingATownInTheCellWritesItsKey) {
  ShowTownRows();
  view_->Controller()->SetFocusedItem(Column(u"TOWN"));
  // Record 1 is person 2, who lives in Tromso with key 3, so choosing Narvik must change the
  // stored key to 2.
  view_->Controller()->FocusRecord(1);
  view_->Site()->SetFocus();
  Pump();
  // The later checks read the current record of people_, so the grid's focus has to have moved the
  // data set along with it.
  ASSERT_EQ(people_->FieldByName(u"ID")->AsInteger(), 2);
  ASSERT_EQ(people_->FieldByName(u"TOWNID")->AsInteger(), 3);
  Key('N');
  TcxGridEditingController* editing = view_->Controller()->EditingController();
  ASSERT_TRUE(editing->IsEditing()) << "a typed key opens the town's editor";
  auto* edit = dynamic_cast<TcxCustomTextEdit*>(editing->Edit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(StringToUtf8(edit->Text()), "Narvik") << "the typed letter finds the town by its name";
  auto* lookup = dynamic_cast<TcxCustomDropDownEdit*>(edit);
  ASSERT_NE(lookup, nullptr);
  // Typing may or may not have dropped the list down. If it has, one Enter takes the town and
  // another ends the editing; otherwise a single Enter does.
  if (lookup->DroppedDown()) {
    Key(VK_RETURN);
    EXPECT_FALSE(lookup->DroppedDown()) << "the first Enter takes the town from the open list";
  }
  Key(VK_RETURN);
  EXPECT_FALSE(editing->IsEditing());
  EXPECT_EQ(people_->FieldByName(u"TOWNID")->AsInteger(), 2) << "the chosen town's key is written";
  EXPECT_EQ(StringToUtf8(people_->FieldByName(u"TOWN")->AsString()), "Narvik");
}

TEST_F(CxGridLookupFieldColumnTest, AListOnThePeopleThemselvesIsRefusedAsACircularLink) {
  // Without the lookup field the list may be set by hand; the people's own source may not be it.
  Column(u"SURNAME")->SetPropertiesClass(TcxLookupComboBoxProperties::StaticClass());
  auto* properties = dynamic_cast<TcxLookupComboBoxProperties*>(Column(u"SURNAME")->GetProperties());
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(Raised([&] { properties->SetListSource(source_); }), "Circular datalinks are not allowed");
  EXPECT_EQ(properties->ListSource(), nullptr) << "the refused source is not kept";
  // An empty message means that nothing was raised: the earlier refusal does not stop the column
  // from taking another source.
  EXPECT_EQ(Raised([&] { properties->SetListSource(townSource_); }), "");
  EXPECT_EQ(properties->ListSource(), townSource_);
}

TEST_F(CxGridLookupFieldColumnTest, AColumnMovedOffTheLookupFieldLetsItsListGo) {
  ShowTownRows();
  ASSERT_NE(TownProperties(), nullptr);
  // Keeps the column itself, because it is about to leave the field name by which it is looked up
  // here.
  TcxGridDBColumn* column = Column(u"TOWN");
  column->DataBinding()->SetFieldName(u"CITY");
  Pump();
  auto* lookup = dynamic_cast<TcxLookupComboBoxProperties*>(column->GetProperties());
  EXPECT_EQ(lookup, nullptr) << "a plain text field is not edited in a lookup combo box";
  EXPECT_EQ(RowTexts(u"CITY").at(0), "Oslo");
  column->DataBinding()->SetFieldName(u"TOWN");
  Pump();
  ASSERT_NE(TownProperties(), nullptr);
  EXPECT_EQ(TownProperties()->KeyFieldNames(), u"TOWNID") << "back on the lookup field, its list comes back";
  EXPECT_EQ(RowTexts(u"TOWN").at(0), "Narvik");
}

// A cell's free-text editor keeps the user's typing and caret however the towns change meanwhile.
TEST_F(CxGridLookupFieldColumnTest, ListChangesKeepWhatIsTypedInTheCellsFreeTextEditor) {
  // Free text must be allowed, since the typed "qz" ending makes a text that is no town's name.
  TownProperties()->SetDropDownListStyle(lsEditList);
  TownProperties()->SetImmediateDropDown(false);
  ShowTownRows();
  view_->Controller()->SetFocusedItem(Column(u"TOWN"));
  view_->Controller()->FocusRecord(1);
  view_->Site()->SetFocus();
  Pump();
  TcxGridEditingController* editing = view_->Controller()->EditingController();
  for (const TListDataChange& c : ListDataChanges(towns_, u"TOWNID", u"TOWNNAME", 9, u"TOWNID < 3")) {
    SCOPED_TRACE(c.Name);
    // Every change meets a newly opened editor on the same record.
    Key('T');
    ASSERT_TRUE(editing->IsEditing()) << "a typed key opens the town's editor";
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(editing->Edit());
    ASSERT_NE(edit, nullptr);
    Key(VK_END);
    SimulateText(u"qz");
    // Puts the caret between q and z, so a caret thrown to either end of the text would be
    // noticed. For "Tromsoqz", 8 units long, it stands at 7.
    Key(VK_LEFT);
    Pump();
    // Read back instead of fixed in the test, as the completion of T depends on the towns present
    // at that moment. T with "qz" already makes the three units required below.
    const String typed = edit->Text();
    ASSERT_GE(typed.size(), 3u);
    ASSERT_EQ(typed.substr(typed.size() - 2), u"qz");
    const int caret = edit->SelStart();
    ASSERT_EQ(caret, static_cast<int>(typed.size()) - 1);
    c.Change();
    Pump();
    // Checked before edit is used again, because the pointer is good only while this editor lives.
    ASSERT_TRUE(editing->IsEditing()) << "the editor stays open";
    EXPECT_EQ(edit->Text(), typed);
    EXPECT_EQ(edit->SelStart(), caret) << "the caret stays";
    EXPECT_EQ(edit->SelLength(), 0);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    // Drops any unsaved change to the person, so that the next list change starts from the stored
    // record.
    people_->Cancel();
    Pump();
  }
}
