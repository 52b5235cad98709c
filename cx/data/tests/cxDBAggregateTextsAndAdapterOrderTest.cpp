// Aggregate fields keep their display texts when formatted or shown as money, and the adapter
// registry finds the most specific dataset class whichever order the classes were registered in.
#include <gtest/gtest.h>

#include "cx/data/cxDB.h"
#include "platform/data/AggregateField.h"
#include "platform/data/MemoryDataSet.h"

// Dataset and adapter classes of the registry cases. They stand outside the file's namespace: the
// class registration names them globally.
class TChkDc1BaseSet : public TMemoryDataSet {
  TRENVIK_CLASS(TChkDc1BaseSet, TMemoryDataSet);

 public:
  using TMemoryDataSet::TMemoryDataSet;
};
class TChkDc1MiddleSet : public TChkDc1BaseSet {
  TRENVIK_CLASS(TChkDc1MiddleSet, TChkDc1BaseSet);

 public:
  using TChkDc1BaseSet::TChkDc1BaseSet;
};
class TChkDc1LeafSet : public TChkDc1MiddleSet {
  TRENVIK_CLASS(TChkDc1LeafSet, TChkDc1MiddleSet);

 public:
  using TChkDc1MiddleSet::TChkDc1MiddleSet;
};
class TChkDc1AdapterA : public TcxDBFilterOperatorAdapter {
  TRENVIK_CLASS(TChkDc1AdapterA, TcxDBFilterOperatorAdapter);

 public:
  using TcxDBFilterOperatorAdapter::TcxDBFilterOperatorAdapter;
};
TRENVIK_IMPLEMENT_CLASS(TChkDc1BaseSet)
TRENVIK_IMPLEMENT_CLASS(TChkDc1MiddleSet)
TRENVIK_IMPLEMENT_CLASS(TChkDc1LeafSet)
TRENVIK_IMPLEMENT_CLASS(TChkDc1AdapterA)

namespace dbAggregateAdapters {

TEST(cxDBAggregateTexts, KeptWhenFormattedOrShownAsMoney) {
  TComponent owner(nullptr);
  auto* total = new TAggregateField(&owner);
  total->SetExpression(u"SUM(PRICE)");
  EXPECT_FALSE(NeedsFieldDisplayText(total, true));
  total->SetCurrency(true);
  EXPECT_TRUE(NeedsFieldDisplayText(total, false));
  total->SetCurrency(false);
  total->SetDisplayFormat(u"0.00");
  EXPECT_TRUE(NeedsFieldDisplayText(total, false));
}

TEST(cxDBAdapterRegistry, MostSpecificRegisteredClassInEitherRegistrationOrder) {
  for (bool baseFirst : {true, false}) {
    TcxDBAdapterList list;
    if (baseFirst) {
      list.RegisterAdapter(TChkDc1BaseSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
      list.RegisterAdapter(TChkDc1MiddleSet::StaticClass(), TChkDc1AdapterA::StaticClass());
    } else {
      list.RegisterAdapter(TChkDc1MiddleSet::StaticClass(), TChkDc1AdapterA::StaticClass());
      list.RegisterAdapter(TChkDc1BaseSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
    }
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->DataSetClass(), TChkDc1BaseSet::StaticClass()) << baseFirst;
    int index = -1;
    ASSERT_TRUE(list.FindAdapter(TChkDc1LeafSet::StaticClass(), index)) << baseFirst;
    EXPECT_EQ(list.Items(index)->ClassType(), TChkDc1AdapterA::StaticClass()) << baseFirst;
    ASSERT_TRUE(list.FindAdapter(TChkDc1BaseSet::StaticClass(), index));
    EXPECT_EQ(list.Items(index)->DataSetClass(), TChkDc1BaseSet::StaticClass());
    EXPECT_FALSE(list.FindAdapter(TMemoryDataSet::StaticClass(), index));

    // Only the exact adapter class of that dataset class goes.
    list.UnregisterAdapter(TChkDc1MiddleSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
    EXPECT_EQ(list.Count(), 2);
    list.UnregisterAdapter(TChkDc1MiddleSet::StaticClass(), TChkDc1AdapterA::StaticClass());
    ASSERT_EQ(list.Count(), 1);
    ASSERT_TRUE(list.FindAdapter(TChkDc1LeafSet::StaticClass(), index));
    EXPECT_EQ(list.Items(index)->DataSetClass(), TChkDc1BaseSet::StaticClass());
  }
}

}  // namespace dbAggregateAdapters
