// The graphic editor's tool window: its size for each alignment and button set, the place the user
// moved it to, closed by the user, and the editor freed while it is shown.
#include "dx/editors/tests/dxGraphicEditToolWindowTestSupport.h"
#include "platform/forms/Clipboard.h"

TEST_F(DxGraphicEditToolWindowPlacesTest, ItsSizeFollowsTheAlignmentAndTheButtons) {
  struct Case {
    TdxPopupToolBarAlignment alignment;
    TdxPopupToolBarButtons buttons;
    bool captions;
    int buttonsShown;
    bool horizontal;
  } cases[] = {
      {ptaBottom, {ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave}, true, 6, true},
      {ptaTop, {ptbCopy, ptbCustom}, true, 2, true},
      {ptaRight, {ptbCopy, ptbPaste}, false, 2, false},
      {ptaLeft, {ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave}, true, 6, false},
      {ptaBottom, {}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.alignment) * 100 + c.buttonsShown);
    auto* edit = MakeToolWindowEditor([&](TdxInplaceGraphicEdit* e) {
      e->PopupToolBar()->Alignment = c.alignment;
      e->PopupToolBar()->Buttons = c.buttons;
      e->PopupToolBar()->ShowCaptions = c.captions;
    });
    TdxPopupToolBar* bar = edit->ToolBar();
    ASSERT_TRUE(bar->HandleAllocated());
    const RECT client = ClientOf(bar);
    int shown = 0, captioned = 0, height = 0, width = 0;
    for (int i = 0; i <= int(ptbCustom); ++i) {
      TSpeedButton* b = bar->Button(TdxPopupToolBarButton(i));
      if (!b->Visible()) continue;
      ++shown;
      captioned += !b->Caption().empty();
      height = b->Height();
      width = b->Width();
    }
    EXPECT_EQ(shown, c.buttonsShown);
    if (c.horizontal) {
      EXPECT_EQ(captioned, 0) << "captions only beside the editor";
      EXPECT_EQ(client.bottom, 22);
      EXPECT_EQ(client.right, 23 * c.buttonsShown);
    } else {
      EXPECT_EQ(captioned, c.captions ? c.buttonsShown : 0);
      EXPECT_EQ(client.bottom, c.buttonsShown * height);
      EXPECT_GE(client.right, width);
      if (!c.captions) {
        EXPECT_EQ(client.right, 23);
      }
    }
    FreeForm(GetParentForm(edit));
  }
}

// The user drags the tool window away: it comes back where the user left it, unless the place is
// not to be kept; then it stands next to the editor again.
TEST_F(DxGraphicEditToolWindowPlacesTest, AWindowTheUserMovedComesBackWhereItWasLeft) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    auto* edit = MakeToolWindowEditor([&](TdxInplaceGraphicEdit* e) { e->SetPopupToolbarPosStored(keep); });
    TdxPopupToolBar* bar = edit->ToolBar();
    ASSERT_TRUE(IsWindowVisible(bar->Handle()));
    const RECT nextTo = WindowOf(bar);
    SetWindowPos(bar->Handle(), nullptr, 600, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    host_->SetFocus();
    Pump();
    ASSERT_FALSE(IsWindowVisible(bar->Handle()));
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(IsWindowVisible(bar->Handle()));
    const RECT again = WindowOf(bar);
    if (keep) {
      EXPECT_EQ(again.left, 600);
      EXPECT_EQ(again.top, 500);
    } else {
      EXPECT_EQ(again.left, nextTo.left);
      EXPECT_EQ(again.top, nextTo.top);
    }
    FreeForm(GetParentForm(edit));
  }
}

// Closed by the user, the window stays hidden while the clipboard changes and comes back only when
// the editor is focused again.
TEST_F(DxGraphicEditToolWindowPlacesTest, AWindowClosedByTheUserStaysHiddenUntilTheEditorIsFocused) {
  auto* edit = MakeToolWindowEditor();
  TdxPopupToolBar* bar = edit->ToolBar();
  ASSERT_TRUE(IsWindowVisible(bar->Handle()));
  SendMessage(bar->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar->Handle()));
  EXPECT_EQ(GetFocus(), edit->Handle());
  Clipboard()->Assign(edit->Picture());
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar->Handle()));
  EXPECT_TRUE(bar->Button(ptbPaste)->Enabled()) << "still told of the clipboard";
  host_->SetFocus();
  edit->SetFocus();
  Pump();
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));
}

// Freed while its tool window is shown: the window goes with it and leaves the clipboard-viewer
// chain, so a later clipboard change reaches no freed window.
TEST_F(DxGraphicEditToolWindowPlacesTest, AnEditorFreedWhileItsToolWindowIsShownLeavesNoWindow) {
  auto* edit = MakeToolWindowEditor();
  HWND bar = edit->ToolBar()->Handle();
  ASSERT_TRUE(IsWindowVisible(bar));
  delete edit;
  Pump();
  EXPECT_FALSE(IsWindow(bar));
  Clipboard()->SetAsText(u"after");
  Pump();
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "after");
}

namespace {

// Settings changed on a shown picture cell redraw it: the red frame of a 20 x 10 picture (blue in its
// middle) moves, fills the cell or goes transparent; a value loaded later keeps the transparency.
TEST_F(DxGraphicEditToolWindowPlacesTest, SettingsChangedOnAShownCellRedrawThePicture) {
  auto redPixels = [](TdxInplaceGraphicEdit* e) {
    Pump();
    return CountClientPixels(e->Handle(), e->ClientRect(), clRed);
  };
  auto redAt = [](TdxInplaceGraphicEdit* e, int X, int Y) {
    Pump();
    return CountClientPixels(e->Handle(), RECT{X, Y, X + 1, Y + 1}, clRed) == 1;
  };
  host_ = MakeHost();
  auto* edit = new TdxInplaceGraphicEdit(host_);
  edit->SetParent(host_);
  edit->SetEditValue(VarFromAnsiString(BitmapBytes(20, 10, clRed, clBlue)));
  edit->ShowAt(RECT{10, 10, 110, 90});
  edit->SetFocus();
  const int centred = redPixels(edit);
  EXPECT_EQ(centred, 20 * 10 - 10 * 6);
  EXPECT_FALSE(redAt(edit, 0, 0));

  edit->SetCenter(false);
  EXPECT_EQ(redPixels(edit), centred);
  EXPECT_TRUE(redAt(edit, 0, 0)) << "at the top-left";

  edit->SetStretch(true);
  EXPECT_GT(redPixels(edit), 4 * centred) << "fitted to the cell";
  edit->SetStretch(false);

  edit->SetGraphicTransparency(gtTransparent);
  EXPECT_EQ(redPixels(edit), 0) << "the corner colour shows the cell";
  edit->SetEditValue(VarFromAnsiString(BitmapBytes(30, 10, clRed, clBlue)));
  EXPECT_TRUE(edit->Picture()->Graphic()->Transparent());
  EXPECT_EQ(redPixels(edit), 0) << "a new value is drawn transparent too";
  edit->SetGraphicTransparency(gtOpaque);
  EXPECT_GT(redPixels(edit), 0);
}

}  // namespace

namespace {

// The form of the editor hidden while its tool window is shown takes the tool window with it.
TEST_F(DxGraphicEditToolWindowPlacesTest, AToolWindowGoesWhenTheEditorsFormIsHidden) {
  auto* edit = MakeToolWindowEditor();
  HWND bar = edit->ToolBar()->Handle();
  ASSERT_TRUE(IsWindowVisible(bar));
  GetParentForm(edit)->Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar));
}

}  // namespace
