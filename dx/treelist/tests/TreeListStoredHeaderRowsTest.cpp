// Header rows a user chose, kept while the header panel shows fewer rows, written to a layout file
// and read into another list.
#include <filesystem>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class TreeListStoredLayout : public DxTreeListTest {
 protected:
  void SetUp() override {
    DxTreeListTest::SetUp();
    char pattern[] = "/tmp/tl-layout-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    DxTreeListTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  String IniPath() const { return Utf8ToString(dir_ + "/layout.ini"); }
  // A shown list with text columns named Names, all in the first header row.
  TTestTreeList* MakeNamed(std::initializer_list<const char16_t*> Names) {
    TTestTreeList* tl = MakeTreeList();
    for (const char16_t* n : Names) tl->CreateColumnOf<>()->SetName(n);
    return tl;
  }

  std::string dir_;
};

// A user's rows kept while the header panel has fewer of them come back when it grows again, also
// through a stored layout read into a list whose columns all sit in the first row.
TEST_F(TreeListStoredLayout, StoredHeaderRowsSurviveAFileWrittenWithOneRow) {
  TTestTreeList* from = MakeNamed({u"A", u"B", u"C"});
  from->SetHeaderPanelRowCount(3);
  from->FindColumnByName(u"B")->SetRowIndex(1);
  from->FindColumnByName(u"C")->SetRowIndex(2);
  from->SetHeaderPanelRowCount(1);
  ASSERT_EQ(from->FindColumnByName(u"C")->RowIndex(), 0);
  from->SaveToIniFile(IniPath());

  TTestTreeList* to = MakeNamed({u"A", u"B", u"C"});
  to->LoadFromIniFile(IniPath());
  EXPECT_EQ(to->HeaderPanelRowCount(), 1);
  to->SetHeaderPanelRowCount(3);
  EXPECT_EQ(to->FindColumnByName(u"A")->RowIndex(), 0);
  EXPECT_EQ(to->FindColumnByName(u"B")->RowIndex(), 1);
  EXPECT_EQ(to->FindColumnByName(u"C")->RowIndex(), 2);
}

}  // namespace
