// Dataset-window mode keeps its multi-selection by bookmark (ranges chosen with the keys, records
// scrolled out of the window and back, Ctrl+Delete of the selected ones) and searches typed text
// through the dataset itself, a whole character at a time.
#include "StaffGridTestSupport.h"

namespace {

// Thirty records, more than the 300-pixel grid shows at once.
const char* const kStaffThirty = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO STAFF SELECT i, 'D' || (i % 3), i * 10 FROM n;
)";

class WindowSelectionTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffThirty);
    grid = NewBoundGrid(staff, {u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
    });
    ASSERT_TRUE(grid->IsDataSetWindowMode());
    grid->SetFocus();
    Pump();
  }
  int CurrentId() { return staff->FieldByName(u"ID")->AsInteger(); }
  // The IDs of the rows shown as selected, in row order.
  std::string SelectedRows() {
    std::string s;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = grid->GetAbsoluteNode(i);
      if (!grid->IsNodeSelected(node)) continue;
      Variant v;
      grid->GetNodeVariant(node, 0, v);
      s += (s.empty() ? "" : ",") + StringToUtf8(VarToStr(v));
    }
    return s;
  }
  void Press(UINT Key, UINT Modifiers = 0) {
    SimulateKeyPress(Key, Modifiers);
    Pump();
  }
};

TEST_F(WindowSelectionTest, ShiftEndAndShiftHomeSelectFromTheAnchorToEachEnd) {
  Press(VK_DOWN);
  Press(VK_DOWN);
  ASSERT_EQ(CurrentId(), 3);

  Press(VK_END, 1);
  EXPECT_EQ(CurrentId(), 30);
  EXPECT_EQ(grid->GetSelectedCount(), 28);
  EXPECT_TRUE(ScreenIsCurrent(grid));

  Press(VK_HOME, 1);
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(grid->GetSelectedCount(), 3);
  EXPECT_EQ(SelectedRows(), "1,2,3");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(WindowSelectionTest, SelectionScrolledOutOfTheWindowIsShownAgainOnReturn) {
  Press(VK_DOWN, 1);
  Press(VK_DOWN, 1);
  Press(VK_DOWN, 1);
  ASSERT_EQ(SelectedRows(), "1,2,3,4");
  // Back toward the anchor gives the last record up again.
  Press(VK_UP, 1);
  ASSERT_EQ(SelectedRows(), "1,2,3");
  EXPECT_EQ(CurrentId(), 3);

  Press(VK_END, 2);
  EXPECT_EQ(CurrentId(), 30);
  EXPECT_EQ(SelectedRows(), "");
  EXPECT_EQ(grid->GetSelectedCount(), 3);

  Press(VK_HOME, 2);
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(SelectedRows(), "1,2,3");
  EXPECT_TRUE(ScreenIsCurrent(grid));

  // The wheel moves the current record in this mode; the selection stays where it was.
  SimulateWheel(-120, grid->ClientToScreen(POINT{100, 100}));
  Pump();
  EXPECT_EQ(grid->GetSelectedCount(), 3);
  EXPECT_EQ(SelectedRows(), "1,2,3");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(WindowSelectionTest, RowsFreedAsTheGridShrinksLeaveTheirRecordsSelected) {
  Press(VK_END, 1);
  ASSERT_EQ(grid->GetSelectedCount(), 30);
  Press(VK_HOME, 2);
  const int rows = grid->GetAbsoluteCount();
  grid->SetHeight(90);
  Pump();
  ASSERT_LT(grid->GetAbsoluteCount(), rows);
  EXPECT_EQ(grid->GetSelectedCount(), 30);
  grid->SetHeight(300);
  Pump();
  EXPECT_EQ(grid->GetAbsoluteCount(), rows);
  EXPECT_EQ(grid->GetSelectedCount(), 30);
  EXPECT_EQ(SelectedRows().substr(0, 6), "1,2,3,");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(WindowSelectionTest, HomeAndEndWithRowSelectLeaveOnlyTheNewRecordSelected) {
  grid->SetOptionsView(grid->OptionsView() + TdxDBGridOptionsView{edgoRowSelect});
  Pump();
  Press(VK_DOWN, 1);
  Press(VK_DOWN, 1);
  ASSERT_EQ(grid->GetSelectedCount(), 3);
  Press(VK_END);
  EXPECT_EQ(CurrentId(), 30);
  EXPECT_EQ(grid->GetSelectedCount(), 1);
  EXPECT_EQ(SelectedRows(), "30");
  Press(VK_HOME);
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(SelectedRows(), "1");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(WindowSelectionTest, CtrlDeleteDeletesTheSelectedRecordsAndReturnsToTheCurrentOne) {
  Press(VK_DOWN, 1);
  Press(VK_DOWN, 1);
  Press(VK_END, 2);
  ASSERT_EQ(CurrentId(), 30);
  ASSERT_EQ(grid->GetSelectedCount(), 3);

  Press(VK_DELETE, 2);
  EXPECT_EQ(StaffCount(), 27);
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  EXPECT_EQ(CurrentId(), 30);
  EXPECT_TRUE(ScreenIsCurrent(grid));
  Press(VK_HOME, 2);
  EXPECT_EQ(CurrentId(), 4);
}

}  // namespace

namespace {

// Names for typed search through the dataset: an emoji (two UTF-16 units) and a letter with a
// combining accent lead two of them.
const char* const kNames = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
INSERT INTO STAFF VALUES (1, 'Ann'), (2, '😀 Bob'), (3, char(101, 769) || 'clair'), (4, 'Éva'), (5, 'Anton'),
  (6, '😀 Amy');
)";

class WindowTypedSearchTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kNames);
    grid = NewBoundGrid(staff, {u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSearch} -
                            TdxDBGridOptionsBehavior{edgoImmediateEditor});
    });
    ASSERT_TRUE(grid->IsDataSetWindowMode());
    grid->SetFocus();
    Pump();
  }
  int CurrentId() { return staff->FieldByName(u"ID")->AsInteger(); }
};

TEST_F(WindowTypedSearchTest, TypedSearchTakesWholeCharactersAndFindsThroughTheDataSet) {
  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(grid->SearchText(), u"\U0001F600");
  EXPECT_EQ(grid->InplaceEditor(), nullptr);

  // Ctrl+Enter goes on to the next record with the same start, and wraps past the last record.
  SimulateKeyPress(VK_RETURN, 2);
  Pump();
  EXPECT_EQ(CurrentId(), 6);
  SimulateKeyPress(VK_RETURN, 2);
  Pump();
  EXPECT_EQ(CurrentId(), 2);

  // A character that matches nothing is dropped; the record stays.
  SimulateText(u"x");
  Pump();
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(grid->SearchText(), u"\U0001F600");

  // Backspace takes the emoji whole, never half of it.
  SimulateKeyPress(VK_BACK);
  Pump();
  EXPECT_EQ(grid->SearchText(), u"");

  SimulateText(u"e\u0301");
  Pump();
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_TRUE(ScreenIsCurrent(grid));

  SimulateKeyPress(VK_ESCAPE);
  SimulateText(u"\u00E9v");
  Pump();
  EXPECT_EQ(CurrentId(), 4);
}

}  // namespace

namespace {

class WindowMouseSelectionTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffThirty);
    grid = NewBoundGrid(staff, {u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect} -
                            TdxDBGridOptionsBehavior{edgoImmediateEditor, edgoEditing});
    });
    grid->SetFocus();
    Pump();
  }
  // Clicks the middle of the row Row of the window with the modifiers held (1 Shift, 2 Ctrl).
  void ClickRow(int Row, UINT Modifiers) {
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(Row), r);
    const POINT at = grid->ClientToScreen(POINT{60, (r.top + r.bottom) / 2});
    if (Modifiers & 1) SimulateKeyDown(VK_SHIFT);
    if (Modifiers & 2) SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, at);
    if (Modifiers & 2) SimulateKeyUp(VK_CONTROL);
    if (Modifiers & 1) SimulateKeyUp(VK_SHIFT);
    Pump();
  }
  std::string SelectedRows() {
    std::string s;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = grid->GetAbsoluteNode(i);
      if (!grid->IsNodeSelected(node)) continue;
      Variant v;
      grid->GetNodeVariant(node, 0, v);
      s += (s.empty() ? "" : ",") + StringToUtf8(VarToStr(v));
    }
    return s;
  }
};

TEST_F(WindowMouseSelectionTest, ClickedRowsStaySelectedAsTheirRecordsScroll) {
  ClickRow(1, 0);
  ClickRow(3, 2);
  EXPECT_EQ(SelectedRows(), "2,4");
  ClickRow(5, 1);
  const std::string selected = SelectedRows();
  EXPECT_NE(selected.find("4,5,6"), std::string::npos) << selected;
  EXPECT_TRUE(ScreenIsCurrent(grid));

  SimulateKeyPress(VK_END, 2);
  Pump();
  EXPECT_EQ(SelectedRows(), "");
  SimulateKeyPress(VK_HOME, 2);
  Pump();
  EXPECT_EQ(SelectedRows(), selected);

  // The wheel moves the current record past the bottom row: the window scrolls, and the rows that
  // now show the selected records are the selected rows.
  const int rows = grid->GetAbsoluteCount();
  for (int i = 0; i < rows + 2; ++i) SimulateWheel(-120, grid->ClientToScreen(POINT{60, 60}));
  Pump();
  Variant top;
  grid->GetNodeVariant(grid->GetAbsoluteNode(0), 0, top);
  ASSERT_GT(top.AsInteger(), 1);
  std::string expected;
  for (int id : {2, 4, 5, 6})
    if (selected.find(std::to_string(id)) != std::string::npos && id >= top.AsInteger())
      expected += (expected.empty() ? "" : ",") + std::to_string(id);
  EXPECT_EQ(SelectedRows(), expected);
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

}  // namespace

namespace {

class PartialSelectionTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffThirty);
    grid = NewBoundGrid(staff, {u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetPartialLoadBufferCount(5);
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoPartialLoad});
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect} -
                            TdxDBGridOptionsBehavior{edgoImmediateEditor, edgoEditing});
    });
    ASSERT_TRUE(grid->IsPartialLoadMode());
    grid->SetFocus();
    Pump();
  }
  int CurrentId() { return staff->FieldByName(u"ID")->AsInteger(); }
  std::string SelectedKeys() {
    std::string s;
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      auto* node = static_cast<TdxDBTreeListControlNode*>(grid->GetAbsoluteNode(i));
      if (grid->IsNodeSelected(node)) s += (s.empty() ? "" : ",") + StringToUtf8(VarToStr(node->KeyValue));
    }
    return s;
  }
};

TEST_F(PartialSelectionTest, ShiftKeysSelectFromTheAnchorAcrossRecordsLoadedOnTheWay) {
  SimulateKeyPress(VK_DOWN);
  Pump();
  ASSERT_EQ(CurrentId(), 2);
  for (int i = 0; i < 3; ++i) SimulateKeyPress(VK_DOWN, 1);
  Pump();
  EXPECT_EQ(CurrentId(), 5);
  EXPECT_EQ(SelectedKeys(), "2,3,4,5");
  EXPECT_EQ(grid->GetSelectedCount(), 4);

  SimulateKeyPress(VK_NEXT, 1);
  SimulateKeyPress(VK_NEXT, 1);
  Pump();
  const int far = CurrentId();
  ASSERT_GT(far, 12);
  EXPECT_EQ(grid->GetSelectedCount(), far - 1);
  EXPECT_TRUE(ScreenIsCurrent(grid));

  SimulateKeyPress(VK_UP, 1);
  Pump();
  EXPECT_EQ(grid->GetSelectedCount(), far - 2);
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

}  // namespace

namespace {

// The keys of the grid fire the focus and selection reports, whose handlers may free the grid (the
// application closes a form from them): in each loading mode the key ends without touching it.
class FreedFromKeyReportTest : public StaffGridTest {};

TEST_F(FreedFromKeyReportTest, ReportHandlersThatFreeTheGridEndTheKeyCleanly) {
  OpenStaff(kStaffThirty);
  struct Case {
    const char* name;
    bool loadAll;
    bool selectionReport;
    UINT key;
    UINT modifiers;
  };
  for (const Case& c :
       {Case{"load-all, Down", true, false, VK_DOWN, 0}, Case{"window, Down", false, false, VK_DOWN, 0},
        Case{"load-all, Shift+Down", true, true, VK_DOWN, 1},
        Case{"window, Shift+Down", false, true, VK_DOWN, 1},
        Case{"window, Shift+End", false, true, VK_END, 1},
        Case{"load-all, Ctrl+Delete", true, false, VK_DELETE, 2},
        Case{"window, Ctrl+Delete", false, false, VK_DELETE, 2}}) {
    SCOPED_TRACE(c.name);
    int fired = 0;
    grid = NewBoundGrid(staff, {u"ID", u"SAL"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      if (c.loadAll) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
    });
    TWinControl* form = static_cast<TWinControl*>(grid->Owner());
    grid->SetFocus();
    Pump();
    // The handler is freed with the grid: it reads nothing of its own after the delete.
    auto free = [&](TObject*) {
      if (!grid) return;
      ++fired;
      delete std::exchange(grid, nullptr);
    };
    (c.selectionReport ? grid->OnSelectedCountChange : grid->OnChangeNodeEx) = free;
    SimulateKeyPress(c.key, c.modifiers);
    Pump();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(grid, nullptr);
    if (grid) {
      grid->OnSelectedCountChange = nullptr;
      grid->OnChangeNodeEx = nullptr;
    }
    SimulateKeyPress(VK_DOWN);
    ClickAt(form->ClientToScreen(POINT{200, 200}));
    Pump();
    if (staff->State() != dsBrowse) staff->Cancel();
  }
}

}  // namespace
