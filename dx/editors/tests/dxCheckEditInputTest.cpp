// The check box from the keyboard and in its layout: one press of the caption's accelerator focuses
// the box and toggles it, as a click would; a box that cannot take the focus ignores it, a read-only
// box only takes the focus.
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxTextEdit.h"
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

namespace {

// Check boxes have no border and a 3-D box unless configured otherwise: their controllers return
// to those defaults, and the unit-wide one restyles only check boxes.
TEST_F(DxCheckEditInputTest, CheckBoxControllersKeepTheirOwnDefaults) {
  TdxCheckEditStyleController* shared = DefaultCheckEditStyleController();
  const int links = shared->LinkCount();
  delete new TdxCheckEdit(nullptr);
  EXPECT_EQ(shared->LinkCount(), links) << "a freed box leaves no link behind";

  TdxCheckEditStyleController own(nullptr);
  EXPECT_EQ(own.BorderStyle(), xbsNone);
  EXPECT_EQ(own.ButtonStyle(), bts3D);
  own.SetBorderStyle(xbs3D);
  own.SetButtonStyle(btsFlat);
  own.RestoreDefaults();
  EXPECT_EQ(own.BorderStyle(), xbsNone);
  EXPECT_EQ(own.ButtonStyle(), bts3D);

  TForm* form = MakeForm();
  auto* box = new TdxCheckEdit(form);
  box->SetParent(form);
  auto* text = new TdxInplaceTextEdit(form);
  EXPECT_EQ(box->Style()->BorderStyle(), xbsNone);
  EXPECT_EQ(box->Style()->ButtonStyle(), bts3D);
  EXPECT_EQ(text->Style()->BorderStyle(), xbs3D);

  shared->SetButtonStyle(btsFlat);
  EXPECT_EQ(box->Style()->ButtonStyle(), btsFlat);
  EXPECT_EQ(text->Style()->ButtonStyle(), btsDefault);
  shared->RestoreDefaults();
  EXPECT_EQ(box->Style()->ButtonStyle(), bts3D);

  box->SetStyleController(&own);
  own.SetBorderStyle(xbsSingle);
  EXPECT_EQ(box->Style()->BorderStyle(), xbsSingle) << "its own controller wins";
  box->SetStyleController(nullptr);
}

}  // namespace
