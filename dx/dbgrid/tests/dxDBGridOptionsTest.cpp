/*
 * Writes the grid's option sets and reads the effect back from another side: the engine's two flag
 * words, the legacy sets, the mode queries or the columns' sort marks. The grids are built in code
 * with no owner and no dataset, and each test makes its own, so no setting carries over between
 * tests. Within a test the order of calls matters, since writing one option can remove another
 * that conflicts with it. A setter takes the whole set, which is why many calls add to the current
 * value instead of passing the new option alone.
 */
#include <gtest/gtest.h>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"

namespace {

// Word 0 is read from OptionFlags and any other value from OptionFlagsEx. Bit counts from zero, so
// RowSelect's bit 5 is the mask 0x20.
struct TEngineBitCase {
  const char* Name;
  std::function<void(TdxDBGrid*)> Set;
  int Word;
  int Bit;
};

// Each option switched on alone over the defaults' complement reaches its engine bit.
TEST(DxDBGridOptions, EachOptionSetsItsEngineBit) {
  const TEngineBitCase cases[] = {
      {"AnsiSort", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoAnsiSort}); }, 1, 27},
      {"AutoSearch", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoAutoSearch}); }, 1, 29},
      {"AutoSort", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoAutoSort}); }, 0, 14},
      {"CaseInsensitive", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoCaseInsensitive}); }, 0, 15},
      {"MultiSelect", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoMultiSelect}); }, 0, 6},
      {"StoreToIniFile", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoStoreToIniFile}); }, 0, 17},
      {"ShowHourGlass", [](TdxDBGrid* g) { g->SetOptionsBehavior({edgoShowHourGlass}); }, 1, 16},
      {"ColumnSizing", [](TdxDBGrid* g) { g->SetOptionsCustomize({edgoColumnSizing}); }, 0, 0},
      {"RowSizing", [](TdxDBGrid* g) { g->SetOptionsCustomize({edgoRowSizing}); }, 1, 21},
      {"KeepColumnWidth", [](TdxDBGrid* g) { g->SetOptionsCustomize({edgoKeepColumnWidth}); }, 1, 26},
      {"AutoWidth", [](TdxDBGrid* g) { g->SetOptionsView({edgoAutoWidth}); }, 0, 10},
      {"HotTrack", [](TdxDBGrid* g) { g->SetOptionsView({edgoHotTrack}); }, 1, 30},
      {"RowSelect", [](TdxDBGrid* g) { g->SetOptionsView({edgoRowSelect}); }, 0, 5},
      {"InvertSelect", [](TdxDBGrid* g) { g->SetOptionsView({edgoInvertSelect}); }, 1, 0},
      {"AutoHeaderPanelHeight", [](TdxDBGrid* g) { g->SetOptionsView({edgoAutoHeaderPanelHeight}); }, 1, 25},
  };
  for (const auto& c : cases) {
    // A new grid for each case, with all three sets emptied, because some options, such as
    // AutoSort, are on by default and their bit would be set before the case ran.
    TdxDBGrid grid(nullptr);
    grid.SetOptionsBehavior({});
    grid.SetOptionsCustomize({});
    grid.SetOptionsView({});
    const DWORD before = c.Word == 0 ? grid.OptionFlags() : grid.OptionFlagsEx();
    // Proves the bit was clear beforehand; otherwise the check after Set could pass without Set
    // doing anything.
    EXPECT_EQ(before & (1u << c.Bit), 0u) << c.Name;
    c.Set(&grid);
    const DWORD after = c.Word == 0 ? grid.OptionFlags() : grid.OptionFlagsEx();
    EXPECT_NE(after & (1u << c.Bit), 0u) << c.Name;
  }
}

TEST(DxDBGridOptions, DefaultsAndTheirLegacyImages) {
  TdxDBGrid grid(nullptr);
  EXPECT_TRUE(grid.OptionsBehavior() == kDefaultOptionsBehavior);
  EXPECT_TRUE(grid.UseBookmarks());
  EXPECT_TRUE(grid.Options().Contains(egoEditing));
  EXPECT_TRUE(grid.Options().Contains(egoCanNavigation));
  EXPECT_TRUE(grid.OptionsEx().Contains(egoAutoSort));
  // The default is neither load-all nor partial loading but the dataset window mode, which the
  // last check confirms.
  EXPECT_FALSE(grid.Options().Contains(egoLoadAllRecords));
  EXPECT_TRUE(grid.IsDataSetWindowMode());
}

TEST(DxDBGridOptions, ExclusiveValuesKeepTheWinner) {
  TdxDBGrid grid(nullptr);
  // When two conflicting values arrive in one assignment a fixed one wins: load-all over partial
  // load here, and invert select over row select below. Comparing the whole set shows that the
  // loser is removed from the stored value, not just ignored.
  grid.SetOptionsDB({edgoLoadAllRecords, edgoPartialLoad});
  EXPECT_TRUE(grid.OptionsDB() == TdxDBGridOptionsDB{edgoLoadAllRecords});
  EXPECT_TRUE(grid.IsLoadAllMode());

  grid.SetOptionsView({edgoInvertSelect, edgoRowSelect});
  EXPECT_TRUE(grid.OptionsView() == TdxDBGridOptionsView{edgoInvertSelect});
  // The loser's engine bit must be off as well: bit 5 of the first word is RowSelect and bit 0 of
  // the second is InvertSelect, as in the case table above.
  EXPECT_EQ(grid.OptionFlags() & (1u << 5), 0u);
  EXPECT_NE(grid.OptionFlagsEx() & 1u, 0u);

  // Assigning this single value replaces the whole customize set, so RowSizing, bit 21 of the
  // second word, ends up off while the legacy set still mirrors the new value.
  grid.SetOptionsCustomize({edgoNotHideColumn});
  EXPECT_EQ(grid.OptionFlagsEx() & (1u << 21), 0u);
  EXPECT_TRUE(grid.OptionsEx().Contains(egoNotHideColumn));
}

TEST(DxDBGridOptions, LegacySetsWriteTheMasters) {
  TdxDBGrid grid(nullptr);
  grid.SetPartialLoad(true);
  EXPECT_TRUE(grid.IsPartialLoadMode());
  // The legacy set is written back with one value added. That value has to reach OptionsDB and
  // push out the partial load switched on before it.
  grid.SetOptions(grid.Options() + TdxDBGridOptions{egoLoadAllRecords});
  EXPECT_TRUE(grid.OptionsDB().Contains(edgoLoadAllRecords));
  EXPECT_FALSE(grid.OptionsDB().Contains(edgoPartialLoad));
  grid.SetOptionsEx(grid.OptionsEx() + TdxDBGridOptionsEx{egoMultiSort});
  EXPECT_TRUE(grid.OptionsBehavior().Contains(edgoMultiSort));
  // Legacy values with no master stay as they were.
  EXPECT_TRUE(grid.OptionsBehavior().Contains(edgoAutoSort));
}

TEST(DxDBGridOptions, DefaultFieldsAndLoadAllExcludeEachOther) {
  TdxDBGrid grid(nullptr);
  grid.SetOptionsDB(grid.OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  // Between these two settings the later one wins, so both directions are tried: DefaultFields
  // removes load-all, then load-all removes DefaultFields.
  grid.SetDefaultFields(true);
  EXPECT_FALSE(grid.OptionsDB().Contains(edgoLoadAllRecords));
  grid.SetOptionsDB(grid.OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  EXPECT_FALSE(grid.DefaultFields());
}

// Three columns; the last one is grouped. Marks reads their sort marks as "u", "d" or "-".
struct TSortGrid {
  TdxDBGrid grid{nullptr};
  TSortGrid() {
    for (int i = 0; i < 3; ++i) grid.CreateColumnEx(TdxDBGridColumn::StaticClass(), &grid);
    // The grouped column carries a sort mark of its own, which lets the tests see whether a change
    // touches only the ungrouped columns.
    grid.Columns(2)->SetGroupIndex(0);
  }
  // Letters follow column index and include the grouped column, so the third letter is always the
  // group's: "-ud" means column 0 unsorted, column 1 up and the group down.
  std::string Marks() {
    std::string s;
    for (int i = 0; i < grid.GetColumnCount(); ++i)
      s += grid.Columns(i)->Sorted() == csUp ? 'u' : grid.Columns(i)->Sorted() == csDown ? 'd' : '-';
    return s;
  }
};

TEST(DxDBGridOptions, SwitchingAutoSortOrMultiSortDropsTheSortMarksOfUngroupedColumns) {
  // Both sets differ from the defaults by one value, so the loss of the marks can be put down to
  // that switch.
  const std::pair<const char*, TdxDBGridOptionsBehavior> switches[] = {
      {"AutoSort off", kDefaultOptionsBehavior - TdxDBGridOptionsBehavior{edgoAutoSort}},
      {"MultiSort on", kDefaultOptionsBehavior + TdxDBGridOptionsBehavior{edgoMultiSort}},
  };
  for (const auto& [name, options] : switches) {
    TSortGrid g;
    g.grid.Columns(0)->SetSorted(csUp);
    g.grid.Columns(1)->SetSorted(csDown);
    g.grid.Columns(2)->SetSorted(csUp);
    ASSERT_EQ(g.Marks(), "udu") << name;
    // Other behaviour options keep the marks.
    g.grid.SetOptionsBehavior(g.grid.OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    EXPECT_EQ(g.Marks(), "udu") << name;
    g.grid.SetOptionsBehavior(options);
    EXPECT_EQ(g.Marks(), "--u") << name;
    // The grouped column still shows "u" here, yet the count is zero: it covers only sorted
    // columns that are not grouped.
    EXPECT_EQ(g.grid.GetSortedColumnCount(), 0) << name;
  }
}

TEST(DxDBGridOptions, AnAutomaticSortReplacesTheSortUnlessShiftAddsToIt) {
  TSortGrid g;
  g.grid.SetOptionsDB(g.grid.OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  g.grid.SetOptionsBehavior(g.grid.OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSort});
  g.grid.Columns(2)->SetSorted(csDown);
  // The first click sorts column 0 and the second replaces that with column 1, leaving "-ud"; the
  // group's mark is not part of the replacement.
  g.grid.DoColumnClick(g.grid.Columns(0));
  g.grid.DoColumnClick(g.grid.Columns(1));
  EXPECT_EQ(g.Marks(), "-ud");
  // The Shift state is handed over before the click and cleared after it. Column 0 now joins
  // column 1, turning "-ud" into "uud".
  g.grid.SetSortClickFlags(true, false);
  g.grid.DoColumnClick(g.grid.Columns(0));
  g.grid.SetSortClickFlags(false, false);
  EXPECT_EQ(g.Marks(), "uud");
  // Without the automatic sort a sort mark set in code joins the others.
  g.grid.SetOptionsBehavior(g.grid.OptionsBehavior() - TdxDBGridOptionsBehavior{edgoAutoSort});
  // Both marks are set explicitly, so the expected "udd" holds whether or not the switch above
  // cleared the earlier ones.
  g.grid.Columns(0)->SetSorted(csUp);
  g.grid.Columns(1)->SetSorted(csDown);
  EXPECT_EQ(g.Marks(), "udd");
}

// A header row count set by hand ends the automatic header panel height in the published view
// options too, so that a form file does not switch it on again.
TEST(DxDBGridOptions, AHeaderRowCountSetByHandEndsTheAutomaticHeightOption) {
  TdxDBGrid grid(nullptr);
  grid.SetOptionsView(grid.OptionsView() + TdxDBGridOptionsView{edgoAutoHeaderPanelHeight});
  // Confirms that the option reached the legacy set first, so its absence later is the work of the
  // row count.
  ASSERT_TRUE(grid.OptionsEx().Contains(egoAutoHeaderPanelHeight));
  grid.SetHeaderPanelRowCount(3);
  EXPECT_FALSE(grid.OptionsView().Contains(edgoAutoHeaderPanelHeight));
  EXPECT_FALSE(grid.OptionsEx().Contains(egoAutoHeaderPanelHeight));
  EXPECT_FALSE(grid.HasOptionEx(dxtlox::AutoHeaderPanelHeight));

  // The tree list follows the same rule with its own option type; its published set and engine
  // flag are checked.
  TdxDBTreeList tree(nullptr);
  tree.SetOptionsView(tree.OptionsView() + TdxDBTreeListOptionsView{etoAutoHeaderPanelHeight});
  tree.SetHeaderPanelRowCount(2);
  EXPECT_FALSE(tree.OptionsView().Contains(etoAutoHeaderPanelHeight));
  EXPECT_FALSE(tree.HasOptionEx(dxtlox::AutoHeaderPanelHeight));
}

}  // namespace
