// A stored layout read back into a tree list that is not where the writer left it: another column
// and band order, scrolled, editing, sorted, with more header rows.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"
#include "platform/classes/IniFiles.h"

namespace dxtl_stored_layout_combined {

// An INI file of its own in the temporary folder, removed at the end of the test.
class IniPath {
 public:
  explicit IniPath(const char* Name)
      : path_(std::filesystem::temp_directory_path() /
              ("dxtl-layout-" + std::to_string(::getpid()) + "-" + Name + ".ini")) {
    std::filesystem::remove(path_);
  }
  ~IniPath() { std::filesystem::remove(path_); }
  String Name() const { return Utf8ToString(path_.string()); }

 private:
  std::filesystem::path path_;
};

std::string BandOrder(TTestTreeList* tl) {
  std::string s;
  for (int b = 0; b < tl->Bands()->Count(); ++b) {
    TdxTreeListBand* band = tl->Bands()->Items(b);
    s += StringToUtf8(band->Caption()) + (band->Visible() ? "" : "-");
  }
  return s;
}

}  // namespace dxtl_stored_layout_combined

using namespace dxtl_stored_layout_combined;
using namespace dxtl_cell_owners;

// The writer moved band C first, hid band B, moved c3 to the front, hid c1, sorted c2 down then c0
// up with multi-sort and put c3 in a second header row; the reader starts from the plain layout.
TEST_F(DxTreeListTest, StoredLayoutRebuildsAnotherlyOrderedControl) {
  IniPath ini("rebuild");
  TTestTreeList* src = MakeThreeBands();
  src->SetOptionFlagsEx(src->OptionFlagsEx() | dxtlox::MultiSort);
  src->Bands()->Items(2)->SetIndex(0);
  src->Bands()->Items(2)->SetVisible(false);  // B, now third
  src->GetColumn(3)->SetIndex(0);
  src->FindColumnByName(u"Grid1Column2")->SetVisible(false);
  src->FindColumnByName(u"Grid1Column5")->SetWidth(90);
  src->FindColumnByName(u"Grid1Column3")->SetSorted(csDown);
  src->FindColumnByName(u"Grid1Column1")->SetSorted(csUp);
  src->SetHeaderPanelRowCount(2);
  src->FindColumnByName(u"Grid1Column4")->SetRowIndex(1);
  ASSERT_EQ(BandOrder(src), "CAB-");
  ASSERT_EQ(ColumnOrder(src), "c3 c0 c1 c2 c4");
  {
    TMemIniFile f(ini.Name());
    src->SaveLayout(&f, u"Grid");
    f.UpdateFile();
  }

  TTestTreeList* dst = MakeThreeBands();
  dst->SetOptionFlagsEx(dst->OptionFlagsEx() | dxtlox::MultiSort);
  FillCells(dst);
  {
    TMemIniFile f(ini.Name());
    dst->LoadLayout(&f, u"Grid");
  }
  Pump();
  EXPECT_EQ(BandOrder(dst), "CAB-");
  EXPECT_EQ(ColumnOrder(dst), "c3 c0 c1 c2 c4");
  EXPECT_EQ(MisplacedCells(dst), "");
  EXPECT_FALSE(dst->FindColumnByName(u"Grid1Column2")->Visible());
  EXPECT_EQ(dst->FindColumnByName(u"Grid1Column5")->Width(), 90);
  EXPECT_EQ(dst->HeaderPanelRowCount(), 2);
  EXPECT_EQ(dst->FindColumnByName(u"Grid1Column4")->RowIndex(), 1);
  ASSERT_EQ(dst->GetSortedColumnCount(), 2);
  EXPECT_EQ(StringToUtf8(dst->GetSortedColumn(0)->Caption()), "c2");
  EXPECT_EQ(StringToUtf8(dst->GetSortedColumn(1)->Caption()), "c0");
  EXPECT_TRUE(dst->IsSortedColumnDescending(0));

  // The two controls now lay out and copy their headers alike.
  String a, b;
  src->GetHeadersText(a);
  dst->GetHeadersText(b);
  EXPECT_EQ(StringToUtf8(b), StringToUtf8(a));
  auto srcInfo = DrawInfo(src), dstInfo = DrawInfo(dst);
  ASSERT_EQ(dstInfo.Headers.size(), srcInfo.Headers.size());
  for (size_t i = 0; i < srcInfo.Headers.size(); ++i) {
    EXPECT_EQ(dstInfo.Headers[i].Column, srcInfo.Headers[i].Column) << i;
    EXPECT_EQ(dstInfo.Headers[i].Rect.left, srcInfo.Headers[i].Rect.left) << i;
    EXPECT_EQ(dstInfo.Headers[i].Rect.right, srcInfo.Headers[i].Rect.right) << i;
    EXPECT_EQ(dstInfo.Headers[i].Rect.top, srcInfo.Headers[i].Rect.top) << i;
  }
}

// Bands narrower than the control once the layout is in: the scrolled-away pixels come back and no
// gap is left at the right.
TEST_F(DxTreeListTest, StoredLayoutLoadedWhileScrolledClampsTheOffset) {
  IniPath ini("scrolled");
  TTestTreeList* tl = MakeThreeBands(300, 200);
  for (int b = 0; b < 3; ++b) tl->Bands()->Items(b)->SetWidth(100);
  {
    TMemIniFile f(ini.Name());
    tl->SaveLayout(&f, u"Grid");
    f.UpdateFile();
  }
  for (int b = 0; b < 3; ++b) tl->Bands()->Items(b)->SetWidth(150);
  Pump();
  tl->SetLeftCoord(1000);
  Pump();
  ASSERT_EQ(tl->LeftCoord(), 150);
  {
    TMemIniFile f(ini.Name());
    tl->LoadLayout(&f, u"Grid");
  }
  Pump();
  EXPECT_EQ(tl->LeftCoord(), 0);
  auto info = DrawInfo(tl);
  const auto* first = info.FindHeader(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Rect.left, 0);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// A load while a cell is edited closes the editor before the columns move: the typed text lands in
// no cell, and every value stays with its column.
TEST_F(DxTreeListTest, StoredLayoutLoadedWhileEditingKeepsValuesWithTheirColumns) {
  IniPath ini("editing");
  TTestTreeList* tl = MakeThreeBands();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->GetColumn(4)->SetIndex(0);
  {
    TMemIniFile f(ini.Name());
    tl->SaveLayout(&f, u"Grid");
    f.UpdateFile();
  }
  tl->GetColumn(0)->SetIndex(4);
  FillCells(tl);
  Pump();
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(1), tl->GetVisibleColumnIndex(2), true);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  Type(u"zz");
  {
    TMemIniFile f(ini.Name());
    tl->LoadLayout(&f, u"Grid");
  }
  Pump();
  EXPECT_NE(tl->State(), tsEditing);
  EXPECT_EQ(ColumnOrder(tl), "c4 c0 c1 c2 c3");
  // What was typed is kept in the edited cell; every other cell stays with its column.
  const std::string typedKept = "[Grid1Column3/1 shows zz]";
  EXPECT_EQ(MisplacedCells(tl), typedKept);
  // Keys after the load go to the tree list, not to a hidden editor.
  Key(VK_DOWN);
  EXPECT_EQ(tl->FocusedNode(), tl->GetItem(2));
  EXPECT_EQ(MisplacedCells(tl), typedKept);
}

// The header rows arrive before the columns are placed in them; with the automatic header panel
// height a stored -1 keeps the rows worked out from the columns.
TEST_F(DxTreeListTest, StoredLayoutPlacesColumnsInRowsThePanelGetsFromTheSameFile) {
  IniPath ini("rows");
  TTestTreeList* tl = MakeThreeBands();
  tl->SetHeaderPanelRowCount(3);
  tl->GetColumn(1)->SetRowIndex(1);
  tl->GetColumn(2)->SetRowIndex(1);
  tl->GetColumn(3)->SetRowIndex(2);
  {
    TMemIniFile f(ini.Name());
    tl->SaveLayout(&f, u"Grid");
    f.UpdateFile();
  }
  tl->SetHeaderPanelRowCount(1);
  EXPECT_EQ(tl->GetColumn(3)->RowIndex(), 0);
  {
    TMemIniFile f(ini.Name());
    tl->LoadLayout(&f, u"Grid");
  }
  EXPECT_EQ(tl->HeaderPanelRowCount(), 3);
  EXPECT_EQ(tl->GetColumn(1)->RowIndex(), 1);
  // Band B's empty first row was closed up when the writer placed c3.
  EXPECT_EQ(tl->GetColumn(2)->RowIndex(), 0);
  EXPECT_EQ(tl->GetColumn(3)->RowIndex(), 1);

  // Written with the automatic height on: -1 in the file, rows from the columns on reading.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoHeaderPanelHeight);
  {
    TMemIniFile f(ini.Name());
    tl->SaveLayout(&f, u"Grid");
    f.UpdateFile();
    EXPECT_EQ(f.ReadInteger(u"\\Grid", u"HeaderPanelRowCount", 0), -1);
  }
  for (int c = 0; c < 5; ++c) tl->GetColumn(c)->SetRowIndex(0);
  {
    TMemIniFile f(ini.Name());
    tl->LoadLayout(&f, u"Grid");
  }
  EXPECT_TRUE(tl->OptionFlagsEx() & dxtlox::AutoHeaderPanelHeight);
  EXPECT_EQ(tl->GetColumn(1)->RowIndex(), 1);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 2);
}

// A layout written with a column sorted that the reader has unsorted, and the reverse.
TEST_F(DxTreeListTest, StoredLayoutReplacesTheSortOfTheReader) {
  IniPath ini("sort");
  TTestTreeList* tl = MakeThreeBands();
  tl->GetColumn(1)->SetSorted(csUp);
  {
    TMemIniFile f(ini.Name());
    tl->SaveLayout(&f, u"Grid");
    f.UpdateFile();
  }
  tl->GetColumn(1)->SetSorted(csNone);
  tl->GetColumn(3)->SetSorted(csDown);
  ASSERT_EQ(tl->GetSortedColumnCount(), 1);
  {
    TMemIniFile f(ini.Name());
    tl->LoadLayout(&f, u"Grid");
  }
  EXPECT_EQ(tl->GetColumn(3)->Sorted(), csNone);
  EXPECT_EQ(tl->GetColumn(1)->Sorted(), csUp);
  ASSERT_EQ(tl->GetSortedColumnCount(), 1);
  EXPECT_EQ(tl->GetSortedColumn(0), tl->GetColumn(1));
}
