// A user's drags, copies, deletions and renames in the data-aware tree, driven through the input
// queue, and what they leave in the table, in each load mode.

#include <string>
#include <vector>

#include "DbTreeFixture.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/win/Input.h"

namespace {

// Drives a data-aware tree with simulated mouse and keyboard input and compares two results after
// each gesture: the shape of the tree and the rows left in DEP. MakeTree fills the table and
// builds a fully expanded tree over it, and the static helpers turn nodes into screen points and
// carry out drags step by step. Many tests run in both load modes: with all nodes loaded and null
// as the top-level parent, and on demand with 0 as the root value. A loop that builds several
// trees deletes the tree first and then the rows, as MakeTree inserts keys 1 to 4 again.
class NodeGesturesToRecordsTest : public DbTreeTest {
 protected:
  // A(B(C)),D with KIND and NOTE on B and C.
  TdxDBTreeView* MakeTree(TdxDBTreeViewOptions options, const char16_t* root = u"") {
    // Pressed keys, buttons and queued input left by an earlier round would otherwise mix with the
    // gestures of this one.
    ResetInputState();
    FlushSimulatedInput();
    // An empty root text stands for top-level records whose parent is null, any other for records
    // whose parent is 0. The rows are otherwise the same.
    if (*root) {
      Exec(
          u"INSERT INTO DEP VALUES (1, 0, 'A', 1, NULL), (2, 1, 'B', 2, 'bee'), (3, 2, 'C', 3, 'sea'), "
          u"(4, 0, 'D', 4, NULL)");
    } else {
      Exec(
          u"INSERT INTO DEP VALUES (1, NULL, 'A', 1, NULL), (2, 1, 'B', 2, 'bee'), (3, 2, 'C', 3, 'sea'), "
          u"(4, NULL, 'D', 4, NULL)");
    }
    // On demand, the records of one parent must follow each other.
    TdxDBTreeView* view = Tree(
        options, root,
        options.Contains(trSmartRecordLoad) ? Query(u"SELECT * FROM DEP ORDER BY PARENT_ID, ID") : nullptr);
    // In automatic mode a press followed by a move starts a drag without code in the test.
    view->SetDragMode(dmAutomatic);
    // On demand, only opened branches have nodes, so the expansion is what lets the tests look up
    // every node by its key. Those that need unloaded children collapse the branch again.
    view->FullExpand();
    Pump();
    return view;
  }

  // The modifiers are a bit mask; the tests below pass 2 for Ctrl.
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }

  // Gives the middle of the node's label in screen coordinates, which the simulated mouse needs.
  // The point is valid only until the tree scrolls or its layout changes, so callers take it just
  // before use.
  static POINT At(TdxDBTreeView* view, TTreeNode* node) {
    RECT r = node->DisplayRect(true);
    return view->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  // Press on one node, move past the drag threshold (Ctrl held from there for a copy) and hover over
  // the target.
  static void PressAndHover(TdxDBTreeView* from, TTreeNode* node, POINT target, bool ctrl = false) {
    // The press must land on the node, so the mouse is moved there and the messages are handled
    // before the button goes down.
    POINT p = At(from, node);
    SimulateMouseMove(p);
    Pump();
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    // Three steps of 4 pixels end 12 pixels away on both axes. The queue is emptied after each, so
    // the tree sees separate moves.
    for (int i = 1; i <= 3; ++i) {
      SimulateMouseMove(POINT{p.x + 4 * i, p.y + 4 * i});
      Pump();
    }
    // Ctrl goes down only after the drag has begun; at the time of the press it would belong to
    // the click instead. It is still down on return, as is the mouse button.
    if (ctrl) SimulateKeyDown(VK_CONTROL);
    // Twice over the target: the first move enters it, the second hovers.
    SimulateMouseMove(POINT{target.x, target.y - 1});
    Pump();
    SimulateMouseMove(target);
    Pump();
  }

  // The same, released over the target.
  static void Drag(TdxDBTreeView* from, TTreeNode* node, POINT target, bool ctrl = false) {
    PressAndHover(from, node, target, ctrl);
    // The button is released while Ctrl is still held, because the drop is what decides between
    // moving and copying. Ctrl goes up only after the drop has been handled.
    SimulateMouseUp(TSimButton::Left, target);
    Pump();
    if (ctrl) SimulateKeyUp(VK_CONTROL);
    Pump();
  }
};

TEST_F(NodeGesturesToRecordsTest, DraggedNodeTakesItsSubtreeAndWritesOnlyItsParent) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "on demand" : "full");
    TdxDBTreeView* view = MakeTree(smart ? SmartOptions() : FullOptions(), smart ? u"0" : u"");
    // B is dropped on D and takes C along. Only row 2 changes, its parent going from 1 to 4; C
    // still names 2 as its parent, so its row needs no write.
    Drag(view, Node(view, 2), At(view, Node(view, 4)));
    view->FullExpand();
    EXPECT_EQ("A,D(B(C))", Shape(view));
    EXPECT_EQ(smart ? "1:0:A 2:4:B 3:2:C 4:0:D" : "1:null:A 2:4:B 3:2:C 4:null:D", Rows());
    // A finished drag must leave no hover mark and no drag cursor behind.
    EXPECT_FALSE(view->DraggingOver());
    EXPECT_EQ(crDefault, Screen->Cursor());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, DropOnOwnParentOrDescendantChangesNothing) {
  struct Case {
    int target;
    const char* what;
  };
  // B already stands under 1, a move under 3 would make it its own ancestor, and a move onto 2
  // would make it its own parent. In all three the rows must stay as they were.
  for (const Case& c : {Case{1, "own parent"}, Case{3, "own child"}, Case{2, "itself"}}) {
    SCOPED_TRACE(c.what);
    TdxDBTreeView* view = MakeTree(FullOptions());
    Drag(view, Node(view, 2), At(view, Node(view, c.target)));
    // The tree is expanded again so that a difference in the shape is a moved node and not just a
    // closed branch.
    view->FullExpand();
    EXPECT_EQ("A(B(C)),D", Shape(view));
    EXPECT_EQ("1:null:A 2:1:B 3:2:C 4:null:D", Rows());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, CtrlDropCopiesTheWholeSubtreeWithItsOtherFields) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "on demand" : "full");
    TdxDBTreeView* view = MakeTree(smart ? SmartOptions() : FullOptions(), smart ? u"0" : u"");
    if (smart) {
      // Collapsed: C is not loaded until the drop gathers the subtree.
      Node(view, 1)->Collapse(true);
      Pump();
      // Shows that collapsing on demand really drops the nodes, so the copy that follows has to
      // fetch B and C from the table.
      ASSERT_EQ(nullptr, Node(view, 3));
      Drag(view, Node(view, 1), At(view, Node(view, 4)), true);
    } else {
      // With all nodes loaded, B is copied, so the new records are 5 for B and 6 for C.
      Drag(view, Node(view, 2), At(view, Node(view, 4)), true);
    }
    view->FullExpand();
    if (smart) {
      EXPECT_EQ("A(B(C)),D(A(B(C)))", Shape(view));
      // The new keys go on after 4, and each copied child names its copied parent: A becomes 5
      // under 4, B 6 under 5 and C 7 under 6.
      EXPECT_EQ("1:0:A 2:1:B 3:2:C 4:0:D 5:4:A 6:5:B 7:6:C", Rows());
      // Records 5, 6 and 7 carry the KIND of 1, 2 and 3, so the fields that the tree does not show
      // are copied as well.
      EXPECT_EQ("1:1 2:2 3:3 4:4 5:1 6:2 7:3", Rows(u"ID || ':' || IFNULL(KIND, 'null')"));
    } else {
      EXPECT_EQ("A(B(C)),D(B(C))", Shape(view));
      EXPECT_EQ("1:null:A 2:1:B 3:2:C 4:null:D 5:4:B 6:5:C", Rows());
      // The NOTE values bee and sea turn up again at 5 and 6.
      EXPECT_EQ("1:null 2:bee 3:sea 4:null 5:bee 6:sea", Rows(u"ID || ':' || IFNULL(NOTE, 'null')"));
    }
    // The target had no children before and has to know about its new one.
    EXPECT_TRUE(Node(view, 4)->HasChildren());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, EscDuringDragLeavesTreeAndTable) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  POINT target = At(view, Node(view, 4));
  PressAndHover(view, Node(view, 2), target);
  // Escape comes while the button is still held over the target. The release after it then belongs
  // to no drag and must not drop anything.
  Key(VK_ESCAPE);
  SimulateMouseUp(TSimButton::Left, target);
  Pump();
  view->FullExpand();
  EXPECT_EQ("A(B(C)),D", Shape(view));
  EXPECT_EQ("1:null:A 2:1:B 3:2:C 4:null:D", Rows());
  EXPECT_FALSE(view->DraggingOver());
  // The node marked as the drop target is let go as well, or it would stay drawn as one.
  EXPECT_EQ(nullptr, view->DropTarget());
  EXPECT_EQ(crDefault, Screen->Cursor());
}

TEST_F(NodeGesturesToRecordsTest, EndDragHandlerPuttingNodeAtTopLevelWritesTheRootParent) {
  struct Case {
    bool smart;
    const char* rows;
  };
  // At the top level, the full mode, which has an empty root value, writes the record's own key as
  // its parent, so B becomes 2:2. On demand the root value 0 is written.
  for (const Case& c :
       {Case{false, "1:null:A 2:2:B 3:2:C 4:null:D"}, Case{true, "1:0:A 2:0:B 3:2:C 4:0:D"}}) {
    SCOPED_TRACE(c.smart ? "on demand" : "full");
    TdxDBTreeView* view = MakeTree(c.smart ? SmartOptions() : FullOptions(), c.smart ? u"0" : u"");
    // The handler turns the drop into an addition beside the target, so B comes after A and D at
    // the top level and not under D.
    view->OnEndDragTreeNode = [](TTreeNode*, TTreeNode*, TNodeAttachMode& mode) { mode = naAdd; };
    Drag(view, Node(view, 2), At(view, Node(view, 4)));
    view->FullExpand();
    EXPECT_EQ("A,D,B(C)", Shape(view));
    EXPECT_EQ(c.rows, Rows());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, DelKeyAsksWithNodeTextAndDeletesDescendantRecords) {
  struct Case {
    bool smart;
    int answer;
    const char* rows;
  };
  // Cancel leaves all four rows. After OK only D is left, since A, B and C go together, in both
  // load modes.
  for (const Case& c : {Case{false, IDCANCEL, "1:null:A 2:1:B 3:2:C 4:null:D"}, Case{false, IDOK, "4:null:D"},
                        Case{true, IDOK, "4:0:D"}}) {
    SCOPED_TRACE(std::string(c.smart ? "on demand " : "full ") + (c.answer == IDOK ? "OK" : "Cancel"));
    TdxDBTreeView* view = MakeTree(c.smart ? SmartOptions() + TdxDBTreeViewOptions{trDBConfirmDelete}
                                           : FullOptions() + TdxDBTreeViewOptions{trDBConfirmDelete},
                                   c.smart ? u"0" : u"");
    // On demand, the branch is closed so that B and C have no nodes when A is deleted; their
    // records have to go all the same.
    if (c.smart) {
      Node(view, 1)->Collapse(true);
      Pump();
    }
    std::vector<std::string> asked;
    // Stands in for the message box: it notes the question and gives the answer of the case. It
    // refers to local variables and is therefore removed before they go out of scope.
    SetMessageBoxHook([&](const String& text, const String&, UINT) {
      asked.push_back(StringToUtf8(text));
      return c.answer;
    });
    view->SetFocus();
    Node(view, 1)->SetSelected(true);
    Pump();
    Key(VK_DELETE);
    SetMessageBoxHook(nullptr);
    // One question covers the whole branch; the descendants are not asked about one by one.
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Do you want to delete the item \"A\"", asked[0]);
    EXPECT_EQ(c.rows, Rows());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, CollapsingOnDemandKeepsRecordsAndRefusedDeleteKeepsRecord) {
  TdxDBTreeView* view = MakeTree(SmartOptions(), u"0");
  Node(view, 1)->Collapse(true);
  Pump();
  // Collapsing frees the child nodes in this mode, and that must not be mistaken for the user
  // deleting them.
  EXPECT_EQ("1:0:A 2:1:B 3:2:C 4:0:D", Rows());
  std::vector<int> refused;
  // The handler is asked before the tree changes the data. Setting automatic to false for a
  // deletion keeps the tree from deleting the record itself.
  view->OnDBAction = [&](TObject*, TdxDBTreeNode* node, TdxDBTreeNode*, TdxDBTreeViewAction action,
                         bool& automatic) {
    if (action == trDBDelete) {
      refused.push_back(node->KeyValue().AsInteger());
      automatic = false;
    }
  };
  view->SetFocus();
  Node(view, 4)->SetSelected(true);
  Pump();
  Key(VK_DELETE);
  // The node of D has gone from the tree although its record stays; B and C are missing only
  // because A is collapsed.
  EXPECT_EQ("A", Shape(view));
  EXPECT_EQ(std::vector<int>{4}, refused);
  EXPECT_EQ("1:0:A 2:1:B 3:2:C 4:0:D", Rows());
}

TEST_F(NodeGesturesToRecordsTest, NodesAddedInCodeAppendRecordsUnderTheirParent) {
  struct Case {
    bool smart;
    const char* rows;
  };
  // X is added under B and gets parent 2 in both modes. Y is added at the top level and gets its
  // own key, 6, in the full mode and the root value 0 on demand.
  for (const Case& c : {Case{false, "1:null:A 2:1:B 3:2:C 4:null:D 5:2:X 6:6:Y"},
                        Case{true, "1:0:A 2:1:B 3:2:C 4:0:D 5:2:X 6:0:Y"}}) {
    SCOPED_TRACE(c.smart ? "on demand" : "full");
    TdxDBTreeView* view = MakeTree(c.smart ? SmartOptions() : FullOptions(), c.smart ? u"0" : u"");
    view->Items()->AddChild(Node(view, 2), u"X");
    view->Items()->Add(nullptr, u"Y");
    Pump();
    EXPECT_EQ(c.rows, Rows());
    // Node finds by key, so this also shows that the nodes added in code were given the keys of
    // their new records.
    ASSERT_NE(nullptr, Node(view, 6));
    EXPECT_EQ("Y", StringToUtf8(Node(view, 6)->Text()));
    EXPECT_EQ(Node(view, 2), Node(view, 5)->Parent());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, RenamingByLabelEditWritesTheListField) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  view->SetFocus();
  Node(view, 3)->SetSelected(true);
  Pump();
  ASSERT_TRUE(Node(view, 3)->EditText());
  Pump();
  ASSERT_TRUE(view->IsEditing());
  // The whole text is selected so that what is typed next replaces C and is not added to it.
  Key('A', 2);  // select all in the editor
  SimulateText(u"Cé");
  Pump();
  Key(VK_RETURN);
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ("Cé", StringToUtf8(Node(view, 3)->Text()));
  // Accepting the editor with Enter is enough to get the name into the table; the test does not
  // post.
  EXPECT_EQ("1:null:A 2:1:B 3:2:Cé 4:null:D", Rows());
  // Setting the text in code takes the same way into the table as the label editor.
  Node(view, 4)->SetText(u"Dd");
  Pump();
  EXPECT_EQ("1:null:A 2:1:B 3:2:Cé 4:null:Dd", Rows());
}

TEST_F(NodeGesturesToRecordsTest, HiddenTreeStaysHiddenWhileItFollowsTheDataSet) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  // The window is kept when the tree is hidden, as the next check confirms, so the tree still
  // follows its dataset and could show itself by mistake.
  view->SetVisible(false);
  Pump();
  ASSERT_TRUE(view->HandleAllocated());
  TDataSet* data = view->DataSet();
  data->Append();
  data->FieldByName(u"ID")->SetAsInteger(9);
  data->FieldByName(u"PARENT_ID")->SetAsInteger(4);
  data->FieldByName(u"NAME")->SetAsString(u"E");
  data->Post();
  Pump();
  data->Last();
  // Moving to the last record and refreshing both make the tree react, by following the record and
  // by loading again.
  data->Refresh();
  Pump();
  view->FullExpand();
  EXPECT_EQ("A(B(C)),D(E)", Shape(view));
  // The property and the window are both checked, as the window could have been shown without the
  // property changing.
  EXPECT_FALSE(view->Visible());
  EXPECT_FALSE(IsWindowVisible(view->Handle()));
}

TEST_F(NodeGesturesToRecordsTest, DelInsideLabelEditorOrOnReadOnlyTreeKeepsNodeAndRecord) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  view->SetFocus();
  Node(view, 4)->SetSelected(true);
  Pump();
  ASSERT_TRUE(Node(view, 4)->EditText());
  Pump();
  // Typing replaces the D that is in the editor with Dx. Home and Delete then take away the D, so
  // x is what is left; the key edits the text and does not delete the node.
  SimulateText(u"Dx");
  Key(VK_HOME);
  Key(VK_DELETE);
  Key(VK_RETURN);
  EXPECT_EQ("A(B(C)),x", Shape(view));
  EXPECT_EQ("1:null:A 2:1:B 3:2:C 4:null:x", Rows());

  // From here on the tree is read-only, so Delete must not even ask, let alone remove the node or
  // the record.
  view->SetReadOnly(true);
  Node(view, 3)->SetSelected(true);
  Pump();
  int asked = 0;
  SetMessageBoxHook([&](const String&, const String&, UINT) {
    ++asked;
    return IDOK;
  });
  Key(VK_DELETE);
  EXPECT_EQ(0, asked);
  EXPECT_EQ("A(B(C)),x", Shape(view));
  EXPECT_EQ("1:null:A 2:1:B 3:2:C 4:null:x", Rows());
}

TEST_F(NodeGesturesToRecordsTest, MoveFromOnDemandTreeToAnotherDeletesTheWholeSourceSubtree) {
  Exec(
      u"CREATE TABLE DEP2 (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(50), KIND INTEGER, "
      u"NOTE NVARCHAR(200)); INSERT INTO DEP2 VALUES (1, 0, 'Z', 9, NULL)");
  TdxDBTreeView* source = MakeTree(SmartOptions(), u"0");
  // The trees stand side by side, the first from 10 to 210 and the second from 240 to 440, so that
  // the nodes of both can be reached with the mouse.
  source->SetBounds(10, 10, 200, 300);
  // A is closed before the drag, so the move has to read B and C from the table before it can copy
  // and delete them.
  Node(source, 1)->Collapse(true);
  Pump();
  TdxDBTreeView* target = Tree(SmartOptions(), u"0", Query(u"SELECT * FROM DEP2 ORDER BY PARENT_ID, ID"));
  target->SetBounds(240, 10, 200, 300);
  target->SetDragMode(dmAutomatic);
  Pump();
  ASSERT_EQ("Z", Shape(target));
  // The records are appended to DEP2 under Z with the next keys, 2, 3 and 4, and are then deleted
  // from DEP, where only D is left.
  Drag(source, Node(source, 1), At(target, Node(target, 1)));
  target->FullExpand();
  EXPECT_EQ("Z(A(B(C)))", Shape(target));
  EXPECT_EQ("D", Shape(source));
  EXPECT_EQ("4:0:D", Rows());
  // Rows reads DEP, so the second table needs its own query. Each row is followed by a space,
  // which is why the expected text ends with one.
  auto st = connection->DbConnection().Prepare(
      u"SELECT ID || ':' || PARENT_ID || ':' || NAME || ':' || IFNULL(NOTE, 'null') FROM DEP2 ORDER BY ID");
  st->Execute();
  std::string rows;
  while (st->Next()) rows += StringToUtf8(VarToStr(st->Value(0))) + " ";
  EXPECT_EQ("1:0:Z:null 2:1:A:null 3:2:B:bee 4:3:C:sea ", rows);
}

TEST_F(NodeGesturesToRecordsTest, RootValueThatDoesNotConvertBecomesNull) {
  TdxDBTreeView* view = MakeTree(SmartOptions(), u"0");
  EXPECT_EQ("0", StringToUtf8(view->RootValue()));
  view->SetRootValue(u"zero");
  // The text "zero" is no number and cannot be compared with the integer parent field, so the root
  // becomes null and reads back as an empty text, not as the old 0.
  EXPECT_TRUE(VarIsNull(view->RootValueVariant()));
  EXPECT_EQ("", StringToUtf8(view->RootValue()));
}

TEST_F(NodeGesturesToRecordsTest, DataSetEditsReachTheShownTree) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "on demand" : "full");
    TdxDBTreeView* view = MakeTree(smart ? SmartOptions() : FullOptions(), smart ? u"0" : u"");
    TDataSet* data = view->DataSet();
    // A new record shows as soon as its key is set.
    data->Append();
    // The name and the parent are set before the key, so that the node can appear complete and in
    // its place when the key arrives.
    data->FieldByName(u"NAME")->SetAsString(u"N");
    data->FieldByName(u"PARENT_ID")->SetAsInteger(4);
    data->FieldByName(u"ID")->SetAsInteger(8);
    Pump();
    // Still the user's to finish: showing it posts nothing.
    EXPECT_EQ(dsInsert, data->State());
    ASSERT_NE(nullptr, Node(view, 8));
    // The dataset stands on the new record, and the selection follows it.
    EXPECT_EQ(view->Selected(), Node(view, 8));
    data->Post();
    Pump();
    // A changed parent moves the node with its subtree; a changed name renames it.
    ASSERT_TRUE(data->Locate(u"ID", Variant(2), {}));
    data->Edit();
    data->FieldByName(u"NAME")->SetAsString(u"Bb");
    // On demand the new parent is posted at once.
    data->FieldByName(u"PARENT_ID")->SetAsInteger(4);
    // Only the full mode still has the record in edit at this point, so the state is checked
    // before posting.
    if (data->State() == dsEdit) data->Post();
    Pump();
    view->FullExpand();
    // N was already under D, so the moved Bb comes after it and brings C along without a change to
    // row 3.
    EXPECT_EQ("A,D(N,Bb(C))", Shape(view));
    EXPECT_EQ(smart ? "1:0:A 2:4:Bb 3:2:C 4:0:D 8:4:N" : "1:null:A 2:4:Bb 3:2:C 4:null:D 8:4:N", Rows());
    // A filter shows only the records it lets through.
    data->SetFilter(u"ID <> 3");
    // Record 3 is filtered out, which takes C away from Bb; lifting the filter has to bring it
    // back.
    data->SetFiltered(true);
    Pump();
    view->FullExpand();
    EXPECT_EQ("A,D(N,Bb)", Shape(view));
    data->SetFiltered(false);
    Pump();
    view->FullExpand();
    EXPECT_EQ("A,D(N,Bb(C))", Shape(view));
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, LabelEditorTakesOnlyWhatTheListFieldAccepts) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  view->SetListField(u"KIND");
  Pump();
  // The labels now show KIND, an integer field, which decides what can be typed into them.
  ASSERT_EQ("1(2(3)),4", Shape(view));
  view->SetFocus();
  Node(view, 3)->SetSelected(true);
  Pump();
  ASSERT_TRUE(Node(view, 3)->EditText());
  Pump();
  Key('A', 2);
  // The x is refused as it is typed and the digits around it are kept, so 4x2 arrives as 42.
  SimulateText(u"4x2");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ("1(2(42)),4", Shape(view));
  EXPECT_EQ("1:1 2:2 3:42 4:4", Rows(u"ID || ':' || IFNULL(KIND, 'null')"));

  // A name longer than the field's width is cut at the width.
  view->SetListField(u"NAME");
  Pump();
  Node(view, 4)->SetSelected(true);
  Pump();
  ASSERT_TRUE(Node(view, 4)->EditText());
  Pump();
  Key('A', 2);
  // Sixty letters are typed into a name that holds 50. Label and record must agree on the
  // shortened name.
  SimulateText(String(60, u'n'));
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(50, Node(view, 4)->Text().size());
  EXPECT_EQ("1:1 2:1 3:1 4:50", Rows(u"ID || ':' || LENGTH(NAME)"));
}

TEST_F(NodeGesturesToRecordsTest, SourceTreeFreedInTheMiddleOfItsDrag) {
  Exec(
      u"CREATE TABLE DEP2 (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(50), KIND INTEGER, "
      u"NOTE NVARCHAR(200)); INSERT INTO DEP2 VALUES (1, NULL, 'Z', 9, NULL)");
  TdxDBTreeView* source = MakeTree(FullOptions());
  source->SetBounds(10, 10, 200, 300);
  TdxDBTreeView* target = Tree(FullOptions(), u"", Query(u"SELECT * FROM DEP2 ORDER BY ID"));
  target->SetBounds(240, 10, 200, 300);
  Pump();
  POINT over = At(target, Node(target, 1));
  // The helper returns with the button still down, so the drag from source is hovering over target
  // when source is freed.
  PressAndHover(source, Node(source, 2), over);
  delete source;
  Pump();
  // The further move and the release reach a tree whose drag partner no longer exists; they must
  // neither use it nor drop anything.
  SimulateMouseMove(POINT{over.x + 2, over.y});
  Pump();
  SimulateMouseUp(TSimButton::Left, over);
  Pump();
  EXPECT_EQ("Z", Shape(target));
  EXPECT_FALSE(target->DraggingOver());
  EXPECT_EQ(nullptr, target->DropTarget());
  EXPECT_EQ(crDefault, Screen->Cursor());
  // The mouse capture taken for the drag has to end with its tree, or later input would still go
  // to the drag.
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ("1:null:A 2:1:B 3:2:C 4:null:D", Rows());
}

TEST_F(NodeGesturesToRecordsTest, TargetTreeFreedWhileHoveredOver) {
  Exec(
      u"CREATE TABLE DEP2 (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(50), KIND INTEGER, "
      u"NOTE NVARCHAR(200)); INSERT INTO DEP2 VALUES (1, NULL, 'Z', 9, NULL)");
  TdxDBTreeView* source = MakeTree(FullOptions());
  source->SetBounds(10, 10, 200, 300);
  TdxDBTreeView* target = Tree(FullOptions(), u"", Query(u"SELECT * FROM DEP2 ORDER BY ID"));
  target->SetBounds(240, 10, 200, 300);
  Pump();
  POINT over = At(target, Node(target, 1));
  PressAndHover(source, Node(source, 2), over);
  // The drag belongs to source and so outlives the tree under the mouse, which has to be forgotten
  // as the hover target.
  delete target;
  Pump();
  POINT back = At(source, Node(source, 4));
  SimulateMouseMove(back);
  Pump();
  // As in the helper, the first move enters the tree and the second hovers over the node, before
  // the button is released there.
  SimulateMouseMove(POINT{back.x + 1, back.y});
  Pump();
  SimulateMouseUp(TSimButton::Left, back);
  Pump();
  source->FullExpand();
  // The drag ends as an ordinary move: B goes under D and only row 2 is written.
  EXPECT_EQ("A,D(B(C))", Shape(source));
  EXPECT_EQ("1:null:A 2:4:B 3:2:C 4:null:D", Rows());
  EXPECT_EQ(crDefault, Screen->Cursor());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(NodeGesturesToRecordsTest, DeleteOptionsChangedOnTheShownTree) {
  struct Case {
    TdxDBTreeViewOptions options;
    int asked;
    const char* rows;
  };
  // With deleting and asking both allowed there is one question; without the confirmation the
  // record goes silently; without trDBCanDelete there is neither a question nor a deletion.
  const Case cases[] = {
      {TdxDBTreeViewOptions{trDBCanDelete, trDBConfirmDelete}, 1, "1:null:A 2:1:B 3:2:C"},
      {TdxDBTreeViewOptions{trDBCanDelete}, 0, "1:null:A 2:1:B 3:2:C"},
      {TdxDBTreeViewOptions{trDBConfirmDelete}, 0, "1:null:A 2:1:B 3:2:C 4:null:D"},
  };
  for (const Case& c : cases) {
    TdxDBTreeView* view = MakeTree(TdxDBTreeViewOptions{trCanDBNavigate});
    // The tree was made without the delete options, so the result depends on the change reaching a
    // tree that is already shown.
    view->SetOptions(c.options);
    Pump();
    view->SetFocus();
    Node(view, 4)->SetSelected(true);
    Pump();
    int asked = 0;
    SetMessageBoxHook([&](const String&, const String&, UINT) {
      ++asked;
      return IDOK;
    });
    Key(VK_DELETE);
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(c.asked, asked);
    EXPECT_EQ(c.rows, Rows());
    delete view;
    Exec(u"DELETE FROM DEP");
  }
}

TEST_F(NodeGesturesToRecordsTest, LabelEditWithDisplayFieldsEditsTheListFieldAlone) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  view->SetDisplayField(u"NAME;KIND");
  Pump();
  view->FullExpand();
  // The label joins the two display fields with a dash, so C of kind 3 reads "C - 3".
  ASSERT_EQ("A - 1(B - 2(C - 3)),D - 4", Shape(view));
  view->SetFocus();
  Node(view, 3)->SetSelected(true);
  Pump();
  std::string shown;
  // Notes the node's text as the editing starts, when it is still the full label.
  view->OnEditing = [&](TObject*, TTreeNode* node, bool&) { shown = StringToUtf8(node->Text()); };
  ASSERT_TRUE(Node(view, 3)->EditText());
  Pump();
  // The editor holds just the name, so End puts the caret after C and the q makes it Cq. Had the
  // full label been in the editor, the q would follow the 3.
  Key(VK_END);
  SimulateText(u"q");
  Key(VK_RETURN);
  EXPECT_EQ("C - 3", shown);
  EXPECT_EQ("Cq - 3", StringToUtf8(Node(view, 3)->Text()));
  // Moving on to another node stores the edit.
  Key(VK_UP);
  // The browse state shows that the edit was stored by the move to the other node, before the row
  // itself is compared.
  EXPECT_EQ(dsBrowse, view->DataSet()->State());
  EXPECT_EQ("1:null:A 2:1:B 3:2:Cq 4:null:D", Rows());
}

TEST_F(NodeGesturesToRecordsTest, OnDemandMoveOntoCollapsedNodeAndCopyOntoOwnParent) {
  TdxDBTreeView* view = MakeTree(SmartOptions(), u"0");
  Node(view, 1)->Collapse(true);
  Pump();
  view->Items()->AddChild(Node(view, 4), u"E");
  Pump();
  ASSERT_EQ("1:0:A 2:1:B 3:2:C 4:0:D 5:4:E", Rows());
  // A is collapsed, so its child B has no node when E is dropped on A.
  ASSERT_EQ(nullptr, Node(view, 2));
  // The new node shows under its parent at once.
  EXPECT_TRUE(Node(view, 4)->HasChildren());
  EXPECT_TRUE(Node(view, 5)->IsVisible());
  // Row 5 changes its parent from 4 to 1. The drop must not take the unloaded children of A for
  // missing ones.
  Drag(view, Node(view, 5), At(view, Node(view, 1)));
  view->FullExpand();
  EXPECT_EQ("A(E,B(C)),D", Shape(view));  // A's own children load after the drop
  EXPECT_EQ("1:0:A 2:1:B 3:2:C 4:0:D 5:1:E", Rows());
  // With Ctrl a node may be dropped on its own parent: a copy beside it.
  Drag(view, Node(view, 3), At(view, Node(view, 2)), true);
  view->FullExpand();
  EXPECT_EQ("A(E,B(C,C)),D", Shape(view));
  // The copy of C gets the next key, 6, and the same parent 2; the original row 3 stays as it was.
  EXPECT_EQ("1:0:A 2:1:B 3:2:C 4:0:D 5:1:E 6:2:C", Rows());
}

TEST_F(NodeGesturesToRecordsTest, FollowingRecordsWhoseParentsLoopOrPointAtThemselves) {
  TdxDBTreeView* view = MakeTree(SmartOptions(), u"0");
  Exec(
      u"INSERT INTO DEP VALUES (5, 6, 'X', 0, NULL), (6, 5, 'Y', 0, NULL), (7, 7, 'S', 0, NULL), (8, 7, 'T', "
      u"0, NULL)");
  TDataSet* data = view->DataSet();
  // The rows were written past the dataset, so it is closed and opened again to read them.
  data->Close();
  data->Open();
  Pump();
  // None of the new records leads up to the root value 0: 5 and 6 name each other, 7 names itself
  // and 8 stands under 7. They get no node until they are asked for.
  ASSERT_EQ("A,D", Shape(view));
  // A loop of two records ends the walk up too: the record is shown and selected.
  ASSERT_TRUE(data->Locate(u"ID", Variant(5), {}));
  Pump();
  ASSERT_NE(nullptr, Node(view, 5));
  EXPECT_EQ(Node(view, 5), view->Selected());
  // A record that is its own parent ends the walk up and stands for its branch.
  ASSERT_TRUE(data->Locate(u"ID", Variant(8), {}));
  Pump();
  ASSERT_NE(nullptr, Node(view, 8));
  EXPECT_EQ(Node(view, 8), view->Selected());
  EXPECT_EQ(Node(view, 7), Node(view, 8)->Parent());
  // An ordinary record still works after the loops: its parents 2 and 1 are found on the way up,
  // and its node is selected.
  ASSERT_TRUE(data->Locate(u"ID", Variant(3), {}));
  Pump();
  EXPECT_EQ(Node(view, 3), view->Selected());
}

TEST_F(NodeGesturesToRecordsTest, CustomDrawColoursGivenAfterShowPaintOnlyTheirNode) {
  TdxDBTreeView* view = MakeTree(FullOptions());
  Node(view, 1)->SetSelected(true);
  Pump();
  // Counts the pixels of exactly pure red inside the node's label as the screen shows it. The
  // label must not be covered or scrolled away.
  auto countRed = [&](TTreeNode* node) {
    RECT r = node->DisplayRect(true);
    POINT tl = view->ClientToScreen(POINT{r.left, r.top});
    POINT br = view->ClientToScreen(POINT{r.right, r.bottom});
    int red = 0;
    for (COLORREF c : ReadScreenPixels(RECT{tl.x, tl.y, br.x, br.y}))
      if (c == RGB(255, 0, 0)) ++red;
    return red;
  };
  // Before the handler is set there is no red at all, so what is counted later can come only from
  // the handler.
  ASSERT_EQ(0, countRed(Node(view, 4)));
  view->OnCustomDraw = [&](TObject*, TTreeNode* node, TFont*, TColor&, TColor& bk) {
    if (node == Node(view, 4) || node == Node(view, 1)) bk = clRed;
  };
  // The tree has already been painted, so a new paint is asked for to run the handler.
  view->Invalidate();
  Pump();
  // A share of the label is covered by letters, so only a lower bound is checked and not the full
  // area.
  EXPECT_GT(countRed(Node(view, 4)), 10);
  EXPECT_EQ(0, countRed(Node(view, 2)));
  // The selected node keeps the selection's look.
  EXPECT_EQ(0, countRed(Node(view, 1)));
}

}  // namespace
