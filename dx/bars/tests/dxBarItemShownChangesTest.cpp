// Properties of an item changed while its bar is shown reach the screen without a forced repaint,
// and an item that frees itself from its own click leaves the bars usable.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace item_shown_changes {

using DxBarItemShownChangesTest = DxBarUiTest;

struct TChange {
  const char* name;
  std::function<void(TdxBarButton*)> change;
  std::function<void(TdxBarButton*)> undo;
};

TEST_F(DxBarItemShownChangesTest, ChangeOnAShownBarIsSeenAndUndoRestoresThePixels) {
  const TChange changes[] = {
      {"hidden", [](TdxBarButton* B) { B->SetVisible(ivNever); },
       [](TdxBarButton* B) { B->SetVisible(ivAlways); }},
      {"shown only in customizing", [](TdxBarButton* B) { B->SetVisible(ivInCustomizing); },
       [](TdxBarButton* B) { B->SetVisible(ivAlways); }},
      {"disabled", [](TdxBarButton* B) { B->SetEnabled(false); },
       [](TdxBarButton* B) { B->SetEnabled(true); }},
      {"caption", [](TdxBarButton* B) { B->SetCaption(u"Wide"); },
       [](TdxBarButton* B) { B->SetCaption(u"Bb"); }},
  };
  // Docked, so that the bar's width does not follow its items (a floating bar keeps a narrowed width).
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  for (const char16_t* caption : {u"Aa", u"Bb", u"Cc"}) AddButton(bar, caption);
  bar->SetVisible(true);
  Pump();
  auto* middle = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  const POINT origin = form->ClientToScreen(POINT{0, 0});
  const RECT area{origin.x, origin.y, origin.x + 300, origin.y + 40};
  const std::vector<unsigned> before = SeenPixels(area);
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.name);
    c.change(middle);
    Pump();
    EXPECT_NE(before, SeenPixels(area));
    c.undo(middle);
    Pump();
    EXPECT_EQ(before, SeenPixels(area));
  }
}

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

}  // namespace item_shown_changes
