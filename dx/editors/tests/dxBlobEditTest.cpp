/*
 * Drives a BLOB cell editor and its pop-up with simulated keys, clicks and window messages, then
 * checks the stored value, the modified flag and the pop-up's window. MakeEditor builds a focused
 * cell on a new host, Open presses F4 and returns the pop-up, and a key or a bar button ends it
 * before the stored value is read. The fixture's host_ points to the newest editor's host, so
 * clicks on the host must follow the MakeEditor call they are meant for. The count in sizesSaved_
 * runs on across editors, and a test that makes several has to reset it.
 */
#include "dx/editors/dxBlobEdit.h"

#include "platform/forms/PictureValues.h"
#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Graphic.h"

TEST_F(DxBlobEditTest, IconsAndButtonsByKind) {
  struct Case {
    TdxBlobEditKind kind;
    int filled;
    TdxEditButtonKind button;
  } cases[] = {{bekMemo, 3, bkDown}, {bekPict, 5, bkDown}, {bekOle, 7, bkEllipsis}, {bekBlob, 1, bkEllipsis}};
  auto* edit = MakeEditor();
  for (const Case& c : cases) {
    // Each kind has a pair of images, the empty one just before the filled one: a memo uses 3 when
    // filled and 2 when empty. The four pairs cover indexes 0 to 7, which is why the image list
    // must hold 8.
    EXPECT_EQ(BlobIconIndex(c.kind, false), c.filled);
    EXPECT_EQ(BlobIconIndex(c.kind, true), c.filled - 1);
    edit->SetBlobKind(c.kind);
    auto view = edit->CreateViewData(false);
    auto* v = static_cast<TdxBlobEditViewData*>(view.get());
    // The buttons are worked out into the view data, so nothing can be read from them before this
    // call. The raw pointer v is good only as long as view lives.
    static_cast<const TdxBlobEditMetaClass*>(edit->EditClass())->CalcButtons(v);
    ASSERT_EQ(v->ButtonCount, 1);
    EXPECT_EQ(v->Buttons[0].Kind, c.button) << static_cast<int>(c.kind);
    // The value stays "note" while the kind changes, so no kind may report it as empty. Only the
    // Null set after the loop does that.
    EXPECT_FALSE(v->IsEmpty);
  }
  edit->SetEditValue(Null());
  EXPECT_TRUE(static_cast<TdxBlobEditViewData*>(edit->CreateViewData(false).get())->IsEmpty);
  ASSERT_NE(dxBlobImages(), nullptr);
  EXPECT_EQ(dxBlobImages()->Count(), 8);
}

TEST_F(DxBlobEditTest, OleAndRawCellsOpenNothingAndTypingChangesNothing) {
  auto* edit = MakeEditor(bekOle);
  Key(VK_F4);
  // The pop-up is not merely hidden: for this kind F4 must not have created one at all.
  EXPECT_EQ(edit->Popup(), nullptr);
  edit->SetBlobKind(bekMemo);
  Type("x");
  Key(VK_DELETE);
  EXPECT_EQ(StringToUtf8(edit->BlobValue().AsString()), "note");
  EXPECT_FALSE(edit->GetModified());
}

// How a memo pop-up with typed text closes, and whether the text reaches the editor.
TEST_F(DxBlobEditTest, SaveMatrix) {
  enum Closer { kOkButton, kEnterWithoutReturns, kCtrlEnter, kEscape, kCancelButton, kClickOutside, kF4 };
  struct Case {
    Closer closer;
    bool alwaysSave;
    bool saved;
  } cases[] = {
      {kOkButton, true, true},      {kOkButton, false, true},      {kEnterWithoutReturns, false, true},
      {kCtrlEnter, false, true},    {kEscape, true, false},        {kCancelButton, true, false},
      {kClickOutside, true, true},  {kClickOutside, false, false}, {kF4, true, true},
      {kF4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "closer " << c.closer << " always " << c.alwaysSave);
    auto* edit = MakeEditor();
    edit->AlwaysSaveText = c.alwaysSave;
    // Want-returns is off only for the case that closes by a plain Enter. With it on, Enter would
    // add a line to the memo and leave the pop-up open.
    edit->MemoWantReturns = c.closer != kEnterWithoutReturns;
    sizesSaved_ = 0;
    TCustomdxBlobPopup* popup = Open(edit);
    ASSERT_TRUE(popup);
    EXPECT_EQ(StringToUtf8(popup->EditText()), "note");
    EXPECT_FALSE(popup->OkEnabled());
    // One "s" at the end turns "note" into "notes", and this first change is what enables OK.
    // Without it the OK cases would click a button that doesn't react.
    Key(VK_END, 2);
    Type("s");
    EXPECT_TRUE(popup->OkEnabled());
    switch (c.closer) {
      case kOkButton: ClickButton(popup, dxBlobButtonOK); break;
      case kEnterWithoutReturns: Key(VK_RETURN); break;
      case kCtrlEnter: Key(VK_RETURN, 2); break;
      case kEscape: Key(VK_ESCAPE); break;
      case kCancelButton: ClickButton(popup, dxBlobButtonCancel); break;
      // The click has to land beyond the cell, whose right edge is at 160, and beyond the pop-up
      // as well.
      case kClickOutside: Click(host_, 250, 150); break;
      case kF4: Key(VK_F4); break;
    }
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(StringToUtf8(edit->BlobValue().AsString()), c.saved ? "notes" : "note");
    EXPECT_EQ(edit->GetModified(), c.saved);
    EXPECT_EQ(sizesSaved_, 1) << "every closing reports the size";
    // The list holds plain pointers, so the entry is removed together with its form. Left in
    // place, it would point to a deleted object.
    delete forms_.back();
    forms_.pop_back();
  }
}

TEST_F(DxBlobEditTest, WantReturnsTypesANewLineAndOkWithoutChangesStoresNothing) {
  auto* edit = MakeEditor();
  TCustomdxBlobPopup* popup = Open(edit);
  ClickButton(popup, dxBlobButtonOK);
  EXPECT_TRUE(IsWindowVisible(popup->Handle())) << "a disabled OK does not react to the mouse";
  Key(VK_RETURN, 2);
  EXPECT_FALSE(IsWindowVisible(popup->Handle())) << "Ctrl+Enter closes";
  EXPECT_FALSE(edit->GetModified());
  popup = Open(edit);
  Key(VK_END, 2);
  // Want-returns is left at its default here, so Enter goes into the text as a line break and only
  // Ctrl+Enter accepts. The stored break is the pair \r\n, giving "note\r\nx".
  Key(VK_RETURN);
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  Type("x");
  Key(VK_RETURN, 2);
  EXPECT_EQ(StringToUtf8(edit->BlobValue().AsString()), "note\r\nx");
}

TEST_F(DxBlobEditTest, ReadOnlyCellShowsOnlyCloseAndStoresNothing) {
  auto* edit = MakeEditor();
  edit->SetReadOnly(true);
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_EQ(popup->Buttons(), std::vector<int>{dxBlobButtonClose});
  // A button that the bar does not show has an empty rectangle, so there is nothing to click.
  const RECT ok = popup->ButtonRect(dxBlobButtonOK);
  EXPECT_TRUE(IsRectEmpty(&ok));
  Type("zz");
  ClickButton(popup, dxBlobButtonClose);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(StringToUtf8(edit->BlobValue().AsString()), "note");
}

TEST_F(DxBlobEditTest, ResizedPopupSizeIsKept) {
  auto* edit = MakeEditor();
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_EQ(popup->Width(), 200);
  EXPECT_EQ(popup->Height(), 140);
  // The window is resized directly, without the grip. The editor must pick up the size on closing,
  // even by Escape, and report it once.
  popup->SetBounds(popup->Left(), popup->Top(), 260, 180);
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->PopupWidth, 260);
  EXPECT_EQ(edit->PopupHeight, 180);
  EXPECT_EQ(sizesSaved_, 1);
}

TEST_F(DxBlobEditTest, PopupDrawsItsBarAndFlipsAboveNearTheBottom) {
  auto* edit = MakeEditor();
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_EQ(popup->GripCorner(), 3);
  RECT window{}, editor{};
  GetWindowRect(popup->Handle(), &window);
  GetWindowRect(edit->Handle(), &editor);
  EXPECT_EQ(window.top, editor.bottom);
  const RECT ok = popup->ButtonRect(dxBlobButtonOK), cancel = popup->ButtonRect(dxBlobButtonCancel);
  EXPECT_LT(ok.right, cancel.left) << "OK reads first";
  EXPECT_GT(ok.top, (window.bottom - window.top) / 2) << "the bar is at the bottom";
  // Button rectangles are relative to the pop-up's window, hence the window's origin is added to
  // get screen coordinates. The strip is 2 pixels wide and starts 2 pixels past Cancel, where the
  // bar's own face should show.
  RECT face{window.left + cancel.right + 2, window.top + cancel.top, window.left + cancel.right + 4,
            window.top + cancel.bottom};
  EXPECT_GT(CountScreenPixels(face, clBtnFace), 0);
  KeepCheckedScreen("blob memo");
  Key(VK_ESCAPE);

  // Puts the cell so low that the pop-up has no room below it. It then opens upwards with its
  // bottom on the cell's top, and both the grip (corner 1 instead of 3) and the bar move to the
  // top, the side away from the cell.
  forms_.back()->SetBounds(100, 600, 400, 160);
  Pump();
  popup = Open(edit);
  GetWindowRect(popup->Handle(), &window);
  GetWindowRect(edit->Handle(), &editor);
  EXPECT_EQ(popup->GripCorner(), 1);
  EXPECT_EQ(window.bottom, editor.top);
  EXPECT_LT(popup->ButtonRect(dxBlobButtonOK).top, (window.bottom - window.top) / 2) << "the bar is at the top";
  KeepCheckedScreen("blob memo above");
  Key(VK_ESCAPE);
}

TEST_F(DxBlobEditTest, PicturePopupShowsThePictureAndStoresItsDeletion) {
  auto* edit = MakeEditor(bekPict, BitmapValue(40, 30, clRed));
  // Without auto-size the picture is drawn unscaled from the client's top left corner, so exactly
  // 40 * 30 = 1200 red pixels can be expected there.
  edit->PictureAutoSize = false;
  Variant editing;
  edit->GetEditingValue(editing);
  ASSERT_EQ(editing.Type(), varObject);
  auto* graphic = static_cast<TGraphic*>(editing.AsObject());
  EXPECT_EQ(graphic->Width(), 40);

  TCustomdxBlobPopup* popup = Open(edit);
  POINT origin = popup->ClientToScreen(POINT{0, 0});
  EXPECT_EQ(CountScreenPixels(RECT{origin.x, origin.y, origin.x + 40, origin.y + 30}, clRed), 40 * 30);
  KeepCheckedScreen("blob picture");
  Key(VK_DELETE, 1);  // Shift+Delete cuts
  EXPECT_TRUE(PictureIsEmpty(popup->Picture()));
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_TRUE(BlobValueIsEmpty(edit->BlobValue()));
  EXPECT_TRUE(edit->GetModified());
  edit->GetEditingValue(editing);
  EXPECT_EQ(editing.Type(), varInteger);
  EXPECT_EQ(editing.AsInteger(), 0);
}

TEST_F(DxBlobEditTest, AutoSizePictureLargerThanTheScreenIsScaledDown) {
  // The picture is 2048 by 512, a ratio of 4 to 1. Scaling must shrink both sides alike: a client
  // 1000 wide would be 250 high.
  auto* edit = MakeEditor(bekPict, BitmapValue(2048, 512, clBlue));
  TCustomdxBlobPopup* popup = Open(edit);
  RECT work{};
  GetMonitorWorkArea(POINT{0, 0}, work);
  EXPECT_LE(popup->Width(), work.right - work.left);
  const RECT client = popup->ClientRect();
  // Proportional: 4 wide for every 1 high, within rounding.
  EXPECT_NEAR(client.right * 1.0 / client.bottom, 4.0, 0.1);
  Key(VK_ESCAPE);
}


TEST_F(DxBlobEditTest, PictureOfItsOwnSizeScrolls) {
  auto* edit = MakeEditor(bekPict, BitmapValue(300, 200, clRed));
  edit->PictureAutoSize = false;
  TCustomdxBlobPopup* popup = Open(edit);
  const RECT client = popup->ClientRect();
  ASSERT_LT(client.right, 300);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(popup->Handle(), SB_HORZ, &info);
  // Scroll positions count pixels from 0, so 300 columns end at 299. With a page as wide as the
  // client, the furthest offset is 300 - client.right.
  EXPECT_EQ(info.nMax, 299);
  EXPECT_EQ(static_cast<int>(info.nPage), client.right);

  // The order of the cases matters, as each starts from the offset the last one left: the vertical
  // step still expects the x reached by SB_BOTTOM. A page down stops at the picture's end. In a
  // view 130 high, a page is 130 but only 200 - 130 = 70 remain, so y becomes 70.
  struct Case {
    int bar, code;
    POINT expected;
  } cases[] = {
      {SB_HORZ, SB_LINEDOWN, {GetSystemMetrics(SM_CXHSCROLL), 0}},
      {SB_HORZ, SB_BOTTOM, {300 - client.right, 0}},  // the far edge stays at the view's edge
      {SB_VERT, SB_PAGEDOWN, {300 - client.right, std::min<int>(client.bottom, 200 - client.bottom)}},
      {SB_HORZ, SB_TOP, {0, std::min<int>(client.bottom, 200 - client.bottom)}},
  };
  for (const Case& c : cases) {
    SendMessage(popup->Handle(), c.bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, c.code, 0);
    EXPECT_EQ(popup->PictureOffset().x, c.expected.x) << c.code;
    EXPECT_EQ(popup->PictureOffset().y, c.expected.y) << c.code;
  }
  GetScrollInfo(popup->Handle(), SB_HORZ, &info);
  EXPECT_EQ(info.nPos, 0);
  Pump();
  POINT origin = popup->ClientToScreen(POINT{0, 0});
  EXPECT_GT(CountScreenPixels(RECT{origin.x, origin.y, origin.x + client.right, origin.y + 10}, clRed), 0);
  Key(VK_ESCAPE);
}

TEST_F(DxBlobEditTest, MemoSettingsReachThePopupWindow) {
  String lines;
  for (int i = 0; i < 30; ++i) lines += u"line\r\n";
  auto* edit = MakeEditor(bekMemo, Variant(lines + u"note"));
  // The 30 lines of 6 characters make 180, so the limit is 186. "note" brings the text to 184,
  // which leaves room for two of the four typed characters, "ab".
  edit->MemoMaxLength = static_cast<int>(lines.size()) + 6;
  edit->MemoScrollBars = ssVertical;
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_TRUE(GetWindowLong(popup->Handle(), GWL_STYLE) & WS_VSCROLL);
  Key(VK_END, 2);
  Type("abcd");
  EXPECT_EQ(StringToUtf8(popup->EditText()), StringToUtf8(lines) + "noteab") << "no more than the maximum length";
  Key(VK_ESCAPE);
  // The scroll bar must be gone at the next opening. The style is read from the handle again,
  // since the pop-up's window may be a new one.
  edit->MemoScrollBars = ssNone;
  popup = Open(edit);
  EXPECT_FALSE(GetWindowLong(popup->Handle(), GWL_STYLE) & WS_VSCROLL) << "the window was made again";
  Key(VK_ESCAPE);
}
