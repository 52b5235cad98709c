// Drawing properties of a shown control: set after the form is shown, the screen shows what the same
// property set before Show shows, without a repaint forced by the test; the look and feel reaches the
// control through its master, a controller and a style controller, and each of those may be freed first.
#include <functional>
#include <memory>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"

namespace {

// A 12 x 12 glyph strip of one image, red with a white corner (the corner colour is the transparent one).
std::unique_ptr<TBitmap> RedSquare() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(12, 12);
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect({0, 0, 12, 12});
  bitmap->Canvas()->SetPixels(0, 11, clWhite);
  return bitmap;
}

// A control whose content is larger than it, so that it shows both embedded scroll bars.
class TScrolledControl : public TcxControl {
 public:
  using TcxControl::TcxControl;

 protected:
  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbHorizontal, 0, 500, 1, 100, 0, true, true);
    SetScrollBarInfo(sbVertical, 0, 500, 1, 30, 0, true, true);
  }
};

class DrawingAfterShow : public CxControlsTest {
 protected:
  template <class T>
  T* Shown(const std::function<void(T*)>& ABefore, int ATop = 100) {
    TForm* form = MakeForm(100, ATop, 300, 120);
    T* control = Add<T>(form, 20, 20, 160, 60);
    if (ABefore) ABefore(control);
    form->Show();
    Pump();
    return control;
  }
  void Close(TControl* AControl) {
    TCustomForm* form = GetParentForm(AControl);
    Forget(form);
    delete form;
    Pump();
  }
  // The property set after Show gives the pixels it gives set before Show, and not those of the
  // default. Each form is the only one shown while it is looked at, so focus and activation match.
  template <class T>
  void ExpectSameAfterShow(const std::function<void(T*)>& ASet, const std::function<void(T*)>& ABase = nullptr) {
    T* after = Shown<T>(ABase);
    const auto defaults = cxWindowPixels(after);
    ASet(after);
    Pump();
    const auto setAfter = cxWindowPixels(after);
    Close(after);
    T* before = Shown<T>([&](T* c) {
      if (ABase) ABase(c);
      ASet(c);
    });
    EXPECT_EQ(setAfter, cxWindowPixels(before));
    EXPECT_NE(setAfter, defaults);
    Close(before);
  }
};

TEST_F(DrawingAfterShow, ButtonPropertiesRepaintWhenSetOnTheShownButton) {
  const std::pair<const char*, std::function<void(TcxButton*)>> cases[] = {
      {"look flat", [](TcxButton* b) { b->LookAndFeel()->SetKind(lfFlat); }},
      {"look standard", [](TcxButton* b) { b->LookAndFeel()->SetKind(lfStandard); }},
      {"default colour", [](TcxButton* b) { b->Colors()->SetDefault(clYellow); }},
      {"drop-down button kind", [](TcxButton* b) { b->SetKind(cxbkDropDownButton); }},
      {"caption", [](TcxButton* b) { b->SetCaption(S("Save \xF0\x9F\x98\x80")); }},
      {"font colour", [](TcxButton* b) {
         b->SetCaption(S("Save"));
         b->Font()->SetColor(clRed);
       }},
      {"glyph", [](TcxButton* b) { b->SetGlyph(RedSquare().get()); }},
      {"glyph on the right with a margin", [](TcxButton* b) {
         b->SetCaption(S("Save"));
         b->SetGlyph(RedSquare().get());
         b->SetLayout(blGlyphRight);
         b->SetMargin(6);
       }},
      {"disabled", [](TcxButton* b) {
         b->SetCaption(S("Save"));
         b->SetEnabled(false);
       }},
  };
  for (const auto& [name, set] : cases) {
    SCOPED_TRACE(name);
    ExpectSameAfterShow<TcxButton>(set, [](TcxButton* b) { b->SetUseSystemPaint(false); });
  }
}

TEST_F(DrawingAfterShow, ContainerStylePropertiesRepaintWhenSetOnTheShownContainer) {
  const std::pair<const char*, std::function<void(TcxContainer*)>> cases[] = {
      {"border style single", [](TcxContainer* c) { c->Style()->SetBorderStyle(cbsSingle); }},
      {"border style 3D", [](TcxContainer* c) { c->Style()->SetBorderStyle(cbs3D); }},
      {"border colour", [](TcxContainer* c) {
         c->Style()->SetBorderStyle(cbsSingle);
         c->Style()->SetBorderColor(clRed);
       }},
      {"colour", [](TcxContainer* c) { c->Style()->SetColor(clAqua); }},
      {"edges", [](TcxContainer* c) {
         c->Style()->SetBorderStyle(cbsSingle);
         c->Style()->SetEdges(TcxBorders{bLeft, bTop});
       }},
      {"look standard", [](TcxContainer* c) {
         c->Style()->SetBorderStyle(cbsDefault);
         c->Style()->LookAndFeel()->SetKind(lfStandard);
       }},
  };
  for (const auto& [name, set] : cases) {
    SCOPED_TRACE(name);
    ExpectSameAfterShow<TcxContainer>(set);
  }
}

// The embedded scroll bars of a control follow its look set after Show.
TEST_F(DrawingAfterShow, EmbeddedScrollBarsFollowTheLookSetOnAShownControl) {
  ExpectSameAfterShow<TScrolledControl>([](TScrolledControl* c) {
    ASSERT_TRUE(c->HScrollBarVisible() || !c->HandleAllocated());
    c->LookAndFeel()->SetKind(lfStandard);
  });
}

// A look and feel controller's kind changed while the button is shown reaches the button through the root,
// and the controller's end puts the root's defaults back.
TEST_F(DrawingAfterShow, ControllerKindChangeRepaintsAShownButton) {
  auto systemPaintOff = [](TcxButton* b) { b->SetUseSystemPaint(false); };
  TcxButton* shown = Shown<TcxButton>(systemPaintOff);
  const auto ultraFlat = cxWindowPixels(shown);
  std::vector<COLORREF> underController;
  {
    TcxLookAndFeelController controller(nullptr);
    controller.SetKind(lfStandard);
    Pump();
    underController = cxWindowPixels(shown);
  }
  Pump();
  EXPECT_EQ(cxWindowPixels(shown), ultraFlat);
  Close(shown);
  TcxButton* reference = Shown<TcxButton>([](TcxButton* b) {
    b->SetUseSystemPaint(false);
    b->LookAndFeel()->SetKind(lfStandard);
  });
  EXPECT_EQ(underController, cxWindowPixels(reference));
}

// A master look and feel freed while a shown control follows it: the control draws with the root's look.
TEST_F(DrawingAfterShow, MasterLookAndFeelFreedWhileFollowed) {
  TcxButton* shown = Shown<TcxButton>([](TcxButton* b) { b->SetUseSystemPaint(false); });
  const auto ultraFlat = cxWindowPixels(shown);
  {
    TcxLookAndFeel master(nullptr);
    master.SetKind(lfStandard);
    shown->LookAndFeel()->SetMasterLookAndFeel(&master);
    Pump();
    EXPECT_NE(cxWindowPixels(shown), ultraFlat);
  }
  Pump();
  TcxLookAndFeel* master = shown->LookAndFeel()->MasterLookAndFeel();
  EXPECT_TRUE(master == nullptr || master->IsRoot());
  EXPECT_EQ(cxWindowPixels(shown), ultraFlat);
}

// A style controller freed while a shown container follows its look: the container draws with its own
// look again.
TEST_F(DrawingAfterShow, StyleControllerFreedWhileUsedByAShownContainer) {
  TcxContainer* shown = Shown<TcxContainer>(nullptr);
  const auto own = cxWindowPixels(shown);
  auto* controller = new TcxStyleController(nullptr);
  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  shown->Style()->SetStyleController(controller);
  Pump();
  EXPECT_NE(cxWindowPixels(shown), own);
  delete controller;
  Pump();
  EXPECT_EQ(shown->Style()->StyleController(), nullptr);
  EXPECT_EQ(cxWindowPixels(shown), own);
}

}  // namespace

namespace {

// A style change that makes the button's window again keeps the keyboard focus on it: Space still clicks.
TEST_F(DrawingAfterShow, FocusedButtonKeepsTheFocusWhenItsKindChanges) {
  int clicks = 0;
  TcxButton* button = Shown<TcxButton>([&](TcxButton* b) {
    b->SetUseSystemPaint(false);
    b->OnClick = [&](TObject*) { ++clicks; };
  });
  ASSERT_TRUE(button->Focused());
  button->SetKind(cxbkDropDownButton);
  button->LookAndFeel()->SetKind(lfFlat);
  Pump();
  EXPECT_TRUE(button->Focused());
  Key(VK_SPACE);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// A style controller freed while a shown container's style holds a change back in an update bracket: the
// bracket's end repaints the container with its own look, without touching the freed controller.
TEST_F(DrawingAfterShow, StyleControllerFreedInsideAStyleUpdateBracket) {
  TcxContainer* shown = Shown<TcxContainer>(nullptr);
  const auto own = cxWindowPixels(shown);
  auto* controller = new TcxStyleController(nullptr);
  shown->Style()->SetStyleController(controller);
  shown->Style()->BeginUpdate();
  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  controller->Style()->SetBorderStyle(cbs3D);
  delete controller;
  shown->Style()->EndUpdate();
  Pump();
  EXPECT_EQ(shown->Style()->StyleController(), nullptr);
  EXPECT_EQ(cxWindowPixels(shown), own);
}

}  // namespace
