// Grid and column settings that draw, changed on the shown grid: the screen shows the change at
// once, as a full repaint would show it, and the text it reads changes with it.
#include <functional>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

// Changes one drawn setting at a time on a visible grouped grid and compares the client pixels
// before and after. SetUp groups the rows by a check column over FLAG and gives the group rows two
// summaries of AGE, so that separator, check text and summaries all have something to draw. Each
// case must alter the pixels and also leave the screen as ScreenIsCurrent expects, which catches
// both a missing repaint and a partial one.
class DBGridSetAfterShowTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, FLAG NVARCHAR(1), AGE INTEGER);
      INSERT INTO T VALUES (1, 'Y', 10), (2, 'N', 20), (3, 'Y', 30), (4, 'N', 40);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"ID", u"AGE"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      TdxDBGridSummaryGroup* group = g->SummaryGroups()->Add();
      group->SetName(u"ages");
      // Two items are needed for a separator to stand between them: the Y group, with ages 10 and
      // 30, has a sum of 40 and a maximum of 30.
      for (TdxSummaryType type : {cstSum, cstMax}) {
        TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
        item->SetSummaryType(type);
        item->SetSummaryField(u"AGE");
      }
      g->Filter()->SetActive(true);
    });
    check = static_cast<TdxDBGridCheckColumn*>(grid->CreateColumnEx(TdxDBGridCheckColumn::StaticClass(), grid->Owner()));
    check->SetValueChecked(u"Y");
    check->SetValueUnchecked(u"N");
    check->SetFieldName(u"FLAG");
    // The name must match the summary group added in the setup callback above.
    check->SetSummaryGroupName(u"ages");
    check->SetGroupIndex(0);
    for (TdxTreeListNode* n : RootNodes(grid)) n->Expand(false);
    Pump();
  }
  std::string GroupRowText(int Root) {
    return StringToUtf8(grid->GetGroupRowText(GridNode(RootNodes(grid)[static_cast<size_t>(Root)])));
  }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  TdxDBGridCheckColumn* check = nullptr;
};

TEST_F(DBGridSetAfterShowTest, DrawnSettingsChangedOnTheShownGridShowAtOnce) {
  ASSERT_EQ(grid->GroupCount(), 1);
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  // The cases run in this order on one grid and are not undone: the panel colour can only show
  // once the case before it has opened the group panel, and the separator and check text are still
  // read after the loop.
  const Case cases[] = {
      {"summary separator", [&] { grid->SetSummarySeparator(u" | "); }},
      {"check display string", [&] { check->SetDisplayChecked(u"Yes, indeed"); }},
      {"check display unchecked", [&] { check->SetDisplayUnChecked(u"No way"); }},
      {"summary footer", [&] { grid->SetShowSummaryFooter(true); }},
      {"group panel", [&] { grid->SetShowGroupPanel(true); }},
      {"group panel colour", [&] { grid->SetGroupPanelColor(clRed); }},
      {"filter panel always", [&] { grid->Filter()->SetFilterStatus(fsAlways); }},
      {"checked value", [&] { check->SetValueChecked(u"N"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Checked before the snapshot, so a stale screen left by an earlier case is not taken for this
    // case's change.
    ASSERT_TRUE(ScreenIsCurrent(grid));
    const std::vector<COLORREF> before = ReadClientPixels(grid->Handle());
    c.Change();
    Pump();
    EXPECT_NE(ReadClientPixels(grid->Handle()), before) << "nothing drawn";
    EXPECT_TRUE(ScreenIsCurrent(grid));
  }
  EXPECT_NE(GroupRowText(0).find(" | "), std::string::npos) << GroupRowText(0);
  // The last case moved the checked value from Y to N, so both group rows are searched rather than
  // a fixed one.
  EXPECT_NE((GroupRowText(0) + GroupRowText(1)).find("Yes, indeed"), std::string::npos);
}

}  // namespace
