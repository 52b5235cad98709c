// One click of the mouse on what a bar window offers to click fires the item's OnClick once.
#include <functional>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class BarOneClickOneEvent : public ShownToolbarTest {};

TEST_F(BarOneClickOneEvent, EachClickableThingFiresOnClickOnceAClick) {
  auto* plain = AddItem<TdxBarButton>(u"Open");
  auto* check = AddItem<TdxBarButton>(u"Bold");
  check->SetButtonStyle(bsChecked);
  auto* view = AddItem<TdxBarSubItem>(u"View");
  auto* ruler = AddItem<TdxBarButton>(view->ItemLinks(), u"Ruler");
  Pump();

  int clicks = 0;
  auto count = [&clicks](TObject*) { ++clicks; };
  struct TCase {
    const char* Name;
    std::function<void()> Arm;    // hands the counter to the thing clicked
    std::function<POINT()> Where;  // opens what the click needs and gives the point, on the screen
  };
  const TCase cases[] = {
      {"a toolbar button", [&] { plain->OnClick = count; },
       [&] { return Centre(bar->ItemLinks()->Items(0)); }},
      {"a check button", [&] { check->OnClick = count; }, [&] { return Centre(bar->ItemLinks()->Items(1)); }},
      {"a menu entry", [&] { ruler->OnClick = count; },
       [&] {
         ClickAt(Centre(bar->ItemLinks()->Items(2)));
         EXPECT_NE(view->ItemLinks()->BarControl(), nullptr);
         return Centre(view->ItemLinks()->Items(0));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    clicks = 0;
    const POINT at = c.Where();
    c.Arm();
    ClickAt(at);
    EXPECT_EQ(clicks, 1);
  }
  plain->OnClick = check->OnClick = ruler->OnClick = nullptr;
}

}  // namespace
