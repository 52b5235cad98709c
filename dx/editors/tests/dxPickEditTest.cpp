/*
 * Drives a pick editor on a host with typed text, keys, clicks and wheel steps, checking the text,
 * the selection and the open list after each. Keys and typed text name no target and go to
 * whichever control has the focus, so the fixture shows and focuses each editor it makes. The
 * derived fixture runs tables of steps on a single editor, where a row starts from the text and
 * search the row before it left, so rows cannot be reordered or dropped alone. Selection offsets
 * count UTF-16 units, not characters.
 */
#include "dx/editors/dxPickEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxPickEditTest : public DxEditorsTest {
 protected:
  // Each call makes a new host and moves the focus to the new editor, so keys sent afterwards no
  // longer reach an editor made earlier in the same test.
  TdxInplacePickEdit* MakeEditor(std::initializer_list<const char16_t*> Items) {
    host_ = MakeHost();
    auto* edit = new TdxInplacePickEdit(host_);
    edit->SetParent(host_);
    for (const char16_t* item : Items) edit->Items()->Add(item);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  static std::string TextOf(TdxInplacePickEdit* Edit) { return StringToUtf8(Edit->Text()); }
  // The end is exclusive: after "a" has completed to "Apple", {1, 5} is the added tail "pple".
  // Equal numbers mean a bare caret.
  static std::pair<int, int> Selection(TdxInplacePickEdit* Edit) {
    int start = 0, end = 0;
    Edit->GetSelectionRange(start, end);
    return {start, end};
  }

  TTestContainer* host_ = nullptr;
};

}  // namespace

TEST_F(DxPickEditTest, TypingCompletesWithTheFirstMatchingItem) {
  auto* edit = MakeEditor({u"Apple", u"apricot", u"Банан"});
  // Typing is to complete in the text alone here; the test below covers the list that typing
  // opens.
  edit->ImmediateDropDown = false;
  struct Step {
    const char* typed;
    const char* shown;
    std::pair<int, int> selected;
  } steps[] = {
      {"a", "Apple", {1, 5}},
      {"p", "Apple", {2, 5}},
      {"r", "apricot", {3, 7}},
      {"x", "aprx", {4, 4}},  // no item matches: typed normally
  };
  // The selection starts where the typed part ends. "ap" still fits "Apple", "apr" does not and
  // moves on to "apricot", and "x" replaces the selected "icot", leaving the caret at 4.
  for (const Step& s : steps) {
    Type(s.typed);
    EXPECT_EQ(TextOf(edit), s.shown) << s.typed;
    EXPECT_EQ(Selection(edit), s.selected) << s.typed;
  }
  // Matching is by prefix and ignores case, in Cyrillic too. An empty text finds nothing rather
  // than the first item, and a text longer than the item is no match.
  EXPECT_EQ(edit->FindItem(u"бАН"), 2);
  EXPECT_EQ(edit->FindItem(u""), -1);
  EXPECT_EQ(edit->FindItem(u"Applesauce"), -1);
}

TEST_F(DxPickEditTest, TheListOpensOnTypingAndEnterOrAClickChooses) {
  auto* edit = MakeEditor({u"Apple", u"apricot", u"Банан"});
  Type("б");
  TdxPopupPickListBox* list = edit->PopupList();
  ASSERT_TRUE(edit->DropDownShown);
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->ItemIndex(), 2);
  // The focus stays in the editor while the list is open, so the keys below reach the list through
  // the editor.
  EXPECT_EQ(GetFocus(), edit->Handle());
  KeepCheckedScreen("pick list");
  Key(VK_UP);  // to the list
  EXPECT_EQ(list->ItemIndex(), 1);
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(TextOf(edit), "apricot");

  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  // Moves the list's selection first, so that Esc has a choice to discard.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_EQ(TextOf(edit), "apricot") << "Esc discards the list's selection";
  Key(VK_F4);
  const RECT first = list->ItemRect(0);
  Click(list, first.left + 3, first.top + 3);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(TextOf(edit), "Apple");
}

TEST_F(DxPickEditTest, DropDownListStyleAndEmptyItems) {
  auto* edit = MakeEditor({u"Apple", u"apricot"});
  edit->SetDropDownListStyle(true);
  edit->CanDeleteText = true;
  edit->ImmediateDropDown = false;
  edit->SetText(u"Apple");
  edit->SelectAll();
  Key(VK_DELETE);
  EXPECT_EQ(TextOf(edit), "");
  // The new editor takes the focus, so F4 goes to it and not to the editor above.
  auto* empty = MakeEditor({});
  Key(VK_F4);
  EXPECT_FALSE(empty->DropDownShown) << "an empty list never opens";
}

TEST_F(DxPickEditTest, SteppingRemembersItsIndex) {
  auto* edit = MakeEditor({u"Apple", u"apricot", u"Банан"});
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(TextOf(edit), "Apple");
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(TextOf(edit), "apricot");
  // The two steps above went to index 0 and then 1. Setting "Apple" does not move that index back,
  // so the next step goes from 1 to 2; a step counted from the new value would give "apricot".
  edit->SetEditValue(Variant(String(u"Apple")));
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(TextOf(edit), "Банан") << "from the remembered index, not from the new value";
}

// An emoji is two units, "е" with a combining diaeresis two code points: each is one character to
// complete, to type over a completion and to take back with Backspace.
class DxPickEditCharactersTest : public DxPickEditTest {
 protected:
  struct Step {
    const char* typed;  // nullptr: Backspace
    const char* shown;
    std::pair<int, int> selected;
  };
  // A row may type several characters, as "😀 g" does; the text and selection are checked only
  // after the last of them.
  void Run(TdxInplacePickEdit* Edit, std::initializer_list<Step> Steps) {
    for (const Step& s : Steps) {
      if (s.typed)
        Type(s.typed);
      else
        Key(VK_BACK);
      EXPECT_EQ(TextOf(Edit), s.shown) << (s.typed ? s.typed : "Backspace");
      EXPECT_EQ(Selection(Edit), s.selected) << (s.typed ? s.typed : "Backspace");
    }
  }
  // Hides the base method of the same name, hence the qualified call. Two items share the emoji,
  // so the emoji alone finds "😀 smile" and "😀 g" is needed to reach "😀 grin".
  TdxInplacePickEdit* MakeEditor() {
    TdxInplacePickEdit* edit = DxPickEditTest::MakeEditor({u"😀 smile", u"😀 grin", u"ёлка", u"жук"});
    edit->ImmediateDropDown = false;
    return edit;
  }
};

TEST_F(DxPickEditCharactersTest, CompletionStepsByWholeCharacters) {
  TdxInplacePickEdit* edit = MakeEditor();
  // Backspace depends on what it finds. After a character that matched nothing it removes that
  // character and completes again; with a completed tail selected it removes only the tail; with a
  // bare caret after that it deletes one character without completing.
  Run(edit, {
                {"😀", "😀 smile", {2, 8}},
                {"x", "😀x", {3, 3}},  // no item matches: the emoji stays
                {nullptr, "😀 smile", {2, 8}},  // the search is back to the emoji alone
                {nullptr, "😀", {2, 2}},  // the completed tail goes
                {nullptr, "", {0, 0}},
                {"😀 g", "😀 grin", {4, 7}},
                {"😀", "😀 g😀", {6, 6}},
                {nullptr, "😀 grin", {4, 7}},
                {nullptr, "😀 g", {4, 4}},
                {nullptr, "😀 ", {3, 3}},
                {nullptr, "😀", {2, 2}},
                {nullptr, "", {0, 0}},
                {"е\xCC\x88", "ёлка", {1, 4}},  // typed decomposed, the item precomposed
                {"ж", "ёж", {2, 2}},
                {nullptr, "ёлка", {1, 4}},
            });
}

// A list-only editor cannot take typed text; Backspace shortens the search by a whole character.
TEST_F(DxPickEditCharactersTest, DropDownListStyleSearchesByWholeCharacters) {
  TdxInplacePickEdit* edit = MakeEditor();
  edit->SetDropDownListStyle(true);
  // The refused "x" still counts in the search: the first Backspace after it takes it off and
  // leaves {2, 8}, and only the second takes off the emoji. An empty search keeps the item's text,
  // all selected.
  Run(edit, {
                {"😀 g", "😀 grin", {4, 7}},
                {nullptr, "😀 smile", {3, 8}},
                {nullptr, "😀 smile", {2, 8}},
                {"x", "😀 smile", {2, 8}},  // nothing matches and nothing is typed
                {nullptr, "😀 smile", {2, 8}},
                {nullptr, "😀 smile", {0, 8}},
                {"ж", "жук", {1, 3}},
            });
}
