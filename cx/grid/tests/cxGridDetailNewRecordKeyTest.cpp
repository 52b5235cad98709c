// A course added under an expanded person belongs to that person: however the new record is made
// (the Insert key, the detail's Insert or Append, typing into the new-item row), its person key
// shows the master's ID at once and is saved with it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Opens one person's detail with the keyboard, starts a record in it in four ways, then checks the
// key shown in the new row and the row stored on Post. FocusBelovsCourses sets both view pointers,
// so it has to run before Courses() is used. The stored row is counted through a separate SQL
// query, so the last check does not rely on what the grid itself holds.
class CxGridDetailNewRecordKeyTest : public CxGridDBTableViewTest {
 protected:
  // Belov (ID 2) expanded and the focus on his courses' first row (or their new-item row).
  void FocusBelovsCourses(bool ANewItemRow) {
    pattern_ = AddEducationDetail();
    pattern_->OptionsView()->SetScrollBars(ssNone);
    pattern_->OptionsView()->SetNewItemRow(ANewItemRow);
    for (const char16_t* field : {u"EDUID", u"PERSONID", u"PROGNAME"})
      pattern_->GetColumnByFieldName(field)->SetPropertiesClassName(u"TcxTextEditProperties");
    ShowPlainRows(40, 100, 80, 400, 420);
    view_->Site()->SetFocus();
    Pump();
    // The first Down reaches Belov, the numeric plus expands him and the second Down steps into
    // his courses, so the order of the keys matters.
    Key(VK_DOWN);
    Key(VK_ADD);
    Key(VK_DOWN);
    Pump();
    // The rows belong to a clone of pattern_, so the view comes from the grid's focus; the cast
    // gives null if another kind of view is focused.
    courses_ = dynamic_cast<TcxGridDBTableView*>(grid_->FocusedView());
  }
  TcxGridDBDataController* Courses() { return courses_->DataController(); }
  int CoursesOf(int APerson, const String& AName) {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(u"SELECT COUNT(*) AS N FROM EDU WHERE PERSONID = " + IntToStr(APerson) +
                          u" AND PROGNAME = '" + AName + u"'");
    query->Open();
    const int count = query->FieldByName(u"N")->AsInteger();
    delete query;
    return count;
  }

  TcxGridDBTableView* pattern_ = nullptr;
  TcxGridDBTableView* courses_ = nullptr;
};

// The test parameter 0 to 3 is cast to this enum and also indexes the names below, so the enum,
// the names and the Range must change together.
enum class TNewCourseWay { InsertKey, Insert, Append, TypedIntoTheNewItemRow };
const char* const kNewCourseWayNames[] = {"InsertKey", "Insert", "Append", "TypedIntoTheNewItemRow"};

class CxGridDetailNewRecordKeyWayTest : public CxGridDetailNewRecordKeyTest,
                                        public testing::WithParamInterface<int> {};

TEST_P(CxGridDetailNewRecordKeyWayTest, TheNewCourseTakesThePersonsKeyAndIsSavedUnderHim) {
  const auto way = static_cast<TNewCourseWay>(GetParam());
  const bool newItemRow = way == TNewCourseWay::TypedIntoTheNewItemRow;
  FocusBelovsCourses(newItemRow);
  ASSERT_NE(courses_, nullptr);
  // If the keys had not entered the detail, the focused view would still be the master and the new
  // record would be a person.
  ASSERT_NE(courses_, view_);
  switch (way) {
    case TNewCourseWay::InsertKey:
      Key(VK_INSERT);
      break;
    case TNewCourseWay::Insert:
      Courses()->Insert();
      break;
    case TNewCourseWay::Append:
      Courses()->Append();
      break;
    case TNewCourseWay::TypedIntoTheNewItemRow:
      ASSERT_TRUE(courses_->Controller()->FocusedRecord()->IsNewItemRecord());
      courses_->GetColumnByFieldName(u"PROGNAME")->SetFocused(true);
      // Typing is what starts the insert here; the focused new-item row alone is not taken as a
      // new record.
      SimulateText(u"N");
      Pump();
      break;
  }
  ASSERT_TRUE((Courses()->GetEditState() & dceInsert) != 0);
  TcxCustomGridRecord* row = courses_->Controller()->FocusedRecord();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(StringToUtf8(row->DisplayTexts(courses_->GetColumnByFieldName(u"PERSONID")->Index())), "2")
      << "the new row shows its person";

  // In the typed case this replaces the N, so CoursesOf can look for the same name whichever way
  // was used.
  Courses()->SetEditValue(courses_->GetColumnByFieldName(u"PROGNAME")->Index(), Variant(String(u"Optics")),
                          evsValue);
  Courses()->Post();
  Pump();
  EXPECT_EQ(CoursesOf(2, u"Optics"), 1) << "saved under Belov";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CxGridDetailNewRecordKeyWayTest, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& AInfo) { return kNewCourseWayNames[AInfo.param]; });

}  // namespace
