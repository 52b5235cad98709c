// The mask column: its defaults, what an assignment copies, its registered class, and editing a
// cell without a mask as plain text.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/win/Input.h"

namespace {

class DxTLMaskColumnTest : public DxTreeListTest {};

}  // namespace

TEST_F(DxTLMaskColumnTest, RestoringDefaultsClearsTheMaskButKeepsTheBlankFlag) {
  auto* tl = MakeTreeList();
  auto* c = static_cast<TdxTreeListMaskColumn*>(tl->CreateColumn(TdxTreeListMaskColumn::StaticClass()));
  c->SetEditMask(u"000;1;_");
  c->SetIgnoreMaskBlank(true);
  c->SetWidth(120);
  c->RestoreDefaults();
  EXPECT_TRUE(c->EditMask().empty());
  EXPECT_TRUE(c->IgnoreMaskBlank());

  // A plain column as the source: the assignment restores the defaults first, the flag still stays.
  auto* plain = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  plain->SetWidth(90);
  c->SetEditMask(u"99");
  c->Assign(plain);
  EXPECT_TRUE(c->EditMask().empty());
  EXPECT_TRUE(c->IgnoreMaskBlank());
  EXPECT_EQ(c->Width(), 90);
  EXPECT_EQ(FindClass(u"TdxTreeListMaskColumn"), TdxTreeListMaskColumn::StaticClass());
}

TEST_F(DxTLMaskColumnTest, WithoutAMaskTheCellEditsAsText) {
  auto* tl = MakeTreeList();
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
  tl->CreateColumn(TdxTreeListMaskColumn::StaticClass())->SetWidth(200);
  AddText(tl, nullptr, "a1");
  tl->SetFocus();
  tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
  Pump();
  SimulateKeyPress(VK_F2, 0);
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  EXPECT_TRUE(tl->InplaceEditor()->InheritsFrom(TdxInplaceTreeListMaskEdit::StaticClass()));
  SimulateText(u"b 2-c");
  Pump();
  SimulateKeyPress(VK_RETURN, 0);
  Pump();
  EXPECT_EQ(Text(tl->GetFirstNode()), "b 2-c");
}
