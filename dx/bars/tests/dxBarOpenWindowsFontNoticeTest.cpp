// What the bar manager has open besides the menus of its bars (the toolbars menu, the customizing
// menu, the quick-customizing window with its menu, a combo's list, a hint) stays open when the
// desktop font changes and looks as the same window opened under the new font.
#include <algorithm>
#include <functional>
#include <string>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Input.h"

namespace {

constexpr RECT kScreen{0, 0, 1024, 768};

class DxBarOpenWindowsFontNoticeTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(starting), &starting, 0));
    changed = starting;
    // Larger and bold: a text still measured or drawn in the old font shows.
    for (LOGFONT* font : {&changed.lfMenuFont, &changed.lfStatusFont}) {
      font->lfHeight = -15;
      font->lfWeight = FW_BOLD;
    }
    DxBarUiTest::SetUp();
  }
  void TearDown() override {
    Broadcast(starting);
    DxBarUiTest::TearDown();
  }

  static void Broadcast(NONCLIENTMETRICS Metrics) {
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, SPIF_SENDCHANGE);
    Pump();
  }

  // A new form whose manager draws in the desktop's menu font, a toolbar with a hinted button
  // docked on it.
  void MakeShownForm() {
    delete form;
    Pump();
    MakeForm();
    manager->SetUseSystemFont(true);
    manager->SetShowHint(true);
    bar = MakeTopBar(u"Standard", 0);
    AddButton(bar, u"Open")->SetHint(u"Opens a file");
    form->Show();
    bar->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }

  struct TOpening {
    const char* name;
    std::function<void()> open;
    std::function<bool()> shows;
  };

  // The screen once the opening is open on a new form, the desktop font changed meanwhile when
  // Switch; closed again as a user closes it.
  std::vector<unsigned> Shot(const TOpening& Opening, bool Switch) {
    Broadcast(Switch ? starting : changed);
    MakeShownForm();
    Opening.open();
    Pump();
    EXPECT_TRUE(Opening.shows()) << Opening.name << " did not open";
    if (Switch) Broadcast(changed);
    EXPECT_TRUE(Opening.shows()) << Opening.name << " closed on the font change";
    std::vector<unsigned> seen = SeenPixels(kScreen);
    manager->SetCustomizing(false);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    return seen;
  }

  // How many pixels differ and where, for the failure message.
  static std::string Differing(const std::vector<unsigned>& A, const std::vector<unsigned>& B) {
    RECT box{kScreen.right, kScreen.bottom, 0, 0};
    int count = 0;
    for (size_t i = 0; i < A.size(); ++i) {
      if (A[i] == B[i]) continue;
      const LONG x = static_cast<LONG>(i % kScreen.right), y = static_cast<LONG>(i / kScreen.right);
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      ++count;
    }
    return std::to_string(count) + " pixels differ in (" + std::to_string(box.left) + "," + std::to_string(box.top) +
           ")-(" + std::to_string(box.right) + "," + std::to_string(box.bottom) + ")";
  }

  // Points that stay where they are on the screen whatever the font: what opens at the mouse opens
  // at the same place under either font.
  POINT DockPoint() const {
    TControl* dock = bar->Control()->Parent();
    return dock->ClientToScreen(POINT{dock->Width() - 4, 4});
  }
  POINT OnTheButton() const {
    const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    return POINT{r.left + 6, r.top + 6};
  }

  // A click on the toolbar's mark, in the enhanced style that shows it: it opens the
  // quick-customizing window, or closes the open one.
  void ClickTheMark() {
    manager->SetStyle(bmsEnhanced);
    Pump();
    const RECT mark = bar->Control()->GetMarkRect();
    ClickAt(bar->Control()->ClientToScreen(CentreOf(mark)));
  }

  // More sub-menus after the button than the toolbar has room for under either font.
  void AddMenusPastItsRoom() {
    for (int i = 0; i < 20; ++i) {
      auto* menu = new TdxBarSubItem(form);
      menu->SetCaption(u"Menu " + IntToStr(i));
      menu->ItemLinks()->Add()->SetItem(new TdxBarButton(form));
      bar->ItemLinks()->Add()->SetItem(menu);
    }
    Pump();
  }

  // A click on the quick-customizing window's entry at Index (of its links); the sub-menu it opens.
  TdxBarSubItem* OpenQuickEntry(int Index) {
    TdxBarQuickControl* quick = OpenQuickControl();
    if (!quick) return nullptr;
    TdxBarItemLink* entry = quick->ItemLinks()->Items(Index);
    ClickAt(quick->ClientToScreen(CentreOf(entry->ItemRect())));
    return dynamic_cast<TdxBarSubItem*>(entry->Item());
  }

  // The toolbar links the open quick-customizing window lists, in order.
  static std::vector<TdxBarItemLink*> QuickListed() {
    std::vector<TdxBarItemLink*> listed;
    if (TdxBarQuickControl* quick = OpenQuickControl())
      for (int i = 0; i < quick->ItemLinks()->Count(); ++i)
        if (TdxBarItemLink* source = quick->ItemLinks()->Items(i)->ContainerLink()) listed.push_back(source);
    return listed;
  }

  NONCLIENTMETRICS starting{};
  NONCLIENTMETRICS changed{};
  TdxBar* bar = nullptr;
  TdxBarCombo* combo = nullptr;
  TdxBarSubItem* openMenu = nullptr;
};

TEST_F(DxBarOpenWindowsFontNoticeTest, AWindowOpenWhileTheDesktopFontChangesLooksAsOpenedUnderTheNewOne) {
  auto menuOpen = [] { return ActiveBarControl() != nullptr; };
  const TOpening openings[] = {
      {"toolbars menu", [this] { SimulateClick(TSimButton::Right, DockPoint()); }, menuOpen},
      {"customizing menu",
       [this] {
         manager->SetCustomizing(true);
         Pump();
         SimulateClick(TSimButton::Right, OnTheButton());
       },
       menuOpen},
      // The window of the mark, its "Add or Remove Buttons" menu open.
      {"quick-customizing window",
       [this] {
         ClickTheMark();
         if (TdxBarQuickControl* quick = OpenQuickControl()) OpenQuickEntry(quick->ItemLinks()->Count() - 1);
       },
       [] {
         TdxBarQuickControl* quick = OpenQuickControl();
         return quick && quick->AddRemoveItem()->ItemLinks()->BarControl() != nullptr;
       }},
      // The larger font leaves room for fewer of the toolbar's links: the window lists more. The
      // last one stays out of room, its sub-menu open.
      {"quick-customizing window of a toolbar out of room, a sub-menu open in it",
       [this] {
         AddMenusPastItsRoom();
         ClickTheMark();
         if (TdxBarQuickControl* quick = OpenQuickControl()) openMenu = OpenQuickEntry(quick->ItemLinks()->Count() - 2);
       },
       [this] { return OpenQuickControl() && openMenu && openMenu->ItemLinks()->BarControl() != nullptr; }},
      // A click on the combo's button: its edit focused and its list dropped down.
      {"combo's list",
       [this] {
         combo = new TdxBarCombo(form);
         for (const char16_t* line : {u"One", u"Two", u"Three"}) combo->Items()->Add(line);
         bar->ItemLinks()->Add()->SetItem(combo);
         Pump();
         const RECT r = ScreenRectOf(bar->ItemLinks()->Items(1));
         const POINT button{r.right - 5, (r.top + r.bottom) / 2};
         MoveTo(button);
         SimulateClick(TSimButton::Left, button);
       },
       [this] {
         HWND list = combo->GetDropDownWindow();
         return list && IsWindowVisible(list);
       }},
      // The mouse resting on the button past the hint's delay.
      {"hint",
       [this] {
         MoveTo(OnTheButton());
         MoveTo(POINT{OnTheButton().x + 1, OnTheButton().y});
         for (int i = 0; i < 12; ++i) {
           clock->Advance(100);
           Pump();
         }
       },
       [] { return BarHintWindow() && BarHintWindow()->Showing(); }},
  };
  for (const TOpening& opening : openings) {
    const std::vector<unsigned> opened = Shot(opening, false);
    const std::vector<unsigned> followed = Shot(opening, true);
    EXPECT_TRUE(opened == followed) << opening.name << ": " << Differing(opened, followed);
  }
}

// The entry whose sub-menu is open gets room on the toolbar under the smaller font: the window no
// longer lists it, so the menu hanging from it closes, and the window lists what it lists opened anew.
TEST_F(DxBarOpenWindowsFontNoticeTest, ASubMenuOfAnEntryTheToolbarNowHasRoomForClosesWithIt) {
  Broadcast(changed);
  MakeShownForm();
  AddMenusPastItsRoom();
  ClickTheMark();
  const std::vector<TdxBarItemLink*> outOfRoom = QuickListed();
  ASSERT_FALSE(outOfRoom.empty());
  TdxBarSubItem* first = OpenQuickEntry(0);
  ASSERT_TRUE(first && first->ItemLinks()->BarControl());

  Broadcast(starting);
  const RECT onToolbar = outOfRoom.front()->ItemRect();
  ASSERT_FALSE(IsRectEmpty(&onToolbar)) << "the smaller font leaves no more room on the toolbar";
  EXPECT_EQ(first->ItemLinks()->BarControl(), nullptr);
  ASSERT_TRUE(OpenQuickControl());
  const std::vector<TdxBarItemLink*> followed = QuickListed();
  EXPECT_EQ(std::ranges::count(followed, outOfRoom.front()), 0);

  Key(VK_ESCAPE);
  ASSERT_FALSE(OpenQuickControl());
  ClickTheMark();
  EXPECT_EQ(followed, QuickListed());
}

}  // namespace
