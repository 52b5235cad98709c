// Keys typed into a shown people view: modified Delete, Insert and Tab that must leave the records
// alone, a new record's first cell, an input method's composition, selection keys beside an
// incremental search and the keys an always-shown editor passes on.
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"

// The five cases share one view and nothing is reset between them, so the checks on the row and
// the item also catch a move left behind by an earlier case. FocusCellOnTab is on because
// otherwise Tab would have no cell move to suppress.
TEST_F(CxGridRecordGesturesTest, ModifiedDeleteInsertAndTabKeysLeaveTheRecordsAlone) {
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  view_->OptionsSelection()->SetMultiSelect(true);
  // Moves the focus off row 0, so that a key that jumped back to the first row would fail the row
  // check.
  Key(VK_DOWN);
  ASSERT_EQ(FocusedRow(), 1);
  // Bits of the modifiers: 1 Shift, 2 Ctrl, 4 Alt.
  struct Case {
    // The modifiers add up: 3 is Shift with Ctrl, so Delete and Insert are tried with Shift alone
    // and with both.
    UINT key, modifiers;
  };
  for (const Case& c : {Case{VK_DELETE, 1}, Case{VK_DELETE, 3}, Case{VK_INSERT, 1}, Case{VK_INSERT, 3}, Case{VK_TAB, 2}}) {
    Key(c.key, c.modifiers);
    Pump();
    EXPECT_TRUE(asked_.empty()) << "key " << c.key << " with " << c.modifiers;
    EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "key " << c.key << " with " << c.modifiers;
    EXPECT_FALSE(IsInserting()) << "key " << c.key << " with " << c.modifiers;
    EXPECT_EQ(FocusedRow(), 1) << "key " << c.key << " with " << c.modifiers;
    EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME")) << "key " << c.key << " with " << c.modifiers;
  }
  // The plain keys act only while the view allows them: the question comes (and is refused),
  // Insert starts a record.
  view_->OptionsData()->SetDeleting(false);
  view_->OptionsData()->SetInserting(false);
  // Nothing has cleared asked_ since the test began, so a question raised by any earlier key would
  // still fail the check that follows.
  Key(VK_DELETE);
  Key(VK_INSERT);
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(IsInserting());
  view_->OptionsData()->SetDeleting(true);
  view_->OptionsData()->SetInserting(true);
  Key(VK_DELETE);
  // Comparing the whole list requires exactly one question: the Delete pressed while deleting was
  // off must not have left one behind.
  EXPECT_EQ(asked_, std::vector<std::string>{"Delete record?"});
  Key(VK_INSERT);
  EXPECT_TRUE(IsInserting());
}

// Runs both values of the option through both ways of starting a record: Insert on the grid, and
// Down from an open editor on the last record. With the option off the focus stays on CITY, with
// it on it goes to ID.
TEST_F(CxGridRecordGesturesTest, ANewRecordTakesTheFirstCellOnlyWithFocusFirstCellOnNewRecord) {
  view_->OptionsData()->SetAppending(true);
  struct Case {
    bool option, append;
    const char16_t* focused;
  };
  for (const Case& c : {Case{false, false, u"CITY"}, Case{true, false, u"ID"}, Case{false, true, u"CITY"},
                        Case{true, true, u"ID"}}) {
    SCOPED_TRACE(std::string(c.option ? "option on" : "option off") + (c.append ? ", appended from the editor" : ""));
    view_->OptionsBehavior()->SetFocusFirstCellOnNewRecord(c.option);
    // Has to be set anew for each case, because a case with the option on ends with ID focused.
    Controller()->SetFocusedItem(Column(u"CITY"));
    if (c.append) {
      // Ctrl+End goes to the last record and keeps the CITY item, Enter opens its editor, and Down
      // pressed there has no next record to go to, so the view appends one.
      Key(VK_END, 2);
      Key(VK_RETURN);
      ASSERT_TRUE(Controller()->EditingController()->IsEditing());
      Key(VK_DOWN);
    } else {
      Key(VK_INSERT);
    }
    ASSERT_TRUE(IsInserting());
    EXPECT_EQ(Controller()->FocusedItem(), Column(c.focused));
    // An editor is open here only on the append path. It must leave CITY for ID together with the
    // focus and take the keyboard focus with it.
    if (c.option && c.append) {
      EXPECT_EQ(Controller()->EditingController()->EditingItem(), Column(c.focused)) << "the editor moves along";
      EXPECT_TRUE(Controller()->EditingController()->Edit()->Focused());
    }
    if (!c.append) {
      EXPECT_FALSE(Controller()->EditingController()->IsEditing());
    }
    // An open editor can use up the first Escape, which leaves the new record to the second. The
    // insertion has to be over before the next case sets its focus.
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_FALSE(IsInserting());
  }
}

// Sends the grid's own window the message that an input method sends when a composition starts. No
// character has arrived at that point, so the editor must open with the stored value and not with
// typed text.
TEST_F(CxGridRecordGesturesTest, TheStartOfAnInputMethodCompositionOpensTheFocusedCellsEditor) {
  Key(VK_DOWN);
  ASSERT_FALSE(Controller()->EditingController()->IsEditing());
  SendMessage(view_->Site()->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
  Pump();
  ASSERT_EQ(Controller()->EditingController()->EditingItem(), Column(u"SURNAME"));
  EXPECT_TRUE(Controller()->EditingController()->Edit()->Focused()) << "so that the composed text goes into it";
  EXPECT_EQ(VarToStr(Controller()->EditingController()->Edit()->EditValue()), u"Belov");

  // Nothing opens in a view that may not be edited.
  Key(VK_ESCAPE);
  // With the first editor still open, the final check could not tell whether the second message
  // had opened one.
  ASSERT_FALSE(Controller()->EditingController()->IsEditing());
  view_->OptionsData()->SetEditing(false);
  SendMessage(view_->Site()->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
  Pump();
  EXPECT_FALSE(Controller()->EditingController()->IsEditing());
}

// All counts derive from the page size. With 10 visible rows, Down goes to row 1 and Shift+Page
// Down to row 9, which selects rows 1 to 9: nine records, or page - 1.
TEST_F(CxGridRecordGesturesTest, SelectionKeysWithIncrementalSearchOn) {
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->OptionsBehavior()->SetIncSearch(true);
  const int page = Rows()->VisibleCount();
  Key(VK_DOWN);
  Key(VK_NEXT, 1);
  ASSERT_EQ(FocusedRow(), page - 1);
  EXPECT_EQ(Controller()->SelectedRecordCount(), page - 1) << "rows 1 to the page's last";
  // Ctrl+Space toggles the focused record, so nine selected become eight, and the second press
  // below brings back nine. With incremental search on, the same space must not start a search.
  Key(VK_SPACE, 2);
  EXPECT_EQ(Controller()->SelectedRecordCount(), page - 2) << "Ctrl+Space unselects the focused record";
  EXPECT_FALSE(Controller()->IsIncSearching()) << "its space is swallowed";
  Key(VK_SPACE, 2);
  EXPECT_EQ(Controller()->SelectedRecordCount(), page - 1);
  Key(VK_PRIOR);
  EXPECT_EQ(Controller()->SelectedRecordCount(), 1) << "a plain page key leaves only the focused record";
  EXPECT_EQ(FocusedRow(), 0);
}

// The steps form one chain: each starts from the row and item that the step before it left, so a
// step cannot be moved or removed without recomputing those after it.
TEST_F(CxGridRecordGesturesTest, KeysPressedInAnAlwaysShownEditorMoveTheGrid) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  // The option shows the editor when the grid gets the focus.
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  // If the site already had the focus, setting it again would change nothing and the option would
  // get no focus change to act on.
  other->SetFocus();
  view_->Site()->SetFocus();
  Pump();
  const int page = Rows()->VisibleCount();
  struct Step {
    UINT key, modifiers;
    int row;
    const char16_t* item;
  };
  // With a page of 10 the rows run 0, 9, 8, 8, 0, 0, 1. From there Home and End place the caret:
  // Right after Home stays in the text, Left at its start goes to ID, and Right at the end of ID
  // goes back to SURNAME.
  for (const Step& s : {Step{VK_NEXT, 0, page - 1, u"SURNAME"}, Step{VK_UP, 0, page - 2, u"SURNAME"},
                        Step{VK_TAB, 0, page - 2, u"CITY"}, Step{VK_PRIOR, 0, 0, u"CITY"},
                        Step{VK_TAB, 1, 0, u"SURNAME"}, Step{VK_DOWN, 0, 1, u"SURNAME"},
                        // The side arrows leave the editor only where its text cannot use them.
                        Step{VK_HOME, 0, 1, u"SURNAME"}, Step{VK_RIGHT, 0, 1, u"SURNAME"},
                        Step{VK_HOME, 0, 1, u"SURNAME"}, Step{VK_LEFT, 0, 1, u"ID"}, Step{VK_END, 0, 1, u"ID"},
                        Step{VK_RIGHT, 0, 1, u"SURNAME"}}) {
    SCOPED_TRACE(s.key);
    // Checked before each key, because the step means something only if the editor, and not the
    // grid's site, receives the key.
    ASSERT_TRUE(Controller()->EditingController()->IsEditing());
    ASSERT_TRUE(Controller()->EditingController()->Edit()->Focused());
    Key(s.key, s.modifiers);
    Pump();
    EXPECT_EQ(FocusedRow(), s.row);
    EXPECT_EQ(Controller()->FocusedItem(), Column(s.item));
    EXPECT_EQ(Controller()->EditingController()->EditingItem(), Column(s.item));
  }
}
