// A press cut short before the button comes up, on a control whose own window holds the mouse (the
// edits' native window, the date and time picker) as on one the framework holds it for (a panel):
// the release clicks nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/win/Input.h"

namespace {
// A form owned by another, as a drop-down is by the form it drops from.
class TOwnedForm : public TForm {
 public:
  explicit TOwnedForm(TForm* AOwnerForm) : TForm(nullptr), ownerForm_(AOwnerForm) {}

 protected:
  void CreateParams(TCreateParams& Params) override {
    TForm::CreateParams(Params);
    Params.WndParent = ownerForm_->Handle();
  }

 private:
  TForm* ownerForm_;
};
}  // namespace

class PressCutShortTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    other = MakeForm(600, 400, 200, 150);
    other->Show();
    form->Show();
    SetActiveWindow(form->Handle());
    Pump();
  }

  // The clicks a press at (8, 8) of the control fires, cut short by Interrupt between the press and
  // the release (nothing when empty), the pointer moving on the control and the release where the
  // press was.
  int ClicksOfAPress(TControl* c, const std::function<void()>& Interrupt) {
    int clicks = 0;
    c->OnClick = [&clicks](TObject*) { ++clicks; };
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, At(c, 8, 8));
    Pump();
    SimulateMouseMove(At(c, 10, 9));
    Pump();
    if (Interrupt) {
      Interrupt();
      Pump();
    }
    // The hand goes on moving over the control before the button comes up.
    SimulateMouseMove(At(c, 9, 8));
    Pump();
    SimulateMouseUp(TSimButton::Left, At(c, 8, 8));
    Pump();
    SetActiveWindow(form->Handle());
    Pump();
    c->OnClick = nullptr;
    return clicks;
  }

  TForm* form = nullptr;
  TForm* other = nullptr;
};

TEST_F(PressCutShortTest, AReleaseAfterTheMouseWasTakenOrTheFormLeftClicksNothing) {
  TControl* controls[] = {
      Add<TEdit>(form, "Edit", 10, 10, 150, 24), Add<TMemo>(form, "Memo", 10, 40, 150, 60),
      Add<TLabeledEdit>(form, "Labeled", 10, 130, 150, 24),
      Add<TDateTimePicker>(form, "Picker", 10, 170, 150, 24), Add<TPanel>(form, "Panel", 200, 10, 150, 60),
      Add<TSpeedButton>(form, "Speed", 200, 90, 60, 24), Add<TRadioButton>(form, "Radio", 200, 130, 120, 24)};
  Pump();
  struct TCase {
    const char* Name;
    std::function<void()> Interrupt;
  };
  const TCase cases[] = {
      {"another window takes the mouse",
       [&] {
         SetCapture(other->Handle());
         ReleaseCapture();
       }},
      {"the form is deactivated", [&] { SetActiveWindow(other->Handle()); }},
      {"the cancel-mode message", [] { SendMessage(GetCapture(), WM_CANCELMODE, 0, 0); }},
  };
  for (TControl* c : controls) {
    SCOPED_TRACE(StringToUtf8(c->ClassName()));
    EXPECT_EQ(ClicksOfAPress(c, nullptr), 1) << "a press held to its release clicks";
    EXPECT_EQ(GetCapture(), nullptr);
    for (const TCase& cut : cases) {
      SCOPED_TRACE(cut.Name);
      // A radio button checked by the held press is made fresh for the next, as a user meets it.
      auto* radio = dynamic_cast<TRadioButton*>(c);
      if (radio) radio->SetChecked(false);
      EXPECT_EQ(ClicksOfAPress(c, cut.Interrupt), 0);
      if (radio) {
        EXPECT_FALSE(radio->Checked()) << "a cut press checks nothing";
      }
      EXPECT_EQ(GetCapture(), nullptr);
    }
  }
}

// The activation passing to a form's own pop-up leaves a press on the form alone; passing on from
// there to another window ends it.
TEST_F(PressCutShortTest, APressOutlivesItsFormsPopupTakingTheActivationButNotAnotherWindow) {
  auto* panel = Add<TPanel>(form, "Panel", 10, 10, 150, 60);
  const auto popup = std::make_unique<TOwnedForm>(form);
  popup->SetBounds(300, 300, 120, 80);
  Pump();
  HWND heldAfterPopup = nullptr;
  const int clicks = ClicksOfAPress(panel, [&] {
    popup->Show();
    SetActiveWindow(popup->Handle());
    Pump();
    heldAfterPopup = GetCapture();
    SetActiveWindow(other->Handle());
  });
  EXPECT_EQ(heldAfterPopup, panel->Handle());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}
