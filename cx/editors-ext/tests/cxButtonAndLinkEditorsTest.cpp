// The button edit and the hyperlink edit as a form file and a user give them: buttons read back
// with their values in another order, the click key on a form, and a link colour set on the shown
// edit.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_button_and_link_editors_test {

// Drives button edits and hyperlink edits through their real inputs: form text written and read
// back, Ctrl+Enter, mouse clicks at a button's bounds, and property changes on a shown edit.
// Handlers append to local vectors, so a check covers both how often an event came and with what
// index or text. Drawing is checked by comparing two edits with each other instead of against
// stored pixels. The constant is the shift argument that makes Key send a key with Ctrl held.
constexpr UINT kCtrl = 2;

class ButtonAndLinkEditors : public CxControlsTest {};

TEST_F(ButtonAndLinkEditors, ButtonsReadBackWhateverTheOrderOfTheEditsValues) {
  auto* form = MakeForm();
  form->SetName(u"ButtonsForm");
  auto* edit = Add<TcxButtonEdit>(form, 10, 10, 200, 24);
  edit->SetName(u"Edit");
  auto* buttons = edit->ActiveProperties()->Buttons();
  // A new edit already has one button, which is the default. Each button gets a value unlike its
  // initial one, so that a property lost in reading shows up.
  buttons->Items(0)->SetDefault(false);
  auto* second = buttons->Add();
  second->SetKind(bkDown);
  second->SetWidth(30);
  second->SetDefault(true);
  auto* third = buttons->Add();
  third->SetLeftAlignment(true);
  third->SetVisible(false);
  edit->SetText(u"text \U0001F600");
  const String written = FormText(form);
  for (const char16_t* first : {u"Properties.Buttons", u"Text", u"EditValue", u"Width"}) {
    SCOPED_TRACE(StringToUtf8(first));
    auto* read = MakeForm();
    ReadFormText(MoveValueFirst(written, u"Edit", first), read);
    auto* e = dynamic_cast<TcxButtonEdit*>(read->FindComponent(u"Edit"));
    ASSERT_NE(e, nullptr);
    auto* b = e->ActiveProperties()->Buttons();
    // The edit being read starts with a button of its own. Three means that the stored list
    // replaced it; adding to it would give four.
    ASSERT_EQ(b->Count(), 3);
    EXPECT_FALSE(b->Items(0)->GetDefault());
    EXPECT_EQ(b->Items(1)->GetKind(), bkDown);
    EXPECT_EQ(b->Items(1)->GetWidth(), 30);
    EXPECT_TRUE(b->Items(1)->GetDefault());
    EXPECT_TRUE(b->Items(2)->GetLeftAlignment());
    EXPECT_FALSE(b->Items(2)->GetVisible());
    EXPECT_EQ(e->Text(), u"text \U0001F600");
    // Writing the form again compares everything stored at once, including properties that the
    // checks above do not name.
    EXPECT_EQ(FormText(read), written);
  }
}

TEST_F(ButtonAndLinkEditors, ClickKeyClicksTheDefaultButtonAndNotTheOthers) {
  auto* form = MakeForm();
  auto* edit = Add<TcxButtonEdit>(form, 10, 10, 200, 24);
  auto* second = edit->ActiveProperties()->Buttons()->Add();
  // Moves the default from button 0 to the added button 1, so the key must look for the default
  // and cannot simply take the first.
  edit->ActiveProperties()->Buttons()->Items(0)->SetDefault(false);
  second->SetDefault(true);
  std::vector<int> clicked;
  edit->ActiveProperties()->OnButtonClick = [&](TObject*, int index) { clicked.push_back(index); };
  ShowFocused(form, edit);
  Key(VK_RETURN, kCtrl);
  EXPECT_EQ(clicked, std::vector<int>{1});
  // A click on the first button with the mouse gives its own index.
  const RECT b = edit->EditViewInfo()->Button(0)->Bounds;
  Click(edit, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
  // Pressed on a button and released elsewhere: no click.
  Down(edit, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  Up(edit, 5, 5);
  EXPECT_EQ(clicked.size(), 2u);
  // The button holds the mouse capture from press to release, so a release outside it must end the
  // capture too.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonAndLinkEditors, LinkColourSetAfterShowDrawsAsWhenSetBefore) {
  auto* form = MakeForm();
  auto* before = Add<TcxHyperLinkEdit>(form, 10, 10, 200, 24);
  auto* after = Add<TcxHyperLinkEdit>(form, 10, 50, 200, 24);
  // Takes the focus away from both link edits. If one of them were focused, its pixels would
  // differ for a reason other than the colour.
  auto* focus = Add<TcxButtonEdit>(form, 10, 100, 200, 24);
  for (auto* e : {before, after}) e->SetText(u"www.example.org");
  before->ActiveProperties()->SetLinkColor(clRed);
  ShowFocused(form, focus);
  const RECT r{0, 0, 200, 24};
  // Shows that the colour is visible at all. Without this, the final comparison would also pass if
  // the link colour were never drawn.
  ASSERT_NE(ScreenPixels(before, r), ScreenPixels(after, r));
  after->ActiveProperties()->SetLinkColor(clRed);
  Pump();
  EXPECT_EQ(ScreenPixels(before, r), ScreenPixels(after, r));
}

TEST_F(ButtonAndLinkEditors, LinkStartedByItsKeyWithAnEmojiTextGetsTheWholeText) {
  auto* form = MakeForm();
  auto* link = Add<TcxHyperLinkEdit>(form, 10, 10, 200, 24);
  std::vector<String> started;
  // The text is read while the handler runs, so what was typed must already be in Text() by then,
  // with both halves of the emoji.
  link->ActiveProperties()->OnStartClick = [&](TObject*) { started.push_back(link->Text()); };
  ShowFocused(form, link);
  SimulateText(u"\U0001F600.example");
  Pump();
  Key(VK_RETURN, kCtrl);
  EXPECT_EQ(started, std::vector<String>{u"\U0001F600.example"});
  link->ActiveProperties()->SetReadOnly(true);
  Key(VK_RETURN, kCtrl);
  // A read-only edit still starts its link: one call from before and one from after make two.
  EXPECT_EQ(started.size(), 2u);
}

}  // namespace cx_button_and_link_editors_test
