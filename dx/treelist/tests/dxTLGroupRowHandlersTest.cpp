// Group rows (as the data-aware grid marks them) are drawn as plain text rows: the control's cell
// handler is asked for them, the column's handler never.
#include <algorithm>
#include <string>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_group_row_handlers {

// Nodes with children are group rows.
class TGroupingTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  // With the nodes below, "group" counts as a group row because of its child, while "member" and
  // "single" do not.
  bool IsGroupNode(TdxTreeListNode* Node) override { return Node->HasChildren(); }
};

class DxTLGroupRowHandlersTest : public DxTreeListTest {};

TEST_F(DxTLGroupRowHandlersTest, ColumnHandlerNeverSeesAGroupRow) {
  // Node texts in drawing order, one for each handler call, so a text can appear several times;
  // the checks therefore search the lists and do not compare them whole.
  std::vector<std::string> control, column;
  auto* tl = MakeTreeListOf<TGroupingTreeList>(400, 300, [&](TGroupingTreeList* tl) {
    tl->SetShowIndicator(false);
    for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
    TdxTreeListNode* group = AddText(tl, nullptr, "group");
    AddText(tl, group, "member");
    AddText(tl, nullptr, "single");
    // Without this "member" would not be drawn, and its check would fail.
    group->SetExpanded(true);
    tl->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn*,
                               bool, bool, bool, String&, TColor&, TFont*, TAlignment&,
                               bool&) { control.push_back(Text(Node)); };
    // Every column gets the handler, so a call for the group row in either column would be
    // noticed.
    for (int i = 0; i < 2; ++i)
      tl->GetColumn(i)->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node,
                                               TdxTreeListColumn*, bool, bool, bool, String&, TColor&, TFont*,
                                               TAlignment&, bool&) { column.push_back(Text(Node)); };
  });
  ASSERT_TRUE(tl->IsGroupNode(tl->GetItem(0)));
  auto has = [](const std::vector<std::string>& v, const char* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  // Shows that the group row was really drawn, which gives the next check its meaning.
  EXPECT_TRUE(has(control, "group"));
  EXPECT_FALSE(has(column, "group"));
  // The ordinary rows prove that the column handlers are connected.
  EXPECT_TRUE(has(column, "member"));
  EXPECT_TRUE(has(column, "single"));
}

}  // namespace dxtl_group_row_handlers
