// The editing and clipboard keys, Esc, Enter, the clear key and leaving the edit, typed into a
// shown text edit through the screen's input (they reach its inner control first), with and
// without read-only from each source.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/String.h"
#include "platform/win/Shell.h"

namespace edit_keys_inner_control {

// Sends keys and typed text to a text edit on a shown form, then compares its text, the clipboard,
// the modified state and the number of changes. ShownEdit gives every test the same start: the
// edit focused, its text selected and the change count at zero. It overwrites the fixture's
// pointers, so a test needing another form deletes the current one and calls Forget before
// building the next. One key table serves the editable and the read-only tests, each row carrying
// the expectations for both. The two constants here are its modifier values and can be passed to
// Key directly.
constexpr UINT kShift = 1, kCtrl = 2;

// Exceptions the application would show, collected instead for the scope's duration.
class TShownErrors {
 public:
  // The handler captures this, which is why copying is deleted: a copy's destructor would remove
  // the handler while the original was still collecting.
  TShownErrors() {
    Application->OnException = [this](TObject*, Exception& E) { Messages.push_back(E.Message()); };
  }
  // This sets no handler instead of restoring an earlier one, so two instances must not overlap:
  // the end of one would stop the other from collecting.
  ~TShownErrors() { Application->OnException = nullptr; }
  TShownErrors(const TShownErrors&) = delete;
  TShownErrors& operator=(const TShownErrors&) = delete;
  std::vector<String> Messages;
};

class EditKeysThroughInnerControl : public CxControlsTest {
 protected:
  // A text edit holding "Hello", focused with all its text selected, and a button to leave to.
  TcxTextEdit* ShownEdit(const std::function<void(TcxTextEdit*)>& ABeforeShow = nullptr) {
    form_ = MakeForm();
    edit_ = PlacedEdit<TcxTextEdit>(form_);
    edit_->SetEditValue(u"Hello");
    edit_->Properties()->OnChange = [this](TObject*) { ++changes_; };
    button_ = new TButton(form_);
    button_->SetParent(form_);
    button_->SetBounds(10, 60, 80, 24);
    // Runs before the form is shown, with the value and the change counter already in place, so a
    // test can configure the edit ahead of its first focus.
    if (ABeforeShow) ABeforeShow(edit_);
    ShowFocused(form_, edit_);
    // With everything selected, typed text replaces "Hello" instead of adding to it.
    edit_->SelectAll();
    // Changes caused by the setup itself are dropped, so tests count only what their keys do.
    changes_ = 0;
    return edit_;
  }

  TForm* form_ = nullptr;
  TcxTextEdit* edit_ = nullptr;
  TButton* button_ = nullptr;
  int changes_ = 0;
};

struct TKeyCase {
  const char* Name;
  UINT Vk;
  UINT Modifiers;
  const char16_t* TextAfter;       // editable edit
  const char16_t* ClipboardAfter;  // either edit
  // True for the cut keys as well: on a read-only edit they still copy the selection but leave the
  // text alone.
  bool CopiesWhenReadOnly;
};

// The clipboard holds "World" before each key. A ClipboardAfter of "Hello" therefore means the key
// copied the selection, and "World" means it left the clipboard as it was.
const TKeyCase kKeyCases[] = {
    {"Ctrl+C", 'C', kCtrl, u"Hello", u"Hello", true},
    {"Ctrl+Ins", VK_INSERT, kCtrl, u"Hello", u"Hello", true},
    {"Ctrl+X", 'X', kCtrl, u"", u"Hello", true},
    {"Shift+Del", VK_DELETE, kShift, u"", u"Hello", true},
    {"Ctrl+V", 'V', kCtrl, u"World", u"World", false},
    {"Shift+Ins", VK_INSERT, kShift, u"World", u"World", false},
    {"Delete", VK_DELETE, 0, u"", u"World", false},
    {"Backspace", VK_BACK, 0, u"", u"World", false},
};

TEST_F(EditKeysThroughInnerControl, EditingAndClipboardKeysOnASelection) {
  for (const TKeyCase& c : kKeyCases) {
    ShownEdit();
    Clipboard()->SetAsText(u"World");
    Key(c.Vk, c.Modifiers);
    EXPECT_EQ(edit_->Text(), String(c.TextAfter)) << c.Name;
    EXPECT_EQ(Clipboard()->AsText(), String(c.ClipboardAfter)) << c.Name;
    // Ctrl+C leaves "Hello", so no change is expected. Ctrl+V gives "World" and must report
    // exactly one change, although it both removes the selection and inserts text.
    const bool changed = String(c.TextAfter) != u"Hello";
    EXPECT_EQ(edit_->ModifiedAfterEnter(), changed) << c.Name;
    EXPECT_EQ(changes_, changed ? 1 : 0) << c.Name;
    delete form_;
    Forget(form_);
  }
}

TEST_F(EditKeysThroughInnerControl, UndoAfterACutBringsTheTextBack) {
  ShownEdit();
  Key('X', kCtrl);
  ASSERT_EQ(edit_->Text(), u"");
  Key('Z', kCtrl);
  EXPECT_EQ(edit_->Text(), u"Hello");
}

// Read-only from each source, each given before and after the edit is shown and focused.
TEST_F(EditKeysThroughInnerControl, ReadOnlyFromEachSourceRefusesEveryChangingKey) {
  // The first source is a stored flag, the second a veto given by an event handler. Both must lead
  // to the same results.
  const std::pair<const char*, std::function<void(TcxTextEdit*)>> sources[] = {
      {"properties", [](TcxTextEdit* e) { e->Properties()->SetReadOnly(true); }},
      {"OnEditing", [](TcxTextEdit* e) { e->OnEditing = [](TObject*, bool& CanEdit) { CanEdit = false; }; }},
  };
  for (const auto& [source, makeReadOnly] : sources) {
    for (bool afterShow : {false, true}) {
      for (const TKeyCase& c : kKeyCases) {
        // Two sources, two moments and eight keys make 32 runs, so the label names all three to
        // identify a failing one.
        const std::string what =
            std::string(source) + (afterShow ? " after Show, " : " before Show, ") + c.Name;
        if (afterShow) {
          ShownEdit();
          makeReadOnly(edit_);
        } else {
          ShownEdit(makeReadOnly);
        }
        Clipboard()->SetAsText(u"World");
        Key(c.Vk, c.Modifiers);
        // Plain typing must be refused as well. The checks below cover the key and this letter
        // together.
        SimulateText(u"z");
        Pump();
        EXPECT_EQ(edit_->Text(), u"Hello") << what;
        // Ctrl+X is expected to put "Hello" on the clipboard although the text stays, while Ctrl+V
        // leaves "World" there.
        EXPECT_EQ(Clipboard()->AsText(), c.CopiesWhenReadOnly ? u"Hello" : u"World") << what;
        EXPECT_FALSE(edit_->ModifiedAfterEnter()) << what;
        EXPECT_EQ(changes_, 0) << what;
        delete form_;
        Forget(form_);
      }
    }
  }
}

TEST_F(EditKeysThroughInnerControl, ReadOnlySetWhileEditingStopsTheNextKeys) {
  ShownEdit();
  SimulateText(u"ab");
  Pump();
  ASSERT_EQ(edit_->Text(), u"ab");
  // The flag is set in the middle of editing: the edit has already accepted "ab" in place of the
  // selected text.
  edit_->Properties()->SetReadOnly(true);
  SimulateText(u"c");
  Key(VK_BACK);
  Key('X', kCtrl);
  EXPECT_EQ(edit_->Text(), u"ab");
}

TEST_F(EditKeysThroughInnerControl, EscRevertsATypedValueAndIsLeftToTheFormOtherwise) {
  ShownEdit();
  int cancels = 0;
  button_->SetCancel(true);
  button_->OnClick = [&cancels](TObject*) { ++cancels; };
  SimulateText(u"Bye");
  Pump();
  ASSERT_EQ(edit_->Text(), u"Bye");
  // The first Esc must be used up by the revert, so the button's count stays at zero and the
  // modified state is cleared.
  Key(VK_ESCAPE);
  EXPECT_EQ(edit_->Text(), u"Hello");
  EXPECT_TRUE(VarToStr(edit_->EditValue()) == u"Hello");
  EXPECT_FALSE(edit_->ModifiedAfterEnter());
  EXPECT_EQ(cancels, 0);
  Key(VK_ESCAPE);  // nothing left to revert: the form's cancel button takes it
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(edit_->Text(), u"Hello");
}

TEST_F(EditKeysThroughInnerControl, TheClearKeyEmptiesOnlyWhenEditingIsAllowed) {
  ShownEdit([](TcxTextEdit* e) { e->Properties()->SetClearKey(ShortCut(VK_DELETE, TShiftState{ssCtrl})); });
  Key(VK_DELETE, kCtrl);
  // The value is checked apart from the text, because the key has to clear what the edit stores
  // and not just what it displays.
  EXPECT_TRUE(cxVarIsBlank(edit_->EditValue()));
  EXPECT_EQ(edit_->Text(), u"");
  EXPECT_TRUE(edit_->ModifiedAfterEnter());
  delete form_;
  Forget(form_);

  // A new edit is needed because the first one has already been emptied. The same shortcut is
  // assigned, so read-only is the only difference in its setup.
  ShownEdit([](TcxTextEdit* e) {
    e->Properties()->SetClearKey(ShortCut(VK_DELETE, TShiftState{ssCtrl}));
    e->Properties()->SetReadOnly(true);
  });
  Key(VK_DELETE, kCtrl);
  EXPECT_EQ(VarToStr(edit_->EditValue()), u"Hello");
  EXPECT_EQ(edit_->Text(), u"Hello");
  EXPECT_FALSE(edit_->ModifiedAfterEnter());
}

TEST_F(EditKeysThroughInnerControl, EnterValidatesOnlyWithValidateOnEnter) {
  for (bool validateOnEnter : {false, true}) {
    int validations = 0;
    ShownEdit([&](TcxTextEdit* e) {
      e->Properties()->SetValidateOnEnter(validateOnEnter);
      e->Properties()->OnValidate = [&validations](TObject*, Variant&, String&, bool&) { ++validations; };
    });
    int values = 0;
    edit_->Properties()->OnEditValueChanged = [&values](TObject*) { ++values; };
    // Typing first gives Enter a changed value to validate.
    SimulateText(u"Bye");
    Key(VK_RETURN);
    EXPECT_EQ(validations, validateOnEnter ? 1 : 0) << validateOnEnter;
    // The validation handler refers to a local of this loop body, so the form goes while that
    // counter still exists.
    delete form_;
    Forget(form_);
  }
}

TEST_F(EditKeysThroughInnerControl, AFailedValidationKeepsTheFocusSelectsTheTextAndBeeps) {
  TShownErrors errors;
  ShownEdit([](TcxTextEdit* e) {
    e->Properties()->SetBeepOnError(true);
    e->Properties()->OnValidate = [](TObject*, Variant& Value, String& ErrorText, bool& Error) {
      // Just "Bye" is refused, so the initial "Hello" would pass.
      Error = VarToStr(Value) == u"Bye";
      if (Error) ErrorText = u"No goodbyes";
    };
  });
  int exits = 0;
  edit_->OnExit = [&exits](TObject*) { ++exits; };
  SimulateText(u"Bye");
  Pump();
  // The beep count is a running total, so the test compares it with the value read just before
  // Tab.
  const int beeps = MessageBeepCount();
  Key(VK_TAB);
  EXPECT_TRUE(edit_->Focused());
  EXPECT_EQ(errors.Messages, std::vector<String>{u"No goodbyes"});
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(exits, 0);
  // Three is the length of "Bye": the whole rejected text is selected, ready to be typed over.
  EXPECT_EQ(edit_->SelLength(), 3);
  EXPECT_EQ(edit_->Text(), u"Bye");
}

TEST_F(EditKeysThroughInnerControl, AnErrorWithoutTextBeepsAndKeepsTheFocusSilently) {
  TShownErrors errors;
  ShownEdit([](TcxTextEdit* e) {
    e->Properties()->SetBeepOnError(true);
    // Every value is refused here. The beep and the kept focus must match the case with a message,
    // but nothing may reach the application's exception handler.
    e->Properties()->OnValidate = [](TObject*, Variant&, String& ErrorText, bool& Error) {
      Error = true;
      ErrorText = u"";
    };
  });
  SimulateText(u"x");
  Pump();
  const int beeps = MessageBeepCount();
  Key(VK_TAB);
  EXPECT_TRUE(edit_->Focused());
  EXPECT_TRUE(errors.Messages.empty());
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
}

TEST_F(EditKeysThroughInnerControl, LeavingAnUnchangedEditDoesNotValidate) {
  int validations = 0;
  ShownEdit([&validations](TcxTextEdit* e) {
    e->Properties()->OnValidate = [&validations](TObject*, Variant&, String&, bool&) { ++validations; };
  });
  Key(VK_TAB);
  EXPECT_FALSE(edit_->Focused());
  EXPECT_EQ(validations, 0);
  // A direct call also succeeds without firing the handler, since the value has not changed since
  // it was set.
  EXPECT_TRUE(edit_->ValidateEdit(true));
  EXPECT_EQ(validations, 0);
}

}  // namespace edit_keys_inner_control
