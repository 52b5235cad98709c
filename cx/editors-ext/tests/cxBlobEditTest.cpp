// The BLOB edit: the one-line text and icon of each kind, the keys that close its popup, and the
// memo popup on a form opened by typing and by F4, closed by its keys and buttons.
#include <utility>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/win/Input.h"

namespace {

// Checks the BLOB edit at two levels. The plain tests call the free functions that choose text,
// icon, kind and closing result, with tables of inputs and no window. The fixture tests put a
// focused memo edit on a form, drive it with simulated keys, text and clicks, and read back the
// popup's editor, its buttons and EditValue. Messages are pumped before results that depend on
// painting or on the popup closing. The popup's controls exist only while it is open, so they are
// fetched again after each opening.
TEST(CxBlobEditTexts, EachKindAndStyleShowsItsText) {
  // The leading blanks and the line break tell the styles apart. The one-line text trims the
  // blanks and turns \r and \n into a blank each, giving "first line  second" with two blanks,
  // while the full text returns the value untouched.
  const Variant memo(u"  first line\r\nsecond");
  struct Case {
    Variant value;
    TcxBlobEditKind kind;
    TcxBlobPaintStyle style;
    bool fullText;
    String text;
  };
  // In the default style a null value gives the kind's name in lower case and any data gives it in
  // upper case. OLE data has no such text here, although GetDisplayText of the properties answers
  // "OLE" for it.
  const Case cases[] = {
      {Null(), bekMemo, bpsDefault, false, u"(memo)"},
      {memo, bekMemo, bpsDefault, false, u"(MEMO)"},
      {Null(), bekPict, bpsDefault, false, u"(picture)"},
      {Variant(u"bytes"), bekPict, bpsDefault, false, u"(PICTURE)"},
      {Variant(u"bytes"), bekOle, bpsDefault, false, u""},
      {memo, bekMemo, bpsText, false, u"first line  second"},
      {memo, bekMemo, bpsIcon, false, u""},
      {memo, bekMemo, bpsIcon, true, u"  first line\r\nsecond"},
      {Variant(u"bytes"), bekBlob, bpsText, false, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringToUtf8(cxBlobDisplayText(c.value, c.kind, c.style, c.fullText)), StringToUtf8(c.text))
        << "kind " << c.kind << " style " << c.style;

  // A long memo with line breaks: its first 80 characters, the breaks as blanks.
  String longMemo;
  // Each round adds 10 characters, 200 in all, well past the limit of 80. The 12 characters
  // compared below are one whole round with its break as two blanks, then "li" of the next.
  for (int i = 0; i < 20; ++i) longMemo += u"line\r\n1234";
  const String shown = cxBlobDisplayText(Variant(longMemo), bekMemo, bpsText, false);
  ASSERT_EQ(shown.size(), 80u);
  EXPECT_EQ(StringToUtf8(shown.substr(0, 12)), "line  1234li");
}

TEST(CxBlobEditTexts, IconsKindsOfFieldsAndTheDisplayTextOfProperties) {
  // Icons come in pairs, an empty one at an even index and the one for a value with data right
  // after it. The memo's pair is 2 and 3, so with data it gives 3. Four kinds make the 8 images
  // counted below.
  EXPECT_EQ(cxBlobIconIndex(bekBlob, false), 0);
  EXPECT_EQ(cxBlobIconIndex(bekMemo, true), 3);
  EXPECT_EQ(cxBlobIconIndex(bekPict, false), 4);
  EXPECT_EQ(cxBlobIconIndex(bekOle, false), 6);
  EXPECT_EQ(cxBlobIconIndex(bekOle, true), 7);
  const TcxBlobEditKind ofField[] = {bekBlob, bekBlob, bekPict, bekMemo, bekOle};
  for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(cxBlobEditKindOfField(kind), ofField[kind]) << kind;
  ASSERT_NE(cxBlobEditImages(), nullptr);
  EXPECT_EQ(cxBlobEditImages()->Count(), 8);

  // Properties without an owner have neither an edit nor a bound field, so the checks below also
  // cover the fallbacks for that case.
  TcxBlobEditProperties properties(nullptr);
  EXPECT_EQ(properties.Buttons()->Items(0)->Kind, bkDown);
  // Setting the kind also changes the existing button, so it is read again after each change: down
  // for a memo or picture, an ellipsis for OLE and for an automatic kind that resolves to a plain
  // BLOB.
  properties.SetBlobEditKind(bekOle);
  EXPECT_EQ(properties.Buttons()->Items(0)->Kind, bkEllipsis) << "OLE data is only shown";
  EXPECT_EQ(StringToUtf8(properties.GetDisplayText(Variant(u"x"))), "OLE");
  EXPECT_EQ(StringToUtf8(properties.GetDisplayText(Null())), "");
  properties.SetBlobEditKind(bekPict);
  EXPECT_EQ(properties.Buttons()->Items(0)->Kind, bkDown);
  EXPECT_EQ(StringToUtf8(properties.PictureGraphicClassName()), "TBitmap") << "properties of no edit";
  // Without a bound field an automatic kind is a plain BLOB; the setting stays automatic.
  properties.SetBlobEditKind(bekAuto);
  EXPECT_EQ(properties.ResolveBlobEditKind(), bekBlob);
  EXPECT_EQ(properties.BlobEditKind(), bekAuto);
  EXPECT_EQ(properties.Buttons()->Items(0)->Kind, bkEllipsis);
  EXPECT_EQ(StringToUtf8(properties.GetDisplayText(Variant(u"x"))), "BLOB");
}

TEST(CxBlobEditKeys, KeysCloseThePopupSavingOrCancelling) {
  // A result of mrNone means that the key does not close the popup and is left to the editor
  // inside it.
  struct Case {
    WORD key;
    TShiftState shift;
    bool alwaysSave;
    bool memo;
    bool wantReturns;
    int result;
  };
  // F4 alone and Alt with Up or Down close with mrOk or mrCancel depending on alwaysSave.
  // Ctrl+Enter gives mrOk even with alwaysSave off, and Esc gives mrCancel even with it on. Down
  // without Alt stays with the memo, where it moves the caret.
  const Case cases[] = {
      {VK_ESCAPE, {}, true, true, true, mrCancel},
      {VK_F4, {}, true, true, true, mrOk},
      {VK_F4, {}, false, true, true, mrCancel},
      {VK_F4, {ssAlt}, true, true, true, mrNone},
      {VK_DOWN, {ssAlt}, true, true, true, mrOk},
      {VK_UP, {ssAlt}, false, false, true, mrCancel},
      {VK_DOWN, {}, true, true, true, mrNone},
      {VK_RETURN, {}, true, true, true, mrNone},  // a line break in the memo
      {VK_RETURN, {ssCtrl}, false, true, true, mrOk},
      {VK_RETURN, {}, false, true, false, mrOk},
      {VK_RETURN, {}, false, false, true, mrOk},  // the image always closes
      {'A', {}, true, true, true, mrNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cxBlobPopupCloseResult(c.key, c.shift, c.alwaysSave, c.memo, c.wantReturns), c.result)
        << "key " << c.key << " always save " << c.alwaysSave;
}

class CxBlobEditTest : public CxControlsTest {
 protected:
  // The edit belongs to the form made here, and a second call makes a second form. The focus is
  // set only after the form is shown, since a hidden window cannot take it.
  TcxBlobEdit* MakeEdit() {
    TForm* form = MakeForm(100, 100, 400, 360);
    auto* edit = Add<TcxBlobEdit>(form, 10, 10, 150, 21);
    edit->Properties()->SetBlobEditKind(bekMemo);
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    return edit;
  }
  // The client area's pixels left of the button, and how many of them are not the background.
  std::vector<COLORREF> ClientPixels(TcxBlobEdit* AEdit, int& AInk) {
    std::vector<COLORREF> pixels;
    AInk = 0;
    // Both sides go through ColorToRGB, because the style's colour may be a system colour
    // constant, which would not equal the RGB value of a pixel.
    const COLORREF background = ColorToRGB(AEdit->Style()->Color());
    // Leaves out 3 pixels of border on each side and 24 on the right for the button. An edit of
    // 150 by 21 gives 123 by 15, or 1845 pixels, in the same order on each call, so that two
    // results can be compared directly.
    for (int y = 3; y < AEdit->Height() - 3; ++y)
      for (int x = 3; x < AEdit->Width() - 24; ++x) {
        pixels.push_back(ColorToRGB(ScreenPixel(AEdit, x, y)));
        AInk += pixels.back() != background ? 1 : 0;
      }
    return pixels;
  }
  // Gives null when the popup is closed and also when it holds an editor of another type, such as
  // the image editor.
  TcxPopupMemo* PopupMemo(TcxBlobEdit* AEdit) { return dynamic_cast<TcxPopupMemo*>(AEdit->PopupEditor()); }
};

TEST_F(CxBlobEditTest, TypingOpensTheMemoWithTheCharacterAndEscKeepsTheValue) {
  TcxBlobEdit* edit = MakeEdit();
  edit->SetEditValue(Variant(u"old"));
  Pump();
  SimulateText(u"x");
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  TcxPopupMemo* memo = PopupMemo(edit);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(StringToUtf8(memo->Lines()->Text()), "xold") << "the typed character goes before the text";
  ASSERT_NE(edit->OkButton(), nullptr);
  EXPECT_TRUE(edit->OkButton()->Enabled()) << "the memo holds a change";
  EXPECT_EQ(StringToUtf8(edit->CancelButton()->Caption()), "&Cancel");
  KeepCheckedScreen("blob-memo");
  Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->PopupEditor(), nullptr) << "the popup's controls go with it";
  EXPECT_EQ(StringToUtf8(VarToStr(edit->EditValue())), "old");

  // MemoAutoReplace: the character replaces the text.
  edit->Properties()->SetMemoAutoReplace(true);
  // The value is still "old" after Esc. Without the replacement the memo would therefore read
  // "nold".
  SimulateText(u"n");
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(PopupMemo(edit)->Lines()->Text()), "n");
  Key(VK_F4);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  // AlwaysSaveData is not set anywhere in this test, so this also relies on it being on by
  // default.
  EXPECT_EQ(StringToUtf8(VarToStr(edit->EditValue())), "n") << "F4 keeps the change with AlwaysSaveData";
}

TEST_F(CxBlobEditTest, F4OpensTheMemoAndItsButtonsAndKeysDecideWhatIsKept) {
  TcxBlobEdit* edit = MakeEdit();
  edit->SetEditValue(Variant(u"text"));
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_FALSE(edit->OkButton()->Enabled()) << "nothing changed yet";
  // F4 opens the memo with the caret before the text, so the typed words land in front and the
  // result is "more text".
  SimulateText(u"more ");
  Pump();
  EXPECT_TRUE(edit->OkButton()->Enabled());
  // The popup's controls go when it closes, so this pointer must not be used after the click.
  TcxButton* ok = edit->OkButton();
  Click(ok, ok->Width() / 2, ok->Height() / 2);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(VarToStr(edit->EditValue())), "more text");

  // Without AlwaysSaveData F4 discards, like Esc; Ctrl+Enter saves.
  edit->Properties()->SetAlwaysSaveData(false);
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  SimulateText(u"lost ");
  Key(VK_F4);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(VarToStr(edit->EditValue())), "more text");
  Key(VK_F4);
  SimulateText(u"kept ");
  Key(VK_RETURN, 2);  // with Ctrl
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  // Only the first 9 characters are compared: "kept more" out of the new text followed by the old.
  EXPECT_EQ(StringToUtf8(VarToStr(edit->EditValue())).substr(0, 9), "kept more");

  // A read-only editor offers only Close.
  edit->Properties()->SetReadOnly(true);
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ(edit->OkButton(), nullptr);
  EXPECT_EQ(StringToUtf8(edit->CancelButton()->Caption()), "&Close");
  Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
}

// A press on the drop-down button opens the popup once: the press on the button and the click on
// the edit are one opening, whose controls are made once and shown.
TEST_F(CxBlobEditTest, APressOnTheButtonOpensThePopupOnce) {
  TcxBlobEdit* edit = MakeEdit();
  edit->SetEditValue(Variant(u"text"));
  int inits = 0;
  // Set before the click, so that every opening is counted. A press handled twice, by the button
  // and by the edit, would give 2.
  edit->Properties()->OnInitPopup = [&](TObject*) { ++inits; };
  Pump();
  Click(edit, edit->Width() - 6, edit->Height() / 2);
  Pump();
  EXPECT_EQ(inits, 1);
  ASSERT_TRUE(edit->DroppedDown());
  ASSERT_NE(PopupMemo(edit), nullptr);
  EXPECT_TRUE(PopupMemo(edit)->Focused());
  Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
}

// A handler of the close that frees the editor ends the close there, whichever button closed it.
TEST_F(CxBlobEditTest, AnEditorFreedByItsCloseUpHandlerIsNotUsedAfter) {
  for (WORD closingKey : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
    SCOPED_TRACE(closingKey);
    TcxBlobEdit* edit = MakeEdit();
    edit->Properties()->SetAlwaysSaveData(true);
    edit->SetEditValue(Variant(u"old"));
    Pump();
    bool freed = false;
    edit->Properties()->OnCloseUp = [&](TObject*) {
      freed = true;
      // The exchange sets the local pointer to null before the editor is destroyed. The delete
      // after the loop body's checks then does nothing if the handler ran, and frees the editor if
      // it did not.
      delete std::exchange(edit, nullptr);
    };
    Key(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    SimulateText(u"new");
    Key(closingKey, closingKey == VK_RETURN ? 2 : 0);  // Ctrl+Enter takes the text
    Pump();
    EXPECT_TRUE(freed);
    delete edit;
  }
}

TEST_F(CxBlobEditTest, TheIconShowsWhetherTheValueHasDataAndTheTextStyleItsText) {
  TcxBlobEdit* edit = MakeEdit();
  edit->SetEditValue(Null());
  Pump();
  int emptyInk = 0, filledInk = 0, textInk = 0;
  const std::vector<COLORREF> empty = ClientPixels(edit, emptyInk);
  edit->SetEditValue(Variant(u"data"));
  Pump();
  const std::vector<COLORREF> filled = ClientPixels(edit, filledInk);
  EXPECT_GT(emptyInk, 20) << "an empty memo shows its icon";
  EXPECT_NE(filled, empty) << "filled in when the value has data";
  KeepCheckedScreen("blob-icon");
  // The edit starts in a style that draws an icon, not in bpsDefault, so this call is what makes
  // the pixels change while the value stays the same.
  edit->Properties()->SetBlobPaintStyle(bpsDefault);
  Pump();
  const std::vector<COLORREF> text = ClientPixels(edit, textInk);
  EXPECT_NE(text, filled);
  EXPECT_GT(textInk, 0) << "\"(MEMO)\"";
}

TEST_F(CxBlobEditTest, APictureOpensInTheImageEditorAndEnterKeepsIt) {
  TcxBlobEdit* edit = MakeEdit();
  edit->Properties()->SetBlobEditKind(bekPict);
  TPicture picture;
  picture.Bitmap()->SetSize(40, 30);
  const Variant value = VarFromAnsiString(cxPictureToValue(&picture));
  edit->SetEditValue(value);
  Key(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  auto* image = dynamic_cast<TcxPopupImage*>(edit->PopupEditor());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Picture()->Width(), 40);
  EXPECT_EQ(image->Picture()->Height(), 30);
  // Resizing the bitmap inside the popup counts as a change and enables OK. The edit's own value
  // keeps the 40 by 30 picture until the popup closes saving.
  image->Picture()->Bitmap()->SetSize(20, 10);
  EXPECT_TRUE(edit->OkButton()->Enabled());
  Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  TPicture kept;
  // The value is decoded into a separate picture, because the popup's image is gone by now. A
  // width of 20 can only come from the change made in the popup.
  cxPictureFromValue(&kept, nullptr, edit->EditValue());
  EXPECT_EQ(kept.Width(), 20) << "Enter closes the image popup saving";
}

}  // namespace
