// A focus change made inside an update bracket: stored without repainting, but its change events
// still fire and a running search still ends; the screen shows the new focus once the bracket closes.
#include "dxTreeListTestSupport.h"

namespace focus_in_bracket {

class FocusInBracketTest : public DxTreeListTest {};

TEST_F(FocusInBracketTest, FocusMovedInsideABracketFiresItsEventsAndShowsAfterIt) {
  auto* tl = MakeTreeList(300, 200);
  tl->SetDefaultLayout(false);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
  for (const char* t : {"alpha", "beta", "gamma"}) AddText(tl, nullptr, t);
  tl->SetFocus();
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, true);
  Pump();
  Type(u"a");
  ASSERT_TRUE(tl->IsSearching());
  std::vector<std::string> changes;
  tl->OnChangeNode = [&](TObject*, TdxTreeListNode* Old, TdxTreeListNode* New) {
    changes.push_back(Text(Old) + ">" + Text(New));
  };

  tl->BeginUpdate();
  tl->SetFocusedNode(tl->GetAbsoluteNode(2), 0, true);
  EXPECT_EQ(changes, std::vector<std::string>{"alpha>gamma"});
  EXPECT_FALSE(tl->IsSearching());
  tl->EndUpdate();
  Pump();
  EXPECT_EQ(Text(tl->FocusedNode()), "gamma");
  EXPECT_TRUE(ScreenIsRepainted(tl));
  Key(VK_UP);
  EXPECT_EQ(Text(tl->FocusedNode()), "beta");
  EXPECT_EQ(changes.back(), "gamma>beta");
}

}  // namespace focus_in_bracket
