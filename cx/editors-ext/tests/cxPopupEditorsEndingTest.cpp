// The drop-down editors of this folder with their popup open and changed, then ended by each way
// that must not accept (Esc, a click elsewhere, the owner hidden) and by the owner freed: the value
// stays, nothing of the popup is left on the screen, the mouse is free.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/DateTime.h"

namespace cx_popup_editors_ending_test {

// Takes three drop-down editors through the same steps: place one with a known value, press F4,
// change something in the popup, end it and compare the value. A row of Cases holds what differs
// between them. Its changeInPopup gets no edit and sends input to whatever has the focus, so it
// runs after F4. Each pass makes its own form and deletes it, which keeps one editor's leftovers
// out of the next pass.
struct PopupEditorCase {
  const char* name;
  std::function<TcxCustomDropDownEdit*(TForm*)> make;  // placed, value given
  std::function<void()> changeInPopup;                  // what the user does inside the popup
};

// The vector is returned by value; a range-for over the call keeps it alive for the whole loop, so
// references to its rows stay valid.
std::vector<PopupEditorCase> Cases() {
  return {
      {"date",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxDateEdit>(f);
         e->SetDate(EncodeDate(2024, 3, 15));
         return e;
       },
       [] {
         // Right alone moves the calendar from 15 to 16 March, so an ending that accepted would
         // show as a changed value.
         SimulateKeyPress(VK_RIGHT);
         SimulateKeyPress(VK_DOWN);
       }},
      {"mru",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxMRUEdit>(f);
         e->ActiveProperties()->Items()->Add(u"first");
         e->ActiveProperties()->Items()->Add(u"second");
         // The value is the first of two items, which leaves Down another one to move to.
         e->SetEditValue(u"first");
         return e;
       },
       [] { SimulateKeyPress(VK_DOWN); }},
      {"blob memo",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxBlobEdit>(f);
         e->ActiveProperties()->SetBlobEditKind(bekMemo);
         e->ActiveProperties()->SetAlwaysSaveData(false);
         e->SetEditValue(u"memo text");
         return e;
       },
       [] { SimulateText(u"x\U0001F600"); }},
  };
}

class PopupEditorsEnding : public CxControlsTest {
 protected:
  // A popup not yet created, or one without a window handle, counts as not shown; IsWindowVisible
  // is asked last.
  static bool Shown(TcxCustomDropDownEdit* e) {
    return e->PopupWindow() && e->PopupWindow()->HandleAllocated() && IsWindowVisible(e->PopupWindow()->Handle());
  }
};

TEST_F(PopupEditorsEnding, EndingsThatDoNotAcceptKeepTheValue) {
  enum class Ending { Escape, ClickElsewhere, OwnerHidden };
  for (const auto& c : Cases()) {
    for (auto ending : {Ending::Escape, Ending::ClickElsewhere, Ending::OwnerHidden}) {
      // The trace shows the ending as a number: 0 is Escape, 1 a click elsewhere, 2 the owner
      // hidden.
      SCOPED_TRACE(std::string(c.name) + " ending " + std::to_string(static_cast<int>(ending)));
      auto* form = MakeForm();
      auto* other = Add<TEdit>(form, 280, 10, 100, 22);  // beside the edit, clear of its popup
      auto* edit = c.make(form);
      const Variant before = edit->EditValue();
      ShowFocused(form, edit);
      Key(VK_F4);
      // Without an open popup the input below would go to the edit itself, so the test stops here.
      ASSERT_TRUE(Shown(edit));
      c.changeInPopup();
      Pump();
      switch (ending) {
        case Ending::Escape: Key(VK_ESCAPE); break;
        case Ending::ClickElsewhere: Click(other, 5, 5); break;
        case Ending::OwnerHidden: form->Hide(); Pump(); break;
      }
      EXPECT_FALSE(Shown(edit));
      EXPECT_EQ(edit->EditValue(), before);
      EXPECT_EQ(GetCapture(), nullptr);
      delete form;
      Forget(form);
      Pump();
    }
  }
}

TEST_F(PopupEditorsEnding, OwnerFreedWithThePopupOpenLeavesNothingBehind) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto* form = MakeForm();
    auto* edit = c.make(form);
    ShowFocused(form, edit);
    Key(VK_F4);
    ASSERT_TRUE(Shown(edit));
    c.changeInPopup();
    Pump();
    // The handle is taken while the edit lives, as the edit goes with its form.
    HWND popup = edit->PopupWindow()->Handle();
    delete form;
    Forget(form);
    Pump();
    EXPECT_FALSE(IsWindow(popup) && IsWindowVisible(popup));
    EXPECT_EQ(GetCapture(), nullptr);
    // No check follows: the keys just have to pass without reaching the freed editor.
    Key(VK_ESCAPE);
    Key(VK_RETURN);
  }
}

TEST_F(PopupEditorsEnding, ReadOnlyEditorsTakeNothingFromTheirPopup) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto* form = MakeForm();
    auto* edit = c.make(form);
    const Variant before = edit->EditValue();
    form->Show();
    Pump();
    edit->GetActiveProperties()->SetReadOnly(true);
    edit->SetFocus();
    Pump();
    // Whether a read-only editor opens its popup is left open; the value has to stay either way.
    Key(VK_F4);
    c.changeInPopup();
    Pump();
    Key(VK_RETURN);
    // Closes a popup that Enter left open, so that Alt+Down starts from a closed one.
    if (Shown(edit)) Key(VK_F4);
    Key(VK_DOWN, 4);
    Key(VK_RETURN);
    EXPECT_EQ(edit->EditValue(), before);
    SimulateWheel(-120, At(edit, 20, 12));
    Pump();
    EXPECT_EQ(edit->EditValue(), before);
    if (Shown(edit)) Key(VK_ESCAPE);
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_popup_editors_ending_test
