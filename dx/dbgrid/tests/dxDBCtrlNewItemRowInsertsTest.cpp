// Typing into the new-item row of a data-aware tree or grid starts a new record: the text goes into
// that record, never into the record that was current, and without the right to insert the row
// takes no text at all.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"
#include "platform/win/Input.h"

namespace {

class DxDBCtrlNewItemRowInsertsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(
CREATE TABLE T (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(40));
INSERT INTO T VALUES (1, 0, 'one'), (2, 0, 'two'), (3, 0, 'three');
)");
    records = Query("SELECT * FROM T ORDER BY ID");
    records->Open();
  }
  TdxDBTreeList* NewTree(bool CanInsert) {
    TForm* form = NewShownForm();
    auto* tree = new TdxDBTreeList(form);
    tree->SetParent(form);
    tree->SetBounds(0, 0, 400, 300);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(u"0");
    TdxDBTreeListOptionsDB options = tree->OptionsDB();
    tree->SetOptionsDB(CanInsert ? options + TdxDBTreeListOptionsDB{etoCanInsert}
                                 : options - TdxDBTreeListOptionsDB{etoCanInsert});
    tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoRowSelect});
    tree->SetShowNewItemRow(true);
    tree->SetDataSource(SourceOf(records));
    Pump();
    return tree;
  }
  // Focuses the last record's row, clicks the new-item row's first cell and types Text (the grid
  // moves the focus to the new record's own row as it starts).
  static void TypeIntoNewItemRow(TCustomdxTreeList* Control, const String& Text) {
    Control->SetFocusedNode(Control->GetLastNode(), 0, true);
    Control->SetFocus();
    Pump();
    const POINT p = NewItemRowPoint(Control);
    SimulateMouseDown(TSimButton::Left, p);
    SimulateMouseUp(TSimButton::Left, p);
    Pump();
    SimulateText(Text);
    Pump();
  }
  static POINT NewItemRowPoint(TCustomdxTreeList* Control) {
    for (int y = 0; y < Control->ClientHeight(); ++y)
      for (int x = 0; x < Control->ClientWidth(); x += 5) {
        TdxTreeListHitInfo hit;
        Control->GetHitInfo(POINT{x, y}, hit);
        if (hit.HitKind == tlhNewItemRow && hit.Column == 0) return Control->ClientToScreen(POINT{x + 10, y + 3});
      }
    ADD_FAILURE() << "no new-item row";
    return POINT{};
  }
  // The stored names in key order, joined by ",".
  std::string StoredNames() {
    auto* q = Query("SELECT NAME FROM T ORDER BY ID");
    q->Open();
    std::string s;
    for (; !q->Eof(); q->Next()) s += (s.empty() ? "" : ",") + StringToUtf8(q->FieldByName(u"NAME")->AsString());
    return s;
  }
  // Enter writes the cell, leaving the row upwards posts the new record.
  static void EnterAndLeave() {
    SimulateKeyPress(VK_RETURN);
    Pump();
    SimulateKeyPress(VK_UP);
    Pump();
  }

  TADOQuery* records = nullptr;
};

TEST_F(DxDBCtrlNewItemRowInsertsTest, TreeTypingIntoTheNewItemRowAddsARecord) {
  TdxDBTreeList* tree = NewTree(true);
  TypeIntoNewItemRow(tree, u"four");
  EXPECT_TRUE(tree->IsNewItemRowActive());
  EXPECT_EQ(records->State(), dsInsert);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(tree->GetNewItemRowText(0), u"four");
  SimulateKeyPress(VK_UP);
  Pump();
  EXPECT_EQ(records->State(), dsBrowse);
  EXPECT_EQ(StoredNames(), "one,two,three,four");
}

TEST_F(DxDBCtrlNewItemRowInsertsTest, GridTypingIntoTheNewItemRowAddsARecord) {
  TdxDBGrid* grid = NewBoundGrid(records, {u"NAME"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords, edgoCanInsert});
    g->SetShowNewItemRow(true);
  });
  TypeIntoNewItemRow(grid, u"four");
  EXPECT_EQ(records->State(), dsInsert);
  EnterAndLeave();
  EXPECT_EQ(records->State(), dsBrowse);
  EXPECT_EQ(StoredNames(), "one,two,three,four");
}

TEST_F(DxDBCtrlNewItemRowInsertsTest, WithoutTheRightToInsertTheNewItemRowTakesNoText) {
  TdxDBTreeList* tree = NewTree(false);
  TypeIntoNewItemRow(tree, u"four");
  EXPECT_EQ(records->State(), dsBrowse);
  EXPECT_EQ(tree->InplaceEditor() && tree->InplaceEditor()->Visible(), false);
  EnterAndLeave();
  EXPECT_EQ(StoredNames(), "one,two,three");
}

TEST_F(DxDBCtrlNewItemRowInsertsTest, NewItemRowIsEmptyWhileNoRecordIsInserted) {
  TdxDBTreeList* tree = NewTree(true);
  tree->SetFocusedNode(tree->GetLastNode(), 0, true);
  records->Edit();
  EXPECT_EQ(tree->GetNewItemRowText(0), u"");
  records->Cancel();
}

}  // namespace
