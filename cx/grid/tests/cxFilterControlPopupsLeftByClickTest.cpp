// The filter control's row menu and its choosers opened by a click and shown on the screen, then
// left by a click elsewhere: nothing is taken, the control is back to no editing.
#include <string>

#include "cx/grid/tests/cxFilterControlFixture.h"
#include "platform/forms/MenuLoop.h"

// Row 0 of the control is the root group and row 1 the condition "Name equals Ann". The tests
// index these two rows directly, so a second filter item, or another one in its place, would break
// their casts and counts.
class FilterControlPopupsLeftByClickTest : public FilterControlTest {
 protected:
  // The condition goes into the view's filter before the control is linked and shown, so both
  // tests of a click elsewhere start from two rows.
  void SetUp() override {
    FilterControlTest::SetUp();
    ViewFilter()->AddItem(nullptr, name_, foEqual, Variant(String(u"Ann")), u"Ann");
    Link();
    Show();
  }
  // A point of the form that no part of the control covers.
  POINT Elsewhere() const { return form_->ClientToScreen(POINT{500, 300}); }
};

TEST_F(FilterControlPopupsLeftByClickTest, RowMenuIsShownAndAClickElsewhereAddsNothing) {
  const RECT button = filter_->Rows(1)->ButtonRect;
  const POINT underMenu = At(filter_, button.left + 12, button.bottom + 8);
  bool menuShown = false;
  HWND windowUnderMenu = nullptr;
  // The steps are handed over before the click because the menu runs a loop of its own: while it
  // is open, the lines after ClickPart can't act. What the first step sees is kept in locals and
  // checked once the loop has ended.
  ScriptModalLoop({{100,
                    [&] {
                      menuShown = MenuLoopActive();
                      windowUnderMenu = WindowFromPoint(underMenu);
                      SimulateMouseMove(Elsewhere());
                    }},
                   {150, [&] { SimulateClick(TSimButton::Left, Elsewhere()); }}});
  ClickPart(button);
  Pump();
  EndScript();
  EXPECT_TRUE(menuShown);
  EXPECT_NE(filter_->Handle(), windowUnderMenu) << "the menu covers the control below the button";
  EXPECT_FALSE(MenuLoopActive());
  EXPECT_EQ(femNone, filter_->EditingMode());
  // Still the root and Ann; a menu entry taken by the second click could have added a row.
  EXPECT_EQ(2, filter_->RowCount());
}

TEST_F(FilterControlPopupsLeftByClickTest, ChoosersDropDownAndAClickElsewhereKeepsTheirPart) {
  struct {
    const char* Name;
    // A function rather than a stored rectangle, so that the place is read from the rows as they
    // stand when the case runs, after the earlier cases have opened and closed their choosers.
    RECT (*Part)(TcxCustomFilterControl*);
    TcxFilterControlEditingMode Mode;
  } const cases[] = {
      {"operator", [](TcxCustomFilterControl* c) { return static_cast<TcxConditionViewInfo*>(c->Rows(1))->OperatorRect; },
       femOperator},
      {"item", [](TcxCustomFilterControl* c) { return static_cast<TcxConditionViewInfo*>(c->Rows(1))->ItemRect; },
       femItem},
      {"boolean operator", [](TcxCustomFilterControl* c) { return static_cast<TcxGroupViewInfo*>(c->Rows(0))->BoolOperatorRect; },
       femBoolOperator},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ClickPart(c.Part(filter_));
    EXPECT_EQ(c.Mode, filter_->EditingMode());
    ASSERT_TRUE(filter_->ChoiceBox()->DroppedDown());
    TcxCustomEditPopupWindow* popup = filter_->ChoiceBox()->PopupWindow();
    ASSERT_NE(nullptr, popup);
    // DroppedDown tells only the chooser's state; the window itself is asked as well, since a list
    // may count as dropped without being on the screen.
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    // The highlight moves off the current entry; the click elsewhere must not take it.
    Key(VK_DOWN);
    Key(VK_DOWN);
    SimulateClick(TSimButton::Left, Elsewhere());
    Pump();
    EXPECT_FALSE(filter_->ChoiceBox()->DroppedDown());
    EXPECT_EQ(femNone, filter_->EditingMode());
    // All three parts are checked whichever chooser was open, so a highlight taken by the wrong
    // part shows too. It also means that the next case starts from the same condition.
    EXPECT_EQ("Name", StringToUtf8(Condition(1)->ItemText()));
    EXPECT_EQ(fcopEqual, Condition(1)->Operator());
    EXPECT_EQ(fgkAnd, Group(0)->BoolOperator());
    EXPECT_FALSE(IsWindowVisible(filter_->ChoiceBox()->Handle()));
  }
}

TEST_F(FilterControlPopupsLeftByClickTest, OperatorListShowsItsEntriesOnTheScreen) {
  ClickPart(Condition(1)->OperatorRect);
  ASSERT_TRUE(filter_->ChoiceBox()->DroppedDown());
  TcxCustomEditPopupWindow* popup = filter_->ChoiceBox()->PopupWindow();
  const RECT r = popup->ClientRect();
  const std::vector<TColor> pixels = ScreenPixels(popup, r);
  // The last pixel of the client area stands for the background, which holds only while no text or
  // other drawing reaches that corner. Every pixel of another colour counts as ink.
  const TColor background = pixels.back();
  int inked = 0;
  for (TColor p : pixels) inked += p != background;
  EXPECT_GT(inked, 200) << "the list draws its operator texts";
  Key(VK_ESCAPE);
  EXPECT_EQ(femNone, filter_->EditingMode());
  EXPECT_EQ(fcopEqual, Condition(1)->Operator());
}
