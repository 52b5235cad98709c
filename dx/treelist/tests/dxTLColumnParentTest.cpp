// A column's tree list is its parent component: a form file reads the columns into the tree list
// that holds them, and a column takes no other kind of parent.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Streams.h"

namespace {

class TColumnsForm : public TForm {
  TRENVIK_CLASS(TColumnsForm, TForm);

 public:
  explicit TColumnsForm(TComponent* AOwner) : TForm(AOwner) {}
  TTestTreeList* List = nullptr;
  TdxTreeListColumn* Surname = nullptr;
  TdxTreeListMaskColumn* Phone = nullptr;
};

}  // namespace

// The names given here must match the object names in the form text, because the reader uses them
// to find the field each loaded component is stored in.
TRENVIK_PUBLISHED(TColumnsForm) {
  P.Field("List", &TColumnsForm::List);
  P.Field("Surname", &TColumnsForm::Surname);
  P.Field("Phone", &TColumnsForm::Phone);
}

namespace {

class DxTLColumnParentTest : public DxTreeListTest {};

TEST_F(DxTLColumnParentTest, TheColumnsOfAFormFileJoinTheTreeListHoldingThem) {
  // The nesting carries the meaning: both columns stand inside List, so List becomes their parent,
  // while the fields that point to them belong to the form.
  const String text =
      u"object ColumnsForm: TColumnsForm\n"
      u"  object List: TTestTreeList\n"
      u"    object Surname: TdxTreeListColumn\n"
      u"      Caption = 'Фамилия'\n"
      u"      Width = 150\n"
      u"    end\n"
      u"    object Phone: TdxTreeListMaskColumn\n"
      u"      EditMask = '000-00-00'\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  auto* form = new TColumnsForm(nullptr);
  forms_.push_back(form);
  TMemoryStream binary;
  ObjectTextToBinary(text, &binary);
  // Writing left the stream at its end, so it has to be rewound before the reader can find the
  // form.
  binary.SetPosition(0);
  TReader(&binary).ReadRootComponent(form);
  ASSERT_NE(form->List, nullptr);
  ASSERT_EQ(form->List->GetColumnCount(), 2);
  // Columns join in the order the text lists them, Surname first.
  EXPECT_EQ(form->List->GetColumn(0), form->Surname);
  EXPECT_EQ(form->List->GetColumn(1), form->Phone);
  EXPECT_EQ(form->Surname->GetParentComponent(), form->List);
  EXPECT_EQ(form->Surname->Caption(), u"Фамилия");
  EXPECT_EQ(form->Surname->Width(), 150);
  EXPECT_EQ(form->Phone->EditMask(), u"000-00-00");
}

TEST_F(DxTLColumnParentTest, AColumnTakesOnlyATreeListAsItsParent) {
  TTestTreeList* list = MakeTreeList();
  // The owner passed here is the list's owner, not the list, so the column belongs to no tree list
  // until its parent is set.
  auto* column = new TdxTreeListColumn(list->Owner());
  column->SetParentComponent(list);
  EXPECT_EQ(column->TreeList(), list);
  EXPECT_EQ(column->GetParentComponent(), list);

  // The list's owner is a component but not a tree list, so the cast fails and throws before the
  // column's current list is changed.
  EXPECT_THROW(column->SetParentComponent(list->Owner()), EInvalidCast);
  EXPECT_EQ(column->TreeList(), list) << "a refused parent leaves the column where it was";

  // A null parent is accepted and takes the column out of its list; it was the only one, so the
  // count falls to 0.
  column->SetParentComponent(nullptr);
  EXPECT_EQ(column->TreeList(), nullptr);
  EXPECT_EQ(list->GetColumnCount(), 0);
}

}  // namespace
