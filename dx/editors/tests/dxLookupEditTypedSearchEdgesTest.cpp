// The lookup editor's typed search at its edges: a prefix that stops matching, Backspace and Delete
// with and without CanDeleteText, the clear shortcut, an emoji or combining mark typed into the
// search, a host that refuses the change, and rows keys in a grid cell.
#include "dx/editors/tests/dxLookupEditTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

class DxLookupEditSearchEdgesTest : public DxLookupEditTest {
 protected:
  bool KeyIsNull() { return VarIsNull(KeyOfPerson()); }
};

TEST_F(DxLookupEditSearchEdgesTest, PrefixThatStopsMatchingKeepsThePreviousMatch) {
  ASSERT_EQ(Shown(), "Руководители");
  Type("сп");
  EXPECT_EQ(Shown(), "Специалисты");
  EXPECT_EQ(KeyOfPerson(), Variant(2));
  Type("ж");
  EXPECT_EQ(Shown(), "Специалисты");
  EXPECT_EQ(StringToUtf8(edit->SearchText()), "сп");
  int start = 0, end = 0;
  edit->GetSelectionRange(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, static_cast<int>(Utf8ToString("Специалисты").size()));
  Key(VK_ESCAPE);
  EXPECT_TRUE(edit->SearchText().empty());
  // A first character that matches nothing leaves the value and no search.
  Type("я");
  EXPECT_EQ(KeyOfPerson(), Variant(2));
  EXPECT_TRUE(edit->SearchText().empty());
  EXPECT_FALSE(edit->Searching());
}

TEST_F(DxLookupEditSearchEdgesTest, EmojiOrCombiningMarkThatMatchesNothingIsDroppedWhole) {
  for (const char* typed : {kUserEmoji, kUserCombined}) {
    SCOPED_TRACE(typed);
    Key(VK_ESCAPE);
    Type("с");
    ASSERT_EQ(KeyOfPerson(), Variant(2));
    Type(typed);
    EXPECT_EQ(StringToUtf8(edit->SearchText()), "с");
    EXPECT_EQ(Shown(), "Специалисты");
    EXPECT_FALSE(HasLoneSurrogate(edit->SearchText()));
    EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
    // The search goes on from the whole characters typed before.
    Type("п");
    EXPECT_EQ(StringToUtf8(edit->SearchText()), "сп");
    EXPECT_EQ(KeyOfPerson(), Variant(2));
  }
}

TEST_F(DxLookupEditSearchEdgesTest, BackspacePastTheTypedTextClearsOnlyWithCanDeleteText) {
  edit->CanDeleteText = true;
  Type("с");
  ASSERT_EQ(KeyOfPerson(), Variant(2));
  Key(VK_BACK);
  EXPECT_TRUE(KeyIsNull());
  EXPECT_EQ(Shown(), "");

  edit->CanDeleteText = false;
  Key(VK_ESCAPE);
  Type("с");
  Key(VK_BACK);  // an empty prefix: the first row of the lookup list
  EXPECT_EQ(KeyOfPerson(), Variant(3));
  EXPECT_EQ(Shown(), "Обеспечивающие");
}

TEST_F(DxLookupEditSearchEdgesTest, DeleteOverTheWholeTextAndTheClearShortcut) {
  Key(VK_HOME);
  Key(VK_END, 1);
  Key(VK_DELETE);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  edit->CanDeleteText = true;
  Key(VK_HOME);
  Key(VK_END, 1);
  Key(VK_DELETE);
  EXPECT_TRUE(KeyIsNull());

  edit->SetEditValue(kat->Value());
  people->FieldByName(u"M_KATID")->SetValue(Variant(1));
  edit->SetEditValue(kat->Value());
  edit->CanDeleteText = false;
  edit->ClearKey = 0x4000 | 'D';  // Ctrl+D
  Key('D', 2);
  EXPECT_TRUE(KeyIsNull());
  EXPECT_EQ(Shown(), "");
}

TEST_F(DxLookupEditSearchEdgesTest, HostThatRefusesTheChangeKeepsTheKeyAndItsText) {
  host->AllowModify = false;
  Type("сп");
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
  edit->CanDeleteText = true;
  Key(VK_HOME);
  Key(VK_END, 1);
  Key(VK_DELETE);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
}

TEST_F(DxLookupEditSearchEdgesTest, UpAndDownInAGridCellLeaveTheValueToTheHost) {
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
}

TEST_F(DxLookupEditSearchEdgesTest, OpenListShowsTheRowsAndAClickElsewhereTakesNothing) {
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DropDownShown);
  TPopupDBLookupListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  Key(VK_DOWN);  // the highlight moves in the list
  Click(GetParentForm(edit), 380, 250);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxLookupEditSearchEdgesTest, ChoosingTheCurrentRowInTheListStillWritesIt) {
  int closeUps = 0;
  edit->OnLookupCloseUp = [&closeUps](TObject*, Variant&, bool&) { ++closeUps; };
  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DropDownShown);
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_TRUE(edit->GetModified());
}
