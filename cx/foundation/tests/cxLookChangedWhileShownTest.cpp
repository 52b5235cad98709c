// A look changed on a shown control, by whatever route it arrives (its own values, its master, the
// application's controller, the controller freed), paints what the same look set before Show paints.
#include <functional>
#include <string>

#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"

namespace cx_look_changed_while_shown_test {

class LookChangedWhileShown : public CxControlsTest {
 protected:
  void TearDown() override {
    RootLookAndFeel()->Reset();
    CxControlsTest::TearDown();
  }
  // A bar with its pressed-free parts all drawn: arrows, page areas and the thumb.
  // Forms side by side: the screen shows each bar whole.
  TcxScrollBar* ShowBar(const std::function<void(TcxScrollBar*)>& ABeforeShow) {
    TForm* form = MakeForm(10 + 250 * (shown_++ % 3), 100, 240, 80);
    auto* bar = new TcxScrollBar(form);
    bar->SetParent(form);
    bar->SetBounds(10, 10, 216, 16);
    bar->SetScrollInfo(0, 99, 30, 10);
    ABeforeShow(bar);
    form->Show();
    Pump();
    return bar;
  }
  std::vector<COLORREF> Shown(TcxScrollBar* ABar) {
    Pump();
    return cxWindowPixels(ABar);
  }
  int shown_ = 0;
};

struct TRoute {
  const char* Name;
  std::function<void(TcxScrollBar*)> Set;
};

TEST_F(LookChangedWhileShown, EachRoutePaintsWhatTheLookSetBeforeShowPaints) {
  TcxLookAndFeel master(nullptr);
  const TRoute routes[] = {
      {"own kind", [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfFlat); }},
      {"own kind, standard", [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfStandard); }},
      {"master's kind",
       [&](TcxScrollBar* b) {
         master.SetKind(lfFlat);
         b->LookAndFeel()->SetMasterLookAndFeel(&master);
       }},
      {"root's kind", [](TcxScrollBar*) { RootLookAndFeel()->SetKind(lfStandard); }},
      {"assigned values cleared under a flat root",
       [](TcxScrollBar* b) {
         b->LookAndFeel()->SetKind(lfUltraFlat);
         RootLookAndFeel()->SetKind(lfFlat);
         b->LookAndFeel()->Reset();
       }},
  };
  for (const TRoute& route : routes) {
    SCOPED_TRACE(route.Name);
    master.Reset();
    RootLookAndFeel()->Reset();
    TcxScrollBar* before = ShowBar([&](TcxScrollBar* b) { route.Set(b); });
    const auto wanted = Shown(before);
    RootLookAndFeel()->Reset();
    master.Reset();
    TcxScrollBar* after = ShowBar([](TcxScrollBar*) {});
    const auto ultraFlat = Shown(after);
    route.Set(after);
    EXPECT_EQ(after->LookAndFeel()->Kind(), before->LookAndFeel()->Kind());
    EXPECT_EQ(Shown(after), wanted);
    EXPECT_NE(Shown(after), ultraFlat) << "the look changed what is drawn";
  }
}

// A kind set to the value it already has is the object's own from then on: the root's change passes
// it by, while a neighbour that set nothing follows the root.
TEST_F(LookChangedWhileShown, AKindSetToItsOwnValueHoldsAgainstTheRoot) {
  TcxScrollBar* pinned = ShowBar([](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfUltraFlat); });
  TcxScrollBar* following = ShowBar([](TcxScrollBar*) {});
  const auto ultraFlat = Shown(pinned);
  ASSERT_EQ(Shown(following), ultraFlat);
  ASSERT_TRUE(pinned->LookAndFeel()->AssignedValues().Contains(lfvKind));
  RootLookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(pinned->LookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_EQ(Shown(pinned), ultraFlat);
  EXPECT_NE(Shown(following), ultraFlat);
  EXPECT_EQ(following->LookAndFeel()->Kind(), lfStandard);
}

// The application's look comes from its controller; freeing the last one brings every follower back
// to ultra-flat on the screen.
TEST_F(LookChangedWhileShown, FreeingTheLastControllerRepaintsTheFollowersUltraFlat) {
  TcxScrollBar* reference = ShowBar([](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfUltraFlat); });
  const auto ultraFlat = Shown(reference);
  auto first = std::make_unique<TcxLookAndFeelController>(nullptr);
  auto second = std::make_unique<TcxLookAndFeelController>(nullptr);
  TcxScrollBar* bar = ShowBar([](TcxScrollBar*) {});
  first->SetKind(lfFlat);
  EXPECT_NE(Shown(bar), ultraFlat);
  first.reset();
  EXPECT_EQ(bar->LookAndFeel()->Kind(), lfFlat) << "a controller still sets the look";
  second.reset();
  EXPECT_EQ(bar->LookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_EQ(Shown(bar), ultraFlat);
}

// A form file may hold the kind equal to the application's, before or after the native style: read
// back, the bar keeps it as its own when the application's look changes, and writes both again.
TEST_F(LookChangedWhileShown, AStoredKindEqualToTheApplicationsIsTheBarsOwn) {
  const char* orders[] = {"    LookAndFeel.Kind = lfUltraFlat\n    LookAndFeel.NativeStyle = False\n",
                          "    LookAndFeel.NativeStyle = False\n    LookAndFeel.Kind = lfUltraFlat\n"};
  TcxScrollBar* reference = ShowBar([](TcxScrollBar*) {});
  reference->SetScrollInfo(0, 99, 30, 10);
  const auto ultraFlat = Shown(reference);
  for (const char* values : orders) {
    SCOPED_TRACE(values);
    RootLookAndFeel()->Reset();
    TMemoryStream binary;
    ObjectTextToBinary(Utf8ToString(std::string("object StoredForm: TForm\n  object Bar1: TcxScrollBar\n") +
                                     "    Left = 10\n    Top = 10\n    Width = 216\n    Height = 16\n" + values +
                                     "  end\nend\n"),
                       &binary);
    binary.SetPosition(0);
    TForm* form = MakeForm(10 + 250 * (shown_++ % 3), 100, 240, 80);
    ReadComponent(&binary, form);
    auto* bar = dynamic_cast<TcxScrollBar*>(form->FindComponent(u"Bar1"));
    ASSERT_NE(bar, nullptr);
    bar->SetScrollInfo(0, 99, 30, 10);
    form->Show();
    RootLookAndFeel()->SetKind(lfStandard);
    EXPECT_EQ(bar->LookAndFeel()->Kind(), lfUltraFlat);
    EXPECT_EQ(Shown(bar), ultraFlat);

    TMemoryStream written;
    WriteComponent(&written, form);
    written.SetPosition(0);
    const std::string text = StringToUtf8(ObjectBinaryToText(&written));
    EXPECT_NE(text.find("LookAndFeel.Kind = lfUltraFlat"), std::string::npos) << text;
    EXPECT_NE(text.find("LookAndFeel.NativeStyle = False"), std::string::npos) << text;
  }
}

}  // namespace cx_look_changed_while_shown_test
