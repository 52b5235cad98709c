// A value set on a control of a shown form paints what the same value set before the form was
// shown paints: neither the window system nor the control leaves the old look behind.
#include <functional>

#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"

namespace {

struct TShownChangeCase {
  const char* name;
  std::function<TControl*(TForm*)> make;
  std::function<void(TControl*)> change;
};

template <class T>
std::function<TControl*(TForm*)> MakeShownChangeProbe(int Width, int Height) {
  return [=](TForm* form) -> TControl* {
    T* probe = new T(form);
    probe->SetParent(form);
    probe->SetBounds(20, 20, Width, Height);
    probe->SetText(u"Probe");
    return probe;
  };
}

std::vector<std::uint32_t> ShownChangePixels(HWND Window) {
  RECT r;
  GetWindowRect(Window, &r);
  const TSurface* screen = ScreenSurface();
  std::vector<std::uint32_t> pixels;
  for (int y = r.top; y < r.bottom; ++y) pixels.insert(pixels.end(), screen->Row(y) + r.left, screen->Row(y) + r.right);
  return pixels;
}

}  // namespace

class ShownChangeTest : public FormsTest {
 protected:
  // The form's pixels with the change made before the form is shown or after; the focus rests on
  // a button of its own, so no caret or focus frame comes into the probe.
  std::vector<std::uint32_t> Pixels(const TShownChangeCase& Case, bool AfterShow) {
    TForm* form = MakeForm(100, 100, 360, 240);
    form->Font()->SetName(kFixedTestFontName);
    form->Font()->SetHeight(-16);
    auto* focus = Add<TButton>(form, "Focus", 250, 170, 90, 25);
    TControl* probe = Case.make(form);
    form->SetActiveControl(focus);
    if (!AfterShow) Case.change(probe);
    form->Show();
    Pump();
    if (AfterShow) {
      Case.change(probe);
      Pump();
    }
    auto pixels = ShownChangePixels(form->Handle());
    KeepCheckedWindow(form->Handle(), std::string(Case.name) + (AfterShow ? "-after" : "-before"));
    Forget(form);
    delete form;
    Pump();
    return pixels;
  }
  void ExpectSetAfterShowAsBefore(std::initializer_list<TShownChangeCase> Cases) {
    for (const TShownChangeCase& c : Cases) EXPECT_TRUE(Pixels(c, false) == Pixels(c, true)) << c.name;
  }
};

TEST_F(ShownChangeTest, NewBoundsOfAShownControlLeaveNoOldEdgeOrCaption) {
  auto wider = [](TControl* c) { c->SetWidth(c->Width() + 40); };
  auto taller = [](TControl* c) { c->SetHeight(c->Height() + 20); };
  ExpectSetAfterShowAsBefore({
      {"ButtonWidth", MakeShownChangeProbe<TButton>(75, 25), wider},
      {"ButtonMaxWidth", MakeShownChangeProbe<TBitBtn>(100, 25),
       [](TControl* c) { c->Constraints()->SetMaxWidth(60); }},
      {"CheckBoxHeight", MakeShownChangeProbe<TCheckBox>(90, 20), taller},
      {"RadioButtonHeight", MakeShownChangeProbe<TRadioButton>(90, 20), taller},
      {"PanelWidth", MakeShownChangeProbe<TPanel>(120, 60), wider},
      {"PanelHeight", MakeShownChangeProbe<TPanel>(120, 60), taller},
  });
}

TEST_F(ShownChangeTest, ThreeDLookTurnedOffOnAShownControlTakesItsBorderAway) {
  auto flat = [](TControl* c) { static_cast<TWinControl*>(c)->SetCtl3D(false); };
  ExpectSetAfterShowAsBefore({
      {"EditCtl3D", MakeShownChangeProbe<TEdit>(100, 24), flat},
      {"MemoCtl3D", MakeShownChangeProbe<TMemo>(100, 60), flat},
      {"ListBoxCtl3D", MakeShownChangeProbe<TListBox>(100, 60), flat},
      {"CheckListBoxCtl3D", MakeShownChangeProbe<TCheckListBox>(100, 60), flat},
      {"TreeViewCtl3D", MakeShownChangeProbe<TTreeView>(100, 60), flat},
      {"GroupBoxCtl3D", MakeShownChangeProbe<TGroupBox>(120, 60), flat},
  });
}

TEST_F(ShownChangeTest, ColourSetOnAShownControlWithoutAWindowIsPainted) {
  auto yellow = [](TControl* c) { c->SetColor(clYellow); };
  ExpectSetAfterShowAsBefore({
      {"LabelColor", MakeShownChangeProbe<TLabel>(60, 20), yellow},
      {"SplitterColor", MakeShownChangeProbe<TSplitter>(6, 100), yellow},
  });
}

// With the focus on an edit, the default button shows its frame however it became the default.
TEST_F(ShownChangeTest, ADefaultButtonDrawnByItsOwnerShowsItsFrameMadeDefaultBeforeOrAfterShow) {
  auto makeDefault = [](TControl* c) { static_cast<TButton*>(c)->SetDefault(true); };
  ExpectSetAfterShowAsBefore({{"BitBtnDefault", MakeShownChangeProbe<TBitBtn>(90, 25), makeDefault}});
}
