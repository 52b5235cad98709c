// The demonstration form as an MDI parent with two cards read from their own form file: a card
// maximized by its caption takes its menu into the form's main menu behind its icon, the icon's
// menu switches to the next card and closes one, the caption buttons restore it; by mouse only.
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarDemoMDIUiTest.h"
#include "dx/bars/tests/dxBarMDITestSupport.h"

namespace {

constexpr COLORREF kCardsIcon = RGB(255, 0, 0);
constexpr COLORREF kCoursesIcon = RGB(0, 0, 255);

class DxBarDemoMDITest : public DxBarDemoMDIUiTest {
 protected:
  void SetUp() override {
    DxBarDemoMDIUiTest::SetUp();
    if (HasFatalFailure()) return;
    cards = OpenCard(u"Cards", kCardsIcon, 0);
    courses = OpenCard(u"Courses", kCoursesIcon, 40);
  }
  void TearDown() override {
    while (!open.empty()) delete open.back();
    DxBarUiTest::TearDown();
    for (HICON icon : icons) DestroyIcon(icon);
  }

  TdxBarsDemoChildForm* OpenCard(const String& Caption, COLORREF Icon, int Offset) {
    TdxBarsDemoChildForm* card = NewBarsDemoChildForm(Caption);
    card->SetBounds(20 + Offset, 20 + Offset, 300, 200);
    open.push_back(card);
    card->OnDestroy = [this, card](TObject*) { std::erase(open, card); };
    card->Show();
    icons.push_back(SolidIcon(Icon));
    SendMessage(card->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.back()));
    Pump();
    return card;
  }

  void DoubleClickCaption(TForm* Card) {
    RECT r;
    GetWindowRect(Card->Handle(), &r);
    const POINT caption{r.left + 80, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, caption);
    SimulateClick(TSimButton::Left, caption);
    Pump();
  }
  void ChooseFromIconMenu(const String& Caption) {
    ClickAt(CentreOf(ScreenRectOf(IconLink(manager))));
    TdxBarItemLink* entry = SystemMenuEntry(manager, Caption);
    ASSERT_NE(entry, nullptr) << StringToUtf8(Caption);
    ClickAt(CentreOf(ScreenRectOf(entry)));
  }

  // The form's own entries, then (merged) the maximized card's.
  static std::vector<String> Merged() {
    return {u"[icon]", u"&File", u"&Edit", u"&View", u"&Window", u"&Help", u"&Record", u"&Print"};
  }
  static std::vector<String> Unmerged() { return {u"&File", u"&Edit", u"&View", u"&Window", u"&Help"}; }
  // Every merged entry after the icon and the form's own is one of the card's items.
  void ExpectMergedFrom(TdxBarsDemoChildForm* Card) const {
    const auto& links = manager->MainMenuBar()->ItemLinks()->CanVisibleItems();
    ASSERT_EQ(links.size(), Merged().size());
    for (size_t i = Unmerged().size() + 1; i < links.size(); ++i)
      EXPECT_EQ(links[i]->Item()->BarManager(), Card->BarManager) << StringToUtf8(links[i]->Item()->Caption());
    EXPECT_EQ(IconItem(manager)->ChildWindow(), Card->Handle());
  }
  COLORREF IconPixel() const {
    const POINT centre = CentreOf(ScreenRectOf(IconLink(manager)));
    return ScreenPixel(centre.x, centre.y);
  }
  static bool CardMenuShown(TdxBarsDemoChildForm* Card) { return Card->BarManager->MainMenuBar()->Visible(); }

  TdxBarsDemoChildForm* cards = nullptr;
  TdxBarsDemoChildForm* courses = nullptr;
  std::vector<TdxBarsDemoChildForm*> open;
  std::vector<HICON> icons;
};

TEST_F(DxBarDemoMDITest, ACardMaximizedByItsCaptionMergesItsMenuBehindItsIconWithCaptionButtons) {
  ASSERT_EQ(demo->ActiveMDIChild(), courses);
  EXPECT_EQ(ShownMainMenu(manager), Unmerged()) << "restored cards keep their own menus";
  EXPECT_TRUE(CardMenuShown(courses));
  DoubleClickCaption(courses);
  ASSERT_EQ(courses->WindowState(), wsMaximized);
  EXPECT_EQ(ShownMainMenu(manager), Merged());
  ExpectMergedFrom(courses);
  EXPECT_FALSE(CardMenuShown(courses));
  EXPECT_TRUE(CardMenuShown(cards));
  EXPECT_EQ(IconPixel(), kCoursesIcon) << "the maximized card's icon comes first";
  // Minimize, restore and close at the bar's end, each with a dark glyph on its face.
  RECT bar;
  GetWindowRect(manager->MainMenuBar()->Control()->Handle(), &bar);
  for (int button = 0; button < 3; ++button) {
    SCOPED_TRACE(button);
    const RECT r = MDICaptionButton(manager, button);
    ASSERT_FALSE(IsRectEmpty(&r));
    EXPECT_LE(r.right, bar.right);
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) dark += ScreenPixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 3);
  }
  KeepCheckedScreen("maximized");

  // The merged sub-item drops the card's own entries and runs them for the card.
  ClickAt(CentreOf(ScreenRectOf(manager->MainMenuBar()->ItemLinks()->Items(6))));
  auto* record = static_cast<TdxBarSubItem*>(courses->BarManager->MainMenuBar()->ItemLinks()->Items(0)->Item());
  ASSERT_GT(record->ItemLinks()->Count(), 0);
  ASSERT_NE(record->ItemLinks()->BarControl(), nullptr) << "the card's Record menu dropped";
  KeepCheckedScreen("record");
  ClickAt(CentreOf(ScreenRectOf(record->ItemLinks()->Items(0))));
  EXPECT_EQ(courses->Clicks, (std::vector<String>{u"btnPost"}));
  EXPECT_TRUE(cards->Clicks.empty());
  EXPECT_TRUE(demo->Clicks.empty());
}

TEST_F(DxBarDemoMDITest, TheIconsMenuSwitchesToTheNextCardAndClosesIt) {
  DoubleClickCaption(courses);
  ChooseFromIconMenu(u"Nex&t");
  ASSERT_EQ(demo->ActiveMDIChild(), cards);
  EXPECT_EQ(cards->WindowState(), wsMaximized) << "the card taking over is maximized";
  EXPECT_EQ(ShownMainMenu(manager), Merged());
  ExpectMergedFrom(cards);
  EXPECT_EQ(IconPixel(), kCardsIcon);
  EXPECT_TRUE(CardMenuShown(courses)) << "the card left has its menu back";
  RECT left;
  GetWindowRect(courses->Handle(), &left);
  EXPECT_EQ(ScreenPixel(left.left + 30, left.top + 5), GetSysColor(COLOR_BTNFACE))
      << "the card left is drawn behind the maximized one, not over it";
  KeepCheckedScreen("switched");

  ChooseFromIconMenu(u"&Close");
  EXPECT_EQ(open, (std::vector<TdxBarsDemoChildForm*>{courses})) << "the closed card was freed";
  cards = nullptr;
  ASSERT_EQ(demo->ActiveMDIChild(), courses);
  EXPECT_EQ(courses->WindowState(), wsMaximized);
  ExpectMergedFrom(courses);
  EXPECT_EQ(IconPixel(), kCoursesIcon);
  KeepCheckedScreen("closed");
}

TEST_F(DxBarDemoMDITest, TheRestoreButtonGivesTheCardItsMenuBackAndAClickActivatesAnother) {
  DoubleClickCaption(courses);
  ClickAt(CentreOf(MDICaptionButton(manager, 1)));
  ASSERT_EQ(courses->WindowState(), wsNormal);
  EXPECT_EQ(ShownMainMenu(manager), Unmerged());
  const RECT gone = MDICaptionButton(manager, 2);
  EXPECT_TRUE(IsRectEmpty(&gone));
  ASSERT_TRUE(CardMenuShown(courses));
  // The card's own menu bar is drawn again inside it, on the button face over the dark workspace.
  const RECT print = ScreenRectOf(courses->BarManager->MainMenuBar()->ItemLinks()->Items(1));
  EXPECT_EQ(ScreenPixel(print.left + 1, print.top + 1), GetSysColor(COLOR_BTNFACE));
  KeepCheckedScreen("restored");

  // The cards' own menus stay where they are while a click on the other card activates it.
  RECT r;
  GetWindowRect(cards->Handle(), &r);
  ClickAt(POINT{r.left + 20, r.bottom - 20});
  EXPECT_EQ(demo->ActiveMDIChild(), cards);
  EXPECT_EQ(ShownMainMenu(manager), Unmerged());
  EXPECT_TRUE(CardMenuShown(cards));
  DoubleClickCaption(cards);
  EXPECT_EQ(ShownMainMenu(manager), Merged());
  ExpectMergedFrom(cards);
}

}  // namespace
