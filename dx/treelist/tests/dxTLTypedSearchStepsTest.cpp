// Incremental search as the user types it into a shown tree list: wrapping, next and previous
// match, characters outside the basic plane and combining marks taken as one character.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

struct TSearchingList : TShownSelectingList {
  TSearchingList() { list->SetOptionFlagsEx(list->OptionFlagsEx() | dxtlox::AutoSearch); }
};

TEST(dxTLTypedSearchSteps, TypedLettersWrapAndEnterStepsThroughMatches) {
  TSearchingList s;
  s.AddRow(u"Abc");
  s.AddRow(u"Abd");
  TdxTreeListNode* bcd = s.AddRow(u"Bcd");
  s.list->SetFocusedNode(bcd, 0, true);
  RunUntilIdle();

  s.Type(u"a");
  EXPECT_EQ(s.FocusedText(), u"Abc");
  s.Type(u"b");
  EXPECT_EQ(s.FocusedText(), u"Abc");
  EXPECT_EQ(s.list->SearchText(), u"ab");

  s.Press(VK_RETURN, 2);
  EXPECT_EQ(s.FocusedText(), u"Abd");
  s.Press(VK_RETURN, 2);
  EXPECT_EQ(s.FocusedText(), u"Abc");
  s.Press(VK_RETURN, 1);
  EXPECT_EQ(s.FocusedText(), u"Abd");
  EXPECT_TRUE(s.list->IsSearching());

  s.Press(VK_ESCAPE);
  EXPECT_FALSE(s.list->IsSearching());
  EXPECT_EQ(s.FocusedText(), u"Abd");
}

TEST(dxTLTypedSearchSteps, LetterNoRowStartsWithLeavesTextEmptyAndFocusWhereItWas) {
  TSearchingList s;
  s.AddRow(u"Abc");
  TdxTreeListNode* bcd = s.AddRow(u"Bcd");
  s.list->SetFocusedNode(bcd, 0, true);
  RunUntilIdle();

  s.Type(u"z");
  EXPECT_TRUE(s.list->IsSearching());
  EXPECT_EQ(s.list->SearchText(), u"");
  EXPECT_EQ(s.list->FocusedNode(), bcd);
}

// An emoji arrives as two units: the first half alone must neither move the focus to a row whose
// emoji shares it nor be left behind in the search text.
TEST(dxTLTypedSearchSteps, EmojiIsMatchedDroppedAndBackspacedWhole) {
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

TEST(dxTLTypedSearchSteps, CombiningMarkStaysWithItsLetter) {
  TSearchingList s;
  s.AddRow(u"ex");
  TdxTreeListNode* accented = s.AddRow(u"e\u0301t");
  TdxTreeListNode* other = s.AddRow(u"zz");
  s.list->SetFocusedNode(other, 0, true);
  RunUntilIdle();

  s.Type(u"e\u0301");
  EXPECT_EQ(s.list->FocusedNode(), accented);
  EXPECT_EQ(s.list->SearchText(), u"e\u0301");

  // A mark that matches nothing is dropped alone; the letter before it stays typed.
  s.Type(u"t\u0308");
  EXPECT_EQ(s.list->SearchText(), u"e\u0301t");
  EXPECT_EQ(s.list->FocusedNode(), accented);

  s.Press(VK_BACK);
  EXPECT_EQ(s.list->SearchText(), u"e\u0301");
  s.Press(VK_BACK);
  EXPECT_EQ(s.list->SearchText(), u"");
}

TEST(dxTLTypedSearchSteps, CollapsedBranchIsSearchedOnlyWithAutoExpand) {
  for (bool autoExpand : {true, false}) {
    SCOPED_TRACE(autoExpand);
    TSearchingList s;
    s.list->SetAutoExpandOnSearch(autoExpand);
    TdxTreeListNode* parent = s.AddRow(u"Parent");
    TdxTreeListNode* hidden = s.AddChild(parent, u"Quill");
    TdxTreeListNode* later = s.AddRow(u"Quartz");
    parent->SetExpanded(false);
    s.list->SetFocusedNode(parent, 0, true);
    RunUntilIdle();

    s.Type(u"q");
    if (autoExpand) {
      EXPECT_EQ(s.list->FocusedNode(), hidden);
      EXPECT_TRUE(parent->Expanded());
    } else {
      EXPECT_EQ(s.list->FocusedNode(), later);
      EXPECT_FALSE(parent->Expanded());
    }
  }
}

// Leaving the search: a focus change other than a search step, opening the editor, or the option
// switched off while the search runs.
TEST(dxTLTypedSearchSteps, SearchEndsWhenItsSourceGoes) {
  TSearchingList s;
  s.AddRow(u"Abc");
  s.AddRow(u"Bcd");
  s.AddRow(u"Cde");

  s.Type(u"b");
  ASSERT_TRUE(s.list->IsSearching());
  s.Press(VK_DOWN);
  EXPECT_FALSE(s.list->IsSearching());
  EXPECT_EQ(s.FocusedText(), u"Cde");

  s.Type(u"a");
  ASSERT_TRUE(s.list->IsSearching());
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() & ~dxtlox::AutoSearch);
  EXPECT_FALSE(s.list->IsSearching());

  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::AutoSearch);
  s.Type(u"c");
  ASSERT_TRUE(s.list->IsSearching());
  s.Press(VK_F2);
  EXPECT_EQ(s.list->State(), tsEditing);
  EXPECT_FALSE(s.list->IsSearching());
}

}  // namespace
