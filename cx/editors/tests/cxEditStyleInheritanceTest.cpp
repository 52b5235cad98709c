// What editors and callers rely on from an edit style: a value is the style's own while assigned,
// else the controller chain's, else the default; font copies from a controller stay unassigned;
// equal assignments stay silent; a direct-access style reports everything assigned; a freed
// controller leaves its styles on their own values.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace {

// A form whose edit takes its look from a controller beside it.
class TStyledEditForm : public TForm {
  TRENVIK_CLASS(TStyledEditForm, TForm);

 public:
  explicit TStyledEditForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxEditStyleController* Controller = nullptr;
  TcxTextEdit* Edit = nullptr;
};

}  // namespace

// Ties the two pointers to components by name. The names have to match those given with SetName in
// the form file test, or reading the form would leave the pointers null.
TRENVIK_PUBLISHED(TStyledEditForm) {
  P.Field("Controller", &TStyledEditForm::Controller);
  P.Field("Edit", &TStyledEditForm::Edit);
}

namespace {

// Counts the changes of the style it is attached to. The handler holds this, so the counter must
// not move or be destroyed while the style can still report.
struct ChangeCounter {
  int Count = 0;
  void Attach(TcxCustomEditStyle& AStyle) {
    AStyle.OnChanged = [this](TObject*) { ++Count; };
  }
};

TEST(cxEditStyleInheritance, EachValueFollowsTheControllerUntilAssignedLocallyAndAgainWhenTheBitIsRemoved) {
  TcxEditStyleController controller(nullptr);
  TcxEditStyle style(nullptr, false);
  style.SetStyleController(&controller);
  TcxEditStyle* shared = controller.Style();

  // One row for each value. Read turns the value into an int, so colours, enums, sets and flags
  // can share one loop, and the controller's number must differ from the local one for the checks
  // to tell them apart.
  struct Case {
    TcxEditStyleValue Value;
    std::function<void(TcxCustomEditStyle&)> SetControllerValue;
    std::function<void(TcxCustomEditStyle&)> SetLocalValue;
    std::function<int(const TcxCustomEditStyle&)> Read;
    int ControllerReads;
    int LocalReads;
  };
  // The font is left out, as it is changed through its own object and has a separate test. Hot
  // tracking is on by default, so its controller value is false; shadow is off by default and gets
  // true. With the default as the controller's value, an inherited value could not be told from an
  // untouched one.
  const Case cases[] = {
      {svBorderColor, [](auto& s) { s.SetBorderColor(clRed); }, [](auto& s) { s.SetBorderColor(clBlue); },
       [](const auto& s) { return int(s.BorderColor()); }, int(clRed), int(clBlue)},
      {svBorderStyle, [](auto& s) { s.SetBorderStyle(ebsThick); }, [](auto& s) { s.SetBorderStyle(ebsSingle); },
       [](const auto& s) { return int(s.BorderStyle()); }, int(ebsThick), int(ebsSingle)},
      {svButtonStyle, [](auto& s) { s.SetButtonStyle(btsFlat); }, [](auto& s) { s.SetButtonStyle(btsSimple); },
       [](const auto& s) { return int(s.ButtonStyle()); }, int(btsFlat), int(btsSimple)},
      {svButtonTransparency, [](auto& s) { s.SetButtonTransparency(ebtAlways); },
       [](auto& s) { s.SetButtonTransparency(ebtInactive); },
       [](const auto& s) { return int(s.ButtonTransparency()); }, int(ebtAlways), int(ebtInactive)},
      {svColor, [](auto& s) { s.SetColor(clYellow); }, [](auto& s) { s.SetColor(clLime); },
       [](const auto& s) { return int(s.Color()); }, int(clYellow), int(clLime)},
      {svEdges, [](auto& s) { s.SetEdges({bLeft}); }, [](auto& s) { s.SetEdges({bTop, bBottom}); },
       [](const auto& s) { return int(s.Edges().Bits()); }, int(TcxBorders{bLeft}.Bits()),
       int(TcxBorders{bTop, bBottom}.Bits())},
      {svHotTrack, [](auto& s) { s.SetHotTrack(false); }, [](auto& s) { s.SetHotTrack(true); },
       [](const auto& s) { return int(s.HotTrack()); }, 0, 1},
      {svPopupBorderStyle, [](auto& s) { s.SetPopupBorderStyle(epbsFlat); },
       [](auto& s) { s.SetPopupBorderStyle(epbsSingle); },
       [](const auto& s) { return int(s.PopupBorderStyle()); }, int(epbsFlat), int(epbsSingle)},
      {svShadow, [](auto& s) { s.SetShadow(true); }, [](auto& s) { s.SetShadow(false); },
       [](const auto& s) { return int(s.Shadow()); }, 1, 0},
      {svTransparent, [](auto& s) { s.SetTransparent(true); }, [](auto& s) { s.SetTransparent(false); },
       [](const auto& s) { return int(s.Transparent()); }, 1, 0},
  };
  // All rows use the same style and controller, and the controller's values pile up from row to
  // row. That does no harm, since a row reads its own value and takes its own local bit away
  // again.
  for (const Case& c : cases) {
    // Adds the number of the value to any failure inside the loop, which otherwise would not say
    // which row it came from.
    SCOPED_TRACE(int(c.Value));
    c.SetControllerValue(*shared);
    EXPECT_EQ(c.Read(style), c.ControllerReads);
    // Reading a value through the controller must not set the local bit, or the style would stop
    // following from then on.
    EXPECT_FALSE(style.AssignedValues().Contains(c.Value));

    c.SetLocalValue(style);
    EXPECT_TRUE(style.AssignedValues().Contains(c.Value));
    EXPECT_EQ(c.Read(style), c.LocalReads);

    // Subtracts this one bit from the set. In the colour row the reads go yellow from the
    // controller, lime from the style, then yellow again.
    style.SetAssignedValues(style.AssignedValues() - TcxEditStyleValues{c.Value});
    EXPECT_EQ(c.Read(style), c.ControllerReads);
  }
}

TEST(cxEditStyleInheritance, AControllerFontIsCopiedUnassignedUntilTheUserChangesTheOwnFont) {
  TcxEditStyleController controller(nullptr);
  TcxEditStyle follower(nullptr, false);
  // Both styles follow the same controller, and this one changes its own font later. Comparing the
  // two shows that one style's choice does not affect the other.
  TcxEditStyle owner(nullptr, false);
  follower.SetStyleController(&controller);
  owner.SetStyleController(&controller);

  controller.Style()->Font()->SetSize(14);
  EXPECT_EQ(follower.Font()->Size(), 14);
  EXPECT_FALSE(follower.AssignedValues().Contains(svFont));

  // One bit stands for the whole font. Changing just the colour therefore also freezes the size at
  // the 14 copied earlier, and the controller's later 20 no longer gets through.
  owner.Font()->SetColor(clMaroon);
  EXPECT_TRUE(owner.AssignedValues().Contains(svFont));

  controller.Style()->Font()->SetSize(20);
  EXPECT_EQ(follower.Font()->Size(), 20);
  EXPECT_FALSE(follower.AssignedValues().Contains(svFont));
  EXPECT_EQ(owner.Font()->Size(), 14) << "an assigned font keeps what the user gave it";
  EXPECT_EQ(owner.Font()->Color(), clMaroon);

  // Given back to the controller, the font is the controller's again.
  owner.SetAssignedValues({});
  // The controller was set to 20 while this font was still assigned, so clearing the bits has to
  // copy the controller's current font at once.
  EXPECT_EQ(owner.Font()->Size(), 20);
  EXPECT_FALSE(owner.AssignedValues().Contains(svFont));
}

TEST(cxEditStyleInheritance, AnEqualAssignedValueIsSilentWhileAnUnassignedOneAssignsAndNotifies) {
  TcxEditStyle style(nullptr, false);
  ChangeCounter changes;
  changes.Attach(style);

  // Equal to the default but not yet assigned: it becomes the style's own.
  style.SetBorderColor(style.BorderColor());
  EXPECT_EQ(changes.Count, 1);
  EXPECT_TRUE(style.AssignedValues().Contains(svBorderColor));

  // Now the bit is set and the value is equal, so there is nothing to report. The same call was
  // reported the first time because it set the bit.
  style.SetBorderColor(style.BorderColor());
  style.SetAssignedValues(style.AssignedValues());
  EXPECT_EQ(changes.Count, 1);

  // Both calls are written relative to the current value, so the test holds whatever the default
  // is: the first repeats it and is silent, the second flips it and counts.
  style.SetPopupCloseButton(style.IsPopupCloseButton());
  EXPECT_EQ(changes.Count, 1);
  style.SetPopupCloseButton(!style.IsPopupCloseButton());
  EXPECT_EQ(changes.Count, 2);

  // The colour, the edges and the font all change inside the bracket. The count stays at 2 until
  // EndUpdate, which reports them together and makes it 3.
  style.BeginUpdate();
  style.SetColor(clRed);
  style.SetEdges({bLeft});
  style.Font()->SetSize(12);
  EXPECT_EQ(changes.Count, 2);
  style.EndUpdate();
  EXPECT_EQ(changes.Count, 3) << "changes inside an update are reported once";
}

TEST(cxEditStyleInheritance, ADirectAccessStyleReportsEveryValueAssignedBorrowsItsFontAndTellsNobody) {
  // Has to outlive the style, which borrows the pointer, so it is declared first and destroyed
  // last.
  TFont borrowed;
  borrowed.SetSize(17);
  TcxEditStyle style(nullptr, true);
  ChangeCounter changes;
  changes.Attach(style);

  TcxEditStyleValues all;
  // Relies on the enum running without gaps from svBorderColor to svTransparent. A value added
  // outside that range would not be in the expected set.
  for (int v = svBorderColor; v <= svTransparent; ++v) all.Include(TcxEditStyleValue(v));
  // Checked before any setter is called, so the full set comes from the direct-access mode itself
  // and not from assignments.
  EXPECT_EQ(style.AssignedValues(), all);

  style.SetEdges({bLeft, bTop});
  style.SetShadow(true);
  style.SetBorderColor(clRed);
  style.SetColor(clYellow);
  style.SetTransparent(true);
  style.SetFont(&borrowed);
  // Of the six values set above, the colour, the transparency and the font are kept. Edges, shadow
  // and border colour read back as empty, false and clDefault whatever was set.
  EXPECT_TRUE(style.Edges().Empty());
  EXPECT_FALSE(style.Shadow());
  EXPECT_EQ(style.BorderColor(), clDefault);
  EXPECT_EQ(style.Color(), clYellow);
  EXPECT_TRUE(style.Transparent());
  EXPECT_EQ(style.Font(), &borrowed);
  EXPECT_EQ(changes.Count, 0);
}

TEST(cxEditStyleInheritance, AssignCopiesValuesAndAssignedBitsIntoTheOwnFont) {
  TcxEditStyleController controller(nullptr);
  // Gets a controller and four values of its own, so Assign has to carry over the link, the
  // values, their bits and the font contents.
  TcxEditStyle source(nullptr, false);
  source.SetStyleController(&controller);
  source.SetColor(clAqua);
  source.SetButtonStyle(btsHotFlat);
  source.SetEdges({bRight});
  source.Font()->SetSize(15);

  TcxEditStyle target(nullptr, false);
  TFont* ownFont = target.Font();
  ChangeCounter changes;
  changes.Attach(target);
  target.Assign(&source);

  // Several values, the font and the controller change in one Assign, but the target reports once.
  // Listeners do not see it half copied.
  EXPECT_EQ(changes.Count, 1);
  // The font object stays the same and takes over the contents, so pointers to the target's font
  // remain valid.
  EXPECT_EQ(target.Font(), ownFont);
  EXPECT_EQ(target.Font()->Size(), 15);
  EXPECT_EQ(target.AssignedValues(), source.AssignedValues());
  EXPECT_EQ(target.Color(), clAqua);
  EXPECT_EQ(target.ButtonStyle(), btsHotFlat);
  EXPECT_EQ(target.Edges(), TcxBorders{bRight});
  EXPECT_EQ(target.StyleController(), &controller);
  // Source and target are both registered now. Copying the controller pointer without registering
  // would leave this at 1, and the target would miss the controller's changes and its end.
  EXPECT_EQ(controller.ListenerCount(), 2);
}

TEST(cxEditStyleInheritance, AFreedControllerLeavesItsStylesOnTheirOwnValues) {
  auto controller = std::make_unique<TcxEditStyleController>(nullptr);
  controller->Style()->SetColor(clYellow);
  // Off is the opposite of the default, so the survivor's hot tracking at the end shows whether it
  // went back to the default or kept a stale value.
  controller->Style()->SetHotTrack(false);
  // Held by pointer so that it can be freed before the controller, while the other style lives on
  // until after it. Both orders of destruction are covered in one test.
  auto style = std::make_unique<TcxEditStyle>(nullptr, false);
  TcxEditStyle other(nullptr, false);
  style->SetStyleController(controller.get());
  other.SetStyleController(controller.get());
  style->SetHotTrack(true);
  EXPECT_EQ(style->Color(), clYellow);

  // A style freed first leaves the controller; the controller freed then leaves the survivor.
  style.reset();
  EXPECT_EQ(controller->ListenerCount(), 1);
  controller.reset();
  // The link has to be cleared when the controller dies, as the reads that follow would otherwise
  // go through a freed object.
  EXPECT_EQ(other.StyleController(), nullptr);
  EXPECT_EQ(other.Color(), clWindow);
  EXPECT_TRUE(other.HotTrack());
}

TEST(cxEditStyleInheritance, AControllerWhoseChainLeadsBackToTheStyleIsRefused) {
  TcxEditStyleController first(nullptr);
  TcxEditStyleController second(nullptr);
  first.Style()->SetStyleController(&first);
  EXPECT_EQ(first.Style()->StyleController(), nullptr) << "its own style";

  first.Style()->SetStyleController(&second);
  // The link first -> second already stands, so this one would close the loop. The later call is
  // the one refused, and the earlier link is kept.
  second.Style()->SetStyleController(&first);
  EXPECT_EQ(second.Style()->StyleController(), nullptr) << "second -> first -> second";
  EXPECT_EQ(first.Style()->StyleController(), &second);

  // The chain stays a chain: lookups and change notices end.
  TcxEditStyle style(nullptr, false);
  style.SetStyleController(&first);
  // Set at the far end of the chain style -> first -> second, so both the colour lookup and the
  // font copy have to pass through first, which assigns neither.
  second.Style()->SetColor(clYellow);
  second.Style()->Font()->SetSize(16);
  EXPECT_EQ(style.Color(), clYellow);
  EXPECT_EQ(style.Font()->Size(), 16);
  EXPECT_EQ(style.BorderStyle(), style.DefaultBorderStyle()) << "nobody assigns it";
}

class cxEditStyleOnShownEdit : public CxControlsTest {};

TEST_F(cxEditStyleOnShownEdit, AControllerColourChangedAfterShowRepaintsTheEdit) {
  TForm* form = MakeForm();
  TcxEditStyleController controller(form);
  auto* edit = Add<TcxTextEdit>(form, 10, 10, 120, 24);
  edit->Style()->SetStyleController(&controller);
  form->Show();
  Pump();
  // Reads the middle of a 120 by 24 edit. The controller assigns no colour yet, so the window
  // colour shows that merely attaching it changes nothing.
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clWindow));

  controller.Style()->SetColor(clYellow);
  Pump();
  EXPECT_EQ(edit->Style()->Color(), clYellow);
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clYellow));

  // The edit's own colour wins over the controller's.
  edit->Style()->SetColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clLime));
  // The empty set gives up every local value at once; the colour was the one assigned here, so the
  // edit goes back to the controller's yellow.
  edit->Style()->SetAssignedValues({});
  Pump();
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clYellow));
}

TEST_F(cxEditStyleOnShownEdit, AControllerFreedUnderAShownEditLeavesItToItsOwnValues) {
  TForm* form = MakeForm();
  auto* controller = new TcxEditStyleController(form);
  controller->Style()->SetColor(clYellow);
  auto* edit = Add<TcxTextEdit>(form, 10, 10, 120, 24);
  edit->Style()->SetStyleController(controller);
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clYellow));

  // Freed ahead of the form that owns it and while the edit is on screen, so the edit has to drop
  // its link before the next paint.
  delete controller;
  Pump();
  EXPECT_EQ(edit->Style()->StyleController(), nullptr);
  // Assigned after the controller is gone, to show that the edit still repaints from its own
  // style.
  edit->Style()->SetColor(clAqua);
  Pump();
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clAqua));
}

TEST_F(cxEditStyleOnShownEdit, RestoreDefaultsGivesTheEditWindowColourAndItsParentsFont) {
  TForm* form = MakeForm();
  auto* edit = Add<TcxTextEdit>(form, 10, 10, 120, 24);
  form->Show();
  edit->Style()->SetColor(clYellow);
  edit->Style()->Font()->SetSize(18);
  Pump();
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clYellow));

  edit->Style()->RestoreDefaults();
  Pump();
  EXPECT_TRUE(edit->Style()->AssignedValues().Empty());
  EXPECT_EQ(edit->Style()->Color(), clWindow);
  EXPECT_TRUE(edit->ParentFont());
  // Compared with the form's font and not with a fixed number, as the default size is not set by
  // this test. The 18 assigned above must be gone.
  EXPECT_EQ(edit->Font()->Size(), form->Font()->Size());
  EXPECT_EQ(ScreenPixel(edit, 60, 12), ColorToRGB(clWindow));
}

TEST_F(cxEditStyleOnShownEdit, AnEditReadFromAFormFileFollowsItsControllerWithNothingAssigned) {
  auto* source = new TStyledEditForm(nullptr);
  forms_.push_back(source);
  // The form and both components are named before writing, because reading finds the fields of the
  // new form by these names.
  source->SetName(u"StyledForm");
  auto* controller = new TcxEditStyleController(source);
  controller->SetName(u"Controller");
  controller->Style()->SetColor(clYellow);
  controller->Style()->SetBorderStyle(ebsSingle);
  controller->Style()->Font()->SetSize(14);
  auto* edit = Add<TcxTextEdit>(source, 10, 10, 120, 24);
  edit->SetName(u"Edit");
  edit->Style()->SetStyleController(controller);
  // The one value the edit assigns itself. The colour, the border style and the font all come from
  // the controller.
  edit->Style()->SetHotTrack(false);
  const String written = FormText(source);

  auto* read = new TStyledEditForm(nullptr);
  forms_.push_back(read);
  ReadFormText(written, read);
  // Stops here if reading did not fill the fields, as the lines below go through both pointers.
  ASSERT_NE(read->Edit, nullptr);
  ASSERT_NE(read->Controller, nullptr);
  TcxCustomEditStyle* style = read->Edit->Style();
  EXPECT_EQ(style->StyleController(), read->Controller);
  // The inherited font is a real copy inside the edit's style, so it could easily be written out
  // or be taken for a user's change on reading. Either would add svFont here. The form text is
  // printed when the check fails.
  EXPECT_EQ(style->AssignedValues(), TcxEditStyleValues{svHotTrack}) << StringToUtf8(written);
  EXPECT_EQ(style->Color(), clYellow);
  EXPECT_EQ(style->BorderStyle(), ebsSingle);
  EXPECT_EQ(style->Font()->Size(), 14);
  EXPECT_FALSE(style->HotTrack());

  // Still following: a later change of the controller reaches the edit read from the file.
  read->SetBounds(100, 100, 300, 200);
  read->Show();
  // Changed after Show, so the colour and font have to travel over the link restored from the file
  // to an edit that is already visible.
  read->Controller->Style()->SetColor(clAqua);
  read->Controller->Style()->Font()->SetSize(9);
  Pump();
  EXPECT_EQ(style->Font()->Size(), 9);
  EXPECT_EQ(ScreenPixel(read->Edit, 60, 12), ColorToRGB(clAqua));
}

}  // namespace
