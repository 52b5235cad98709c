// An edit's value, keys, validation, style controller and in-place activation as a user and a
// calling program meet them on a shown form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Shell.h"

namespace {

// Both halves of this fixture go together: the handler installed by CatchLoopExceptions captures
// the fixture and writes to its vector, so TearDown takes it off the application before the base
// class tears down and the fixture dies.
class EditValueAndKeys : public ShownEditForm {
 protected:
  void TearDown() override {
    Application->OnException = nullptr;
    ShownEditForm::TearDown();
  }
  // Exceptions that reached the application's loop, by message.
  void CatchLoopExceptions() {
    Application->OnException = [this](TObject*, Exception& E) { exceptions_.push_back(E.Message()); };
  }
  // Shared by all cases of one test, so a test that loops over cases has to clear it before each
  // one.
  std::vector<String> exceptions_;
};

// The same key press is played twice, once with OnEditing letting the edit change and once with it
// refusing. The second run shows that a refused clear key is still swallowed and does not fall
// through to the native control.
TEST_F(EditValueAndKeys, ClearKeyEmptiesTheValueOnlyWhenEditingIsAllowedAndIsConsumedEitherWay) {
  for (const bool veto : {false, true}) {
    SCOPED_TRACE(veto ? "OnEditing refuses" : "OnEditing allows");
    auto* edit = Place<TcxTextEdit>(10, 10);
    edit->ActiveProperties()->SetClearKey(scCxCtrl | VK_DELETE);
    edit->SetEditValue(String(u"abc def"));
    int asked = 0;
    edit->OnEditing = [&](TObject*, bool& CanEdit) {
      ++asked;
      if (veto) CanEdit = false;
    };
    ClickAt(ScreenCentre(edit));
    // The caret goes before "abc", so a Ctrl+Delete that did reach the native control would have a
    // word to remove and the veto run would notice it.
    Press(VK_HOME);
    Press(VK_DELETE, 2);
    // Only a lower bound: the edit may ask more than once for one key, but it has to ask.
    EXPECT_GE(asked, 1);
    if (veto) {
      // The native Ctrl+Delete would have removed the first word: the key went nowhere.
      EXPECT_EQ(edit->Text(), u"abc def");
      EXPECT_EQ(VarToStr(edit->EditValue()), u"abc def");
      EXPECT_FALSE(edit->ModifiedAfterEnter());
    } else {
      // A text edit shows Null as an empty text and takes its value back from it.
      EXPECT_EQ(VarToStr(edit->EditValue()), u"");
      EXPECT_EQ(edit->Text(), u"");
      EXPECT_TRUE(edit->ModifiedAfterEnter());
    }
    // Freed within the pass because its handler refers to this pass's locals, and because the next
    // pass places its edit at the same spot.
    delete edit;
  }
}

// OnValidate refuses the typed text in both cases. An empty error text must give the beep and the
// kept focus alone, while "Not a code" must also give exactly one exception carrying that message.
TEST_F(EditValueAndKeys, ValidationErrorOnLeavingKeepsTheFocusAndRaisesOnlyWithAText) {
  struct Case {
    const char16_t* errorText;
    size_t exceptions;
  };
  for (const Case c : {Case{u"", 0}, Case{u"Not a code", 1}}) {
    SCOPED_TRACE(c.exceptions);
    exceptions_.clear();
    CatchLoopExceptions();
    auto* edit = Place<TcxTextEdit>(10, 10);
    auto* next = Place<TcxTextEdit>(10, 60);
    edit->ActiveProperties()->SetBeepOnError(true);
    edit->ActiveProperties()->OnValidate = [&](TObject*, Variant&, String& ErrorText, bool& Error) {
      Error = true;
      ErrorText = c.errorText;
    };
    ClickAt(ScreenCentre(edit));
    Type(u"xyz");
    // Sampled after typing and just before Tab, so that only the beep caused by the attempt to
    // leave is counted.
    const int beeps = MessageBeepCount();
    Press(VK_TAB);
    EXPECT_TRUE(edit->Focused());
    EXPECT_FALSE(next->Focused());
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    // The refused text is selected as a whole: "xyz" has three characters.
    EXPECT_EQ(edit->SelLength(), 3);
    // Fatal on a mismatch, since the message check below reads the first element and needs it to
    // exist.
    ASSERT_EQ(exceptions_.size(), c.exceptions);
    if (c.exceptions) {
      EXPECT_EQ(exceptions_[0], c.errorText);
    }
    // Typed away from the error, the user leaves normally.
    edit->ActiveProperties()->OnValidate = nullptr;
    // With the handler gone nothing refuses the text "xyz" any more, so the same key that failed
    // above now moves the focus.
    Press(VK_TAB);
    EXPECT_TRUE(next->Focused());
    delete next;
    delete edit;
  }
}

TEST_F(EditValueAndKeys, ValueRewrittenByOnValidateIsShownAndKeptAfterLeaving) {
  auto* edit = Place<TcxTextEdit>(10, 10);
  auto* next = Place<TcxTextEdit>(10, 60);
  int validations = 0;
  // The handler changes the value through its reference parameter and leaves the error flag alone,
  // so the edit accepts "ABC" in place of the typed "abc" and lets the focus go.
  edit->ActiveProperties()->OnValidate = [&](TObject*, Variant& DisplayValue, String&, bool&) {
    ++validations;
    DisplayValue = UpperCase(VarToStr(DisplayValue));
  };
  ClickAt(ScreenCentre(edit));
  Type(u"abc");
  Press(VK_TAB);
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(edit->Text(), u"ABC");
  EXPECT_EQ(VarToStr(edit->EditValue()), u"ABC");
  // Back in and out without typing: nothing to validate.
  ClickAt(ScreenCentre(edit));
  Press(VK_TAB);
  EXPECT_EQ(validations, 1);
}

// --- Style controller linked to shown edits, freed in each order ---

class EditStyleControllerShown : public ShownEditForm {
 protected:
  // A pixel inside the edit's border, right of any text.
  static COLORREF Inside(TcxCustomEdit* AEdit) {
    // Pixels are taken row by row, so the index is row times width plus column. For a client area
    // of 100 by 20 this reads row 10, column 94, at index 1094. The edit must be more than six
    // pixels wide for the column to fall inside it.
    const std::vector<COLORREF> pixels = Pixels(AEdit);
    const int w = AEdit->ClientWidth();
    const int h = AEdit->ClientHeight();
    return pixels[static_cast<size_t>((h / 2) * w + (w - 6))];
  }
};

// One edit takes its colour from the controller and the other overrides it, which makes visible
// which of the two sources is drawn at each step: before a controller change, after it, and once
// the controller is gone.
TEST_F(EditStyleControllerShown, ControllerFreedUnderShownEditsLeavesThemTheirOwnColours) {
  auto* controller = new TcxEditStyleController(Form());
  controller->Style()->SetColor(clRed);
  auto* follows = Place<TcxTextEdit>(10, 10);
  auto* ownColour = Place<TcxTextEdit>(10, 60);
  follows->Style()->SetStyleController(controller);
  ownColour->Style()->SetStyleController(controller);
  // A colour set on the edit's own style wins over the controller's, so this edit has to stay lime
  // through both the yellow change and the deletion.
  ownColour->Style()->SetColor(clLime);
  // The colour is read from painted pixels, so pending painting must be finished before each look.
  Settle();
  EXPECT_EQ(Inside(follows), ColorToColorRef(clRed));
  EXPECT_EQ(Inside(ownColour), ColorToColorRef(clLime));

  // The controller's colour changed after show reaches the screen at once.
  controller->Style()->SetColor(clYellow);
  Settle();
  EXPECT_EQ(Inside(follows), ColorToColorRef(clYellow));

  // The form is the controller's owner but is still alive here, so the controller goes first and
  // has to unlink itself from both styles. A link left behind would point to freed memory.
  delete controller;
  Settle();
  EXPECT_EQ(follows->Style()->StyleController(), nullptr);
  EXPECT_EQ(Inside(ownColour), ColorToColorRef(clLime));
  EXPECT_FALSE(follows->Style()->AssignedValues().Contains(svColor));
  // Left without a controller, the edit draws what its own style is given.
  follows->Style()->SetColor(clFuchsia);
  Settle();
  EXPECT_EQ(Inside(follows), ColorToColorRef(clFuchsia));
}

// Here the edits go first. The controller has to drop each one from those it notifies, or the next
// change would call into a deleted edit.
TEST_F(EditStyleControllerShown, EditFreedBeforeItsControllerIsNoLongerTold) {
  auto* controller = new TcxEditStyleController(Form());
  auto* first = Place<TcxTextEdit>(10, 10);
  auto* second = Place<TcxTextEdit>(10, 60);
  first->Style()->SetStyleController(controller);
  second->Style()->SetStyleController(controller);
  delete first;
  // Sent while one linked edit is already deleted and the other still listens, so both the removal
  // and the remaining link are exercised.
  controller->Style()->SetColor(clAqua);
  controller->Style()->Font()->SetSize(14);
  Settle();
  EXPECT_EQ(Inside(second), ColorToColorRef(clAqua));
  EXPECT_EQ(second->Style()->Font()->Size(), 14);
  // Size 14 is seen through the controller and not stored as the edit's own value; otherwise later
  // controller fonts would stop reaching it.
  EXPECT_FALSE(second->Style()->AssignedValues().Contains(svFont));
  delete second;
  // No linked edit is left at this point, and a change must still pass without anyone to tell.
  controller->Style()->SetColor(clRed);
  delete controller;
}

// Assigning a style carries over the controller link and the values set on the source, but into
// objects of the target's own. Deleting the source and then the controller checks that neither is
// still needed.
TEST_F(EditStyleControllerShown, StyleAssignedFromAnotherEditIsDrawnAndOutlivesItsSource) {
  auto* controller = new TcxEditStyleController(Form());
  controller->Style()->SetColor(clYellow);
  auto* source = Place<TcxTextEdit>(10, 10);
  auto* target = Place<TcxTextEdit>(10, 60);
  source->Style()->SetStyleController(controller);
  source->Style()->SetBorderStyle(ebsSingle);
  source->Style()->Font()->SetSize(13);
  target->SetStyle(source->Style());
  Settle();
  EXPECT_EQ(target->Style()->StyleController(), controller);
  EXPECT_EQ(Inside(target), ColorToColorRef(clYellow));
  // Separate font objects with equal size: a shared one would be freed together with the source.
  EXPECT_NE(target->Style()->Font(), source->Style()->Font());
  EXPECT_EQ(target->Style()->Font()->Size(), 13);
  EXPECT_TRUE(target->Style()->AssignedValues().Contains(svBorderStyle));
  delete source;
  // The target is linked to the controller directly and not by way of the source, so the change
  // arrives although the source is gone.
  controller->Style()->SetColor(clAqua);
  Settle();
  EXPECT_EQ(Inside(target), ColorToColorRef(clAqua));
  delete controller;
  Settle();
  EXPECT_EQ(target->Style()->StyleController(), nullptr);
  // Size 13 was copied as the target's own value, so it stays when the controller's colour no
  // longer applies.
  EXPECT_EQ(target->Style()->Font()->Size(), 13);
}

// --- In-place activation by a key ---

class InplaceActivation : public ShownEditForm {};

TEST_F(InplaceActivation, KeyThatOpensTheEditorIsTypedIntoItWhenItCanBe) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TcxCustomEditProperties>()> make;
    Variant value;
    Char key;
    const char16_t* text;
  };
  // Enter opens the memo without adding a line, so "abc" stays. The digit 7 replaces the spin's
  // value 5, while the letter x cannot be part of a number and leaves the 5 in place.
  const std::vector<Case> cases = {
      {"memo, Enter", [] { return std::make_unique<TcxMemoProperties>(nullptr); }, String(u"abc"), u'\r',
       u"abc"},
      {"spin, digit", [] { return std::make_unique<TcxSpinEditProperties>(nullptr); }, 5, u'7', u"7"},
      {"spin, letter", [] { return std::make_unique<TcxSpinEditProperties>(nullptr); }, 5, u'x', u"5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the list, so it is destroyed after it: the list's editor was obtained for
    // these properties and must not outlast them.
    std::unique_ptr<TcxCustomEditProperties> properties = c.make();
    TcxInplaceEditList list;
    auto* edit = static_cast<TcxCustomTextEdit*>(list.GetEdit(properties.get()));
    ASSERT_NE(edit, nullptr);
    edit->SetParent(Form());
    edit->SetBounds(10, 40, 160, 22);
    edit->SetEditValue(c.value);
    std::unique_ptr<TcxCustomEditData> data;
    edit->ActivateByKey(c.key, data);
    Settle();
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_FALSE(edit->IsInnerEditHooked());
    // Turning AutoSize on does nothing to an in-place editor.
    edit->SetAutoSize(true);
    EXPECT_FALSE(edit->AutoSize());
    // The height is still the 22 given in SetBounds, so the attempt to turn AutoSize on has not
    // resized the editor either.
    EXPECT_EQ(edit->Height(), 22);
    // Taken off the form before the list and the properties of this pass are destroyed.
    edit->SetParent(nullptr);
  }
}

// --- Check box freed by its own change, on each toggling path ---

class CheckBoxFreedByItsChange : public ShownEditForm {};

// The handler deletes the check box while the check box is still busy with its own toggle, so
// whatever runs after the event may not touch the object. Each path is run with both events.
TEST_F(CheckBoxFreedByItsChange, EachTogglingPathStopsWithTheCheckBoxGone) {
  struct Path {
    const char* name;
    std::function<void(TcxCheckBox*)> toggle;
  };
  const std::vector<Path> paths = {
      {"click", [](TcxCheckBox* c) { ClickAt(ScreenCentre(c)); }},
      {"Space",
       [](TcxCheckBox* c) {
         ClickAt(ScreenCentre(c));
         Press(VK_SPACE);
       }},
      {"accelerator", [](TcxCheckBox*) { Press('G', 4); }},
  };
  for (const Path& p : paths) {
    for (const bool valueEvent : {false, true}) {
      SCOPED_TRACE(std::string(p.name) + (valueEvent ? ", OnEditValueChanged" : ", OnChange"));
      auto* check = Place<TcxCheckBox>(10, 10);
      auto* next = Place<TcxTextEdit>(10, 60);
      check->ActiveProperties()->SetCaption(u"&Go");
      Settle();
      // Turns null once the check box is destroyed, which lets the test ask about it without using
      // the raw pointer again.
      TWeakComponent<TcxCheckBox> alive(check);
      // Tests the reference first, so a second call after the deletion would do nothing instead of
      // deleting twice.
      auto freeIt = [&alive](TObject*) {
        if (alive) delete alive.Get();
      };
      if (valueEvent)
        check->ActiveProperties()->OnEditValueChanged = freeIt;
      else
        check->ActiveProperties()->OnChange = freeIt;
      p.toggle(check);
      EXPECT_EQ(alive.Get(), nullptr);
      // Typing into a neighbour shows that focus and keyboard input still work after the control
      // that was handling the input has vanished.
      ClickAt(ScreenCentre(next));
      Type(u"z");
      EXPECT_EQ(next->Text(), u"z");
      // Needed only when the expectation above failed; it keeps a surviving check box out of the
      // next pass.
      if (alive) delete alive.Get();
      delete next;
    }
  }
}

}  // namespace
