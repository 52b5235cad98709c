// A link's own width or paint style set to what it shows already defines nothing: the link keeps
// following its item.
#include <gtest/gtest.h>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace link_own_values_against_shown {

using DxBarLinkOwnValuesAgainstShownTest = DxBarUiTest;

TEST_F(DxBarLinkOwnValuesAgainstShownTest, TheWidthShownSetAgainKeepsFollowingTheItem) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  auto* edit = new TdxBarEdit(form);
  edit->SetCategory(0);
  edit->SetWidth(100);
  TdxBarItemLink* link = bar->ItemLinks()->Add();
  link->SetItem(edit);
  bar->SetVisible(true);
  Pump();
  ASSERT_EQ(link->ItemRect().right - link->ItemRect().left, 100);
  link->SetUserWidth(100);
  EXPECT_FALSE(link->UserDefine().Contains(udWidth));
  edit->SetWidth(150);
  Pump();
  EXPECT_EQ(link->ItemRect().right - link->ItemRect().left, 150) << "the link kept a width of its own";
  link->SetUserWidth(80);
  edit->SetWidth(60);
  Pump();
  EXPECT_TRUE(link->UserDefine().Contains(udWidth));
  EXPECT_EQ(link->ItemRect().right - link->ItemRect().left, 80);
}

TEST_F(DxBarLinkOwnValuesAgainstShownTest, ThePaintStyleShownSetAgainKeepsFollowingTheItem) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  TdxBarButton* button = AddButton(bar, u"Go");
  button->SetPaintStyle(psCaptionGlyph);
  bar->SetVisible(true);
  Pump();
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  link->SetUserPaintStyle(psCaptionGlyph);
  EXPECT_FALSE(link->UserDefine().Contains(udPaintStyle));
  button->SetPaintStyle(psCaption);
  EXPECT_EQ(link->PaintStyle(), psCaption);
}

}  // namespace link_own_values_against_shown

namespace link_own_values_against_shown {

// A stored layout gives a link's own value before its flag: a value that the item happens to show
// at loading time still becomes the link's own.
TEST_F(DxBarLinkOwnValuesAgainstShownTest, AStoredOwnValueEqualToTheItemsStaysTheLinks) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  TdxBarButton* button = AddButton(bar, u"Go");
  auto* edit = new TdxBarEdit(form);
  edit->SetCategory(0);
  edit->SetWidth(100);
  bar->ItemLinks()->Add()->SetItem(edit);
  bar->SetVisible(true);
  Pump();
  // The layout finds the items by their names.
  button->SetName(u"GoButton");
  edit->SetName(u"FindEdit");
  button->SetPaintStyle(psCaption);
  bar->ItemLinks()->Items(0)->SetUserPaintStyle(psCaptionGlyph);
  bar->ItemLinks()->Items(1)->SetUserWidth(130);
  TTempFolder folder;
  const String file = Utf8ToString(folder.Path() + "/layout.ini");
  manager->SaveToIniFile(file);

  // The items come to show what the links had of their own; the links forget theirs.
  button->SetPaintStyle(psCaptionGlyph);
  edit->SetWidth(130);
  bar->ItemLinks()->Items(0)->SetUserDefine(TdxBarUserDefines{});
  bar->ItemLinks()->Items(1)->SetUserDefine(TdxBarUserDefines{});
  manager->LoadFromIniFile(file);
  Pump();

  // The items change again: the links keep what the layout gave them.
  button->SetPaintStyle(psCaption);
  edit->SetWidth(60);
  Pump();
  TdxBarItemLink* go = bar->ItemLinks()->Items(0);
  TdxBarItemLink* find = bar->ItemLinks()->Items(1);
  EXPECT_TRUE(go->UserDefine().Contains(udPaintStyle));
  EXPECT_EQ(go->PaintStyle(), psCaptionGlyph);
  EXPECT_TRUE(find->UserDefine().Contains(udWidth));
  EXPECT_EQ(find->UserWidth(), 130);
  EXPECT_EQ(find->ItemRect().right - find->ItemRect().left, 130);
}

}  // namespace link_own_values_against_shown
