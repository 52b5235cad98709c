// Text typed into the edit and combo items of a toolbar as a user types it: characters beyond
// the basic plane and combining marks, Backspace and Enter.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarWinControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/TextChars.h"

namespace {

const String kEmoji = u"\U0001F600";
const String kEWithDiaeresis = u"\u0435\u0308";  // a Cyrillic e followed by a combining diaeresis

class DxBarWindowItemTypingTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    edit = new TdxBarEdit(form);
    edit->SetCaption(u"Find");
    edit->SetCategory(0);
    edit->SetText(u"old");
    tools->ItemLinks()->Add()->SetItem(edit);
    combo = new TdxBarCombo(form);
    combo->SetCaption(u"Pick");
    combo->SetCategory(0);
    combo->SetWidth(160);
    tools->ItemLinks()->Add()->SetItem(combo);
    AddButton(tools, u"Go");
    tools->SetVisible(true);
    Pump();
  }

  TdxBarItemLink* EditLink() const { return tools->ItemLinks()->Items(0); }
  TdxBarItemLink* ComboLink() const { return tools->ItemLinks()->Items(1); }
  TdxBarWinControl* EditControl() const { return static_cast<TdxBarWinControl*>(EditLink()->Control()); }
  TdxBarComboControl* ComboControl() const { return static_cast<TdxBarComboControl*>(ComboLink()->Control()); }

  // Clicks into the edit part of a window item (the left end of its rectangle is the edit).
  void ClickInto(TdxBarItemLink* Link) {
    const RECT r = ScreenRectOf(Link);
    ClickAt(POINT{r.left + 10, (r.top + r.bottom) / 2});
  }
  static String WindowText(HWND Window) {
    const int length = GetWindowTextLength(Window);
    String text(static_cast<size_t>(length), u'\0');
    if (length > 0) GetWindowText(Window, text.data(), length + 1);
    return text;
  }

  TdxBar* tools = nullptr;
  TdxBarEdit* edit = nullptr;
  TdxBarCombo* combo = nullptr;
};

struct TypingCase {
  const char* name;
  String typed;
  int backspaces;
  String expected;
};

// An emoji is one character: Backspace takes the whole of it, never half a surrogate pair. The
// item's edit is a text editor, so Backspace after a combining mark takes the mark alone and the
// letter stays to be given another one.
TEST_F(DxBarWindowItemTypingTest, BackspaceTakesWholeCharactersAndEnterCommitsThem) {
  const TypingCase cases[] = {
      {"emoji kept", u"a" + kEmoji + u"b", 0, u"a" + kEmoji + u"b"},
      {"emoji taken whole", u"a" + kEmoji, 1, u"a"},
      {"mark kept with its letter", u"x" + kEWithDiaeresis, 0, u"x" + kEWithDiaeresis},
      {"mark taken from its letter", u"x" + kEWithDiaeresis, 1, u"x\u0435"},
      {"two taken", kEmoji + u"yz", 2, kEmoji},
      {"emoji after a mark", kEWithDiaeresis + kEmoji, 1, kEWithDiaeresis},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(u"old");
    ClickInto(EditLink());
    ASSERT_TRUE(EditControl() && EditControl()->Focused());
    Type(c.typed);  // replaces the selected old text
    for (int i = 0; i < c.backspaces; ++i) Key(VK_BACK);
    Key(VK_RETURN);
    EXPECT_EQ(edit->Text(), c.expected);
    EXPECT_FALSE(EditControl()->Focused());
  }
}

// In a combo the typed text finds its string ignoring case, also when the strings begin with an
// emoji or a combining mark; Enter makes it the item's index.
TEST_F(DxBarWindowItemTypingTest, ComboMatchesTypedTextBeginningWithEmojiOrCombiningMark) {
  combo->Items()->Add(u"\u0435\u0436");            // ez
  combo->Items()->Add(kEWithDiaeresis + u"\u0436");  // e-diaeresis z
  combo->Items()->Add(kEmoji + u" Sun");
  combo->Items()->Add(kEmoji + u" Sea");
  struct Case {
    const char* name;
    String typed;
    int shown;  // the string the control offers while typing
    int committed;
  } cases[] = {
      {"emoji then a later letter", kEmoji + u" se", 3, -1},
      {"emoji and the whole string", kEmoji + u" sea", 3, 3},
      {"combining mark chooses its string", kEWithDiaeresis, 1, -1},
      {"base letter alone chooses the first", u"\u0435", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo->SetItemIndex(-1);
    ClickInto(ComboLink());
    ASSERT_TRUE(ComboControl() && ComboControl()->Focused());
    Type(c.typed);
    EXPECT_EQ(ComboControl()->CurItemIndex(), c.shown);
    EXPECT_EQ(WindowText(ComboControl()->EditHandle()), c.typed) << "typing does not complete the text";
    Key(VK_RETURN);
    EXPECT_EQ(combo->Text(), c.typed);
    EXPECT_EQ(combo->ItemIndex(), c.committed);
  }
}

// Backspace in the combo removes the emoji whole and the offered string follows the shorter text.
TEST_F(DxBarWindowItemTypingTest, ComboBackspaceOverEmojiOffersTheStringOfTheShorterText) {
  combo->Items()->Add(u"Sand");
  combo->Items()->Add(u"S" + kEmoji);
  ClickInto(ComboLink());
  Type(u"S" + kEmoji);
  EXPECT_EQ(ComboControl()->CurItemIndex(), 1);
  Key(VK_BACK);
  EXPECT_EQ(WindowText(ComboControl()->EditHandle()), u"S");
  EXPECT_EQ(ComboControl()->CurItemIndex(), 0) << "the first string that begins with the shorter text";
  Key(VK_RETURN);
  EXPECT_EQ(combo->Text(), u"S");
  EXPECT_EQ(combo->ItemIndex(), -1);
}


// An edit item inside an open menu: the typed emoji goes into its edit, not to the menu's
// accelerators or arrows, and Enter stores it and closes the menus.
TEST_F(DxBarWindowItemTypingTest, AnEditInAMenuTakesTheTypedTextAndEnterClosesTheMenus) {
  TdxBar* menuBar = MakeTopBar(u"Menu", 1, true);
  auto* find = new TdxBarSubItem(form);
  find->SetCaption(u"&Find");
  menuBar->ItemLinks()->Add()->SetItem(find);
  auto* again = new TdxBarButton(form);
  again->SetCaption(u"&Again");
  int againClicks = 0;
  again->OnClick = [&](TObject*) { ++againClicks; };
  find->ItemLinks()->Add()->SetItem(again);
  auto* what = new TdxBarEdit(form);
  what->SetCaption(u"&What");
  find->ItemLinks()->Add()->SetItem(what);
  menuBar->SetVisible(true);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_NE(find->ItemLinks()->BarControl(), nullptr);
  ClickInto(find->ItemLinks()->Items(1));
  auto* control = static_cast<TdxBarWinControl*>(find->ItemLinks()->Items(1)->Control());
  ASSERT_TRUE(control && control->Focused());
  Type(u"a" + kEmoji);  // "a" is the accelerator of Again in this menu
  Key(VK_LEFT);
  Key(VK_BACK);
  EXPECT_EQ(againClicks, 0);
  EXPECT_EQ(WindowText(control->EditHandle()), kEmoji);
  Key(VK_RETURN);
  EXPECT_EQ(what->Text(), kEmoji);
  EXPECT_EQ(find->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

// The length limit, set while the bar is shown, holds for the next typing; an emoji that does not
// fit whole, typed or pasted at the end, is never kept in half.
TEST_F(DxBarWindowItemTypingTest, TheLengthLimitHoldsWhenSetOnTheShownBarAndNeverSplitsAnEmoji) {
  edit->SetText(u"");
  edit->SetMaxLength(3);
  ClickInto(EditLink());
  Type(u"abcdef");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), u"abc");
  edit->SetMaxLength(0);
  ClickInto(EditLink());
  Key(VK_END);
  Type(u"def");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), u"abcdef") << "0: no limit";

  edit->SetMaxLength(5);
  for (bool paste : {false, true}) {
    SCOPED_TRACE(paste ? "pasted" : "typed");
    edit->SetText(u"abcd");
    ClickInto(EditLink());
    Key(VK_END);
    if (paste) {
      Clipboard()->SetAsText(kEmoji);
      Key('V', 2);  // Ctrl+V
    } else {
      Type(kEmoji);
    }
    Key(VK_RETURN);
    const String text = edit->Text();
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text.substr(0, 4), u"abcd");
    EXPECT_FALSE(IsPairFirstHalf(text.back())) << "half an emoji kept";
  }
}

// The program changes an edit item's size while the user types in it: the bar lays its items out
// again, and what the user has typed so far stays in the field, still being edited.
TEST_F(DxBarWindowItemTypingTest, TypedTextAndCaretOutliveTheLayoutItsSizeChangeCauses) {
  struct Case {
    const char* name;
    std::function<void(TdxBarEdit*)> change;
  } cases[] = {
      {"wider", [](TdxBarEdit* e) { e->SetWidth(e->Width() + 60); }},
      {"narrower", [](TdxBarEdit* e) { e->SetWidth(e->Width() - 40); }},
      {"caption shown", [](TdxBarEdit* e) { e->SetShowCaption(!e->ShowCaption()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(u"old");
    ClickInto(EditLink());
    ASSERT_TRUE(EditControl() && EditControl()->Focused());
    Type(u"ab" + kEmoji);  // replaces the selected old text
    Key(VK_LEFT);             // the caret before the emoji
    c.change(edit);
    Pump();
    ASSERT_TRUE(EditControl() && EditControl()->Focused()) << "the field is still being edited";
    EXPECT_EQ(GetFocus(), EditControl()->EditHandle());
    RECT shown{};
    GetWindowRect(EditControl()->EditHandle(), &shown);
    const RECT part = EditControl()->EditRect();
    EXPECT_EQ(shown.right - shown.left, part.right - part.left) << "the window covers the new editable part";
    EXPECT_TRUE(IsWindowVisible(EditControl()->EditHandle()));
    Type(u"c");
    Key(VK_RETURN);
    EXPECT_EQ(edit->Text(), u"abc" + kEmoji);
  }
  EXPECT_TRUE(exceptions.empty());
}

// A change that hides the field ends the typing as leaving it would: the focus goes back to the form.
TEST_F(DxBarWindowItemTypingTest, HidingTheFieldWhileTypedInEndsTheTyping) {
  ClickInto(EditLink());
  ASSERT_TRUE(EditControl() && EditControl()->Focused());
  Type(u"ab");
  edit->SetVisible(ivNever);
  Pump();
  EXPECT_EQ(EditLink()->Control(), nullptr);
  EXPECT_EQ(GetFocus(), form->Handle());
  Key(VK_RETURN);  // reaches nothing that is gone
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
