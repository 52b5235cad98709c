// The image editor's value changed the ways a user changes it: a typed first letter of a
// description (cycling through those that share it), the navigation keys with and without
// Incremental, the wheel, and the list opened and closed with Enter, Escape or a click elsewhere,
// the close-up handler seeing each ending.
#include <string>
#include <vector>

#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Fixture whose values are named after their positions, so an expected "v4" means index 4. A test
// that shows several editors frees the form of shownHost_ between them.
class DxImageEditStepsSearch : public DxEditorsTest {
 protected:
  // Values v0..v5 with descriptions that share first letters, the value given.
  TdxInplaceImageEdit* ShowFruit(const char* Value, const std::function<void(TdxInplaceImageEdit*)>& More = nullptr) {
    return ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* e) {
      const char* descriptions[] = {"Apple", "Banana", "avocado", "Cherry", "Apricot", "blueberry"};
      for (int i = 0; i < 6; ++i) {
        e->Values()->Add(Utf8ToString("v" + std::to_string(i)));
        e->Descriptions()->Add(Utf8ToString(descriptions[i]));
      }
      // The extra setup runs before the value is set, so ReadOnly or Incremental is already in
      // force when the value arrives. The value need not be in the list: "unknown" and "zz" go in
      // as they are.
      if (More) More(e);
      e->SetEditValue(Variant(Utf8ToString(Value)));
    });
  }
  static std::string Value(TdxInplaceImageEdit* Edit) { return StringToUtf8(Edit->Text()); }
};

TEST_F(DxImageEditStepsSearch, ATypedLetterCyclesThroughTheDescriptionsStartingWithIt) {
  TdxInplaceImageEdit* edit = ShowFruit("v0");
  // The rows form one chain, each starting from the value the row before it left. The search
  // begins after the current position and wraps round: from v0 "a" finds v2, "A" finds v4, and the
  // next "a" comes back to v0. "x" matches nothing and leaves v1.
  const std::vector<std::pair<const char*, const char*>> steps = {
      {"a", "v2"}, {"A", "v4"}, {"a", "v0"}, {"b", "v1"}, {"b", "v5"}, {"B", "v1"}, {"x", "v1"}, {"c", "v3"},
      {"c", "v3"},  // the only one: it stays
  };
  for (const auto& [typed, value] : steps) {
    SCOPED_TRACE(typed);
    Type(typed);
    EXPECT_EQ(Value(edit), value);
  }
  EXPECT_TRUE(edit->GetModified());
}

TEST_F(DxImageEditStepsSearch, AValueOutsideTheListSearchesFromTheStart) {
  TdxInplaceImageEdit* edit = ShowFruit("unknown");
  // A value that is not in the list gives no position to continue from, so the first match is
  // Apple at 0 and not avocado, which a search from v0 would reach.
  Type("a");
  EXPECT_EQ(Value(edit), "v0");
}

TEST_F(DxImageEditStepsSearch, CyrillicDescriptionsAreFoundByTheirFirstLetterInEitherCase) {
  LocaleScope ru{"ru-RU"};
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>([](TdxInplaceImageEdit* e) {
    e->Values()->Add(u"1");
    e->Values()->Add(u"2");
    e->Descriptions()->Add(Utf8ToString("мужской"));
    e->Descriptions()->Add(Utf8ToString("женский"));
    e->SetEditValue(Variant(String(u"1")));
  });
  // From position 0 the capital letter has to match a lower-case description at position 1; the
  // next letter then wraps from 1 back to 0.
  Type("Ж");
  EXPECT_EQ(Value(edit), "2");
  Type("м");
  EXPECT_EQ(Value(edit), "1");
}

TEST_F(DxImageEditStepsSearch, NavigationKeysStepOnlyWithIncrementalInAHost) {
  struct Row {
    const char* name;
    UINT vk;
    const char* from;
    const char* to;
  };
  // DropDownRows 3: a page is two values.
  const Row rows[] = {
      {"down", VK_DOWN, "v2", "v3"},     {"up", VK_UP, "v2", "v1"},         {"right", VK_RIGHT, "v2", "v3"},
      {"left", VK_LEFT, "v2", "v1"},     {"page down", VK_NEXT, "v1", "v3"}, {"page up", VK_PRIOR, "v4", "v2"},
      {"page down clamped", VK_NEXT, "v4", "v5"}, {"up clamped", VK_UP, "v0", "v0"},
      {"end", VK_END, "v1", "v5"},       {"home", VK_HOME, "v4", "v0"},     {"absent value steps to the first", VK_DOWN, "zz", "v0"},
  };
  // A page moves DropDownRows - 1 positions: v1 plus 2 is v3, while v4 plus 2 would be 6 and stops
  // at v5. An absent value counts as position -1, so one step down lands on v0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceImageEdit* edit = ShowFruit(row.from, [](TdxInplaceImageEdit* e) {
      e->Incremental = true;
      e->DropDownRows = 3;
    });
    Key(row.vk);
    EXPECT_EQ(Value(edit), row.to);
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
    // The checks on edit come before this, since the editor stands on the host that this form
    // holds.
    FreeForm(GetParentForm(shownHost_));
  }

  // Without Incremental the host moves between rows; the value stays.
  for (UINT vk : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_NEXT), UINT(VK_HOME)}) {
    SCOPED_TRACE(vk);
    TdxInplaceImageEdit* edit = ShowFruit("v2");
    Key(vk);
    EXPECT_EQ(Value(edit), "v2");
    EXPECT_FALSE(edit->GetModified());
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxImageEditStepsSearch, TheWheelStepsAClosedEditorByOne) {
  TdxInplaceImageEdit* edit = ShowFruit("v2");
  const POINT over = At(edit, 5, 5);
  SimulateMouseMove(over);
  SimulateWheel(-120, over);
  Pump();
  EXPECT_EQ(Value(edit), "v3");
  // Both notches are sent before the queue is pumped, and both must count: v3 goes to v2 and then
  // to v1.
  SimulateWheel(120, over);
  SimulateWheel(120, over);
  Pump();
  EXPECT_EQ(Value(edit), "v1");
}

TEST_F(DxImageEditStepsSearch, AReadOnlyEditorKeepsItsValueAgainstEveryPath) {
  // Incremental is on so that Down and End would step the value if ReadOnly did not stop them;
  // with it off they would leave v2 alone anyway. Code can still set the value, as ShowFruit does
  // after SetReadOnly.
  TdxInplaceImageEdit* edit = ShowFruit("v2", [](TdxInplaceImageEdit* e) {
    e->Incremental = true;
    e->SetReadOnly(true);
  });
  Type("a");
  Key(VK_DOWN);
  Key(VK_END);
  const POINT over = At(edit, 5, 5);
  SimulateMouseMove(over);
  SimulateWheel(-120, over);
  Pump();
  Key(VK_F4);
  EXPECT_FALSE(edit->DropDownShown);
  // Taken alone, the letter would give v4, Down or the wheel v3 and End v5, so v2 shows that none
  // of them got through.
  EXPECT_EQ(Value(edit), "v2");
  EXPECT_FALSE(edit->GetModified());
}

class DxImageEditListEndings : public DxImageEditStepsSearch {
 protected:
  // Opens the list on the given value and logs how it ends. With AcceptRefused the handler turns a
  // refusal into an acceptance, which the editor obeys once the handler returns.
  TdxInplaceImageEdit* OpenWithLog(const char* Value, bool AcceptRefused) {
    TdxInplaceImageEdit* edit = ShowFruit(Value);
    edit->OnCloseUp = [this, AcceptRefused](TObject*, Variant& V, bool& Accept) {
      // Logged before Accept is changed, so the entry tells how the list was ended and not what
      // the handler made of it: Escape reads "v2 refused" even when v2 is then taken.
      seen_.push_back(StringToUtf8(VarToStr(V)) + (Accept ? " accepted" : " refused"));
      if (!Accept && AcceptRefused) Accept = true;
    };
    Key(VK_DOWN, 4);  // Alt+Down
    return edit;
  }
  // Belongs to the fixture and not to an editor, so a test that opens a second editor has to clear
  // it first.
  std::vector<std::string> seen_;
};

TEST_F(DxImageEditListEndings, EnterTakesTheHighlightedValueWithoutTypingIt) {
  TdxInplaceImageEdit* edit = OpenWithLog("v1", false);
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupImageListBox* list = edit->PopupList();
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->Count(), 6);
  EXPECT_EQ(list->ClientHeight(), 6 * list->ItemHeight());  // six values: fewer than the rows allowed
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 3);
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(Value(edit), "v3");
  EXPECT_EQ(seen_, (std::vector<std::string>{"v3 accepted"}));
  // Enter also makes a character, which must not pass on to the host when the key closes the list.
  EXPECT_TRUE(shownHost_->CharsSeen.empty());
  EXPECT_TRUE(edit->Focused());
}

TEST_F(DxImageEditListEndings, EscapeRefusesAndTheHandlerMayStillAccept) {
  TdxInplaceImageEdit* kept = OpenWithLog("v1", false);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(kept->DropDownShown);
  EXPECT_EQ(Value(kept), "v1");
  EXPECT_EQ(seen_, (std::vector<std::string>{"v2 refused"}));
  FreeForm(GetParentForm(shownHost_));

  seen_.clear();
  TdxInplaceImageEdit* taken = OpenWithLog("v1", true);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_EQ(Value(taken), "v2");
  EXPECT_EQ(seen_, (std::vector<std::string>{"v2 refused"}));
}

TEST_F(DxImageEditListEndings, AClickElsewhereClosesWithoutTakingTheHotItem) {
  TdxInplaceImageEdit* edit = OpenWithLog("v0", false);
  TdxPopupImageListBox* list = edit->PopupList();
  const int h = list->ItemHeight();
  // The middle of the fifth row of an unscrolled list: for rows 16 high that is y = 72, between 64
  // and 80.
  SimulateMouseMove(At(list, 10, 4 * h + h / 2));  // hot tracking highlights v4
  Pump();
  EXPECT_EQ(list->ItemIndex(), 4);
  Click(GetParentForm(edit), 380, 250);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(Value(edit), "v0");
}

TEST_F(DxImageEditListEndings, AClickOnAnItemTakesIt) {
  TdxInplaceImageEdit* edit = OpenWithLog("v0", false);
  TdxPopupImageListBox* list = edit->PopupList();
  const int h = list->ItemHeight();
  const POINT item = At(list, 10, 2 * h + h / 2);
  SimulateMouseMove(item);
  Pump();
  SimulateClick(TSimButton::Left, item);
  Pump();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(Value(edit), "v2");
  EXPECT_EQ(seen_, (std::vector<std::string>{"v2 accepted"}));
}

TEST_F(DxImageEditListEndings, TheListHasDropDownRowsAndTheChosenWidth) {
  TdxInplaceImageEdit* edit = ShowFruit("v0", [](TdxInplaceImageEdit* e) {
    e->DropDownRows = 4;
    e->DropDownWidth = 250;
  });
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupImageListBox* list = edit->PopupList();
  EXPECT_EQ(list->ClientHeight(), 4 * list->ItemHeight());
  EXPECT_EQ(list->ClientWidth(), 250);
  // The list is shown; its item after scrolling is the last value.
  Key(VK_END);
  EXPECT_EQ(list->ItemIndex(), 5);
  Key(VK_RETURN);
  EXPECT_EQ(Value(edit), "v5");
}

TEST_F(DxImageEditStepsSearch, ImageNumbersOfTheListAndOfTheCell) {
  // DefaultImages off and ImageIndexes shorter than Values: the cell numbers the image by the
  // value's position, the list shows none for it.
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>([](TdxInplaceImageEdit* e) {
    for (const char16_t* v : {u"a", u"b", u"c"}) e->Values()->Add(v);
    e->ImageIndexes()->Add(u"5");
    e->ImageIndexes()->Add(u"x");
    e->DefaultImages = false;
    e->SetEditValue(Variant(String(u"a")));
  });
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  // "5" is a number and is kept, "x" is not one, and the third value has no entry; the last two
  // both give -2.
  EXPECT_EQ(edit->PopupList()->ImageNumbers, (std::vector<int>{5, -2, -2}));

  struct Row {
    const char16_t* value;
    bool defaults;
    int description, image;
  };
  TStringList values, descriptions, indexes;
  for (const char16_t* v : {u"a", u"B", u"c"}) values.Add(v);
  descriptions.Add(u"first");
  descriptions.Add(u"second");
  indexes.Add(u"7");
  indexes.Add(u"-3");
  const Row rows[] = {
      {u"a", false, 0, 7}, {u"b", false, 1, -3},  // looked up without regard to case
      {u"c", false, -1, 2},                       // no entry: the position
      {u"zz", false, -1, -1},                     // absent
      {u"c", true, -1, 2},   {u"a", true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(StringToUtf8(row.value));
    // With row.defaults set the image is the value's position, so "a" gives 0 and not the 7 from
    // indexes. A negative entry such as -3 comes back unchanged.
    const TdxImageValueInfo info = FindValueInfo(row.value, &indexes, row.defaults, &values, &descriptions);
    EXPECT_EQ(info.DescriptionIndex, row.description);
    EXPECT_EQ(info.ImageIndex, row.image);
  }
}

}  // namespace
