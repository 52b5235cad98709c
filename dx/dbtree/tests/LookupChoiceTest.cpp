// Choosing a record in the lookup tree box with the keyboard and the mouse: what reaches the
// data field and what the box shows, for each way the list closes.

#include <string>

#include "LookupBoxFixture.h"

namespace {

// Top(Mid,Sib),Other; the person stands in Mid.
constexpr const char16_t* kDeps = u"(1, 0, 'Top'), (2, 1, 'Mid'), (3, 1, 'Sib'), (4, 0, 'Other')";

class LookupChoiceTest : public LookupBoxTest {
 protected:
  void Open() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(PopupShown());
  }
  POINT BoxCentre() const {
    return box->ClientToScreen(POINT{box->ClientWidth() / 2 - box->ButtonWidth(), box->ClientHeight() / 2});
  }
};

TEST_F(LookupChoiceTest, EnterWritesChosenKeyAndShowsItsTextInEachStyle) {
  struct Case {
    TTVTextStyle style;
    Char divider;
    const char* before;
    const char* after;
  };
  for (const Case& c : {Case{tvtsFull, u'.', "Top.Mid", "Top.Sib"}, Case{tvtsShort, u'.', "Mid", "Sib"},
                        Case{tvtsFull, u'/', "Top/Mid", "Top/Sib"}}) {
    SCOPED_TRACE(std::string(c.before));
    MakeBox(kDeps);
    box->SetTextStyle(c.style);
    box->SetDividedChar(c.divider);
    FocusBox();
    EXPECT_EQ(c.before, Text());
    Open();
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(3, Terr());
    EXPECT_EQ(c.after, Text());
    delete box;
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

TEST_F(LookupChoiceTest, ClosingWithoutAcceptanceKeepsFieldAndText) {
  enum Way { kEsc, kPressOnBox };
  for (Way way : {kEsc, kPressOnBox}) {
    SCOPED_TRACE(way == kEsc ? "Esc" : "press on box");
    MakeBox(kDeps);
    FocusBox();
    Open();
    Key(VK_END);
    if (way == kEsc) {
      Key(VK_ESCAPE);
    } else {
      SimulateClick(TSimButton::Left, BoxCentre());
      Pump();
    }
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(2, Terr());
    EXPECT_EQ("Mid", Text());
    delete box;
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

TEST_F(LookupChoiceTest, ParentsRefusedWhenNotSelectable) {
  MakeBox(kDeps);
  box->SetCanSelectParents(false);
  FocusBox();
  Open();
  Key(VK_END);
  Key(VK_RETURN);
  EXPECT_EQ(4, Terr());
  EXPECT_EQ("Other", Text());
  Open();
  Key(VK_HOME);  // Top has children
  Key(VK_RETURN);
  EXPECT_EQ(4, Terr());
  EXPECT_EQ("Other", Text());
  // A double click on the refused parent neither chooses it nor closes the list.
  Open();
  TTreeNode* top = box->Popup()->FindNode(Variant(1));
  ASSERT_NE(nullptr, top);
  RECT r = top->DisplayRect(true);
  POINT p = box->Popup()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  EXPECT_EQ(4, Terr());
  EXPECT_EQ("Other", Text());
  Key(VK_ESCAPE);
}

TEST_F(LookupChoiceTest, DoubleClickOnLeafChoosesIt) {
  MakeBox(kDeps);
  FocusBox();
  Open();
  TTreeNode* sib = box->Popup()->FindNode(Variant(3));
  ASSERT_NE(nullptr, sib);
  sib->MakeVisible();
  Pump();
  RECT r = sib->DisplayRect(true);
  POINT p = box->Popup()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(3, Terr());
  EXPECT_EQ("Sib", Text());
}

TEST_F(LookupChoiceTest, ListNearScreenBottomOpensAboveTheBox) {
  MakeBox(kDeps);
  form->SetBounds(100, 620, 500, 140);
  FocusBox();
  Open();
  RECT pop{};
  GetWindowRect(box->Popup()->Handle(), &pop);
  POINT boxTop = box->ClientToScreen(POINT{0, 0});
  EXPECT_LE(pop.bottom, boxTop.y + 1);
  EXPECT_GT(pop.bottom - pop.top, 26);
  EXPECT_GE(pop.top, 0);
  Key(VK_ESCAPE);
}

}  // namespace
