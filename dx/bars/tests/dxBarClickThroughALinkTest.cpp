// What an item sees of the click a bar window runs: the link it came through, the pressed look of
// its control, and both undone after the click, also when the click handler fails.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include "dx/bars/dxBarItemControl.h"
#include "platform/rtl/Exceptions.h"

namespace {

class BarClickThroughALink : public ShownToolbarTest {};

TEST_F(BarClickThroughALink, TheClickKnowsItsLinkAndThePressedLookFollowsUnclickAfterDoing) {
  auto* save = AddItem<TdxBarButton>(u"Save");
  AddItem<TdxBarButton>(u"Other");
  // The same item a second time on the bar: the link clicked is the one reported.
  bar->ItemLinks()->Add()->SetItem(save);
  Pump();
  TdxBarItemLink* second = bar->ItemLinks()->Items(2);

  struct Seen {
    TdxBarItemLink* link;
    bool pressed;
  };
  std::vector<Seen> seen;
  save->OnClick = [&](TObject*) {
    TdxBarItemLink* link = save->ClickItemLink();
    seen.push_back({link, link && link->Control() && link->Control()->Pressed()});
  };
  ClickAt(Centre(second));
  save->SetUnclickAfterDoing(false);
  ClickAt(Centre(bar->ItemLinks()->Items(0)));
  save->Click();  // a shortcut's way: no link

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].link, second);
  EXPECT_TRUE(seen[0].pressed);
  EXPECT_EQ(seen[1].link, bar->ItemLinks()->Items(0));
  EXPECT_FALSE(seen[1].pressed);
  EXPECT_EQ(seen[2].link, nullptr);
  EXPECT_EQ(save->ClickItemLink(), nullptr);
}

TEST_F(BarClickThroughALink, AFailingClickIsReportedAndLeavesNothingPressedOrLinked) {
  auto* save = AddItem<TdxBarButton>(u"Save");
  auto* other = AddItem<TdxBarButton>(u"Other");
  save->OnClick = [](TObject*) { throw Exception(u"disk full"); };
  int otherClicks = 0;
  other->OnClick = [&](TObject*) { ++otherClicks; };
  ClickAt(Centre(bar->ItemLinks()->Items(0)));
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0], u"disk full");
  EXPECT_EQ(save->ClickItemLink(), nullptr);
  EXPECT_FALSE(bar->ItemLinks()->Items(0)->Control()->Pressed());
  ClickAt(Centre(bar->ItemLinks()->Items(1)));
  EXPECT_EQ(otherClicks, 1);
}

}  // namespace
