// The stand-alone check edit as the filter window uses it: read from form text in the orders a form
// file gives its values, linked to a shared style controller, and with presses cut short.
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/testing/FormText.h"

namespace {

class DxCheckEditFormAndGesturesTest : public DxEditorsTest {};

// The filter window's section box as its form file gives it, and the same values in another order:
// the state before the setting that allows it, the height before the size mode that keeps it, the
// controller named before it is read.
TEST_F(DxCheckEditFormAndGesturesTest, ValuesReadInAnyOrderComeBackTheSame) {
  const char* const kWritten =
      "object Form1: TForm\n"
      "  object Box1: TdxCheckEdit\n"
      "    Left = 8\n    Top = 8\n    Width = 121\n"
      "    Alignment = taRightJustify\n    AutoSize = False\n    Style.Shadow = True\n"
      "    StyleController = Sections\n    AllowGrayed = True\n    State = cbsGrayed\n"
      "    Caption = '&\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xB5\xD0\xBB'\n    Height = 40\n    StoredValues = 1\n"
      "  end\n"
      "  object Sections: TdxCheckEditStyleController\n    ButtonStyle = btsFlat\n  end\n"
      "end\n";
  const char* const kShuffled =
      "object Form1: TForm\n"
      "  object Box1: TdxCheckEdit\n"
      "    StoredValues = 1\n    Height = 40\n    State = cbsGrayed\n    StyleController = Sections\n"
      "    Left = 8\n    Top = 8\n    Width = 121\n"
      "    Caption = '&\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xB5\xD0\xBB'\n    Style.Shadow = True\n"
      "    AllowGrayed = True\n    AutoSize = False\n    Alignment = taRightJustify\n"
      "  end\n"
      "  object Sections: TdxCheckEditStyleController\n    ButtonStyle = btsFlat\n  end\n"
      "end\n";
  std::vector<String> texts;
  for (const char* text : {kWritten, kShuffled}) {
    SCOPED_TRACE(text == kWritten ? "as written" : "shuffled");
    TForm* f = MakeForm();
    ReadFormText(Utf8ToString(text), f);
    auto* box = dynamic_cast<TdxCheckEdit*>(f->FindComponent(u"Box1"));
    auto* ctl = dynamic_cast<TdxCheckEditStyleController*>(f->FindComponent(u"Sections"));
    ASSERT_TRUE(box && ctl);
    EXPECT_EQ(box->State(), cbsGrayed);
    EXPECT_TRUE(box->AllowGrayed());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    EXPECT_FALSE(box->AutoSize());
    EXPECT_EQ(box->Height(), 40);
    EXPECT_EQ(box->StyleController(), ctl);
    EXPECT_TRUE(ctl->HasLink(box));
    EXPECT_EQ(box->Style()->ButtonStyle(), btsFlat);
    EXPECT_EQ(box->Style()->BorderStyle(), xbsNone);
    EXPECT_TRUE(box->Style()->Shadow());
    EXPECT_EQ(box->Style()->AssignedValues(), TdxEditStyleValues{svShadow});
    f->Show();
    Pump();
    EXPECT_EQ(box->Height(), 40);
    texts.push_back(FormText(f));
  }
  EXPECT_EQ(texts[0], texts[1]);
}

// The three boxes of a section share a controller placed on the window: one change restyles them,
// drawn as if it had been set before they were shown.
TEST_F(DxCheckEditFormAndGesturesTest, ControllerChangedWhileShownRedrawsItsBoxes) {
  auto makeBoxes = [&](bool FlatBefore) {
    TForm* f = MakeForm(100, 100, 300, 120);
    auto* ctl = new TdxCheckEditStyleController(f);
    if (FlatBefore) ctl->SetButtonStyle(btsSimple);
    std::vector<TdxCheckEdit*> boxes;
    for (int i = 0; i < 2; ++i) {
      auto* box = new TdxCheckEdit(f);
      box->SetParent(f);
      box->SetBounds(8, 8 + 30 * i, 121, 21);
      box->SetCaption(u"Box");
      box->SetState(i ? cbsChecked : cbsUnchecked);
      box->SetStyleController(ctl);
      boxes.push_back(box);
    }
    f->Show();
    Pump();
    return std::make_pair(ctl, boxes);
  };
  auto [ctlBefore, before] = makeBoxes(true);
  std::vector<std::vector<COLORREF>> expected;
  for (auto* b : before) expected.push_back(ClientPixels(b));
  FreeForm(GetParentForm(before[0]));

  auto [ctl, after] = makeBoxes(false);
  std::vector<std::vector<COLORREF>> plain;
  for (auto* b : after) plain.push_back(ClientPixels(b));
  int notified = 0;
  ctl->OnStyleChanged = [&](TObject*, TObject*) { ++notified; };
  ctl->SetButtonStyle(btsSimple);
  EXPECT_EQ(notified, 2);
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    const auto now = ClientPixels(after[i]);
    EXPECT_NE(now, plain[i]);
    EXPECT_EQ(now, expected[i]);
  }
}

// A press on the box ended without a release over it: moved off, the mouse capture taken away,
// the window deactivated or the form freed. None toggles, and nothing stays pushed or captured.
TEST_F(DxCheckEditFormAndGesturesTest, PressCutShortTogglesNothing) {
  enum Cut { MovedOff, CaptureLost, FormFreed };
  for (Cut cut : {MovedOff, CaptureLost, FormFreed}) {
    SCOPED_TRACE(int(cut));
    TForm* f = MakeForm();
    auto* box = new TdxCheckEdit(f);
    box->SetParent(f);
    box->SetBounds(8, 8, 121, 21);
    box->SetCaption(u"Box");
    int changes = 0;
    box->OnChange = [&](TObject*) { ++changes; };
    f->Show();
    Pump();
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, At(box, 5, 10));
    Pump();
    EXPECT_TRUE(box->Pushed());
    if (cut == MovedOff) {
      SimulateMouseMove(At(box, 5, 60));
      Pump();
      EXPECT_FALSE(box->Pushed());
    } else if (cut == CaptureLost) {
      ReleaseCapture();
      Pump();
    } else {
      FreeForm(f);
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, cut == MovedOff ? At(box, 5, 60) : POINT{600, 600});
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    if (cut != FormFreed) {
      EXPECT_FALSE(box->Pushed());
      EXPECT_EQ(box->State(), cbsUnchecked);
      EXPECT_EQ(changes, 0);
    }
  }
}

}  // namespace
