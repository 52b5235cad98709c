// The image editor's value changed the ways a user changes it: a typed first letter of a
// description (cycling through those that share it, in either case), the navigation keys with and
// without Incremental, each path refused by ReadOnly or by the host, and Enter in the open list.
#include <string>
#include <vector>

#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

// Fixture that puts a new editor on a new host at each ShowFruit call; shownHost_ then leads to
// that host's key log, its form and its AllowModify switch.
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
      // Options are set first and the value last, so the value also reaches an editor that was
      // just made read-only.
      if (More) More(e);
      e->SetEditValue(Variant(Utf8ToString(Value)));
    });
  }
  static std::string Value(TdxInplaceImageEdit* Edit) { return StringToUtf8(Edit->Text()); }
};

TEST_F(DxImageEditStepsSearch, ATypedLetterCyclesThroughTheDescriptionsStartingWithIt) {
  TdxInplaceImageEdit* edit = ShowFruit("v0");
  // The order of the rows matters, as nothing resets the editor between them. From v1 "b" moves on
  // to v5, and "B" wraps past the end to v1 again.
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
  Type("a");
  EXPECT_EQ(Value(edit), "v0");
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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceImageEdit* edit = ShowFruit(row.from, [](TdxInplaceImageEdit* e) {
      e->Incremental = true;
      e->DropDownRows = 3;
    });
    Key(row.vk);
    // Steps stop at the ends and do not wrap as the letter search does: Up from v0 stays at v0,
    // and a page down from v4 stops at v5.
    EXPECT_EQ(Value(edit), row.to);
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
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

TEST_F(DxImageEditStepsSearch, AReadOnlyEditorKeepsItsValueAgainstEveryPath) {
  // Without Incremental the arrow keys would leave the value alone in any case, and the test would
  // say nothing about ReadOnly.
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
  EXPECT_EQ(Value(edit), "v2");
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxImageEditStepsSearch, AHostThatTakesNoChangesKeepsTheValueAgainstEveryPath) {
  // ReadOnly stays off here, so the refusal has to come from the host. Incremental makes Down a
  // real attempt to reach v3.
  TdxInplaceImageEdit* edit = ShowFruit("v2", [](TdxInplaceImageEdit* e) { e->Incremental = true; });
  shownHost_->AllowModify = false;
  Type("a");
  Key(VK_DOWN);
  const POINT over = At(edit, 5, 5);
  SimulateMouseMove(over);
  SimulateWheel(-120, over);
  Pump();
  Key(VK_F4);
  // Either answer to F4 passes. If the list does open, Down and Enter try to take v3; the list
  // then has to close while the value stays v2.
  if (edit->DropDownShown) {
    Key(VK_DOWN);
    Key(VK_RETURN);
  }
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(Value(edit), "v2");
  EXPECT_FALSE(edit->GetModified());
}

class DxImageEditListEndings : public DxImageEditStepsSearch {
 protected:
  TdxInplaceImageEdit* OpenWithLog(const char* Value, bool AcceptRefused) {
    TdxInplaceImageEdit* edit = ShowFruit(Value);
    // The flag is written to the log as it arrives, before the handler may turn it round, so an
    // overridden Escape still reads as refused.
    edit->OnCloseUp = [this, AcceptRefused](TObject*, Variant& V, bool& Accept) {
      seen_.push_back(StringToUtf8(VarToStr(V)) + (Accept ? " accepted" : " refused"));
      if (!Accept && AcceptRefused) Accept = true;
    };
    Key(VK_DOWN, 4);  // Alt+Down
    return edit;
  }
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
  // The highlight starts at the current value, item 1, and two presses of Down bring it to 3,
  // which Enter then takes.
  EXPECT_EQ(list->ItemIndex(), 3);
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(Value(edit), "v3");
  EXPECT_EQ(seen_, (std::vector<std::string>{"v3 accepted"}));
  // The character that comes with Enter must not reach the host, or closing the list would also
  // act as typing there.
  EXPECT_TRUE(shownHost_->CharsSeen.empty());
  EXPECT_TRUE(edit->Focused());
}

}  // namespace
