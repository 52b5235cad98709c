// A DB table view over a real SQLite people table (five people, three in Oslo) with an education
// table for details, in a grid on a form.
#pragma once

#include <string>
#include <vector>

#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/data/Field.h"

inline const char* const kGridPeopleTables = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, SURNAME NVARCHAR(30), CITY NVARCHAR(20));
INSERT INTO PEOPLE VALUES (1, 'Orlova', 'Oslo'), (2, 'Belov', 'Tver'), (3, 'Abramov', 'Oslo'), (4, 'Zotov', 'Omsk'),
  (5, 'Kim', 'Oslo');
CREATE TABLE EDU (EDUID INTEGER PRIMARY KEY, PERSONID INTEGER, PROGNAME NVARCHAR(50));
INSERT INTO EDU VALUES (1, 1, 'Law'), (2, 1, 'Tax'), (3, 2, 'Safety'), (4, 4, 'Audit');
)";

// A grid "Grid1" on AForm with a DB table view "Grid1DBTableView1" on its first level, as a form
// file names them.
inline TcxGridDBTableView* AddNamedGridWithView(TForm* AForm) {
  auto* grid = new TcxGrid(AForm);
  grid->SetName(S("Grid1"));
  grid->SetParent(AForm);
  auto* view = new TcxGridDBTableView(AForm);
  view->SetName(S("Grid1DBTableView1"));
  grid->AddChildComponent(view);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  return view;
}

// The grid "DesignedGrid" on ADesigned with the people's view "PeopleView" over ASource (a column for
// each of ID, SURNAME and CITY, keyed by ID), as a designer lays them out for a form file.
inline TcxGridDBTableView* AddDesignedPeopleGrid(TForm* ADesigned, TDataSource* ASource) {
  auto* grid = new TcxGrid(ADesigned);
  grid->SetName(S("DesignedGrid"));
  grid->SetParent(ADesigned);
  grid->SetBounds(0, 0, 380, 260);
  auto* view = new TcxGridDBTableView(ADesigned);
  view->SetName(S("PeopleView"));
  grid->AddChildComponent(view);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) {
    TcxGridDBColumn* column = view->CreateColumn();
    column->SetName(String(u"PeopleView") + field);
    column->SetCaption(field);
    column->DataBinding()->SetFieldName(field);
  }
  view->DataController()->SetKeyFieldNames(u"ID");
  view->DataController()->SetDataSource(ASource);
  return view;
}

// Characters that are one to the user but more than one UTF-16 unit: an emoji (a surrogate pair)
// and a Cyrillic e with a combining diaeresis.
inline const char16_t* const kTypedEmoji = u"\U0001F600";
inline const char16_t* const kTypedEWithDiaeresis = u"\u0435\u0308";

class CxGridDBTableViewTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    grid_->Font()->SetName(kFixedTestFontName);
    grid_->Font()->SetHeight(-16);
    connection_ = new TADOConnection(form_);
    connection_->SetLoginPrompt(false);
    connection_->SetConnectionString(u"Provider=SQLite;Data Source=" + folder_.NewDatabase("people.db"));
    connection_->Open();
    connection_->DbConnection().ExecuteScript(Utf8ToString(kGridPeopleTables));
    people_ = new TADOQuery(form_);
    people_->SetConnection(connection_);
    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY FROM PEOPLE ORDER BY ID");
    source_ = new TDataSource(form_);
    source_->SetDataSet(people_);

    view_ = NewView();
    view_->SetName(S("Grid1DBTableView1"));
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY", u"NOSUCH"})
      view_->CreateColumn()->DataBinding()->SetFieldName(field);
    view_->DataController()->SetKeyFieldNames(u"ID");
    view_->DataController()->SetDataSource(source_);
    people_->Open();
    people_->FieldByName(u"SURNAME")->SetDisplayLabel(u"Surname");
  }

  virtual TcxGridDBTableView* NewView() { return new TcxGridDBTableView(form_); }

  // A detail level under the people's level whose view lists each person's courses.
  TcxGridDBTableView* AddEducationDetail() {
    auto* edu = new TADOQuery(form_);
    edu->SetConnection(connection_);
    edu->SQL()->SetText(u"SELECT EDUID, PERSONID, PROGNAME FROM EDU ORDER BY PERSONID, EDUID");
    auto* eduSource = new TDataSource(form_);
    eduSource->SetDataSet(edu);
    auto* pattern = new TcxGridDBTableView(form_);
    grid_->RootLevel()->Items(0)->AddLevel()->SetGridView(pattern);
    for (const char16_t* field : {u"EDUID", u"PERSONID", u"PROGNAME"})
      pattern->CreateColumn()->DataBinding()->SetFieldName(field);
    pattern->DataController()->SetKeyFieldNames(u"EDUID");
    pattern->DataController()->SetDetailKeyFieldNames(u"PERSONID");
    pattern->DataController()->SetMasterKeyFieldNames(u"ID");
    pattern->DataController()->SetDataSource(eduSource);
    edu->Open();
    return pattern;
  }

  // A second detail level after APattern's: the same courses under another caption; the detail tabs
  // stand on top.
  TcxGridDBTableView* AddSecondDetail(TcxGridDBTableView* APattern) {
    auto* second = new TcxGridDBTableView(form_);
    TcxGridLevel* masterLevel = grid_->RootLevel()->Items(0);
    TcxGridLevel* secondLevel = masterLevel->AddLevel();
    secondLevel->SetGridView(second);
    second->Assign(APattern);
    masterLevel->Items(0)->SetCaption(u"Courses");
    secondLevel->SetCaption(u"Again");
    masterLevel->Options()->SetDetailTabsPosition(dtpTop);
    return second;
  }

  // Three more people whose surnames start with such characters, after one that starts with the
  // plain e: "еda" in Tver, the emoji's "Smile" in Oslo and the e with diaeresis's "lka" in Omsk.
  void AppendPeopleWithMarkedNames() {
    people_->AppendRecord({Variant(), Variant(String(u"\u0435da")), Variant(String(u"Tver"))});
    people_->AppendRecord({Variant(), Variant(String(kTypedEmoji) + u"Smile"), Variant(String(u"Oslo"))});
    people_->AppendRecord({Variant(), Variant(String(kTypedEWithDiaeresis) + u"lka"), Variant(String(u"Omsk"))});
  }
  // Person06 .. Person30 in City06 .. City30 after the five, in ID order.
  void AddNumberedPeople() {
    people_->Close();
    connection_->DbConnection().ExecuteScript(
        u"WITH RECURSIVE n(i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
        u"INSERT INTO PEOPLE SELECT i, printf('Person%02d', i), printf('City%02d', i) FROM n;");
    people_->Open();
  }
  TcxGridDBColumn* Column(const char16_t* AFieldName) { return view_->GetColumnByFieldName(AFieldName); }
  // Shows the form with the grid laid out at AWidth x AHeight, the people's columns in text editors,
  // as the program's default editors give them.
  void ShowLaidOut(int AWidth, int AHeight) {
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetPropertiesClassName(u"TcxTextEditProperties");
    grid_->SetBounds(0, 0, AWidth, AHeight);
    form_->Show();
    Pump();
  }
  // ShowLaidOut with plain rows: no scroll bars, no group-by box, the unbound column hidden and the
  // people's columns AIdWidth, ASurnameWidth and ACityWidth wide.
  void ShowPlainRows(int AIdWidth, int ASurnameWidth, int ACityWidth, int AWidth, int AHeight) {
    view_->OptionsView()->SetScrollBars(ssNone);
    view_->OptionsView()->SetGroupByBox(false);
    Column(u"NOSUCH")->SetVisible(false);
    Column(u"ID")->SetWidth(AIdWidth);
    Column(u"SURNAME")->SetWidth(ASurnameWidth);
    Column(u"CITY")->SetWidth(ACityWidth);
    ShowLaidOut(AWidth, AHeight);
  }
  // The grid's site focused, as a click gives it, on the cell of row ARow in AFieldName's column.
  void FocusCell(int ARow, const char16_t* AFieldName) {
    view_->Site()->SetFocus();
    view_->DataController()->ChangeFocusedRowIndex(ARow);
    Column(AFieldName)->SetFocused(true);
    Pump();
  }
  // The text in AFieldName of the focused record of the grid's focused view; "<none>" when no view,
  // no record or no such column has the focus.
  std::string FocusedText(const char16_t* AFieldName) {
    auto* view = dynamic_cast<TcxGridDBTableView*>(grid_->FocusedView());
    if (!view) return "<none>";
    TcxGridDBDataController* dc = view->DataController();
    const int row = dc->GetFocusedRowIndex();
    TcxGridDBColumn* column = view->GetColumnByFieldName(AFieldName);
    if (row < 0 || !column) return "<none>";
    String text;
    dc->GetRowDisplayText(dc->GetRowInfo(row), column->Index(), text);
    return StringToUtf8(text);
  }
  // What the view shows, row by row: a group row as "[its text]", a data row as its surname; every
  // group expanded first.
  std::vector<std::string> ShownRows() {
    TcxCustomGridTableViewData* data = view_->ViewData();
    for (int i = 0; i < data->RecordCount(); ++i)
      if (!data->Records(i)->IsData() && !data->Records(i)->Expanded()) data->Records(i)->SetExpanded(true);
    std::vector<std::string> rows;
    for (int i = 0; i < data->RecordCount(); ++i) {
      TcxCustomGridRecord* record = data->Records(i);
      if (record->IsData())
        rows.push_back(StringToUtf8(record->DisplayTexts(Column(u"SURNAME")->Index())));
      else
        rows.push_back("[" + StringToUtf8(static_cast<TcxGridGroupRow*>(record)->DisplayText()) + "]");
    }
    return rows;
  }
  // The values of a column in row order.
  std::vector<std::string> RowTexts(const char16_t* AFieldName) {
    TcxGridDBDataController* dc = view_->DataController();
    std::vector<std::string> texts;
    const int item = Column(AFieldName)->Index();
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      String text;
      dc->GetRowDisplayText(dc->GetRowInfo(row), item, text);
      texts.push_back(StringToUtf8(text));
    }
    return texts;
  }

  TTempFolder folder_;
  TADOConnection* connection_ = nullptr;
  TADOQuery* people_ = nullptr;
  TDataSource* source_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
};
