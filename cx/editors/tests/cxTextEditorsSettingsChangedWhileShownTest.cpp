// Settings of a text edit and a memo changed while they are shown: a new alignment makes the inner
// window again under the user's typing, and a password echo hides a text already shown.
#include <gtest/gtest.h>

#include "cx/editors/tests/cxTextEditorKinds.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace text_editors_settings_changed_while_shown {

using cx_text_editor_kinds::kTextEditorKinds;

class TextEditorsSettingsChangedWhileShownTest : public CxControlsTest {};

// The text is typed, not set by code, so the editor counts as modified when the alignment changes.
// That state, the caret and the focus must all survive the change.
TEST_F(TextEditorsSettingsChangedWhileShownTest, AlignmentChangedWhileTypingKeepsTheTypedTextAndCaret) {
  for (const auto& editor : kTextEditorKinds) {
    SCOPED_TRACE(editor.name);
    TForm* form = MakeForm();
    TcxCustomTextEdit* e = editor.place(form);
    e->ActiveProperties()->SetUseLeftAlignmentOnEditing(false);
    ShowFocused(form, e);
    SimulateText(u"abc");
    Pump();

    e->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
    Pump();
    EXPECT_EQ(e->Text(), u"abc");
    // The caret position is what the next key depends on: at 0 the "d" would give "dabc", and with
    // the text selected it would leave "d" alone.
    EXPECT_EQ(e->SelStart(), 3);
    EXPECT_EQ(e->SelLength(), 0);
    SimulateText(u"d");
    Pump();

    EXPECT_EQ(e->Text(), u"abcd");
    EXPECT_TRUE(e->ModifiedAfterEnter());
    EXPECT_TRUE(e->InnerTextEdit()->Focused());
    delete form;
    Forget(form);
  }
}

// A second editor holding two real asterisks serves as the expected picture for "ab" under the
// password echo.
TEST_F(TextEditorsSettingsChangedWhileShownTest, PasswordEchoGivenAfterShowDrawsAsterisks) {
  TForm* form = MakeForm();
  auto* secret = PlacedEdit<TcxTextEdit>(form);
  auto* stars = PlacedEdit<TcxTextEdit>(form);
  stars->SetTop(50);
  auto* other = PlacedEdit<TcxTextEdit>(form);
  other->SetTop(90);
  secret->SetEditValue(u"ab");
  stars->SetEditValue(u"**");
  // The focus goes to a third editor, so neither compared picture holds a caret or a selection.
  ShowFocused(form, other);
  const RECT client{0, 0, secret->Width(), secret->Height()};
  // The pictures must differ first, or the equality checked below would prove nothing.
  ASSERT_NE(ScreenPixels(secret, client), ScreenPixels(stars, client));

  secret->ActiveProperties()->SetEchoMode(eemPassword);
  Pump();

  EXPECT_EQ(ScreenPixels(secret, client), ScreenPixels(stars, client));
  EXPECT_EQ(secret->Text(), u"ab");
}

}  // namespace text_editors_settings_changed_while_shown
