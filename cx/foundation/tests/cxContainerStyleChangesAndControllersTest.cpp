// Container styles telling their owner of changes (once per outermost update bracket, even after an
// unbalanced EndUpdate), and style controllers lending their style and look: the event per style,
// a style moved from one controller to another, and the refusal of a controller that owns the style
// through its owner chain.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxClasses.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxLookAndFeels.h"

namespace containerstylechanges {

// A style owned by a container control, counting what its owner hears.
class CountedStyle {
 public:
  CountedStyle() : owner_(std::make_unique<TcxContainer>(nullptr)), style_(owner_.get(), false) {
    style_.OnChanged = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &style_);
      ++changes;
    };
  }
  TcxCustomContainerStyle& operator*() { return style_; }
  TcxCustomContainerStyle* operator->() { return &style_; }
  TcxContainer& Owner() { return *owner_; }
  int changes = 0;

 private:
  std::unique_ptr<TcxContainer> owner_;
  TcxCustomContainerStyle style_;
};

TEST(cxContainerStyleChanges, NestedBracketsTellTheOwnerOnceAndAnExtraEndUpdateDoesNotDelayLaterChanges) {
  CountedStyle style;
  style->BeginUpdate();
  style->BeginUpdate();
  style->SetBorderColor(clRed);
  style->SetEdges({bLeft});
  style->SetShadow(true);
  style->EndUpdate();
  EXPECT_EQ(style.changes, 0);
  style->EndUpdate();
  EXPECT_EQ(style.changes, 1);
  // Brackets closed without a change say nothing.
  style->BeginUpdate();
  style->EndUpdate();
  EXPECT_EQ(style.changes, 1);
  // One EndUpdate too many must not leave the next bracket open for good.
  style->EndUpdate();
  style->SetHotTrack(false);
  EXPECT_EQ(style.changes, 2);
  style->BeginUpdate();
  style->SetHotTrack(true);
  style->EndUpdate();
  EXPECT_EQ(style.changes, 3);
}

TEST(cxContainerStyleChanges, UnchangedValuesSayNothingExceptTheFont) {
  CountedStyle style;
  style->SetBorderColor(style->BorderColor());
  style->SetBorderStyle(style->BorderStyle());
  style->SetEdges(style->Edges());
  style->SetHotTrack(style->HotTrack());
  style->SetShadow(style->Shadow());
  style->SetColor(style->Color());
  EXPECT_EQ(style.changes, 0);
  style->SetFont(style->Font());
  EXPECT_EQ(style.changes, 1);
  style->SetColor(clYellow);
  EXPECT_EQ(style.changes, 2);
  EXPECT_EQ(style.Owner().Color(), clYellow);
}

TEST(cxStyleControllers, TheEventFiresForTheOwnStyleAndOncePerListener) {
  TcxStyleController controller(nullptr);
  CountedStyle first, second;
  first->SetStyleController(&controller);
  second->SetStyleController(&controller);
  EXPECT_EQ(first.changes, 1);  // attaching is a change
  std::vector<TcxCustomContainerStyle*> told;
  controller.OnStyleChanged = [&](TObject* Sender, TcxCustomContainerStyle* AStyle) {
    EXPECT_EQ(Sender, &controller);
    told.push_back(AStyle);
  };
  controller.Style()->SetBorderColor(clRed);
  EXPECT_EQ(told, (std::vector<TcxCustomContainerStyle*>{controller.Style(), &*first, &*second}));
  EXPECT_EQ(first.changes, 2);
  EXPECT_EQ(second.changes, 2);
}

TEST(cxStyleControllers, AStyleMovedToAnotherControllerFollowsOnlyTheNewOne) {
  TcxStyleController a(nullptr), b(nullptr);
  a.Style()->LookAndFeel()->SetKind(lfFlat);
  b.Style()->LookAndFeel()->SetKind(lfStandard);
  CountedStyle style;
  style->SetStyleController(&a);
  EXPECT_EQ(style->LookAndFeel()->Kind(), lfFlat);
  style->SetStyleController(&b);
  EXPECT_EQ(a.ListenerCount(), 0);
  EXPECT_EQ(b.ListenerCount(), 1);
  EXPECT_EQ(style->LookAndFeel()->Kind(), lfStandard);
  const int heard = style.changes;
  a.Style()->SetShadow(true);
  a.Style()->LookAndFeel()->SetKind(lfUltraFlat);
  EXPECT_EQ(style.changes, heard);
  EXPECT_EQ(style->LookAndFeel()->Kind(), lfStandard);
  // Back to the default controller: the look follows the application's root again.
  style->SetStyleController(nullptr);
  EXPECT_EQ(b.ListenerCount(), 0);
  EXPECT_EQ(style->LookAndFeel()->Kind(), lfUltraFlat);
}

TEST(cxStyleControllers, AControllerThatOwnsTheStyleThroughItsOwnerChainIsRefused) {
  TcxStyleController controller(nullptr), other(nullptr);
  TcxInterfacedPersistent between(&controller);
  TcxCustomContainerStyle style(&between, false);
  style.SetStyleController(&controller);
  EXPECT_EQ(style.StyleController(), nullptr);
  EXPECT_EQ(controller.ListenerCount(), 0);
  style.SetStyleController(&other);
  EXPECT_EQ(style.StyleController(), &other);
  // Refused also when it already has another one: the other stays.
  style.SetStyleController(&controller);
  EXPECT_EQ(style.StyleController(), &other);
  controller.Style()->SetStyleController(&controller);
  EXPECT_EQ(controller.ListenerCount(), 0);
}

}  // namespace containerstylechanges
