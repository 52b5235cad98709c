// A shown memo whose settings change under the user: read-only given after Show against every
// editing and clipboard key, alignment, style and AutoSelect given on the screen; its lines written
// by code, pasted, cleared and scrolled by the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/NumberText.h"

namespace cx_memo_read_only_and_shown_settings_test {

constexpr UINT kShift = 1, kCtrl = 2;
const String kTwoLines = u"one\r\ntwo";

class MemoShownSettings : public ShownEditForm {
 protected:
  TcxMemo* ShownMemo(const String& AText) {
    auto* memo = Place<TcxMemo>(10, 10, 200);
    memo->SetEditValue(AText);
    memo->Properties()->OnChange = [this](TObject*) { ++changes_; };
    Settle();
    return memo;
  }
  int changes_ = 0;
};

struct ReadOnlyKeyCase {
  const char* name;
  UINT key;
  UINT modifiers;
  const char16_t* typed;  // typed text instead of a key when not null
  bool wantTabs;
};

// Every path a user edits by: none of them may change a memo made read-only after it was shown.
TEST_F(MemoShownSettings, ReadOnlyGivenAfterShowRefusesEveryEditingKey) {
  const ReadOnlyKeyCase cases[] = {
      {"typed letter", 0, 0, u"x", false},
      {"typed emoji", 0, 0, u"\U0001F600", false},
      {"Enter", VK_RETURN, 0, nullptr, false},
      {"Ctrl+Enter", VK_RETURN, kCtrl, nullptr, false},
      {"Backspace", VK_BACK, 0, nullptr, false},
      {"Delete", VK_DELETE, 0, nullptr, false},
      {"Ctrl+X", 'X', kCtrl, nullptr, false},
      {"Shift+Del", VK_DELETE, kShift, nullptr, false},
      {"Ctrl+V", 'V', kCtrl, nullptr, false},
      {"Shift+Ins", VK_INSERT, kShift, nullptr, false},
      {"Ctrl+Z", 'Z', kCtrl, nullptr, false},
      {"Tab taken by the memo", VK_TAB, 0, nullptr, true},
      {"clear key", VK_DELETE, kCtrl, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clipboard()->SetAsText(u"pasted");
    auto* memo = ShownMemo(kTwoLines);
    memo->Properties()->SetWantTabs(c.wantTabs);
    memo->Properties()->SetClearKey(static_cast<TcxShortCut>(0x4000 | VK_DELETE));
    ClickAt(ScreenCentre(memo));
    memo->Properties()->SetReadOnly(true);
    Settle();
    Press('A', kCtrl);
    changes_ = 0;
    if (c.typed)
      Type(c.typed);
    else
      Press(c.key, c.modifiers);
    EXPECT_EQ(memo->Text(), kTwoLines);
    EXPECT_EQ(VarToStr(memo->EditValue()), kTwoLines);
    EXPECT_EQ(changes_, 0);
    EXPECT_FALSE(memo->ModifiedAfterEnter());
    delete memo;
    Settle();
  }
}

TEST_F(MemoShownSettings, MultiLinePasteBecomesTheValue) {
  auto* memo = ShownMemo(kTwoLines);
  ClickAt(ScreenCentre(memo));
  Clipboard()->SetAsText(u"x\r\ny\r\nz");
  Press('A', kCtrl);
  changes_ = 0;
  Press('V', kCtrl);
  EXPECT_EQ(memo->Text(), u"x\r\ny\r\nz");
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_GE(changes_, 1);
  EXPECT_TRUE(memo->ModifiedAfterEnter());
  Press(VK_TAB);  // the focus leaves: the pasted text is the value
  EXPECT_EQ(VarToStr(memo->EditValue()), u"x\r\ny\r\nz");
}

// The first and last columns where the memo's text darkens the window, in its client pixels.
static std::pair<int, int> MemoInkColumns(TWinControl* AMemo) {
  const std::vector<COLORREF> pixels = ShownEditForm::Pixels(AMemo);
  const int width = AMemo->ClientWidth();
  int first = width, last = -1;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const COLORREF c = pixels[i];
    const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
    if (y < 3 || y > 30 || x < 3 || x > width - 4) continue;  // the border
    if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) {
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return {first, last};
}

TEST_F(MemoShownSettings, AlignmentChangedAfterShowMovesTheText) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    auto* memo = ShownMemo(u"ab");
    if (focused) ClickAt(ScreenCentre(memo));
    const auto left = MemoInkColumns(memo);
    ASSERT_GE(left.second, 0);
    EXPECT_LT(left.first, memo->ClientWidth() / 4);

    memo->Properties()->SetHorzAlignment(taRightJustify);
    Settle();
    const auto right = MemoInkColumns(memo);
    EXPECT_GT(right.first, memo->ClientWidth() / 2);

    memo->Properties()->SetHorzAlignment(taCenter);
    Settle();
    const auto centre = MemoInkColumns(memo);
    EXPECT_GT(centre.first, left.first + 20);
    EXPECT_LT(centre.second, right.second - 20);
    delete memo;
    Settle();
  }
}


static int MemoPixelsOf(const std::vector<COLORREF>& APixels, TColor AColor) {
  return static_cast<int>(std::count(APixels.begin(), APixels.end(), ColorToRGB(AColor)));
}

TEST_F(MemoShownSettings, StyleColourAndFontGivenAfterShowAreDrawn) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    auto* memo = ShownMemo(u"abc\r\ndef");
    if (focused) ClickAt(ScreenCentre(memo));
    const int area = memo->ClientWidth() * memo->ClientHeight();
    memo->Style()->SetColor(clYellow);
    Settle();
    EXPECT_GT(MemoPixelsOf(Pixels(memo), clYellow), area * 8 / 10);
    memo->Style()->Font()->SetColor(clRed);
    Settle();
    // The text is smoothed into the yellow: its ink is red, not the black it was.
    const std::vector<COLORREF> pixels = Pixels(memo);
    const auto red = std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
      return GetRValue(c) > 200 && GetGValue(c) < 160 && GetBValue(c) < 60;
    });
    const auto dark = std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
      return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
    });
    EXPECT_GT(red, 20);
    EXPECT_EQ(dark, 0);
    delete memo;
    Settle();
  }
}

TEST_F(MemoShownSettings, CtrlAFromTheKeyboardSelectsEveryLine) {
  auto* memo = ShownMemo(kTwoLines);
  int keyDowns = 0;
  memo->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { keyDowns += Key == 'A'; };
  ClickAt(ScreenCentre(memo));
  Press('A', kCtrl);
  EXPECT_EQ(memo->SelStart(), 0);
  EXPECT_EQ(memo->SelLength(), static_cast<int>(kTwoLines.size()));
  EXPECT_EQ(keyDowns, 1);
  Type(u"q");  // the selection was the memo's own: typing replaces it all
  EXPECT_EQ(memo->Text(), u"q");
}


// Lines changed by code on a shown memo are its value at once, whichever way they were changed.
TEST_F(MemoShownSettings, LinesChangedByCodeAreTheValue) {
  struct Case {
    const char* name;
    void (*change)(TStrings*);
  } cases[] = {
      {"added", [](TStrings* l) { l->Add(u"three"); }},
      {"inserted first", [](TStrings* l) { l->Insert(0, u"zero"); }},
      {"replaced", [](TStrings* l) { l->SetStrings(1, u"TWO"); }},
      {"deleted last", [](TStrings* l) { l->Delete(1); }},
      {"deleted first", [](TStrings* l) { l->Delete(0); }},
      {"whole text", [](TStrings* l) { l->SetText(u"x\ny"); }},
      {"cleared", [](TStrings* l) { l->Clear(); }},
  };
  for (bool focused : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (focused ? " focused" : ""));
      auto* memo = ShownMemo(kTwoLines);
      if (focused) ClickAt(ScreenCentre(memo));
      c.change(memo->Lines());
      Settle();
      EXPECT_EQ(VarToStr(memo->EditValue()), memo->Text());
      EXPECT_NE(memo->Text(), kTwoLines);
      delete memo;
      Settle();
    }
  }
}


// Text put in the memo's selection by code: each LF CR pair makes two line breaks, and the text is
// the memo's value at once.
TEST_F(MemoShownSettings, SelectionReplacedByCodeMakesLineBreaksOfReversedPairs) {
  struct Case {
    const char* name;
    String put;
    String text;
  } cases[] = {
      {"plain", u"x", u"onex\r\ntwo"},
      {"CR LF", u"x\r\ny", u"onex\r\ny\r\ntwo"},
      {"LF CR", u"x\n\ry", u"onex\r\n\r\ny\r\ntwo"},
      {"two LF CR", u"\n\r\n\r", u"one\r\n\r\n\r\n\r\n\r\ntwo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* memo = ShownMemo(kTwoLines);
    memo->SetSelStart(3);
    memo->SetSelLength(0);
    memo->InnerMemo()->SetSelText(c.put);
    Settle();
    EXPECT_EQ(memo->Text(), c.text);
    EXPECT_EQ(VarToStr(memo->EditValue()), c.text);
    delete memo;
    Settle();
  }
}


// AutoSelect before and after Show: entering the memo by the keyboard selects all its lines, as it
// selects a text edit's text.
TEST_F(MemoShownSettings, AutoSelectSelectsTheTextOnKeyboardEntry) {
  for (bool afterShow : {false, true}) {
    for (bool memoKind : {true, false}) {
      SCOPED_TRACE(std::string(afterShow ? "after Show" : "before Show") + (memoKind ? ", memo" : ", text edit"));
      TcxCustomTextEdit* edit = nullptr;
      if (memoKind) {
        auto* memo = new TcxMemo(Form());
        if (!afterShow) memo->Properties()->SetAutoSelect(true);
        memo->SetParent(Form());
        memo->SetBounds(10, 10, 200, 89);
        edit = memo;
      } else {
        auto* text = new TcxTextEdit(Form());
        if (!afterShow) text->ActiveProperties()->SetAutoSelect(true);
        text->SetParent(Form());
        text->SetBounds(10, 10, 200, 21);
        edit = text;
      }
      edit->SetEditValue(kTwoLines);
      auto* other = Place<TcxTextEdit>(10, 150, 200);
      Settle();
      if (afterShow) edit->ActiveProperties()->SetAutoSelect(true);
      ClickAt(ScreenCentre(other));
      Press(VK_TAB, kShift);
      ASSERT_TRUE(edit->Focused());
      EXPECT_EQ(edit->SelStart(), 0);
      EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
      EXPECT_GT(edit->SelLength(), 0);
      // A click into it puts the caret where the user clicked instead.
      ClickAt(ScreenCentre(other));
      ClickAt(edit->ClientToScreen(POINT{8, edit->Height() / 2}));
      EXPECT_EQ(edit->SelLength(), 0);
      delete other;
      delete edit;
      Settle();
    }
  }
}


static int MemoFirstVisibleLine(TcxMemo* AMemo) {
  return static_cast<int>(SendMessage(AMemo->InnerMemo()->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

// The memo's own scroll bar and its lines move together, whichever of them the user moves.
TEST_F(MemoShownSettings, OwnScrollBarAndLinesMoveTogether) {
  String text;
  for (int i = 0; i < 40; ++i) text += u"line " + IntToStr(i) + u"\r\n";
  auto* memo = ShownMemo(text);
  memo->Properties()->SetScrollBars(ssVertical);
  Settle();
  ASSERT_TRUE(memo->VScrollBarVisible());
  TcxControlScrollBar* bar = memo->VScrollBar();
  EXPECT_EQ(bar->Position(), 0);

  // The bar's lower arrow, clicked.
  const RECT r = bar->BoundsRect();
  ClickAt(memo->ClientToScreen(POINT{(r.left + r.right) / 2, r.bottom - 3}));
  EXPECT_GT(MemoFirstVisibleLine(memo), 0);
  EXPECT_EQ(bar->Position(), MemoFirstVisibleLine(memo));

  // The caret taken to the end by the keyboard.
  Press(VK_END, kCtrl);
  EXPECT_GT(MemoFirstVisibleLine(memo), 20);
  EXPECT_EQ(bar->Position(), MemoFirstVisibleLine(memo));

  // The wheel turned away from the user: the lines go back up.
  const int atEnd = MemoFirstVisibleLine(memo);
  SimulateWheel(120, ScreenCentre(memo));
  Settle();
  EXPECT_LT(MemoFirstVisibleLine(memo), atEnd);
  EXPECT_EQ(bar->Position(), MemoFirstVisibleLine(memo));
}


TEST_F(MemoShownSettings, BothScrollBarsLeaveTheirCornerFilled) {
  String text;
  for (int i = 0; i < 40; ++i) text += String(60, static_cast<Char>(u'a' + i % 26)) + u"\r\n";
  auto* memo = ShownMemo(text);
  memo->Style()->SetColor(clYellow);  // a corner left unpainted would show the memo's colour
  memo->Properties()->SetWordWrap(false);
  memo->Properties()->SetScrollBars(ssBoth);
  Settle();
  ASSERT_TRUE(memo->VScrollBarVisible());
  ASSERT_TRUE(memo->HScrollBarVisible());
  const RECT v = memo->VScrollBar()->BoundsRect();
  const RECT h = memo->HScrollBar()->BoundsRect();
  // The square right of the horizontal bar and below the vertical one.
  const int x = (v.left + v.right) / 2, y = (h.top + h.bottom) / 2;
  ASSERT_GE(x, h.right);
  ASSERT_GE(y, v.bottom);
  const std::vector<COLORREF> pixels = Pixels(memo);
  EXPECT_EQ(pixels[static_cast<size_t>(y * memo->ClientWidth() + x)], ColorToRGB(clBtnFace));
}


TEST_F(MemoShownSettings, ClearKeyEmptiesTheMemoAndEscapeBringsTheLinesBack) {
  auto* memo = ShownMemo(kTwoLines);
  memo->Properties()->SetClearKey(static_cast<TcxShortCut>(0x4000 | VK_DELETE));
  ClickAt(ScreenCentre(memo));
  changes_ = 0;
  Press(VK_DELETE, kCtrl);
  EXPECT_EQ(VarToStr(memo->EditValue()), u"");
  EXPECT_EQ(memo->Text(), u"");
  EXPECT_TRUE(memo->ModifiedAfterEnter());
  EXPECT_GE(changes_, 1);
  Press(VK_ESCAPE);
  EXPECT_EQ(memo->Text(), kTwoLines);
  EXPECT_EQ(VarToStr(memo->EditValue()), kTwoLines);
  EXPECT_TRUE(memo->Focused());
}

}  // namespace cx_memo_read_only_and_shown_settings_test
