// The stand-alone check box left with a value its OnValidate refuses, by Tab and by a click on
// another control, and its mouse enter and leave events.
#include <string>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/testing/IdleStep.h"

namespace check_leaving {

// Two boxes stand on one shown form, the first with the focus, and each test tries to leave it or
// moves the mouse across it. Leaving a changed box asks OnValidate: a refusal keeps the focus and
// raises the handler's text as an error, which the fixture gathers in exceptions_. Hover events
// come from the idle step, so those moves are followed by RunUntilIdle.
class CheckLeaving : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    form_ = MakeForm();
    box_ = NewBox(20);
    other_ = NewBox(60);
    form_->Show();
    // Focus is set after Show, and box_ was created before other_, so Tab leads from the first to
    // the second.
    box_->SetFocus();
    Pump();
  }
  TdxCheckEdit* NewBox(int Top) {
    auto* c = new TdxCheckEdit(form_);
    c->SetParent(form_);
    c->SetBounds(20, Top, 150, 21);
    c->SetCaption(u"Box");
    return c;
  }
  TForm* form_ = nullptr;
  TdxCheckEdit* box_ = nullptr;
  TdxCheckEdit* other_ = nullptr;
};

TEST_F(CheckLeaving, ARefusedValueKeepsTheFocusOnTheBoxForTabAndForAClickElsewhere) {
  bool accept = false;
  int asked = 0;
  // accept is captured by reference, so the same handler refuses at first and lets the value
  // through once the flag is turned.
  box_->OnValidate = [&](TObject* Sender, String& ErrorText, bool& Accept) {
    EXPECT_EQ(Sender, box_);
    ++asked;
    ErrorText = u"Отметка не допускается";
    Accept = accept;
  };
  // The value has to change first, since an unchanged box is left without asking.
  Key(VK_SPACE);
  ASSERT_EQ(box_->State(), cbsChecked);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), box_->Handle());
  Click(other_, 60, 10);
  EXPECT_EQ(GetFocus(), box_->Handle());
  EXPECT_EQ(other_->State(), cbsUnchecked) << "the click did not reach the other box";
  // One question for Tab and one for the click; a refused attempt does not ask twice.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(exceptions_, (std::vector<std::string>{"Отметка не допускается", "Отметка не допускается"}));
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(box_->State(), cbsChecked) << "the value stays as it was";

  accept = true;
  // The refused value is still pending, so leaving asks a third time although nothing was toggled
  // in between.
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), other_->Handle());
  EXPECT_EQ(asked, 3);
}

TEST_F(CheckLeaving, AnUnchangedBoxIsLeftWithoutAsking) {
  int asked = 0;
  box_->OnValidate = [&](TObject*, String&, bool& Accept) {
    ++asked;
    // The handler would refuse, so focus reaching the other box also shows that it was not
    // consulted.
    Accept = false;
  };
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), other_->Handle());
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(exceptions_.empty());
}

TEST_F(CheckLeaving, TheMouseEnteringAndLeavingFiresEachEventOnceWithTheBox) {
  std::vector<std::string> events;
  box_->OnMouseEnter = [&](TObject* Sender) {
    EXPECT_EQ(Sender, box_);
    events.push_back("enter");
  };
  box_->OnMouseLeave = [&](TObject* Sender) {
    EXPECT_EQ(Sender, box_);
    events.push_back("leave");
  };
  // The application's idle step tells controls of the mouse coming and going.
  SimulateMouseMove(At(box_, 30, 10));
  RunUntilIdle();
  // A second move inside the same box must not add another "enter" to the list.
  SimulateMouseMove(At(box_, 40, 12));
  RunUntilIdle();
  EXPECT_TRUE(box_->Selected());
  SimulateMouseMove(At(other_, 30, 10));
  RunUntilIdle();
  EXPECT_FALSE(box_->Selected());
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
}

}  // namespace check_leaving
