// A sub-item's detaching bar index clamped to the manager's bars and following the bar it names.
#include <gtest/gtest.h>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/Forms.h"

namespace {

TEST(BarSubItemDetachingBar, OutOfTheBarsIsNoneAndTheBarGoingClearsIt) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  auto* sub = new TdxBarSubItem(&form);
  sub->SetDetachingBar(0);
  EXPECT_EQ(sub->DetachingBar(), -1);  // a manager without bars
  manager->Bars()->Add();
  manager->Bars()->Add();
  const std::pair<int, int> setToRead[] = {{1, 1}, {2, -1}, {0, 0}, {-2, -1}, {-1, -1}};
  for (auto [set, read] : setToRead) {
    sub->SetDetachingBar(set);
    EXPECT_EQ(sub->DetachingBar(), read) << set;
  }
  sub->SetDetachingBar(1);
  delete manager->Bars()->Items(0);
  EXPECT_EQ(sub->DetachingBar(), 0);
  delete manager->Bars()->Items(0);
  EXPECT_EQ(sub->DetachingBar(), -1);
  sub->SetBarSize(-4);
  EXPECT_EQ(sub->BarSize(), 0);
}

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
