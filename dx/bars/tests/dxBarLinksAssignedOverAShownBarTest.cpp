// Links assigned over a shown toolbar while the mouse rests on one of its old links: the copies
// keep their own values, a hidden link stays hidden with its separator on the next shown one, and
// the hint pending for the replaced link shows nothing stale.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace links_assigned_over_a_shown_bar {

class DxBarLinksAssignedOverAShownBarTest : public DxBarUiTest {};

TEST_F(DxBarLinksAssignedOverAShownBarTest, CopiesKeepTheirOwnValuesAndNoStaleHintShows) {
  TdxBar* target = MakeFloatingBar(200, 300, {u"Old"});
  target->ItemLinks()->Items(0)->Item()->SetHint(u"Old hint");

  TdxBar* source = manager->Bars()->Add();
  TdxBarButton* a = AddButton(source, u"A");
  TdxBarButton* b = AddButton(source, u"B", true);
  TdxBarButton* c = AddButton(source, u"C");
  c->SetHint(u"C hint");
  source->ItemLinks()->Items(0)->SetUserCaption(u"Mine");
  source->ItemLinks()->Items(1)->SetVisible(false);

  MoveTo(CentreOf(ScreenRectOf(target->ItemLinks()->Items(0))));
  clock->Advance(500);  // the hint of "Old" is pending
  target->ItemLinks()->Assign(source->ItemLinks());
  Pump();

  TdxBarItemLinks* links = target->ItemLinks();
  ASSERT_EQ(links->Count(), 3);
  EXPECT_EQ(links->Items(0)->Item(), a);
  EXPECT_EQ(links->Items(1)->Item(), b);
  EXPECT_EQ(links->Items(2)->Item(), c);
  EXPECT_EQ(links->Items(0)->Caption(), u"Mine");
  EXPECT_TRUE(links->Items(0)->UserDefine().Contains(udCaption));
  EXPECT_FALSE(links->Items(1)->Visible());
  EXPECT_EQ(links->VisibleItems(), (std::vector<TdxBarItemLink*>{links->Items(0), links->Items(2)}));
  EXPECT_TRUE(links->Items(2)->BeginGroup());
  EXPECT_EQ(links->Items(1)->Control(), nullptr);
  EXPECT_NE(links->Items(0)->Control(), nullptr);
  EXPECT_NE(links->Items(2)->Control(), nullptr);

  clock->Advance(1000);
  Pump();
  TdxBarHintWindow* hint = BarHintWindow();
  if (hint && hint->Showing()) {
    EXPECT_NE(hint->HintText(), u"Old hint");
  }

  // The copies answer the mouse: the hint of the link now under it.
  MoveTo(CentreOf(ScreenRectOf(links->Items(2))));
  clock->Advance(1100);
  Pump();
  ASSERT_NE(BarHintWindow(), nullptr);
  EXPECT_TRUE(BarHintWindow()->Showing());
  EXPECT_EQ(BarHintWindow()->HintText(), u"C hint");
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace links_assigned_over_a_shown_bar
