// A link whose item is of a class nobody registered shows no control: the bar's keys step over it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// A button class of the program's own that nobody registered.
class TLinkWithoutControlButton : public TdxBarButton {
  TRENVIK_CLASS(TLinkWithoutControlButton, TdxBarButton);

 public:
  explicit TLinkWithoutControlButton(TComponent* AOwner) : TdxBarButton(AOwner) {}
};
TRENVIK_IMPLEMENT_CLASS(TLinkWithoutControlButton)

class DxBarLinkWithoutControlTest : public DxBarUiTest {};

TEST_F(DxBarLinkWithoutControlTest, TheKeysStepOverALinkOfAnUnregisteredClass) {
  TdxBar* bar = MakeFloatingBar(300, 300, {u"Plain"});
  auto* own = new TLinkWithoutControlButton(form);
  own->SetCaption(u"&Own");
  int ownClicks = 0;
  own->OnClick = [&](TObject*) { ++ownClicks; };
  TdxBarItemLink* ownLink = bar->ItemLinks()->Add();
  ownLink->SetItem(own);
  AddButton(bar, u"Other");
  Pump();
  EXPECT_EQ(GetItemControlClass(own), nullptr);
  EXPECT_EQ(GetItemControlClass(bar->ItemLinks()->Items(0)->Item()), TdxBarButtonControl::StaticClass());
  ASSERT_EQ(ownLink->Control(), nullptr);
  TdxBarItemControl* plain = bar->ItemLinks()->Items(0)->Control();
  TdxBarItemControl* other = bar->ItemLinks()->Items(2)->Control();
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(other, nullptr);

  bar->Control()->EnterMenuMode(nullptr);
  EXPECT_EQ(bar->Control()->SelectedControl(), plain);
  Key(VK_RIGHT);
  EXPECT_EQ(bar->Control()->SelectedControl(), other);
  Key(VK_LEFT);
  EXPECT_EQ(bar->Control()->SelectedControl(), plain);
  Key(VK_END);
  EXPECT_EQ(bar->Control()->SelectedControl(), other);
  // Its accelerator has nothing to select or run.
  Key('O');
  EXPECT_EQ(ownClicks, 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
