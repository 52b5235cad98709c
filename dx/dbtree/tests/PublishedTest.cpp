// What the tree view and the lookup tree edit publish comes back from a form file: their switches,
// colours and handlers (bound by name to the read form's methods), with the declared defaults left
// out of the file.
#include <memory>
#include <vector>

#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/classes/Published.h"
#include "platform/classes/testing/FormText.h"

namespace {

// The form that is written to text and read back. Handlers that record append to Calls on the
// instance they are bound to, so entries in the read form's Calls show that the names in the text
// were bound to that new form and not to the one first designed.
class TDbTreeHandlersForm : public TForm {
  TRENVIK_CLASS(TDbTreeHandlersForm, TForm);

 public:
  explicit TDbTreeHandlersForm(TComponent* AOwner) : TForm(AOwner) {}

  void TreeChange(TObject*, TTreeNode* Node) { Calls.push_back(u"change " + Node->Text()); }
  void TreeExpanding(TObject*, TTreeNode* Node, bool&) { Calls.push_back(u"expanding " + Node->Text()); }
  // Leaves no entry in Calls, so repainting, however often it happens, cannot upset the exact
  // comparison of the recorded calls.
  void TreeCustomDraw(TObject*, TTreeNode*, TFont*, TColor&, TColor&) {}
  void BoxDropDown(TObject*) { Calls.push_back(u"drop down"); }
  void BoxCloseUp(TObject*, bool Accept) {
    Calls.push_back(Accept ? u"close up accept" : u"close up cancel");
  }
  void BoxNewItem(TObject*, TdxDBTreeNode*&) {}

  std::vector<String> Calls;
};

// Each name here is the one MethodAddress is asked for in Designed() and the one expected after
// the equals sign in the form text. Renaming a handler means changing all three together.
TRENVIK_PUBLISHED(TDbTreeHandlersForm) {
  P.Method("TreeChange", &TDbTreeHandlersForm::TreeChange);
  P.Method("TreeExpanding", &TDbTreeHandlersForm::TreeExpanding);
  P.Method("TreeCustomDraw", &TDbTreeHandlersForm::TreeCustomDraw);
  P.Method("BoxDropDown", &TDbTreeHandlersForm::BoxDropDown);
  P.Method("BoxCloseUp", &TDbTreeHandlersForm::BoxCloseUp);
  P.Method("BoxNewItem", &TDbTreeHandlersForm::BoxNewItem);
}

class DbTreePublishedTest : public DbTreeTest {
 protected:
  // A form with a tree view "Tree" and a lookup box "Box", each given values other than its defaults.
  static std::unique_ptr<TDbTreeHandlersForm> Designed() {
    // The form has no owner, so the unique_ptr alone holds it; the tree and the box are created
    // with the form as owner and are destroyed with it.
    auto form = std::make_unique<TDbTreeHandlersForm>(nullptr);
    form->SetName(u"HandlersForm");
    form->SetBounds(100, 100, 400, 300);
    auto* tree = new TdxDBTreeView(form.get());
    tree->SetName(u"Tree");
    tree->SetParent(form.get());
    tree->SetBounds(10, 10, 200, 150);
    tree->SetBorderStyle(bsNone);
    tree->SetRowSelect(true);
    tree->SetToolTips(false);
    tree->SetHotTrack(true);
    tree->SetColor(clYellow);
    // The handler is looked up by its published name because the text stores that name. The
    // signature in the template argument has to be that of the event.
    tree->OnChange = MethodAddress<void(TObject*, TTreeNode*)>(form.get(), u"TreeChange");
    tree->OnExpanding = MethodAddress<void(TObject*, TTreeNode*, bool&)>(form.get(), u"TreeExpanding");
    tree->OnCustomDraw =
        MethodAddress<void(TObject*, TTreeNode*, TFont*, TColor&, TColor&)>(form.get(), u"TreeCustomDraw");
    auto* box = new TdxDBLookupTreeView(form.get());
    box->SetName(u"Box");
    box->SetParent(form.get());
    box->SetBounds(10, 200, 200, 24);
    box->SetText(u"Отдел кадров");
    box->SetTabStop(false);
    box->OnDropDown = MethodAddress<void(TObject*)>(form.get(), u"BoxDropDown");
    box->OnCloseUp = MethodAddress<void(TObject*, bool)>(form.get(), u"BoxCloseUp");
    // The box shares TreeCustomDraw with the tree, so the text holds the same line for either of
    // them.
    box->SetOnCustomDraw(
        MethodAddress<void(TObject*, TTreeNode*, TFont*, TColor&, TColor&)>(form.get(), u"TreeCustomDraw"));
    box->SetOnAddNewItem(MethodAddress<void(TObject*, TdxDBTreeNode*&)>(form.get(), u"BoxNewItem"));
    return form;
  }
};

TEST_F(DbTreePublishedTest, TheTreesAndTheBoxsValuesAndHandlersComeBackFromTheFormFile) {
  // The designed form is a temporary that is gone once this statement ends, so what is read below
  // can come from the text alone.
  const String text = FormText(Designed().get());
  // These searches cover the whole text and do not tell which component a line belongs to; the
  // checks on the read components do that.
  for (const char16_t* line :
       {u"BorderStyle = bsNone", u"RowSelect = True", u"ToolTips = False", u"HotTrack = True",
        u"Color = clYellow", u"OnChange = TreeChange", u"OnExpanding = TreeExpanding",
        u"OnCustomDraw = TreeCustomDraw", u"OnDropDown = BoxDropDown", u"OnCloseUp = BoxCloseUp",
        u"OnAddNewItem = BoxNewItem", u"TabStop = False"})
    EXPECT_NE(text.find(line), String::npos) << StringToUtf8(line) << "\n" << StringToUtf8(text);

  std::unique_ptr<TDbTreeHandlersForm> read = ReadNewFromFormText<TDbTreeHandlersForm>(text);
  auto* tree = dynamic_cast<TdxDBTreeView*>(read->FindComponent(u"Tree"));
  auto* box = dynamic_cast<TdxDBLookupTreeView*>(read->FindComponent(u"Box"));
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(tree->BorderStyle(), bsNone);
  EXPECT_TRUE(tree->RowSelect());
  EXPECT_FALSE(tree->ToolTips());
  EXPECT_TRUE(tree->HotTrack());
  EXPECT_EQ(tree->Color(), clYellow);
  // Checked on the tree and on the box separately, since one "OnCustomDraw = TreeCustomDraw" line
  // would satisfy the text search for both.
  EXPECT_TRUE(tree->OnCustomDraw);
  EXPECT_EQ(box->Text(), u"Отдел кадров");
  EXPECT_FALSE(box->TabStop());
  EXPECT_TRUE(box->OnCustomDraw());
  EXPECT_TRUE(box->OnAddNewItem());

  // The handlers run by the paths a person takes: a node clicked, the box opened and closed.
  Exec(u"INSERT INTO DEP VALUES (1, 0, 'Школа', 1, NULL), (2, 0, 'Гимназия', 1, NULL)");
  TADOQuery* q = Query();
  q->Open();
  auto* source = new TDataSource(&owner);
  source->SetDataSet(q);
  // Both rows have PARENT_ID 0, equal to this root value, so they become two top-level nodes and
  // the shape has no brackets.
  tree->SetRootValue(u"0");
  tree->SetKeyField(u"ID");
  tree->SetParentField(u"PARENT_ID");
  tree->SetListField(u"NAME");
  tree->SetDataSource(source);
  read->Show();
  Pump();
  ASSERT_EQ(Shape(tree), "Школа,Гимназия");
  TTreeNode* second = tree->Items()->GetFirstNode()->getNextSibling();
  // Drops whatever was recorded while the tree loaded and the form was shown, leaving only the
  // calls caused by the input below.
  read->Calls.clear();
  const RECT node = second->DisplayRect(true);
  // DisplayRect gives client coordinates and the click takes screen ones, hence the conversion of
  // the text's midpoint.
  SimulateClick(TSimButton::Left,
                tree->ClientToScreen(POINT{(node.left + node.right) / 2, (node.top + node.bottom) / 2}));
  Pump();
  // The keys go to the focused control, so the box needs the focus before it can be opened.
  box->SetFocus();
  SimulateKeyPress(VK_DOWN, 4);
  Pump();
  // Escape closes the list without accepting, so BoxCloseUp gets Accept false and records "close
  // up cancel".
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  // Compares order and count too: a second change or a repeated close up would fail here.
  EXPECT_EQ(read->Calls, (std::vector<String>{u"change Гимназия", u"drop down", u"close up cancel"}));
}

// A new tree view and a new box are made with colours of their own, so the file says so; the box,
// made to take the tab stop it declares it does not, says that too. Each comes back as written.
TEST_F(DbTreePublishedTest, TheColourAndTabSwitchesComeBackWhateverTheyAre) {
  // The false pass keeps the values the controls are made with; the true pass flips them. So
  // ParentColor is expected to equal switched, and the box's TabStop its opposite.
  for (bool switched : {false, true}) {
    SCOPED_TRACE(switched);
    auto fresh = std::make_unique<TDbTreeHandlersForm>(nullptr);
    fresh->SetName(u"Fresh");
    auto* tree = new TdxDBTreeView(fresh.get());
    tree->SetName(u"Tree");
    tree->SetParent(fresh.get());
    auto* box = new TdxDBLookupTreeView(fresh.get());
    box->SetName(u"Box");
    box->SetParent(fresh.get());
    if (switched) {
      tree->SetParentColor(true);
      box->SetParentColor(true);
      box->SetTabStop(false);
    }
    const String text = FormText(fresh.get());
    const size_t treeAt = text.find(u"object Tree");
    const size_t boxAt = text.find(u"object Box");
    ASSERT_NE(treeAt, String::npos);
    ASSERT_NE(boxAt, String::npos);
    // Cuts out the tree's part so that the box's lines cannot match the searches below. This
    // relies on the tree being written before the box, as it is created and parented first.
    const String treeText = text.substr(treeAt, boxAt - treeAt);
    if (!switched) {
      EXPECT_NE(treeText.find(u"ParentColor = False"), String::npos) << StringToUtf8(text);
      // The leading space matters: without it the search would also find the "Color = " inside
      // "ParentColor = False".
      EXPECT_EQ(treeText.find(u" Color = "), String::npos) << "the window colour is the default\n"
                                                           << StringToUtf8(text);
      EXPECT_EQ(treeText.find(u"BorderStyle"), String::npos) << StringToUtf8(text);
    }
    std::unique_ptr<TDbTreeHandlersForm> read = ReadNewFromFormText<TDbTreeHandlersForm>(text);
    auto* readTree = static_cast<TdxDBTreeView*>(read->FindComponent(u"Tree"));
    auto* readBox = static_cast<TdxDBLookupTreeView*>(read->FindComponent(u"Box"));
    EXPECT_EQ(readTree->ParentColor(), switched);
    // Compared with the original tree and not with a constant, because the colour may differ
    // between the passes once ParentColor is on.
    EXPECT_EQ(readTree->Color(), tree->Color());
    EXPECT_EQ(readBox->ParentColor(), switched);
    EXPECT_EQ(readBox->TabStop(), !switched);
  }
}

// The border taken away after the tree is shown: the text of its nodes moves to the very edge.
TEST_F(DbTreePublishedTest, TheBorderStyleChangedOnAShownTreeLeavesNoFrame) {
  auto* tree = Tree(FullOptions());
  Pump();
  // Measured before the change, so the client area with the frame can be compared with the one
  // without it.
  const RECT framed = tree->ClientRect();
  tree->SetBorderStyle(bsNone);
  Pump();
  const RECT bare = tree->ClientRect();
  EXPECT_GT(bare.right - bare.left, framed.right - framed.left);
  // A client area as wide as the control itself means no pixel at either side is left to a frame;
  // growth alone would also pass with a thinner one.
  EXPECT_EQ(bare.right - bare.left, tree->Width());
}

}  // namespace
