// A filter control freed while the user is in the middle of something in it: a chooser dropped
// down, the row menu open. Nothing freed is reached afterwards (the sanitizers
// watch), and typing goes on working in the edit beside it.
#include <gtest/gtest.h>

#include <functional>

#include "cx/grid/tests/cxFilterControlFixture.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxFilterControlFreedWhileEditingTest : public FilterControlTest {
 protected:
  void SetUp() override {
    FilterControlTest::SetUp();
    other_ = Add<TEdit>(form_, 8, 300, 200, 24);
    Link();
    Show();
    filter_->SetFocus();
    Pump();
    Key(VK_INSERT);
    ASSERT_EQ(filter_->FocusedPart(), fhtItem);
  }
  // The control goes; the form and the edit beside it go on.
  void FreeControlAndTypeElsewhere() {
    delete filter_;
    filter_ = nullptr;
    Pump();
    other_->SetFocus();
    Pump();
    SimulateText(u"ok");
    Pump();
    EXPECT_EQ(StringToUtf8(other_->Text()), "ok");
  }

  TEdit* other_ = nullptr;
};

TEST_F(CxFilterControlFreedWhileEditingTest, WithTheItemChooserDroppedDown) {
  Key(VK_RETURN);
  ASSERT_EQ(filter_->EditingMode(), femItem);
  ASSERT_TRUE(filter_->ChoiceBox()->DroppedDown());
  FreeControlAndTypeElsewhere();
}

// Opened by Enter on the row button or by a click on it.
TEST_F(CxFilterControlFreedWhileEditingTest, FromInsideTheOpenRowMenu) {
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "click" : "Enter");
    if (!filter_) {
      filter_ = new TcxFilterControl(form_);
      filter_->SetParent(form_);
      filter_->SetBounds(8, 8, 480, 260);
      Link();
      filter_->SetFocus();
      Pump();
      Key(VK_INSERT);
    }
    Key(VK_LEFT);
    ASSERT_EQ(filter_->FocusedPart(), fhtRowButton);
    const RECT button = filter_->FocusedRow()->ButtonRect;
    const POINT press = At(filter_, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    bool menuWasOpen = false;
    ScriptModalLoop({{30, [this, &menuWasOpen] {
                        menuWasOpen = filter_->EditingMode() == femRowMenu;
                        delete filter_;
                        filter_ = nullptr;
                      }},
                     {200, [] { SimulateKeyPress(VK_ESCAPE); }}});
    if (byClick) {
      clock_->Advance(1000);
      SimulateMouseDown(TSimButton::Left, press);
    } else {
      SimulateKeyPress(VK_RETURN);
    }
    for (int i = 0; i < 20; ++i) SimulateMouseMove(POINT{press.x + i % 2, press.y});
    Pump();
    SimulateMouseUp(TSimButton::Left, press);
    Pump();
    EndScript();
    EXPECT_TRUE(menuWasOpen);
    ASSERT_EQ(filter_, nullptr);
    FreeControlAndTypeElsewhere();
  }
}

}  // namespace
