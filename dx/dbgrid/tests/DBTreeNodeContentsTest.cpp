// What the data-aware tree puts into its nodes and where its columns come from: image, state and
// selected-image indexes from fields set on the shown tree, the application's preview text and node
// refresh events, a key field that names no field, columns made from a dataset's fields, a field's
// request to be focused, and column look-ups by field name in any letter case.
#include <string>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"
#include "dx/treelist/dxTLLayoutTypes.h"
#include "platform/win/Input.h"

namespace {

const char* const kDbtNodeContentsTable = R"(
CREATE TABLE T (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(40), IMG INTEGER, ST INTEGER);
INSERT INTO T VALUES (1, NULL, 'Корень', 3, 1), (2, 1, 'Сын', 4, 2), (3, 1, 'Дочь', 5, 0);
CREATE TABLE S (ID INTEGER NOT NULL UNIQUE, NAME NVARCHAR(40), NUM INTEGER);
INSERT INTO S VALUES (1, 'вишня', 9), (2, 'Арбуз', 100), (3, 'Гранат', 10), (4, 'банан', 1);
)";

class DBTreeNodeContentsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kDbtNodeContentsTable);
    data = Query("SELECT * FROM T ORDER BY ID");
    data->Open();
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetName(u"Tree1");
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
  }
  void Bind(bool WithColumns = true) {
    if (WithColumns) {
      for (const char16_t* f : {u"NAME", u"IMG"})
        tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(f);
    }
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetDataSource(SourceOf(data));
    Pump();
    for (int i = 0; i < tree->GetAbsoluteCount(); ++i) tree->GetAbsoluteNode(i)->SetExpanded(true);
    Pump();
  }
  TdxTreeListNode* Node(int Key) { return tree->FindNodeByKey(Key); }
  void ClickHeader(int Column) {
    TdxTreeListDrawInfo info;
    tree->CalcDrawInfo(info);
    const TdxTreeListHeaderItem* header = info.FindHeader(Column);
    ASSERT_NE(header, nullptr);
    POINT p{(header->Rect.left + header->Rect.right) / 2, (header->Rect.top + header->Rect.bottom) / 2};
    ClientToScreen(tree->Handle(), &p);
    SimulateClick(TSimButton::Left, p);
    Pump();
    clock_->Advance(1000);  // the next click is no double click
  }

  TADOQuery* data = nullptr;
  TdxDBTreeList* tree = nullptr;
};

// Image and state indexes come from their fields; the selected image is the image with
// etoUseImageIndexForSelected, else the tree's SelectedIndex. Each set on the shown tree reaches
// every node.
TEST_F(DBTreeNodeContentsTest, ImageIndexesFromFieldsSetOnTheShownTree) {
  Bind();
  tree->SetImageIndexFieldName(u"IMG");
  tree->SetStateIndexFieldName(u"ST");
  Pump();
  EXPECT_EQ(Node(2)->ImageIndex(), 4);
  EXPECT_EQ(Node(2)->SelectedIndex(), 4);
  EXPECT_EQ(Node(1)->StateIndex(), 1);
  EXPECT_EQ(Node(3)->ImageIndex(), 5);

  tree->SetSelectedIndex(7);
  Pump();
  EXPECT_EQ(Node(2)->SelectedIndex(), 4) << "the image's own index still wins";
  tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoUseImageIndexForSelected});
  Pump();
  EXPECT_EQ(Node(2)->SelectedIndex(), 7);
  EXPECT_EQ(Node(3)->SelectedIndex(), 7);
  tree->SetSelectedIndex(2);
  Pump();
  EXPECT_EQ(Node(1)->SelectedIndex(), 2);
  EXPECT_EQ(Node(1)->ImageIndex(), 3);
}

// OnRefreshNodeData sees every filled node; OnGetPreviewText has the last word on the preview.
TEST_F(DBTreeNodeContentsTest, NodeRefreshAndPreviewEvents) {
  std::string refreshed;
  tree->OnRefreshNodeData = [&](TObject* Sender, TdxTreeListNode* N) {
    EXPECT_EQ(Sender, tree);
    refreshed += StringToUtf8(VarToStr(static_cast<TdxDBTreeListNode*>(N)->KeyValue)) + ",";
  };
  tree->OnGetPreviewText = [&](TObject*, TdxTreeListNode* N, String& Text) {
    if (static_cast<TdxDBTreeListNode*>(N)->KeyValue.AsInteger() == 2) Text = u"[" + Text + u"]";
  };
  tree->SetPreviewFieldName(u"NAME");
  Bind();
  EXPECT_NE(refreshed.find("1,"), std::string::npos) << refreshed;
  EXPECT_NE(refreshed.find("2,"), std::string::npos) << refreshed;
  EXPECT_NE(refreshed.find("3,"), std::string::npos) << refreshed;
  EXPECT_EQ(StringToUtf8(tree->GetPreviewText(Node(2))), "[Сын]");
  EXPECT_EQ(StringToUtf8(tree->GetPreviewText(Node(3))), "Дочь");
}

// A key or parent field that names no field loads nothing; naming it again loads the tree.
TEST_F(DBTreeNodeContentsTest, AMissingKeyFieldLoadsNothing) {
  Bind();
  ASSERT_EQ(Tree(tree), "1(2,3)");
  tree->SetKeyField(u"NO_SUCH");
  Pump();
  EXPECT_TRUE(tree->IsKeyFieldMissing());
  EXPECT_EQ(Tree(tree), "");
  tree->SetKeyField(u"ID");
  Pump();
  EXPECT_EQ(Tree(tree), "1(2,3)");
  tree->SetParentField(u"NO_SUCH");
  Pump();
  EXPECT_TRUE(tree->IsKeyFieldMissing());
  EXPECT_EQ(Tree(tree), "");
}

// One column per field in field order, named after the tree, bound to its field, hidden with it.
TEST_F(DBTreeNodeContentsTest, ColumnsMadeFromTheDataSetsFields) {
  data->FieldByName(u"ST")->SetVisible(false);
  tree->AddColumnsFromDataSet(data, nullptr);
  Bind(false);
  ASSERT_EQ(tree->GetColumnCount(), 5);
  const char16_t* const fields[] = {u"ID", u"PARENT_ID", u"NAME", u"IMG", u"ST"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tree->Columns(i)->FieldName(), String(fields[i]));
    EXPECT_EQ(StringToUtf8(tree->Columns(i)->Name()), "Tree1Column" + std::to_string(i + 1));
    EXPECT_EQ(tree->Columns(i)->Owner(), tree);
    EXPECT_EQ(tree->Columns(i)->GetBoundField(), data->FieldByName(fields[i]));
  }
  EXPECT_FALSE(tree->Columns(4)->Visible());
  EXPECT_TRUE(tree->Columns(3)->Visible());
  String text;
  tree->GetNodeString(Node(2), 2, text);
  EXPECT_EQ(StringToUtf8(text), "Сын");
}

// A field asking to be focused focuses its column and opens the editor, when rows are not selected
// whole; with whole rows nothing moves.
TEST_F(DBTreeNodeContentsTest, AFieldsFocusRequestFocusesItsColumn) {
  Bind();
  tree->SetFocus();
  Pump();
  data->FieldByName(u"IMG")->FocusControl();
  Pump();
  EXPECT_EQ(tree->GetFocusedColumn(), 0);
  tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoRowSelect});
  Pump();
  data->FieldByName(u"IMG")->FocusControl();
  Pump();
  EXPECT_EQ(tree->GetFocusedColumn(), 1);
  auto* editor = tree->InplaceEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->HandleAllocated() && IsWindowVisible(editor->Handle()));
}

// Field names are found whatever their letter case, Cyrillic included.
TEST_F(DBTreeNodeContentsTest, ColumnsFoundByFieldNameInAnyLetterCase) {
  auto* first = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  first->SetFieldName(u"Имя");
  auto* second = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  second->SetFieldName(u"Name");
  EXPECT_EQ(tree->FindColumnByFieldName(u"ИМЯ"), first);
  EXPECT_EQ(tree->FindColumnByFieldName(u"имя"), first);
  EXPECT_EQ(tree->FindColumnByFieldName(u"NAME"), second);
  EXPECT_EQ(tree->FindColumnByFieldName(u"Им"), nullptr);
}

// A list whose key and parent are one field shows every record at the top; a header click sorts it
// by the texts of a text column, ignoring case with etoCaseInsensitive (Cyrillic too), and by the
// values of a number column.
TEST_F(DBTreeNodeContentsTest, AFlatListSortedByHeaderClicks) {
  data = Query("SELECT * FROM S ORDER BY ID");
  data->Open();
  for (const char16_t* f : {u"NAME", u"NUM"})
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(f);
  tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoCaseInsensitive});
  tree->SetKeyField(u"ID");
  tree->SetParentField(u"ID");
  tree->SetDataSource(SourceOf(data));
  Pump();
  EXPECT_EQ(Tree(tree), "1,2,3,4");
  ClickHeader(0);
  EXPECT_EQ(Rows(tree), "Арбуз,банан,вишня,Гранат");
  EXPECT_TRUE(ScreenIsCurrent(tree));
  ClickHeader(0);
  EXPECT_EQ(Rows(tree), "Гранат,вишня,банан,Арбуз");
  ClickHeader(1);
  EXPECT_EQ(Rows(tree, 1), "1,9,10,100");
  EXPECT_EQ(tree->Columns(0)->Sorted(), csNone) << "one header click sorts by that column alone";
}

// A column's FieldName changed on the shown tree binds it to the new field and shows its texts.
TEST_F(DBTreeNodeContentsTest, AFieldNameChangedOnTheShownTreeShowsTheNewField) {
  Bind();
  tree->Columns(1)->SetFieldName(u"ST");
  Pump();
  EXPECT_EQ(tree->Columns(1)->GetBoundField(), data->FieldByName(u"ST"));
  String text;
  tree->GetNodeString(Node(2), 1, text);
  EXPECT_EQ(StringToUtf8(text), "2");
  EXPECT_TRUE(ScreenIsCurrent(tree));
  tree->Columns(1)->SetFieldName(u"NO_SUCH");
  Pump();
  EXPECT_EQ(tree->Columns(1)->GetBoundField(), nullptr);
  tree->GetNodeString(Node(2), 1, text);
  EXPECT_EQ(StringToUtf8(text), "");
  EXPECT_EQ(Tree(tree), "1(2,3)");
}

}  // namespace
