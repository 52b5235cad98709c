// The system sounds of menus: a menu that opens asks for "MenuPopup", an entry run from a menu for
// "MenuCommand", both as asynchronous aliases without a default sound; a toolbar button is silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/Sound.h"

namespace {

class DxBarMenuSoundsTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = AddMenuEntry(menuBar, form, u"&File", {u"Open", u"Close"});
    menuBar->SetVisible(true);
    tools = MakeTopBar(u"Tools", 1);
    plain = AddButton(tools, u"Plain");
    tools->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
    ResetPlayedSounds();
  }
  // The names asked for since the last look, each checked for the way it is played.
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const TPlayedSound& s : PlayedSounds()) {
      names.push_back(StringToUtf8(s.Name));
      EXPECT_EQ(s.Flags & (SND_ALIAS | SND_ASYNC | SND_NODEFAULT), static_cast<DWORD>(SND_ALIAS | SND_ASYNC | SND_NODEFAULT))
          << names.back();
    }
    ResetPlayedSounds();
    return names;
  }
  TdxBarItemLink* Entry(int Index) { return file->ItemLinks()->Items(Index); }

  TdxBar *menuBar = nullptr, *tools = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarButton* plain = nullptr;
};

TEST_F(DxBarMenuSoundsTest, OpeningAMenuAndRunningAnEntryAskForTheirSounds) {
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MenuPopup"});
  ClickAt(CentreOf(ScreenRectOf(Entry(0))));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MenuCommand"});

  // The same by the keyboard.
  Key(VK_MENU);
  Key(VK_RETURN);
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MenuPopup"});
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MenuCommand"});

  ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0))));
  EXPECT_EQ(Sounds(), std::vector<std::string>{}) << "a toolbar button is silent";
}

TEST_F(DxBarMenuSoundsTest, APopupMenuSoundsAsItOpens) {
  auto* popup = new TdxBarPopupMenu(form);
  popup->ItemLinks()->Add()->SetItem(plain);
  popup->OnPopup = [](TObject*) { SimulateKeyPress(VK_ESCAPE); };
  popup->Popup(300, 300);
  Pump();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MenuPopup"});
}

}  // namespace
