// A mask column inside a shown tree list: the cell editor keeps to the mask as keys are typed, the
// masked text is what the cell keeps, and the column's mask settings copy and reset as columns do.
#include <string>

#include "dx/editors/dxMaskEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/ClassRegistry.h"

namespace dxtl_mask_in_treelist {

TdxTreeListMaskColumn* AddMaskColumn(TTestTreeList* tl, const char16_t* Mask) {
  auto* c = tl->CreateColumnOf<TdxTreeListMaskColumn>();
  c->SetEditMask(Mask);
  return c;
}

}  // namespace dxtl_mask_in_treelist

using namespace dxtl_mask_in_treelist;

TEST_F(DxTreeListTest, MaskColumnEditorKeepsTypedTextToTheMask) {
  TTestTreeList* tl = MakeTreeList();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->CreateColumn(TdxTreeListColumn::StaticClass());
  AddMaskColumn(tl, u"00-00;1;_");
  AddText(tl, nullptr, "one");
  AddText(tl, nullptr, "two");
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(0), 1, true);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  auto* editor = dynamic_cast<TdxInplaceMaskEdit*>(tl->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(StringToUtf8(editor->EditMask()), "00-00;1;_");
  Key(VK_HOME);
  Type(u"1a234");
  EXPECT_EQ(StringToUtf8(editor->Text()), "12-34");
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(tl->GetItem(0)->GetString(1)), "12-34");
  EXPECT_EQ(tl->FocusedNode(), tl->GetItem(1));
  // The first column edits plain text with the same control after the mask column's editor was up.
  tl->SetFocusedNode(tl->GetItem(1), 0, true);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  Key(VK_END);
  Type(u"a1");
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(tl->GetItem(1)->GetString(0)), "twoa1");
}

// A mask column without a mask edits as a text column: any character goes in.
TEST_F(DxTreeListTest, MaskColumnWithoutMaskEditsFreeText) {
  TTestTreeList* tl = MakeTreeList();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  AddMaskColumn(tl, u"");
  AddText(tl, nullptr, "x");
  AddText(tl, nullptr, "y");
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(0), 0, true);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  Key(VK_END);
  Type(u"a-1 b");
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(tl->GetItem(0)->GetString(0)), "xa-1 b");
}

TEST_F(DxTreeListTest, MaskColumnCopiesAndResetsItsMask) {
  TTestTreeList* tl = MakeTreeList();
  auto* source = AddMaskColumn(tl, u"000");
  source->SetIgnoreMaskBlank(true);
  source->SetCaption(u"Code");
  auto* target = AddMaskColumn(tl, u"");
  target->Assign(source);
  EXPECT_EQ(StringToUtf8(target->EditMask()), "000");
  EXPECT_FALSE(target->IgnoreMaskBlank());
  EXPECT_EQ(StringToUtf8(target->Caption()), "Code");
  // From a plain column only what columns share is copied.
  auto* plain = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  plain->SetCaption(u"Plain");
  source->Assign(plain);
  EXPECT_EQ(StringToUtf8(source->Caption()), "Plain");
  source->SetEditMask(u"000");
  source->RestoreDefaults();
  EXPECT_EQ(StringToUtf8(source->EditMask()), "");
  EXPECT_TRUE(source->IgnoreMaskBlank());
  EXPECT_NE(GetClass(u"TdxTreeListMaskColumn"), nullptr);
}
