// A column's editing settings reach the cell editor the keys type into, and leave it again: the
// tree list keeps one editor per class, so a column without the settings edited right after one
// with them must not inherit them.
#include <functional>
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace dxtl_column_editing {

// Two text columns, A and B, over rows "one" / "two" / "three" in A and "mixed" in B.
TTestTreeList* MakeTwoColumns(DxTreeListTest& T) {
  TTestTreeList* tl = T.MakeTreeList();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetCaption(u"A");
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetCaption(u"B");
  for (const char* t : {"one", "two", "three"}) DxTreeListTest::AddText(tl, nullptr, t)->SetString(1, u"mixed");
  SetFocus(tl->Handle());
  DxTreeListTest::Pump();
  return tl;
}

// Keys typed into Column's cell of Row through the opened editor, then Down to leave the cell.
void TypeInto(TTestTreeList* tl, int Row, int Column, const std::function<void()>& Keys) {
  tl->SetFocusedNode(tl->GetItem(Row), Column, true);
  DxTreeListTest::Key(VK_F2);
  Keys();
  DxTreeListTest::Key(VK_DOWN);
}

}  // namespace dxtl_column_editing

using namespace dxtl_column_editing;

TEST_F(DxTreeListTest, ColumnEditingSettingsShapeWhatIsTyped) {
  struct Case {
    const char* name;
    std::function<void(TdxTreeListColumn*)> set;
    std::function<void()> keys;
    const char* want;
  } cases[] = {
      {"maximum length", [](TdxTreeListColumn* c) { c->SetMaxLength(3); }, [] { Type(u"abcdef"); }, "abc"},
      {"upper case", [](TdxTreeListColumn* c) { c->SetCharCase(ecUpperCase); }, [] { Type(u"abC"); }, "ABC"},
      {"lower case", [](TdxTreeListColumn* c) { c->SetCharCase(ecLowerCase); }, [] { Type(u"AbC"); }, "abc"},
      {"password", [](TdxTreeListColumn* c) { c->SetPasswordChar(u'*'); }, [] { Type(u"pw1"); }, "pw1"},
      {"read-only typed", [](TdxTreeListColumn* c) { c->SetReadOnly(true); }, [] { Type(u"zz"); }, "mixed"},
      {"read-only deleted",
       [](TdxTreeListColumn* c) { c->SetReadOnly(true); },
       [] {
         Key(VK_DELETE);
         Key(VK_BACK);
         Key(VK_DELETE, 1);
       },
       "mixed"},
      {"read-only pasted",
       [](TdxTreeListColumn* c) { c->SetReadOnly(true); },
       [] {
         Clipboard()->SetAsText(u"pasted");
         Key('V', 2);
         Key(VK_INSERT, 1);
       },
       "mixed"},
      {"editor disabled", [](TdxTreeListColumn* c) { c->SetDisableEditor(true); }, [] { Type(u"zz"); }, "mixed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeTwoColumns(*this);
    c.set(tl->GetColumn(1));
    TypeInto(tl, 0, 1, c.keys);
    EXPECT_EQ(StringToUtf8(tl->GetItem(0)->GetString(1)), c.want);
    EXPECT_EQ(tl->FocusedNode(), tl->GetItem(1));
    // Column A, edited next with the same editor, takes none of B's settings.
    TypeInto(tl, 1, 0, [] {
      Key(VK_END);
      Type(u"AbCdEf");
    });
    EXPECT_EQ(StringToUtf8(tl->GetItem(1)->GetString(0)), "twoAbCdEf");
    EXPECT_EQ(StringToUtf8(tl->GetItem(1)->GetString(1)), "mixed");
    delete tl->Owner();
    forms_.pop_back();
  }
}

// A cell opened and left without a change keeps its text, whatever case the editor shows it in.
TEST_F(DxTreeListTest, UnchangedCellKeepsItsTextUnderCharCase) {
  TTestTreeList* tl = MakeTwoColumns(*this);
  tl->GetColumn(1)->SetCharCase(ecUpperCase);
  tl->SetFocusedNode(tl->GetItem(0), 1, true);
  Key(VK_F2);
  ASSERT_EQ(tl->State(), tsEditing);
  EXPECT_EQ(StringToUtf8(tl->InplaceEditor()->Text()), "MIXED");
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(tl->GetItem(0)->GetString(1)), "mixed");
}
