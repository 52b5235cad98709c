// Read-only from each of its sources (the dataset, the field, the column), set before or after the
// grid is shown: keys typed into a record row change no record, and only a read-only dataset
// refuses the keys that delete or insert a whole record.
#include <vector>

#include "StaffGridTestSupport.h"

namespace read_only_sources {

enum class TSource { DataSet, Field, Column };

struct ReadOnlyCase {
  TSource source;
  bool recordKeysRefused;  // Ctrl+Delete and Insert
};

class ReadOnlySourcesTest : public StaffGridTest, public ::testing::WithParamInterface<ReadOnlyCase> {
 protected:
  // A load-all grid, or with WindowMode one over the dataset's window that appends with Down.
  void NewReadOnlyGrid(bool WindowMode = false) {
    OpenDatabase(kStaffTwoDepartments);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    if (GetParam().source == TSource::DataSet) staff->SetReadOnly(true);
    staff->Open();
    NewStaffGrid({u"DEPT", u"SAL"}, [WindowMode](TdxDBGrid* g) {
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
      if (WindowMode)
        g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoCanAppend} -
                        TdxDBGridOptionsDB{edgoLoadAllRecords});
      // A click focuses a row without opening an editor, which would take Ctrl+Delete for itself.
      g->SetOptionsBehavior(g->OptionsBehavior() - TdxDBGridOptionsBehavior{edgoImmediateEditor});
    });
    // The other two sources are set on the shown grid.
    if (GetParam().source == TSource::Field) staff->FieldByName(u"SAL")->SetReadOnly(true);
    if (GetParam().source == TSource::Column) grid->Columns(1)->SetReadOnly(true);
    grid->SetFocus();
    Pump();
    ClickSalaryOf(2);
  }
  void ClickSalaryOf(int Row) {
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(Row - 1), 1, cell);
    SimulateClick(TSimButton::Left,
                  grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
    Pump();
  }
};

TEST_P(ReadOnlySourcesTest, TypingIntoTheCellChangesNoRecord) {
  NewReadOnlyGrid();
  ASSERT_EQ(FocusedNodeKey(grid), 2);
  SimulateText(u"99");
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(staff->State(), dsBrowse);
  auto* q = Query("SELECT SAL FROM STAFF WHERE ID = 2");
  q->Open();
  EXPECT_EQ(q->FieldByName(u"SAL")->AsInteger(), 30);
  EXPECT_EQ(Rows(grid, 1), "10,30,5,7");
}

TEST_P(ReadOnlySourcesTest, CtrlDeleteDeletesOnlyFromAModifiableDataSet) {
  NewReadOnlyGrid();
  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(StaffCount(), GetParam().recordKeysRefused ? 4 : 3);
  EXPECT_EQ(grid->GetAbsoluteCount(), GetParam().recordKeysRefused ? 4 : 3);
}

TEST_P(ReadOnlySourcesTest, InsertStartsARecordOnlyInAModifiableDataSet) {
  NewReadOnlyGrid();
  SimulateKeyPress(VK_INSERT);
  Pump();
  EXPECT_EQ(staff->State(), GetParam().recordKeysRefused ? dsBrowse : dsInsert);
}

TEST_P(ReadOnlySourcesTest, DownOnTheLastRowAppendsOnlyToAModifiableDataSet) {
  NewReadOnlyGrid(true);
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  staff->Last();
  Pump();
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(staff->State(), GetParam().recordKeysRefused ? dsBrowse : dsInsert);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(StaffCount(), 4);
}

// In the edit field of the cell that cannot change, the keys that would change its text change
// nothing, yet the application's key handler hears each of them once, as it hears every other key.
TEST_P(ReadOnlySourcesTest, TheApplicationsKeyHandlerHearsTheRefusedEditingKeys) {
  NewReadOnlyGrid();
  SimulateKeyPress(VK_F2);
  Pump();
  ASSERT_EQ(grid->State(), tsEditing);
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  const String text = grid->InplaceEditor()->Text();
  std::vector<WORD> heard;
  grid->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
    if (Key != VK_SHIFT && Key != VK_CONTROL) heard.push_back(Key);
  };
  const struct {
    const char* name;
    UINT key, modifiers;
  } keys[] = {{"Delete", VK_DELETE, 0}, {"Shift+Insert", VK_INSERT, 1}, {"Backspace", VK_BACK, 0}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    heard.clear();
    SimulateKeyPress(k.key, k.modifiers);
    Pump();
    EXPECT_EQ(heard, std::vector<WORD>{static_cast<WORD>(k.key)});
    ASSERT_EQ(grid->State(), tsEditing);
    EXPECT_EQ(grid->InplaceEditor()->Text(), text);
  }
  EXPECT_EQ(staff->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(EachSource, ReadOnlySourcesTest,
                         ::testing::Values(ReadOnlyCase{TSource::DataSet, true},
                                           ReadOnlyCase{TSource::Field, false},
                                           ReadOnlyCase{TSource::Column, false}),
                         [](const auto& Info) {
                           switch (Info.param.source) {
                             case TSource::DataSet:
                               return "DataSet";
                             case TSource::Field:
                               return "Field";
                             default:
                               return "Column";
                           }
                         });

}  // namespace read_only_sources
