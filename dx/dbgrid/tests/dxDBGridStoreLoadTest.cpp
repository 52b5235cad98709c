// A load-all grid reads its nodes straight from the dataset's stored records when nothing needs
// the cursor on each record; a grid that does need it (a node handler) walks the cursor. Both must
// give the same nodes: keys, texts, values and their kinds, over awkward records.
#include <gtest/gtest.h>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"
#include "platform/rtl/Variant.h"

namespace {

class DxDBGridStoreLoadTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(80), NOTE NVARCHAR(80), BORN DATE, "
        "N INTEGER, X FLOAT);"
        "INSERT INTO PEOPLE VALUES"
        " (1, 'Петров', 'a', '1980-01-02', 10, 1.5),"
        " (2, NULL, '', NULL, NULL, NULL),"
        " (3, 'Петров', 'a', '2001-12-31', -7, 0.0),"
        " (4, '', NULL, '1999-06-15', 0, -2.25),"
        " (5, 'Сидорова-Петрова Анна-Мария Константиновна из очень длинного рода с двойной фамилией', "
        "  'Петров', '1950-03-01', 2147483647, 1e300),"
        " (6, 'Петров', 'Петров', '1980-01-02', 10, 1.5),"
        " (7, 'Ли', NULL, NULL, -2147483648, -0.0);");
    people = Query("SELECT * FROM PEOPLE ORDER BY NAME, ID");
    people->Open();
  }

  static std::string VariantText(const Variant& Value) {
    return std::to_string(VarType(Value)) + ":" + (VarIsNull(Value) ? "null" : StringToUtf8(VarToStr(Value)));
  }

  // Each node's key, record index, and per column its text, its value with the value's kind, and
  // whether the node keeps the stored text alone.
  static std::vector<std::string> Nodes(TdxDBGrid* Grid) {
    std::vector<std::string> nodes;
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i) {
      auto* node = GridNode(Grid->GetAbsoluteNode(i));
      std::string shown = VariantText(node->KeyValue) + " #" + std::to_string(node->RecordIndex);
      for (int c = 0; c < Grid->GetColumnCount(); ++c) {
        std::u16string_view stored;
        const bool textAlone = Grid->GetNodeStoredText(node, Grid->Columns(c), stored);
        shown += " | " + StringToUtf8(Grid->GetCellText(node, c)) + " = " + VariantText(node->GetValue(c)) +
                 (textAlone ? " (text)" : "");
      }
      nodes.push_back(shown);
    }
    return nodes;
  }

  TdxDBGrid* NewPeopleGrid(const std::function<void(TdxDBGrid*)>& Setup) {
    return NewBoundGrid(people, {u"NAME", u"NOTE", u"BORN", u"N", u"X"}, [&](TdxDBGrid* Grid) {
      Grid->SetOptionsDB(Grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      Grid->SetKeyField(u"ID");
      Setup(Grid);
    });
  }

  // Stored's plan reads every cell from the store, and its nodes are those of Walked, which walks
  // the records: they are given.
  std::vector<std::string> StoredNodesAsWalked(TdxDBGrid* Stored, TdxDBGrid* Walked) {
    EXPECT_NE(people->StoredRecordRows(), nullptr);
    Stored->PlanColumnFills();
    EXPECT_TRUE(Stored->PlanStoreFills(*people));
    Stored->ForgetColumnFills();
    const std::vector<std::string> nodes = Nodes(Stored);
    EXPECT_EQ(nodes, Nodes(Walked));
    return nodes;
  }

  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridStoreLoadTest, NodesReadFromTheStoreAreThoseOfAWalkOverTheRecords) {
  people->MoveBy(3);
  const int current = people->RecNo();
  TdxDBGrid* stored = NewPeopleGrid([](TdxDBGrid*) {});
  EXPECT_EQ(people->RecNo(), current);
  // A node handler needs the cursor on each record: that grid walks it.
  int handled = 0;
  TdxDBGrid* walked = NewPeopleGrid([&](TdxDBGrid* Grid) {
    Grid->OnRefreshNodeData = [&](TObject*, TdxTreeListNode*) { ++handled; };
  });
  EXPECT_EQ(handled, 7);
  EXPECT_EQ(people->RecNo(), current);
  const std::vector<std::string> nodes = StoredNodesAsWalked(stored, walked);
  ASSERT_EQ(nodes.size(), 7u);
  // A Null name first, an empty one next: a Null cell keeps its Null value, a text its text alone.
  EXPECT_EQ(nodes[0], "3:2 #0 |  = 1:null |  = 8: (text) |  = 1:null |  = 1:null |  = 1:null");
  EXPECT_EQ(nodes[1], "3:4 #1 |  = 8: (text) |  = 1:null | 15.06.1999 = 7:15.06.1999 | 0 = 3:0 | -2,25 = 5:-2,25");
  EXPECT_EQ(nodes[5], "3:6 #5 | Петров = 8:Петров (text) | Петров = 8:Петров (text) | 02.01.1980 = 7:02.01.1980 | "
                      "10 = 3:10 | 1,5 = 5:1,5");
}

TEST_F(DxDBGridStoreLoadTest, TheKeysOwnColumnShowsTheKeyBesideOtherValueColumns) {
  // The key field shown in a column of its own, as a list shows its card numbers, between texts and
  // other values.
  auto grid = [&](const std::function<void(TdxDBGrid*)>& Setup) {
    return NewBoundGrid(people, {u"NAME", u"ID", u"N", u"BORN"}, [&](TdxDBGrid* Grid) {
      Grid->SetOptionsDB(Grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      Grid->SetKeyField(u"ID");
      Setup(Grid);
    });
  };
  TdxDBGrid* stored = grid([](TdxDBGrid*) {});
  TdxDBGrid* walked = grid([](TdxDBGrid* Grid) { Grid->OnRefreshNodeData = [](TObject*, TdxTreeListNode*) {}; });
  const std::vector<std::string> nodes = StoredNodesAsWalked(stored, walked);
  ASSERT_EQ(nodes.size(), 7u);
  EXPECT_EQ(nodes[1], "3:4 #1 |  = 8: (text) | 4 = 3:4 | 0 = 3:0 | 15.06.1999 = 7:15.06.1999");
  EXPECT_EQ(nodes[6], "3:5 #6 | Сидорова-Петрова Анна-Мария Константиновна из очень длинного рода с двойной фамилией = "
                      "8:Сидорова-Петрова Анна-Мария Константиновна из очень длинного рода с двойной фамилией (text) | "
                      "5 = 3:5 | 2147483647 = 3:2147483647 | 01.03.1950 = 7:01.03.1950");
}

TEST_F(DxDBGridStoreLoadTest, ARefreshReadsTheChangedRecordsFromTheStoreAgain) {
  TdxDBGrid* grid = NewPeopleGrid([](TdxDBGrid*) {});
  Execute("UPDATE PEOPLE SET NAME = 'Иванов', N = NULL WHERE ID = 1");
  Execute("DELETE FROM PEOPLE WHERE ID = 7");
  people->Close();
  people->Open();
  Pump();
  int handled = 0;
  TdxDBGrid* walked = NewPeopleGrid([&](TdxDBGrid* Grid) {
    Grid->OnRefreshNodeData = [&](TObject*, TdxTreeListNode*) { ++handled; };
  });
  EXPECT_EQ(handled, 6);
  EXPECT_EQ(Nodes(grid), Nodes(walked));
  EXPECT_EQ(Rows(grid), ",,Иванов,Петров,Петров,Сидорова-Петрова Анна-Мария Константиновна из очень длинного рода с "
                        "двойной фамилией");
}

}  // namespace
