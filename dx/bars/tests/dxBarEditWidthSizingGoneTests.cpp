// The width of a toolbar's edit item being dragged in customizing mode when what it sizes goes
// away: the inverted frame drawn on the screen goes with it, and the release lets the mouse go.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/win/Paint.h"

namespace {

class EditWidthSizingGoneTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    AddItem<TdxBarButton>(u"Go");
    edit = AddItem<TdxBarEdit>(u"Find");
    edit->SetWidth(100);
    AddItem<TdxBarButton>(u"Stop");
    Pump();
  }
  void TearDown() override {
    if (manager->IsCustomizing()) manager->SetCustomizing(false);
    Pump();
    ShownToolbarTest::TearDown();
  }
  // Customizing with the edit item picked, its right end pressed and dragged 30 pixels on.
  void StartSizing() {
    manager->SetCustomizing(true);
    Pump();
    if (TdxBarCustomizingForm* custom = GetCustomizingForm()) custom->SetBounds(600, 380, 380, 300);
    Pump();
    ClickAt(Centre(bar->ItemLinks()->Items(1)));
    const RECT r = ScreenRectOf(bar->ItemLinks()->Items(1));
    const POINT grip{r.right - 3, (r.top + r.bottom) / 2};
    MoveTo(grip);
    SimulateMouseDown(TSimButton::Left, grip);
    Pump();
    MoveTo(POINT{grip.x + 30, grip.y});
  }
  // The form's area as the screen shows it, and as it shows it once everything is painted anew.
  std::vector<unsigned> Seen() const {
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    return SeenPixels(r);
  }
  std::vector<unsigned> Repainted() const {
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    return Seen();
  }

  TdxBarEdit* edit = nullptr;  // owned by the form
};

TEST_F(EditWidthSizingGoneTest, WhatIsSizedGoingAwayLeavesNoFrameBehind) {
  struct TCase {
    const char* name;
    std::function<void()> cut;
  };
  const std::vector<TCase> cases = {
      {"edit item freed",
       [this] {
         delete edit;
         edit = nullptr;
       }},
      {"its link freed", [this] { delete bar->ItemLinks()->Items(1); }},
      {"customizing ended", [this] { manager->SetCustomizing(false); }},
      {"bar hidden", [this] { bar->SetVisible(false); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!edit || bar->ItemLinks()->Count() < 3) {
      edit = new TdxBarEdit(form);
      edit->SetCaption(u"Find");
      edit->SetWidth(100);
      bar->ItemLinks()->Add()->SetItem(edit);
      bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1)->SetIndex(1);
    }
    bar->SetVisible(true);
    Pump();
    StartSizing();
    c.cut();
    Pump();
    SimulateMouseUp(TSimButton::Left, POINT{300, 300});
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Seen(), Repainted()) << "the screen still shows what the sizing drew";
    EXPECT_TRUE(exceptions.empty());
    if (manager->IsCustomizing()) manager->SetCustomizing(false);
    Pump();
  }
}

}  // namespace
