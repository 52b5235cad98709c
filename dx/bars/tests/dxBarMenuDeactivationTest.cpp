// A docked bar's sub-menu closed by the form losing the activation: the frame the bar paints anew
// then leaves its buttons as they were, so the screen shows what a full repaint shows.
#include <memory>
#include <vector>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarMenuDeactivationTest : public DxBarUiTest {
 protected:
  // The bar window's pixels as the screen shows them.
  static std::vector<COLORREF> Pixels(TWinControl* Control) {
    RECT r{};
    GetWindowRect(Control->Handle(), &r);
    return ReadScreenPixels(r);
  }
};

}  // namespace

TEST_F(DxBarMenuDeactivationTest, TheBarsButtonsStayDrawnWhenTheFormLosesTheActivation) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  AddButton(bar, u"Open");
  auto* menu = new TdxBarSubItem(form);
  menu->SetCaption(u"Menu");
  menu->SetCategory(0);
  bar->ItemLinks()->Add()->SetItem(menu);
  auto* entry = new TdxBarButton(form);
  entry->SetCaption(u"Entry");
  entry->SetCategory(0);
  menu->ItemLinks()->Add()->SetItem(entry);
  bar->SetVisible(true);
  std::unique_ptr<TForm> other(NewForm<TForm>(nullptr));
  other->SetBounds(700, 500, 200, 150);
  other->Show();
  SetActiveWindow(form->Handle());
  Pump();
  TWinControl* barWindow = bar->ItemLinks()->BarControl();
  const std::vector<COLORREF> before = Pixels(barWindow);

  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
  ASSERT_NE(menu->ItemLinks()->BarControl(), nullptr);
  SetActiveWindow(other->Handle());
  Pump();
  EXPECT_EQ(menu->ItemLinks()->BarControl(), nullptr) << "the menu closes with the activation";
  EXPECT_TRUE(Pixels(barWindow) == before) << "the bar shows its buttons as before the menu opened";

  RedrawWindow(form->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  EXPECT_TRUE(Pixels(barWindow) == before) << "a full repaint shows the same";
  EXPECT_TRUE(exceptions.empty());
}
