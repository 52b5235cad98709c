// Typed search in a data-aware tree that loads level by level: the search walks the dataset, so a
// record in a branch not loaded yet is found, and its row is loaded, opened and focused; Ctrl+Enter
// and Shift+Enter go on forwards and backwards round the dataset, in its order (parents first).
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"
#include "platform/win/Input.h"

namespace {

class DxDBTLTypedSearchThroughDataSetTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE DEP (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(40));"
        "INSERT INTO DEP VALUES (1, 0, 'Область'), (2, 1, 'Район'), (3, 2, 'Село'), (4, 1, 'Город'),"
        " (5, 4, 'Квартал'), (6, 0, 'Край'), (7, 6, 'Ключи');");
    deps = Query("SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    deps->Open();
    ResetInputState();
    FlushSimulatedInput();
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    tree->SetOptionsDB(tree->OptionsDB() - TdxDBTreeListOptionsDB{etoLoadAllRecords});
    tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoAutoSearch} -
                             TdxDBTreeListOptionsBehavior{etoImmediateEditor});
    tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoRowSelect});
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(u"0");
    tree->SetDataSource(SourceOf(deps));
    Pump();
    tree->SetFocus();
    Pump();
  }
  static void Key(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  int CurrentId() const { return deps->FieldByName(u"ID")->AsInteger(); }

  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
};

}  // namespace

TEST_F(DxDBTLTypedSearchThroughDataSetTest, ARecordInABranchNotLoadedIsFoundOpenedAndFocused) {
  ASSERT_EQ(Tree(tree), "1,6");
  ASSERT_EQ(FocusedNodeKey(tree), 1);
  SimulateText(u"кв");
  Pump();
  EXPECT_EQ(CurrentId(), 5);
  EXPECT_EQ(FocusedNodeKey(tree), 5);
  ASSERT_NE(tree->FocusedNode(), nullptr);
  EXPECT_TRUE(tree->FocusedNode()->IsVisible()) << "its branch opened";
  EXPECT_EQ(tree->SearchText(), u"кв");

  struct Step {
    UINT modifiers;  // 1 Shift, 2 Ctrl
    int expected;
  } steps[] = {{0, 5}, {2, 7}, {2, 6}, {2, 5}, {1, 6}, {1, 7}};
  Key(VK_BACK);  // back to "к"
  EXPECT_EQ(tree->SearchText(), u"к");
  for (const Step& s : steps) {
    if (s.modifiers) Key(VK_RETURN, s.modifiers);
    EXPECT_EQ(CurrentId(), s.expected) << s.modifiers;
    EXPECT_EQ(FocusedNodeKey(tree), s.expected) << s.modifiers;
  }
}
