// The check box from the keyboard and in its layout: one press of the caption's accelerator focuses
// the box and toggles it, as a click would; a box that cannot take the focus ignores it, a read-only
// box only takes the focus.
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxCheckEditInputTest : public DxEditorsTest {};

TEST_F(DxCheckEditInputTest, OnePressFocusesAndTogglesUnlessTheBoxCannotChange) {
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
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(other->State(), cbsUnchecked);
  }
}

TEST_F(DxCheckEditInputTest, EachPressTogglesOnceAlongTheGrayedCycle) {
  TForm* form = MakeForm();
  auto* box = new TdxCheckEdit(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 150, 20);
  box->SetCaption(Utf8ToString("&Section"));
  box->SetAllowGrayed(true);
  form->Show();
  Pump();
  const TdxCheckBoxState cycle[] = {cbsGrayed, cbsChecked, cbsUnchecked};
  for (TdxCheckBoxState expected : cycle) {
    Key('S', 4);
    EXPECT_EQ(box->State(), expected);
  }
  Key('Q', 4);  // not its accelerator
  EXPECT_EQ(box->State(), cbsUnchecked);
}

}  // namespace

namespace {

// An in-place box toggles on a typed space that came without its key-down (the host swallowed
// it), but not twice for a space pressed on the box itself.
TEST_F(DxCheckEditInputTest, AnInPlaceBoxTogglesOnceOnASpaceWhicheverWayItArrives) {
  TTestContainer* host = MakeHost();
  auto* box = new TdxInplaceCheckEdit(host);
  box->SetParent(host);
  box->ShowAt(RECT{10, 10, 150, 30});
  Pump();
  ASSERT_EQ(GetFocus(), box->Handle());
  Key(VK_SPACE);
  EXPECT_EQ(box->State(), cbsChecked) << "down and up on the box";
  PostMessage(box->Handle(), WM_CHAR, u' ', 0);
  Pump();
  EXPECT_EQ(box->State(), cbsUnchecked) << "a lone typed space";
  EXPECT_TRUE(box->GetModified());
}

// A stand-alone box sizing itself grows for a caption that wraps onto more lines.
TEST_F(DxCheckEditInputTest, AnAutoSizedBoxIsAsHighAsItsWrappedCaption) {
  TForm* form = MakeForm();
  auto* box = new TdxCheckEdit(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 90, 21);
  box->SetCaption(Utf8ToString("Short"));
  form->Show();
  Pump();
  const int oneLine = box->Height();
  box->SetCaption(Utf8ToString("A caption long enough to wrap onto several lines"));
  box->SetMultiLine(true);
  Pump();
  EXPECT_GT(box->Height(), oneLine + 10);
  box->SetMultiLine(false);
  Pump();
  EXPECT_EQ(box->Height(), oneLine);
}

}  // namespace
