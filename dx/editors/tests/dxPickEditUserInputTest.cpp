// The pick editor on a host as a user types into it: completion over characters outside the basic
// plane and letters with combining marks, typed, completed and Backspaced; the open list's keys
// kept from the host; a click elsewhere closing the list without taking its highlighted item.
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxPopupListBox.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxPickEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplacePickEdit* MakeShownPick(std::initializer_list<const char*> Items) {
    return ShowOnNewHost<TdxInplacePickEdit>([&](TdxInplacePickEdit* edit) {
      for (const char* item : Items) edit->Items()->Add(Utf8ToString(item));
    });
  }
  static String Selected(TdxInplacePickEdit* Edit) {
    int start = 0, end = 0;
    Edit->GetSelectionRange(start, end);
    return Edit->Text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  }
};

TEST_F(DxPickEditUserInputTest, CompletionTakesWholeCharacters) {
  const std::string emoji = kUserEmoji;
  auto* edit = MakeShownPick({(emoji + "ab").c_str(), (emoji + "cd").c_str(), "\xD0\xB5\xCC\x88\xD0\xB6"});
  edit->SetDropDownListStyle(true);
  Type(kUserEmoji);
  EXPECT_EQ(edit->Text(), Utf8ToString(emoji + "ab"));
  EXPECT_EQ(Selected(edit), u"ab");
  Type("c");
  EXPECT_EQ(edit->Text(), Utf8ToString(emoji + "cd"));
  EXPECT_EQ(Selected(edit), u"d");
  Key(VK_BACK);  // the search is the emoji again: the first item that starts with it
  EXPECT_EQ(edit->Text(), Utf8ToString(emoji + "ab"));
  EXPECT_EQ(Selected(edit), u"ab");
  Key(VK_BACK);  // the whole emoji leaves the search, never half of it
  EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
  EXPECT_EQ(Selected(edit), edit->Text());

  // Free typing: a letter and its combining mark complete to the item spelt so.
  edit->SetDropDownListStyle(false);
  edit->SetEditValue(Variant(String()));
  Type(kUserCombined);
  EXPECT_EQ(edit->Text(), Utf8ToString("\xD0\xB5\xCC\x88\xD0\xB6"));
  EXPECT_EQ(Selected(edit), Utf8ToString("\xD0\xB6"));
  Type("\xD0\xB6");
  EXPECT_EQ(edit->Text(), Utf8ToString("\xD0\xB5\xCC\x88\xD0\xB6"));
  EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
}

// Enter and Escape in the open list close it and go no further: the host neither moves nor closes
// its editor, and no character reaches the text.
TEST_F(DxPickEditUserInputTest, OpenListKeysStayAwayFromTheHost) {
  for (UINT vk : {UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
    SCOPED_TRACE(vk);
    auto* edit = MakeShownPick({"one", "two", "three"});
    edit->SetEditValue(Variant(Utf8ToString("one")));
    edit->SetActive(true);
    Key(VK_F4);
    ASSERT_TRUE(edit->DropDownShown);
    Key(VK_DOWN);
    Key(vk);
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
    EXPECT_EQ(edit->Text(), vk == VK_RETURN ? u"two" : u"one");
    EXPECT_TRUE(edit->Focused());
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxPickEditUserInputTest, ClickElsewhereClosesTheListWithoutItsItem) {
  auto* edit = MakeShownPick({"one", "two", "three"});
  edit->SetEditValue(Variant(Utf8ToString("one")));
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_TRUE(IsWindowVisible(edit->PopupList()->Handle()));
  Click(shownHost_, 250, 150);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(edit->PopupList()->Handle()));
  EXPECT_EQ(edit->Text(), u"one");
}

// The editor hidden by its host, or its form freed, while the list is open: the list goes too.
TEST_F(DxPickEditUserInputTest, OpenListEndsWithItsEditor) {
  for (bool freeForm : {false, true}) {
    SCOPED_TRACE(freeForm);
    auto* edit = MakeShownPick({"one", "two"});
    Key(VK_F4);
    ASSERT_TRUE(edit->DropDownShown);
    HWND list = edit->PopupList()->Handle();
    if (freeForm) {
      FreeForm(GetParentForm(shownHost_));
      Pump();
      EXPECT_FALSE(IsWindow(list) && IsWindowVisible(list));
      continue;
    }
    edit->HideEdit();
    Pump();
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_FALSE(edit->DropDownShown);
    edit->ShowAt(RECT{10, 40, 160, 60});
    Pump();
    EXPECT_FALSE(IsWindowVisible(list));
    FreeForm(GetParentForm(shownHost_));
  }
}

// A host that counts the lines its wheel would scroll.
class TWheelCountingHost : public TTestContainer {
 public:
  using TTestContainer::TTestContainer;
  int LinesScrolled = 0;
  void MouseWheelScroll(bool, int Lines) override { LinesScrolled += Lines; }
};

// The wheel over a drop-down editor stays with it: closed, it steps the value; open, it scrolls the
// list; the host under it never scrolls.
TEST_F(DxPickEditUserInputTest, WheelStepsOrScrollsTheEditorNeverTheHost) {
  auto* host = MakeHostOf<TWheelCountingHost>();
  auto* edit = new TdxInplacePickEdit(host);
  for (int i = 0; i < 20; ++i) edit->Items()->Add(Utf8ToString("item " + std::to_string(i)));
  edit->SetParent(host);
  edit->ShowAt(RECT{10, 10, 160, 30});
  edit->SetFocus();
  edit->SetEditValue(Variant(Utf8ToString("item 3")));
  Pump();
  const POINT over = At(edit, 20, 5);
  SimulateWheel(-120, over);
  Pump();
  EXPECT_EQ(edit->Text(), u"item 4");
  SimulateWheel(120, over);
  SimulateWheel(120, over);
  Pump();
  EXPECT_EQ(edit->Text(), u"item 2");
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  const int top = static_cast<int>(SendMessage(edit->PopupList()->Handle(), LB_GETTOPINDEX, 0, 0));
  SimulateWheel(-120, over);
  Pump();
  EXPECT_GT(SendMessage(edit->PopupList()->Handle(), LB_GETTOPINDEX, 0, 0), top);
  EXPECT_EQ(edit->Text(), u"item 2");
  EXPECT_EQ(host->LinesScrolled, 0);
}

}  // namespace
