// A click on another row while the current record is being edited: when its post fails, the
// failure is shown and the focus and the record stay; once it posts, the clicked row takes the
// focus with its record, whether the grid moves by key or by record distance.
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

class DBGridFailedMoveTest : public DbGridTest {
 protected:
  void SetUp() override {
    SetMessageBoxHook([this](const String& Text, const String&, UINT) {
      shown.push_back(StringToUtf8(Text));
      return IDOK;
    });
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20) NOT NULL);
      INSERT INTO T VALUES (1, 'Ann'), (2, 'Boris'), (3, 'Clara'), (4, 'Dan');)");
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    ResetInputState();
    DbGridTest::TearDown();
  }
  // The screen point of the middle of the row of the node with key Key, in column 1.
  POINT RowPoint(int Key) {
    RECT rows{};
    grid->GetRowsRect(rows);
    for (int y = rows.top; y < rows.bottom; ++y) {
      TdxTreeListHitInfo hit;
      grid->GetHitInfo(POINT{150, y}, hit);
      if (hit.Node && GridNode(hit.Node)->KeyValue.AsInteger() == Key) return grid->ClientToScreen(POINT{150, y + 3});
    }
    ADD_FAILURE() << "no row for " << Key;
    return POINT{};
  }
  int CurrentId() { return q->FieldByName(u"ID")->AsInteger(); }
  std::string Name(int Id) {
    TADOQuery* c = Query(("SELECT NAME FROM T WHERE ID = " + std::to_string(Id)).c_str());
    c->Open();
    return StringToUtf8(c->FieldByName(u"NAME")->AsString());
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  std::vector<std::string> shown;
};

TEST_F(DBGridFailedMoveTest, AClickedRowIsNotFocusedWhileThePostFails) {
  for (bool useLocate : {false, true}) {
    SCOPED_TRACE(useLocate ? "by key" : "by distance");
    Execute("UPDATE T SET NAME = 'Boris' WHERE ID = 2");
    shown.clear();
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      TdxDBGridOptionsDB db = g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords};
      if (useLocate) db.Include(edgoUseLocate);
      g->SetOptionsDB(db);
    });
    q->Locate(u"ID", Variant(2), {});
    Pump();
    ASSERT_EQ(FocusedNodeKey(grid), 2);
    q->Edit();
    q->FieldByName(u"NAME")->Clear();
    ClickAt(RowPoint(4));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(FocusedNodeKey(grid), 2);
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(q->State(), dsEdit);
    // Mended, the same click moves (a second later: not a double click).
    q->FieldByName(u"NAME")->SetAsString(u"Bob");
    clock_->Advance(1000);
    ClickAt(RowPoint(4));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(FocusedNodeKey(grid), 4);
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_EQ(Name(2), "Bob");
    EXPECT_EQ(Rows(grid, 1), "Ann,Bob,Clara,Dan");
  }
}

}  // namespace

namespace {

// The post of the edited record refreshes the rows before the click's move: the row clicked still
// takes the focus, in step with the record, however the move is made and the record edited.
TEST_F(DBGridFailedMoveTest, AClickAfterAnEditFocusesTheClickedRecordsRow) {
  for (bool useLocate : {false, true})
    for (bool typed : {false, true}) {
      SCOPED_TRACE(std::string(useLocate ? "by key, " : "by distance, ") + (typed ? "typed" : "set on the dataset"));
      Execute("UPDATE T SET NAME = 'Boris' WHERE ID = 2");
      q = Query("SELECT * FROM T ORDER BY ID");
      q->Open();
      grid = NewBoundGrid(q, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
        g->SetKeyField(u"ID");
        TdxDBGridOptionsDB db = g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords};
        if (useLocate) db.Include(edgoUseLocate);
        g->SetOptionsDB(db);
      });
      grid->SetFocus();
      ClickAt(RowPoint(2));
      clock_->Advance(1000);
      ASSERT_EQ(CurrentId(), 2);
      if (typed) {
        SimulateText(u"Bob");
        Pump();
      } else {
        q->Edit();
        q->FieldByName(u"NAME")->SetAsString(u"Bob");
      }
      ClickAt(RowPoint(4));
      clock_->Advance(1000);
      EXPECT_EQ(CurrentId(), 4);
      EXPECT_EQ(FocusedNodeKey(grid), 4);
      EXPECT_EQ(Name(2).find("Bob") != std::string::npos, true) << Name(2);
      EXPECT_EQ(q->State(), dsBrowse);
      // The keys go on from the clicked row.
      SimulateKeyPress(VK_UP);
      Pump();
      EXPECT_EQ(CurrentId(), 3);
      EXPECT_EQ(FocusedNodeKey(grid), 3);
    }
}

}  // namespace
