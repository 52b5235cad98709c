// A column copied from another (as the columns of one list are copied into another): the look and
// the place travel, the editing settings and the events stay behind, and a width never set stays
// the default.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

TEST_F(TreeListOnScreen, AssignedColumnTakesLookAndPlaceButNotEditingSettings) {
  MakeList(2, 1, 80, [](TOnScreenTreeList* tl) {
    tl->Bands()->Add();
    tl->SetHeaderPanelRowCount(2);
  });
  list_->GetColumn(1)->SetBandIndex(1);  // keeps row 0 of that band in use
  TdxTreeListColumn* source = list_->GetColumn(0);
  source->SetAlignment(taRightJustify);
  source->SetCaption(u"Фамилия");
  source->SetColor(clYellow);
  source->SetReadOnly(true);
  source->SetDisableCaption(true);
  source->SetDisableEditor(true);
  source->SetHeaderAlignment(taCenter);
  source->SetMinWidth(30);
  source->SetSizing(false);
  source->SetVertAlignment(tlBottom);
  source->SetTabStop(false);
  source->SetBandIndex(1);
  source->SetRowIndex(1);
  source->SetHeaderMaxLineCount(0);
  source->SetCharCase(ecUpperCase);
  source->SetMaxLength(7);
  source->SetPasswordChar(u'*');
  source->SetDisableDragging(true);
  source->OnChange = [](TObject*) {};

  auto target = std::make_unique<TdxTreeListColumn>(nullptr);
  target->Assign(source);
  EXPECT_EQ(taRightJustify, target->Alignment());
  EXPECT_EQ(String(u"Фамилия"), target->Caption());
  EXPECT_EQ(clYellow, target->Color());
  EXPECT_TRUE(target->ReadOnly());
  EXPECT_TRUE(target->DisableCaption());
  EXPECT_TRUE(target->DisableEditor());
  EXPECT_EQ(taCenter, target->HeaderAlignment());
  EXPECT_EQ(30, target->MinWidth());
  EXPECT_FALSE(target->Sizing());
  EXPECT_EQ(tlBottom, target->VertAlignment());
  EXPECT_FALSE(target->TabStop());
  EXPECT_EQ(1, target->BandIndex());
  ASSERT_EQ(1, source->RowIndex());
  EXPECT_EQ(1, target->RowIndex());
  EXPECT_EQ(0, target->HeaderMaxLineCount());
  // Not copied.
  EXPECT_EQ(ecNormal, target->CharCase());
  EXPECT_EQ(0, target->MaxLength());
  EXPECT_EQ(Char(0), target->PasswordChar());
  EXPECT_FALSE(target->DisableDragging());
  EXPECT_FALSE(static_cast<bool>(target->OnChange));
  // The width was set on neither: the copy keeps the default and does not mark it.
  EXPECT_EQ(80, source->Width());
  EXPECT_TRUE(target->IsWidthStored());
  auto unsized = std::make_unique<TdxTreeListColumn>(nullptr);
  auto copy = std::make_unique<TdxTreeListColumn>(nullptr);
  copy->SetWidth(150);
  copy->Assign(unsized.get());
  EXPECT_EQ(100, copy->Width());
  EXPECT_FALSE(copy->IsWidthStored());
}

}  // namespace
