// Managers and bars read from form files whose values come in another order than the
// writer's, and collections written empty.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/tests/dxBarFormText.h"

namespace {

String Form(const String& ManagerBody, const String& Items = u"") {
  return u"object Form1: TForm\n"
         u"  object BarManager1: TdxBarManager\n" +
         ManagerBody + Items +
         u"  end\n"
         u"end\n";
}

TdxBarManager* ManagerOf(TForm* Form) { return static_cast<TdxBarManager*>(Form->FindComponent(u"BarManager1")); }

// The arrow width depends on the style and the arrow option together; either may come first.
TEST(DxBarFormFileOrderTest, StyleAndArrowWidthGiveTheSameMetricsInEitherOrder) {
  const String style = u"    Style = bmsFlat\n";
  const String arrow = u"    ButtonArrowWidth = 12\n";
  const String large = u"    LargeIcons = True\n";
  const String orders[] = {style + arrow + large, arrow + style + large, large + arrow + style,
                           arrow + large + style};
  for (const String& body : orders) {
    std::unique_ptr<TForm> form(ReadBarsForm(Form(body)));
    TdxBarManager* manager = ManagerOf(form.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->ArrowWidth(), 24) << "12 doubled for large icons, made odd, one less when flat";
    EXPECT_EQ(manager->GlyphSize(), 32);
    EXPECT_EQ(manager->SeparatorIndent(), 8);
  }
}

// A bar read as the main menu keeps MultiLine and WholeRow on whatever order the flags come in.
TEST(DxBarFormFileOrderTest, TheMainMenuBarStaysMultiLineWhicheverFlagComesFirst) {
  const String main = u"        IsMainMenu = True\n";
  const String multi = u"        MultiLine = False\n";
  for (const String& flags : {main + multi, multi + main}) {
    std::unique_ptr<TForm> form(ReadBarsForm(Form(u"    Bars = <\n      item\n        Caption = 'Menu'\n" + flags +
                                                   u"        ItemLinks = <>\n      end>\n")));
    TdxBar* bar = ManagerOf(form.get())->Bars()->Items(0);
    EXPECT_TRUE(bar->IsMainMenu());
    EXPECT_TRUE(bar->MultiLine());
    EXPECT_EQ(ManagerOf(form.get())->MainMenuBar(), bar);
  }
}

// A bar's own font read before the manager's font arrives is kept; a bar without its own font
// takes the manager's whenever it comes.
TEST(DxBarFormFileOrderTest, ABarsOwnFontSurvivesTheManagersFontReadAfterIt) {
  const String bars =
      u"    Bars = <\n"
      u"      item\n        Caption = 'Own'\n        Font.Height = -20\n        UseOwnFont = True\n"
      u"        ItemLinks = <>\n      end\n"
      u"      item\n        Caption = 'Shared'\n        ItemLinks = <>\n      end>\n";
  const String managerFont = u"    Scaled = False\n    UseSystemFont = False\n    Font.Height = -12\n";
  for (const String& body : {managerFont + bars, bars + managerFont}) {
    std::unique_ptr<TForm> form(ReadBarsForm(Form(body)));
    TdxBarManager* manager = ManagerOf(form.get());
    EXPECT_EQ(manager->Font()->Height(), -12);
    TdxBar* own = manager->Bars()->Items(0);
    TdxBar* shared = manager->Bars()->Items(1);
    EXPECT_TRUE(own->UseOwnFont());
    EXPECT_EQ(own->Font()->Height(), -20);
    EXPECT_FALSE(shared->UseOwnFont());
    EXPECT_EQ(shared->Font()->Height(), -12);
  }
}

// Collections written empty read back empty, and a shown bar read with no links is still a bar
// that shows.
TEST(DxBarFormFileOrderTest, CollectionsWrittenEmptyReadBackEmpty) {
  std::unique_ptr<TForm> form(ReadBarsForm(Form(
      u"    Bars = <\n      item\n        Visible = True\n        DockingStyle = dsTop\n"
      u"        ItemLinks = <>\n        Caption = 'Empty'\n      end>\n"
      u"    Categories.Strings = (\n      'Default')\n"
      u"    PopupMenuLinks = <>\n")));
  TdxBarManager* manager = ManagerOf(form.get());
  ASSERT_EQ(manager->Bars()->Count(), 1);
  TdxBar* bar = manager->Bars()->Items(0);
  EXPECT_EQ(bar->Caption(), u"Empty");
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(manager->PopupMenuLinks()->Count(), 0);

  std::unique_ptr<TForm> none(ReadBarsForm(Form(u"    Bars = <>\n    Categories.Strings = (\n      'Default')\n")));
  EXPECT_EQ(ManagerOf(none.get())->Bars()->Count(), 0);
  EXPECT_EQ(ManagerOf(none.get())->Categories()->Count(), 1);
}


// An item linked to an action keeps a caption of its own whether the action is named before or
// after the caption, and whether the action is read before the item or only after it; an item
// without a caption takes the action's.
TEST(DxBarFormFileOrderTest, AnItemsOwnCaptionBesideItsActionSurvivesEitherOrder) {
  const String action = u"  object actSave: TAction\n    Caption = '&Save'\n  end\n";
  const String own = u"      Caption = 'Mine'\n";
  const String link = u"      Action = actSave\n";
  for (bool actionFirst : {true, false}) {
    for (bool captionFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << "action first " << actionFirst << ", caption first " << captionFirst);
      const String items = u"    object btnOwn: TdxBarButton\n" + (captionFirst ? own + link : link + own) +
                           u"      Category = 0\n    end\n"
                           u"    object btnPlain: TdxBarButton\n" + link + u"      Category = 0\n    end\n";
      const String manager = u"  object BarManager1: TdxBarManager\n" + items + u"  end\n";
      std::unique_ptr<TForm> form(ReadBarsForm(u"object Form1: TForm\n" + (actionFirst ? action + manager : manager + action) +
                                               u"end\n"));
      auto* ownButton = static_cast<TdxBarButton*>(form->FindComponent(u"btnOwn"));
      auto* plainButton = static_cast<TdxBarButton*>(form->FindComponent(u"btnPlain"));
      ASSERT_TRUE(ownButton && plainButton);
      EXPECT_EQ(ownButton->Action(), form->FindComponent(u"actSave"));
      EXPECT_EQ(ownButton->Caption(), u"Mine");
      EXPECT_EQ(plainButton->Caption(), u"&Save");
    }
  }
}

}  // namespace
