// Alt and the accelerated letter of an edit or combo field on a toolbar: it reaches the field only
// while its caption is shown there and it is enabled, whichever was set after the bar was shown.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarWinControl.h"

namespace {

class BarFieldAccelerator : public ShownToolbarTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    AddItem<TdxBarButton>(u"Go");
    if (GetParam())
      field = AddItem<TdxBarCombo>(u"&Query");
    else
      field = AddItem<TdxBarEdit>(u"&Query");
    SetForegroundWindow(form->Handle());
    Pump();
  }
  bool FieldFocused() const {
    auto* control = static_cast<TdxBarWinControl*>(bar->ItemLinks()->Items(1)->Control());
    return control && control->Focused();
  }
  void LeaveField() {
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_FALSE(FieldFocused());
  }
  TdxBarEdit* field = nullptr;
};

TEST_P(BarFieldAccelerator, OnlyAShownCaptionOfAnEnabledFieldIsAccelerated) {
  struct Step {
    const char* name;
    bool showCaption, enabled, reached;
  };
  const Step steps[] = {{"caption hidden", false, true, false},
                        {"caption shown", true, true, true},
                        {"caption shown, disabled", true, false, false},
                        {"caption hidden again", false, true, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    field->SetShowCaption(step.showCaption);
    field->SetEnabled(step.enabled);
    Pump();
    Key('Q', 4);
    EXPECT_EQ(FieldFocused(), step.reached);
    LeaveField();
  }
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(EditAndCombo, BarFieldAccelerator, testing::Bool());

}  // namespace
