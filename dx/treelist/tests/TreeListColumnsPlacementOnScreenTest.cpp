// Where a shown list's columns stand: positions in a row set by ColIndex, header rows kept while the
// panel has fewer rows, bands clamped, a column freed or copied while it is sorted.
#include <string>

#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

class TreeListColumnsPlacementOnScreen : public TreeListOnScreen {
 protected:
  // Each shown header as name@row.position, left to right within rows.
  std::string Headers() {
    TdxTreeListDrawInfo info = DrawInfo(list_);
    std::sort(info.Headers.begin(), info.Headers.end(), [](const auto& a, const auto& b) {
      return a.Row != b.Row ? a.Row < b.Row : a.Rect.left < b.Rect.left;
    });
    std::string s;
    for (const auto& h : info.Headers)
      s += (s.empty() ? "" : " ") + StringToUtf8(list_->GetColumn(h.Column)->Name()) + "@" +
           std::to_string(h.Row) + "." + std::to_string(h.Position);
    return s;
  }
  std::string ShownCell(int Row, int VisibleColumn) const {
    return StringToUtf8(
        list_->GetCellText(list_->GetAbsoluteNode(Row), list_->GetListIndexOfVisibleColumn(VisibleColumn)));
  }
};

TEST_F(TreeListColumnsPlacementOnScreen, ColIndexMovesTheHeaderAndItsCells) {
  struct Case {
    const char* column;
    int colIndex;
    const char* order;
  } cases[] = {
      {"Col0", 2, "Col1 Col2 Col0"}, {"Col2", 0, "Col2 Col0 Col1"},  {"Col0", 1, "Col1 Col0 Col2"},
      {"Col1", 9, "Col0 Col2 Col1"}, {"Col2", -4, "Col2 Col0 Col1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " to " + std::to_string(c.colIndex));
    MakeList(3, 2);
    Col(c.column)->SetColIndex(c.colIndex);
    Pump();
    EXPECT_EQ(c.order, Order());
    std::string expectedHeaders;
    for (int i = 0; i < 3; ++i)
      expectedHeaders +=
          (i ? " " : "") + StringToUtf8(list_->GetColumn(i)->Name()) + "@0." + std::to_string(i);
    EXPECT_EQ(expectedHeaders, Headers());
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ("r1c" + std::string(1, StringToUtf8(list_->GetColumn(v)->Name())[3]), ShownCell(1, v));
    FreeForm();
  }
}

// Freeing a column takes its cells with it; the columns after it keep showing their own.
TEST_F(TreeListColumnsPlacementOnScreen, FreeingASortedColumnKeepsTheOthersCells) {
  MakeList(3, 3, 80,
           [](TOnScreenTreeList* tl) { tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort); });
  Col("Col1")->SetSorted(csUp);
  Col("Col2")->SetSorted(csDown);
  ASSERT_EQ(2, list_->GetSortedColumnCount());
  delete Col("Col1");
  Pump();
  EXPECT_EQ("Col0 Col2", Order());
  ASSERT_EQ(1, list_->GetSortedColumnCount());
  EXPECT_EQ(Col("Col2"), list_->GetSortedColumn(0));
  EXPECT_EQ(1, list_->GetSortedColumnIndex(0));
  for (int row = 0; row < 3; ++row) EXPECT_EQ("r" + std::to_string(row) + "c2", ShownCell(row, 1));
}

// Copying an unsorted column onto a sorted one leaves no sort key behind that no header shows.
TEST_F(TreeListColumnsPlacementOnScreen, AssigningAnUnsortedColumnOntoASortedOneEndsItsSort) {
  MakeList(3, 2);
  Col("Col0")->SetSorted(csUp);
  ASSERT_EQ(1, list_->GetSortedColumnCount());
  Col("Col0")->Assign(Col("Col1"));
  EXPECT_EQ(csNone, Col("Col0")->Sorted());
  for (int i = 0; i < list_->GetSortedColumnCount(); ++i)
    EXPECT_NE(csNone, list_->GetSortedColumn(i)->Sorted()) << "entry " << i << " is not sorted";
}

}  // namespace

namespace {

// Programs change columns while the user types into a cell (a toolbar button takes no focus): the
// typed text ends in the edited column's cell and in no other.
struct TreeListColumnsChangeWhileTyping {
  const char* name;
  std::function<void(TOnScreenTreeList*)> apply;
};

const TreeListColumnsChangeWhileTyping kTreeListColumnsChangesWhileTyping[] = {
    {"AnotherColumnSorted", [](TOnScreenTreeList* tl) { tl->GetColumn(2)->SetSorted(csUp); }},
    {"EditedColumnSorted", [](TOnScreenTreeList* tl) { tl->GetColumn(1)->SetSorted(csDown); }},
    {"AnotherColumnAssigned", [](TOnScreenTreeList* tl) { tl->GetColumn(2)->Assign(tl->GetColumn(0)); }},
    {"AnotherColumnPlacedFirst", [](TOnScreenTreeList* tl) { tl->GetColumn(2)->SetColIndex(0); }},
    {"DefaultLayoutRestored",
     [](TOnScreenTreeList* tl) {
       tl->SetDefaultLayout(false);
       tl->SetDefaultLayout(true);
     }},
};

class TreeListColumnsChangedWhileTyping
    : public TreeListOnScreen,
      public ::testing::WithParamInterface<TreeListColumnsChangeWhileTyping> {};

TEST_P(TreeListColumnsChangedWhileTyping, TheTypedTextEndsInTheEditedCell) {
  MakeList(3, 2);
  Key(VK_RIGHT);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"typed");
  TdxTreeListNode* edited = list_->FocusedNode();
  GetParam().apply(list_);
  Pump();
  if (EditorShown()) Key(VK_RETURN);
  Pump();
  auto* col1 = static_cast<TdxTreeListColumn*>(Form()->FindComponent(u"Col1"));
  EXPECT_EQ("typed", StringToUtf8(edited->GetString(col1->GetDataIndex())));
  for (int c = 0; c < list_->GetColumnCount(); ++c) {
    if (list_->GetColumn(c) != col1) {
      EXPECT_NE("typed", StringToUtf8(edited->GetString(c))) << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, TreeListColumnsChangedWhileTyping,
                         ::testing::ValuesIn(kTreeListColumnsChangesWhileTyping),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A column's own font follows the list's font on a shown list, whether it was looked at before or
// not, until the column's font is set; a form keeps only the fonts that were set and gives the same
// screen back, where the list's font still leads the others.
TEST_F(TreeListOnScreen, ColumnFontsFollowTheListFontUntilSetThemselves) {
  MakeList(3, 2);
  auto col = [this](const char16_t* Name) {
    return static_cast<TdxTreeListColumn*>(Form()->FindComponent(Name));
  };
  const int startSize = list_->Font()->Size();
  col(u"Col0")->Font();  // made now, from the list's font of the moment
  col(u"Col1")->Font()->SetColor(clRed);
  list_->Font()->SetSize(startSize + 6);
  Pump();
  EXPECT_EQ(startSize + 6, col(u"Col0")->Font()->Size());
  EXPECT_EQ(startSize + 6, col(u"Col2")->Font()->Size());
  EXPECT_EQ(startSize, col(u"Col1")->Font()->Size());
  EXPECT_EQ(clRed, col(u"Col1")->Font()->Color());
  EXPECT_FALSE(col(u"Col0")->IsFontStored());
  const std::vector<COLORREF> shown = ClientPixels();
  const String text = FormText(Form());
  const std::string written = StringToUtf8(text);
  const size_t col0 = written.find("object Col0"), col1 = written.find("object Col1"),
               col2 = written.find("object Col2");
  ASSERT_TRUE(col0 < col1 && col1 < col2) << written;
  EXPECT_EQ(std::string::npos, written.substr(col0, col1 - col0).find("Font")) << written;
  EXPECT_NE(std::string::npos, written.substr(col1, col2 - col1).find("Font.Color = clRed")) << written;
  EXPECT_EQ(std::string::npos, written.substr(col2).find("Font")) << written;

  FreeForm();
  ReadShown(text);
  // The engine's form keeps no options: the program sets them as MakeList did.
  list_->SetOptionFlags(dxtlo::ColumnSizing | dxtlo::Editing | dxtlo::TabThrough);
  for (int r = 0; r < 2; ++r) {  // rows are not kept in a form
    TdxTreeListNode* node = list_->Add();
    for (int c = 0; c < 3; ++c)
      node->SetString(c, Utf8ToString("r" + std::to_string(r) + "c" + std::to_string(c)));
  }
  list_->SetFocus();
  Pump();
  EXPECT_TRUE(shown == ClientPixels()) << "the form read back draws differently";
  list_->Font()->SetSize(startSize + 2);
  EXPECT_EQ(startSize + 2, col(u"Col0")->Font()->Size());
  EXPECT_EQ(startSize, col(u"Col1")->Font()->Size());
}

}  // namespace

namespace {

// Columns of one editor class share one editor: typing and validating in it reach the list's events
// and then the column edited, never another column, and loading a value into it reaches nothing.
TEST_F(TreeListOnScreen, TheEditedColumnAloneHearsItsEditorAfterTheList) {
  MakeList(3, 2);
  std::vector<std::string> log;
  list_->OnEditChange = [&](TObject*) { log.push_back("list change"); };
  list_->OnEditValidate = [&](TObject*, String&, bool&) { log.push_back("list validate"); };
  for (int c = 0; c < 3; ++c) {
    TdxTreeListColumn* column = list_->GetColumn(c);
    const std::string name = StringToUtf8(column->Name());
    column->OnChange = [&log, column, name](TObject* Sender) {
      log.push_back(name + (Sender == column ? " change" : " change from another sender"));
    };
    column->OnValidate = [&log, column, name](TObject* Sender, String&, bool&) {
      log.push_back(name + (Sender == column ? " validate" : " validate from another sender"));
    };
  }
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(std::vector<std::string>{}, log) << "loading the cell's value reported a change";
  Type(u"x");
  Key(VK_RETURN);
  EXPECT_EQ((std::vector<std::string>{"list change", "Col0 change", "list validate", "Col0 validate"}), log);
  log.clear();
  Key(VK_RIGHT);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Type(u"y");
  Key(VK_RETURN);
  EXPECT_EQ((std::vector<std::string>{"list change", "Col1 change", "list validate", "Col1 validate"}), log);
  EXPECT_EQ("x", StringToUtf8(list_->GetItem(0)->GetString(0)));
  EXPECT_EQ("y", StringToUtf8(list_->GetItem(0)->GetString(1)));
}

}  // namespace
