// The column events of the grid fired by the user's paths: a header click reported before the
// click sorts, and a header dragged off the header panel reported as hidden (code hiding a column
// reports nothing).
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "GridGestures.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

class DBGridColumnEventsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), DEP INTEGER);
      INSERT INTO T VALUES (1, 'Dan', 10), (2, 'Clara', 20), (3, 'Boris', 10), (4, 'Ann', 20);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"NAME", u"DEP"}, [this](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->OnColumnClick = [this](TObject*, TdxTreeListColumn* c) {
        events.push_back("click " + StringToUtf8(static_cast<TdxDBTreeListColumn*>(c)->FieldName()) +
                         (c->Sorted() == csNone ? " unsorted" : " sorted"));
      };
      g->OnHideColumn = [this](TObject*, TdxDBTreeListColumn* c) { events.push_back("hide " + StringToUtf8(c->FieldName())); };
      g->OnShowColumn = [this](TObject*, TdxDBTreeListColumn* c) { events.push_back("show " + StringToUtf8(c->FieldName())); };
    });
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  std::vector<std::string> events;
};

TEST_F(DBGridColumnEventsTest, AHeaderClickIsReportedBeforeItSorts) {
  ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 1)));
  ASSERT_EQ(events, std::vector<std::string>{"click NAME unsorted"});
  EXPECT_EQ(grid->Columns(1)->Sorted(), csUp);
  EXPECT_EQ(Rows(grid, 0), "4,3,2,1");
}

TEST_F(DBGridColumnEventsTest, AHeaderDraggedOffThePanelIsReportedHidden) {
  // Dragging off hides a column with extended customizing.
  grid->SetOptionsCustomize(grid->OptionsCustomize() + TdxDBGridOptionsCustomize{edgoExtCustomizing});
  POINT from = HeaderPointOf(grid, 1);
  DragIn(grid, from, POINT{from.x, from.y + 150});
  EXPECT_FALSE(grid->Columns(1)->Visible());
  EXPECT_EQ(events, std::vector<std::string>{"hide NAME"});
  events.clear();
  grid->Columns(2)->SetVisible(false);
  grid->Columns(1)->SetVisible(true);
  Pump();
  EXPECT_TRUE(events.empty());
}

}  // namespace
