/*
 * Checks the popup editor through whole openings: a control is lent to the pop-up form, the form
 * ends by accepting, cancelling or a window close, and the editor and the control are examined
 * afterwards. In most tests a lambda is polled from the message pump while F4 is being handled, so
 * it must first wait for the form to show, then act, and answer false once the end is under way.
 * Results are gathered in locals and checked after a final Pump. The circular reference and
 * placement tests call the editor directly instead and run no such loop.
 */
#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace {

class DxPopupEditTest : public DxPopupEditTestBase {};

}  // namespace

// An accepted close, from mrOk to the text. The close-up handler is called once with Accept true,
// and the text it writes becomes the editor's text and marks it modified.
TEST_F(DxPopupEditTest, TheBorrowedControlComesBackAsItWas) {
  bool sawInside = false;
  std::vector<bool> closeUps;
  edit_->OnPopupCloseUp = [&](TObject*, String& Text, bool& Accept) {
    closeUps.push_back(Accept);
    Text = u"выбрано";
  };
  OpenWhile([&] {
    if (!Shown()) return true;
    // Inside the form the panel is aligned alClient, which gives it the form's size, so the bounds
    // checked at the end must have been restored.
    sawInside = panel_->Parent() == edit_->PopupForm() && panel_->Align() == alClient && panel_->Visible();
    KeepCheckedScreen("popup form");
    edit_->PopupForm()->SetModalResult(mrOk);
    // The empty message wakes the loop, which looks at the modal result after a message.
    PostMessage(edit_->PopupForm()->Handle(), WM_NULL, 0, 0);
    return false;
  });
  Pump();
  EXPECT_TRUE(sawInside);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(edit_->PopupOpen());
  EXPECT_EQ(panel_->Parent(), form_);
  EXPECT_EQ(panel_->Align(), alNone);
  EXPECT_EQ(panel_->Left(), 320);
  EXPECT_EQ(panel_->Top(), 100);
  EXPECT_EQ(panel_->Width(), 120);
  EXPECT_TRUE(panel_->Visible());
  EXPECT_EQ(closeUps, std::vector<bool>{true});
  EXPECT_EQ(StringToUtf8(edit_->Text()), "выбрано");
  EXPECT_TRUE(edit_->GetModified());
}

// The control's own parent freed while the control is lent to the pop-up: it comes back to none.
TEST_F(DxPopupEditTest, TheBorrowedControlWhoseParentWasFreedComesBackWithoutOne) {
  auto* holder = new TPanel(form_);
  holder->SetParent(form_);
  panel_->SetParent(holder);
  bool freedInside = false;
  WhileOpen([&](TdxPopupEditForm*) {
    // The panel now has the pop-up form as parent and form_ as owner, so it outlives the holder.
    delete holder;
    freedInside = true;
    return true;
  });
  Pump();
  EXPECT_TRUE(freedInside);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(panel_->Parent(), nullptr);
  EXPECT_EQ(panel_->Align(), alNone);
}

TEST_F(DxPopupEditTest, ARefusingCloseQueryKeepsTheFormOpen) {
  bool allow = false;
  int queries = 0;
  edit_->OnPopupCloseQuery = [&](TObject*, bool& CanClose) {
    ++queries;
    CanClose = allow;
  };
  OpenWhile([&] {
    if (!Shown()) return true;
    TdxPopupEditForm* popup = edit_->PopupForm();
    if (queries == 0) {
      // The hook can run again before the loop has acted on the result, so mrOk is set just while
      // none is pending.
      if (popup->ModalResult() == mrNone) popup->SetModalResult(mrOk);
      PostMessage(popup->Handle(), WM_NULL, 0, 0);
      return true;
    }
    // Refused once: still open, its result cleared.
    EXPECT_EQ(popup->ModalResult(), mrNone);
    // The handler reads allow by reference, so the second mrOk is let through and the query count
    // reaches at least 2.
    allow = true;
    popup->SetModalResult(mrOk);
    PostMessage(popup->Handle(), WM_NULL, 0, 0);
    return false;
  });
  Pump();
  EXPECT_GE(queries, 2);
  EXPECT_FALSE(Shown());
}

// The editor stands on host_, so lending host_ would place the editor inside its own pop-up.
TEST_F(DxPopupEditTest, CircularReferenceIsRefused) {
  edit_->SetPopupControl(host_);
  EXPECT_THROW(edit_->ShowPopupForm(), Exception);
  EXPECT_FALSE(edit_->PopupOpen());
}

// With the form at 700, 600 the pop-up ends at the editor's right edge and stands on its top edge.
// Grip corner 0 goes with a form above and to the left.
TEST_F(DxPopupEditTest, TheFormFlipsAboveAndLeftNearTheScreensCorner) {
  form_->SetBounds(700, 600, 300, 150);
  Pump();
  edit_->SetPopupControl(nullptr);
  TdxPopupEditForm popup(nullptr);
  popup.SetBounds(0, 0, 400, 300);
  edit_->PositionPopupForm(&popup);
  RECT e;
  GetWindowRect(edit_->Handle(), &e);
  EXPECT_EQ(popup.Left() + popup.Width(), e.right);
  EXPECT_EQ(popup.Top() + popup.Height(), e.top);
  EXPECT_EQ(popup.GripCorner, 0);
}

// The borrowed panel holds a second popup editor, whose own pop-up opens inside the first one.
TEST_F(DxPopupEditTest, APopupOpenedInsideAnotherKeepsItOpenAndClosingTheOuterClosesBoth) {
  // The inner editor sits on the borrowed panel and travels with it into the outer form, while its
  // own panel stays on form_ until it is lent in turn.
  auto* innerHost = new TTestContainer(panel_);
  innerHost->SetParent(panel_);
  innerHost->SetBounds(0, 0, 120, 40);
  auto* innerPanel = new TPanel(form_);
  innerPanel->SetParent(form_);
  innerPanel->SetBounds(320, 200, 100, 60);
  auto* inner = new TdxInplacePopupEdit(innerHost);
  inner->SetParent(innerHost);
  inner->SetPopupControl(innerPanel);
  inner->ShowAt(RECT{2, 2, 110, 22});
  edit_->SetFocus();
  Pump();
  std::vector<std::string> closeUps;
  edit_->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) {
    closeUps.push_back(Accept ? "outer accepted" : "outer");
  };
  inner->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) {
    closeUps.push_back(Accept ? "inner accepted" : "inner");
  };
  auto innerShown = [&] {
    TdxPopupEditForm* f = inner->PopupForm();
    return f && f->HandleAllocated() && IsWindowVisible(f->Handle());
  };
  bool asked = false, outerOpenWithInner = false;
  OpenWhile([&] {
    // DropDown is asked for once, and later looks wait for the inner form. Should the outer form
    // vanish first, the wait ends too.
    if (!asked) {
      if (!Shown()) return true;
      asked = true;
      inner->DropDown();
      return true;
    }
    if (!innerShown()) return Shown();
    outerOpenWithInner = Shown() && OpenPopupEditForms().size() == 2;
    KeepCheckedScreen("nested");
    // The close message goes to the outer form alone, and the inner one has to end before it.
    PostMessage(edit_->PopupForm()->Handle(), WM_CLOSE, 0, 0);
    return false;
  });
  Pump();
  EXPECT_TRUE(outerOpenWithInner);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(innerShown());
  EXPECT_TRUE(OpenPopupEditForms().empty());
  EXPECT_EQ(closeUps, (std::vector<std::string>{"inner", "outer"})) << "from the top, not accepting";
  EXPECT_EQ(innerPanel->Parent(), form_);
  EXPECT_EQ(panel_->Parent(), form_);
}

// The size the user gave the form is kept for the next opening; a close that is not accepted sets
// no text, whatever the close-up handler answers with.
TEST_F(DxPopupEditTest, TheFormsSizeIsKeptAndACancelledCloseSetsNoText) {
  edit_->PopupAutoSize = false;
  edit_->SetEditValue(Variant(String(u"было")));
  std::vector<bool> closeUps;
  edit_->OnPopupCloseUp = [&](TObject*, String& Text, bool& Accept) {
    closeUps.push_back(Accept);
    Text = u"другое";
  };
  WhileOpen([&](TdxPopupEditForm* Form) {
    // Stands in for the user resizing the form; 310 by 240 must then be read back from the editor
    // and used by the next opening.
    Form->SetBounds(Form->Left(), Form->Top(), 310, 240);
    return true;  // then cancelled
  });
  Pump();
  EXPECT_EQ(closeUps, std::vector<bool>{false});
  EXPECT_EQ(StringToUtf8(edit_->Text()), "было");
  EXPECT_FALSE(edit_->GetModified());
  EXPECT_EQ(edit_->PopupWidth(), 310);
  EXPECT_EQ(edit_->PopupHeight(), 240);

  WhileOpen([&](TdxPopupEditForm* Form) {
    EXPECT_EQ(Form->Width(), 310) << "opened at the kept size";
    EXPECT_EQ(Form->Height(), 240);
    // A size of 40 by 40 is below the minimum, so 100 by 100 is kept.
    Form->SetBounds(Form->Left(), Form->Top(), 40, 40);
    return true;
  });
  Pump();
  EXPECT_EQ(edit_->PopupWidth(), 100) << "not below the minimum";
  EXPECT_EQ(edit_->PopupHeight(), 100);
}
