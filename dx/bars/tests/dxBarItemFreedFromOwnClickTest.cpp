// An item that frees itself from its own click, on a toolbar or in a menu, leaves the bars usable.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace item_freed_from_click {

struct TPlace {
  const char* name;
  bool inMenu;
};

class DxBarItemFreedFromClickTest : public DxBarUiTest, public testing::WithParamInterface<TPlace> {};

TEST_P(DxBarItemFreedFromClickTest, ItemFreedFromItsOwnClickLeavesBarsUsable) {
  TdxBar* bar = MakeFloatingBar(200, 300, {u"Keep"});
  auto* doomed = new TdxBarButton(form);
  doomed->SetCaption(u"Doomed");
  doomed->SetCategory(0);
  TdxBarSubItem* sub = nullptr;
  if (GetParam().inMenu) {
    sub = new TdxBarSubItem(form);
    sub->SetCaption(u"Menu");
    sub->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(sub);
    sub->ItemLinks()->Add()->SetItem(doomed);
  } else {
    bar->ItemLinks()->Add()->SetItem(doomed);
  }
  Pump();
  int clicks = 0;
  // The handler frees the very closure that runs it: nothing captured is read after the delete.
  int* count = &clicks;
  doomed->OnClick = [count](TObject* Sender) {
    ++*count;
    delete Sender;
  };
  if (sub) {
    ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
    ASSERT_GT(sub->ItemLinks()->Count(), 0);
    ClickAt(CentreOf(ScreenRectOf(sub->ItemLinks()->Items(0))));
  } else {
    ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
  }
  EXPECT_EQ(1, clicks);
  EXPECT_TRUE(exceptions.empty());
  // The remaining button still clicks.
  int keepClicks = 0;
  bar->ItemLinks()->Items(0)->Item()->OnClick = [&](TObject*) { ++keepClicks; };
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  EXPECT_EQ(1, keepClicks);
}

INSTANTIATE_TEST_SUITE_P(Places, DxBarItemFreedFromClickTest,
                         testing::Values(TPlace{"OnToolbar", false}, TPlace{"InMenu", true}),
                         [](const testing::TestParamInfo<TPlace>& I) { return I.param.name; });

}  // namespace item_freed_from_click
