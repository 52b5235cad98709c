// A pad or a calendar standing on a panel of a form, pressed, and the panel or the form hidden or
// disabled before the button comes up: the pop-up's own window is not hidden with them, yet the
// press ends there: nobody holds the mouse, and the release clicks and picks nothing.
#include <functional>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxCalendar.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/win/Input.h"

namespace {

class DxPopupPressCutByItsParentTest : public DxEditorsTest {
 protected:
  // A shown form with a panel holding a control Make makes.
  TControl* MakeOnAPanel(const std::function<TControl*(TForm*)>& Make) {
    form_ = MakeForm(40, 40, 480, 400);
    panel_ = new TPanel(form_);
    panel_->SetBevelOuter(bvNone);
    panel_->SetParent(form_);
    panel_->SetBounds(0, 0, 480, 340);
    TControl* control = Make(form_);
    control->SetLeft(16);
    control->SetTop(16);
    control->SetParent(panel_);
    form_->Show();
    SetActiveWindow(form_->Handle());
    Pump();
    return control;
  }
  TForm* form_ = nullptr;
  TPanel* panel_ = nullptr;
};

struct TCutCase {
  const char* Name;
  std::function<void(TForm*, TPanel*)> Cut;
  std::function<void(TForm*, TPanel*)> Restore;
};

TEST_F(DxPopupPressCutByItsParentTest, APressEndsWhenThePanelOrTheFormUnderItGoes) {
  struct TClassCase {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
    // The point pressed, in the control's client coordinates: a key of the pad, a day of the month.
    std::function<POINT(TControl*)> Press;
  };
  const TClassCase classes[] = {
      {"calculator", [](TForm* f) -> TControl* { return new TdxPopupCalculator(f); },
       [](TControl* c) { return POINT{c->Width() / 2, c->Height() * 3 / 4}; }},
      {"date pop-up", [](TForm* f) -> TControl* { return new TdxGridDatePopup(f); },
       [](TControl* c) {
         auto* calendar = static_cast<TdxGridDatePopup*>(c);
         const RECT day = calendar->DayCellRect(calendar->MonthStart() + 10);
         return POINT{(day.left + day.right) / 2, (day.top + day.bottom) / 2};
       }},
  };
  const TCutCase cuts[] = {
      {"panel hidden", [](TForm*, TPanel* p) { p->Hide(); }, [](TForm*, TPanel* p) { p->Show(); }},
      {"panel disabled", [](TForm*, TPanel* p) { p->SetEnabled(false); },
       [](TForm*, TPanel* p) { p->SetEnabled(true); }},
      {"form hidden", [](TForm* f, TPanel*) { f->Hide(); }, [](TForm* f, TPanel*) { f->Show(); }},
      {"form disabled", [](TForm* f, TPanel*) { EnableWindow(f->Handle(), FALSE); },
       [](TForm* f, TPanel*) { EnableWindow(f->Handle(), TRUE); }},
  };
  for (const TClassCase& k : classes) {
    {
      SCOPED_TRACE(std::string(k.Name) + ", held to its release");
      TControl* control = MakeOnAPanel(k.Make);
      int clicks = 0;
      // The pad's key clicks; the calendar's day is picked (and the pop-up closes).
      if (auto* calendar = dynamic_cast<TdxGridDatePopup*>(control))
        calendar->OnDateSelected = [&clicks](TObject*) { ++clicks; };
      else
        control->OnClick = [&clicks](TObject*) { ++clicks; };
      clock_->Advance(1000);
      SimulateClick(TSimButton::Left, control->ClientToScreen(k.Press(control)));
      Pump();
      EXPECT_EQ(clicks, 1);
      FreeForm(form_);
    }
    for (const TCutCase& cut : cuts) {
      SCOPED_TRACE(std::string(k.Name) + ", " + cut.Name);
      TControl* control = MakeOnAPanel(k.Make);
      int clicks = 0, picks = 0;
      control->OnClick = [&clicks](TObject*) { ++clicks; };
      if (auto* calendar = dynamic_cast<TdxGridDatePopup*>(control))
        calendar->OnDateSelected = [&picks](TObject*) { ++picks; };
      const POINT press = control->ClientToScreen(k.Press(control));
      clock_->Advance(1000);
      SimulateMouseMove(press);
      Pump();
      SimulateMouseDown(TSimButton::Left, press);
      Pump();
      ASSERT_EQ(GetCapture(), static_cast<TWinControl*>(control)->Handle());
      cut.Cut(form_, panel_);
      Pump();
      EXPECT_EQ(GetCapture(), nullptr);
      clock_->Advance(400);
      Pump();
      SimulateMouseUp(TSimButton::Left, press);
      Pump();
      EXPECT_EQ(GetCapture(), nullptr);
      EXPECT_EQ(clicks, 0);
      EXPECT_EQ(picks, 0);
      cut.Restore(form_, panel_);
      Pump();
      FreeForm(form_);
    }
  }
}

}  // namespace
