/*
 * Shows a text editor over a cell of a test host and checks which of the two gets the user's
 * input. Most tests call ShowEditor, send keys or clicks, and then read both sides: the editor's
 * text and modified flag, and what host_ recorded. The host's switches, such as AllowModify and
 * AllowChars, may be flipped in mid-test, so one key is tried refused and then allowed. A changed
 * value has to pass validation before a navigation key reaches the host, while an unmodified one
 * is not asked about.
 */
#include <gtest/gtest.h>

#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxInplaceEditTest : public DxEditorsTest {
 protected:
  // An in-place text editor shown over a cell of a host, holding Text, entered (snapshot taken).
  TdxInplaceTextEdit* ShowEditor(const char* text = "old") {
    host_ = MakeHost();
    auto* edit = new TdxInplaceTextEdit(host_);
    edit->SetParent(host_);
    edit->SetEditValue(Variant(Utf8ToString(text)));
    // The value is loaded before the editor is shown and made active, so the state kept for Escape
    // is the loaded text. The modified flag is cleared last, so each test starts with an
    // unmodified editor.
    edit->ShowAt(RECT{20, 20, 140, 40});
    edit->SetActive(true);
    edit->SetModified(false);
    Pump();
    return edit;
  }
  // Set by ShowEditor, so it is null until then. A test that builds its own host leaves it unset.
  TTestContainer* host_ = nullptr;
};

TEST_F(DxInplaceEditTest, ShowAtLaysTheEditorOverTheCellWithItsBorderAllowanceOutside) {
  auto* edit = ShowEditor();
  // The cell is {20, 20, 140, 40} and the editor reaches 2 pixels beyond it on each side, giving
  // {18, 18, 142, 42}.
  EXPECT_EQ(edit->BoundsRect(), (RECT{18, 18, 142, 42}));
  EXPECT_TRUE(edit->IsVisible());
  EXPECT_EQ(GetFocus(), edit->Handle());
  // Left and right are both 5, so the width is 0 and the call is ignored: the editor keeps its
  // place and stays visible.
  edit->ShowAt(RECT{5, 5, 5, 30});  // empty: nothing changes
  EXPECT_EQ(edit->BoundsRect(), (RECT{18, 18, 142, 42}));
  edit->HideEdit();
  EXPECT_FALSE(edit->IsVisible());
  EXPECT_FALSE(IsWindowVisible(edit->Handle()));
}

// Goes through the conditions one at a time: unmodified, then modified but locked, then modified
// and unlocked. The handler would refuse each time, so a count of 0 proves that it was not asked.
TEST_F(DxInplaceEditTest, ValidateEditAsksOnlyAboutModifiedUnlockedValues) {
  auto* edit = ShowEditor();
  int asked = 0;
  edit->OnValidate = [&](TObject*, String& ErrorText, bool& Accept) {
    ++asked;
    ErrorText = u"Фамилия не заполнена";
    Accept = false;
  };
  EXPECT_NO_THROW(edit->ValidateEdit());  // not modified
  EXPECT_EQ(asked, 0);

  edit->SetEditingText(u"new");
  edit->LockValidation();
  EXPECT_NO_THROW(edit->ValidateEdit());
  EXPECT_EQ(asked, 0);
  // The lock has to be released before the last attempt, or ValidateEdit would again return
  // without asking.
  edit->UnlockValidation();

  // Caught by hand and not with EXPECT_THROW, because the message has to be compared with the
  // handler's text as well.
  try {
    edit->ValidateEdit();
    ADD_FAILURE() << "no exception";
  } catch (const EdxEditInvalidInput& e) {
    EXPECT_EQ(e.Message(), u"Фамилия не заполнена");
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(edit->Text(), u"new");
  EXPECT_TRUE(edit->GetModified());
}

TEST_F(DxInplaceEditTest, ARefusedValueKeepsTheNavigationKeyFromTheHost) {
  auto* edit = ShowEditor();
  // ErrorText is left alone here, so the exception carries the editor's default message, the one
  // expected below.
  edit->OnValidate = [](TObject*, String&, bool& Accept) { Accept = false; };
  Type("x");
  Key(VK_RETURN);
  EXPECT_TRUE(host_->KeysHandedOver.empty());
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Invalid input value. Use escape key to abandon changes");
  EXPECT_EQ(GetFocus(), edit->Handle());
}

// Which keys an in-place editor hands to its host instead of processing them.
TEST_F(DxInplaceEditTest, NavigationKeysGoToTheHost) {
  struct Case {
    UINT vk;
    UINT modifiers;
    bool handedOver;
  };
  // Insert alone goes to the host, but Ctrl+Insert, the copy command, stays with the editor. So do
  // Left and Home, which move the caret in the text.
  const Case cases[] = {
      {VK_TAB, 0, true},   {VK_TAB, 1, true},    {VK_RETURN, 0, true}, {VK_ESCAPE, 0, true},
      {VK_PRIOR, 0, true}, {VK_NEXT, 0, true},   {VK_UP, 0, true},     {VK_DOWN, 0, true},
      {VK_INSERT, 0, true}, {VK_INSERT, 2, false}, {VK_LEFT, 0, false}, {VK_HOME, 0, false},
      {VK_F5, 0, false},
  };
  auto* edit = ShowEditor();
  for (const Case& c : cases) {
    // Both records are emptied for each key, and the focus is put back on the editor, so an
    // earlier key can neither answer for this one nor have taken the focus away.
    host_->KeysHandedOver.clear();
    host_->KeysReported.clear();
    ::SetFocus(edit->Handle());
    Key(c.vk, c.modifiers);
    const bool handed = !host_->KeysHandedOver.empty() && host_->KeysHandedOver[0] == c.vk;
    EXPECT_EQ(handed, c.handedOver) << "key " << c.vk << " modifiers " << c.modifiers;
    // A key the host took is not reported again as an editor key.
    if (handed) {
      EXPECT_EQ(std::count(host_->KeysReported.begin(), host_->KeysReported.end(), c.vk), 0) << "key " << c.vk;
    }
  }
}

TEST_F(DxInplaceEditTest, EnterLeavesNoCharacterBehind) {
  auto* edit = ShowEditor();
  // Enter produces a key message and a character. Once the host has the key, the character must
  // reach neither the host nor the text.
  Key(VK_RETURN);
  EXPECT_EQ(host_->KeysHandedOver, std::vector<WORD>{VK_RETURN});
  EXPECT_TRUE(host_->CharsSeen.empty());
  EXPECT_EQ(edit->Text(), u"old");
}

TEST_F(DxInplaceEditTest, AltTabIsNotTheHostsTab) {
  ShowEditor();
  // Modifier 4 is Alt. Alt+Tab belongs to the system's window switching, so it must not be taken
  // for the Tab that moves between cells.
  Key(VK_TAB, 4);
  EXPECT_TRUE(std::find(host_->KeysHandedOver.begin(), host_->KeysHandedOver.end(), VK_TAB) ==
              host_->KeysHandedOver.end());
}

TEST_F(DxInplaceEditTest, EscapeRestoresTheTextAndModifiedFlagOfEntering) {
  auto* edit = ShowEditor("старое");
  // With everything selected the typed word replaces the old one, so the restored text cannot be a
  // leftover of it.
  edit->SelectAll();
  Type("новое");
  EXPECT_EQ(edit->Text(), u"новое");
  EXPECT_TRUE(edit->GetModified());
  // Text and flag both go back, and the same key press is then handed over, so one Escape undoes
  // the edit and lets the host react.
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"старое");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(host_->KeysHandedOver, std::vector<WORD>{VK_ESCAPE});
}

// Without the host's wish for Tab the dialog keys take it: the focus leaves the editor.
TEST_F(DxInplaceEditTest, TabIsTheHostsOnlyWhenItWantsTabs) {
  auto* edit = ShowEditor();
  EXPECT_TRUE(SendMessage(edit->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  // The window asks its host again at each WM_GETDLGCODE, so the change shows at once.
  // DLGC_WANTALLKEYS stays set, so the other keys still come to the editor.
  host_->WantsTabKey = false;
  EXPECT_FALSE(SendMessage(edit->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  EXPECT_TRUE(SendMessage(edit->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  Key(VK_TAB);
  EXPECT_TRUE(host_->KeysHandedOver.empty());
}

// Text-changing keys reach the editor only when the host lets its cell change.
TEST_F(DxInplaceEditTest, DeleteAndPasteNeedTheHostsConsent) {
  auto* edit = ShowEditor("abc");
  // Selects the "a", so that Delete turns "abc" into "bc" once the host allows it.
  edit->SetSelectionRange(0, 1);
  host_->AllowModify = false;
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"abc");
  host_->AllowModify = true;
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"bc");

  edit->SetSelectionRange(0, 0);
  edit->SetSelectionRange(0, 2);
  // Copying changes nothing and needs no consent. It puts "bc" on the clipboard, the caret goes to
  // the end, and Shift+Insert pastes it there to give "bcbc".
  edit->CopySelection();
  edit->SetSelectionRange(2, 2);
  host_->AllowModify = false;
  Key(VK_INSERT, 1);
  EXPECT_EQ(edit->Text(), u"bc");
  host_->AllowModify = true;
  Key(VK_INSERT, 1);
  EXPECT_EQ(edit->Text(), u"bcbc");
}

// Ctrl+Y redoes in the window itself, past the edit commands' messages.
TEST_F(DxInplaceEditTest, RedoNeedsTheHostsConsent) {
  auto* edit = ShowEditor("");
  Type("xy");
  Key('Z', 2);
  // Read back because the edit window decides how much one undo removes. The assertion makes sure
  // that something was undone, as redo would otherwise have nothing to bring back.
  const String undone = edit->Text();
  ASSERT_NE(undone, u"xy");
  host_->AllowModify = false;
  Key('Y', 2);
  EXPECT_EQ(edit->Text(), undone);
  host_->AllowModify = true;
  Key('Y', 2);
  EXPECT_EQ(edit->Text(), u"xy");
}

TEST_F(DxInplaceEditTest, CharactersTheHostRefusesAreDroppedWithABeep) {
  auto* edit = ShowEditor("");
  host_->AllowChars = false;
  Type("q");
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_EQ(Beeps(), 1);
  host_->AllowChars = true;
  Type("q");
  EXPECT_EQ(edit->Text(), u"q");
}

// A bare host refuses every change: its in-place editors are effectively read-only.
TEST_F(DxInplaceEditTest, ABareContainerRefusesEveryModification) {
  TForm* f = MakeForm();
  // The plain container class, not the test host, so its own default answers are what the editor
  // meets.
  auto* host = new TCustomdxContainer(f);
  host->SetParent(f);
  host->SetBounds(0, 0, 200, 100);
  f->Show();
  auto* edit = new TdxInplaceTextEdit(host);
  edit->SetParent(host);
  edit->SetEditValue(Variant(u"fixed"));
  edit->ShowAt(RECT{10, 10, 100, 30});
  Pump();
  // The caret goes behind the fifth letter, so that Backspace has a character it could delete.
  edit->SetSelectionRange(5, 5);
  Type("zz");
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"fixed");
  EXPECT_FALSE(edit->CanModify());
}

TEST_F(DxInplaceEditTest, AlignmentAndReadOnlyAreMarkedStoredEvenWhenUnchanged) {
  // Without an owner or a parent: the stored flags can be checked on an editor that is never
  // shown.
  TdxInplaceTextEdit edit(nullptr);
  edit.SetAlignment(taLeftJustify);
  edit.SetReadOnly(false);
  // Both assigned values equal the defaults, yet both flags are set. The setters record that a
  // value was assigned, not that it differs.
  EXPECT_EQ(edit.StoredValues(), dxsvAlignment | dxsvReadOnly);
  // A negative length is brought up to 0 and still marked as stored. RestoreDefaults then clears
  // the marks.
  edit.SetMaxLength(-5);
  EXPECT_EQ(edit.MaxLength(), 0);
  EXPECT_TRUE(edit.StoredValues() & dxsvMaxLength);
  edit.RestoreDefaults();
  EXPECT_EQ(edit.StoredValues(), 0);
}

TEST_F(DxInplaceEditTest, AValueLoadCannotBeUndone) {
  auto* edit = ShowEditor("first");
  edit->SetEditValue(Variant(u"second"));
  // Loading a value empties the undo history. Otherwise Ctrl+Z could bring the text of an earlier
  // load, here "first", into the present cell.
  EXPECT_FALSE(edit->CanUndoEdit());
  edit->UndoEdit();
  EXPECT_EQ(edit->Text(), u"second");
}

TEST_F(DxInplaceEditTest, UpperCaseShowsTypedAndAssignedTextInUpperCase) {
  auto* edit = ShowEditor("");
  edit->SetCharCase(ecUpperCase);
  Type("иван");
  EXPECT_EQ(edit->Text(), u"ИВАН");
  // Cleared after the typing, so the last check shows that assigning text, even with its case
  // changed, does not count as a user's edit.
  edit->SetModified(false);
  edit->SetSelectionRange(1, 2);
  edit->SetText(u"петров");
  EXPECT_EQ(edit->Text(), u"ПЕТРОВ");
  EXPECT_FALSE(edit->GetModified());
}

// The click that opened the editor and a click on it soon after make one double click of the host.
TEST_F(DxInplaceEditTest, AQuickSecondClickIsTheHostsDoubleClickOnce) {
  auto* edit = ShowEditor();
  host_->TracksDblClick = true;
  // Marks the moment of the opening click. The click 100 ms later falls within the double-click
  // time and makes the pair.
  edit->SetClickTime(GetTickCount());
  clock_->Advance(100);
  SimulateClick(TSimButton::Left, At(edit, 20, 8));
  Pump();
  EXPECT_EQ(host_->DblClicks, 1);
  // The pair uses up the stored time by setting it to 0, so a later click has nothing left to pair
  // with and the count stays at 1.
  EXPECT_EQ(edit->ClickTime(), 0u);
  clock_->Advance(2000);
  SimulateClick(TSimButton::Left, At(edit, 20, 8));
  Pump();
  EXPECT_EQ(host_->DblClicks, 1);
}

}  // namespace
