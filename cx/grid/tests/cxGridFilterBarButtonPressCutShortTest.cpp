// A press on a filter bar button that the user takes back (released elsewhere, the capture lost to
// another form) must not run the button, and must leave it drawn as before the press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace filter_bar_press_cut_short {

class CxGridFilterBarButtonPressCutShortTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 300, 240);
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->BeginUpdate();
    filter->AddItem(nullptr, view_->DataController()->GetItem(Column(u"CITY")->Index()), foEqual,
                    Variant(String(u"Oslo")), u"Oslo");
    filter->SetActive(true);
    filter->EndUpdate();
    Pump();
  }

  TcxGridFilterViewInfo* Bar() {
    return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->FilterViewInfo();
  }
  // Index 0 is the close button, 1 the activate button (their creation order).
  RECT ButtonBounds(int AIndex) { return Bar()->ButtonsViewInfo()->Items(AIndex)->Bounds; }
  static POINT Middle(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  std::vector<TColor> BarPixels() { return ScreenPixels(view_->Site(), Bar()->Bounds); }
  int BarWidth() { return static_cast<int>(Bar()->Bounds.right - Bar()->Bounds.left); }
  bool FilterActive() { return view_->DataController()->Filter()->Active(); }
  bool FilterEmpty() { return view_->DataController()->Filter()->IsEmpty(); }
};

struct TCutShortCase {
  const char* name;
  int button;
  // Runs with the button held down; the test then releases it over the button's middle.
  std::function<void()> cut;
};

TEST_F(CxGridFilterBarButtonPressCutShortTest, ReleaseOverTheButtonRunsIt) {
  ASSERT_TRUE(Bar()->Visible());
  const POINT close = Middle(ButtonBounds(0));
  Click(view_->Site(), close.x, close.y);
  EXPECT_TRUE(FilterEmpty());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 5);
}

TEST_F(CxGridFilterBarButtonPressCutShortTest, TakenBackPressRunsNothingAndRedrawsTheButton) {
  ASSERT_TRUE(Bar()->Visible());
  const std::vector<TCutShortCase> cases = {
      {"close: released beside the bar", 0,
       [this] {
         MoveTo(view_->Site(), 150, 30);
         Up(view_->Site(), 150, 30);
       }},
      {"activate: released beside the bar", 1,
       [this] {
         MoveTo(view_->Site(), 150, 30);
         Up(view_->Site(), 150, 30);
       }},
      {"close: capture lost to another form", 0,
       [this] {
         TForm* other = MakeForm(600, 500, 200, 100);
         other->Show();
         Pump();
       }},
      {"activate: capture lost to another form", 1,
       [this] {
         TForm* other = MakeForm(600, 500, 200, 100);
         other->Show();
         Pump();
       }},
  };
  for (const TCutShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    view_->Site()->SetFocus();
    Pump();
    const POINT p = Middle(ButtonBounds(c.button));
    MoveTo(view_->Site(), p.x, p.y);
    // The button left by the previous case loses its hot look on the next mouse-leave poll.
    Advance(100);
    const std::vector<TColor> hot = BarPixels();
    clock_->Advance(1000);
    Down(view_->Site(), p.x, p.y);
    c.cut();
    // The mouse comes back over the button and is released there (a no-op after a release elsewhere).
    MoveTo(view_->Site(), p.x, p.y);
    Up(view_->Site(), p.x, p.y);
    // A release ends hot tracking until the mouse moves again.
    MoveTo(view_->Site(), p.x + 1, p.y);
    Advance(100);
    EXPECT_FALSE(FilterEmpty());
    EXPECT_TRUE(FilterActive());
    EXPECT_EQ(view_->DataController()->GetRowCount(), 3);
    EXPECT_EQ(PixelDifference(hot, BarPixels(), BarWidth()), "none");
  }
}

// Data changing while a button is held makes the layout again: the new buttons are not pressed and
// the mouse is let go, so later moves and the release reach a live layout.
TEST_F(CxGridFilterBarButtonPressCutShortTest, LayoutMadeAgainUnderAHeldButtonLetsTheMouseGo) {
  const POINT p = Middle(ButtonBounds(0));
  clock_->Advance(1000);
  Down(view_->Site(), p.x, p.y);
  ASSERT_NE(view_->Site()->MouseCaptureObject(), nullptr);
  view_->OptionsView()->SetIndicator(true);
  Pump();
  EXPECT_EQ(view_->Site()->MouseCaptureObject(), nullptr);
  MoveTo(view_->Site(), p.x + 1, p.y);
  Up(view_->Site(), p.x + 1, p.y);
  EXPECT_FALSE(FilterEmpty());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 3);
}

}  // namespace filter_bar_press_cut_short
