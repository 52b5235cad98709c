// A stored layout with values no save writes (edited by hand, or from another version): they are
// clamped or ignored, and the tree list still lays out, paints and takes keys.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"
#include "platform/classes/IniFiles.h"

using namespace dxtl_cell_owners;

// Each case writes a small INI file, loads it into a new three-band list and runs the same range
// checks, so a further case needs only another row in the table.
TEST_F(DxTreeListTest, StoredLayoutWithOddValuesIsClampedOrIgnored) {
  struct Case {
    const char* name;
    // This and the next two fragments are either empty or end in a newline, because the next
    // section header is written straight after them.
    const char* general;  // lines of the general section
    const char* column;   // lines of Grid1Column4's section (c3, band B)
    const char* band;     // lines of band B's section
  } cases[] = {
      {"sort state out of range", "", "Sorted=7\nSortedOrder=-100\n", ""},
      {"negative sort state", "", "Sorted=-1\n", ""},
      {"band index out of range", "", "BandIndex=99\n", ""},
      {"negative band index", "", "BandIndex=-7\n", ""},
      {"row index out of range", "HeaderPanelRowCount=2\n", "RowIndex=99\n", ""},
      {"negative row index", "HeaderPanelRowCount=2\n", "RowIndex=-3\n", ""},
      {"negative stored row", "HeaderPanelRowCount=2\n", "StoredRowIndex=-4\n", ""},
      {"stored row past the panel", "HeaderPanelRowCount=2\n", "StoredRowIndex=1000\n", ""},
      {"list place out of range", "", "Index=2147483647\n", "Index=-2147483648\n"},
      {"no header rows", "HeaderPanelRowCount=0\nBandRowCount=0\n", "", ""},
      {"too many header rows", "HeaderPanelRowCount=99\nBandRowCount=99\n", "RowIndex=98\n", ""},
      {"negative automatic rows", "HeaderPanelRowCount=-2\n", "", ""},
      {"no row height", "DefaultRowHeight=0\n", "", ""},
      {"negative row height", "DefaultRowHeight=-16\n", "", ""},
      {"band ID of another band", "", "", "ID=2\nWidth=40\n"},
      {"negative widths", "", "Width=-5\n", "Width=-5\n"},
  };
  // The process id keeps test runs going on at the same time from writing over each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("dxtl-odd-" + std::to_string(::getpid()) + ".ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Truncating drops the previous case's lines, and the inner scope closes the stream so that
      // everything is on disk before the INI reader opens the file.
      std::ofstream out(path, std::ios::trunc);
      out << "[\\Grid]\n" << c.general << "[\\Grid\\Band\\Band1]\nID=1\n" << c.band
          << "[\\Grid\\Columns\\Grid1Column4]\n" << c.column;
    }
    TTestTreeList* tl = MakeThreeBands(300, 200);
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort);
    FillCells(tl);
    {
      TMemIniFile f(Utf8ToString(path.string()));
      tl->LoadLayout(&f, u"Grid");
    }
    Pump();
    TdxTreeListColumn* c3 = tl->FindColumnByName(u"Grid1Column4");
    ASSERT_NE(c3, nullptr);
    // The lower bound lets -1 through as well as real band positions, so a stored -7 or 99 must
    // not survive loading.
    EXPECT_GE(c3->BandIndex(), -1);
    EXPECT_LT(c3->BandIndex(), tl->Bands()->Count());
    EXPECT_GE(c3->RowIndex(), 0);
    // The limit is the count after loading, not the stored one: RowIndex=98 fits a stored
    // HeaderPanelRowCount=99 but must still lie below whatever count is left after clamping.
    EXPECT_LT(c3->RowIndex(), tl->HeaderPanelRowCount());
    EXPECT_GE(tl->HeaderPanelRowCount(), 1);
    EXPECT_LE(tl->HeaderPanelRowCount(), tl->HeaderPanelMaxRowCount());
    EXPECT_GE(tl->BandRowCount(), 1);
    EXPECT_LE(tl->BandRowCount(), tl->BandMaxRowCount());
    EXPECT_GT(tl->DefaultRowHeight(), 0);
    // Sorted=7 and Sorted=-1 must both end as one of the three known states.
    EXPECT_TRUE(c3->Sorted() == csNone || c3->Sorted() == csUp || c3->Sorted() == csDown);
    EXPECT_GE(c3->Width(), c3->MinWidth());
    for (int b = 0; b < tl->Bands()->Count(); ++b)
      EXPECT_GE(tl->Bands()->Items(b)->Width(), tl->Bands()->Items(b)->MinWidth());
    // The helper returns text, so a failure prints what it found instead of a bare false.
    EXPECT_EQ(MisplacedCells(tl), "");
    // It still works: every cell reachable, the screen whole.
    SetFocus(tl->Handle());
    tl->SetFocusedNode(tl->GetItem(0), 0, true);
    for (int i = 0; i < 6; ++i) Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_END, 2);
    EXPECT_EQ(tl->FocusedNode(), tl->GetItem(2));
    EXPECT_TRUE(ScreenIsRepainted(tl));
    // Deleting the owning form destroys the list with it. The form is the last entry in forms_, so
    // popping that entry leaves no dangling pointer for later code.
    delete tl->Owner();
    forms_.pop_back();
  }
  // The cases share one path, so the file is removed once, after the loop.
  std::filesystem::remove(path);
}
