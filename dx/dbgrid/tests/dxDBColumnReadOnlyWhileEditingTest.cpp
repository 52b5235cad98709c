// Read-only set on the column, its field or the dataset while the cell's editor is already open,
// in the grid and in the data-aware tree: the typed text no longer reaches the record. And a column
// freed from its own change event while its editor is open.
#include <gtest/gtest.h>

#include "DbTreeEditTestSupport.h"
#include "StaffGridTestSupport.h"
#include "dx/editors/dxInplaceEdit.h"

namespace {

struct TReadOnlySource {
  const char* Name;
  std::function<void(TCustomdxDBTreeListControl*, TDataSet*)> Set;
};

const TReadOnlySource kReadOnlySources[] = {
    {"column", [](TCustomdxDBTreeListControl* c, TDataSet*) { c->Columns(1)->SetReadOnly(true); }},
    {"field", [](TCustomdxDBTreeListControl*, TDataSet* d) { d->Fields()->Fields(2)->SetReadOnly(true); }},
    {"dataset", [](TCustomdxDBTreeListControl*, TDataSet* d) { d->SetReadOnly(true); }},
};

class DxDBColumnReadOnlyWhileEditingTest : public StaffGridTest {
 protected:
  int StoredSalary(int Id) {
    auto* q = Query(("SELECT SAL FROM STAFF WHERE ID = " + std::to_string(Id)).c_str());
    q->Open();
    return q->FieldByName(u"SAL")->AsInteger();
  }
  // Opens the editor of Control's second column on its first row and checks it took the focus.
  void OpenSecondCellEditor(TCustomdxDBTreeListControl* Control) {
    Control->SetFocusedNode(Control->GetAbsoluteNode(0), 1, true);
    Control->SetFocus();
    Pump();
    Control->ShowEditor();
    Pump();
    ASSERT_NE(Control->InplaceEditor(), nullptr);
    ASSERT_TRUE(Control->InplaceEditor()->IsVisible());
  }
  // With Control's editor open on the first record's salary: Source turns read-only, the user types
  // 99 and presses Enter; the record keeps its salary.
  void TypeAfterTurningReadOnly(TCustomdxDBTreeListControl* Control, const TReadOnlySource& Source) {
    OpenSecondCellEditor(Control);
    Source.Set(Control, staff);
    Pump();
    SimulateText(u"99");
    SimulateKeyPress(VK_RETURN);
    Pump();
    EXPECT_EQ(staff->State(), dsBrowse);
    EXPECT_EQ(StoredSalary(1), 10);
  }
};

TEST_F(DxDBColumnReadOnlyWhileEditingTest, AGridEditorStopsWritingOnceASourceTurnsReadOnly) {
  OpenStaff(kStaffTwoDepartments);
  for (const TReadOnlySource& source : kReadOnlySources) {
    SCOPED_TRACE(source.Name);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->Open();
    NewStaffGrid({u"DEPT", u"SAL"});
    TypeAfterTurningReadOnly(grid, source);
    EXPECT_EQ(Rows(grid, 1), "10,30,5,7");
  }
}

TEST_F(DxDBColumnReadOnlyWhileEditingTest, ATreeEditorStopsWritingOnceASourceTurnsReadOnly) {
  OpenStaff(kStaffTwoDepartments);
  for (const TReadOnlySource& source : kReadOnlySources) {
    SCOPED_TRACE(source.Name);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->Open();
    auto* tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoRowSelect});
    for (const char16_t* name : {u"DEPT", u"SAL"})
      tree->CreateColumnEx(TdxDBTreeListMaskColumn::StaticClass(), tree)->SetFieldName(name);
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"ID");  // every record is a top-level node
    tree->SetDataSource(SourceOf(staff));
    Pump();
    TypeAfterTurningReadOnly(tree, source);
  }
}

TEST_F(DxDBColumnReadOnlyWhileEditingTest, AColumnFreedFromItsOwnChangeEventTakesItsEditorAlong) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"});
  OpenSecondCellEditor(grid);
  TdxDBTreeListColumn* column = grid->Columns(1);
  int changes = 0;
  column->OnChange = [&](TObject*) {
    ++changes;
    delete column;
  };
  SimulateText(u"9");
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(grid->GetColumnCount(), 1);
  EXPECT_TRUE(!grid->InplaceEditor() || !grid->InplaceEditor()->IsVisible());
  SimulateKeyPress(VK_RETURN);
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(Rows(grid, 0), "A,A,B,B");
}

}  // namespace
