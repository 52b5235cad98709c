// Choosing a record in the lookup tree box with the keyboard and the mouse: what reaches the
// data field and what the box shows, for each way the list closes.

#include <string>

#include "LookupBoxFixture.h"

namespace {

// Top(Mid,Sib),Other; the person stands in Mid.
constexpr const char16_t* kDeps = u"(1, 0, 'Top'), (2, 1, 'Mid'), (3, 1, 'Sib'), (4, 0, 'Other')";

// Drives the lookup box through queued keys and clicks, then checks three results together:
// whether the list is gone, what TERR holds and what the box shows. The person starts on record 2,
// so a test first moves the selection elsewhere; a choice taken or dropped wrongly then shows as a
// different number. Tests that loop build a new box each round and must drop PERSON and empty DEP
// at the end, because MakeBox creates the table and inserts the same keys again.
class LookupChoiceTest : public LookupBoxTest {
 protected:
  // Presses Alt+Down. A failed assertion here returns from this helper only, and the calling test
  // goes on.
  void Open() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(PopupShown());
  }
  // A point on the text part of the box: a button's width left of the middle keeps it off the
  // drop-down button.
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
  // The styles differ in whether the ancestors are shown, and the third case changes only the
  // divider of the full path.
  for (const Case& c : {Case{tvtsFull, u'.', "Top.Mid", "Top.Sib"}, Case{tvtsShort, u'.', "Mid", "Sib"},
                        Case{tvtsFull, u'/', "Top/Mid", "Top/Sib"}}) {
    SCOPED_TRACE(std::string(c.before));
    MakeBox(kDeps);
    box->SetTextStyle(c.style);
    box->SetDividedChar(c.divider);
    FocusBox();
    EXPECT_EQ(c.before, Text());
    Open();
    // The list opens on Mid, so one step down reaches its sibling Sib, record 3.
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
  enum Way { kEsc, kPressOnBox, kPressOnForm, kBoxHidden, kFormDeactivated };
  for (Way way : {kEsc, kPressOnBox, kPressOnForm, kBoxHidden, kFormDeactivated}) {
    SCOPED_TRACE(way);
    MakeBox(kDeps);
    FocusBox();
    Open();
    // End selects Other, so a choice accepted by mistake would leave 4 in the field instead of 2.
    Key(VK_END);
    TForm* other = nullptr;
    if (way == kEsc) {
      Key(VK_ESCAPE);
    } else if (way == kPressOnBox) {
      SimulateClick(TSimButton::Left, BoxCentre());
      Pump();
    } else if (way == kPressOnForm) {
      SimulateClick(TSimButton::Left,
                    form->ClientToScreen(POINT{form->ClientWidth() - 10, form->ClientHeight() - 10}));
      Pump();
    } else if (way == kBoxHidden) {
      box->SetVisible(false);
      Pump();
    } else {
      // Showing a second form takes the activation from the first, which has to close the list
      // without any key or click.
      other = new TForm(nullptr);
      other->SetBounds(700, 500, 200, 150);
      other->Show();
      Pump();
    }
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(2, Terr());
    EXPECT_EQ("Mid", Text());
    delete other;
    delete box;
    Pump();
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

TEST_F(LookupChoiceTest, ParentsRefusedWhenNotSelectable) {
  MakeBox(kDeps);
  box->SetCanSelectParents(false);
  FocusBox();
  Open();
  // Other has no children and is accepted, which moves the field to 4. The refusals below are then
  // measured against 4, and taking Top would give 1.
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
  // Both clicks are queued at one point with no pump between them, so they arrive as a double
  // click.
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
  // The node has to be scrolled into view before its rectangle is read, or the clicks would have
  // no row to land on.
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
  // The form's bottom edge is at 760, which leaves too little room for the list below the box.
  form->SetBounds(100, 620, 500, 140);
  FocusBox();
  Open();
  RECT pop{};
  GetWindowRect(box->Popup()->Handle(), &pop);
  POINT boxTop = box->ClientToScreen(POINT{0, 0});
  // The list may overlap the top edge of the box by one pixel.
  EXPECT_LE(pop.bottom, boxTop.y + 1);
  // Frame and bar take 26 pixels, so a greater height means that there is room for rows.
  EXPECT_GT(pop.bottom - pop.top, 26);
  EXPECT_GE(pop.top, 0);
  Key(VK_ESCAPE);
}

// Read-only is set before the focus arrives, after it, or with the record already in edit, since
// the box may have taken up its state at any of these moments.
TEST_F(LookupChoiceTest, ReadOnlyBoxNeitherWritesNorShowsAnotherValue) {
  enum When { kBeforeFocus, kWhileShown, kRecordInEdit };
  for (When when : {kBeforeFocus, kWhileShown, kRecordInEdit}) {
    SCOPED_TRACE(when == kBeforeFocus  ? "before focus"
                 : when == kWhileShown ? "while shown"
                                       : "record in edit");
    MakeBox(kDeps);
    if (when == kBeforeFocus) box->SetReadOnly(true);
    FocusBox();
    if (when != kBeforeFocus) box->SetReadOnly(true);
    // Another control holds the record in edit.
    if (when == kRecordInEdit) person->Edit();
    // Taken after the optional Edit, so the later comparison catches the box both starting an edit
    // and ending one that belongs to somebody else.
    TDataSetState state = person->State();
    Key(VK_DOWN, 4);
    // The list may or may not open on a read-only box. If it does, choosing Other must change
    // nothing.
    if (PopupShown()) {
      Key(VK_END);
      Key(VK_RETURN);
    }
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(2, Terr());
    EXPECT_EQ(state, person->State());
    EXPECT_EQ("Mid", Text());
    // The pending edit is dropped before its table is.
    if (when == kRecordInEdit) person->Cancel();
    delete box;
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

TEST_F(LookupChoiceTest, ResizedListOpensAgainAtItsNewSize) {
  MakeBox(kDeps);
  FocusBox();
  Open();
  HWND pop = box->Popup()->Handle();
  RECT before{};
  GetWindowRect(pop, &before);
  // Drag the size grip down and right by 40 pixels.
  RECT grip = box->Popup()->GripRect();
  // The grip rectangle is counted from the window's corner, so adding the corner gives screen
  // coordinates.
  POINT g{before.left + (grip.left + grip.right) / 2, before.top + (grip.top + grip.bottom) / 2};
  SimulateMouseMove(g);
  Pump();
  // Queued whole: the press on the grip starts the system's sizing loop, which reads the rest.
  SimulateMouseDown(TSimButton::Left, g);
  SimulateMouseMove(POINT{g.x + 20, g.y + 20});
  SimulateMouseMove(POINT{g.x + 40, g.y + 40});
  SimulateMouseUp(TSimButton::Left, POINT{g.x + 40, g.y + 40});
  Pump();
  RECT resized{};
  GetWindowRect(pop, &resized);
  ASSERT_EQ(before.right - before.left + 40, resized.right - resized.left);
  ASSERT_EQ(before.bottom - before.top + 40, resized.bottom - resized.top);
  Key(VK_ESCAPE);
  // The dragged width has been stored in the box by the time the list is closed.
  EXPECT_EQ(resized.right - resized.left, box->DropDownWidth());
  Open();
  RECT again{};
  GetWindowRect(box->Popup()->Handle(), &again);
  EXPECT_EQ(resized.right - resized.left, again.right - again.left);
  // Rows are whole text lines: the height may lose what a part line took.
  EXPECT_LE(again.bottom - again.top, resized.bottom - resized.top);
  // Rounding down to whole rows must not eat all of the 40 pixels added.
  EXPECT_GT(again.bottom - again.top, before.bottom - before.top);
  Key(VK_ESCAPE);
}

// The handler deletes the box in the middle of its own closing, so the closing code must have
// finished with the box's members by then. An accepted choice must still have reached the field.
TEST_F(LookupChoiceTest, BoxFreedByItsCloseUpHandler) {
  enum Way { kEnter, kEsc, kDoubleClick, kPressOnBox };
  for (Way way : {kEnter, kEsc, kDoubleClick, kPressOnBox}) {
    SCOPED_TRACE(way);
    const bool accept = way == kEnter || way == kDoubleClick;
    MakeBox(kDeps);
    FocusBox();
    bool closed = false;
    box->OnCloseUp = [&](TObject*, bool) {
      closed = true;
      // Nothing of this handler is touched after the delete: it goes with the box.
      TdxDBLookupTreeView* doomed = box;
      // Cleared before the delete, so the fixture never holds a pointer to a freed box.
      box = nullptr;
      delete doomed;
    };
    Open();
    Key(VK_DOWN);
    if (way == kDoubleClick) {
      // The selection is Sib after the step down, so the double click accepts record 3, just as
      // Enter does.
      RECT r = box->Popup()->Selected()->DisplayRect(true);
      POINT p = box->Popup()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      SimulateClick(TSimButton::Left, p);
      SimulateClick(TSimButton::Left, p);
      Pump();
    } else if (way == kPressOnBox) {
      SimulateClick(TSimButton::Left, BoxCentre());
      Pump();
    } else {
      Key(way == kEnter ? VK_RETURN : VK_ESCAPE);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(accept ? 3 : 2, Terr());
    // Messages still queued for the freed windows are handled here, before the tables go.
    Pump();
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

TEST_F(LookupChoiceTest, OnDemandListOpensOnTheStoredDeepNode) {
  MakeBox(u"(1, 0, 'Top'), (2, 1, 'Mid'), (3, 2, 'Leaf'), (4, 0, 'Other')");
  list->Close();
  // Loading on demand needs the root records next to each other, hence the order by parent first.
  list->SQL()->SetText(u"SELECT * FROM DEP ORDER BY PARENT_ID, ID");
  list->Open();
  box->SetOptions(TdxDBTreeViewOptions{trCanDBNavigate, trSmartRecordLoad, trCheckHasChildren});
  box->SetTextStyle(tvtsFull);
  // The field is set through the dataset, not the box, so the box has to find the path of record 3
  // by itself.
  person->Edit();
  person->FieldByName(u"TERR")->SetAsInteger(3);
  person->Post();
  FocusBox();
  EXPECT_EQ("Top.Mid.Leaf", Text());
  // Leaf lies two levels down, so opening has to load Top's and Mid's children before it can be
  // selected.
  Open();
  TTreeNode* selected = box->Popup()->Selected();
  ASSERT_NE(nullptr, selected);
  EXPECT_EQ("Leaf", StringToUtf8(selected->Text()));
  // Leaf is Mid's first child, so one step up lands on its parent.
  Key(VK_UP);
  Key(VK_RETURN);
  EXPECT_EQ(2, Terr());
  EXPECT_EQ("Top.Mid", Text());
}

TEST_F(LookupChoiceTest, LinkedDataFreedWhileTheListIsOpen) {
  enum Freed { kListDataSet, kListSource, kPersonDataSet };
  for (Freed freed : {kListDataSet, kListSource, kPersonDataSet}) {
    SCOPED_TRACE(freed);
    MakeBox(kDeps);
    FocusBox();
    Open();
    Key(VK_DOWN);
    if (freed == kListDataSet) {
      delete list;
      list = nullptr;
    } else if (freed == kListSource) {
      delete box->ListSource();
    } else {
      // Only the source goes here; the person dataset stays, and Terr() can still read it.
      delete box->DataSource();
    }
    Pump();
    // Sib was selected before the data went. Enter must close the list without writing 3.
    Key(VK_RETURN);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(2, Terr());
    // The list must still open and close with part of its data gone.
    Open();
    Key(VK_ESCAPE);
    EXPECT_FALSE(PopupShown());
    delete box;
    Pump();
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

TEST_F(LookupChoiceTest, DelInsideTheOpenListDeletesTheRecordAfterAsking) {
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
    MakeBox(kDeps);
    FocusBox();
    Open();
    // Other is not the person's record, so deleting it leaves the field and the text alone.
    Key(VK_END);
    std::string asked;
    // The hook answers in place of a real message box, which would wait for a user. It holds
    // references to locals of this round, so it is removed right after the key.
    SetMessageBoxHook([&](const String& text, const String&, UINT) {
      asked = StringToUtf8(text);
      return answer;
    });
    Key(VK_DELETE);
    SetMessageBoxHook(nullptr);
    EXPECT_EQ("Do you want to delete the item \"Other\"", asked);
    EXPECT_EQ(answer == IDOK ? "1:0:Top 2:1:Mid 3:1:Sib" : "1:0:Top 2:1:Mid 3:1:Sib 4:0:Other", Rows());
    Key(VK_ESCAPE);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(2, Terr());
    EXPECT_EQ("Mid", Text());
    delete box;
    Pump();
    Exec(u"DROP TABLE PERSON; DELETE FROM DEP");
  }
}

}  // namespace
