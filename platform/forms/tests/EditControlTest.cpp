// The "EDIT" window class driven by messages and simulated keys, in the fixed-metrics font
// (every character 8 x 16 pixels).
#include "platform/forms/tests/NativeTestSupport.h"

// Drives edit windows with messages, keys and mouse input, then reads back their text, selection,
// scroll state and the notifications sent to the parent. Edit creates a focused window so that the
// keys that follow reach it, and Sel reports its selection. Notifications collect in a shared list
// that Count searches, so a test clears Notes before counting those of a single step. Expected
// coordinates come from the fixed character cell: column times 8, line times 16.
class EditControlTest : public NativeControlTest {
 protected:
  // The new window takes the focus, so a second call in the same test redirects typing to the
  // newer edit.
  HWND Edit(DWORD style = 0, int w = 200, int h = 20, LPCWSTR text = u"") {
    HWND e = Create(kEditClassName, style, 10, 10, w, h, text);
    SetFocus(e);
    Pump();
    return e;
  }
  // EM_GETSEL fills two full DWORDs through the pointers, which avoids the 16-bit halves of its
  // packed return value. The end is exclusive: (0, 2) means characters 0 and 1.
  static std::pair<int, int> Sel(HWND e) {
    DWORD s = 0, en = 0;
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&en));
    return {static_cast<int>(s), static_cast<int>(en)};
  }
};

TEST_F(EditControlTest, TypingEditsTheTextAndNotifiesTheParent) {
  HWND e = Edit();
  Type(u"Hello, world");
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(Text(e), u"ello, worl");
  // Twelve typed characters, one Backspace and one Delete make 14 changes; Home only moves the
  // caret and adds none.
  EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE, e), 14);
  EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
  SendMessage(e, EM_SETMODIFY, FALSE, 0);
  EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
  // Assigned text notifies too, and is not a modification.
  Notes().clear();
  SetWindowText(e, u"new");
  EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE, e), 1);
  EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(GetWindowTextLength(e), 3);
}

TEST_F(EditControlTest, CyrillicTypedOnTheRussianLayoutAndCaseStyles) {
  ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  HWND plain = Edit();
  Type(S("Съешь ещё этих булок"));
  EXPECT_EQ(Text(plain), S("Съешь ещё этих булок"));

  HWND upper = Edit(ES_UPPERCASE);
  Type(S("Ёлка"));
  EXPECT_EQ(Text(upper), S("ЁЛКА"));
  HWND lower = Edit(ES_LOWERCASE);
  Type(S("МИР"));
  // Latin letters need the US layout again; ES_LOWERCASE then folds ABC just as it folded the
  // Cyrillic text.
  ActivateKeyboardLayout(HKL_US, 0);
  Type(u" ABC");
  EXPECT_EQ(Text(lower), S("мир abc"));
}

TEST_F(EditControlTest, KeyboardSelection) {
  HWND e = Edit(0, 200, 20, u"alpha beta gamma");
  SendMessage(e, EM_SETSEL, 0, 0);
  Key(VK_RIGHT, 1);
  Key(VK_RIGHT, 1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 2));
  Key(VK_RIGHT, 1 | 2);  // Shift+Ctrl: to the next word
  // In "alpha beta gamma" the words start at 0, 6 and 11, so a word step from 2 extends the
  // selection to 6, past the space.
  EXPECT_EQ(Sel(e), std::make_pair(0, 6));
  Key(VK_END, 1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 16));
  Key(VK_LEFT);  // collapses to the start
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  // EM_SETSEL: -1 ends the selection at the text's end; a start of -1 removes the selection.
  SendMessage(e, EM_SETSEL, 6, -1);
  EXPECT_EQ(Sel(e), std::make_pair(6, 16));
  SendMessage(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Sel(e), std::make_pair(16, 16));
  // Typing replaces the selection.
  SendMessage(e, EM_SETSEL, 6, 10);
  Type(u"BETA");
  EXPECT_EQ(Text(e), u"alpha BETA gamma");
}

TEST_F(EditControlTest, ClipboardCutCopyPasteAndClear) {
  HWND e = Edit(0, 200, 20, u"copy me");
  SendMessage(e, EM_SETSEL, 0, 4);
  Key('C', 2);
  EXPECT_EQ(Clipboard(), u"copy");
  Key(VK_END);
  Key('V', 2);
  EXPECT_EQ(Text(e), u"copy mecopy");
  SendMessage(e, EM_SETSEL, 0, 5);
  SendMessage(e, WM_CUT, 0, 0);
  EXPECT_EQ(Clipboard(), u"copy ");
  EXPECT_EQ(Text(e), u"mecopy");
  SendMessage(e, EM_SETSEL, 0, 2);
  SendMessage(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(e), u"copy");
  // Shift+Insert pastes; pasted line breaks end a single-line paste.
  SetClipboard(u"X\r\nY");
  Key(VK_INSERT, 1);
  // WM_CLEAR removed characters 0 to 2 and left the caret at 0, so the X lands in front. Y, after
  // the line break, is dropped.
  EXPECT_EQ(Text(e), u"Xcopy");
  EXPECT_TRUE(SendMessage(e, EM_CANPASTE, 0, 0));
}

TEST_F(EditControlTest, ReadOnlyAndPasswordRefuseWhatTheyMust) {
  HWND e = Edit(ES_READONLY, 200, 20, u"fixed");
  int beeps = MessageBeepCount();
  Type(u"x");
  SetClipboard(u"pasted");
  SendMessage(e, WM_PASTE, 0, 0);
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, WM_CUT, 0, 0);
  EXPECT_EQ(Text(e), u"fixed");
  EXPECT_GT(MessageBeepCount(), beeps);
  SendMessage(e, WM_COPY, 0, 0);  // copying is allowed
  // The refused cut left the whole text selected, so the copy takes all of it. The password half
  // below relies on this clipboard content staying put.
  EXPECT_EQ(Clipboard(), u"fixed");
  SendMessage(e, EM_SETREADONLY, FALSE, 0);
  EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
  Type(u"!");
  // Everything was still selected from EM_SETSEL 0, -1, so the first character accepted after
  // read-only is lifted replaces "fixed".
  EXPECT_EQ(Text(e), u"!");

  HWND p = Edit(ES_PASSWORD, 200, 20);
  Type(u"secret");
  EXPECT_EQ(SendMessage(p, EM_GETPASSWORDCHAR, 0, 0), u'*');
  // The mask affects only what is shown; reading the text gives the real characters.
  EXPECT_EQ(Text(p), u"secret");
  SendMessage(p, EM_SETSEL, 0, -1);
  SendMessage(p, WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard(), u"fixed");  // unchanged: a password is never copied
  SendMessage(p, EM_SETPASSWORDCHAR, u'#', 0);
  EXPECT_EQ(SendMessage(p, EM_GETPASSWORDCHAR, 0, 0), u'#');
}

TEST_F(EditControlTest, UndoIsOneStepThatUndoesItself) {
  HWND e = Edit();
  Type(u"abc");
  EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, WM_UNDO, 0, 0);
  // Three typed characters form a single undo step, so one undo empties the edit.
  EXPECT_EQ(Text(e), u"");
  SendMessage(e, EM_UNDO, 0, 0);  // undoing the undo
  EXPECT_EQ(Text(e), u"abc");
  Key('Z', 2);
  EXPECT_EQ(Text(e), u"");
  SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
  SetWindowText(e, u"set");
  // The undo buffer was emptied just before, so this shows that assigning text does not create a
  // new step.
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
}

TEST_F(EditControlTest, LimitStopsTypingAndReportsIt) {
  HWND e = Edit();
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 5);
  Type(u"1234567");
  EXPECT_EQ(Text(e), u"12345");
  // With five characters allowed, the 6 and the 7 are each refused, and each refusal sends its own
  // EN_MAXTEXT.
  EXPECT_EQ(Count(WM_COMMAND, EN_MAXTEXT, e), 2);
  SendMessage(e, EM_SETSEL, 0, 0);
  SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"ab"));
  // EM_REPLACESEL obeys the limit as well: with nothing selected and the text full, no part of
  // "ab" fits.
  EXPECT_EQ(Text(e), u"12345");
}

TEST_F(EditControlTest, MultiLineLineMessagesWithWordWrap) {
  // 80 pixels: ten characters a line.
  HWND e = Create(kEditClassName, ES_MULTILINE, 0, 0, 80, 64, u"one two three four\r\nabcdefghijklmnop");
  // "one two three" would need 13 columns, so the first line breaks after "one two ". The second
  // paragraph has no spaces and is cut after ten letters. That gives two lines for each paragraph.
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 4);
  struct {
    int line, index, length;
    const char16_t* text;
  } lines[] = {
      {0, 0, 8, u"one two "}, {1, 8, 10, u"three four"}, {2, 20, 10, u"abcdefghij"}, {3, 30, 6, u"klmnop"}};
  for (auto& l : lines) {
    SCOPED_TRACE(l.line);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, l.line, 0), l.index);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, l.index, 0), l.length);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, l.index, 0), l.line);
    Char buf[64] = {};
    // EM_GETLINE reads the buffer's capacity from its first element and does not terminate the
    // copied text, so the string below is built from the returned length.
    buf[0] = 63;
    int n = static_cast<int>(SendMessage(e, EM_GETLINE, l.line, reinterpret_cast<LPARAM>(buf)));
    EXPECT_EQ(String(buf, n), l.text);
  }
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 4, 0), -1);
  // Positions: character 12 is the fifth of line 1.
  LRESULT pos = SendMessage(e, EM_POSFROMCHAR, 12, 0);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(pos)), 32);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(pos)), 16);
  LRESULT hit = SendMessage(e, EM_CHARFROMPOS, 0, MAKELPARAM(35, 20));
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(hit)), 12);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(hit)), 1);
  // Widening the window wraps again.
  SetWindowPos(e, nullptr, 0, 0, 160, 64, SWP_NOMOVE | SWP_NOZORDER);
  // At 20 columns both paragraphs, 18 and 16 characters long, fit on one line each.
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditControlTest, ArrowsMoveBetweenLinesKeepingTheColumnAndEnterBreaksLines) {
  HWND e = Create(kEditClassName, ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, 0, 0, 200, 64,
                  u"abcdef\r\nxy\r\n123456");
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 5, 5);
  Key(VK_DOWN);
  DWORD s = 0;
  SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), 0);
  // "xy" holds characters 8 and 9, so its end is 10. The wanted column 5 must be remembered across
  // this short line: the last line starts at 12, and the next Down reaches 12 + 5 = 17.
  EXPECT_EQ(s, 10u);  // the end of the short line
  Key(VK_DOWN);
  SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), 0);
  EXPECT_EQ(s, 17u);  // back in column five
  Key(VK_RETURN);
  EXPECT_EQ(Text(e), u"abcdef\r\nxy\r\n12345\r\n6");
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 4);
}

TEST_F(EditControlTest, VerticalScrollingFollowsTheCaretAndTheScrollBar) {
  String text;
  // The break goes before every line but the first, so the text has exactly ten lines and no empty
  // one at the end.
  for (int i = 0; i < 10; ++i) text += (i ? u"\r\n" : u"") + String(1, static_cast<Char>(u'0' + i));
  // Three lines shown.
  HWND e = Create(kEditClassName, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 0, 0, 100, 48, text.c_str());
  SetFocus(e);
  Key(VK_END, 2);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(e, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 7);
  EXPECT_EQ(si.nMax, 9);
  EXPECT_EQ(si.nPage, 3u);
  Notes().clear();
  SendMessage(e, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_EQ(Count(WM_COMMAND, EN_VSCROLL, e), 1);
  SendMessage(e, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  // EM_SETSEL does not scroll; EM_SCROLLCARET does.
  SendMessage(e, EM_SETSEL, 0, 0);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  SendMessage(e, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// A plain edit keeps the bars its style asks for, greyed while everything shows; a rich edit hides
// them then, unless ES_DISABLENOSCROLL keeps them.
TEST_F(EditControlTest, ABarWithNothingToScrollIsGreyedOrHidden) {
  struct Case {
    const char16_t* windowClass;
    DWORD style;
    bool keptWhenIdle;
  };
  const Case cases[] = {
      {kEditClassName, 0, true},
      {kRichEditClassName, 0, false},
      {kRichEditClassName, ES_DISABLENOSCROLL, true},
  };
  const String tenLines = u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.windowClass == kEditClassName ? "edit" : "rich edit") << " style "
                                    << c.style);
    // Three lines shown.
    HWND e = Create(c.windowClass, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | c.style, 0, 0, 100, 48, u"short");
    auto state = [e] {
      SCROLLBARINFO info;
      EXPECT_TRUE(GetScrollBarInfo(e, OBJID_VSCROLL, &info));
      // Element 0 is the state of the bar as a whole; the elements after it describe its arrows,
      // page areas and thumb.
      return info.rgstate[0];
    };
    RECT idle;
    GetClientRect(e, &idle);
    EXPECT_EQ(state(), c.keptWhenIdle ? STATE_SYSTEM_UNAVAILABLE : STATE_SYSTEM_INVISIBLE);
    SetWindowText(e, tenLines.c_str());
    EXPECT_EQ(state(), 0u) << "ten lines to scroll through";
    SetWindowText(e, u"short");
    EXPECT_EQ(state(), c.keptWhenIdle ? STATE_SYSTEM_UNAVAILABLE : STATE_SYSTEM_INVISIBLE);
    RECT client;
    GetClientRect(e, &client);
    // A rich edit's bar takes width from the client area while it shows, so hiding it must give
    // that strip back.
    EXPECT_TRUE(EqualRect(&client, &idle)) << "the text keeps its width";
    DestroyWindow(e);
  }
}

TEST_F(EditControlTest, MarginsAndTheFormattingRectangleMoveTheText) {
  HWND e = Edit(0, 200, 20, u"abc");
  SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(10, 6));
  // Character 1 sits one cell past the left margin: 10 + 8 = 18.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(e, EM_POSFROMCHAR, 1, 0))), 18);
  EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELONG(10, 6));
  RECT r{20, 2, 150, 18};
  SendMessage(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
  RECT got;
  SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got, r);
  LRESULT pos = SendMessage(e, EM_POSFROMCHAR, 1, 0);
  // The rectangle replaces the margin instead of adding to it: 20 + 8 = 28.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(pos)), 28);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(pos)), 2);
  // The text is drawn there: the first glyph box starts at x = 20.
  EXPECT_EQ(Pixel(e, 21, 8), GetSysColor(COLOR_WINDOWTEXT));
  // With the earlier margin of 10 the second glyph's box began at x = 18; background there shows
  // that the text really moved.
  EXPECT_EQ(Pixel(e, 18, 8), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditControlTest, MouseClicksPlaceTheCaretAndDoubleClickSelectsAWord) {
  HWND e = Edit(0, 200, 20, u"first second");
  Click(e, 8 * 8 + 3, 8);
  // x = 67 is 3 pixels into the cell of character 8, nearer its left edge, so the caret goes
  // before that character.
  EXPECT_EQ(Sel(e), std::make_pair(8, 8));
  POINT p = Screen(e, 9 * 8, 8);
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  // x = 72 is where character 9 begins, inside "second", which spans 6 to 12.
  EXPECT_EQ(Sel(e), std::make_pair(6, 12));
}

TEST_F(EditControlTest, TheCaretFollowsTheTextAndScrollsLongLinesIntoView) {
  HWND e = Edit(ES_AUTOHSCROLL, 200, 20);
  auto caret = [] {
    POINT p;
    GetCaretPos(&p);
    return p;
  };
  Type(u"ab");
  POINT a = caret();
  Type(u"c");
  EXPECT_EQ(caret().x - a.x, 8);
  Key(VK_HOME);
  EXPECT_EQ(caret().x, 0);
  // The caret is at the start after Home, so the forty letters go in front of "abc".
  Type(String(40, u'x'));  // 43 characters: wider than the window
  Key(VK_END);
  EXPECT_GT(caret().x, 100);
  EXPECT_LT(caret().x, 200);
  // The start has scrolled off to the left.
  EXPECT_LT(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(SendMessage(e, EM_POSFROMCHAR, 5, 0)))), 0);
  Key(VK_HOME);
  EXPECT_EQ(caret().x, 0);
}

// Shrunk until the caret scrolled the text off, then given its size back: the text shows from its
// start again, as in an edit made at that size (a line and a memo's lines alike).
TEST_F(EditControlTest, AnEditGrownAgainShowsAsMuchOfItsTextAsFits) {
  auto firstCharAt = [](HWND e) {
    const auto pos = static_cast<std::uintptr_t>(SendMessage(e, EM_POSFROMCHAR, 0, 0));
    return POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
  };
  struct Case {
    const char* name;
    DWORD style;
    int width, height;
  };
  for (const Case& c : {Case{"line", ES_AUTOHSCROLL, 200, 20},
                        Case{"memo", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 200, 100}}) {
    SCOPED_TRACE(c.name);
    HWND e = Edit(c.style, c.width, c.height);
    Type(c.style & ES_MULTILINE ? u"one\r\ntwo\r\nthree\r\nfour" : u"a line of text");
    // The reference is taken at full size, where the whole text fits, with the caret left at the
    // end of the text.
    const POINT fresh = firstCharAt(e);
    // Two and a half columns and one line remain, so keeping the caret in view pushes the first
    // character out.
    SetWindowPos(e, nullptr, 0, 0, 20, 16, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    SetWindowPos(e, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(firstCharAt(e).x, fresh.x);
    EXPECT_EQ(firstCharAt(e).y, fresh.y);
  }
}

// Losing the focus ends a selecting press the edit holds the mouse for; a capture taken on the
// edit's window by its owner (a button held while the owner's drop-down takes the focus) stays.
TEST_F(EditControlTest, LosingTheFocusEndsOnlyTheEditsOwnPress) {
  HWND e = Edit(0, 200, 20, u"first second");
  HWND other = Create(kEditClassName, 0, 10, 40, 200, 20);
  SimulateMouseDown(TSimButton::Left, Screen(e, 3, 8));
  Pump();
  // The later checks mean nothing unless the press really gave the edit the mouse, so the test
  // stops here if it did not.
  ASSERT_EQ(GetCapture(), e);
  SetFocus(other);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr) << "the selecting press ends with the focus";
  SimulateMouseUp(TSimButton::Left, Screen(e, 3, 8));
  Pump();

  SetFocus(e);
  // No press precedes this capture, so the edit must tell it apart from one it took for selecting.
  SetCapture(e);
  SetFocus(other);
  Pump();
  EXPECT_EQ(GetCapture(), e) << "the owner's capture outlives the edit's focus";
  ReleaseCapture();
}
