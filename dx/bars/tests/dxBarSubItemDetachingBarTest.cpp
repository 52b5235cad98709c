// A sub-item freed before the bar it names as its detaching bar: the bar going later touches only
// the sub-items still there.
#include <gtest/gtest.h>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/Forms.h"

namespace {

TEST(BarSubItemDetachingBar, SubItemFreedBeforeItsBar) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  manager->Bars()->Add();
  auto* first = new TdxBarSubItem(&form);
  auto* second = new TdxBarSubItem(&form);
  first->SetDetachingBar(0);
  second->SetDetachingBar(0);
  delete first;
  delete manager->Bars()->Items(0);
  EXPECT_EQ(second->DetachingBar(), -1);
}

}  // namespace
