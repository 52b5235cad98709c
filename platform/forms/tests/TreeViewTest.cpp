// The tree view: the window's notifications in the platform's order for mouse, keys, expansion,
// label editing, deletion, drag start and custom draw, and the framework's nodes over them, in the
// fixed-metrics font (characters 8 x 16, rows 18 pixels).
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/rtl/StrUtils.h"

namespace {

// A code not listed here gives an empty name, which Log takes as a sign to skip it. The tests
// compare whole logs, so a code added here shows up in each expected list where the window sends
// it.
std::string CodeName(UINT code) {
  switch (code) {
    case TVN_SELCHANGING:
      return "selchanging";
    case TVN_SELCHANGED:
      return "selchanged";
    case TVN_ITEMEXPANDING:
      return "expanding";
    case TVN_ITEMEXPANDED:
      return "expanded";
    case TVN_DELETEITEM:
      return "delete";
    case TVN_BEGINDRAG:
      return "begindrag";
    case TVN_BEGINLABELEDIT:
      return "beginedit";
    case TVN_ENDLABELEDIT:
      return "endedit";
    case TVN_KEYDOWN:
      return "keydown";
    case NM_CLICK:
      return "click";
    case NM_DBLCLK:
      return "dblclick";
    case NM_RCLICK:
      return "rclick";
    default:
      return {};
  }
}

// Logs the window's notifications as they reach the view: "<code> <item>[ <item>] [by mouse|keys]".
class TLoggedTreeView : public TTreeView {
  TRENVIK_CLASS(TLoggedTreeView, TTreeView);

 public:
  explicit TLoggedTreeView(TComponent* AOwner) : TTreeView(AOwner) {}

 protected:
  // The entry is written before the inherited handler runs, so it stands ahead of whatever the
  // view's event handlers note, such as "selchanged" before "OnChange B". It also means labels are
  // read before the notification has changed them.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CN_NOTIFY) Log(*reinterpret_cast<NMHDR*>(Message.LParam));
    TTreeView::WndProc(Message);
  }

 private:
  // A handle without a node, such as the old item when nothing was selected, is written as "-".
  // With the ">" between old and new, a first selection of B reads "->B".
  std::string Text(HTREEITEM item) {
    TTreeNode* n = Items()->GetNode(item);
    return n ? StringToUtf8(n->Text()) : std::string("-");
  }
  // Both larger structures begin with the NMHDR, so the same address is viewed as either one. The
  // code decides which view holds real data, and each case must read from the matching one.
  void Log(const NMHDR& hdr) {
    std::string name = CodeName(hdr.code);
    if (name.empty()) return;
    const auto& nm = reinterpret_cast<const NMTREEVIEW&>(hdr);
    const auto& info = reinterpret_cast<const NMTVDISPINFO&>(hdr);
    switch (hdr.code) {
      case TVN_SELCHANGING:
      case TVN_SELCHANGED:
        // A selection change carries both items, while a deletion fills itemOld and expansion and
        // dragging fill itemNew. The action adds a suffix for mouse and keys alone, so a change
        // made by code or by a collapse has none.
        name += " " + Text(nm.itemOld.hItem) + ">" + Text(nm.itemNew.hItem);
        if (nm.action == TVC_BYMOUSE) name += " by mouse";
        if (nm.action == TVC_BYKEYBOARD) name += " by keys";
        break;
      case TVN_ITEMEXPANDING:
      case TVN_ITEMEXPANDED:
        // The sign comes from the action: expanding A gives "+A", collapsing it gives "-A".
        name += std::string(nm.action == TVE_EXPAND ? " +" : " -") + Text(nm.itemNew.hItem);
        break;
      case TVN_DELETEITEM:
        name += " " + Text(nm.itemOld.hItem);
        break;
      case TVN_BEGINDRAG:
        name += " " + Text(nm.itemNew.hItem);
        break;
      case TVN_BEGINLABELEDIT:
        name += " " + Text(info.item.hItem);
        break;
      case TVN_ENDLABELEDIT:
        // A null text pointer is how the window reports a cancelled edit; an accepted one carries
        // the typed text beside the old label.
        name += " " + Text(info.item.hItem) + " " +
                (info.item.pszText ? StringToUtf8(info.item.pszText) : "(cancel)");
        break;
      default:
        break;
    }
    Note(name);
  }
};

TRENVIK_IMPLEMENT_CLASS(TLoggedTreeView)

class TreeViewTest : public FormsTest {
 protected:
  // The font, the missing border and the size of 200 by 150 fix the geometry the pixel checks
  // count on, with the first row starting at (0, 0). The log is cleared last so that tests see
  // none of the notifications of the setup.
  void SetUp() override {
    FormsTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    form->Font()->SetName(kFixedTestFontName);
    form->Font()->SetHeight(-16);
    form->Show();
    tree = Add<TLoggedTreeView>(form, "Tree", 10, 10, 200, 150);
    tree->SetBorderStyle(bsNone);
    // A (A1, A2 (A21)), B, C
    a = tree->Items()->Add(nullptr, u"A");
    a1 = tree->Items()->AddChild(a, u"A1");
    a2 = tree->Items()->AddChild(a, u"A2");
    a21 = tree->Items()->AddChild(a2, u"A21");
    b = tree->Items()->Add(nullptr, u"B");
    c = tree->Items()->Add(nullptr, u"C");
    Pump();
    EventLog().clear();
  }
  // The middle of a row's label: rows are 18 high, indent 19, one root column.
  POINT LabelOf(TTreeNode* n) {
    // DisplayRect(true) is the label alone, false the whole row. The point is in the view's client
    // coordinates and depends on which nodes are expanded, so take it after expanding; raw mouse
    // simulation needs it passed through At.
    RECT r = n->DisplayRect(true);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickNode(TTreeNode* n) {
    POINT p = LabelOf(n);
    Click(tree, p.x, p.y);
  }
  TForm* form = nullptr;
  TLoggedTreeView* tree = nullptr;
  // The view owns the nodes. Once a test has deleted one, directly or with its parent, the pointer
  // here dangles and may not be used again.
  TTreeNode *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a21 = nullptr, *b = nullptr, *c = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(TreeViewTest, NodesKeepTheirPlaceAndRelations) {
  EXPECT_EQ(tree->Items()->Count(), 6);
  EXPECT_EQ(a2->Parent(), a);
  EXPECT_EQ(a->Count(), 2);
  // Levels count from 0 at the roots and Index counts among siblings, so B is 1 although four
  // nodes come before it. AbsoluteIndex counts the whole tree depth first, which makes A21 number
  // 3.
  EXPECT_EQ(a2->Level(), 1);
  EXPECT_EQ(a21->Level(), 2);
  EXPECT_EQ(b->Index(), 1);
  // Depth-first order, whatever is expanded.
  std::vector<TTreeNode*> order;
  for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext()) order.push_back(n);
  EXPECT_EQ(order, (std::vector<TTreeNode*>{a, a1, a2, a21, b, c}));
  EXPECT_EQ(tree->Items()->Item(3), a21);
  EXPECT_EQ(a21->AbsoluteIndex(), 3);
  EXPECT_EQ(c->GetPrev(), b);
  // The node before B is the last one of A's subtree, not its previous sibling A.
  EXPECT_EQ(b->GetPrev(), a21);
  EXPECT_THROW(tree->Items()->Item(6), EListError);
  // AddFirst takes a sibling and puts the new node at the head of that level, Insert puts it right
  // before the given node, and AddChildFirst takes the parent instead.
  TTreeNode* first = tree->Items()->AddFirst(b, u"0");
  TTreeNode* before = tree->Items()->Insert(c, u"BC");
  TTreeNode* childFirst = tree->Items()->AddChildFirst(a, u"A0");
  EXPECT_EQ(first->Index(), 0);
  EXPECT_EQ(before->getNextSibling(), c);
  EXPECT_EQ(a->getFirstChild(), childFirst);
  // Hidden children are not visible; the next visible after a collapsed A is B.
  EXPECT_FALSE(a1->IsVisible());
  EXPECT_EQ(a->GetNextVisible(), b);
}

TEST_F(TreeViewTest, MouseSelectionClicksThenChangesSelection) {
  int changes = 0;
  tree->OnChange = [&](TObject*, TTreeNode* n) {
    ++changes;
    Note("OnChange " + StringToUtf8(n->Text()));
  };
  // The click is reported before the selection moves, and OnChange comes last, once the new
  // selection stands.
  ClickNode(b);
  EXPECT_EQ(EventLog(), (Log{"click", "selchanging ->B by mouse", "selchanged ->B by mouse", "OnChange B"}));
  EventLog().clear();
  ClickNode(c);
  EXPECT_EQ(EventLog(), (Log{"click", "selchanging B>C by mouse", "selchanged B>C by mouse", "OnChange C"}));
  EXPECT_EQ(tree->Selected(), c);
  EXPECT_TRUE(c->Selected());
  EXPECT_FALSE(b->Selected());

  // A refusal leaves the selection where it was, and no change follows.
  tree->OnChanging = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
  EventLog().clear();
  ClickNode(a);
  EXPECT_EQ(EventLog(), (Log{"click", "selchanging C>A by mouse"}));
  EXPECT_EQ(tree->Selected(), c);
  EXPECT_EQ(changes, 2);
}

TEST_F(TreeViewTest, ADoubleClickRaisesOnDblClickAfterTheNotification) {
  tree->OnDblClick = [](TObject*) { Note("OnDblClick"); };
  ClickNode(b);
  // ClickNode has already selected B and logged the first click. The raw click lands on the same
  // point with no time passed on the clock, so it pairs with the first one, and the log holds no
  // selection change.
  EventLog().clear();
  const POINT p = At(tree, LabelOf(b).x, LabelOf(b).y);
  SimulateClick(TSimButton::Left, p);  // the second click of a double click
  Pump();
  EXPECT_EQ(EventLog(), (Log{"dblclick", "OnDblClick"}));
  EventLog().clear();
  ClickNode(c);  // a click of its own
  EXPECT_EQ(EventLog(), (Log{"click", "selchanging B>C by mouse", "selchanged B>C by mouse"}));
}

TEST_F(TreeViewTest, AClickRaisesOnClickOnceAndADragNone) {
  int clicks = 0;
  tree->OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, tree);
    ++clicks;
  };
  ClickNode(b);
  EXPECT_EQ(clicks, 1);
  ClickNode(c);
  EXPECT_EQ(clicks, 2);
  // A press that turns into a drag of the item is no click.
  tree->SetDragMode(dmAutomatic);
  const POINT from = At(tree, LabelOf(a).x, LabelOf(a).y);
  // Time passes so that this press cannot pair with an earlier click.
  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  // The four steps carry the pointer 16 pixels each way in small moves, enough to turn the press
  // into a drag before the button comes up.
  for (int i = 1; i <= 4; ++i) {
    SimulateMouseMove(POINT{from.x + 4 * i, from.y + 4 * i});
    Pump();
  }
  SimulateMouseUp(TSimButton::Left, POINT{from.x + 16, from.y + 16});
  Pump();
  EXPECT_EQ(clicks, 2);
}

TEST_F(TreeViewTest, KeysMoveSelectionExpandAndCollapse) {
  // The starting selection is made by code and its notifications are cleared, so the log begins
  // with the key. Each key is logged as "keydown" before its effect.
  b->SetSelected(true);
  tree->SetFocus();
  EventLog().clear();
  Key(VK_UP);
  EXPECT_EQ(EventLog(), (Log{"keydown", "selchanging B>A by keys", "selchanged B>A by keys"}));
  EventLog().clear();
  // Right has two meanings: on a collapsed node it expands and leaves the selection alone, on an
  // expanded one it moves to the first child.
  Key(VK_RIGHT);  // expands A
  EXPECT_EQ(EventLog(), (Log{"keydown", "expanding +A", "expanded +A"}));
  EXPECT_TRUE(a->Expanded());
  EventLog().clear();
  Key(VK_RIGHT);  // into the first child
  EXPECT_EQ(EventLog(), (Log{"keydown", "selchanging A>A1 by keys", "selchanged A>A1 by keys"}));
  // End goes to the last visible row, which is C, and Home to the first.
  Key(VK_END);
  EXPECT_EQ(tree->Selected(), c);
  Key(VK_HOME);
  EXPECT_EQ(tree->Selected(), a);
  EventLog().clear();
  Key(VK_LEFT);  // collapses A
  EXPECT_EQ(EventLog(), (Log{"keydown", "expanding -A", "expanded -A"}));
  EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeViewTest, CollapsingAroundTheSelectionMovesItToTheCollapsedNode) {
  // The false argument expands A alone and leaves A2 collapsed, so it is the selection of A21 that
  // opens A2.
  a->Expand(false);
  a21->SetSelected(true);  // expands A2 to show it
  EXPECT_TRUE(a2->Expanded());
  Pump();
  EventLog().clear();
  // The button of A sits in the root column, at x 8.
  RECT r = a->DisplayRect(false);
  Click(tree, 8, (r.top + r.bottom) / 2);
  // The selection moves between the two halves of the collapse, as A21 is about to be hidden. It
  // counts as a result of the collapse, so it has no "by mouse", and a hit on the button logs no
  // click.
  EXPECT_EQ(EventLog(), (Log{"expanding -A", "selchanging A21>A", "selchanged A21>A", "expanded -A"}));
  EXPECT_EQ(tree->Selected(), a);
}

TEST_F(TreeViewTest, ExpandMessageNotifiesUntilExpandedOnceButNodesAlwaysRaiseTheirEvents) {
  // The window's own rule: TVM_EXPAND notifies only while the item has never been expanded.
  HWND h = tree->Handle();
  // Three messages leave one pair in the log: the first expands A for the first time, and from
  // then on both the collapse and the second expand are silent.
  SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a->ItemId()));
  SendMessage(h, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a->ItemId()));
  SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a->ItemId()));
  EXPECT_EQ(EventLog(), (Log{"expanding +A", "expanded +A"}));

  // Nodes raise the view's events themselves, once each, whatever the window says.
  EventLog().clear();
  tree->OnCollapsing = [](TObject*, TTreeNode* n, bool&) { Note("OnCollapsing " + StringToUtf8(n->Text())); };
  tree->OnCollapsed = [](TObject*, TTreeNode* n) { Note("OnCollapsed " + StringToUtf8(n->Text())); };
  tree->OnExpanding = [](TObject*, TTreeNode* n, bool& allow) {
    Note("OnExpanding " + StringToUtf8(n->Text()));
    // Refusing A2 stops it after OnExpanding, so no OnExpanded follows and it stays collapsed. A
    // is let through and gives the full pair.
    allow = n->Text() != u"A2";
  };
  tree->OnExpanded = [](TObject*, TTreeNode* n) { Note("OnExpanded " + StringToUtf8(n->Text())); };
  // A is expanded at this point, so Collapse has something to do. The window sends no notification
  // for it any more, and the log holds the nodes' events alone.
  a->Collapse(false);
  a->Expand(false);
  a2->Expand(false);  // refused
  EXPECT_EQ(EventLog(),
            (Log{"OnCollapsing A", "OnCollapsed A", "OnExpanding A", "OnExpanded A", "OnExpanding A2"}));
  EXPECT_TRUE(a->Expanded());
  EXPECT_FALSE(a2->Expanded());
  // A node without children does not expand.
  EventLog().clear();
  b->Expand(false);
  EXPECT_TRUE(EventLog().empty());
}

TEST_F(TreeViewTest, LabelEditAcceptedCancelledAndRefused) {
  b->SetSelected(true);
  tree->SetFocus();
  // The handler gets the typed text by reference and can change it before it becomes the label.
  // The notification comes first, so the log shows "Bee" while the node ends with "Bee!".
  tree->OnEdited = [](TObject*, TTreeNode*, String& s) { s += u"!"; };
  EventLog().clear();
  Key(VK_F2);
  ASSERT_TRUE(tree->IsEditing());
  // The edit control is a window of its own and takes the focus, so the simulated text goes there.
  // It replaces the whole old label, which gives "Bee" and not "BBee", and Enter hands the focus
  // back to the view.
  HWND edit = reinterpret_cast<HWND>(SendMessage(tree->Handle(), TVM_GETEDITCONTROL, 0, 0));
  EXPECT_EQ(GetFocus(), edit);
  SimulateText(u"Bee");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(EventLog(), (Log{"keydown", "beginedit B", "endedit B Bee"}));
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(b->Text(), u"Bee!");
  EXPECT_EQ(GetFocus(), tree->Handle());

  EventLog().clear();
  // EditText starts the edit without a key, so no "keydown" is logged. After Escape OnEdited does
  // not run, or the label would have gained a second "!".
  ASSERT_TRUE(b->EditText());
  SimulateText(u"lost");
  Pump();
  Key(VK_ESCAPE);
  EXPECT_EQ(EventLog(), (Log{"beginedit Bee!", "endedit Bee! (cancel)"}));
  EXPECT_EQ(b->Text(), u"Bee!");

  // OnEditing refuses; a read-only view never edits.
  tree->OnEditing = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
  EXPECT_FALSE(b->EditText());
  EXPECT_FALSE(tree->IsEditing());
  // With the handler gone, the next refusal can come from the read-only state alone.
  tree->OnEditing = nullptr;
  tree->SetReadOnly(true);
  EXPECT_FALSE(b->EditText());
}

TEST_F(TreeViewTest, SecondClickOnTheSelectedLabelEditsAfterTheDoubleClickTime) {
  ClickNode(b);
  POINT p = LabelOf(b);
  // The pause keeps the second click from counting as a double click.
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, At(tree, p.x, p.y));
  Pump();
  EXPECT_FALSE(tree->IsEditing());
  // The edit waits until the click can no longer become the first half of a double click, so it
  // opens once that time is over, here 10 ms later.
  clock_->Advance(GetDoubleClickTime() + 10);
  Pump();
  EXPECT_TRUE(tree->IsEditing());
  // Losing the focus ends the edit and keeps what was typed.
  SimulateText(u"x");
  Pump();
  EventLog().clear();
  // A second control is needed to take the focus from the label's editor. The log then shows the
  // typed text and no "(cancel)".
  auto* other = Add<TEdit>(form, "Other", 220, 10, 100, 24);
  other->SetFocus();
  Pump();
  EXPECT_EQ(EventLog(), (Log{"endedit B x"}));
  EXPECT_EQ(b->Text(), u"x");
}

TEST_F(TreeViewTest, DeletingANodeNotifiesItThenItsDescendantsThenMovesTheSelection) {
  a21->SetSelected(true);
  std::vector<std::string> deleted;
  tree->OnDeletion = [&](TObject*, TTreeNode* n) { deleted.push_back(StringToUtf8(n->Text())); };
  EventLog().clear();
  // The parent is reported first and its subtree after it, depth first, while the labels can still
  // be read. The selection moves once all four are gone, which is why the old item reads "-", and
  // it lands on B, A's next sibling.
  a->Delete();
  EXPECT_EQ(EventLog(),
            (Log{"delete A", "delete A1", "delete A2", "delete A21", "selchanging ->B", "selchanged ->B"}));
  EXPECT_EQ(deleted, (std::vector<std::string>{"A", "A1", "A2", "A21"}));
  EXPECT_EQ(tree->Items()->Count(), 2);
  EXPECT_EQ(tree->Selected(), b);
  EXPECT_EQ(tree->Items()->GetFirstNode(), b);
  // Without a next sibling the selection goes to the parent, at the root to the previous one.
  TTreeNode* b1 = tree->Items()->AddChild(b, u"B1");
  TTreeNode* b2 = tree->Items()->AddChild(b, u"B2");
  // B2 is the last child, so its deletion selects the parent B and not the sibling B1. C is the
  // last root and has no parent, so the choice falls back to B, the root before it.
  b2->SetSelected(true);
  b2->Delete();
  EXPECT_EQ(tree->Selected(), b);
  c->SetSelected(true);
  c->Delete();
  EXPECT_EQ(tree->Selected(), b);
  EXPECT_EQ(b1->Parent(), b);
  // Clearing frees every node.
  tree->Items()->Clear();
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(tree->Selected(), nullptr);
}

TEST_F(TreeViewTest, DragStartsPastTheThresholdInsteadOfAClick) {
  POINT p = LabelOf(b);
  SimulateMouseMove(At(tree, p.x, p.y));
  SimulateMouseDown(TSimButton::Left, At(tree, p.x, p.y));
  Pump();
  // One pixel each way is not yet a drag, so the window keeps waiting and logs nothing.
  SimulateMouseMove(At(tree, p.x + 1, p.y + 1));  // within the threshold
  Pump();
  EXPECT_TRUE(EventLog().empty());
  SimulateMouseMove(At(tree, p.x + 10, p.y + 10));
  Pump();
  SimulateMouseUp(TSimButton::Left, At(tree, p.x + 10, p.y + 10));
  Pump();
  // A press that became a drag reports no click and leaves the selection empty, even after the
  // button is released.
  EXPECT_EQ(EventLog(), (Log{"begindrag B"}));
  EXPECT_EQ(tree->Selected(), nullptr);

  // An automatic drag starts the framework's drag on the node, selected.
  tree->SetDragMode(dmAutomatic);
  bool started = false;
  tree->OnStartDrag = [&](TObject*, TDragObject*&) { started = true; };
  // The press is on the same point as the one before, so time has to pass to keep the two from
  // making a double click.
  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, At(tree, p.x, p.y));
  Pump();
  SimulateMouseMove(At(tree, p.x + 10, p.y + 10));
  Pump();
  EXPECT_TRUE(started);
  EXPECT_EQ(tree->Selected(), b);
  // Escape ends the framework's drag before the button comes up, so the release drops nothing.
  SimulateKeyPress(VK_ESCAPE);
  SimulateMouseUp(TSimButton::Left, At(tree, p.x + 10, p.y + 10));
  Pump();
}

TEST_F(TreeViewTest, HitTestsOfTheRowParts) {
  a->Expand(false);
  // Rows: A 0, A1 18, A2 36, A21 54, B 72; A's label starts at 19 + 0, A1's at 38.
  struct {
    int x, y;
    THitTest expected;
    TTreeNode* node;
  } cases[] = {
      {9, 9, htOnButton, a},        {25, 9, htOnLabel, a},    {150, 9, htOnRight, a},
      {45, 27, htOnLabel, a1},      {30, 27, htOnIndent, a1}, {28, 45, htOnButton, a2},
      {5, 140, htNowhere, nullptr},
  };
  // The result is a set, hence Contains. Each level takes a column of 19 pixels: A's button is
  // centred near x 9 and A2's near 28. A1 has no children, so x 30 in that second column is plain
  // indent. The point at y 140 lies below the last row but still inside the view.
  for (auto& c : cases) {
    EXPECT_TRUE(tree->GetHitTestInfoAt(c.x, c.y).Contains(c.expected)) << c.x << "," << c.y;
    EXPECT_EQ(tree->GetNodeAt(c.x, c.y), c.node) << c.x << "," << c.y;
  }
  // Points outside the client area give the side they lie on: -1 is left of it, and 500 is below
  // its height of 150.
  EXPECT_TRUE(tree->GetHitTestInfoAt(-1, 5).Contains(htToLeft));
  EXPECT_TRUE(tree->GetHitTestInfoAt(5, 500).Contains(htBelow));
  // The label is two characters of 8 pixels plus 4 of padding, so it runs from 38 to 58.
  EXPECT_EQ(a1->DisplayRect(true), (RECT{38, 18, 38 + 2 * 8 + 4, 36}));
}

TEST_F(TreeViewTest, CustomDrawStagesAndItemColours) {
  std::vector<std::string> stages;
  tree->OnCustomDraw = [&](TCustomTreeView*, const RECT&, bool&) { stages.push_back("control"); };
  // Colours set on the canvas here hold for the item being drawn and do not carry over to the next
  // one. The items come from top to bottom, and the hidden children of A are not asked for.
  tree->OnCustomDrawItem = [&](TCustomTreeView* sender, TTreeNode* n, TCustomDrawState state, bool&) {
    stages.push_back(StringToUtf8(n->Text()) + (state.Contains(cdsSelected) ? " selected" : ""));
    if (n == c) {
      sender->Canvas()->Font()->SetColor(clRed);
      sender->Canvas()->Brush()->SetColor(clYellow);
    }
  };
  b->SetSelected(true);
  tree->Invalidate();
  // Update paints at once, so the stages are complete before they are compared.
  tree->Update();
  EXPECT_EQ(stages, (std::vector<std::string>{"control", "A", "B selected", "C"}));
  HDC dc = GetDC(tree->Handle());
  RECT lc = c->DisplayRect(true);
  // One pixel in from the corner is background, clear of the letter.
  EXPECT_EQ(GetPixel(dc, lc.left + 1, lc.top + 1), ColorToColorRef(clYellow));
  // Which pixels a letter covers depends on the font, so one red pixel anywhere in the label is
  // enough.
  bool red = false;
  for (int x = lc.left; x < lc.right; ++x)
    for (int y = lc.top; y < lc.bottom; ++y) red |= GetPixel(dc, x, y) == ColorToColorRef(clRed);
  EXPECT_TRUE(red);
  // Unchanged items keep the window's colours.
  RECT la = a->DisplayRect(true);
  EXPECT_EQ(GetPixel(dc, la.left + 1, la.top + 1), ColorToColorRef(clWindow));
  ReleaseDC(tree->Handle(), dc);
  KeepCheckedWindow(tree->Handle());

  // A default-drawn view asks for no item stages.
  stages.clear();
  tree->OnCustomDrawItem = nullptr;
  tree->Invalidate();
  tree->Update();
  EXPECT_EQ(stages, (std::vector<std::string>{"control"}));
}

TEST_F(TreeViewTest, DrawsLinesButtonsAndTheSelection) {
  a->Expand(false);
  a1->SetSelected(true);
  tree->SetFocus();
  tree->Invalidate();
  tree->Update();
  HDC dc = GetDC(tree->Handle());
  // The button of A: a 9 x 9 box centred at (9, 9) with a minus, no plus stroke.
  COLORREF frame = ColorToColorRef(clBtnShadow), sign = ColorToColorRef(clWindowText);
  // The frame lies 4 pixels either side of the centre, at 9 - 4 = 5 and 9 + 4 = 13. The pixel at
  // (9, 7) would belong to the upright stroke of a plus, so it must be background for an expanded
  // node.
  EXPECT_EQ(GetPixel(dc, 5, 9), frame);
  EXPECT_EQ(GetPixel(dc, 13, 9), frame);
  EXPECT_EQ(GetPixel(dc, 9, 9), sign);
  EXPECT_EQ(GetPixel(dc, 9, 7), ColorToColorRef(clWindow));
  // The selected label of A1 is in the highlight colour while the view has the focus.
  RECT l = a1->DisplayRect(true);
  EXPECT_EQ(GetPixel(dc, l.left + 1, l.top + 2), ColorToColorRef(clHighlight));
  // Dotted lines through A1's row: its own connector (x 28, A2 follows) and A's (x 9, B follows).
  for (int x : {9, 28}) {
    int dots = 0;
    for (int y = l.top; y < l.bottom; ++y) dots += GetPixel(dc, x, y) == ColorToColorRef(clGrayText);
    EXPECT_EQ(dots, 9) << x;
  }
  ReleaseDC(tree->Handle(), dc);
  KeepCheckedWindow(tree->Handle());
}

TEST_F(TreeViewTest, MoveToKeepsTheNodeAndItsChildrenWithoutAChangeEvent) {
  a21->SetSelected(true);
  int changes = 0;
  // The handler is set after the selection of A21, so the count starts at 0 and any event would
  // come from the moves.
  tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
  // naAddChild makes C the parent, while naInsert below puts the node right before A at A's own
  // level. The subtree comes along both times, and the total stays 6.
  a2->MoveTo(c, naAddChild);
  EXPECT_EQ(a2->Parent(), c);
  EXPECT_EQ(a21->Parent(), a2);
  EXPECT_EQ(a->Count(), 1);
  EXPECT_EQ(tree->Items()->Count(), 6);
  EXPECT_EQ(changes, 0);
  a2->MoveTo(a, naInsert);
  EXPECT_EQ(a->getPrevSibling(), a2);
  EXPECT_EQ(a2->Parent(), nullptr);
  // A node never moves under itself.
  a2->MoveTo(a21, naAddChild);
  EXPECT_EQ(a21->Parent(), a2);
}

TEST_F(TreeViewTest, NodesSurviveARemadeWindow) {
  a->Expand(false);
  a2->SetSelected(true);
  int payload = 0;
  a->SetData(&payload);
  // The items belong to the window and go with it, while the node objects stay the same.
  // HandleNeeded then creates the new window at once, so the checks see items that were built
  // again from the nodes.
  tree->SetBorderStyle(bsSingle);  // remakes the window
  tree->HandleNeeded();
  EXPECT_EQ(tree->Items()->Count(), 6);
  EXPECT_EQ(a2->Parent(), a);
  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(tree->Selected(), a2);
  EXPECT_EQ(a->Data(), &payload);
}

TEST_F(TreeViewTest, ToolTipTextIsAskedOfTheViewForClippedLabels) {
  // The label has 33 characters, 264 pixels in the test font, so it cannot fit the view's width of
  // 200.
  TTreeNode* wide = tree->Items()->Add(nullptr, u"a label far too wide for the view");
  Pump();
  bool asked = false;
  // The previous handler is captured by value before it is replaced, and each message must be
  // passed on to it or the view would stop working. The tip sends its request to the view itself,
  // so it arrives as WM_NOTIFY and not as the reflected CN_NOTIFY.
  tree->WindowProc = [&, old = tree->WindowProc](TMessage& m) {
    if (m.Msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == TTN_NEEDTEXT) asked = true;
    old(m);
  };
  POINT p = LabelOf(wide);
  SimulateMouseMove(At(tree, 40, p.y));
  Pump();
  EXPECT_TRUE(asked);
  HWND tip = reinterpret_cast<HWND>(SendMessage(tree->Handle(), TVM_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tip));
  // A short label shows none.
  SimulateMouseMove(At(tree, 22, 9));
  Pump();
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TreeViewTest, DropHighlightShowsInsteadOfTheSelection) {
  b->SetSelected(true);
  tree->SetFocus();
  tree->SetDropTarget(c);
  EXPECT_EQ(tree->DropTarget(), c);
  EXPECT_TRUE(c->DropTarget());
  // The drop target changes how the rows are painted, not what is selected: C takes the highlight
  // and B is drawn plain although the view has the focus. Passing nullptr takes the mark away.
  EXPECT_EQ(tree->Selected(), b);  // the drop target is no selection
  tree->Repaint();
  HDC dc = GetDC(tree->Handle());
  RECT lb = b->DisplayRect(true), lc = c->DisplayRect(true);
  EXPECT_EQ(GetPixel(dc, lc.left + 1, lc.top + 2), ColorToColorRef(clHighlight));
  EXPECT_EQ(GetPixel(dc, lb.left + 1, lb.top + 2), ColorToColorRef(clWindow));
  ReleaseDC(tree->Handle(), dc);
  tree->SetDropTarget(nullptr);
  EXPECT_FALSE(c->DropTarget());
  EXPECT_EQ(tree->DropTarget(), nullptr);
}

TEST_F(TreeViewTest, NormalAndSelectedImagesComeFromTheNodesAskedWhenDrawn) {
  auto* images = new TImageList(form, 16, 16);
  // The images are told apart by colour: 0 is red, 1 is blue and 2 is lime.
  for (TColor colour : {clRed, clBlue, clLime}) {
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    bitmap.Canvas()->Brush()->SetColor(colour);
    bitmap.Canvas()->FillRect(RECT{0, 0, 16, 16});
    images->Add(&bitmap, nullptr);
  }
  ASSERT_EQ(images->Count(), 3);
  int asked = 0;
  // The node gets its index while it is being drawn: 0 for A and 1 for the others, with 2 in place
  // of it for the selected node. How often a repaint asks is left open, so the test checks just
  // that it did.
  tree->OnGetImageIndex = [&](TObject*, TTreeNode* n) {
    ++asked;
    n->SetImageIndex(n == a ? 0 : 1);
  };
  tree->OnGetSelectedIndex = [](TObject*, TTreeNode* n) { n->SetSelectedIndex(2); };
  tree->SetImages(images);
  b->SetSelected(true);
  tree->Repaint();
  EXPECT_GT(asked, 0);
  // The image sits in the item's column after the root column; the label follows it.
  EXPECT_EQ(a->DisplayRect(true).left, 19 + 16 + 1);
  HDC dc = GetDC(tree->Handle());
  RECT ra = a->DisplayRect(false), rb = b->DisplayRect(false), rc = c->DisplayRect(false);
  // The image column begins after the root column of 19, and 8 is half an image, so each check
  // reads an image's centre.
  EXPECT_EQ(GetPixel(dc, 19 + 8, (ra.top + ra.bottom) / 2), ColorToColorRef(clRed));
  EXPECT_EQ(GetPixel(dc, 19 + 8, (rb.top + rb.bottom) / 2), ColorToColorRef(clLime));  // selected
  EXPECT_EQ(GetPixel(dc, 19 + 8, (rc.top + rc.bottom) / 2), ColorToColorRef(clBlue));
  KeepCheckedWindow(tree->Handle());
  // State images come first in the row; a node shows the one of its StateIndex (none for 0).
  tree->SetStateImages(images);
  c->SetStateIndex(2);
  tree->Repaint();
  EXPECT_EQ(a->DisplayRect(true).left, 19 + 16 + 16 + 1);
  EXPECT_EQ(GetPixel(dc, 19 + 8, (rc.top + rc.bottom) / 2), ColorToColorRef(clLime));
  EXPECT_EQ(GetPixel(dc, 19 + 8, (ra.top + ra.bottom) / 2), ColorToColorRef(clWindow));
  EXPECT_EQ(GetPixel(dc, 19 + 16 + 8, (ra.top + ra.bottom) / 2), ColorToColorRef(clRed));
  ReleaseDC(tree->Handle(), dc);
  tree->SetStateImages(nullptr);
  // Freeing the list takes it off the view.
  delete images;
  EXPECT_EQ(tree->Images(), nullptr);
  // With no images left, the column and the pixel of gap after it are both gone, and the label is
  // back at the end of the root column.
  EXPECT_EQ(a->DisplayRect(true).left, 19);
}

TEST_F(TreeViewTest, StaleHandlesAreRefusedNotFollowed) {
  HWND h = tree->Handle();
  // The handle is read first, since the node object is gone after Delete.
  HTREEITEM gone = b->ItemId();
  b->Delete();
  EXPECT_EQ(SendMessage(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone)), FALSE);
  EXPECT_EQ(SendMessage(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(gone)), FALSE);
  EXPECT_EQ(SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(gone)), FALSE);
  EXPECT_EQ(SendMessage(h, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(gone)), 0);
  TVITEM item;
  item.mask = TVIF_TEXT;
  item.hItem = gone;
  EXPECT_EQ(SendMessage(h, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)), FALSE);
  EXPECT_EQ(SendMessage(h, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)), FALSE);
  RECT r;
  // The request passes the item's handle inside the rectangle that also receives the answer, so it
  // has to be written there before the message is sent.
  SetItemRectRequest(r, gone);
  EXPECT_EQ(SendMessage(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)), FALSE);
  TVINSERTSTRUCT is;
  is.hParent = gone;
  is.item.mask = TVIF_TEXT;
  EXPECT_EQ(SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)), 0);
  // One of six nodes was deleted, and the insertion under the stale parent added none.
  EXPECT_EQ(tree->Items()->Count(), 5);
}

TEST_F(TreeViewTest, HandlersThatDeleteTheNodeInTheirNotificationEndTheOperation) {
  // Expanding a node whose handler removes it: nothing expands, nothing is left pointing at it.
  tree->OnExpanding = [](TObject*, TTreeNode* n, bool&) { n->Delete(); };
  SendMessage(tree->Handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a->ItemId()));
  EXPECT_EQ(tree->Items()->Count(), 2);
  EXPECT_EQ(tree->Items()->GetFirstNode(), b);
  // Selecting a node whose OnChanging removes it.
  tree->OnChanging = [](TObject*, TTreeNode* n, bool&) {
    // The node can be null when a change leads to no selection. C was not selected yet when it was
    // deleted, so the selection does not pass on to B but stays empty.
    if (n) n->Delete();
  };
  SendMessage(tree->Handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c->ItemId()));
  EXPECT_EQ(tree->Items()->Count(), 1);
  EXPECT_EQ(tree->Selected(), nullptr);
}

TEST_F(TreeViewTest, SortingByTextByCompareAndOnInsertion) {
  TTreeNode* z = tree->Items()->Add(nullptr, u"ab");
  EXPECT_TRUE(tree->AlphaSort(false));
  // The walk goes from sibling to sibling, so the children of A are left out.
  auto roots = [&] {
    std::string out;
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->getNextSibling())
      out += StringToUtf8(n->Text()) + " ";
    return out;
  };
  // "ab" stands between "A" and "B", so letter case does not decide the order; by plain character
  // codes it would come after "C".
  EXPECT_EQ(roots(), "A ab B C ");
  // OnCompare decides: reversed.
  tree->OnCompare = [](TObject*, TTreeNode* x, TTreeNode* y, int, int& result) {
    result = -AnsiCompareText(x->Text(), y->Text());
  };
  tree->AlphaSort(false);
  EXPECT_EQ(roots(), "C B ab A ");
  tree->OnCompare = nullptr;
  // A sorted view puts new nodes in their place.
  tree->SetSortType(stText);
  EXPECT_EQ(roots(), "A ab B C ");
  tree->Items()->Add(nullptr, u"Ba");
  EXPECT_EQ(roots(), "A ab B Ba C ");
  // Sorting moves the nodes without replacing them: z is still the node "ab", now second.
  EXPECT_EQ(z->Index(), 1);
}

TEST_F(TreeViewTest, HideSelectionOffKeepsTheSelectionShownWithoutFocus) {
  b->SetSelected(true);
  auto* other = Add<TEdit>(form, "Other", 220, 10, 100, 24);
  // With the focus elsewhere the selected row is drawn like the others by default. Once hiding is
  // off it takes the button face colour, not the highlight, which shows that the view does not
  // have the focus.
  other->SetFocus();
  tree->Repaint();
  HDC dc = GetDC(tree->Handle());
  RECT lb = b->DisplayRect(true);
  EXPECT_EQ(GetPixel(dc, lb.left + 1, lb.top + 2), ColorToColorRef(clWindow));
  tree->SetHideSelection(false);
  tree->Repaint();
  EXPECT_EQ(GetPixel(dc, lb.left + 1, lb.top + 2), ColorToColorRef(clBtnFace));
  ReleaseDC(tree->Handle(), dc);
}

}  // namespace
