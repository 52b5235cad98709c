/*
 * Exercises the data-aware inspector over a query with two records: rows that follow the fields or
 * are placed by hand, editing and cancelling, the table of row classes, and what a form stream
 * keeps. The fixture prepares connection, query and data source; MakeDBInspector() then opens the
 * query, attaches the source and shows the form. Tests act through clicks, keys and focus changes,
 * and check both the inspector and the state of the query. With default fields on, rows 0 to 3 are
 * ID, FSTNAME, SECNAME and NOTE, and tests address them by these indexes; tests that place their
 * own rows turn default fields off first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/ado/testing/TestConnection.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/Fields.h"
#include "platform/rtl/ModuleInit.h"

void RegisterAdoModules();

namespace {

// Despite their names, FSTNAME holds the surname and SECNAME the given name. The records get their
// IDs in the order of insertion, so the query, sorted by ID, starts on "Петров" and Next() leads
// to "Сидорова".
const char* const kInspectorSchema = R"(
CREATE TABLE PERSON (ID INTEGER PRIMARY KEY AUTOINCREMENT, FSTNAME NVARCHAR(50), SECNAME NVARCHAR(50),
  NOTE NVARCHAR(20));
INSERT INTO PERSON (FSTNAME, SECNAME, NOTE) VALUES ('Петров', 'Иван', 'a'), ('Сидорова', 'Анна', 'b');
)";

class DBInspectorTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    // Registration comes before InitializeModules(), so that the ADO modules are among those it
    // initialises, and both come before the first connection is opened.
    RegisterAdoModules();
    InitializeModules();
    connection = OpenTestConnection(&owner, folder, "edu.db");
    connection->DbConnection().ExecuteScript(Utf8ToString(kInspectorSchema));
    // The query is only prepared here. It is opened in MakeDBInspector(), so a test can still
    // change the table before the records are read, or leave the query closed.
    query = new TADOQuery(&owner);
    query->SetConnection(connection);
    query->SQL()->SetText(u"SELECT ID, FSTNAME, SECNAME, NOTE FROM PERSON ORDER BY ID");
    source = new TDataSource(&owner);
    source->SetDataSet(query);
  }
  void TearDown() override {
    InspectorTest::TearDown();  // the inspector goes with its form, before the data
  }
  // With open false the data link stays inactive and the inspector gets no automatic rows. The
  // form owns both the inspector and the edit, so neither is freed separately unless a test wants
  // it out of the form.
  TdxDBInspector* MakeDBInspector(bool open = true) {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 400, 300);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* insp = new TdxDBInspector(form_);
    // The streaming tests find the inspector in the copied form by this name.
    insp->SetName(u"Card");
    insp->SetBorderStyle(bsNone);
    insp->SetParent(form_);
    insp->SetBounds(10, 10, 300, 200);
    insp->SetDividerPos(100);
    // A second control that can take the focus, for tests of what happens when the user leaves the
    // inspector.
    other = new TEdit(form_);
    other->SetParent(form_);
    other->SetBounds(10, 220, 100, 20);
    if (open) query->Open();
    insp->SetDataSource(source);
    form_->Show();
    Pump();
    return insp;
  }
  // Lists top-level nodes only: a row moved under another one does not appear, although RowCount()
  // still counts it.
  static std::vector<std::string> Captions(TdxDBInspector* insp) {
    std::vector<std::string> out;
    for (int i = 0; i < insp->Count(); ++i)
      out.push_back(StringToUtf8(TCustomdxInspectorControl::RowOf(insp->Items(i))->Caption()));
    return out;
  }
  // Gives the y for a click on a top-level row. Tests pair it with x = 200, which lies in the
  // value column because the divider is at 100.
  int RowMiddle(TdxDBInspector* insp, int index) {
    const RECT r = insp->GetNodeRect(insp->Items(index));
    return (r.top + r.bottom) / 2;
  }
  std::string Field(const char* name) {
    return StringToUtf8(query->FieldByName(Utf8ToString(name))->AsString());
  }

  // Members are destroyed in reverse order: owner goes before folder, and takes the connection
  // with it while the database file's folder still exists.
  TTempFolder folder;
  TComponent owner{nullptr};
  TADOConnection* connection = nullptr;
  TADOQuery* query = nullptr;
  TDataSource* source = nullptr;
  TEdit* other = nullptr;
};

TEST_F(DBInspectorTest, DefaultFieldsMakeOneRowPerVisibleFieldInFieldOrder) {
  auto* insp = MakeDBInspector();
  EXPECT_EQ(Captions(insp), (std::vector<std::string>{"ID", "FSTNAME", "SECNAME", "NOTE"}));
  // The caption is the display label, which is the field's name until one is set. The new label
  // and the hidden ID are checked after LayoutChanged(), which brings the rows in line with the
  // fields.
  query->FieldByName(u"SECNAME")->SetDisplayLabel(u"Имя");
  query->FieldByName(u"ID")->SetVisible(false);
  insp->LayoutChanged();
  EXPECT_EQ(Captions(insp), (std::vector<std::string>{"FSTNAME", "Имя", "NOTE"}));
  EXPECT_EQ(StringToUtf8(TCustomdxInspectorControl::RowOf(insp->Items(0))->GetDisplayText()), "Петров");
  // A node made by hand would belong to no field, so it is refused while the rows follow the
  // fields.
  EXPECT_THROW(insp->AddNode(), Exception);
  query->Close();
  EXPECT_EQ(insp->RowCount(), 0);  // an inactive link shows no automatic rows
  query->Open();
  EXPECT_EQ(insp->RowCount(), 4);  // reopening makes the dataset's fields afresh, ID visible again
  // Destroying the rows also turns default fields off; otherwise the next layout would make them
  // again.
  insp->DestroyRows();
  EXPECT_FALSE(insp->DefaultFields());
  EXPECT_EQ(insp->RowCount(), 0);
}

TEST_F(DBInspectorTest, PlacedRowsBindByNameAndAnUnknownNameShowsItself) {
  auto* insp = MakeDBInspector();
  insp->SetDefaultFields(false);
  auto* surname = static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()));
  surname->SetFieldName(u"FSTNAME");
  // A name without a field is no error. The row stays unbound, uses the name as its caption, shows
  // an empty text and takes no input.
  auto* missing = static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()));
  missing->SetFieldName(u"NOSUCH");
  EXPECT_EQ(surname->Field(), query->FieldByName(u"FSTNAME"));
  EXPECT_EQ(StringToUtf8(surname->GetDisplayText()), "Петров");
  EXPECT_EQ(surname->MaxLength(), 50);  // the string field's size
  EXPECT_EQ(missing->Field(), nullptr);
  EXPECT_EQ(StringToUtf8(missing->Caption()), "NOSUCH");
  EXPECT_EQ(StringToUtf8(missing->GetDisplayText()), "");
  EXPECT_FALSE(missing->CanModify());
  EXPECT_FALSE(missing->IsValidChar(u'x'));
  // The placed row holds a field and not a value, so moving to the second record changes its text
  // without binding it again.
  query->Next();
  Pump();
  EXPECT_EQ(StringToUtf8(surname->GetDisplayText()), "Сидорова");
}

TEST_F(DBInspectorTest, EnterWritesTheFieldWithoutPostingAndEscTwiceCancels) {
  auto* insp = MakeDBInspector();
  Click(insp, 200, RowMiddle(insp, 1));  // FSTNAME
  ASSERT_NE(insp->InplaceEditor(), nullptr);
  // End puts the caret behind the text, so the letter is appended: "Петров" becomes "Петрова".
  Key(VK_END);
  SimulateText(u"а");
  Pump();
  EXPECT_EQ(query->State(), dsEdit);      // the first change put the record into edit state
  EXPECT_EQ(Field("FSTNAME"), "Петров");  // typed text stays in the editor until saved
  Key(VK_RETURN);
  EXPECT_EQ(Field("FSTNAME"), "Петрова");
  EXPECT_EQ(query->State(), dsEdit);  // nothing posted
  EXPECT_EQ(insp->FocusedNode(), insp->Items(1));
  // Esc after typing reverts the editor, the record stays in edit state; the next Esc cancels it.
  SimulateText(u"zz");
  Pump();
  Key(VK_ESCAPE);
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Петрова");
  EXPECT_EQ(query->State(), dsEdit);
  // The cancel also takes back "Петрова", which Enter had written to the field but nobody had
  // posted; field and editor both return to the stored "Петров".
  Key(VK_ESCAPE);
  EXPECT_EQ(query->State(), dsBrowse);
  EXPECT_EQ(Field("FSTNAME"), "Петров");
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Петров");
}

// Read-only from each source, set on the shown control before the editor opens and while it is
// open: typed text, Backspace and Delete change neither the editor's value nor the record.
TEST_F(DBInspectorTest, ReadOnlyFromEverySourceRefusesTypingBeforeAndWhileEditing) {
  struct Case {
    const char* name;
    std::function<void(TdxDBInspector*)> set, reset;
  };
  // Each source of read-only has its own undo, because all passes share one inspector and one
  // record.
  const Case cases[] = {
      {"field", [&](TdxDBInspector*) { query->FieldByName(u"FSTNAME")->SetReadOnly(true); },
       [&](TdxDBInspector*) { query->FieldByName(u"FSTNAME")->SetReadOnly(false); }},
      {"source without auto edit", [&](TdxDBInspector*) { source->SetAutoEdit(false); },
       [&](TdxDBInspector*) { source->SetAutoEdit(true); }},
  };
  auto* insp = MakeDBInspector();
  for (const Case& c : cases) {
    for (bool whileOpen : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (whileOpen ? ", while the editor is open" : ", before"));
      if (!whileOpen) c.set(insp);
      // Going to another row first makes the click on FSTNAME open its editor anew, so in the
      // "before" passes the editor starts out under the read-only setting.
      Click(insp, 200, RowMiddle(insp, 2));
      Click(insp, 200, RowMiddle(insp, 1));  // FSTNAME
      ASSERT_NE(insp->InplaceEditor(), nullptr);
      if (whileOpen) c.set(insp);
      Key(VK_END);
      // The second character lies outside the basic plane and takes two UTF-16 units, so the
      // refusal is tried on a surrogate pair as well as on a plain letter.
      SimulateText(u"x\U0001F600");
      Pump();
      Key(VK_BACK);
      Key(VK_HOME);
      Key(VK_DELETE);
      Key(VK_RETURN);
      EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Петров");
      EXPECT_EQ(Field("FSTNAME"), "Петров");
      // Browse state shows that the keys did not even begin an edit, which is more than an
      // unchanged text would show.
      EXPECT_EQ(query->State(), dsBrowse);
      c.reset(insp);
      // Runs only if a check above has failed, and keeps that failure from spoiling the next pass.
      if (query->State() != dsBrowse) query->Cancel();
    }
  }
}

TEST_F(DBInspectorTest, NoCancelKeepsTheRecordOnTheSecondEsc) {
  auto* insp = MakeDBInspector();
  // The option is added to the current set, because SetOptions() replaces the whole set and would
  // drop the defaults.
  TdxDBInspectorOptions options = insp->Options();
  options.Include(dioNoCancel);
  insp->SetOptions(options);
  Click(insp, 200, RowMiddle(insp, 2));
  SimulateText(u"x");
  Pump();
  // The first Esc reverts the typed text. The second would cancel the record by default, but with
  // dioNoCancel the record stays in edit state.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(query->State(), dsEdit);
}

TEST_F(DBInspectorTest, LeavingWritesPendingTextOrCancelsAnUntouchedInsert) {
  auto* insp = MakeDBInspector();
  Click(insp, 200, RowMiddle(insp, 3));  // NOTE
  SimulateText(u"q");
  Pump();
  // Losing the focus saves the pending text as Enter would: the field changes and the record stays
  // in edit state.
  other->SetFocus();
  Pump();
  EXPECT_EQ(query->State(), dsEdit);
  EXPECT_NE(Field("NOTE"), "a");  // the pending text was written, not posted
  query->Cancel();
  // A fresh insert left without a change is cancelled.
  insp->SetFocus();
  Pump();
  // The focus is back in the inspector before the insert, so that moving to the other edit counts
  // as leaving it. Nothing was typed into the new record, so it is dropped and the count stays at
  // 2.
  query->Insert();
  Pump();
  other->SetFocus();
  Pump();
  EXPECT_EQ(query->State(), dsBrowse);
  EXPECT_EQ(query->RecordCount(), 2);
}

TEST_F(DBInspectorTest, ARecordChangeReloadsTheEditorOnlyForItsField) {
  auto* insp = MakeDBInspector();
  Click(insp, 200, RowMiddle(insp, 1));
  ASSERT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Петров");
  query->Edit();
  // A change in another field must not touch the open editor. The later change of FSTNAME, the
  // editor's own field, must reach it.
  query->FieldByName(u"SECNAME")->SetAsString(u"Пётр");
  Pump();
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Петров");
  query->FieldByName(u"FSTNAME")->SetAsString(u"Иванов");
  Pump();
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Иванов");
  // Cancel drops both changes. Moving to the next record then concerns every field, so the editor
  // loads the second surname.
  query->Cancel();
  query->Next();
  Pump();
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Сидорова");
}

TEST_F(DBInspectorTest, OptionsSetTheEngineWordWithTabsAndTabThroughSwapped) {
  auto* insp = MakeDBInspector();
  // The word for the default options. Each later call replaces the whole set, so nothing of 110
  // remains in the values that follow.
  EXPECT_EQ(insp->OptionFlags(), 110);
  insp->SetOptions(TdxDBInspectorOptions{dioTabs});
  EXPECT_EQ(insp->OptionFlags(), 4096);
  insp->SetOptions(TdxDBInspectorOptions{dioTabThrough, dioCancelOnExit, dioNoCancel});
  // Three options are set but the word holds a single bit, so not every option has a bit of its
  // own in it.
  EXPECT_EQ(insp->OptionFlags(), 2048);
}

TEST_F(DBInspectorTest, RowClassRegistrationKeepsTheFirstOfEqualPriorities) {
  TClass first = TdxInspectorTextRow::StaticClass(), second = TdxInspectorRow::StaticClass();
  // Builds a registration callback that claims memo data fields for a class at a given priority
  // and leaves the entry alone for other fields. It never looks at the entry's present priority,
  // so the comparison under test is made by the registry.
  auto offer = [](TClass cls, int priority) {
    return [cls, priority](TFieldType type, TFieldKind kind, TdxDBRowClassEntry& c) {
      if (type == ftMemo && kind == fkData) c = TdxDBRowClassEntry{cls, priority};
    };
  };
  ResetDBRowClasses();  // from the table as it is before any kind registers
  RegisterDBRowClasses(offer(first, 0));
  // A field without a dataset is enough, as the choice goes by field type and kind.
  TMemoField probe(nullptr);
  // Priority 0 does not displace the plain row: an offer has to exceed the priority in force, not
  // equal it.
  EXPECT_EQ(GetRowClassForField(&probe), TdxInspectorDBRow::StaticClass());
  RegisterDBRowClasses(offer(first, 1));
  RegisterDBRowClasses(offer(second, 1));
  // Both offers have priority 1. The first beat the plain row, and the second only equals the
  // first, so it changes nothing.
  EXPECT_EQ(GetRowClassForField(&probe), first);
  ResetDBRowClasses();
  EXPECT_EQ(GetRowClassForField(&probe), TdxInspectorDBRow::StaticClass());
  // The table outlives this test, so the standard kinds are put back for the tests that run after
  // it.
  RegisterDefaultDBRowKinds();
  EXPECT_EQ(GetRowClassForField(&probe), TdxInspectorDBMemoRow::StaticClass());
}

}  // namespace

namespace {

TEST_F(DBInspectorTest, MaskAndMemoRowsEditTheirFieldsThroughTheirOwnEditors) {
  // Done before MakeDBInspector() opens the query, so the records are read with the new value.
  connection->DbConnection().ExecuteScript(u"UPDATE PERSON SET NOTE = '12'");  // fits the mask below
  auto* insp = MakeDBInspector();
  insp->SetDefaultFields(false);
  // The mask asks for two digits and stores no literals. It is set before the row is placed, so
  // the row finds it when it binds.
  query->FieldByName(u"NOTE")->SetEditMask(u"00;0;_");
  auto* mask = static_cast<TdxInspectorDBMaskRow*>(insp->AddRow(TdxInspectorDBMaskRow::StaticClass()));
  mask->SetFieldName(u"NOTE");
  auto* memo = static_cast<TdxInspectorDBMemoRow*>(insp->AddRow(TdxInspectorDBMemoRow::StaticClass()));
  memo->SetFieldName(u"SECNAME");
  EXPECT_EQ(StringToUtf8(mask->EditMask()), "00;0;_");  // the field's mask by default
  Click(insp, 200, RowMiddle(insp, 0));
  TdxInplaceEdit* maskEditor = insp->InplaceEditor();
  ASSERT_NE(maskEditor, nullptr);
  EXPECT_EQ(maskEditor->EditClass(), TdxInspectorMaskEdit::StaticEditClass());
  Key(VK_HOME);          // the click put the caret at the end of the full mask
  // Typing overwrites from the start of "12": the 4 replaces the 1, the x is refused without
  // moving the caret, and the 2 replaces the 2, which gives "42".
  SimulateText(u"4x2");  // the mask takes digits only
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(Field("NOTE"), "42");
  // Down leaves the mask row and opens the memo row's editor, which is of a different class.
  Key(VK_DOWN);
  ASSERT_NE(insp->InplaceEditor(), nullptr);
  EXPECT_EQ(insp->InplaceEditor()->EditClass(), TdxInspectorMemoEdit::StaticEditClass());
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "Иван");
  Key(VK_END);
  SimulateText(u"ов");
  Pump();
  other->SetFocus();  // Up moves inside a memo: leaving the control writes the text
  Pump();
  EXPECT_EQ(Field("SECNAME"), "Иванов");
  EXPECT_EQ(query->State(), dsEdit);
}

// These rows carry their own text and mask and are bound to no field, so the query stays closed.
// The line break inside the memo text must survive unchanged.
TEST_F(DBInspectorTest, TextKindsKeepTheirValueInText) {
  auto* c = MakeDBInspector(false);
  c->SetDefaultFields(false);
  auto* memo = static_cast<TdxInspectorTextMemoRow*>(c->AddRow(TdxInspectorTextMemoRow::StaticClass()));
  memo->SetText(u"одна\r\nдве");
  EXPECT_EQ(StringToUtf8(memo->GetMemoText()), "одна\r\nдве");
  auto* mask = static_cast<TdxInspectorTextMaskRow*>(c->AddRow(TdxInspectorTextMaskRow::StaticClass()));
  mask->SetEditMask(u"000;0;_");
  mask->SetText(u"12");
  EXPECT_TRUE(mask->IsEditMaskStored());
  auto* copy = static_cast<TdxInspectorTextMaskRow*>(c->AddRow(TdxInspectorTextMaskRow::StaticClass()));
  // Assign() has to carry over the mask that was set on the row itself, the one IsEditMaskStored()
  // reports.
  copy->Assign(mask);
  EXPECT_EQ(StringToUtf8(copy->EditMask()), "000;0;_");
}

}  // namespace

#include "platform/classes/FormResources.h"
#include "platform/forms/ImgList.h"

namespace {

TEST_F(DBInspectorTest, TheFormKeepsPlacedRowsAndTheirTreeThroughItsDataProperty) {
  auto* insp = MakeDBInspector();
  insp->SetDefaultFields(false);
  const char* names[] = {"FSTNAME", "SECNAME", "NOTE"};
  for (const char* name : names)
    static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()))
        ->SetFieldName(Utf8ToString(name));
  // Rows() keeps the order in which rows were added, whatever their place in the tree, so index 0
  // still means FSTNAME after the first move. The result is SECNAME, then FSTNAME with NOTE below
  // it: three rows, two of them at the top level.
  insp->Rows(2)->Node()->MoveTo(insp->Rows(0)->Node(), inaAddChild);  // NOTE under FSTNAME
  insp->Rows(1)->Node()->MoveTo(insp->Rows(0)->Node(), inaInsert);    // SECNAME first
  // Takes the edit out of the form before it is written, and clears the pointer, which would
  // otherwise dangle.
  delete other;
  other = nullptr;
  TMemoryStream stream;
  WriteComponent(&stream, form_);
  // Writing leaves the position at the end of the stream; reading has to start from the beginning.
  stream.SetPosition(0);
  TForm* copy = NewForm<TForm>(nullptr);
  ReadComponent(&stream, copy);
  auto* read = dynamic_cast<TdxDBInspector*>(copy->FindComponent(u"Card"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->RowCount(), 3);
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(StringToUtf8(TCustomdxInspectorControl::RowOf(read->Items(0))->GetFieldName()), "SECNAME");
  TdxInspectorNode* surname = read->Items(1);
  EXPECT_EQ(StringToUtf8(TCustomdxInspectorControl::RowOf(surname)->GetFieldName()), "FSTNAME");
  ASSERT_EQ(surname->Count(), 1);
  EXPECT_EQ(StringToUtf8(TCustomdxInspectorControl::RowOf(surname->Items(0))->GetFieldName()), "NOTE");
  EXPECT_TRUE(surname->Expanded());
  delete copy;
}

// What the form keeps of the inspector's own look, its image list and a row's password character.
TEST_F(DBInspectorTest, TheFormKeepsTheLookTheImagesAndARowsPasswordChar) {
  auto* insp = MakeDBInspector();
  insp->SetDefaultFields(false);
  delete other;
  other = nullptr;
  auto* images = new TImageList(form_, 16, 16);
  // The list needs a name, because the stream holds the inspector's reference to it as a name.
  images->SetName(u"Pics");
  insp->SetImages(images);
  insp->SetFlat(true);
  insp->SetGridColor(clRed);
  insp->AddRow(TdxInspectorDBRow::StaticClass())->SetPasswordChar(u'*');
  TMemoryStream stream;
  WriteComponent(&stream, form_);
  stream.SetPosition(0);
  std::unique_ptr<TForm> copy(NewForm<TForm>(nullptr));
  ReadComponent(&stream, copy.get());
  // The image list comes back with the form, and the reference is resolved to it by its name.
  auto* copyImages = dynamic_cast<TImageList*>(copy->FindComponent(u"Pics"));
  ASSERT_NE(copyImages, nullptr);
  auto* read = dynamic_cast<TdxDBInspector*>(copy->FindComponent(u"Card"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->BorderStyle(), bsNone);
  EXPECT_TRUE(read->Flat());
  EXPECT_EQ(read->GridColor(), clRed);
  // The reference must lead to the copy's own list, not to the list of the form that was written.
  EXPECT_EQ(read->Images(), copyImages);
  ASSERT_EQ(read->RowCount(), 1);
  EXPECT_EQ(read->Rows(0)->PasswordChar(), u'*');
}

}  // namespace

TEST_F(DBInspectorTest, DefaultFieldsOffOrDestroyRowsFreesTheAutomaticRows) {
  auto* insp = MakeDBInspector();
  ASSERT_EQ(insp->RowCount(), 4);
  insp->SetDefaultFields(false);
  EXPECT_EQ(insp->RowCount(), 0);
  EXPECT_EQ(insp->Count(), 0);
  // The query stayed open, so turning the property on again makes the rows from its fields at
  // once.
  insp->SetDefaultFields(true);
  EXPECT_EQ(Captions(insp), (std::vector<std::string>{"ID", "FSTNAME", "SECNAME", "NOTE"}));
  insp->DestroyRows();
  EXPECT_FALSE(insp->DefaultFields());
  EXPECT_EQ(insp->RowCount(), 0);
  // A layout is where rows are made to match the fields, so it would bring them back if
  // DestroyRows() had left default fields on.
  insp->LayoutChanged();
  EXPECT_EQ(insp->RowCount(), 0) << "the automatic rows stay gone";
}

// While the rows follow the fields, a row a caller adds would be freed by the next field sync (it is
// bound to no field): the call is refused and adds nothing, as the grid refuses a hand-made column.
TEST_F(DBInspectorTest, RowsAddedByHandAreRefusedWhileTheRowsFollowTheFields) {
  auto* insp = MakeDBInspector();
  ASSERT_EQ(insp->RowCount(), 4);
  // Taken before the attempts, on both the form and the inspector, so a half-made row would be
  // noticed whichever of the two owned it.
  const int formComponents = form_->ComponentCount();
  const int inspectorComponents = insp->ComponentCount();
  // Both ways of adding a row go through the same checks by way of member pointers.
  const std::pair<const char*, TdxInspectorRow* (TCustomdxInspectorControl::*)(TClass)> adders[] = {
      {"AddRow", &TCustomdxInspectorControl::AddRow},
      {"AddRowOfClass", &TCustomdxInspectorControl::AddRowOfClass}};
  for (const auto& [name, add] : adders)
    for (const bool inUpdate : {false, true}) {
      SCOPED_TRACE(std::string(name) + (inUpdate ? " inside BeginUpdate" : ""));
      // Inside an update the refusal must come from the call itself, not be put off until
      // EndUpdate().
      if (inUpdate) insp->BeginUpdate();
      try {
        (insp->*add)(TdxInspectorDBRow::StaticClass());
        // Reached only if no exception was thrown. It records the failure and lets the pass go on,
        // so BeginUpdate() still gets its EndUpdate().
        ADD_FAILURE() << "the row is refused";
      } catch (const Exception& e) {
        EXPECT_EQ(StringToUtf8(e.Message()), "DefaultFields property should be set to False");
      }
      if (inUpdate) insp->EndUpdate();
      EXPECT_EQ(Captions(insp), (std::vector<std::string>{"ID", "FSTNAME", "SECNAME", "NOTE"}));
      EXPECT_EQ(form_->ComponentCount(), formComponents) << "no row left behind";
      EXPECT_EQ(insp->ComponentCount(), inspectorComponents) << "no row left behind";
    }
  insp->SetDefaultFields(false);
  auto* placed = static_cast<TdxInspectorDBRow*>(insp->AddRowOfClass(TdxInspectorDBRow::StaticClass()));
  placed->SetFieldName(u"NOTE");
  EXPECT_EQ(Captions(insp), (std::vector<std::string>{"NOTE"}))
      << "placed rows are added once the fields lead no more";
}

TEST_F(DBInspectorTest, AStringFieldsSizeLimitsTheEditorUnlessTheRowSetsItsOwn) {
  auto* insp = MakeDBInspector();
  ASSERT_EQ(query->FieldByName(u"NOTE")->Size(), 20);
  // Types 30 digits behind the present text, more than either limit allows, and writes the result
  // with Enter.
  auto typeInto = [&](int index) {
    insp->SetFocus();
    insp->SetFocusedNode(insp->Items(index));
    Pump();
    Key(VK_END);
    SimulateText(u"123456789012345678901234567890");
    Pump();
    Key(VK_RETURN);
  };
  typeInto(3);
  // The field's size of 20 leaves room for 19 digits after the "a".
  EXPECT_EQ(Field("NOTE"), "a1234567890123456789");
  TCustomdxInspectorControl::RowOf(insp->Items(3))->SetMaxLength(5);
  // Brings back the stored "a", so the second run starts from the same text. The row's own limit
  // of 5 then leaves room for four digits.
  query->Cancel();
  typeInto(3);
  EXPECT_EQ(Field("NOTE"), "a1234");
}
