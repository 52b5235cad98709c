// A stand-alone pick editor stepping through its items with the arrow and page keys (no list
// opened, no wrapping), and the size its list opens at: DropDownRows rows, DropDownWidth or the
// widest item, never narrower than the editor; and its list style switched while it is shown.
#include <gtest/gtest.h>

#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxStandAloneEditClasses.h"

namespace pick_edit_steps_size {

class DxPickEditStepsAndListSizeTest : public DxEditorsTest {
 protected:
  static void AddItems(TdxInplacePickEdit* E, int Count) {
    for (int i = 0; i < Count; ++i) E->Items()->Add(String(1, static_cast<Char>(u'a' + i)));
  }
  static SIZE ClientSizeOf(TWinControl* C) {
    RECT r;
    GetClientRect(C->Handle(), &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  static int WindowWidth(TWinControl* C) {
    RECT r;
    GetWindowRect(C->Handle(), &r);
    return r.right - r.left;
  }
};

TEST_F(DxPickEditStepsAndListSizeTest, AStandAloneEditorStepsByTheArrowAndPageKeys) {
  TForm* form = MakeForm();
  static const TStandAloneEditClass<TdxInplacePickEdit, TdxDropDownEditMetaClass> standAlone(
      "TStandAlonePickEdit");
  auto* edit = new TdxInplacePickEdit(form, &standAlone);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 150, 21);
  AddItems(edit, 10);
  edit->DropDownRows = 4;
  edit->SetText(u"c");
  form->Show();
  Pump();
  edit->SetFocus();
  Pump();
  struct Step {
    const char* name;
    UINT vk;
    const char16_t* text;
  };
  for (const Step& s : {Step{"Down", VK_DOWN, u"d"}, Step{"Up", VK_UP, u"c"},
                        Step{"Page Down", VK_NEXT, u"f"}, Step{"Page Up", VK_PRIOR, u"c"},
                        Step{"Page Up at the top", VK_PRIOR, u"a"}, Step{"Up at the top", VK_UP, u"a"}}) {
    SCOPED_TRACE(s.name);
    Key(s.vk);
    EXPECT_EQ(edit->Text(), s.text);
    EXPECT_FALSE(edit->DropDownShown);
  }
  for (int i = 0; i < 12; ++i) Key(VK_DOWN);
  EXPECT_EQ(edit->Text(), u"j") << "no wrapping past the last item";
}

TEST_F(DxPickEditStepsAndListSizeTest, TheListOpensWithDropDownRowsAndItsWidth) {
  struct Case {
    const char* name;
    int items, rows, width;
    int expectedRows;
    int expectedWidth;  // 0: the editor's width
  };
  for (const Case& c :
       {Case{"fewer items than rows", 3, 7, 0, 3, 0}, Case{"more items than rows", 10, 4, 0, 4, 0},
        Case{"a width of its own", 10, 4, 260, 4, 260}}) {
    SCOPED_TRACE(c.name);
    auto* edit = ShowOnNewHost<TdxInplacePickEdit>([&](TdxInplacePickEdit* e) {
      AddItems(e, c.items);
      e->DropDownRows = c.rows;
      e->DropDownWidth = c.width;
    });
    Key(VK_F4);
    TdxPopupPickListBox* list = edit->PopupList();
    ASSERT_TRUE(edit->DropDownShown);
    ASSERT_TRUE(IsWindowVisible(list->Handle()));
    EXPECT_EQ(ClientSizeOf(list).cy, c.expectedRows * list->ItemHeight());
    if (c.expectedWidth)
      EXPECT_EQ(WindowWidth(list), c.expectedWidth);
    else
      EXPECT_GE(WindowWidth(list), WindowWidth(edit) - 4) << "widened to the editor";
    Key(VK_ESCAPE);
    FreeForm(GetParentForm(edit));
  }
}

// Drop-down-list style switched on and off on the shown editor: a character no item starts with
// is refused while it is on and typed once it is off again.
TEST_F(DxPickEditStepsAndListSizeTest, ListStyleSwitchedOnTheShownEditorTakesEffectAtOnce) {
  auto* edit = ShowOnNewHost<TdxInplacePickEdit>([](TdxInplacePickEdit* e) {
    e->Items()->Add(u"apple");
    e->Items()->Add(u"banana");
    e->ImmediateDropDown = false;
  });
  edit->SetDropDownListStyle(true);
  Type("x");
  EXPECT_EQ(edit->Text(), u"");
  Type("b");
  EXPECT_EQ(edit->Text(), u"banana") << "an item's first letter still chooses it";
  edit->SetDropDownListStyle(false);
  Key('A', 2);
  Type("x");
  EXPECT_EQ(edit->Text(), u"x");
}

}  // namespace pick_edit_steps_size
