// The filter control's drawing on a control already shown: linking it shows the rows, and each
// drawing setting changed then draws as when set before showing.
#include <functional>
#include <string>
#include <vector>

#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace {

// Compares the screen pixels of two filter controls on the same view: one gets a setting after it
// is shown, the other the same setting while still hidden. SetUp fills the view's filter first and
// links the shown control last, so the linking has to bring in the rows. AddControl makes the
// further controls, linked to that same view, and the second test looks at the rows of the control
// linked in SetUp.
class CxFilterControlDrawingTest : public CxShownFilterControlTest {
 protected:
  void SetUp() override {
    CxShownFilterControlTest::SetUp();
    // City is Oslo and (Surname is Kim or ID is 2).
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(filter->Root(), Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
    TcxFilterCriteriaItemList* either = filter->Root()->AddItemList(fgkOr);
    filter->AddItem(either, Column(u"SURNAME"), foEqual, Variant(String(u"Kim")), u"Kim");
    filter->AddItem(either, Column(u"ID"), foEqual, Variant(2), u"2");
    control_->SetLinkComponent(view_);
    Pump();
  }
  // Visibility is set before the parent, so a control made hidden does not appear with its default
  // settings. Fixed font and size make two such controls comparable pixel by pixel.
  TcxFilterControl* AddControl(int ALeft, bool AVisible) {
    auto* control = new TcxFilterControl(form_);
    control->SetVisible(AVisible);
    control->SetParent(form_);
    control->SetBounds(ALeft, 0, 380, 250);
    control->Font()->SetName(kFixedTestFontName);
    control->Font()->SetHeight(-16);
    control->SetLinkComponent(view_);
    return control;
  }
};

TEST_F(CxFilterControlDrawingTest, ASettingChangedOnTheShownControlDrawsAsWhenSetBeforeShowing) {
  // Wide enough for two controls side by side, at 0 to 380 and at 400 to 780.
  form_->SetBounds(0, 0, 800, 300);
  control_->SetBounds(0, 0, 380, 250);
  struct Case {
    const char* name;
    std::function<void(TcxFilterControl*)> apply;
  };
  const Case cases[] = {
      {"disabled", [](TcxFilterControl* c) { c->SetEnabled(false); }},
      {"taller item font", [](TcxFilterControl* c) { c->FontItem()->SetHeight(-26); }},
      {"value font colour", [](TcxFilterControl* c) { c->FontValue()->SetColor(clMaroon); }},
      {"bold operator font", [](TcxFilterControl* c) { c->FontCondition()->SetStyle(TFontStyles{fsBold}); }},
      {"no level lines", [](TcxFilterControl* c) { c->SetShowLevelLines(false); }},
      {"colour", [](TcxFilterControl* c) { c->SetColor(clYellow); }},
      {"control font", [](TcxFilterControl* c) { c->Font()->SetHeight(-20); }},
  };
  for (const Case& c : cases) {
    TcxFilterControl* after = AddControl(0, true);
    // The control has to be drawn with its old settings first; otherwise the change would not test
    // a redraw.
    Pump();
    c.apply(after);
    TcxFilterControl* before = AddControl(400, false);
    c.apply(before);
    before->SetVisible(true);
    Pump();
    // One rectangle serves both controls, as both are 380 by 250.
    const RECT R = after->ClientRect();
    EXPECT_EQ(PixelDifference(ScreenPixels(after, R), ScreenPixels(before, R), R.right), "none") << c.name;
    // Each pair goes before the next case, which puts its own controls in the same two places.
    delete after;
    delete before;
    Pump();
  }
}

TEST_F(CxFilterControlDrawingTest, LinkingTheShownControlLaysOutAndShowsTheViewsRows) {
  // Linked in SetUp, after the control was shown.
  auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1));
  // Rows(1) follows the root and should be the City condition; a group row there would make the
  // cast null.
  ASSERT_NE(condition, nullptr);
  ASSERT_FALSE(condition->Values().empty());
  EXPECT_FALSE(IsRectEmpty(&condition->Values()[0].Rect));
  EXPECT_TRUE(RectHasColor(condition->ItemRect, clGreen));
  EXPECT_TRUE(RectHasColor(condition->OperatorRect, clNavy));
}

}  // namespace
