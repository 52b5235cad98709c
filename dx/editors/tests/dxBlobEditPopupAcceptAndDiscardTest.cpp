// The BLOB editor's cell and its pop-up as the user ends an edit: the cell itself takes no typing;
// the memo pop-up stores its text by OK, Ctrl+Enter, Enter without want-returns and by leaving it
// with AlwaysSaveText, never by Escape; a read-only cell's pop-up has only Close; a resized pop-up
// reports its size; an emptied picture is stored as an empty value.
#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "dx/editors/tests/dxPictureTestSupport.h"

// The lambdas in the case table hold a DxBlobEditPopupEndingTest pointer, while a TEST_F body
// belongs to a class derived from it. Protected members can't be reached through such a pointer,
// so these two forwarders have to be public.
class DxBlobEditPopupEndingTest : public DxBlobEditTest {
 public:
  // The gestures that end an edit, for the cases' table.
  void ClickBarButton(TCustomdxBlobPopup* Popup, int Index) { ClickButton(Popup, Index); }
  // The point has to miss both the cell and its open pop-up, or the click would not count as
  // leaving them.
  void ClickOnTheForm(TControl* Editor) { Click(GetParentForm(Editor), 380, 250); }

 protected:
  static std::string BlobText(TdxInplaceBlobEdit* Edit) { return StringToUtf8(VarToStr(Edit->BlobValue())); }
  // The second argument of Key is a set of modifiers: 1 is Shift, 2 Ctrl, 4 Alt. So this is
  // Ctrl+Home, then Ctrl+Shift+End (1 + 2 = 3), and whatever is typed next replaces the whole
  // text.
  static void SelectAllInPopup() {
    Key(VK_HOME, 2);
    Key(VK_END, 3);
  }
};

TEST_F(DxBlobEditPopupEndingTest, CellTakesNoTypingAndDeleteDoesNotClear) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  Type("xy");
  Key(VK_DELETE);
  Key(VK_BACK);
  EXPECT_EQ(BlobText(edit), "note");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_FALSE(edit->Popup() && IsWindowVisible(edit->Popup()->Handle()));
}

TEST_F(DxBlobEditPopupEndingTest, MemoTextIsStoredByEachAcceptingEndingAndNeverByEscape) {
  struct Case {
    const char* trace;
    bool wantReturns, alwaysSave;
    std::function<void(DxBlobEditPopupEndingTest*, TdxInplaceBlobEdit*, TCustomdxBlobPopup*)> end;
    bool stored;
  } cases[] = {
      {"OK button", true, true, [](auto* t, auto*, auto* p) { t->ClickBarButton(p, 0); }, true},
      {"Ctrl+Enter", true, true, [](auto*, auto*, auto*) { Key(VK_RETURN, 2); }, true},
      {"Enter without want-returns", false, true, [](auto*, auto*, auto*) { Key(VK_RETURN); }, true},
      {"Escape", true, true, [](auto*, auto*, auto*) { Key(VK_ESCAPE); }, false},
      {"Cancel button", true, true, [](auto* t, auto*, auto* p) { t->ClickBarButton(p, 1); }, false},
      {"F4 with AlwaysSaveText", true, true, [](auto*, auto*, auto*) { Key(VK_F4); }, true},
      {"F4 without AlwaysSaveText", true, false, [](auto*, auto*, auto*) { Key(VK_F4); }, false},
      {"click elsewhere with AlwaysSaveText", true, true,
       [](auto* t, auto* e, auto*) { t->ClickOnTheForm(e); }, true},
      {"click elsewhere without AlwaysSaveText", true, false,
       [](auto* t, auto* e, auto*) { t->ClickOnTheForm(e); }, false},
  };
  // Each case gets its own editor, so it starts again from "note", unmodified and with a change
  // count of zero, whatever the case before it stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    int changes = 0;
    TdxInplaceBlobEdit* edit = MakeEditor();
    edit->MemoWantReturns = c.wantReturns;
    edit->AlwaysSaveText = c.alwaysSave;
    edit->OnChange = [&changes](TObject*) { ++changes; };
    TCustomdxBlobPopup* popup = Open(edit);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(StringToUtf8(popup->EditText()), "note");
    SelectAllInPopup();
    Type("new text");
    c.end(this, edit, popup);
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(BlobText(edit), c.stored ? "new text" : "note");
    EXPECT_EQ(edit->GetModified(), c.stored);
    // Eight characters are typed, yet an accepting ending counts one change and a discarding one
    // none: OnChange belongs to the storing of the value, not to keystrokes in the pop-up.
    EXPECT_EQ(changes, c.stored ? 1 : 0);
    // Reopened, the pop-up shows the value the cell now holds.
    popup = Open(edit);
    EXPECT_EQ(StringToUtf8(popup->EditText()), c.stored ? "new text" : "note");
    Key(VK_ESCAPE);
  }
}

TEST_F(DxBlobEditPopupEndingTest, OkWithoutChangesIsDisabledButEnterStillCloses) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  edit->MemoWantReturns = false;
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_FALSE(popup->OkEnabled());
  // Button 0 is OK. It is disabled while the text is unchanged, so the click must leave the window
  // open. Enter takes another path: with want-returns off it closes the pop-up, and since nothing
  // changed the editor stays unmodified.
  ClickButton(popup, 0);
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxBlobEditPopupEndingTest, ReadOnlyCellOpensAPopupWithOnlyCloseAndStoresNothing) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  edit->SetReadOnly(true);
  TCustomdxBlobPopup* popup = Open(edit);
  ASSERT_NE(popup, nullptr);
  // Index 2 is the Close button, and neither 0 (OK) nor 1 (Cancel) may be in the list. The typing
  // and the Ctrl+Enter that follow must leave the value alone as well.
  EXPECT_EQ(popup->Buttons(), std::vector<int>{2});
  Type("zz");
  Key(VK_RETURN, 2);
  ClickButton(popup, 2);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(BlobText(edit), "note");
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxBlobEditPopupEndingTest, HostThatRefusesChangesGetsNothingStored) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  TCustomdxBlobPopup* popup = Open(edit);
  // The host starts to refuse only after the pop-up has opened, so the refusal is met when the
  // text is to be stored. Ctrl+Enter must still close the window, but the value and the modified
  // flag stay as they were.
  host_->AllowModify = false;
  SelectAllInPopup();
  Type("other");
  Key(VK_RETURN, 2);
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(BlobText(edit), "note");
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxBlobEditPopupEndingTest, ResizedPopupKeepsItsSizeWhetherOrNotTheTextWasAccepted) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  TCustomdxBlobPopup* popup = Open(edit);
  ASSERT_EQ(popup->GripCorner(), 3);  // bottom-right: it opened below the cell
  RECT w{};
  GetWindowRect(popup->Handle(), &w);
  const int width = w.right - w.left, height = w.bottom - w.top;
  const POINT grip{w.right - 9, w.bottom - 9};  // inside the size grip, clear of frame and shadow
  clock_->Advance(1000);
  SimulateMouseMove(grip);
  Pump();
  // The whole drag is queued before the loop reads it: sizing runs a loop of its own.
  SimulateMouseDown(TSimButton::Left, grip);
  // The grip moves 40 to the right and 30 down. As the pop-up hangs below the cell and is sized by
  // its bottom-right corner, both add to the size: one of 200 by 140 becomes 240 by 170.
  SimulateMouseMove(POINT{grip.x + 40, grip.y + 30});
  SimulateMouseUp(TSimButton::Left, POINT{grip.x + 40, grip.y + 30});
  Pump();
  // Escape gives up the text but not the size, which the editor must keep in PopupWidth and
  // PopupHeight for its next opening.
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->PopupWidth, width + 40);
  EXPECT_EQ(edit->PopupHeight, height + 30);
  EXPECT_GE(sizesSaved_, 1);
  // The next opening has that size.
  popup = Open(edit);
  GetWindowRect(popup->Handle(), &w);
  EXPECT_EQ(w.right - w.left, width + 40);
  EXPECT_EQ(w.bottom - w.top, height + 30);
  Key(VK_ESCAPE);
}

TEST_F(DxBlobEditPopupEndingTest, UpperCaseMemoTurnsTypedAndPastedTextUpper) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  edit->MemoCharCase = ecUpperCase;
  TCustomdxBlobPopup* popup = Open(edit);
  EXPECT_EQ(StringToUtf8(popup->EditText()), "NOTE");
  // Ctrl+End puts the caret after "NOTE", so what follows is appended: " ab" arrives as " AB", and
  // the pasted "cd" as "CD". Pasting is tried apart from typing because the clipboard brings in a
  // whole string at once.
  Key(VK_END, 2);
  Type(" ab");
  Clipboard()->SetAsText(u"cd");
  Key('V', 2);
  EXPECT_EQ(StringToUtf8(popup->EditText()), "NOTE ABCD");
  Key(VK_RETURN, 2);
  EXPECT_EQ(BlobText(edit), "NOTE ABCD");
}

TEST_F(DxBlobEditPopupEndingTest, OleAndRawKindsOpenNoPopup) {
  for (TdxBlobEditKind kind : {bekOle, bekBlob}) {
    TdxInplaceBlobEdit* edit = MakeEditor(kind, VarFromAnsiString(AnsiString("raw")));
    Key(VK_F4);
    Key(VK_DOWN, 4);
    // The pop-up may be null here, so it is tested before its handle is asked for. Both F4 and
    // Alt+Down have been tried by now, and the value must still come back as it was given.
    EXPECT_FALSE(edit->Popup() && IsWindowVisible(edit->Popup()->Handle()));
    Variant v;
    edit->GetEditingValue(v);
    EXPECT_EQ(StringToUtf8(VarToStr(v)), "raw");
  }
}

TEST_F(DxBlobEditPopupEndingTest, PictureCutInThePopupIsStoredAsAnEmptyValue) {
  TdxInplaceBlobEdit* edit = MakeEditor(bekPict, BitmapValue(8, 8, clRed));
  Variant v;
  edit->GetEditingValue(v);
  EXPECT_NE(v.AsObject(), nullptr);
  TCustomdxBlobPopup* popup = Open(edit);
  ASSERT_EQ(popup->Picture()->Width(), 8);
  Key(VK_DELETE, 1);  // Shift+Delete cuts
  EXPECT_TRUE(PictureIsEmpty(popup->Picture()));
  Key(VK_RETURN);  // Enter accepts a picture
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(BlobText(edit), "");
  EXPECT_TRUE(edit->GetModified());
  // The editing value of a picture cell is an object while there is a picture. Once that is cut
  // and stored, it is the integer 0, so a reader has to check the variant's type before taking an
  // object from it.
  edit->GetEditingValue(v);
  EXPECT_EQ(VarType(v), varInteger);
  EXPECT_EQ(v.AsInteger(), 0);
}
