// How an edit in the data-aware inspector ends, driven through the input queue: the row keys
// writing the field without posting, leaving a new record, read-only arriving while the editor is
// open, the focus asked for by a field, and the data freed under the editor.
#include <gtest/gtest.h>

#include <string>

#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/ado/testing/TestConnection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Fields.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ModuleInit.h"

// Runs an inspector over a small real database table and follows typed text through three places:
// the open editor, the dataset's record buffer and the stored row. The fixture opens the data once
// per test, while Shown builds a fresh form and inspector on each call and leaves the keyboard in
// the FSTNAME editor. Tests that loop therefore delete the form and undo their changes to the
// shared dataset before the next pass. Field and Stored read the buffer and the table separately,
// which is how a written value is told from a posted one.
void RegisterAdoModules();

namespace {

// The keys are assigned in insertion order, so Petrov gets ID 1 and comes first under ORDER BY ID.
// Tests rely on that when they call Stored(1) for the current record.
const char* const kEditEndingsSchema = R"(
CREATE TABLE PERSON (ID INTEGER PRIMARY KEY AUTOINCREMENT, FSTNAME NVARCHAR(50), SECNAME NVARCHAR(50));
INSERT INTO PERSON (FSTNAME, SECNAME) VALUES ('Petrov', 'Ivan'), ('Sidorova', 'Anna');
)";

class DBInspEditEndingsTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    RegisterAdoModules();
    InitializeModules();
    connection = OpenTestConnection(&owner, folder, "edu.db");
    connection->DbConnection().ExecuteScript(Utf8ToString(kEditEndingsSchema));
    query = new TADOQuery(&owner);
    query->SetConnection(connection);
    query->SQL()->SetText(u"SELECT ID, FSTNAME, SECNAME FROM PERSON ORDER BY ID");
    source = new TDataSource(&owner);
    source->SetDataSet(query);
    // Opened before an inspector exists, so Shown attaches its inspector to an active dataset
    // already on Petrov's record.
    query->Open();
  }
  // Rows ID, FSTNAME, SECNAME; the focus on FSTNAME with its editor open.
  TdxDBInspector* Shown(TdxDBInspectorOptions options = kDefaultDBInspectorOptions) {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 400, 300);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* insp = new TdxDBInspector(form_);
    insp->SetBorderStyle(bsNone);
    insp->SetParent(form_);
    insp->SetBounds(10, 10, 300, 200);
    insp->SetDividerPos(100);
    insp->SetOptions(options);
    // A second focusable control, below the inspector (which ends at y = 210), so a test can move
    // the keyboard out of the inspector.
    other = new TEdit(form_);
    other->SetParent(form_);
    other->SetBounds(10, 220, 100, 20);
    insp->SetDataSource(source);
    form_->Show();
    Pump();
    insp->SetFocus();
    Pump();
    // Steps from the ID row to FSTNAME, the position the tests start from.
    Key(VK_DOWN);
    return insp;
  }
  // Reads the current record's buffer, so it sees a value as soon as the editor writes it, posted
  // or not.
  std::string Field(const char* name) { return StringToUtf8(query->FieldByName(Utf8ToString(name))->AsString()); }
  // The name as stored, not as the dataset holds it.
  std::string Stored(int id) {
    // A statement of its own on the connection bypasses the query's buffer. An ID with no row
    // gives an empty string.
    auto st = connection->DbConnection().Prepare(u"SELECT FSTNAME FROM PERSON WHERE ID = " +
                                                 IntToStr(id));
    st->Execute();
    return st->Next() ? StringToUtf8(VarToStr(st->Value(0))) : "";
  }
  static std::string EditorText(TdxDBInspector* insp) {
    // The marker keeps a closed editor distinct from an open one with empty text.
    return insp->InplaceEditor() ? StringToUtf8(insp->InplaceEditor()->Text()) : "<none>";
  }
  static std::string Focused(TdxDBInspector* insp) {
    return StringToUtf8(insp->FocusedRow()->Caption());
  }

  // Declared before owner because members are destroyed in reverse: the components under owner go
  // first, and the folder holding the database file last.
  TTempFolder folder;
  TComponent owner{nullptr};
  TADOConnection* connection = nullptr;
  TADOQuery* query = nullptr;
  TDataSource* source = nullptr;
  TEdit* other = nullptr;
};

TEST_F(DBInspEditEndingsTest, RowKeysWriteTheFieldAndLeaveTheRecordUnposted) {
  // Down on the last row is at the edge and stays; Down and Up elsewhere move on. Each writes what
  // was typed into the field and posts nothing.
  struct Case {
    UINT key;
    // Counted from the ID row as 0: 1 is FSTNAME, where Shown leaves the focus, and 2 needs one
    // more Down.
    int startRow;
    const char* field;
    const char* focusedAfter;
  } cases[] = {
      {VK_DOWN, 1, "FSTNAME", "SECNAME"},
      {VK_DOWN, 2, "SECNAME", "SECNAME"},
      {VK_UP, 2, "SECNAME", "FSTNAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto* insp = Shown();
    if (c.startRow == 2) Key(VK_DOWN);
    ASSERT_EQ(Focused(insp), c.field);
    const std::string before = Field(c.field);
    // Puts the caret after the existing text, so typing turns "Petrov" into "Petrov7" and matches
    // before + "7".
    Key(VK_END);
    SimulateText(u"7");
    Pump();
    Key(c.key);
    EXPECT_EQ(Focused(insp), c.focusedAfter);
    EXPECT_EQ(Field(c.field), before + "7");
    EXPECT_EQ(EditorText(insp), StringToUtf8(query->FieldByName(insp->FocusedRow()->Caption())->Text()));
    EXPECT_EQ(query->State(), dsEdit);
    EXPECT_EQ(Stored(1), "Petrov");
    // Drops the unposted edit, so the next case starts again from the stored names in browse
    // state.
    query->Cancel();
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

TEST_F(DBInspEditEndingsTest, LeavingATouchedNewRecordWritesItAndKeepsItInserting) {
  auto* insp = Shown();
  query->Append();
  Pump();
  ASSERT_EQ(query->State(), dsInsert);
  insp->SetFocus();
  Pump();
  // The appended record's field is empty, so the typed name alone is the whole value expected
  // later.
  SimulateText(u"Новиков");
  Pump();
  Click(other, 5, 5);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(query->State(), dsInsert);
  EXPECT_EQ(Field("FSTNAME"), "Новиков");
  query->Cancel();
}

TEST_F(DBInspEditEndingsTest, ReadOnlySetWhileTheEditorIsOpenRefusesEveryEditingKey) {
  // Each source of read-only, set after the editor opened on the row; then every way of changing
  // the text through the editor is refused and the record stays unedited.
  struct Source {
    const char* name;
    // Receives the inspector because the row to change belongs to it; the field's entry ignores it
    // and goes through the query.
    std::function<void(TdxDBInspector*)> set;
  } sources[] = {
      {"the row", [](TdxDBInspector* insp) { insp->FocusedRow()->SetReadOnly(true); }},
      {"the field", [&](TdxDBInspector*) { query->FieldByName(u"FSTNAME")->SetReadOnly(true); }},
  };
  struct Keys {
    const char* name;
    std::function<void()> press;
  } keys[] = {
      {"typed", [] { SimulateText(u"x"); }},
      {"Backspace", [] { SimulateKeyPress(VK_BACK); }},
      {"Delete", [] { SimulateKeyPress(VK_HOME); SimulateKeyPress(VK_DELETE); }},
      {"Ctrl+X", [] { SimulateKeyPress('A', 2); SimulateKeyPress('X', 2); }},
      {"Ctrl+V", [] { Clipboard()->SetAsText(u"pasted"); SimulateKeyPress('V', 2); }},
      {"Shift+Del", [] { SimulateKeyPress('A', 2); SimulateKeyPress(VK_DELETE, 1); }},
  };
  for (const Source& source : sources) {
    for (const Keys& key : keys) {
      SCOPED_TRACE(std::string(source.name) + ", " + key.name);
      auto* insp = Shown();
      ASSERT_EQ(EditorText(insp), "Petrov");
      source.set(insp);
      Pump();
      Key(VK_END);
      key.press();
      Pump();
      EXPECT_EQ(EditorText(insp), "Petrov");
      EXPECT_EQ(query->State(), dsBrowse);
      // Return gets a chance to write the editor's text, so the field is checked after it as well.
      Key(VK_RETURN);
      EXPECT_EQ(Field("FSTNAME"), "Petrov");
      query->Cancel();
      // The row's flag goes with the form, but the field belongs to the query shared by all
      // passes, so its flag must be reset by hand.
      query->FieldByName(u"FSTNAME")->SetReadOnly(false);
      delete form_;
      form_ = nullptr;
      Pump();
    }
  }
}

TEST_F(DBInspEditEndingsTest, AFieldAskedToTakeTheFocusFocusesItsRowWithTheEditor) {
  auto* insp = Shown();
  // With the focus outside, FocusControl has to bring the keyboard back as well as change the row.
  other->SetFocus();
  Pump();
  ASSERT_EQ(Focused(insp), "FSTNAME");
  query->FieldByName(u"SECNAME")->FocusControl();
  Pump();
  EXPECT_EQ(Focused(insp), "SECNAME");
  EXPECT_TRUE(insp->IsActive());
  EXPECT_EQ(EditorText(insp), "Ivan");
  EXPECT_EQ(insp->FocusedField(), query->FieldByName(u"SECNAME"));
  // No End key first: "Ivan!" also shows that the editor opened with the caret after the text and
  // nothing selected.
  SimulateText(u"!");
  Pump();
  EXPECT_EQ(EditorText(insp), "Ivan!");
}

TEST_F(DBInspEditEndingsTest, TheDataFreedUnderAnOpenEditorLeavesRowsShowingTheirNames) {
  // The editor holds typed text when the dataset, or only the data source, goes away; the
  // inspector goes on working with the keys, and paints.
  for (bool freeQuery : {true, false}) {
    SCOPED_TRACE(freeQuery ? "the dataset freed" : "the data source freed");
    // True only after the pass that deleted the dataset; the surviving data source is given the
    // new one.
    if (!query) {
      query = new TADOQuery(&owner);
      query->SetConnection(connection);
      query->SQL()->SetText(u"SELECT ID, FSTNAME, SECNAME FROM PERSON ORDER BY ID");
      source->SetDataSet(query);
      query->Open();
    }
    TdxDBInspector* insp = Shown();
    // The rows are now the two added by name, without one for ID, hence the count of 2 below.
    insp->SetDefaultFields(false);
    for (const char16_t* name : {u"FSTNAME", u"SECNAME"})
      static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()))->SetFieldName(name);
    insp->SetFocus();
    Pump();
    Key(VK_END);
    SimulateText(u"z");
    Pump();
    ASSERT_EQ(EditorText(insp), "Petrovz");
    if (freeQuery) {
      delete query;
      // Cleared so that the next pass sees the dataset is gone and builds another.
      query = nullptr;
    } else {
      delete source;
      source = nullptr;
    }
    Pump();
    // Losing the dataset leaves the inspector attached to its data source; losing the data source
    // must leave null, not a stale pointer.
    EXPECT_EQ(insp->DataSource(), freeQuery ? source : nullptr);
    for (UINT key : {VK_DOWN, VK_RETURN, VK_ESCAPE, VK_UP}) Key(key);
    SimulateText(u"q");
    Pump();
    insp->Repaint();
    ASSERT_EQ(insp->Count(), 2);
    EXPECT_EQ(StringToUtf8(TCustomdxInspectorControl::RowOf(insp->Items(0))->Caption()), "FSTNAME");
    EXPECT_EQ(StringToUtf8(TCustomdxInspectorControl::RowOf(insp->Items(0))->GetDisplayText()), "");
    delete form_;
    form_ = nullptr;
    Pump();
    // Restores what this pass deleted, as the top of the loop does for the dataset, so neither
    // pass depends on running first.
    if (!source) {
      source = new TDataSource(&owner);
      source->SetDataSet(query);
    }
  }
}

}  // namespace
