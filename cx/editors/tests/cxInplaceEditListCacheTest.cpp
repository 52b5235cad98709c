// The cache of hidden in-place editors a grid keeps: one editor per settings object, refreshed from
// those settings on every request unless it follows a repository item, and freed in each order.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/tests/cxEditTestUtil.h"

namespace inplace_cache {

class TCacheRepositoryItem : public TcxEditRepositoryItem {
 public:
  explicit TCacheRepositoryItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TTestEditProperties::StaticClass(); }
};

}  // namespace inplace_cache

using namespace inplace_cache;

TEST(InplaceEditCache, OneHiddenInplaceEditorPerSettingsRefreshedOnEveryRequest) {
  TTestEditProperties column(nullptr);
  column.SetReadOnly(true);
  TcxInplaceEditList list;
  TcxCustomEdit* edit = list.GetEdit(&column);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->IsInplace());
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(edit->Owner(), nullptr);
  EXPECT_TRUE(edit->InheritsFrom(TTestEdit::StaticClass()));
  EXPECT_NE(edit->GetActiveProperties(), &column);  // a copy, not the column's object
  EXPECT_TRUE(edit->GetActiveProperties()->ReadOnly());

  column.SetReadOnly(false);
  column.SetBeepOnError(true);
  EXPECT_EQ(list.GetEdit(&column), edit);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(edit->GetActiveProperties()->ReadOnly());
  EXPECT_TRUE(edit->GetActiveProperties()->BeepOnError());

  TTestEditProperties other(nullptr);
  TcxCustomEdit* second = list.GetEdit(&other);
  EXPECT_NE(second, edit);
  EXPECT_EQ(list.FindEdit(&other), second);
  EXPECT_EQ(list.Count(), 2);
}

TEST(InplaceEditCache, EditFollowingARepositoryItemKeepsTheItemsSettings) {
  TTestEditProperties column(nullptr);
  TcxInplaceEditList list;
  TcxCustomEdit* edit = list.GetEdit(&column);
  auto item = std::make_unique<TCacheRepositoryItem>(nullptr);
  item->Properties()->SetBeepOnError(true);
  edit->SetRepositoryItem(item.get());
  ASSERT_EQ(edit->GetActiveProperties(), item->Properties());
  column.SetBeepOnError(false);
  column.SetReadOnly(true);
  EXPECT_EQ(list.GetEdit(&column), edit);
  EXPECT_TRUE(item->Properties()->BeepOnError());
  EXPECT_FALSE(item->Properties()->IsReadOnlyStored());
  // The item freed while the editor is cached: the editor goes back to its own settings, and the
  // next request copies the column into them.
  item.reset();
  EXPECT_EQ(edit->RepositoryItem(), nullptr);
  EXPECT_EQ(list.GetEdit(&column), edit);
  EXPECT_TRUE(edit->GetActiveProperties()->ReadOnly());
}

TEST(InplaceEditCache, RepositoryItemOutlivesTheListThatFreedItsEditor) {
  auto item = std::make_unique<TCacheRepositoryItem>(nullptr);
  {
    TTestEditProperties column(nullptr);
    TcxInplaceEditList list;
    list.GetEdit(&column)->SetRepositoryItem(item.get());
    EXPECT_EQ(item->ListenerCount(), 1);
  }
  EXPECT_EQ(item->ListenerCount(), 0);
  item->Properties()->SetReadOnly(true);  // no listener left to call
}

TEST(InplaceEditCache, RemoveAndClearFreeOnlyTheirEditors) {
  TTestEditProperties a(nullptr), b(nullptr), unknown(nullptr);
  TcxInplaceEditList list;
  list.GetEdit(&a);
  TcxCustomEdit* eb = list.GetEdit(&b);
  list.RemoveItem(&unknown);
  EXPECT_EQ(list.Count(), 2);
  list.RemoveItem(&a);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.FindEdit(&a), nullptr);
  EXPECT_EQ(list.FindEdit(&b), eb);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.FindEdit(&b), nullptr);
  // The list works on after a clear.
  EXPECT_NE(list.GetEdit(&b), nullptr);
}

TEST(InplaceEditCache, ByPropertiesClassFindsAnExactClassOrMakesAShownOne) {
  TcxInplaceEditList list;
  TcxCustomEdit* made = list.GetEditByPropertiesClass(TTestEditProperties::StaticClass());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsInplace());
  EXPECT_TRUE(made->Visible());
  EXPECT_EQ(list.GetEditByPropertiesClass(TTestEditProperties::StaticClass()), made);
  EXPECT_EQ(list.FindEdit(made->GetActiveProperties()), made);
  // Keyed by its own settings: a column's settings get an editor of their own.
  TTestEditProperties column(nullptr);
  EXPECT_NE(list.GetEdit(&column), made);
  EXPECT_EQ(list.Count(), 2);
}

TEST(EditAlignmentSetting, HorzIsAssignedEvenUnchangedWhileVertReportsOnlyChanges) {
  TcxEditAlignment a(nullptr);
  int changes = 0;
  a.OnChanged = [&](TObject*) { ++changes; };
  EXPECT_FALSE(a.IsHorzStored());
  a.SetHorz(taLeftJustify);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(a.IsHorzStored());
  a.SetVert(taTopJustify);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(a.IsVertStored());
  a.SetVert(taBottomJustify);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(a.IsVertStored());

  TcxEditAlignment copy(nullptr);
  int copyChanges = 0;
  copy.OnChanged = [&](TObject*) { ++copyChanges; };
  copy.Assign(&a);
  EXPECT_EQ(copyChanges, 1);
  EXPECT_TRUE(copy.IsHorzAssigned());
  EXPECT_EQ(copy.Vert(), taBottomJustify);
  TcxEditAlignment fresh(nullptr);
  copy.Assign(&fresh);
  EXPECT_FALSE(copy.IsHorzAssigned());
  EXPECT_EQ(copy.Vert(), taTopJustify);
}
