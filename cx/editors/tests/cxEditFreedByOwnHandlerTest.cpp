// An editor freed by its own handler while the user types into it or chooses in its drop-down: the
// code that fired the handler touches nothing of the editor afterwards (the sanitizer build
// watches), and the form goes on answering the user.
#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Clipboard.h"

namespace {

class CxEditFreedByOwnHandlerTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 300);
    other = Add<TcxTextEdit>(form, 10, 250, 200, 21);
  }

  // The handler frees the editor that fired it, once.
  TNotifyEvent Freeing() {
    return [this](TObject* Sender) {
      if (freed++ == 0) delete Sender;
    };
  }

  void Show(TcxCustomEdit* Edit) {
    watched = Edit;
    form->Show();
    Pump();
    Edit->SetFocus();
    Pump();
  }

  // After the free the user clicks where the editor was and types into the other editor.
  void ExpectFreedAndFormAnswers(const char* What) {
    EXPECT_EQ(freed, 1) << What;
    EXPECT_EQ(watched.Get(), nullptr) << What;
    Advance(1000, 50);
    Click(form, 100, 20);
    Click(other, 5, 5);
    SimulateText(u"x");
    Pump();
    EXPECT_EQ(other->Text(), u"x") << What;
  }

  TForm* form = nullptr;
  TcxTextEdit* other = nullptr;
  TWeakComponent<TcxCustomEdit> watched;
  int freed = 0;
};

TEST_F(CxEditFreedByOwnHandlerTest, ATextEditFreedByItsChangeWhileTyping) {
  using TEventOf = TNotifyEvent TcxCustomEditProperties::*;
  const struct {
    const char* What;
    TEventOf Event;
  } cases[] = {
      {"OnChange", &TcxCustomEditProperties::OnChange},
      {"OnEditValueChanged", &TcxCustomEditProperties::OnEditValueChanged},
  };
  for (const auto& c : cases) {
    freed = 0;
    auto* edit = Add<TcxTextEdit>(form, 10, 10, 200, 21);
    edit->ActiveProperties()->*c.Event = Freeing();
    Show(edit);
    SimulateText(u"ab");
    Pump();
    ExpectFreedAndFormAnswers(c.What);
    other->SetText(u"");
  }
}

// The clipboard's keys change the text through the edit's own cut and paste, which the handler of
// the change may end by freeing the edit.
TEST_F(CxEditFreedByOwnHandlerTest, ATextEditFreedByItsChangeFromAClipboardKey) {
  const struct {
    const char* What;
    UINT Key, Modifiers;
  } keys[] = {{"Ctrl+X", 'X', 2}, {"Ctrl+V", 'V', 2}, {"Shift+Del", VK_DELETE, 1}, {"Shift+Ins", VK_INSERT, 1}};
  for (const auto& key : keys) {
    freed = 0;
    Clipboard()->SetAsText(u"xy");
    auto* edit = Add<TcxTextEdit>(form, 10, 10, 200, 21);
    edit->SetText(u"abc");
    edit->ActiveProperties()->OnEditValueChanged = Freeing();
    Show(edit);
    edit->SelectAll();
    SimulateKeyPress(key.Key, key.Modifiers);
    Pump();
    ExpectFreedAndFormAnswers(key.What);
    other->SetText(u"");
  }
}

// A masked edit changes its text from its mode, which goes on placing the caret (and, completing,
// typing the forced characters; pasting, settling the caret) after the change it caused.
TEST_F(CxEditFreedByOwnHandlerTest, AMaskEditFreedByItsChangeFromATypingErasingOrClipboardKey) {
  const struct {
    const char* What;
    TcxEditMaskKind Kind;
    const char16_t* Mask;
    const char16_t* Value;
    UINT Key;  // 0: the digit 1 typed
    UINT From;
    UINT Modifiers = 0;
  } cases[] = {
      {"standard, typed", emkStandard, u"(999)000", u"", 0, VK_HOME},
      {"standard, Delete", emkStandard, u"(999)000", u"123", VK_DELETE, VK_HOME},
      {"standard, Backspace", emkStandard, u"(999)000", u"123456", VK_BACK, VK_END},
      {"expression, typed", emkRegExpr, u"\\d+", u"", 0, VK_END},
      {"expression, Backspace", emkRegExpr, u"\\d+", u"12", VK_BACK, VK_END},
      {"completing, typed", emkRegExprEx, u"\\d/\\d", u"", 0, VK_END},
      {"completing, Backspace", emkRegExprEx, u"\\d/\\d", u"1/2", VK_BACK, VK_END},
      {"standard, Ctrl+X", emkStandard, u"(999)000", u"123456", 'X', VK_HOME, 2},
      {"standard, Ctrl+V", emkStandard, u"(999)000", u"", 'V', VK_HOME, 2},
      {"expression, Ctrl+V", emkRegExpr, u"\\d+", u"", 'V', VK_END, 2},
      {"completing, Ctrl+V", emkRegExprEx, u"\\d+", u"", 'V', VK_END, 2},
  };
  for (const auto& c : cases) {
    freed = 0;
    auto* edit = Add<TcxMaskEdit>(form, 10, 10, 200, 21);
    edit->ActiveProperties()->SetMaskKind(c.Kind);
    edit->ActiveProperties()->SetEditMask(c.Mask);
    if (*c.Value) edit->SetEditValue(Variant(String(c.Value)));
    Show(edit);
    SimulateKeyPress(c.From);
    Pump();
    edit->ActiveProperties()->OnChange = Freeing();
    Clipboard()->SetAsText(u"12");
    if (c.Key) SimulateKeyPress(c.Key, c.Modifiers);
    else SimulateText(u"1");
    Pump();
    ExpectFreedAndFormAnswers(c.What);
    other->SetText(u"");
  }
}

class CxComboBoxFreedByOwnHandlerTest : public CxEditFreedByOwnHandlerTest {
 protected:
  void SetUp() override {
    CxEditFreedByOwnHandlerTest::SetUp();
    combo = Add<TcxComboBox>(form, 10, 10, 200, 21);
    for (const char16_t* item : {u"Бухгалтерия", u"Отдел кадров", u"Отдел снабжения"})
      combo->ActiveProperties()->Items()->Add(item);
  }

  // Opens the list with its button and clicks its third row.
  void ChooseThirdRowWithTheMouse() {
    Click(combo, combo->Width() - 6, combo->Height() / 2);
    ASSERT_TRUE(combo->DroppedDown());
    TcxComboBoxListBox* list = combo->ComboLookupData()->ListBox();
    const int row = list->GetItemHeight(-1);
    Click(list, 20, 2 * row + row / 2);
  }

  TcxComboBox* combo = nullptr;
};

TEST_F(CxComboBoxFreedByOwnHandlerTest, FreedByItsChangeWhileTyping) {
  combo->ActiveProperties()->OnChange = Freeing();
  Show(combo);
  SimulateText(u"От");
  Pump();
  ExpectFreedAndFormAnswers("typing");
}

TEST_F(CxComboBoxFreedByOwnHandlerTest, FreedByItsCloseUpWhenARowIsChosenWithTheMouse) {
  combo->ActiveProperties()->OnCloseUp = Freeing();
  Show(combo);
  ChooseThirdRowWithTheMouse();
  Pump();
  ExpectFreedAndFormAnswers("close-up");
}

TEST_F(CxComboBoxFreedByOwnHandlerTest, FreedByItsChangeWhenARowIsChosenWithTheMouse) {
  combo->ActiveProperties()->OnChange = Freeing();
  Show(combo);
  ChooseThirdRowWithTheMouse();
  Pump();
  ExpectFreedAndFormAnswers("change");
}

}  // namespace
