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

TEST(EditAlignmentSetting, AssignCopiesTheHorzFlagAndReports) {
  TcxEditAlignment a(nullptr);
  a.SetHorz(taLeftJustify);
  a.SetVert(taBottomJustify);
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
