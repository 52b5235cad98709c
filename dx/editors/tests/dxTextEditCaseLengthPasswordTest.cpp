// The text editor's own settings as a user meets them: character case, the maximum length and the
// password character, each also set on an editor already shown; the undo a loaded value leaves; the
// editing keys through the input queue; the look of the cells it paints.
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Input.h"
#include "platform/win/SysColors.h"

namespace {

class DxTextEditSettingsTest : public DxEditorsTest {
 protected:
  // SetUp runs before the value is loaded, so its settings apply to that load. The modified flag
  // is cleared after the load, and activation comes last, so keys sent by a test reach an editor
  // that starts unmodified.
  TdxInplaceTextEdit* ShowText(const String& Value, const std::function<void(TdxInplaceTextEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceTextEdit>([&](TdxInplaceTextEdit* e) {
      if (SetUp) SetUp(e);
      e->SetEditValue(Variant(Value));
      e->SetModified(false);
      e->SetActive(true);
    });
  }
  static std::string Utf8(TdxInplaceTextEdit* Edit) { return StringToUtf8(Edit->Text()); }
  // The pair is start then end, with the end exclusive: (1, 2) is the one character at index 1.
  static std::pair<int, int> Selection(TdxInplaceTextEdit* Edit) {
    int s = 0, e = 0;
    Edit->GetSelectionRange(s, e);
    return {s, e};
  }
  // Columns of the client area holding a pixel darker than the background.
  static std::vector<int> InkColumns(TControl* C) {
    const std::vector<COLORREF> px = ClientPixels(C);
    const int w = C->Width();
    std::vector<int> columns;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < C->Height(); ++y) {
        // The pixels come row by row, so the one at (x, y) is y whole rows plus x along.
        const COLORREF p = px[static_cast<size_t>(y * w + x)];
        // The three channels together must stay under 384, an average below 128. Black (0) counts
        // as ink and white (765) does not, nor does a light grey such as 192 three times (576).
        if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 128) {
          columns.push_back(x);
          // One dark pixel is enough, so a column is listed once and the list rises from left to
          // right: front() is the leftmost ink and back() the rightmost.
          break;
        }
      }
    return columns;
  }
};

TEST_F(DxTextEditSettingsTest, CaseSetOnAShownEditorKeepsModifiedAndSelection) {
  struct Case {
    TEditCharCase charCase;
    const char* value;
    const char* shown;
  };
  const Case cases[] = {
      {ecUpperCase, "abc", "ABC"},
      {ecLowerCase, "ПРИВЕТ", "привет"},
      {ecUpperCase, "ёж", "ЁЖ"},
  };
  for (bool modified : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.value << (modified ? " modified" : " not modified"));
      TdxInplaceTextEdit* edit = ShowText(Utf8ToString(c.value));
      // ShowText leaves the editor unmodified, so the flag is set here for both rounds: changing
      // the case must neither raise nor clear it.
      edit->SetModified(modified);
      edit->SetSelectionRange(1, 2);
      edit->SetCharCase(c.charCase);
      Pump();
      EXPECT_EQ(Utf8(edit), c.shown);
      EXPECT_EQ(edit->GetModified(), modified);
      EXPECT_EQ(Selection(edit), std::make_pair(1, 2));
    }
  }
}

// Full Unicode mapping can lengthen a text, as when ß becomes SS. ApplyCharCase leaves such
// characters as they are, because selection positions are indexes into the text and would shift.
TEST_F(DxTextEditSettingsTest, CaseIsMappedCharacterByCharacter) {
  // One character for one: the caret, the selection and the length stay where they were.
  EXPECT_EQ(StringToUtf8(ApplyCharCase(Utf8ToString("straße ﬁx"), ecUpperCase)), "STRAßE ﬁX");
  // Each of the first four texts has a character whose full upper or lower case form is longer,
  // such as ŉ or ﬀ. The emoji has no case at all.
  for (const char* text : {"İI", "ŉ ǰ", "ΐΰ", "ﬀﬃ", kUserEmoji}) {
    const String s = Utf8ToString(text);
    EXPECT_EQ(ApplyCharCase(s, ecUpperCase).size(), s.size()) << text;
    EXPECT_EQ(ApplyCharCase(s, ecLowerCase).size(), s.size()) << text;
  }
  TdxInplaceTextEdit* edit = ShowText(u"", [](TdxInplaceTextEdit* e) {
    e->SetCharCase(ecUpperCase);
    e->SetMaxLength(6);
  });
  // Seven characters typed against a limit of six: the "!" is refused and the text ends after the
  // "e".
  Type("straße!");
  EXPECT_EQ(edit->Text().size(), 6u);
  // The caret stands at 6, so Shift+Left selects from 5 to 6. A caret counted on a lengthened text
  // would give other numbers.
  Key(VK_LEFT, 1);
  EXPECT_EQ(Selection(edit), std::make_pair(5, 6));
}

TEST_F(DxTextEditSettingsTest, ValueLoadedBeforeTheWindowExistsIsShownInTheCase) {
  struct Case {
    TEditCharCase charCase;
    const char* value;
    const char* shown;
  };
  const Case cases[] = {{ecUpperCase, "abc", "ABC"}, {ecLowerCase, "ЁЖ Ab", "ёж ab"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int changes = 0;
    // The first cell a host edits: the editor is set up and loaded before its window is made.
    TdxInplaceTextEdit* edit = ShowText(Utf8ToString(c.value), [&](TdxInplaceTextEdit* e) {
      e->SetCharCase(c.charCase);
      // Hooked before ShowText loads the value, so a change notice sent by the load or by its case
      // conversion would be counted.
      e->OnChange = [&changes](TObject*) { ++changes; };
    });
    EXPECT_EQ(Utf8(edit), c.shown);
    EXPECT_FALSE(edit->GetModified());
    EXPECT_EQ(changes, 0);
    // Escape returns to that text, not to the one given.
    Key(VK_END);
    Type("x");
    Key(VK_ESCAPE);
    EXPECT_EQ(Utf8(edit), c.shown);
  }
}

TEST_F(DxTextEditSettingsTest, MaxLengthStopsTypingWithoutCuttingACharacterInTwo) {
  for (bool afterShow : {false, true}) {
    SCOPED_TRACE(afterShow ? "set after show" : "set before show");
    TdxInplaceTextEdit* edit = ShowText(u"", [&](TdxInplaceTextEdit* e) {
      if (!afterShow) e->SetMaxLength(3);
    });
    if (afterShow) edit->SetMaxLength(3);
    // "ab" leaves room for one more code unit and the emoji needs a surrogate pair, so it is
    // refused whole. The free place then takes "c", and "d" no longer fits.
    Type("ab");
    Type(kUserEmoji);
    EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
    EXPECT_EQ(Utf8(edit), "ab");
    Type("cd");
    EXPECT_EQ(Utf8(edit), "abc");
  }
}

TEST_F(DxTextEditSettingsTest, AValueLoadedCannotBeUndoneButTypingCan) {
  TdxInplaceTextEdit* edit = ShowText(u"first");
  // This second load must also drop what could be undone, or Ctrl+Z would bring "first" back.
  edit->SetEditValue(Variant(String(u"second")));
  Key('Z', 2);
  EXPECT_EQ(Utf8(edit), "second");
  EXPECT_FALSE(edit->CanUndoEdit());
  Key(VK_END);
  Type("!");
  EXPECT_EQ(Utf8(edit), "second!");
  Key('Z', 2);
  EXPECT_EQ(Utf8(edit), "second");
}

TEST_F(DxTextEditSettingsTest, ClipboardKeysOnASelectionAndWithout) {
  TdxInplaceTextEdit* edit = ShowText(u"one two");
  // A marker on the clipboard: a cut or copy that ran on an empty selection would replace it.
  Clipboard()->SetAsText(u"-");
  // Without a selection, cut and copy change nothing.
  Key(VK_END);
  Key('X', 2);
  Key('C', 2);
  Key(VK_DELETE, 1);
  EXPECT_EQ(Utf8(edit), "one two");
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "-");
  // Shift+Left twice selects "wo": Shift+Delete cuts it, Shift+Insert puts it back.
  Key(VK_LEFT, 1);
  Key(VK_LEFT, 1);
  Key(VK_DELETE, 1);
  EXPECT_EQ(Utf8(edit), "one t");
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "wo");
  // The caret goes to the start, so the paste gives "wo" + "one t". Pasting leaves the clipboard
  // as it was, and Ctrl+V at the end adds the same "wo" again.
  Key(VK_HOME);
  Key(VK_INSERT, 1);
  EXPECT_EQ(Utf8(edit), "woone t");
  Key(VK_END);
  Key('V', 2);
  EXPECT_EQ(Utf8(edit), "woone two");
  EXPECT_TRUE(edit->GetModified());
}

TEST_F(DxTextEditSettingsTest, PasswordSetOnAShownEditorShowsTheMaskAtOnce) {
  // The reference picture is an ordinary editor really holding "***", with the caret at the end
  // just as in the masked one.
  TdxInplaceTextEdit* plain = ShowText(u"***");
  Key(VK_END);
  const std::vector<COLORREF> expected = ClientPixels(plain);
  FreeForm(GetParentForm(plain));

  TdxInplaceTextEdit* edit = ShowText(u"abc");
  Key(VK_END);
  const std::vector<COLORREF> plainText = ClientPixels(edit);
  // Without this difference the comparison after setting the mask would prove nothing.
  ASSERT_NE(plainText, expected);
  edit->SetPasswordChar(u'*');
  // Compared with no key or pump in between, so the mask must show as a direct result of the
  // setter. The text itself stays "abc".
  EXPECT_EQ(ClientPixels(edit), expected);
  EXPECT_EQ(Utf8(edit), "abc");
  // Taken off again, the text shows as it is.
  edit->SetPasswordChar(0);
  // The caret is part of the picture, so it is put back at the end, where it stood when plainText
  // was taken.
  Key(VK_END);
  EXPECT_EQ(ClientPixels(edit), plainText);
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxTextEditSettingsTest, AlignmentSetOnAShownEditorMovesTheText) {
  TdxInplaceTextEdit* edit = ShowText(u"abc");
  Key(VK_END);
  const std::vector<int> left = InkColumns(edit);
  ASSERT_FALSE(left.empty());
  edit->SetAlignment(taRightJustify);
  const std::vector<int> right = InkColumns(edit);
  ASSERT_FALSE(right.empty());
  // The whole text has to cross the middle: its leftmost ink is now in the right half, while
  // before its rightmost ink was in the left half.
  EXPECT_GT(right.front(), edit->Width() / 2);
  EXPECT_LT(left.back(), edit->Width() / 2);
  EXPECT_EQ(Utf8(edit), "abc");
  // Back to the left: the text returns to where it started.
  edit->SetAlignment(taLeftJustify);
  Key(VK_END);  // the caret, drawn too, where it was
  EXPECT_EQ(InkColumns(edit), left);
}

TEST_F(DxTextEditSettingsTest, SelectionStaysDrawnAfterTheFocusLeftOnlyWhenNotHidden) {
  const auto highlighted = [](TControl* C) {
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    const std::vector<COLORREF> px = ClientPixels(C);
    return std::count(px.begin(), px.end(), h);
  };
  struct Case {
    bool hide;
    bool setAfterShow;
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "HideSelection " << c.hide << (c.setAfterShow ? " set after show" : ""));
    TdxInplaceTextEdit* edit = ShowText(u"abcdef", [&](TdxInplaceTextEdit* e) {
      if (!c.setAfterShow) e->SetHideSelection(c.hide);
      // The opposite value goes in first, so that setting it after the show is a real change. For
      // {true, true} the editor is shown with false and then switched to true.
      if (c.setAfterShow) e->SetHideSelection(!c.hide);
    });
    if (c.setAfterShow) edit->SetHideSelection(c.hide);
    edit->SetFocus();
    edit->SetSelectionRange(1, 4);
    // Shows that the highlight is drawn while focused, so a count of 0 later means it was hidden
    // and not that it never appeared.
    ASSERT_GT(highlighted(edit), 0);
    shownHost_->SetFocus();
    Pump();
    ASSERT_FALSE(edit->Focused());
    if (c.hide) {
      EXPECT_EQ(highlighted(edit), 0);
    } else {
      EXPECT_GT(highlighted(edit), 0);
    }
    // Hiding concerns the drawing only: the selected range is kept in both cases.
    EXPECT_EQ(Selection(edit), std::make_pair(1, 4));
    FreeForm(GetParentForm(edit));
  }
}

TEST_F(DxTextEditSettingsTest, SelectionChangesAreHeard) {
  TdxInplaceTextEdit* edit = ShowText(u"abc");
  int heard = 0;
  edit->OnSelectionChange = [&](TObject*) { ++heard; };
  Key(VK_END);
  // At least one notice is asked for, not exactly one, since the number sent for a single key is
  // not fixed here.
  EXPECT_GE(heard, 1);
  heard = 0;
  Key(VK_LEFT, 1);
  EXPECT_GE(heard, 1);
  heard = 0;
  Key(VK_LEFT, 1);  // a wider selection is a change too
  EXPECT_GE(heard, 1);
  heard = 0;
  Key(VK_SHIFT);  // no movement, no change
  EXPECT_EQ(heard, 0);
}

// Paints a cell of the editor's class with the given text into a bitmap; its pixels.
std::vector<COLORREF> DxTextEditPaintedCell(TdxInplaceTextEdit* Edit, const String& Data) {
  // Draw is handed the view data and not the editor, so the data is made anew on each call, after
  // the test has changed the mask or the case.
  TdxViewDataPtr vd = Edit->CreateViewData(false);
  vd->Data = Variant(Data);
  vd->DataLength = 0;
  vd->Focused = false;
  const RECT cell{0, 0, 120, 20};
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen and not with dc: a new memory DC holds a one-pixel monochrome
  // bitmap, and a bitmap matching it would lose the colours.
  HBITMAP bmp = CreateCompatibleBitmap(screen, cell.right, cell.bottom);
  HGDIOBJ old = SelectObject(dc, bmp);
  Edit->EditClass()->Draw(dc, cell, nullptr, vd.get());
  std::vector<COLORREF> px;
  for (int y = 0; y < cell.bottom; ++y)
    for (int x = 0; x < cell.right; ++x) px.push_back(GetPixel(dc, x, y));
  // The pixels are read while the bitmap is still selected. It must then leave the DC before it is
  // deleted, since GDI does not delete a bitmap that is selected.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return px;
}

TEST_F(DxTextEditSettingsTest, CellsOfAPasswordEditorShowOneMaskCharacterPerCharacter) {
  TdxInplaceTextEdit* edit = ShowText(u"");
  // Painted before the mask is set, so these are three real asterisks to compare the masked cells
  // with.
  const std::vector<COLORREF> stars = DxTextEditPaintedCell(edit, u"***");
  edit->SetPasswordChar(u'*');
  EXPECT_EQ(DxTextEditPaintedCell(edit, u"abc"), stars);
  EXPECT_NE(DxTextEditPaintedCell(edit, u"abcd"), stars);
  // The mask has to go first: with it on, "abc" and "ABC" would both be painted as three asterisks
  // and match whatever the case setting did.
  edit->SetPasswordChar(0);
  edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(DxTextEditPaintedCell(edit, u"abc"), DxTextEditPaintedCell(edit, u"ABC"));
}

}  // namespace
