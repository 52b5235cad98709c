// Selection, sorting and copying combined on one tree list, and a mask column edited through the
// keyboard.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/StringList.h"

namespace {

class DxTLSelectionSortAndCopyTest : public DxTreeListTest {};

TEST_F(DxTLSelectionSortAndCopyTest, SelectedRowsAreCopiedInTheOrderASortGaveThem) {
  auto* tl = MakeTreeList();
  tl->StoresSelection = true;
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::MultiSelect | dxtlo::AutoSort);
  auto* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  c->SetCaption(u"N");
  tl->SortValue = [](TdxTreeListNode* n, int Column, Variant& V) { V = n->GetString(Column); };
  const char* texts[] = {"a\xF0\x9F\x98\x80", "b", "c\xD0\xB5\xCC\x88"};
  for (const char* t : texts) AddText(tl, nullptr, t);
  tl->SetNodeSelected(tl->GetItem(2), true);
  tl->SetNodeSelected(tl->GetItem(0), true);
  // The plain control keeps the sort state only; its nodes are sorted by the caller.
  tl->DoColumnClick(c);  // ascending
  tl->DoColumnClick(c);  // descending
  ASSERT_EQ(c->Sorted(), csDown);
  tl->SortNodes(-1, 0, true);
  Pump();
  ASSERT_EQ(Rows(tl), std::string("c\xD0\xB5\xCC\x88 b a\xF0\x9F\x98\x80"));
  TStringList lines;
  tl->CopySelectedToStrings(&lines);
  ASSERT_GE(lines.Count(), 2);
  std::string text = StringToUtf8(lines.Text());
  EXPECT_LT(text.find("c\xD0\xB5\xCC\x88"), text.find("a\xF0\x9F\x98\x80")) << text;
  EXPECT_EQ(text.find("b\r"), std::string::npos) << text;
  // The selection is still on the same two nodes after the sort.
  EXPECT_TRUE(tl->IsNodeSelected(tl->GetItem(0)));
  EXPECT_FALSE(tl->IsNodeSelected(tl->GetItem(1)));
  EXPECT_TRUE(tl->IsNodeSelected(tl->GetItem(2)));
}

TEST_F(DxTLSelectionSortAndCopyTest, AMaskColumnTakesOnlyWhatItsMaskAllowsFromTheKeyboard) {
  auto* tl = MakeTreeList();
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterShowEditor);
  auto* c = tl->CreateColumnOf<TdxTreeListMaskColumn>();
  c->SetEditMask(u"00-00;1;_");
  AddText(tl, nullptr, "");
  tl->SetFocus();
  tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
  Pump();
  Key(VK_F2);
  ASSERT_EQ(tl->State(), tsEditing);
  Type(u"1\U0001F6002a3\u0435\u03084");
  Key(VK_RETURN);
  EXPECT_NE(tl->State(), tsEditing);
  EXPECT_EQ(Text(tl->GetFirstNode()), "12-34");
}

}  // namespace
