// The popup editor's form as its handlers and settings shape it: a close query that refuses keeps it
// open, the close-up handler's text becomes the cell's text only when accepted and allowed, the lent
// control goes back as it was, a control that holds the editor is refused, and the form's size
// follows the settings.
#include "dx/editors/tests/dxPopupEditTestSupport.h"

class DxPopupEditCloseQueryTest : public DxPopupEditTestBase {};

TEST_F(DxPopupEditCloseQueryTest, RefusedCloseQueryKeepsTheFormOpenAfterOk) {
  bool allow = false;
  int queries = 0;
  edit_->OnPopupCloseQuery = [&](TObject*, bool& CanClose) {
    ++queries;
    CanClose = allow;
  };
  edit_->OnPopupCloseUp = [](TObject*, String& Text, bool&) { Text = u"chosen"; };
  int step = 0;
  WhileOpen([&](TdxPopupEditForm* Form) {
    if (Form->ModalResult() != mrNone) return false;  // the form's loop has yet to look at it
    if (step++ == 1) {
      // The query refused: the result is cleared and the form stays.
      EXPECT_TRUE(Shown());
      allow = true;
    }
    Form->SetModalResult(mrOk);
    PostMessage(Form->Handle(), WM_NULL, 0, 0);
    return false;
  });
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "chosen");
  EXPECT_TRUE(edit_->GetModified());
}

TEST_F(DxPopupEditCloseQueryTest, CloseUpTextIsTakenOnlyWhenAcceptedAndTheCellMayChange) {
  struct Case {
    const char* trace;
    TModalResult result;
    bool handlerAccepts;
    bool readOnly;
    bool hostAllows;
    const char* expected;
  } cases[] = {
      {"OK", mrOk, true, false, true, "chosen"},
      {"Cancel", mrCancel, true, false, true, "before"},
      {"OK refused by the handler", mrOk, false, false, true, "before"},
      {"OK on a read-only cell", mrOk, true, true, true, "before"},
      {"OK, host refuses changes", mrOk, true, false, false, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    edit_->SetEditValue(Variant(String(u"before")));
    edit_->SetModified(false);
    edit_->SetReadOnly(c.readOnly);
    host_->AllowModify = c.hostAllows;
    // Back in the cell: after an accepted text the host's form hands the focus to the host itself.
    edit_->SetFocus();
    Pump();
    bool acceptSeen = false;
    edit_->OnPopupCloseUp = [&](TObject*, String& Text, bool& Accept) {
      acceptSeen = Accept;
      Text = u"chosen";
      Accept = Accept && c.handlerAccepts;
    };
    bool closed = false;
    WhileOpen([&](TdxPopupEditForm* Form) {
      if (!closed) {
        closed = true;
        Form->SetModalResult(c.result);
        PostMessage(Form->Handle(), WM_NULL, 0, 0);
      }
      return false;  // until the form's loop closes it
    });
    EXPECT_EQ(acceptSeen, c.result == mrOk);
    EXPECT_EQ(StringToUtf8(edit_->Text()), c.expected);
    EXPECT_EQ(edit_->GetModified(), std::string(c.expected) == "chosen");
  }
}

TEST_F(DxPopupEditCloseQueryTest, LentControlGoesBackWithItsParentBoundsAlignmentAndVisibility) {
  panel_->SetVisible(false);
  panel_->SetAlign(alNone);
  panel_->SetBounds(320, 100, 120, 80);
  WhileOpen([&](TdxPopupEditForm* Form) {
    EXPECT_EQ(panel_->Parent(), Form);
    EXPECT_TRUE(panel_->Visible());
    EXPECT_EQ(panel_->Align(), alClient);
    // Auto size: the form's client area is the control's size.
    EXPECT_EQ(Form->ClientWidth(), 120);
    EXPECT_EQ(Form->ClientHeight(), 80);
    return true;
  });
  EXPECT_EQ(panel_->Parent(), form_);
  EXPECT_FALSE(panel_->Visible());
  EXPECT_EQ(panel_->Align(), alNone);
  EXPECT_EQ(panel_->Left(), 320);
  EXPECT_EQ(panel_->Top(), 100);
  EXPECT_EQ(panel_->Width(), 120);
  EXPECT_EQ(panel_->Height(), 80);
}

TEST_F(DxPopupEditCloseQueryTest, ControlThatHoldsTheEditorIsRefusedBeforeAnythingShows) {
  edit_->SetPopupControl(host_);
  Key(VK_F4);
  EXPECT_FALSE(edit_->PopupOpen());
  EXPECT_FALSE(Shown());
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Circular referencing is not allowed");
  EXPECT_EQ(host_->Parent(), form_);
  EXPECT_TRUE(host_->Visible());
}

TEST_F(DxPopupEditCloseQueryTest, WithoutAutoSizeTheFormTakesPopupSizeAndKeepsTheSizeItClosedWith) {
  edit_->PopupAutoSize = false;
  edit_->SetPopupWidth(300);
  edit_->SetPopupHeight(50);  // below the minimum height
  EXPECT_EQ(edit_->PopupHeight(), 100);
  edit_->SetPopupMinWidth(-4);
  EXPECT_EQ(edit_->PopupMinWidth(), 0);
  WhileOpen([&](TdxPopupEditForm* Form) {
    EXPECT_EQ(Form->Width(), 300);
    EXPECT_EQ(Form->Height(), 100);
    Form->SetBounds(Form->Left(), Form->Top(), 260, 150);
    return true;
  });
  EXPECT_EQ(edit_->PopupWidth(), 260);
  EXPECT_EQ(edit_->PopupHeight(), 150);
}

