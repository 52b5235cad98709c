// The pick editor's completion as a user types (a case-insensitive prefix, a miss, a pair of
// UTF-16 units), its drop-down-list style with and without CanDeleteText, its list drawn, taken by
// a click and closed by Esc or a click elsewhere without taking the highlighted item, and stepping
// by double clicks from the remembered item.
#include <gtest/gtest.h>

#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace pick_edit_completion {

// Follows a pick editor through typing, deleting, its open list and double clicks, and checks the
// text along with the selected tail or the highlighted row. The editor is set up before it is
// shown, and typing works on that editor through the focus. Completion keeps what was typed
// unselected and selects the rest, so the selection tells how far the search has come. List tests
// move the highlight away from the current value first, so that taking an item and leaving it give
// different texts.
class DxPickEditCompletionTest : public DxEditorsTest {
 protected:
  // ImmediateDropDown is left as the editor has it; tests that need it off say so in SetUp, which
  // runs after the items are added.
  TdxInplacePickEdit* ShowPick(std::initializer_list<const char*> Items,
                               const std::function<void(TdxInplacePickEdit&)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplacePickEdit>([&](TdxInplacePickEdit* e) {
      for (const char* item : Items) e->Items()->Add(Utf8ToString(item));
      if (SetUp) SetUp(*e);
    });
  }
  static String Selected(TdxInplacePickEdit* E) {
    String s;
    E->GetSelectedText(s);
    return s;
  }
  // The long step separates this double click from the one before it, and the short one joins its
  // two clicks. Without the first, calls in a row could run together.
  void DoubleClickText(TdxInplacePickEdit* E) {
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(E, 20, 5));
    clock_->Advance(50);
    SimulateClick(TSimButton::Left, At(E, 20, 5));
    Pump();
  }
  // Pixels of the list's client area that differ from its bottom-right corner.
  static int Ink(TControl* List) {
    const std::vector<COLORREF> px = ClientPixels(List);
    int n = 0;
    // The corner pixel stands for the background, so an evenly filled list counts 0. With no
    // pixels the loop never runs and back() is not called on an empty vector.
    for (COLORREF p : px) n += p != px.back();
    return n;
  }
};

TEST_F(DxPickEditCompletionTest, TypedLettersCompleteToTheFirstItemAndSelectTheTail) {
  auto* edit = ShowPick({"Apple", "apricot", "banana"});
  Type("ap");
  EXPECT_EQ(edit->Text(), u"Apple");
  // Two typed letters stay outside the selection, so it starts at 2 and the next letter overwrites
  // only "ple".
  EXPECT_EQ(edit->GetSelectionStart(), 2);
  EXPECT_EQ(Selected(edit), u"ple");
  Type("r");
  EXPECT_EQ(edit->Text(), u"apricot");
  EXPECT_EQ(edit->GetSelectionStart(), 3);
  EXPECT_EQ(Selected(edit), u"icot");
  EXPECT_TRUE(edit->GetModified());
}

TEST_F(DxPickEditCompletionTest, ACharacterThatMatchesNoItemIsTypedAndTheSearchGoesOn) {
  auto* edit = ShowPick({"Apple", "zebra"}, [](TdxInplacePickEdit& e) { e.ImmediateDropDown = false; });
  Type("q");
  EXPECT_EQ(edit->Text(), u"q");
  // Backspace empties the editor, so "z" starts a fresh search; a leftover "q" would make it "qz",
  // which no item begins with.
  Key(VK_BACK);
  Type("z");
  EXPECT_EQ(edit->Text(), u"zebra");
  EXPECT_EQ(Selected(edit), u"ebra");
}

TEST_F(DxPickEditCompletionTest, APairOfUnitsIsCompletedAndBackspacedAsOneCharacter) {
  const String emoji = Utf8ToString(kUserEmoji);
  auto* edit = ShowPick({"x", "\xF0\x9F\x98\x80 smile", "\xF0\x9F\x98\x80 sad"},
                        [](TdxInplacePickEdit& e) { e.ImmediateDropDown = false; });
  Type(kUserEmoji);
  EXPECT_EQ(edit->Text(), emoji + u" smile");
  EXPECT_EQ(Selected(edit), u" smile");
  // The space and "s" still fit both emoji items and stay on "smile", the first; the "a" rules it
  // out and leads to "sad" with only "d" selected.
  Type(" sa");
  EXPECT_EQ(edit->Text(), emoji + u" sad");
  // The first Backspace takes the completed tail; the others one character each.
  for (int i = 0; i < 4; ++i) Key(VK_BACK);
  // Four presses: the selected "d", then "a", "s" and the space.
  EXPECT_EQ(edit->Text(), emoji);
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"") << "the pair goes as one character";
}

TEST_F(DxPickEditCompletionTest, DropDownListStyleEmptiesTheValueOnlyWithCanDeleteText) {
  for (bool canDelete : {true, false}) {
    for (UINT vk : {UINT(VK_DELETE), UINT(VK_BACK)}) {
      SCOPED_TRACE(std::to_string(canDelete) + (vk == VK_BACK ? " Backspace" : " Delete"));
      auto* edit = ShowPick({"Apple", "apricot"}, [&](TdxInplacePickEdit& e) {
        e.SetDropDownListStyle(true);
        e.CanDeleteText = canDelete;
        e.ImmediateDropDown = false;
        e.SetEditValue(Variant(u"apricot"));
      });
      // Ctrl+A selects the whole text first, so both keys are asked to delete all of it.
      Key('A', 2);
      Key(vk);
      if (canDelete)
        EXPECT_EQ(edit->Text(), u"");
      else
        EXPECT_EQ(edit->Text(), u"apricot");
    }
  }
}

TEST_F(DxPickEditCompletionTest, AnEmptyItemListNeverOpens) {
  auto* edit = ShowPick({});
  Key(VK_DOWN, 4);
  Key(VK_F4);
  Type("a");
  EXPECT_FALSE(edit->DropDownShown);
  // The list's window may never have been created. HandleAllocated is asked first because reading
  // Handle would create it.
  EXPECT_FALSE(edit->PopupList()->HandleAllocated() && IsWindowVisible(edit->PopupList()->Handle()));
}

// The list opens on "one", Down highlights "two", and the click takes "three". Three different
// items tell the outcomes apart: "two" in the editor would mean that closing took the highlighted
// row.
TEST_F(DxPickEditCompletionTest, TheOpenListIsDrawnAndEscOrAClickElsewhereTakesNothing) {
  enum Ending { Esc, ClickElsewhere, ClickItem };
  for (Ending ending : {Esc, ClickElsewhere, ClickItem}) {
    SCOPED_TRACE(ending);
    auto* edit = ShowPick({"one", "two", "three"}, [](TdxInplacePickEdit& e) { e.SetEditValue(Variant(u"one")); });
    Key(VK_F4);
    TdxPopupPickListBox* list = edit->PopupList();
    ASSERT_TRUE(edit->DropDownShown);
    ASSERT_TRUE(IsWindowVisible(list->Handle()));
    EXPECT_GT(Ink(list), 0) << "the items are drawn";
    EXPECT_EQ(list->ItemIndex(), 0);
    Key(VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 1);
    if (ending == Esc) {
      Key(VK_ESCAPE);
    } else if (ending == ClickElsewhere) {
      Click(shownHost_, 200, 150);
    } else {
      // The row's rectangle is asked of the list rather than worked out, so the click hits the
      // third item whatever the row height.
      const RECT r = list->ItemRect(2);
      Click(list, r.left + 5, (r.top + r.bottom) / 2);
    }
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_FALSE(IsWindowVisible(list->Handle()));
    EXPECT_EQ(edit->Text(), ending == ClickItem ? u"three" : u"one");
  }
}

// The first double click steps from A to B and remembers B. Loading D does not move that memory,
// so the next step gives C; a step from D would not.
TEST_F(DxPickEditCompletionTest, DoubleClicksStepOnFromTheRememberedItemAfterANewValueLoads) {
  auto* edit = ShowPick({"A", "B", "C", "D"}, [](TdxInplacePickEdit& e) {
    e.Revertable = true;
    e.SetEditValue(Variant(u"A"));
  });
  DoubleClickText(edit);
  EXPECT_EQ(edit->Text(), u"B");
  edit->SetEditValue(Variant(u"D"));
  DoubleClickText(edit);
  EXPECT_EQ(edit->Text(), u"C") << "from the remembered item, not from the loaded value";
}

}  // namespace pick_edit_completion
