// The adapter registry keeps ancestors before descendants and finds the most specific registered
// class for three dataset classes of one line registered in every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "cx/data/cxDB.h"
#include "platform/data/MemoryDataSet.h"

// They stand outside the file's namespace: the class registration names them globally.
class TChkAr3BaseSet : public TMemoryDataSet {
  TRENVIK_CLASS(TChkAr3BaseSet, TMemoryDataSet);

 public:
  using TMemoryDataSet::TMemoryDataSet;
};
class TChkAr3MiddleSet : public TChkAr3BaseSet {
  TRENVIK_CLASS(TChkAr3MiddleSet, TChkAr3BaseSet);

 public:
  using TChkAr3BaseSet::TChkAr3BaseSet;
};
class TChkAr3LeafSet : public TChkAr3MiddleSet {
  TRENVIK_CLASS(TChkAr3LeafSet, TChkAr3MiddleSet);

 public:
  using TChkAr3MiddleSet::TChkAr3MiddleSet;
};
class TChkAr3BelowLeafSet : public TChkAr3LeafSet {
  TRENVIK_CLASS(TChkAr3BelowLeafSet, TChkAr3LeafSet);

 public:
  using TChkAr3LeafSet::TChkAr3LeafSet;
};
TRENVIK_IMPLEMENT_CLASS(TChkAr3BaseSet)
TRENVIK_IMPLEMENT_CLASS(TChkAr3MiddleSet)
TRENVIK_IMPLEMENT_CLASS(TChkAr3LeafSet)
TRENVIK_IMPLEMENT_CLASS(TChkAr3BelowLeafSet)

namespace adapterRegistryEveryOrder {

TEST(cxDBAdapterRegistryEveryOrder, MostSpecificClassFoundWhateverTheRegistrationOrder) {
  const std::array<TClass, 3> classes = {TChkAr3BaseSet::StaticClass(), TChkAr3MiddleSet::StaticClass(),
                                         TChkAr3LeafSet::StaticClass()};
  std::array<int, 3> order = {0, 1, 2};
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    TcxDBAdapterList list;
    for (int i : order) list.RegisterAdapter(classes[i], TcxDBFilterOperatorAdapter::StaticClass());
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Items(i)->DataSetClass(), classes[i]) << "ancestors first";
    const struct {
      TClass Looked;
      TClass Found;
    } lookups[] = {{TChkAr3BelowLeafSet::StaticClass(), classes[2]},
                   {classes[2], classes[2]},
                   {classes[1], classes[1]},
                   {classes[0], classes[0]}};
    for (const auto& l : lookups) {
      int index = -1;
      ASSERT_TRUE(list.FindAdapter(l.Looked, index));
      EXPECT_EQ(list.Items(index)->DataSetClass(), l.Found);
    }
    // A class above all registered ones is not served; the index marks the first registered
    // descendant.
    int index = -1;
    EXPECT_FALSE(list.FindAdapter(TMemoryDataSet::StaticClass(), index));
    EXPECT_EQ(index, 0);
    // The middle one gone, the leaf's line falls back to the base.
    list.UnregisterAdapter(classes[1], TcxDBFilterOperatorAdapter::StaticClass());
    ASSERT_EQ(list.Count(), 2);
    ASSERT_TRUE(list.FindAdapter(classes[1], index));
    EXPECT_EQ(list.Items(index)->DataSetClass(), classes[0]);
    ASSERT_TRUE(list.FindAdapter(TChkAr3BelowLeafSet::StaticClass(), index));
    EXPECT_EQ(list.Items(index)->DataSetClass(), classes[2]);
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace adapterRegistryEveryOrder
