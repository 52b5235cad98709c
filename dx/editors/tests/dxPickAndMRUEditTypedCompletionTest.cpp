// The pick editor's completion as the user types, its drop-down-list style and list, and the MRU
// editor's most-recently-used order and ellipsis key.
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/classes/StringList.h"

namespace {
// Types into pick and MRU editors with key presses and reads back their text, selection and item
// list. Two helpers fill a list and flatten it to one comma-separated string, so an expected order
// can be written as "d,a,b". The pick tests set up the items before the editor is shown and then
// follow completion and the drop-down list. The MRU tests go through validation, where a typed
// text enters the list, and so have to clear the modified flag between rounds.
std::string PickMruItems(TStrings* Items) {
  std::string s;
  for (int i = 0; i < Items->Count(); ++i) s += (i ? "," : "") + StringToUtf8(Items->Strings(i));
  return s;
}
// Clears first, so the list holds exactly the given texts in the given order whatever it held
// before.
void PickMruFill(TStrings* Items, std::initializer_list<const char*> Texts) {
  Items->Clear();
  for (const char* t : Texts) Items->Add(Utf8ToString(t));
}
}  // namespace

class DxPickEditCompletionTest : public DxEditorsTest {
 protected:
  // More runs last, so it can choose a value from the items already added and can override the
  // setting made here. An empty More is skipped.
  TdxInplacePickEdit* ShowPick(std::initializer_list<const char*> Texts,
                               const std::function<void(TdxInplacePickEdit*)>& More = nullptr) {
    return ShowOnNewHost<TdxInplacePickEdit>([&](TdxInplacePickEdit* e) {
      PickMruFill(e->Items(), Texts);
      e->ImmediateDropDown = false;
      if (More) More(e);
    });
  }
  // Returns start and end, not start and length, in UTF-16 units. The -1 values can match no
  // expected range if the call leaves them untouched.
  static std::pair<int, int> Selection(TdxInplaceTextEdit* Edit) {
    int s = -1, e = -1;
    Edit->GetSelectionRange(s, e);
    return {s, e};
  }
};

// "ap" is completed to "Apple" in the item's own case, with units 2 to 5 selected. Typing "r"
// replaces that tail, "apr" no longer fits "Apple", and "apricot" comes in with 3 to 7 selected.
TEST_F(DxPickEditCompletionTest, TypedPrefixCompletesToTheFirstItemIgnoringCaseWithTheTailSelected) {
  TdxInplacePickEdit* edit = ShowPick({"Apple", "apricot", "Banana"});
  Type("ap");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "Apple");
  EXPECT_EQ(Selection(edit), (std::pair<int, int>{2, 5}));
  Type("r");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "apricot");
  EXPECT_EQ(Selection(edit), (std::pair<int, int>{3, 7}));
  EXPECT_TRUE(edit->GetModified());
  // A character that matches no item is typed as it is.
  Type("x");
  // The "x" replaces the selected "icot", leaving "apr" and the new letter.
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "aprx");
}

TEST_F(DxPickEditCompletionTest, EmojiAndCombinedLetterCompleteAsWholeCharacters) {
  const std::string grin = std::string(kUserEmoji) + " grin";
  const std::string hedgehog = std::string(kUserCombined) + "жик";
  TdxInplacePickEdit* edit = ShowPick({grin.c_str(), hedgehog.c_str()});
  Type(kUserEmoji);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), grin);
  // The emoji takes two UTF-16 units and " grin" five, so the selection runs from 2 to 7. A start
  // of 1 would split the pair.
  EXPECT_EQ(Selection(edit), (std::pair<int, int>{2, static_cast<int>(Utf8ToString(grin).size())}));
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  Key(VK_HOME);
  // Modifier 1 is Shift: Home and Shift+End select the whole text, so the next character replaces
  // it and starts a new search.
  Key(VK_END, 1);
  Type(kUserCombined);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), hedgehog);
  EXPECT_EQ(Selection(edit).first, 2);
}

TEST_F(DxPickEditCompletionTest, DropDownListStyleClearsOnlyWithCanDeleteText) {
  for (bool canDelete : {true, false}) {
    SCOPED_TRACE(canDelete ? "CanDeleteText" : "without CanDeleteText");
    for (UINT key : {VK_DELETE, VK_BACK}) {
      // A new editor for each key, so that a text emptied by Delete is not what Backspace starts
      // from.
      TdxInplacePickEdit* edit = ShowPick({"Apple", "Banana"}, [canDelete](TdxInplacePickEdit* e) {
        e->SetDropDownListStyle(true);
        e->CanDeleteText = canDelete;
        e->SetEditValue(Variant(String(u"Banana")));
      });
      Key(VK_HOME);
      Key(VK_END, 1);
      Key(key);
      if (canDelete)
        EXPECT_EQ(StringToUtf8(edit->GetEditText()), "");
      else
        EXPECT_EQ(StringToUtf8(edit->GetEditText()), "Banana");
      // Letters never go in freely: only an item can be chosen.
      Key(VK_HOME);
      Key(VK_END, 1);
      Type("q");
      // Says only that a bare "q" is refused; which text remains is left open, since it depends on
      // whether the key before emptied the editor.
      EXPECT_NE(StringToUtf8(edit->GetEditText()), "q");
    }
  }
}

TEST_F(DxPickEditCompletionTest, OpenListShowsItsItemsEscapeDiscardsAndClickAccepts) {
  TdxInplacePickEdit* edit = ShowPick({"Apple", "Banana", "Cherry"}, [](TdxInplacePickEdit* e) {
    e->SetEditValue(Variant(String(u"Apple")));
  });
  Key(VK_DOWN, 4);  // Alt+Down opens
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupPickListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->Items()->Count(), 3);
  // Moves the highlight off "Apple", so that the unchanged text after Escape shows the highlighted
  // item was dropped.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "Apple");

  Key(VK_DOWN, 4);
  ASSERT_TRUE(edit->DropDownShown);
  const int itemHeight = list->ItemHeight();
  // The middle of the third row: with rows of 16 pixels y is 40, inside 32 to 48, which is
  // "Cherry".
  Click(list, 5, itemHeight * 2 + itemHeight / 2);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "Cherry");
}

// Tries both opening keys, Alt+Down and F4, as either could open an empty list by itself.
TEST_F(DxPickEditCompletionTest, EmptyItemsNeverOpen) {
  TdxInplacePickEdit* edit = ShowPick({});
  Key(VK_DOWN, 4);
  Key(VK_F4);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(edit->PopupList()->Handle()));
}

class DxMRUEditOrderTest : public DxEditorsTest {};

// Second case, limit 3: "d" goes on top of a,b,c and pushes out "c", giving d,a,b; "b" is then
// found and moved, giving b,d,a with nothing dropped. The third case keeps the item's spelling,
// not the typed one. A limit of 0 means none.
TEST_F(DxMRUEditOrderTest, ValidatedTextsGoToTheTopAndTheListIsTrimmed) {
  struct Case {
    const char* trace;
    int maxCount;
    std::initializer_list<const char*> items;
    std::vector<const char*> typed;
    const char* expected;
  } cases[] = {
      {"new text on top, last dropped", 3, {"a", "b", "c"}, {"d"}, "d,a,b"},
      {"known text moves up", 3, {"a", "b", "c"}, {"d", "b"}, "b,d,a"},
      {"known in another case moves, as it was", 3, {"alpha", "beta"}, {"BETA"}, "beta,alpha"},
      {"no limit never trims", 0, {"a", "b", "c"}, {"d", "e"}, "e,d,a,b,c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    TdxInplaceMRUEdit* edit = ShowOnNewHost<TdxInplaceMRUEdit>([&c](TdxInplaceMRUEdit* e) {
      e->SetMaxItemCount(c.maxCount);
      PickMruFill(e->Items(), c.items);
    });
    for (const char* t : c.typed) {
      Key(VK_HOME);
      Key(VK_END, 1);
      Key(VK_DELETE);
      Type(t);
      Key(VK_END);
      edit->ValidateEdit();
      // Validation adds a modified text only, so the flag is cleared to make the next round depend
      // on its own typing.
      edit->SetModified(false);
    }
    EXPECT_EQ(PickMruItems(edit->Items()), c.expected);
  }
}

TEST_F(DxMRUEditOrderTest, AnUnmodifiedOrEmptyTextIsNotAdded) {
  TdxInplaceMRUEdit* edit = ShowOnNewHost<TdxInplaceMRUEdit>([](TdxInplaceMRUEdit* e) {
    PickMruFill(e->Items(), {"a", "b"});
    e->SetEditValue(Variant(String(u"zed")));
  });
  edit->ValidateEdit();
  EXPECT_EQ(PickMruItems(edit->Items()), "a,b");
  edit->AddItem(String());
  EXPECT_EQ(PickMruItems(edit->Items()), "a,b");
  // A negative limit becomes 0, which trims nothing; the limit of 1 after it trims at once,
  // without waiting for the next text, and keeps the top item.
  edit->SetMaxItemCount(-5);
  EXPECT_EQ(edit->MaxItemCount(), 0);
  edit->SetMaxItemCount(1);
  EXPECT_EQ(PickMruItems(edit->Items()), "a");
}

// The same Ctrl+Enter is sent three times and the count must stay at 1: first it clicks, then the
// ellipsis is hidden, then it is shown again but the editor is read-only.
TEST_F(DxMRUEditOrderTest, CtrlEnterRunsTheEllipsisOnlyWhenShownAndEditable) {
  int clicks = 0;
  TdxInplaceMRUEdit* edit = ShowOnNewHost<TdxInplaceMRUEdit>([&clicks](TdxInplaceMRUEdit* e) {
    e->OnButtonClick = [&clicks](TObject*) { ++clicks; };
    e->SetEditValue(Variant(String(u"x")));
  });
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "x");  // no line feed typed
  edit->SetShowEllipsis(false);
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
  edit->SetShowEllipsis(true);
  edit->SetReadOnly(true);
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
}
