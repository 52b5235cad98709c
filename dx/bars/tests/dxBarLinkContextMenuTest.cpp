// The context menu of a link in customizing mode: what its entries show for the link it was opened
// for, and what they do to that link.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

// Builds a floating bar with two buttons and an edit, then exercises the customizing menu in two
// ways. One test prepares a popup object directly and reads its entries without showing it; the
// other opens the real menu through ChooseFor, clicks an entry and inspects the link afterwards.
// Links are addressed by position, so the order made in SetUp matters: Open is 0, Save is 1, Find
// is 2.
class DxBarLinkContextMenuTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 150, {u"Open", u"Save"});
    auto* find = new TdxBarEdit(form);
    find->SetCaption(u"Find");
    find->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(find);
    Pump();
  }
  TdxBarItemLink* Link(int Index) const { return bar->ItemLinks()->Items(Index); }
  // The cast is unchecked, so pass only tags whose entry exists and is a button; ceName, for one,
  // is an edit.
  static bool EntryDown(TdxBarCustomizingPopup* Popup, TdxBarCustomizingPopup::TEntry Tag) {
    return static_cast<TdxBarButton*>(Popup->Entry(Tag))->Down();
  }
  // Opens the menu for the link and clicks the entry.
  void ChooseFor(TdxBarItemLink* Link, TdxBarCustomizingPopup::TEntry Tag) {
    ShowCustomizingPopup(Link, POINT{300, 300});
    clock->Advance(1000);
    Pump();
    TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
    // A failed ASSERT here leaves only this helper, and the calling test carries on with its own
    // checks.
    ASSERT_NE(nullptr, popup);
    TdxBarItem* entry = popup->Entry(Tag);
    ASSERT_NE(nullptr, entry);
    // The click point comes from the entry's first link, so there must be one.
    ASSERT_EQ(1, entry->LinkCount());
    ClickAt(CentreOf(ScreenRectOf(entry->Links(0))));
    clock->Advance(1000);
    Pump();
  }
  TdxBar* bar = nullptr;
};

TEST_F(DxBarLinkContextMenuTest, TheEntriesShowTheStateOfTheLinkTheyAreFor) {
  using P = TdxBarCustomizingPopup;
  // Link 1 gets a value differing from the defaults for each of the three things the menu shows:
  // group, paint style and caption.
  Link(1)->SetBeginGroup(true);
  Link(1)->SetUserPaintStyle(psCaptionGlyph);
  Link(1)->SetUserCaption(u"Store");

  struct Expected {
    const char* name;
    int link;
    bool styleEnabled;
    P::TEntry styleDown;
    bool groupEnabled;
    bool groupDown;
    const char16_t* nameText;
  };
  const Expected cases[] = {
      {"the first button", 0, true, P::ceDefaultStyle, false, false, u"Open"},
      {"a renamed button drawn with image and text beginning a group", 1, true, P::ceImageAndText, true, true,
       u"Store"},
      {"an edit has no paint styles to choose", 2, false, P::ceDefaultStyle, true, false, u"Find"},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    // A new popup for each case keeps the state prepared for one link from reaching the next.
    P popup(manager);
    popup.Prepare(Link(c.link));
    for (P::TEntry style : {P::ceDefaultStyle, P::ceTextOnly, P::ceTextInMenus, P::ceImageAndText}) {
      EXPECT_EQ(c.styleEnabled, popup.Entry(style)->Enabled());
      // Exactly one of the four styles may be down. For the edit that is still ceDefaultStyle,
      // although all four are disabled.
      EXPECT_EQ(style == c.styleDown, EntryDown(&popup, style));
    }
    EXPECT_EQ(c.groupEnabled, popup.Entry(P::ceBeginGroup)->Enabled());
    EXPECT_EQ(c.groupDown, EntryDown(&popup, P::ceBeginGroup));
    // The name is the caption the link shows, so link 1 gives Store and not its item's Save.
    EXPECT_EQ(String(c.nameText), static_cast<TdxBarEdit*>(popup.Entry(P::ceName))->Text());
    // Visibility and the recent-use mark are offered at design time only.
    EXPECT_EQ(nullptr, popup.Entry(P::ceVisible));
    EXPECT_EQ(nullptr, popup.Entry(P::ceMostRecentlyUsed));
  }
}

TEST_F(DxBarLinkContextMenuTest, TheEntriesChangeTheLinkAndResetUndoesTheUsersChanges) {
  TdxBarItemLink* save = Link(1);
  ChooseFor(save, TdxBarCustomizingPopup::ceTextInMenus);
  EXPECT_EQ(psCaptionInMenu, save->PaintStyle());
  EXPECT_EQ(nullptr, OpenCustomizingPopup());

  ChooseFor(save, TdxBarCustomizingPopup::ceBeginGroup);
  EXPECT_TRUE(save->BeginGroup());
  // The entry toggles: the same choice that began the group now ends it.
  ChooseFor(save, TdxBarCustomizingPopup::ceBeginGroup);
  EXPECT_FALSE(save->BeginGroup());

  // The link now carries two user changes, this caption and the paint style chosen first, and the
  // reset has to drop both.
  save->SetUserCaption(u"Store");
  ChooseFor(save, TdxBarCustomizingPopup::ceReset);
  EXPECT_TRUE(save->UserDefine().Empty());
  EXPECT_EQ(String(u"Save"), save->Caption());
  EXPECT_EQ(psStandard, save->PaintStyle());

  ChooseFor(Link(0), TdxBarCustomizingPopup::ceDelete);
  ASSERT_EQ(2, bar->ItemLinks()->Count());
  // With Open gone from position 0, Save moves down from 1 to 0.
  EXPECT_EQ(String(u"Save"), Link(0)->Caption());
  EXPECT_TRUE(exceptions.empty());
}
