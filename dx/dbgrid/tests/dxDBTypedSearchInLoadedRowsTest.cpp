// Typed search over the loaded rows of a load-all grid and of a data-aware tree: an emoji and a
// letter with a combining mark count as whole characters, typed and taken back with Backspace.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/win/Input.h"

namespace {

// Types the same texts into a grid and then a tree built over one five-row table, and reads back
// the focused key and the search text. Both builders return the controls' common base, so one test
// body drives either of them. Type and Key pump messages after the simulated input, so its effect
// can be checked on the next line.
class DxDBTypedSearchInLoadedRowsTest : public DbGridTest {
 protected:
  void SetUp() override {
    // The literals break after the emoji bytes because a hex escape takes every hex digit after
    // it: "\x80a" would be read as one value, not a byte and a letter.
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(20));"
        "INSERT INTO PEOPLE VALUES (1, 0, '\xF0\x9F\x98\x80" "a'), (2, 0, '\xF0\x9F\x98\x83" "b'),"
        " (3, 0, '\xD0\xB5\xCC\x88" "y'), (4, 0, '\xD0\xB5" "x'), (5, 0, 'zz');");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    ResetInputState();
    FlushSimulatedInput();
  }
  TCustomdxTreeList* LoadAllGrid() {
    return NewBoundGrid(people, {u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSearch});
      g->SetOptionsView(g->OptionsView() - TdxDBGridOptionsView{edgoRowSelect});
    });
  }
  TCustomdxTreeList* LoadAllTree() {
    auto* tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoAutoSearch} -
                             TdxDBTreeListOptionsBehavior{etoImmediateEditor});
    tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoRowSelect});
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    // Every record has PARENT_ID 0, so all five become top-level nodes and nothing has to be
    // expanded before searching.
    tree->SetRootValue(u"0");
    tree->SetDataSource(SourceOf(people));
    Pump();
    return tree;
  }
  static void Type(const char16_t* Text) {
    SimulateText(Text);
    Pump();
  }
  static void Key(UINT Vk) {
    SimulateKeyPress(Vk);
    Pump();
  }

  TADOQuery* people = nullptr;
};

TEST_F(DxDBTypedSearchInLoadedRowsTest, EmojiAndCombiningMarksAreWholeCharacters) {
  for (bool tree : {false, true}) {
    SCOPED_TRACE(tree ? "data-aware tree" : "load-all grid");
    TCustomdxTreeList* control = tree ? LoadAllTree() : LoadAllGrid();
    ASSERT_EQ(control->GetAbsoluteCount(), 5);
    // Index 4 is record 5, 'zz', which none of the typed texts match, so the focus must move for
    // the first search to pass.
    control->SetFocusedNode(control->GetAbsoluteNode(4), 0, true);
    control->SetFocus();
    Pump();
    Type(u"\U0001F603");  // shares its first UTF-16 unit with record 1's emoji
    EXPECT_EQ(FocusedNodeKey(control), 2);
    // One Backspace must take back both UTF-16 units, 0xD83D and 0xDE03; removing one would leave
    // half a pair in the search text.
    Key(VK_BACK);
    EXPECT_TRUE(control->SearchText().empty());
    Key(VK_ESCAPE);
    // Record 3 comes before record 4 and starts with the same code point, so a plain prefix
    // comparison going down from record 2 would stop at 3.
    Type(u"\u0435");  // a bare letter: not the one with the combining mark
    EXPECT_EQ(FocusedNodeKey(control), 4);
    Key(VK_BACK);
    Key(VK_ESCAPE);
    Type(u"\u0435\u0308");
    EXPECT_EQ(FocusedNodeKey(control), 3);
    EXPECT_EQ(control->SearchText(), u"\u0435\u0308");
    Key(VK_BACK);
    EXPECT_TRUE(control->SearchText().empty()) << "the letter and its mark go together";
    TearDown();
  }
}

}  // namespace
