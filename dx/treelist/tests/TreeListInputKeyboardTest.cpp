// Keys a user presses in a shown tree list: incremental search by typing (emoji and combining marks
// counted as one character), row and column moves, the new-item row, copying, and keys inside the
// open editor.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/Clipboard.h"

namespace {

// Presses keys in a shown list and follows the focused cell, the search text, the selection, the
// clipboard and the saved cell text. The first two fixtures share MakeSearchList and FocusedText
// for typed searching; the third builds a list that stores a multi-selection and reads it back as
// a string of row numbers. Loops that try several options or keys build a new list in each round,
// so nothing carries over from one round to the next.
class TreeListInputKeyboard : public TreeListOnScreen {
 protected:
  // One column whose rows read Texts, typed searching on, focus on the last row.
  void MakeSearchList(std::initializer_list<const char16_t*> Texts) {
    MakeList(1, static_cast<int>(Texts.size()), 150, [&](TOnScreenTreeList* tl) {
      int i = 0;
      for (const char16_t* t : Texts) tl->GetItem(i++)->SetString(0, String(t));
      tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    });
    // The second argument of Key is the held modifier: 1 is Shift and 2 is Ctrl. Starting on the
    // last row makes a search that finds an earlier row visible as a move.
    Key(VK_END, 2);
  }
  // The "nil" text lets a lost focus fail as a readable comparison instead of a null access.
  String FocusedText() { return list_->FocusedNode() ? list_->FocusedNode()->GetString(0) : String(u"nil"); }
};

TEST_F(TreeListInputKeyboard, TypedLettersFindRowsByTheirBeginningAndEnterStepsThroughMatches) {
  MakeSearchList({u"Abc", u"Abd", u"Bcd"});
  ASSERT_EQ(u"Bcd", FocusedText());
  Type(u"a");
  EXPECT_TRUE(list_->IsSearching());
  EXPECT_EQ(u"Abc", FocusedText());
  Type(u"b");
  EXPECT_EQ(u"Abc", FocusedText());
  EXPECT_EQ(u"ab", list_->SearchText());
  // Ctrl+Enter goes to the next match and wraps: Abc, Abd, then Abc again, passing over Bcd.
  // Shift+Enter goes backwards, and from Abc it wraps to Abd.
  Key(VK_RETURN, 2);
  EXPECT_EQ(u"Abd", FocusedText());
  Key(VK_RETURN, 2);
  EXPECT_EQ(u"Abc", FocusedText());
  Key(VK_RETURN, 1);
  EXPECT_EQ(u"Abd", FocusedText());
  // A letter that continues no match is dropped, the row stays.
  Type(u"z");
  EXPECT_EQ(u"ab", list_->SearchText());
  EXPECT_EQ(u"Abd", FocusedText());
  Key(VK_BACK);
  EXPECT_EQ(u"a", list_->SearchText());
  Key(VK_ESCAPE);
  EXPECT_FALSE(list_->IsSearching());
  // Escape ends the search but leaves the focus on the row that was found.
  EXPECT_EQ(u"Abd", FocusedText());
}

TEST_F(TreeListInputKeyboard, AFirstLetterMatchingNothingLeavesTheFocusAndAnEmptyRunningSearch) {
  MakeSearchList({u"Abc", u"Abd", u"Bcd"});
  Type(u"q");
  EXPECT_TRUE(list_->IsSearching());
  // The letter is dropped because no row begins with it, yet the search has started and stays open
  // with no text.
  EXPECT_EQ(u"", list_->SearchText());
  EXPECT_EQ(u"Bcd", FocusedText());
}

TEST_F(TreeListInputKeyboard, EmojiAndCombiningMarksAreOneSearchCharacterTypedAndBackspaced) {
  struct TCase {
    const char16_t* Character;
    const char16_t* Match;
    const char16_t* Other;
  };
  // Other stands before Match and shares only the first part of the character: the leading UTF-16
  // unit of the emoji, the bare "e", or the thumb without its skin tone. A search that compared
  // part of a character would stop there.
  for (TCase c : {TCase{u"\U0001F600", u"\U0001F6002", u"\U0001F6011"},
                  TCase{u"e\u0301", u"e\u0301z", u"ez"}, TCase{u"\U0001F44D\U0001F3FD", u"\U0001F44D\U0001F3FDa",
                                                                u"\U0001F44Db"}}) {
    SCOPED_TRACE(StringToUtf8(c.Character));
    MakeSearchList({c.Other, c.Match, u"zzz"});
    Type(c.Character);
    EXPECT_EQ(String(c.Character), list_->SearchText());
    EXPECT_EQ(String(c.Match), FocusedText());
    // One Backspace removes the whole character, which is four UTF-16 units for the thumb with its
    // skin tone.
    Key(VK_BACK);
    EXPECT_EQ(u"", list_->SearchText());
    EXPECT_TRUE(list_->IsSearching());
    FreeForm();
  }
}

TEST_F(TreeListInputKeyboard, AMatchInACollapsedBranchIsExpandedOnlyWithAutoExpandOnSearch) {
  for (bool autoExpand : {true, false}) {
    MakeList(1, 2, 150, [&](TOnScreenTreeList* tl) {
      tl->GetItem(0)->SetString(0, u"alpha");
      tl->GetItem(1)->SetString(0, u"beta");
      tl->GetItem(0)->AddChild()->SetString(0, u"hidden");
      tl->SetAutoExpandOnSearch(autoExpand);
      tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    });
    ASSERT_FALSE(list_->GetItem(0)->Expanded());
    Type(u"hi");
    if (autoExpand) {
      EXPECT_EQ(u"hidden", list_->FocusedNode()->GetString(0));
      EXPECT_TRUE(list_->GetItem(0)->Expanded());
    } else {
      // With expanding switched off, the only match lies in a closed branch, so the focus stays
      // where it was.
      EXPECT_EQ(u"alpha", list_->FocusedNode()->GetString(0));
      EXPECT_FALSE(list_->GetItem(0)->Expanded());
    }
    FreeForm();
  }
}

TEST_F(TreeListInputKeyboard, AMoveToAnotherRowOrOpeningTheEditorEndsTheSearch) {
  // Right changes only the column, but that ends the search as well, because a search belongs to
  // one column.
  for (UINT key : {UINT(VK_DOWN), UINT(VK_F2), UINT(VK_RIGHT)}) {
    MakeList(2, 4, 100, [](TOnScreenTreeList* tl) { tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch); });
    Type(u"r");
    ASSERT_TRUE(list_->IsSearching());
    Key(key);
    EXPECT_FALSE(list_->IsSearching()) << key;
    FreeForm();
  }
}

TEST_F(TreeListInputKeyboard, LeftAndRightInRowModeCollapseExpandAndClimbTheTree) {
  MakeList(1, 2, 150, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
    tl->GetItem(0)->SetString(0, u"parent");
    tl->GetItem(0)->AddChild()->SetString(0, u"first");
    tl->GetItem(0)->AddChild()->SetString(0, u"second");
  });
  TdxTreeListNode* parent = list_->GetItem(0);
  // The first Right only expands, the second steps to the first child. Left climbs from the child
  // and leaves the parent open; only the next Left closes it.
  Key(VK_RIGHT);
  EXPECT_TRUE(parent->Expanded());
  EXPECT_EQ(parent, list_->FocusedNode());
  Key(VK_RIGHT);
  EXPECT_EQ(u"first", list_->FocusedNode()->GetString(0));
  Key(VK_LEFT);
  EXPECT_EQ(parent, list_->FocusedNode());
  EXPECT_TRUE(parent->Expanded());
  Key(VK_LEFT);
  EXPECT_FALSE(parent->Expanded());
  EXPECT_EQ(parent, list_->FocusedNode());
}

TEST_F(TreeListInputKeyboard, PageDownGoesToThePageBottomThenAPageLessOneFurther) {
  MakeList(1, 40, 150);
  // Starts from row 1, so that the first Page Down is seen to go to the page's bottom and not a
  // fixed distance. With 10 full rows it lands on row 9, then on 18: a step of 9.
  Key(VK_DOWN);
  const int full = list_->FullVisibleRowCount();
  ASSERT_GT(full, 3);
  Key(VK_NEXT);
  EXPECT_EQ(full - 1, list_->GetFocusedAbsoluteIndex());
  Key(VK_NEXT);
  EXPECT_EQ(2 * (full - 1), list_->GetFocusedAbsoluteIndex());
  Key(VK_PRIOR);
  EXPECT_EQ(list_->GetTopIndex(), list_->GetFocusedAbsoluteIndex());
}

TEST_F(TreeListInputKeyboard, UpAtTheFirstRowEntersTheNewItemRowAndDownLeavesIt) {
  MakeList(2, 3, 100, [](TOnScreenTreeList* tl) { tl->SetShowNewItemRow(true); });
  Key(VK_DOWN);
  // This Up only gets from row 1 to row 0. The new-item row is entered by the next one, pressed on
  // the first row.
  Key(VK_UP);
  EXPECT_FALSE(list_->IsNewItemRowActive());
  Key(VK_UP);
  EXPECT_TRUE(list_->IsNewItemRowActive());
  Key(VK_DOWN);
  EXPECT_FALSE(list_->IsNewItemRowActive());
  EXPECT_EQ(list_->GetItem(0), list_->FocusedNode());
}

TEST_F(TreeListInputKeyboard, CtrlCCopiesOnlyWithItsOptionAndCtrlInsertAlways) {
  for (bool autoCopy : {false, true}) {
    MakeList(2, 3, 100, [&](TOnScreenTreeList* tl) {
      if (autoCopy) tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoCopySelectedToClipboard);
    });
    // Known text goes in first, so a copy that did not happen can be told from one that did.
    Clipboard()->SetAsText(u"before");
    Key('C', 2);
    const String afterCtrlC = Clipboard()->AsText();
    // Looks for the row inside the text, so whatever else the copy holds around it does not
    // matter.
    EXPECT_EQ(autoCopy, afterCtrlC.find(u"r0c0\tr0c1") != String::npos) << StringToUtf8(afterCtrlC);
    Clipboard()->SetAsText(u"before");
    Key(VK_INSERT, 2);
    EXPECT_NE(String::npos, Clipboard()->AsText().find(u"r0c0\tr0c1")) << autoCopy;
    FreeForm();
  }
}

TEST_F(TreeListInputKeyboard, TabPastTheLastColumnGoesToTheNextRowOnlyWithTabThrough) {
  for (bool through : {true, false}) {
    MakeList(3, 3, 100, [&](TOnScreenTreeList* tl) {
      // Replaces the whole option word, so TabThrough is really absent in the second round
      // whatever the defaults are.
      tl->SetOptionFlags(dxtlo::Editing | dxtlo::Tabs | (through ? dxtlo::TabThrough : 0));
    });
    Key(VK_END);
    ASSERT_EQ(2, list_->GetFocusedColumn());
    Key(VK_TAB);
    EXPECT_EQ(through ? 0 : 2, list_->GetFocusedColumn());
    EXPECT_EQ(through ? 1 : 0, list_->GetFocusedAbsoluteIndex());
    // Shift+Tab goes back: with TabThrough from row 1, column 0 to row 0, column 2; without it
    // from column 2 to column 1 in the same row.
    Key(VK_TAB, 1);
    EXPECT_EQ(0, list_->GetFocusedAbsoluteIndex());
    EXPECT_EQ(through ? 2 : 1, list_->GetFocusedColumn());
    FreeForm();
  }
}

TEST_F(TreeListInputKeyboard, NavigationKeysInsideTheEditorSaveTheCellAndMove) {
  struct TCase {
    UINT Key;
    int Row, Column;
  };
  // Editing starts in row 1 of five. Down ends in row 2, Up in row 0 and Page Down in row 4, while
  // Enter saves and stays in row 1.
  for (TCase c : {TCase{VK_DOWN, 2, 0}, TCase{VK_UP, 0, 0}, TCase{VK_RETURN, 1, 0}, TCase{VK_NEXT, 4, 0}}) {
    MakeList(2, 5, 100);
    Key(VK_DOWN);
    OpenEditor();
    ASSERT_TRUE(EditorShown());
    Key(VK_END);
    Type(u"x");
    Key(c.Key);
    EXPECT_FALSE(EditorShown()) << c.Key;
    EXPECT_EQ(u"r1c0x", list_->GetItem(1)->GetString(0)) << c.Key;
    EXPECT_EQ(c.Row, list_->GetFocusedAbsoluteIndex()) << c.Key;
    FreeForm();
  }
}

TEST_F(TreeListInputKeyboard, StarPlusAndMinusExpandAndCollapseTheFocusedNode) {
  MakeList(1, 1, 150, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::RowSelect);
    // The child needs a child of its own, or it would have nothing for the star key to expand
    // below the first level.
    tl->GetItem(0)->AddChild()->AddChild();
  });
  TdxTreeListNode* root = list_->GetItem(0);
  Type(u"*");
  EXPECT_TRUE(root->Expanded());
  EXPECT_TRUE(root->GetFirstChild()->Expanded());
  Type(u"-");
  EXPECT_FALSE(root->Expanded());
  Type(u"+");
  EXPECT_TRUE(root->Expanded());
}

}  // namespace

namespace {

// Adds searches by letter case, by column and by painted colour to the fixture above.
class TreeListInputSearchMore : public TreeListInputKeyboard {};

TEST_F(TreeListInputSearchMore, CyrillicRowsAreFoundWhateverTheCaseTypedOnARussianLayout) {
  // The layout belongs to the thread and would stay Russian for later tests, so it is kept here
  // and put back at the end.
  const HKL before = GetKeyboardLayout(0);
  ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  MakeSearchList({u"abc", u"\u0416\u0443\u043a", u"\u0401\u0436", u"zzz"});
  Type(u"\u0436");
  EXPECT_EQ(u"\u0416\u0443\u043a", FocusedText());
  Type(u"\u0423");
  EXPECT_EQ(u"\u0416\u0443\u043a", FocusedText());
  // The search text keeps the letters as typed, although they match in either case.
  EXPECT_EQ(u"\u0436\u0423", list_->SearchText());
  // Unlike Backspace, Delete drops both letters at once; the search itself goes on.
  Key(VK_DELETE);
  EXPECT_EQ(u"", list_->SearchText());
  EXPECT_TRUE(list_->IsSearching());
  // Small and capital of this letter lie 0x50 apart, those of the letters before it 0x20, so a
  // fixed offset would not find the row.
  Type(u"\u0451");
  EXPECT_EQ(u"\u0401\u0436", FocusedText());
  ActivateKeyboardLayout(before, 0);
}

TEST_F(TreeListInputSearchMore, TheSearchLooksInTheFocusedColumnAndStartsAgainInANewOne) {
  MakeList(2, 3, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    // Column 0 keeps its "r0c0" style texts. Both pear and plum begin with p, and only the l
    // decides for row 2.
    const char16_t* second[] = {u"pear", u"apple", u"plum"};
    for (int r = 0; r < 3; ++r) tl->GetItem(r)->SetString(1, second[r]);
  });
  Key(VK_RIGHT);
  Type(u"pl");
  EXPECT_EQ(2, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(1, list_->SearchColumn());
  // Moving to column 0 ends the search, so "r1" starts a new one there instead of being added to
  // "pl".
  Key(VK_LEFT);
  EXPECT_FALSE(list_->IsSearching());
  Type(u"r1");
  EXPECT_EQ(1, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(u"r1", list_->SearchText());
  EXPECT_EQ(0, list_->SearchColumn());
}

TEST_F(TreeListInputSearchMore, TheMatchedPartIsPaintedInTheSearchColoursChangedWhileSearching) {
  MakeSearchList({u"Abc", u"Abd", u"Bcd"});
  Type(u"ab");
  Pump();
  RECT cell{};
  list_->GetCellRect(list_->FocusedNode(), 0, cell);
  auto count = [&](COLORREF colour) {
    int n = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x) n += ClientPixel(x, y) == colour;
    return n;
  };
  // Shows that the colour is not in the cell beforehand, so pixels counted later must come from
  // the search highlight.
  EXPECT_EQ(0, count(RGB(0, 200, 0)));
  list_->SetAutoSearchColor(RGB(0, 200, 0));
  Pump();
  EXPECT_GT(count(RGB(0, 200, 0)), 0);
  Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(0, count(RGB(0, 200, 0)));
}

}  // namespace

namespace {

// Plays Shift, Ctrl and plain moves on a list of two columns whose selection is stored, and checks
// which rows end up selected or focused.
class TreeListInputKeySelection : public DxTreeListTest {
 protected:
  // Rows r0..r<Rows-1> in one column, multi-selection stored, focus on the list.
  TTestTreeList* MakeSelecting(int Rows, DWORD Options) {
    tl_ = MakeTreeListOf<TTestTreeList>(300, 400, [&](TTestTreeList* t) {
      t->StoresSelection = true;
      // Sets the whole option word, so a test gets exactly the options it passes.
      t->SetOptionFlags(Options);
      auto* c = t->CreateColumnOf<TdxTreeListColumn>(t->Owner());
      c->SetWidth(100);
      auto* d = t->CreateColumnOf<TdxTreeListColumn>(t->Owner());
      d->SetWidth(100);
      for (int r = 0; r < Rows; ++r) AddText(t, nullptr, ("r" + std::to_string(r)).c_str());
    });
    tl_->SetFocus();
    Pump();
    return tl_;
  }
  // Sorts the selected row numbers and joins them, so rows 3, 1 and 2 read "123". The result is
  // unambiguous only with at most ten rows.
  std::string Selected() {
    std::vector<int> rows;
    for (int i = 0; i < tl_->GetSelectedCount(); ++i) rows.push_back(tl_->GetAbsoluteIndex(tl_->GetSelectedNode(i)));
    std::sort(rows.begin(), rows.end());
    std::string s;
    for (int r : rows) s += std::to_string(r);
    return s;
  }
  // List of the latest MakeSelecting call. It goes with its form, so a new one must be made once
  // the forms are deleted.
  TTestTreeList* tl_ = nullptr;
};

TEST_F(TreeListInputKeySelection, ShiftArrowsExtendAndShrinkFromTheAnchorAndPlainMovesSelectOne) {
  MakeSelecting(6, dxtlo::MultiSelect | dxtlo::RowSelect);
  // Row 1 becomes the anchor. Shift moves select from it to the focus: down to row 3 gives 123, up
  // to row 0 gives 01, and Shift+End gives 12345.
  Key(VK_DOWN);
  EXPECT_EQ("1", Selected());
  Key(VK_DOWN, 1);
  Key(VK_DOWN, 1);
  EXPECT_EQ("123", Selected());
  Key(VK_UP, 1);
  EXPECT_EQ("12", Selected());
  Key(VK_UP, 1);
  Key(VK_UP, 1);
  EXPECT_EQ("01", Selected());
  EXPECT_EQ(0, tl_->GetFocusedAbsoluteIndex());
  Key(VK_END, 1);
  EXPECT_EQ("12345", Selected());
  Key(VK_DOWN);
  EXPECT_EQ("5", Selected());
  // The edge rule: a move that cannot happen keeps the one selected row.
  Key(VK_DOWN);
  EXPECT_EQ("5", Selected());
  // Ctrl+Space takes the focused row out of the selection, leaving none.
  Key(VK_SPACE, 2);
  EXPECT_EQ("", Selected());
  // Ctrl moves leave the selection alone; a plain move selects the row it lands on.
  Key(VK_HOME, 2);
  EXPECT_EQ(0, tl_->GetFocusedAbsoluteIndex());
  EXPECT_EQ("", Selected());
  Key(VK_DOWN);
  EXPECT_EQ("1", Selected());
}

TEST_F(TreeListInputKeySelection, HorzThroughCarriesLeftAndRightAcrossRowEnds) {
  for (bool through : {true, false}) {
    // Without RowSelect, Left and Right move by cell.
    MakeSelecting(3, dxtlo::Editing);
    if (through) tl_->SetOptionFlagsEx(tl_->OptionFlagsEx() | dxtlox::HorzThrough);
    // There are two columns, so the second Right runs past the row's end: with HorzThrough to row
    // 1, column 0, otherwise it stays in row 0, column 1.
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(through ? 1 : 0, tl_->GetFocusedAbsoluteIndex()) << through;
    EXPECT_EQ(through ? 0 : 1, tl_->GetFocusedColumn()) << through;
    Key(VK_LEFT);
    EXPECT_EQ(0, tl_->GetFocusedAbsoluteIndex()) << through;
    EXPECT_EQ(through ? 1 : 0, tl_->GetFocusedColumn()) << through;
    Key(VK_HOME);
    EXPECT_EQ(0, tl_->GetFocusedColumn());
    // With Ctrl, End goes to the last row and keeps the column, while Ctrl+Right goes to the last
    // column.
    Key(VK_END, 2);
    EXPECT_EQ(2, tl_->GetFocusedAbsoluteIndex());
    EXPECT_EQ(0, tl_->GetFocusedColumn());
    Key(VK_RIGHT, 2);
    EXPECT_EQ(1, tl_->GetFocusedColumn());
    for (TCustomForm* f : forms_) delete f;
    // Emptied straight after the deletes, so that no freed form stays in the list.
    forms_.clear();
    Pump();
  }
}

}  // namespace
