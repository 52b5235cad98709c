// The process-wide list of bar managers.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"

// A list freed with managers still in it frees each of them once, also when a freed manager cannot
// remove itself from that list (it only knows the process-wide one).
TEST(DxBarManagerListTest, FreeingTheListFreesEachManagerStillInItOnce) {
  auto first = std::make_unique<TForm>(nullptr);
  auto second = std::make_unique<TForm>(nullptr);
  {
    TdxBarManagerList list;
    list.Add(new TdxBarManager(first.get()));
    list.Add(new TdxBarManager(second.get()));
    EXPECT_EQ(list.Count(), 2);
  }
  EXPECT_EQ(first->ComponentCount(), 0);
  EXPECT_EQ(second->ComponentCount(), 0);
  // The forms take a manager again: the freed ones left the process-wide list too.
  EXPECT_NO_THROW(new TdxBarManager(first.get()));
}
