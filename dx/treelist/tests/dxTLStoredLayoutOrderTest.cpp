// Layouts read from INI files written by hand: sections and values in other orders than a save
// writes them, a band section of a band that is gone.
#include <filesystem>
#include <fstream>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/IniFiles.h"

namespace {

class DxTLStoredLayoutOrderTest : public DxTreeListTest {
 protected:
  void SetUp() override {
    DxTreeListTest::SetUp();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("tl_layout_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    DxTreeListTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  String WriteIni(const std::string& Text) {
    auto p = dir_ / "layout.ini";
    std::ofstream(p) << Text;
    return Utf8ToString(p.string());
  }
  void Load(TCustomdxTreeListControl* tl, const std::string& Text, const char* Path = "L") {
    TMemIniFile ini(WriteIni(Text));
    tl->LoadLayout(&ini, Utf8ToString(Path));
    Pump();
  }
  // Three columns c0, c1, c2 named Grid1Column1..3 in one band.
  TTestTreeList* MakeThreeColumns() {
    auto* tl = MakeTreeList(600, 200);
    for (int i = 0; i < 3; ++i) {
      auto* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
      c->SetCaption(Utf8ToString("c" + std::to_string(i)));
    }
    for (const char* t : {"r0", "r1"}) {
      auto* n = AddText(tl, nullptr, t);
      for (int i = 1; i < 3; ++i) n->SetString(i, Utf8ToString(std::string(t) + "_" + std::to_string(i)));
    }
    Pump();
    return tl;
  }
  static std::string Order(TCustomdxTreeListControl* tl) {
    std::string s;
    for (int i = 0; i < tl->GetColumnCount(); ++i) s += (i ? " " : "") + StringToUtf8(tl->GetColumn(i)->Caption());
    return s;
  }
  std::filesystem::path dir_;
};

TEST_F(DxTLStoredLayoutOrderTest, ColumnSectionsInAnyOrderAndValuesInAnyOrderGiveTheStoredPlaces) {
  auto* tl = MakeThreeColumns();
  TdxTreeListColumn* c0 = tl->GetColumn(0);
  // Sections last column first, values in reverse of the written order, a ColIndex that must be
  // ignored, and a column section of a column that does not exist.
  Load(tl,
       "[\\L\\Columns\\Grid1Column3]\nStoredRowIndex=0\nSorted=0\nWidth=90\nIndex=0\nVisible=1\nColIndex=7\n"
       "[\\L\\Columns\\Nobody]\nIndex=0\nWidth=5\n"
       "[\\L\\Columns\\Grid1Column1]\nWidth=140\nVisible=0\nIndex=2\n"
       "[\\L\\Columns\\Grid1Column2]\nIndex=1\nColIndex=0\nWidth=60\n"
       "[\\L]\nHeaderPanelRowCount=2\nShowGrid=1\n");
  EXPECT_EQ(Order(tl), "c2 c1 c0");
  EXPECT_FALSE(c0->Visible());
  EXPECT_EQ(c0->Width(), 140);
  EXPECT_EQ(tl->GetColumn(0)->Width(), 90);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 2);
  EXPECT_FALSE(tl->HasOptionEx(dxtlox::AutoHeaderPanelHeight));
  EXPECT_TRUE(tl->ShowGrid());
  // The node values moved with their columns: the first visible column shows what c2 showed.
  EXPECT_EQ(StringToUtf8(tl->GetCellText(tl->GetFirstNode(), 0)), "r0_2");
}

TEST_F(DxTLStoredLayoutOrderTest, ColumnWithoutSectionIsOrderedByItsCurrentPlace) {
  auto* tl = MakeThreeColumns();
  // Only the last column has a section: stored Index 0 puts it first; the others keep 0 and 1, so
  // the tie at 0 is in no defined order but column 1 (key 1) stays after both.
  Load(tl, "[\\L\\Columns\\Grid1Column3]\nIndex=0\n");
  EXPECT_EQ(StringToUtf8(tl->GetColumn(2)->Caption()), "c1");
}

TEST_F(DxTLStoredLayoutOrderTest, MultiSortComesBackInStoredPriorityWhateverTheSectionOrder) {
  auto* tl = MakeThreeColumns();
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
  Load(tl,
       "[\\L\\Columns\\Grid1Column1]\nSortedOrder=1\nSorted=2\n"
       "[\\L\\Columns\\Grid1Column2]\nSorted=1\nSortedOrder=0\n");
  ASSERT_EQ(tl->GetSortedColumnCount(), 2);
  EXPECT_EQ(tl->GetSortedColumn(0), tl->GetColumn(1));
  EXPECT_TRUE(tl->IsSortedColumnDescending(0));
  EXPECT_EQ(tl->GetSortedColumn(1), tl->GetColumn(0));
  EXPECT_FALSE(tl->IsSortedColumnDescending(1));
}

TEST_F(DxTLStoredLayoutOrderTest, BandSectionOfAMissingBandIsSkippedAndTheOthersKeepTheirStoredOrder) {
  auto* tl = MakeThreeBands();
  int idA = tl->Bands()->Items(0)->ID(), idB = tl->Bands()->Items(1)->ID(), idC = tl->Bands()->Items(2)->ID();
  std::string ini = "[\\L\\Band\\Band0]\nIndex=2\nID=" + std::to_string(idA) +
                    "\nWidth=120\n"
                    "[\\L\\Band\\Band1]\nID=999\nIndex=0\n"
                    "[\\L\\Band\\Band2]\nWidth=170\nIndex=1\nID=" +
                    std::to_string(idC) + "\n";
  Load(tl, ini);
  // Only the listed bands are placed: C (stored 1) takes place 0 and A (stored 2) place 1, which
  // leaves B, without a section, last.
  EXPECT_EQ(tl->Bands()->Items(0)->ID(), idC);
  EXPECT_EQ(tl->Bands()->Items(0)->Width(), 170);
  EXPECT_EQ(tl->Bands()->Items(1)->ID(), idA);
  EXPECT_EQ(tl->Bands()->Items(1)->Width(), 120);
  EXPECT_EQ(tl->Bands()->Items(2)->ID(), idB);
  // The columns followed their bands.
  EXPECT_EQ(tl->GetColumn(4)->BandIndex(), 0);
  EXPECT_EQ(tl->GetColumn(0)->BandIndex(), 1);
}

}  // namespace
