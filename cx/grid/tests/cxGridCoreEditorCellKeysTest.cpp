// The core editors in grid cells, driven by the keys their own rules name: Space on a check box
// cell (with the cell's editor closed and open), Up and Down in an open spin cell and Esc, and the
// drop-down keys, Esc and Enter in an open combo box cell; what reaches the record.
#include <functional>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "platform/win/Input.h"

namespace grid_core_editor_cell_keys {

// Builds on the thirty-person controller fixture by adding two integer columns, then sends real
// key messages through the focused cell and looks at three things: the editor's own state, the
// focused record and the dataset field. SetUp must finish reopening the query before a test gives
// a column its editor class, and a test sets that class before it focuses the cell. Exceptions
// that reach Application are collected in errors_ while the keys are handled, and TearDown turns
// them into a failure.
class CxGridCoreEditorCellKeysTest : public CxGridControllerTest {
 protected:
  // The query is closed while the table and its SQL change, and the new columns are bound before
  // it opens again. The column defaults fill the existing rows too, so each person starts with
  // ACTIVE 0 and AGE 30, the values the tests count from.
  void SetUp() override {
    CxGridControllerTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(
        u"ALTER TABLE PEOPLE ADD COLUMN ACTIVE INTEGER DEFAULT 0; ALTER TABLE PEOPLE ADD COLUMN AGE INTEGER "
        u"DEFAULT 30;");
    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, ACTIVE, AGE FROM PEOPLE ORDER BY ID");
    for (const char16_t* field : {u"ACTIVE", u"AGE"}) {
      auto* column = view_->CreateColumn();
      column->DataBinding()->SetFieldName(field);
      column->SetWidth(60);
    }
    people_->Open();
    // An exception raised while a key is handled may end in the application's handler instead of
    // the test body, so it is kept here for TearDown to report.
    Application->OnException = [this](TObject*, Exception& E) {
      errors_.push_back(StringToUtf8(E.Message()));
    };
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken off before the fixture goes away. The
    // front() below is evaluated only when the check fails, that is when the list has an entry.
    Application->OnException = nullptr;
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    CxGridControllerTest::TearDown();
  }
  void FocusCell(const char16_t* AField, int ARecord = 0) {
    Controller()->FocusRecord(ARecord);
    Controller()->SetFocusedItem(Column(AField));
    Pump();
  }
  // Moves the dataset to its first record before reading, so it is not a passive look. The
  // ImmediatePost test, which has to see the record as the open editor left it, reads the field
  // directly instead.
  int FieldOfFirst(const char16_t* AField) {
    people_->First();
    return people_->FieldByName(AField)->AsInteger();
  }
  TcxCustomEdit* Edit() { return Editing()->Edit(); }
  // Edit() may be null before a cell has been edited, so it is tested first.
  bool EditorOpen() { return Edit() && Edit()->Visible() && Editing()->IsEditing(); }

  std::vector<std::string> errors_;
};

TEST_F(CxGridCoreEditorCellKeysTest, SpaceTogglesACheckBoxCellOnceWhetherItsEditorIsOpenOrNot) {
  Column(u"ACTIVE")->SetPropertiesClass(TcxCheckBoxProperties::StaticClass());
  auto* properties = static_cast<TcxCheckBoxProperties*>(Column(u"ACTIVE")->Properties());
  // ACTIVE is an integer field, so the two states are tied to the numbers that the record is later
  // compared with.
  properties->SetValueChecked(1);
  properties->SetValueUnchecked(0);
  FocusCell(u"ACTIVE");
  ASSERT_FALSE(EditorOpen());
  // No editor is open yet: this one key has to open it and also reach it. If it were handled
  // twice, the box would be back at unchecked.
  Key(VK_SPACE);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(static_cast<TcxCheckBox*>(Edit())->State(), cbsChecked)
      << "the key that opened the cell toggles it";
  Key(VK_SPACE);
  EXPECT_EQ(static_cast<TcxCheckBox*>(Edit())->State(), cbsUnchecked) << "Space in the open editor";
  // The third toggle ends on checked, which differs from the stored default 0, so the read below
  // shows that the value was written. FieldOfFirst returns to the first record whatever row Down
  // has made current.
  Key(VK_SPACE);
  Key(VK_DOWN);
  EXPECT_EQ(FieldOfFirst(u"ACTIVE"), 1);
}

TEST_F(CxGridCoreEditorCellKeysTest, UpAndDownStepAnOpenSpinCellAndEscLeavesTheRecordAlone) {
  Column(u"AGE")->SetPropertiesClass(TcxSpinEditProperties::StaticClass());
  FocusCell(u"AGE");
  Key(VK_RETURN);
  ASSERT_TRUE(EditorOpen());
  auto* spin = static_cast<TcxSpinEdit*>(Edit());
  // 30 goes to 31, 32 and back to 31. Ending away from 30 matters, because otherwise the check
  // after Esc could not tell a discarded value from a written one.
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_DOWN);
  EXPECT_EQ(spin->Text(), u"31");
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 0) << "the arrows stayed in the editor";
  Key(VK_ESCAPE);
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(FieldOfFirst(u"AGE"), 30);

  Key(VK_RETURN);
  ASSERT_TRUE(EditorOpen());
  // One step from the record's 30 gives 31. Had the text abandoned with Esc survived, the result
  // would be 32.
  Key(VK_UP);
  Key(VK_RETURN);
  EXPECT_EQ(FieldOfFirst(u"AGE"), 31);
}

TEST_F(CxGridCoreEditorCellKeysTest, TheDropDownKeysOfAComboCellCloseTheListBeforeTheEditor) {
  Column(u"CITY")->SetPropertiesClass(TcxComboBoxProperties::StaticClass());
  auto* properties = static_cast<TcxComboBoxProperties*>(Column(u"CITY")->Properties());
  for (const char16_t* city : {u"Omsk", u"Oslo", u"Tver"}) properties->Items()->Add(city);
  FocusCell(u"CITY");  // Orlova lives in Oslo
  Key(VK_RETURN);
  ASSERT_TRUE(EditorOpen());
  auto* combo = static_cast<TcxComboBox*>(Edit());
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  // Moves the list from Oslo to Tver, so the Esc that follows has a choice to undo as well as a
  // list to close.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(EditorOpen()) << "Esc closed the list only";
  EXPECT_EQ(combo->Text(), u"Oslo");
  Key(VK_F4);
  Key(VK_DOWN);
  // With the list down, Enter takes Tver and closes the list. The editor needs the second Enter
  // below to hand the value to the record.
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), u"Tver");
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 0);
  Key(VK_RETURN);
  people_->First();
  EXPECT_EQ(people_->FieldByName(u"CITY")->AsString(), u"Tver");
}

// With ImmediatePost each editor writes the value its key gave to the record at once, the cell's
// editor still open; without it the record waits for the editor to close.
TEST_F(CxGridCoreEditorCellKeysTest, ImmediatePostWritesTheKeysValueWhileTheEditorStaysOpen) {
  // One editor to try. SetUp may be null when the properties need nothing more, and Keys must
  // change the value yet leave the editor open. Before and After are the field's text without and
  // with ImmediatePost.
  struct TCase {
    const char* Name;
    const char16_t* Field;
    TClass Properties;
    std::function<void(TcxCustomEditProperties*)> SetUp;
    std::function<void()> Keys;
    const char16_t* Before;
    const char16_t* After;
  };
  const TCase cases[] = {
      {"check box", u"ACTIVE", TcxCheckBoxProperties::StaticClass(),
       [](TcxCustomEditProperties* p) {
         static_cast<TcxCheckBoxProperties*>(p)->SetValueChecked(1);
         static_cast<TcxCheckBoxProperties*>(p)->SetValueUnchecked(0);
       },
       [this] {
         Key(VK_RETURN);
         Key(VK_SPACE);
       },
       u"0", u"1"},
      {"spin edit", u"AGE", TcxSpinEditProperties::StaticClass(), nullptr,
       [this] {
         Key(VK_RETURN);
         Key(VK_UP);
       },
       u"30", u"31"},
      {"combo box", u"CITY", TcxComboBoxProperties::StaticClass(),
       [](TcxCustomEditProperties* p) {
         for (const char16_t* city : {u"Omsk", u"Oslo", u"Tver"})
           static_cast<TcxComboBoxProperties*>(p)->Items()->Add(city);
       },
       [this] {
         Key(VK_RETURN);
         Key(VK_F4);
         Key(VK_DOWN);
         Key(VK_RETURN);
       },
       u"Oslo", u"Tver"},
  };
  for (const TCase& c : cases) {
    for (bool immediate : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Name << (immediate ? " with" : " without") << " ImmediatePost");
      Column(c.Field)->SetPropertiesClass(c.Properties);
      TcxCustomEditProperties* properties = Column(c.Field)->Properties();
      if (c.SetUp) c.SetUp(properties);
      properties->SetImmediatePost(immediate);
      FocusCell(c.Field);
      c.Keys();
      ASSERT_TRUE(EditorOpen());
      // Read without moving the dataset and before the editor closes, since either could write the
      // value and hide the difference between the two passes.
      EXPECT_EQ(people_->FieldByName(c.Field)->AsString(), immediate ? c.After : c.Before);
      // Drops both the editor and the unposted changes to the record. The passes share one record,
      // so a leftover value would spoil the next starting point.
      Key(VK_ESCAPE);
      Key(VK_ESCAPE);
      people_->Cancel();
    }
  }
}

}  // namespace grid_core_editor_cell_keys
