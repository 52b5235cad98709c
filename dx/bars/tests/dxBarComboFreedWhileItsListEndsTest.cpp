// A combo freed by its own handler while its open list ends: the string clicked in the list fires
// OnChange, and every way of closing fires OnCloseUp. The list's input stops there, nothing freed is
// touched, and the bar stays usable.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include <utility>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"

namespace {

class BarComboFreedWhileItsListEnds : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    keep = AddItem<TdxBarButton>(u"Keep");
    keep->OnClick = [this](TObject*) { ++keepClicks; };
  }
  // A new combo after the Keep button, its list opened with F4 from its field.
  void OpenNewCombo() {
    combo = AddItem<TdxBarCombo>(u"Pick");
    combo->SetWidth(120);
    combo->Items()->SetText(u"one\ntwo\nthree");
    Pump();
    const RECT r = ScreenRectOf(bar->ItemLinks()->Items(1));
    ClickAt(POINT{r.left + 15, (r.top + r.bottom) / 2});
    Key(VK_F4);
    ASSERT_TRUE(combo->ListBox()->HandleAllocated() && IsWindowVisible(combo->ListBox()->Handle()));
  }
  POINT ListString(int Index) const {
    return combo->ListBox()->ClientToScreen(CentreOf(combo->ListBox()->ItemRect(Index)));
  }
  void FreeCombo() { delete std::exchange(combo, nullptr); }
  void ExpectTheBarWorksWithoutTheCombo() {
    EXPECT_EQ(combo, nullptr);
    EXPECT_EQ(bar->ItemLinks()->Count(), 1);
    EXPECT_TRUE(exceptions.empty());
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    const int before = keepClicks;
    ClickAt(Centre(bar->ItemLinks()->Items(0)));
    EXPECT_EQ(keepClicks, before + 1);
  }
  TdxBarButton* keep = nullptr;
  TdxBarCombo* combo = nullptr;
  int keepClicks = 0;
};

TEST_F(BarComboFreedWhileItsListEnds, OnChangeOfAClickedStringFreesIt) {
  OpenNewCombo();
  combo->OnChange = [this](TObject*) { FreeCombo(); };
  ClickAt(ListString(1));
  ExpectTheBarWorksWithoutTheCombo();
}

TEST_F(BarComboFreedWhileItsListEnds, OnCloseUpFreesItWhicheverWayTheListCloses) {
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way ways[] = {{"F4", [this] { Key(VK_F4); }},
                      {"Alt+Up", [this] { Key(VK_UP, 4); }},
                      {"escape", [this] { Key(VK_ESCAPE); }},
                      {"enter on a string", [this] {
                         Key(VK_DOWN);
                         Key(VK_RETURN);
                       }},
                      {"string clicked", [this] { ClickAt(ListString(2)); }},
                      {"click elsewhere", [this] { ClickAt(form->ClientToScreen(POINT{250, 250})); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    OpenNewCombo();
    combo->OnCloseUp = [this](TObject*) { FreeCombo(); };
    way.close();
    Pump();
    ExpectTheBarWorksWithoutTheCombo();
  }
}

}  // namespace
