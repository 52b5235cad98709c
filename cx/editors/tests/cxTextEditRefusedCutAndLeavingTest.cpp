// A shown text edit that refuses a change (read-only properties or its OnEditing, given before or
// after Show) still copies on the cut keys and still refuses the rest; a cut is undone by Ctrl+Z;
// leaving an edit by Tab validates only a changed value, and a failed one keeps the focus.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/String.h"
#include "platform/win/Shell.h"

namespace text_edit_refused_cut {

constexpr UINT kShift = 1, kCtrl = 2;

// Exceptions the application would show, collected instead for the scope's duration.
class TShownErrors {
 public:
  TShownErrors() {
    Application->OnException = [this](TObject*, Exception& E) { Messages.push_back(E.Message()); };
  }
  ~TShownErrors() { Application->OnException = nullptr; }
  TShownErrors(const TShownErrors&) = delete;
  TShownErrors& operator=(const TShownErrors&) = delete;
  std::vector<String> Messages;
};

class TextEditRefusedCutAndLeaving : public CxControlsTest {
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
    if (ABeforeShow) ABeforeShow(edit_);
    ShowFocused(form_, edit_);
    edit_->SelectAll();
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
  bool Copies;
};

const TKeyCase kKeyCases[] = {
    {"Ctrl+C", 'C', kCtrl, true},    {"Ctrl+Ins", VK_INSERT, kCtrl, true},
    {"Ctrl+X", 'X', kCtrl, true},    {"Shift+Del", VK_DELETE, kShift, true},
    {"Ctrl+V", 'V', kCtrl, false},   {"Shift+Ins", VK_INSERT, kShift, false},
    {"Delete", VK_DELETE, 0, false}, {"Backspace", VK_BACK, 0, false},
};

TEST_F(TextEditRefusedCutAndLeaving, UndoAfterACutBringsTheTextBack) {
  ShownEdit();
  Key('X', kCtrl);
  ASSERT_EQ(edit_->Text(), u"");
  Key('Z', kCtrl);
  EXPECT_EQ(edit_->Text(), u"Hello");
}

// Read-only from each source, each given before and after the edit is shown and focused.
TEST_F(TextEditRefusedCutAndLeaving, ARefusedEditStillCopiesOnTheCutKeysAndChangesNothing) {
  const std::pair<const char*, std::function<void(TcxTextEdit*)>> sources[] = {
      {"properties", [](TcxTextEdit* e) { e->Properties()->SetReadOnly(true); }},
      {"OnEditing", [](TcxTextEdit* e) { e->OnEditing = [](TObject*, bool& CanEdit) { CanEdit = false; }; }},
  };
  for (const auto& [source, makeReadOnly] : sources) {
    for (bool afterShow : {false, true}) {
      for (const TKeyCase& c : kKeyCases) {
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
        SimulateText(u"z");
        Pump();
        EXPECT_EQ(edit_->Text(), u"Hello") << what;
        EXPECT_EQ(Clipboard()->AsText(), c.Copies ? u"Hello" : u"World") << what;
        EXPECT_FALSE(edit_->ModifiedAfterEnter()) << what;
        EXPECT_EQ(changes_, 0) << what;
        delete form_;
        Forget(form_);
      }
    }
  }
}

TEST_F(TextEditRefusedCutAndLeaving, AFailedValidationKeepsTheFocusSelectsTheTextAndBeeps) {
  TShownErrors errors;
  ShownEdit([](TcxTextEdit* e) {
    e->Properties()->SetBeepOnError(true);
    e->Properties()->OnValidate = [](TObject*, Variant& Value, String& ErrorText, bool& Error) {
      Error = VarToStr(Value) == u"Bye";
      if (Error) ErrorText = u"No goodbyes";
    };
  });
  int exits = 0;
  edit_->OnExit = [&exits](TObject*) { ++exits; };
  SimulateText(u"Bye");
  Pump();
  const int beeps = MessageBeepCount();
  Key(VK_TAB);
  EXPECT_TRUE(edit_->Focused());
  EXPECT_EQ(errors.Messages, std::vector<String>{u"No goodbyes"});
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(edit_->SelLength(), 3);
  EXPECT_EQ(edit_->Text(), u"Bye");
}

TEST_F(TextEditRefusedCutAndLeaving, LeavingAnUnchangedEditDoesNotValidate) {
  int validations = 0;
  ShownEdit([&validations](TcxTextEdit* e) {
    e->Properties()->OnValidate = [&validations](TObject*, Variant&, String&, bool&) { ++validations; };
  });
  Key(VK_TAB);
  EXPECT_FALSE(edit_->Focused());
  EXPECT_EQ(validations, 0);
  EXPECT_TRUE(edit_->ValidateEdit(true));
  EXPECT_EQ(validations, 0);
}

}  // namespace text_edit_refused_cut
