// Incremental search typed into a shown tree list: a character outside the basic plane arrives
// as two units, and its first half alone must never move the focus or stay in the search text.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

struct TSearchingList : TShownSelectingList {
  TSearchingList() { list->SetOptionFlagsEx(list->OptionFlagsEx() | dxtlox::AutoSearch); }
};

// An emoji arrives as two units: the first half alone must neither move the focus to a row whose
// emoji shares it nor be left behind in the search text.
TEST(dxTLSearchPairHalves, EmojiIsMatchedDroppedAndBackspacedWhole) {
  TSearchingList s;
  TdxTreeListNode* grin = s.AddRow(u"A\U0001F600x");
  TdxTreeListNode* smiley = s.AddRow(u"A\U0001F603y");
  TdxTreeListNode* abc = s.AddRow(u"Abc");
  s.list->SetFocusedNode(abc, 0, true);
  RunUntilIdle();

  s.Type(u"A");
  EXPECT_EQ(s.list->FocusedNode(), abc);
  s.Type(u"\U0001F4A9");  // shares its first half with both rows' emoji, matches neither
  EXPECT_EQ(s.list->FocusedNode(), abc);
  EXPECT_EQ(s.list->SearchText(), u"A");

  s.Type(u"\U0001F603");
  EXPECT_EQ(s.list->FocusedNode(), smiley);
  EXPECT_EQ(s.list->SearchText(), u"A\U0001F603");

  s.Press(VK_BACK);
  EXPECT_EQ(s.list->SearchText(), u"A");
  EXPECT_EQ(s.list->FocusedNode(), smiley);

  s.Type(u"\U0001F600");
  EXPECT_EQ(s.list->FocusedNode(), grin);
}

}  // namespace
