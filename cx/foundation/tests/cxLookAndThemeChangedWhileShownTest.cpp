// A scroll bar and a button whose look is changed while they are shown (their own look and feel,
// the application's look through a controller, the system's visual style coming and going) must
// show what a twin made after the change shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxListBox.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxBorderedScrollingControl.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace look_theme_shown {

// Where the look comes from, set up before the control is made and changed while it is shown.
struct TLookChange {
  const char* Name;
  // Says whether the test theme provider is installed before the control is made.
  bool ThemedBefore;
  // Applied after Change has run. For the entries whose Change is empty, going from ThemedBefore
  // to this value is the whole change: false to true installs the visual style, true to false
  // removes it.
  bool ThemedAfter;
  std::function<void(TcxLookAndFeel*)> Before;
  // The second argument is a slot owned by the test, so a controller made here outlives the call.
  std::function<void(TcxLookAndFeel*, std::unique_ptr<TcxLookAndFeelController>&)> Change;
};

const std::vector<TLookChange>& Changes() {
  // Built once and kept, so the references the test takes to single entries stay valid.
  static const std::vector<TLookChange> changes = {
      {"own kind standard to ultra-flat", false, false,
       [](TcxLookAndFeel* L) { L->SetKind(lfStandard); },
       [](TcxLookAndFeel* L, auto&) { L->SetKind(lfUltraFlat); }},
      {"own kind ultra-flat to flat", false, false,
       [](TcxLookAndFeel* L) { L->SetKind(lfUltraFlat); },
       [](TcxLookAndFeel* L, auto&) { L->SetKind(lfFlat); }},
      {"application kind through a controller", false, false, [](TcxLookAndFeel*) {},
       [](TcxLookAndFeel*, auto& C) {
         // Stored in the test's slot because freeing the last controller resets the application's
         // look. A local one would undo the change before any pixels were read.
         C = std::make_unique<TcxLookAndFeelController>(nullptr);
         C->SetKind(lfStandard);
       }},
      {"native style switched on", true, true, [](TcxLookAndFeel* L) { L->SetKind(lfFlat); },
       [](TcxLookAndFeel* L, auto&) { L->SetNativeStyle(true); }},
      {"visual style installed", false, true, [](TcxLookAndFeel* L) { L->SetNativeStyle(true); },
       [](TcxLookAndFeel*, auto&) {}},
      {"visual style removed", true, false, [](TcxLookAndFeel* L) { L->SetNativeStyle(true); },
       [](TcxLookAndFeel*, auto&) {}},
  };
  return changes;
}

using TMaker = std::function<TWinControl*(TForm*, int ALeft, TcxLookAndFeel*& ALook)>;

// Make returns the window whose pixels are compared and hands back through ALook the look to
// change. The two may belong to different objects: the list box entry returns its bar but hands
// back the list's look.
struct TControlKind {
  const char* Name;
  TMaker Make;
};

const std::vector<TControlKind>& Kinds() {
  static const std::vector<TControlKind> kinds = {
      {"scroll bar",
       [](TForm* F, int ALeft, TcxLookAndFeel*& L) -> TWinControl* {
         auto* bar = new TcxScrollBar(F);
         bar->SetBounds(ALeft, 20, 160, 17);
         bar->SetScrollInfo(0, 100, 30, 20);
         L = bar->LookAndFeel();
         bar->SetParent(F);
         return bar;
       }},
      {"button",
       [](TForm* F, int ALeft, TcxLookAndFeel*& L) -> TWinControl* {
         auto* button = new TcxButton(F);
         button->SetUseSystemPaint(false);
         button->SetTabStop(false);
         button->SetBounds(ALeft, 20, 90, 26);
         button->SetCaption(u"Готово");
         L = button->LookAndFeel();
         button->SetParent(F);
         return button;
       }},
      {"drop-down button",
       [](TForm* F, int ALeft, TcxLookAndFeel*& L) -> TWinControl* {
         auto* button = new TcxButton(F);
         button->SetKind(cxbkDropDownButton);
         button->SetTabStop(false);
         button->SetBounds(ALeft, 20, 90, 26);
         button->SetCaption(u"Ещё");
         L = button->LookAndFeel();
         button->SetParent(F);
         return button;
       }},
      {"control with a border and scroll bars",
       [](TForm* F, int ALeft, TcxLookAndFeel*& L) -> TWinControl* {
         auto* control = new TBorderedScrollingControl(F);
         control->SetBounds(ALeft, 20, 150, 120);
         L = control->LookAndFeel();
         control->SetParent(F);
         return control;
       }},
      {"inner list box's bar",
       [](TForm* F, int ALeft, TcxLookAndFeel*& L) -> TWinControl* {
         auto* list = new TcxCustomInnerListBox(F);
         list->SetBounds(ALeft, 20, 120, 100);
         list->SetParent(F);
         // Forty rows cannot fit in a height of 100, so the list needs its vertical bar.
         for (int i = 0; i < 40; ++i) list->Items()->Add(u"Строка " + IntToStr(i));
         L = list->LookAndFeel();
         Application->ProcessMessages();
         // The look-and-feel bar lies over the native one, beside the list on the form.
         return list->VScrollBar();
       }},
  };
  return kinds;
}

// The parameter pairs an index into Kinds() with an index into Changes().
class LookChangedWhileShown : public CxControlsTest,
                              public testing::WithParamInterface<std::tuple<size_t, size_t>> {
 protected:
  // Declared before themed_, which holds a pointer to it, so that it is destroyed after it.
  TestThemeProvider theme_;
  std::optional<ScopedThemeProvider> themed_;

  // Asking for the state already in force installs or removes nothing, so an entry with both flags
  // true keeps one provider throughout. Messages are pumped either way.
  void Theme(bool AOn) {
    if (AOn && !themed_) themed_.emplace(&theme_);
    if (!AOn) themed_.reset();
    Pump();
  }
};

TEST_P(LookChangedWhileShown, PixelsEqualATwinMadeAfter) {
  const TControlKind& kind = Kinds()[std::get<0>(GetParam())];
  const TLookChange& change = Changes()[std::get<1>(GetParam())];
  SCOPED_TRACE(std::string(kind.Name) + ", " + change.Name);
  Theme(change.ThemedBefore);
  TForm* form = MakeForm(40, 40);
  form->Show();
  TcxLookAndFeel* look = nullptr;
  TWinControl* shown = kind.Make(form, 20, look);
  change.Before(look);
  Pump();
  const std::vector<COLORREF> before = cxWindowPixels(shown);

  // Lives at test scope so that the application's look holds until both controls have been
  // compared.
  std::unique_ptr<TcxLookAndFeelController> controller;
  change.Change(look, controller);
  Theme(change.ThemedAfter);
  Pump();
  const std::vector<COLORREF> after = cxWindowPixels(shown);

  TcxLookAndFeel* twinLook = nullptr;
  // The widest control spans 20 to 180, so a twin starting at 200 does not overlap it.
  TWinControl* twin = kind.Make(form, 200, twinLook);
  // Copies the values set on the shown control's look and its master. In the controller case
  // nothing is set there, and the twin follows the application's look just as the shown control
  // does.
  twinLook->Assign(look);
  Pump();
  const std::vector<COLORREF> expected = cxWindowPixels(twin);
  // Without this, a change that draws nothing new would let a control that never repainted pass
  // the next check.
  EXPECT_NE(before, expected) << "the change should show";
  EXPECT_EQ(after, expected);
  delete twin;
  delete shown;
  // Freed only after the comparison; as the last controller it takes the application's look back
  // to its unassigned state.
  controller.reset();
}

// Five kinds by six changes give 30 cases. The upper bounds are exclusive and must match the table
// sizes: a bound too low leaves entries untested, one too high indexes past the end.
INSTANTIATE_TEST_SUITE_P(EachControlAndChange, LookChangedWhileShown,
                         testing::Combine(testing::Range<size_t>(0, 5), testing::Range<size_t>(0, 6)));

}  // namespace look_theme_shown
