// Properties that change what bars draw, set on a shown form: the screen must show what it shows
// when the same property was set before the form was shown.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// The parts of one form that a case may change. The pointers are borrowed and last no longer than
// that form, which the next Shot deletes.
struct TScene {
  TdxBarManager* manager;
  TdxBar* menu;
  TdxBar* docked;
  TdxBar* floating;
  TdxBarButton* button;
  TdxBarButton* check;
  TdxBarEdit* edit;
  TdxBar* side;
};

// Takes the two pictures that each case compares. Both come from the same building steps in the
// same order, so a difference between them can come only from the moment at which the property was
// set.
class DxBarSetAfterShowTest : public DxBarUiTest {
 protected:
  // A fresh form with a main menu, a docked toolbar and a floating one; Set runs before the form
  // is shown or after it, and the screen over the form is read.
  std::vector<unsigned> Shot(const std::function<void(TScene&)>& Set, bool BeforeShow) {
    // Starting from a new form keeps the changes of the previous shot out of this one. Messages
    // are pumped before the next form is made, so that the old windows are off the screen.
    delete form;
    Pump();
    MakeForm();
    // The manager is read after MakeForm, because the one belonging to the deleted form must not
    // be used any more. The other members are filled in as the bars and items are created.
    TScene scene{manager, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    scene.menu = MakeTopBar(u"Menu", 0, true);
    auto* file = new TdxBarSubItem(form);
    file->SetCaption(u"&File");
    scene.menu->ItemLinks()->Add()->SetItem(file);
    scene.docked = MakeTopBar(u"Tools", 1);
    scene.button = AddButton(scene.docked, u"Open");
    scene.check = AddButton(scene.docked, u"Bold", true);
    // The "button down" case needs a button that can stay down.
    scene.check->SetButtonStyle(bsChecked);
    scene.edit = new TdxBarEdit(form);
    scene.edit->SetCaption(u"Find");
    scene.edit->SetText(u"abc");
    scene.docked->ItemLinks()->Add()->SetItem(scene.edit);
    scene.floating = manager->Bars()->Add();
    scene.floating->SetCaption(u"Float");
    // This position lies inside the rectangle read at the end, so changes to the floating bar show
    // up in the picture.
    scene.floating->SetFloatLeft(330);
    scene.floating->SetFloatTop(300);
    AddButton(scene.floating, u"Copy");
    scene.side = manager->Bars()->Add();
    scene.side->SetCaption(u"Side");
    scene.side->SetDockingStyle(dsLeft);
    AddButton(scene.side, u"Left");
    AddButton(scene.side, u"Right", true);
    // By now the bars and their items exist but have not been made visible, so the property is
    // already in place when they are first laid out and drawn.
    if (BeforeShow) Set(scene);
    scene.menu->SetVisible(true);
    scene.docked->SetVisible(true);
    scene.floating->SetVisible(true);
    scene.side->SetVisible(true);
    form->Show();
    Pump();
    // The form has been shown and its messages handled before Set runs, so the old look is already
    // on the screen. The second Pump lets the bars repaint; without it the picture could still
    // hold the old look.
    if (!BeforeShow) {
      Set(scene);
      Pump();
    }
    // 530 pixels wide and 380 high. The failure message further down relies on this left, top and
    // width, so they have to change together.
    return SeenPixels(RECT{90, 90, 620, 470});
  }
};

TEST_F(DxBarSetAfterShowTest, APropertySetOnTheShownFormDrawsAsWhenSetBeforeShow) {
  struct Case {
    const char* name;
    std::function<void(TScene&)> set;
  } cases[] = {
      {"flat style", [](TScene& s) { s.manager->SetStyle(bmsFlat); }},
      {"flat style, then standard", [](TScene& s) {
         // Passing through another style must leave no trace, so the final look has to match
         // although the shown bars were flat in between.
         s.manager->SetStyle(bmsFlat);
         s.manager->SetStyle(bmsStandard);
       }},
      {"standard style", [](TScene& s) { s.manager->SetStyle(bmsStandard); }},
      {"dock colour", [](TScene& s) { s.manager->SetDockColor(clRed); }},
      {"sunken border", [](TScene& s) { s.manager->SetSunkenBorder(true); }},
      {"large icons", [](TScene& s) { s.manager->SetLargeIcons(true); }},
      {"close button on the menu bar", [](TScene& s) { s.manager->SetShowCloseButton(true); }},
      {"arrow width", [](TScene& s) { s.manager->SetButtonArrowWidth(15); }},
      {"mark hidden", [](TScene& s) { s.docked->SetShowMark(false); }},
      {"no border", [](TScene& s) { s.docked->SetBorderStyle(bbsNone); }},
      {"quick customizing off", [](TScene& s) { s.docked->SetAllowQuickCustomizing(false); }},
      {"floating caption", [](TScene& s) { s.floating->SetCaption(u"Renamed"); }},
      {"floating close off", [](TScene& s) { s.floating->SetAllowClose(false); }},
      {"floating bar docked", [](TScene& s) { s.floating->SetDockingStyle(dsBottom); }},
      {"docked bar floated", [](TScene& s) { s.docked->SetDockingStyle(dsNone); }},
      {"main menu close button, flat", [](TScene& s) {
         s.manager->SetShowCloseButton(true);
         s.manager->SetFlatCloseButton(true);
       }},
      {"button caption", [](TScene& s) { s.button->SetCaption(u"Open all"); }},
      {"button disabled", [](TScene& s) { s.button->SetEnabled(false); }},
      {"button down", [](TScene& s) { s.check->SetDown(true); }},
      {"caption paint style", [](TScene& s) { s.button->SetPaintStyle(psCaptionGlyph); }},
      {"link begins a group", [](TScene& s) { s.docked->ItemLinks()->Items(0)->SetBeginGroup(true); }},
      {"link hidden", [](TScene& s) { s.docked->ItemLinks()->Items(1)->SetVisible(false); }},
      {"side bar not rotated", [](TScene& s) { s.side->SetRotateWhenVertical(false); }},
      {"side bar multi-line", [](TScene& s) { s.side->SetMultiLine(true); }},
      {"side bar moved right", [](TScene& s) { s.side->SetDockingStyle(dsRight); }},
      {"edit width", [](TScene& s) { s.edit->SetWidth(60); }},
      {"edit text", [](TScene& s) { s.edit->SetText(u"changed"); }},
      {"edit caption shown", [](TScene& s) { s.edit->SetShowCaption(true); }},
      {"bar font", [](TScene& s) {
         TFont font;
         // Works on a copy of the manager's font, so that the new height reaches this bar and not
         // the manager's own font.
         font.Assign(s.manager->Font());
         font.SetHeight(-22);
         s.docked->SetFont(&font);
       }},
      {"bar font given back", [](TScene& s) {
         TFont font;
         font.Assign(s.manager->Font());
         font.SetHeight(-22);
         s.docked->SetFont(&font);
         // Goes back to the manager's font after the bar has had a taller one, so the row has to
         // shrink again.
         s.docked->SetUseOwnFont(false);
       }},
      {"floating bar font", [](TScene& s) {
         TFont font;
         font.Assign(s.manager->Font());
         font.SetHeight(-22);
         s.floating->SetFont(&font);
       }},
      {"docked bar on a whole row", [](TScene& s) { s.docked->SetWholeRow(true); }},
      {"docked bar using the rest space", [](TScene& s) { s.docked->SetUseRestSpace(true); }},
      {"docked bar made the main menu", [](TScene& s) { s.docked->SetIsMainMenu(true); }},
      {"status bar without its grip", [](TScene& s) {
         // Here the border is removed before the bar is docked at the bottom; the "status bar"
         // case does it the other way round, so both orders are covered.
         s.docked->SetBorderStyle(bbsNone);
         s.docked->SetDockingStyle(dsBottom);
         s.docked->SetSizeGrip(false);
       }},
      {"status bar", [](TScene& s) {
         s.docked->SetDockingStyle(dsBottom);
         s.docked->SetBorderStyle(bbsNone);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture with the property set before showing is the reference for the other one.
    const std::vector<unsigned> before = Shot(c.set, true);
    const std::vector<unsigned> after = Shot(c.set, false);
    // Stops here on a mismatch, since the loop below indexes both pictures by the size of the
    // first.
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    size_t first = 0;
    // The count goes up for each differing pixel, while the index is stored for the first one
    // alone.
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != after[i] && differing++ == 0) first = i;
    // Turns the index back into screen coordinates, row by row: index 1070 is column 10 of row 2,
    // which is (100, 92).
    EXPECT_EQ(differing, 0) << "first at (" << 90 + first % 530 << ", " << 90 + first / 530 << ")";
  }
}

}  // namespace
