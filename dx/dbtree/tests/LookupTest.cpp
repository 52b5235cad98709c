// The lookup tree edit: a person's place of work chosen in the territory tree through the keyboard
// and the mouse, the drop-down's placement and size, and the box's text.
#include <functional>
#include <limits>

#include "DbTreeFixture.h"
#include "dx/dbtree/dxdbtrel.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"

namespace {

// Runs a lookup tree edit against two live tables: DEP holds the territories and PEOPLE holds one
// card whose DEPID is 2. The edit reads its choices and names through listSource and reads and
// writes the card's DEPID through peopleSource, so a choice travels from the drop-down tree into
// the people dataset and reaches the table only when that dataset is posted. Input is simulated
// and needs the message pump to run before its effect is checked. Each test starts from the same
// rows, with record 2, Район, as the card's value.
class LookupTest : public DbTreeTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    // Territories: Область > Район > Посёлок, and a second root.
    Exec(
        u"INSERT INTO DEP (ID, PARENT_ID, NAME, NOTE) VALUES (1, 0, 'Область', 'long 1'), (2, 1, 'Район', "
        u"'long 2'),"
        u" (3, 2, 'Посёлок', 'long 3'), (4, 0, 'Город', 'long 4');"
        u"CREATE TABLE PEOPLE (ID INTEGER NOT NULL UNIQUE, DEPID INTEGER);"
        u"INSERT INTO PEOPLE VALUES (1, 2)");
    // Ordered by ID, so that an unsorted drop-down has Область (1) before Город (4); the sorting
    // test relies on this order being different from the alphabetical one.
    list = Query(u"SELECT * FROM DEP ORDER BY ID");
    list->Open();
    listSource = new TDataSource(&owner);
    listSource->SetDataSet(list);
    people = Query(u"SELECT * FROM PEOPLE");
    people->Open();
    peopleSource = new TDataSource(&owner);
    peopleSource->SetDataSet(people);
    edit = new TdxDBLookupTreeView(form);
    edit->SetParent(form);
    // The height of 0 is not kept: the edit works its height out from its font and border, so only
    // the position and the width count here.
    edit->SetBounds(20, 20, 200, 0);
    edit->SetKeyField(u"ID");
    edit->SetAssignField(u"ID");
    edit->SetParentField(u"PARENT_ID");
    edit->SetListField(u"NAME");
    edit->SetRootValue(u"0");
    edit->SetOptions(
        {trDBCanDelete, trDBConfirmDelete, trCanDBNavigate, trSmartRecordCopy, trCheckHasChildren});
    edit->SetListSource(listSource);
    // The list side is complete before the data side is attached, so the edit can turn DEPID 2
    // into a name as soon as it has its field.
    edit->SetDataSource(peopleSource);
    edit->SetDataField(u"DEPID");
    Pump();
  }
  RECT PopupRect() const {
    RECT r{};
    GetWindowRect(edit->Popup()->Handle(), &r);
    return r;
  }
  // Reads the stored row through the connection and not through the people dataset, so a value
  // that is chosen but not yet posted does not show here. A null DEPID comes back as "null" and an
  // empty table as "none".
  std::string PersonDep() {
    auto st = connection->DbConnection().Prepare(u"SELECT IFNULL(DEPID, 'null') FROM PEOPLE");
    st->Execute();
    return st->Next() ? StringToUtf8(VarToStr(st->Value(0))) : "none";
  }
  // The key goes to the window with the focus, so the edit is focused and the messages are handled
  // before Alt+Down is sent.
  void DropDownByKeyboard() {
    edit->SetFocus();
    Pump();
    SimulateKeyPress(VK_DOWN, 4);  // Alt
    Pump();
  }

  TADOQuery* list = nullptr;
  TADOQuery* people = nullptr;
  TDataSource* listSource = nullptr;
  TDataSource* peopleSource = nullptr;
  TdxDBLookupTreeView* edit = nullptr;
};

TEST_F(LookupTest, PlaceOfWorkIsChosenWithTheKeyboardAndWrittenToTheCard) {
  // The card holds only the number 2; the text is the NAME of the list record whose ID is 2.
  EXPECT_EQ(edit->Text(), u"Район");
  DropDownByKeyboard();
  ASSERT_TRUE(edit->DroppedDown());
  TPopupDBTreeView* tree = edit->Popup();
  ASSERT_NE(tree->Selected(), nullptr);
  EXPECT_EQ(tree->Selected()->Text(), u"Район");  // the current value is selected
  // Below the box, as wide as it, seven rows of the 16-pixel font and the bar.
  RECT box{};
  GetWindowRect(edit->Handle(), &box);
  RECT r = PopupRect();
  EXPECT_EQ(r.left, box.left);
  EXPECT_EQ(r.top, box.bottom);
  EXPECT_EQ(r.right - r.left, box.right - box.left);
  // 16 * 7 gives 112 pixels of rows, to which the fixed extra height of the drop-down is added.
  EXPECT_EQ(r.bottom - r.top, 16 * 7 + kDropDownExtraHeight);
  // Посёлок is a child of Район, so Район has to be opened first; otherwise Down would not reach
  // it.
  SimulateKeyPress(VK_RIGHT);  // opens Район
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(tree->Selected()->Text(), u"Посёлок");
  // The drop-down's selected row shows on the screen in the highlight colour.
  RECT row = tree->Selected()->DisplayRect(true);
  // One pixel in from the label's corner, to hit the row's background and not a letter. The
  // screen's device context is used, which takes screen coordinates and shows what is really
  // visible, also if another window covered the list.
  POINT at = tree->ClientToScreen(POINT{row.left + 1, row.top + 1});
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, at.x, at.y), ColorToColorRef(clHighlight));
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(KeepCheckedScreen("dropped"));
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  // The window itself is checked as well as the edit's own flag, since the two could disagree.
  EXPECT_FALSE(IsWindowVisible(tree->Handle()));
  EXPECT_EQ(edit->Text(), u"Посёлок");
  EXPECT_EQ(edit->KeyValue().AsInteger(), 3);
  // Enter puts 3 into the field and leaves the card in edit; storing it is left to the caller, so
  // the table is compared only after Post.
  EXPECT_EQ(people->State(), dsEdit);
  people->Post();
  EXPECT_EQ(PersonDep(), "3");
  EXPECT_EQ(tree->DBNodes()->Count(), 0);  // the tree is unbound while closed
}

// Both ways of closing start with Up, which moves the selection off Район. Had the closing
// accepted the selection, the text and DEPID would differ from the starting value.
TEST_F(LookupTest, EscapeAndAPressOnTheBoxCloseWithoutChangingTheValue) {
  DropDownByKeyboard();
  SimulateKeyPress(VK_UP);
  Pump();
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->Text(), u"Район");
  DropDownByKeyboard();
  SimulateKeyPress(VK_UP);
  Pump();
  clock->Advance(1000);
  // The point is near the left edge of the box, in its text area, away from the button at the
  // right end.
  SimulateClick(TSimButton::Left, edit->ClientToScreen(POINT{5, 5}));
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->Text(), u"Район");
  EXPECT_EQ(people->FieldByName(u"DEPID")->AsInteger(), 2);
}

TEST_F(LookupTest, WithoutCanSelectParentsANodeWithChildrenIsNotChosen) {
  edit->SetCanSelectParents(false);
  edit->SetFocus();
  Pump();
  // A field can be assigned only while its dataset is in edit or insert, hence Edit first. The
  // value 3 is a leaf, so the drop-down can open with an allowed node selected.
  people->Edit();
  people->FieldByName(u"DEPID")->SetAsInteger(3);
  DropDownByKeyboard();
  ASSERT_EQ(edit->Popup()->Selected()->Text(), u"Посёлок");
  SimulateKeyPress(VK_UP);  // Район has children: the selection stays
  Pump();
  EXPECT_EQ(edit->Popup()->Selected()->Text(), u"Посёлок");
  // Enter accepts what is still selected, the leaf Посёлок, so DEPID stays 3 and does not become
  // 2.
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(people->FieldByName(u"DEPID")->AsInteger(), 3);
}

TEST_F(LookupTest, ADoubleClickOnAnAllowedItemClosesWithAcceptance) {
  edit->SetCanSelectParents(false);
  DropDownByKeyboard();
  TPopupDBTreeView* tree = edit->Popup();
  // Finds the first node with the given text and sends two clicks to the middle of its label. The
  // assertion inside returns from this helper only, so the test body goes on after a failure here.
  auto doubleClick = [&](const char16_t* text) {
    TTreeNode* node = nullptr;
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n && !node; n = n->GetNext())
      if (n->Text() == text) node = n;
    ASSERT_NE(node, nullptr) << StringToUtf8(text);
    RECT label = node->DisplayRect(true);
    POINT at = tree->ClientToScreen(POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    // Time moves on before each pair, so that its first click is not joined to the pair before it;
    // the two clicks that follow have no time between them and count as a double click.
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, at);
    SimulateClick(TSimButton::Left, at);
    Pump();
  };
  // Область is a parent and parents are not selectable here, so the double click must leave the
  // drop-down open and the value alone.
  doubleClick(u"Область");  // has children: not selected, so not chosen
  EXPECT_TRUE(edit->DroppedDown());
  EXPECT_EQ(edit->Text(), u"Район");
  doubleClick(u"Город");
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_FALSE(IsWindowVisible(tree->Handle()));
  EXPECT_EQ(edit->Text(), u"Город");
  // Город has no children, so the same gesture is accepted and its ID, 4, goes into the field.
  EXPECT_EQ(people->FieldByName(u"DEPID")->AsInteger(), 4);
}

// The edit's TreeView properties and its drawing and new-item events are the drop-down's.
TEST_F(LookupTest, TheDropDownTakesTheEditsTreeViewSettingsAndEvents) {
  // All settings and handlers up to the opening are given to the edit while its drop-down is still
  // closed, and they must take effect in the tree when it opens.
  TFont font;
  font.Assign(form->Font());
  font.SetColor(clRed);
  edit->SetTreeViewFont(&font);
  edit->SetTreeViewSortType(stText);
  edit->SetOnCustomDraw([](TObject*, TTreeNode* Node, TFont*, TColor&, TColor& BkColor) {
    if (Node->Text() == u"Город") BkColor = clYellow;
  });
  std::vector<Variant> added;
  // Collects the key of each node that is reported as new, so that the record appended below can
  // be recognised by its ID.
  edit->SetOnAddNewItem([&](TObject*, TdxDBTreeNode*& Node) { added.push_back(Node->KeyValue()); });
  DropDownByKeyboard();
  TPopupDBTreeView* tree = edit->Popup();
  // A search backwards from position 0 can match only at the start, so a result of 0 means that
  // the shape begins with "Город,". By ID the first root would be Область.
  EXPECT_EQ(Shape(tree->Items()->GetFirstNode()).rfind("Город,", 0), 0u) << "sorted by text";
  TTreeNode* city = tree->Items()->GetFirstNode();
  RECT label = city->DisplayRect(true);
  HDC screen = GetDC(nullptr);
  // Just inside the label's corner, where the background given by the drawing handler shows and no
  // letter is expected.
  POINT corner = tree->ClientToScreen(POINT{label.left + 1, label.top + 1});
  EXPECT_EQ(GetPixel(screen, corner.x, corner.y), ColorToColorRef(clYellow));
  // The label is scanned until one pixel of pure red turns up. Red comes only from the font given
  // above, since the handler sets just the background, to yellow.
  bool redText = false;
  for (int y = label.top; y < label.bottom && !redText; ++y)
    for (int x = label.left; x < label.right && !redText; ++x) {
      POINT p = tree->ClientToScreen(POINT{x, y});
      redText = GetPixel(screen, p.x, p.y) == ColorToColorRef(clRed);
    }
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(redText) << "the label in the drop-down's font";
  EXPECT_TRUE(KeepCheckedScreen("drop-down settings"));
  // A record added to the list while the drop-down is open.
  list->Append();
  // The record is built as a child of Область and given the unused key 5, which is the key that
  // the new-item handler must report.
  list->FieldByName(u"ID")->SetAsInteger(5);
  list->FieldByName(u"PARENT_ID")->SetAsInteger(1);
  list->FieldByName(u"NAME")->SetAsString(u"Село");
  list->Post();
  ASSERT_FALSE(added.empty());
  // Only the last reported key is compared, so nodes reported earlier, as the list was loaded, do
  // not matter.
  EXPECT_EQ(added.back(), Variant(5));
  SimulateKeyPress(VK_ESCAPE);
  Pump();

  // The menu and the image list live on the stack and go before the edit does, so both are taken
  // off the edit again at the end of the test.
  TPopupMenu menu(nullptr);
  TCustomImageList states(nullptr);
  edit->SetTreeViewCursor(crHandPoint);
  edit->SetTreeViewHint(u"Территория");
  edit->SetTreeViewShowHint(true);
  edit->SetTreeViewPopupMenu(&menu);
  edit->SetTreeViewStateImages(&states);
  // The drop-down is closed at this point, and the settings are still read back from the tree
  // itself: the edit hands them on without waiting for the next opening.
  EXPECT_EQ(tree->Cursor(), crHandPoint);
  EXPECT_EQ(tree->Hint(), u"Территория");
  EXPECT_TRUE(tree->ShowHint());
  EXPECT_EQ(tree->PopupMenu(), &menu);
  EXPECT_EQ(tree->StateImages(), &states);
  EXPECT_EQ(edit->TreeViewFont()->Color(), clRed);
  edit->SetTreeViewStateImages(nullptr);
  edit->SetTreeViewPopupMenu(nullptr);
}

TEST_F(LookupTest, WithoutATreeTheTreeViewPropertiesAnswerTheirEmptyValues) {
  // The base edit is used by itself because it has no tree behind it. Its setters must do nothing
  // without failing, and its getters must answer fixed empty values, such as -1 for the cursor and
  // stNone for the sorting.
  TCustomdxVTreeViewEdit bare(form);
  TFont font;
  bare.SetTreeViewFont(&font);
  bare.SetTreeViewSortType(stText);
  bare.SetTreeViewCursor(crHandPoint);
  bare.SetOnCustomDraw([](TObject*, TTreeNode*, TFont*, TColor&, TColor&) {});
  EXPECT_EQ(bare.TreeViewFont(), nullptr);
  EXPECT_EQ(bare.TreeViewSortType(), stNone);
  EXPECT_EQ(bare.TreeViewCursor(), -1);
  EXPECT_EQ(bare.TreeViewHint(), u"");
  EXPECT_FALSE(bare.TreeViewShowHint());
  EXPECT_EQ(bare.TreeViewPopupMenu(), nullptr);
  EXPECT_EQ(bare.TreeViewStateImages(), nullptr);
  // The handler that was set above is not kept either, since there is no tree to hold it.
  EXPECT_FALSE(bare.OnCustomDraw());
}

TEST_F(LookupTest, DropDownPlacementNearTheScreensEdges) {
  struct {
    int screenHeight;
    int boxTop;
    const char* expected;  // where the list goes
  } cases[] = {
      {768, 20, "below"},
      {768, 700, "above"},
      {240, 100, "below, shortened"},  // 138 below, 76 above: fits neither, the larger room below
      {240, 140, "above, shortened"},  // more room above
  };
  for (auto& c : cases) {
    SetScreenSize(1024, c.screenHeight);
    form->SetBounds(0, 0, 400, c.screenHeight);
    Pump();
    // The edit is first put at the top of the form to learn where that is on the screen. The
    // difference then puts it on the wanted screen row: if the top measured is 20, a boxTop of 700
    // needs a Top of 680.
    edit->SetBounds(20, 0, 200, 0);
    RECT box{};
    GetWindowRect(edit->Handle(), &box);
    edit->SetBounds(20, c.boxTop - box.top, 200, 0);
    GetWindowRect(edit->Handle(), &box);
    DropDownByKeyboard();
    RECT r = PopupRect();
    // The height the list takes when there is room for seven rows; anything less counts as
    // shortened.
    int full = 16 * 7 + kDropDownExtraHeight;
    // The list is below when its top is at or under the box's bottom edge. Any other position
    // counts as above.
    std::string where = r.top >= box.bottom ? "below" : "above";
    if (r.bottom - r.top < full) where += ", shortened";
    EXPECT_EQ(where, c.expected) << c.screenHeight << " " << c.boxTop;
    // Whatever side is chosen, the list must not reach past the top or the bottom of the screen.
    EXPECT_LE(r.bottom, c.screenHeight);
    EXPECT_GE(r.top, 0);
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
}

TEST_F(LookupTest, AResizedDropDownOpensWithTheSameSizeNextTime) {
  DropDownByKeyboard();
  RECT r = PopupRect();
  // The height asked for is four rows and 5 pixels more, less than another row. Closing keeps
  // whole rows only, so 69 pixels of rows count as 4, and the next opening is 64 pixels plus the
  // extra height.
  SetWindowPos(edit->Popup()->Handle(), nullptr, r.left, r.top, 260, 16 * 4 + kDropDownExtraHeight + 5,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The new size is taken over when the drop-down closes, and also when it closes without a
  // choice.
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(edit->DropDownWidth(), 260);
  EXPECT_EQ(edit->DropDownRows(), 4);
  DropDownByKeyboard();
  r = PopupRect();
  EXPECT_EQ(r.right - r.left, 260);
  EXPECT_EQ(r.bottom - r.top, 16 * 4 + kDropDownExtraHeight);
  // Never fewer than two rows.
  SetWindowPos(edit->Popup()->Handle(), nullptr, 0, 0, 260, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  // A height of 20 has no room for two rows of 16 pixels, so the count is raised to the minimum of
  // 2.
  EXPECT_EQ(edit->DropDownRows(), 2);
}

// A form file's row count of any size: the drop-down opens on the screen, its height worked out
// without an overflow.
TEST_F(LookupTest, ADropDownOfEdgeRowCountsOpensOnTheScreen) {
  // At 16 pixels a row, 200000000 rows need 3200000000 pixels, more than the 2147483647 an int can
  // hold; the largest int overflows too, and the smallest asks for a negative height.
  for (const int rows : {std::numeric_limits<int>::max(), 200000000, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(rows);
    edit->SetDropDownRows(rows);
    edit->SetDropDownWidth(rows);
    DropDownByKeyboard();
    const RECT r = PopupRect();
    EXPECT_GT(r.bottom - r.top, 0);
    EXPECT_GE(r.top, 0);
    // The height has to be cut to the screen whatever the count says, so the checks are on the
    // window's edges and not on an exact size.
    EXPECT_LE(r.bottom, Screen->Height());
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
}

TEST_F(LookupTest, FullPathTextStopsAtRootsAndLoopsAndLeavesTheListWhereItWas) {
  // With the full style the text is the whole path from the root down, joined by the divider
  // character.
  edit->SetTextStyle(tvtsFull);
  edit->SetDividedChar(u'/');
  // The list is put on record 4, outside the path, so that a walk over the parents that failed to
  // return would be noticed below.
  list->Locate(u"ID", Variant(4), {});
  people->Edit();
  people->FieldByName(u"DEPID")->SetAsInteger(3);
  // The walk goes from 3 to 2 to 1 and ends at parent 0, the root value; the names are then shown
  // with the root first.
  EXPECT_EQ(edit->Text(), u"Область/Район/Посёлок");
  EXPECT_EQ(list->FieldByName(u"ID")->AsInteger(), 4);
  // A loop 10 <-> 11 in the parents ends the path instead of walking on.
  Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (10, 11, 'x'), (11, 10, 'y')");
  // The two rows were written straight to the table, so the open dataset has to read it again
  // before it can find them.
  list->Requery();
  people->FieldByName(u"DEPID")->SetAsInteger(10);
  // From 10 the walk reaches 11, whose parent is 10 again and already on the path. Each name
  // therefore appears once, the parent y before x.
  EXPECT_EQ(edit->Text(), u"y/x");
}

TEST_F(LookupTest, CircularDataLinksAreRefused) {
  // The parameter :ID takes its value from the current people record, which makes this query a
  // detail of the people dataset.
  auto* detail = Query(u"SELECT * FROM DEP WHERE PARENT_ID = :ID");
  detail->SetDataSource(peopleSource);
  detail->Open();
  auto* detailSource = new TDataSource(&owner);
  detailSource->SetDataSet(detail);
  auto* other = new TdxDBLookupTreeView(form);
  other->SetParent(form);
  other->SetKeyField(u"ID");
  other->SetDataSource(peopleSource);
  other->SetDataField(u"DEPID");
  try {
    // The edit already writes to the people dataset. A list that itself follows that dataset would
    // close the circle, so the assignment has to raise the error.
    other->SetListSource(detailSource);
    // Reached only when the assignment went through, which is the failure this test looks for.
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"Circular datalinks are not allowed");
  }
}

}  // namespace

namespace {

// Form resources create the lookup edit by its class name and set its properties by name.
TEST_F(LookupTest, FormResourcesReachTheEditsPropertiesByName) {
  // Only registered classes can be created from their names, so a missing registration shows here.
  ASSERT_NE(GetClass(u"TdxDBLookupTreeView"), nullptr);
  ASSERT_NE(GetClass(u"TdxDBTreeView"), nullptr);
  SetStrProp(edit, u"ListField", u"NOTE");
  SetStrProp(edit, u"RootValue", u"0");
  EXPECT_EQ(edit->ListField(), u"NOTE");
  // The new list field takes effect at once: record 2 is still the value, now shown by its NOTE.
  EXPECT_EQ(edit->Text(), u"long 2");
  // Only the existence of each published name is checked; what the settings do is covered by the
  // drop-down test.
  for (const char16_t* name :
       {u"TreeViewShowRoot", u"TreeViewCursor", u"TreeViewFont", u"TreeViewHint", u"TreeViewPopupMenu",
        u"TreeViewShowHint", u"TreeViewSortType", u"TreeViewStateImages"})
    EXPECT_NE(GetPropInfo(edit, name), nullptr) << StringToUtf8(name);
  ASSERT_NE(GetPropInfo(edit, u"Options"), nullptr);
}

}  // namespace

namespace {

// The box's text area: in the highlight colours while it has the focus and is closed, in its own
// colour otherwise; the field's value is shown again after a cancelled choice.
TEST_F(LookupTest, TheFocusedClosedBoxShowsItsTextHighlighted) {
  // Repaints first and then reads one pixel near the corner of the text area, so the answer is the
  // colour for the state at this moment and not a leftover from an earlier paint.
  auto textGround = [this] {
    edit->Repaint();
    HDC dc = GetDC(edit->Handle());
    const COLORREF c = GetPixel(dc, 2, 2);
    ReleaseDC(edit->Handle(), dc);
    return c;
  };
  EXPECT_EQ(textGround(), ColorToColorRef(clWindow));
  edit->SetFocus();
  Pump();
  EXPECT_EQ(textGround(), ColorToColorRef(clHighlight));
  SimulateKeyPress(VK_DOWN, 4);  // Alt+Down opens the list
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  // The edit is still in use here, but with the list open the highlight belongs to the selected
  // row of the drop-down, so the box goes back to its plain colour.
  EXPECT_EQ(textGround(), ColorToColorRef(clWindow));
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->Text(), u"Район");
  // Neither the opening nor the cancelled choice may have written to the table.
  EXPECT_EQ(PersonDep(), "2");
}

// A drop-down opened by a press on the button closes, without choosing, whatever cuts the press
// short: the cancel-mode message, another window taking the mouse, the box disabled or hidden, its
// form no longer active or hidden, the panel under it hidden. The release that follows changes
// nothing.
TEST_F(LookupTest, EveryInterruptionOfThePressClosesTheDropDownUnchosen) {
  // A second form is needed to take the mouse capture and the activation; it stands clear of the
  // box so that it does not cover it.
  auto* other = NewForm<TForm>(nullptr);
  other->SetBounds(600, 500, 200, 150);
  other->Show();
  // The panel fills the form and becomes the edit's parent, so that hiding it hides the box
  // without a call on the box itself.
  auto* panel = new TPanel(form);
  panel->SetBevelOuter(bvNone);
  panel->SetParent(form);
  panel->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
  edit->SetParent(panel);
  struct Case {
    const char* name;
    std::function<void()> interrupt, restore;
  };
  // Each interruption is paired with what undoes it, because the same form, panel and edit serve
  // the next case. The cancel-mode message goes to the window holding the mouse, or to the focused
  // one if none does.
  const Case cases[] = {
      {"cancel mode", [] { SendMessage(GetCapture() ? GetCapture() : GetFocus(), WM_CANCELMODE, 0, 0); }, [] {}},
      {"capture taken", [&] { SetCapture(other->Handle()); }, [] { ReleaseCapture(); }},
      {"box disabled", [&] { edit->SetEnabled(false); }, [&] { edit->SetEnabled(true); }},
      {"box hidden", [&] { edit->Hide(); }, [&] { edit->Show(); }},
      {"form deactivated", [&] { SetActiveWindow(other->Handle()); }, [&] { SetActiveWindow(form->Handle()); }},
      {"form hidden", [&] { form->Hide(); },
       [&] {
         form->Show();
         SetActiveWindow(form->Handle());
       }},
      {"panel hidden", [&] { panel->Hide(); }, [&] { panel->Show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetFocus();
    Pump();
    // Without the pause, this press and the one of the case before could be taken for a double
    // click.
    clock->Advance(1000);
    const POINT button = edit->ClientToScreen(POINT{edit->ClientWidth() - 3, 5});
    // The button is pressed and not released, so the interruption comes while the press is still
    // going on.
    SimulateMouseDown(TSimButton::Left, button);
    Pump();
    ASSERT_TRUE(edit->DroppedDown());
    // Moves the selection from Район to Область. If the interruption accepted it, DEPID would
    // become 1 and the checks below would fail.
    SimulateKeyPress(VK_UP);
    Pump();
    c.interrupt();
    Pump();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(edit->Popup()->Handle())) << "the drop-down is off the screen";
    // The window is usable again before the button goes up, so the late release can reach the box
    // and must still change nothing.
    c.restore();
    SimulateMouseUp(TSimButton::Left, button);
    Pump();
    EXPECT_EQ(edit->Text(), u"Район");
    EXPECT_EQ(people->FieldByName(u"DEPID")->AsInteger(), 2);
    // The next case expects its press to open the list, so one that is open here is closed without
    // a choice.
    if (edit->DroppedDown()) edit->CloseUp(false);
  }
  delete other;
}

// The highlight follows the focus as the user moves it by Tab, with nothing else repainting the box.
TEST_F(LookupTest, TheHighlightComesAndGoesWithTheFocusMovedByTab) {
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(20, 200, 100, 24);
  // The focus starts on the other edit, so the lookup edit is first seen in its plain colour.
  other->SetFocus();
  Pump();
  // Unlike a helper that repaints first, this one reads what is already on the screen; a focus
  // change that forgot to repaint the box would be hidden otherwise.
  auto textGround = [this] {
    HDC dc = GetDC(edit->Handle());
    const COLORREF c = GetPixel(dc, 2, 2);
    ReleaseDC(edit->Handle(), dc);
    return c;
  };
  ASSERT_EQ(textGround(), ColorToColorRef(clWindow));
  SimulateKeyPress(VK_TAB);
  Pump();
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(textGround(), ColorToColorRef(clHighlight));
  // Only two controls take the focus here, so the second Tab goes back to the edit where the test
  // began.
  SimulateKeyPress(VK_TAB);
  Pump();
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(textGround(), ColorToColorRef(clWindow));
}

}  // namespace
