// The data-aware tree's four option sets as the engine's option words, each option on a shown tree,
// and the key an empty tree gives a new record.
#include <gtest/gtest.h>

#include "DbTreeEditTestSupport.h"

namespace {

using DxDBTreeListOptionWordsTest = DxDBTreeListEditTest;

TEST_F(DxDBTreeListOptionWordsTest, AnEmptyTreeGivesTheIntegerKeyZero) {
  Execute("CREATE TABLE NONE (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER);");
  // The table has no rows, so there is no existing key to count on from. The type is checked as
  // well as the value, because a Variant of another type could also read as 0.
  MakePlainTree("SELECT * FROM NONE");
  Variant key;
  tree->GetUniqueKeyValue(4, key);
  EXPECT_EQ(key.Type(), varInteger);
  EXPECT_EQ(key.AsInteger(), 0);
}

// Which engine word and bit an option stands for; Word 2 means no bit (read elsewhere).
struct TOptionBit {
  const char* Name;
  std::function<void(TdxDBTreeList*)> Toggle;
  // Index of the word the bit lives in: 0 for OptionFlags, 1 for OptionFlagsEx. With 2 neither
  // comparison in the test matches, so both words must stay unchanged.
  int Word;
  // Zero-based position within the word, so bit 14 stands for the mask 1u << 14. It is ignored
  // when Word is 2.
  int Bit;
};

// Builds a function that flips one option through its set's getter and setter. The set is read
// afresh at each call, so a first call changes the option from whatever it was and a second call
// puts it back. Everything is captured by value, so the result outlives the arguments.
template <class Options, class Option>
std::function<void(TdxDBTreeList*)> Toggler(Options (TCustomdxDBTreeList::*Get)() const,
                                            void (TCustomdxDBTreeList::*Set)(Options), Option O) {
  return [=](TdxDBTreeList* t) {
    Options v = (t->*Get)();
    (t->*Set)(v.Contains(O) ? v - Options{O} : v + Options{O});
  };
}

// The stringized option name becomes the trace label of a failing row. Each of the three macros
// must pair the getter and setter of the same option set, since Toggler deduces one Options type
// from both.
#define BEHAVIOR(o, w, b) {#o, Toggler(&TCustomdxDBTreeList::OptionsBehavior, &TCustomdxDBTreeList::SetOptionsBehavior, o), w, b}
#define CUSTOMIZE(o, w, b) {#o, Toggler(&TCustomdxDBTreeList::OptionsCustomize, &TCustomdxDBTreeList::SetOptionsCustomize, o), w, b}
#define VIEW(o, w, b) {#o, Toggler(&TCustomdxDBTreeList::OptionsView, &TCustomdxDBTreeList::SetOptionsView, o), w, b}

// Flips each option and XORs the words before and after, so a wrong, missing or additional bit
// fails the row. With etoEditing (word 0, bit 2) the first word goes from 18615 to 18611: the XOR
// is 4, which is 1u << 2, and the second word's XOR must be 0.
TEST_F(DxDBTreeListOptionWordsTest, EachOptionTogglesExactlyItsOwnEngineBitOnAShownTree) {
  const TOptionBit options[] = {
      BEHAVIOR(etoAnsiSort, 1, 27), BEHAVIOR(etoAutoCopySelectedToClipboard, 1, 31),
      BEHAVIOR(etoAutoDragDrop, 2, 0), BEHAVIOR(etoAutoDragDropCopy, 2, 0), BEHAVIOR(etoAutoSearch, 1, 29),
      BEHAVIOR(etoAutoSort, 0, 14), BEHAVIOR(etoBandButtonClicking, 1, 17), BEHAVIOR(etoCaseInsensitive, 0, 15),
      BEHAVIOR(etoDblClick, 2, 0), BEHAVIOR(etoDragCollapse, 1, 14), BEHAVIOR(etoDragExpand, 1, 13),
      BEHAVIOR(etoDragScroll, 1, 12), BEHAVIOR(etoEditing, 0, 2), BEHAVIOR(etoEnterShowEditor, 1, 10),
      BEHAVIOR(etoEnterThrough, 1, 9), BEHAVIOR(etoHeaderButtonClicking, 1, 19), BEHAVIOR(etoHorzThrough, 1, 6),
      BEHAVIOR(etoImmediateEditor, 0, 7), BEHAVIOR(etoMouseScroll, 1, 28), BEHAVIOR(etoMultiSelect, 0, 6),
      BEHAVIOR(etoShowHourGlass, 1, 16), BEHAVIOR(etoStoreToIniFile, 0, 17), BEHAVIOR(etoStoreToRegistry, 0, 16),
      BEHAVIOR(etoTabs, 0, 3), BEHAVIOR(etoTabThrough, 0, 4), BEHAVIOR(etoVertThrough, 1, 7),
      CUSTOMIZE(etoBandMoving, 1, 5), CUSTOMIZE(etoBandPanelSizing, 1, 18), CUSTOMIZE(etoBandSizing, 1, 4),
      CUSTOMIZE(etoColumnMoving, 0, 1), CUSTOMIZE(etoColumnSizing, 0, 0), CUSTOMIZE(etoExtCustomizing, 0, 12),
      CUSTOMIZE(etoFullSizing, 1, 11), CUSTOMIZE(etoHeaderPanelSizing, 1, 20),
      CUSTOMIZE(etoKeepColumnWidth, 1, 26), CUSTOMIZE(etoRowSizing, 1, 21),
      VIEW(etoAutoCalcPreviewLines, 1, 3), VIEW(etoAutoHeaderPanelHeight, 1, 25), VIEW(etoAutoWidth, 0, 10),
      VIEW(etoBandHeaderWidth, 1, 2), VIEW(etoDrawEndEllipsis, 0, 9), VIEW(etoHideFocusRect, 0, 13),
      VIEW(etoHotTrack, 1, 30), VIEW(etoIndicator, 2, 0), VIEW(etoPreview, 0, 8), VIEW(etoRowAutoHeight, 1, 15),
      VIEW(etoShowButtonAlways, 1, 24), VIEW(etoUseBitmap, 1, 1), VIEW(etoRowSelect, 0, 5),
  };
  MakePlainTree("SELECT * FROM DEP ORDER BY ID");
  // The starting words pin the defaults. 18615 is bits 0, 1, 2, 4, 5, 7, 11 and 14; bit 11 belongs
  // to no row of the table.
  EXPECT_EQ(tree->OptionFlags(), 18615u);
  // Bits 1, 2, 4, 5, 10, 12, 13, 22 and 26; bit 22 belongs to no row of the table.
  EXPECT_EQ(tree->OptionFlagsEx(), 71316534u);
  for (const TOptionBit& o : options) {
    SCOPED_TRACE(o.Name);
    const DWORD before[2] = {tree->OptionFlags(), tree->OptionFlagsEx()};
    o.Toggle(tree);
    Pump();
    const DWORD changed[2] = {tree->OptionFlags() ^ before[0], tree->OptionFlagsEx() ^ before[1]};
    EXPECT_EQ(changed[0], o.Word == 0 ? 1u << o.Bit : 0u);
    // The literal is unsigned because etoAutoCopySelectedToClipboard uses bit 31, which does not
    // fit a signed int.
    EXPECT_EQ(changed[1], o.Word == 1 ? 1u << o.Bit : 0u);
    EXPECT_TRUE(ScreenIsCurrent(tree));
    // Undoing the toggle gives the next row the same starting words, so rows do not depend on
    // their order.
    o.Toggle(tree);
    Pump();
    EXPECT_EQ(tree->OptionFlags(), before[0]);
    EXPECT_EQ(tree->OptionFlagsEx(), before[1]);
  }
}

TEST_F(DxDBTreeListOptionWordsTest, TheIndicatorOptionMovesTheCellsOfTheShownTree) {
  MakePlainTree("SELECT * FROM DEP ORDER BY ID");
  tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
  Pump();
  RECT before{};
  tree->GetCellRect(tree->GetAbsoluteNode(0), 0, before);
  ASSERT_GE(before.left, 0);
  tree->SetOptionsView(tree->OptionsView() + TdxDBTreeListOptionsView{etoIndicator});
  Pump();
  EXPECT_TRUE(tree->ShowIndicator());
  RECT after{};
  tree->GetCellRect(tree->GetAbsoluteNode(0), 0, after);
  // Compared as a difference, so the cell's own starting offset does not matter.
  EXPECT_EQ(after.left - before.left, tree->GrIndicatorWidth());
}

TEST_F(DxDBTreeListOptionWordsTest, SwitchingBookmarksClearsTheSelection) {
  MakeTree();
  tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoMultiSelect});
  Pump();
  // Starts from nothing selected, so the count of 2 below comes from nodes 3 and 4 alone.
  tree->ClearSelection();
  tree->FindNodeByKey(3)->SetSelected(true);
  tree->FindNodeByKey(4)->SetSelected(true);
  ASSERT_EQ(tree->GetSelectedCount(), 2);
  tree->SetOptionsDB(tree->OptionsDB() + TdxDBTreeListOptionsDB{etoUseBookmarks});
  Pump();
  EXPECT_EQ(tree->GetSelectedCount(), 0);
  // The node is looked up by key again, so the check does not rely on node pointers surviving the
  // switch.
  EXPECT_FALSE(tree->FindNodeByKey(3)->GetSelected());
  EXPECT_TRUE(ScreenIsCurrent(tree));
}

}  // namespace
