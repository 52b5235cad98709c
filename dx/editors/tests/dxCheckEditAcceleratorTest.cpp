// The caption's accelerator of a stand-alone check box: one press focuses the box and toggles it,
// as a click would; a box that cannot take the focus ignores it, a read-only box only takes the focus.
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Each test builds a form of its own, shows it and sends Alt with a letter through Key. The boxes
// are then read back for focus, state and the number of OnChange calls. Pump runs between the
// steps, so that showing and focusing are done before the key is sent.
class DxCheckEditAcceleratorTest : public DxEditorsTest {};

TEST_F(DxCheckEditAcceleratorTest, OnePressFocusesAndTogglesUnlessTheBoxCannotChange) {
  struct Case {
    const char* name;
    bool focusedBefore, readOnly, enabled;
    bool focusedAfter;
    TdxCheckBoxState stateAfter;
    int changes;
  } cases[] = {
      {"unfocused", false, false, true, true, cbsChecked, 1},
      {"already focused", true, false, true, true, cbsChecked, 1},
      {"read-only", false, true, true, true, cbsUnchecked, 0},
      {"disabled", false, false, false, false, cbsUnchecked, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm();
    auto* other = new TdxCheckEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 10, 150, 20);
    // No ampersand here, so this box has no accelerator to answer Alt+A; it is there to hold the
    // focus when the case starts with the tested box unfocused.
    other->SetCaption(Utf8ToString("Other"));
    auto* box = new TdxCheckEdit(form);
    box->SetParent(form);
    box->SetBounds(10, 40, 150, 20);
    box->SetCaption(Utf8ToString("&Apply"));
    box->SetReadOnly(c.readOnly);
    box->SetEnabled(c.enabled);
    int changes = 0;
    box->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    Pump();
    (c.focusedBefore ? static_cast<TWinControl*>(box) : other)->SetFocus();
    Pump();

    Key('A', 4);  // Alt+A

    EXPECT_EQ(box->Focused(), c.focusedAfter);
    EXPECT_EQ(box->State(), c.stateAfter);
    // The count is needed beside the state: a box without a grayed state would also end checked
    // after three toggles.
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(other->State(), cbsUnchecked);
  }
}

TEST_F(DxCheckEditAcceleratorTest, EachPressTogglesOnceAlongTheGrayedCycle) {
  TForm* form = MakeForm();
  auto* box = new TdxCheckEdit(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 150, 20);
  box->SetCaption(Utf8ToString("&Section"));
  box->SetAllowGrayed(true);
  form->Show();
  Pump();
  // With grayed allowed, an unchecked box goes to grayed first. A press that toggled twice would
  // show cbsChecked on the first round and fail at once.
  const TdxCheckBoxState cycle[] = {cbsGrayed, cbsChecked, cbsUnchecked};
  for (TdxCheckBoxState expected : cycle) {
    Key('S', 4);
    EXPECT_EQ(box->State(), expected);
  }
  Key('Q', 4);  // not its accelerator
  // The cycle ended on unchecked, so a toggle by the wrong letter would show here as cbsGrayed.
  EXPECT_EQ(box->State(), cbsUnchecked);
}

}  // namespace
