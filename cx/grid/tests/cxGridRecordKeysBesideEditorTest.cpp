// The record keys of a record-based view (Insert, Delete, Ctrl+Delete) typed on a shown grid, with
// the focused cell's editor open and without it: which records they insert or delete, and what the
// confirmation asks.
#include <string>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace record_keys_editor_test {

// Types record keys into a shown five-person grid and compares the confirmation, the focused
// record and the dataset with what is expected. The parameterized test takes a row of the case
// table, focuses Belov, opens the editor if asked and sends one key; a message box hook supplies
// the answer and records the question. A second test leaves an edited record by several keys in
// turn and checks that the typed city was stored.
struct TKeyCase {
  const char* name;
  bool editorOpen;
  UINT key;
  UINT modifiers;
  int answer;              // the confirmation's answer
  const char* asked;       // the confirmation's text; "" when none is asked
  int peopleLeft;          // records of the dataset afterwards
  bool inserting;          // a new record is being inserted afterwards
  // Compared only when no insert is pending, so the insert cases leave it empty.
  const char* focusedSurname;
};

class CxGridRecordKeysBesideEditorTest : public CxGridDBTableViewTest,
                                         public ::testing::WithParamInterface<TKeyCase> {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 360, 240);
    SetMessageBoxHook([this](const String& AText, const String& ACaption, UINT) {
      // Appended rather than assigned, so a confirmation shown twice gives a doubled text and
      // fails the comparison.
      asked_ += StringToUtf8(ACaption) + ": " + StringToUtf8(AText);
      return answer_;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before the base class tears down.
    SetMessageBoxHook(nullptr);
    CxGridDBTableViewTest::TearDown();
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  bool Inserting() { return (view_->DataController()->GetEditState() & dceInsert) != 0; }

  std::string asked_;
  int answer_ = IDOK;
};

TEST_P(CxGridRecordKeysBesideEditorTest, KeyActsOnRecords) {
  const TKeyCase& c = GetParam();
  answer_ = c.answer;
  FocusCell(1, u"SURNAME");
  ASSERT_EQ(FocusedText(u"SURNAME"), "Belov");
  if (c.editorOpen) {
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_NE(Editing()->Edit(), nullptr);
    ASSERT_TRUE(Editing()->Edit()->Focused());
  }
  Key(c.key, c.modifiers);
  Pump();
  EXPECT_EQ(asked_, c.asked);
  EXPECT_EQ(people_->RecordCount(), c.peopleLeft);
  EXPECT_EQ(Inserting(), c.inserting);
  if (!c.inserting) {
    EXPECT_EQ(FocusedText(u"SURNAME"), c.focusedSurname);
  }
  // Plain Delete with the editor open belongs to the text: no question, still five people and the
  // editor stays open. With Ctrl the same key reaches the record, and four are left.
  if (c.editorOpen && c.modifiers == 0 && c.key == VK_DELETE) {
    EXPECT_TRUE(Editing()->IsEditing()) << "the editor takes Delete";
  }
  // Reopening reads the records afresh, so a deletion made only in memory would show up here. A
  // pending insert was never posted, hence the insert cases still expect 5.
  people_->Close();
  people_->Open();
  EXPECT_EQ(people_->RecordCount(), c.peopleLeft) << "what the database holds";
}

constexpr UINT kCtrl = 2;
constexpr const char* kAskOne = "Confirm: Delete record?";

// The case name becomes part of the test's name, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, CxGridRecordKeysBesideEditorTest,
    ::testing::Values(
        TKeyCase{"DeleteNoEditor", false, VK_DELETE, 0, IDOK, kAskOne, 4, false, "Abramov"},
        TKeyCase{"DeleteInEditorStaysInEditor", true, VK_DELETE, 0, IDOK, "", 5, false, "Belov"},
        TKeyCase{"CtrlDeleteNoEditor", false, VK_DELETE, kCtrl, IDOK, kAskOne, 4, false, "Abramov"},
        TKeyCase{"CtrlDeleteInEditor", true, VK_DELETE, kCtrl, IDOK, kAskOne, 4, false, "Abramov"},
        TKeyCase{"CtrlDeleteInEditorCancelled", true, VK_DELETE, kCtrl, IDCANCEL, kAskOne, 5, false, "Belov"},
        TKeyCase{"InsertNoEditor", false, VK_INSERT, 0, IDOK, "", 5, true, ""},
        TKeyCase{"InsertInEditor", true, VK_INSERT, 0, IDOK, "", 5, true, ""}),
    [](const ::testing::TestParamInfo<TKeyCase>& info) { return info.param.name; });

// Keys that leave the record from an open editor in which a value was typed: the value reaches the
// database, whichever key the record is left with.
TEST_F(CxGridRecordKeysBesideEditorTest, KeysLeavingTheRecordFromAnOpenEditorPostTheTypedValue) {
  struct TLeave {
    const char* name;
    UINT key, modifiers;
    const char* focusedAfter;
  };
  // Together these let Tab and Enter step on from CITY, the last cell, into the next record: from
  // Belov to Abramov.
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  view_->OptionsBehavior()->SetFocusCellOnCycle(true);
  view_->OptionsBehavior()->SetGoToNextCellOnEnter(true);
  const char* city = "Lyon";
  for (const TLeave& c : {TLeave{"Down", VK_DOWN, 0, "Abramov"}, TLeave{"Up", VK_UP, 0, "Orlova"},
                          TLeave{"PageDown", VK_NEXT, 0, "Kim"}, TLeave{"PageUp", VK_PRIOR, 0, "Orlova"},
                          TLeave{"Tab on the last cell", VK_TAB, 0, "Abramov"},
                          TLeave{"Enter on the last cell", VK_RETURN, 0, "Abramov"}}) {
    SCOPED_TRACE(c.name);
    FocusCell(1, u"CITY");
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    // Alternates the value, Riga first, then Lyon, so each pass types something other than what
    // the previous one stored and a lost edit can't pass unnoticed. The std::string makes this a
    // comparison of text, not of pointers.
    city = std::string(city) == "Lyon" ? "Riga" : "Lyon";
    SimulateText(Utf8ToString(city));
    Pump();
    Key(c.key, c.modifiers);
    EXPECT_EQ(FocusedText(u"SURNAME"), c.focusedAfter);
    // Has to come before Locate, which moves the dataset and could itself post an edit still
    // pending.
    EXPECT_EQ(view_->DataController()->GetEditState(), 0);
    // The key has moved the focus away from Belov, so the dataset must be brought back to that
    // record before its city is read.
    ASSERT_TRUE(people_->Locate(u"SURNAME", Variant(String(u"Belov")), {}));
    EXPECT_EQ(StringToUtf8(people_->FieldByName(u"CITY")->AsString()), city);
  }
}

}  // namespace record_keys_editor_test
