// Each grid option reaches the engine bit and the legacy value it stands for, in both directions,
// and the options that exclude each other keep the winner.
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

// Word: 0 the engine's first word, 1 its second, -1 none. Legacy: 0 Options, 1 OptionsEx, -1 none.
struct DBGridMapRow {
  const char* Name;
  // The option's number within its own set, which is also its bit position in that set's Bits().
  int Value;
  int Word;
  // Counted from the lowest bit of the chosen word. It is only a filler 0 where Word is -1, so
  // Word has to be tested first.
  int Bit;
  int Legacy;
  // The number in the legacy set, independent of Value. Where Legacy is -1 the 0 is again a filler
  // and must not be used as an option.
  int LegacyValue;
};

constexpr int kOpt = 0;
constexpr int kEx = 1;
// Serves the Word and the Legacy column alike.
constexpr int kNone = -1;

// Word and legacy set do not run in parallel: AutoSort sits in the first word but in OptionsEx,
// ShowHourGlass in the second word but in Options. Each row therefore states both, and a new
// option needs both looked up. Four rows have no engine bit and are checked by their legacy value
// alone; AutoCopySelectedToClipboard has a bit and no legacy value.
const std::vector<DBGridMapRow> kBehaviorMapRows = {
    {"AnsiSort", edgoAnsiSort, 1, 27, kEx, egoAnsiSort},
    {"AutoCopySelectedToClipboard", edgoAutoCopySelectedToClipboard, 1, 31, kNone, 0},
    {"AutoSearch", edgoAutoSearch, 1, 29, kEx, egoAutoSearch},
    {"AutoSort", edgoAutoSort, 0, 14, kEx, egoAutoSort},
    {"BandButtonClicking", edgoBandButtonClicking, 1, 17, kEx, egoBandButtonClicking},
    {"CaseInsensitive", edgoCaseInsensitive, 0, 15, kOpt, egoCaseInsensitive},
    {"CellMultiSelect", edgoCellMultiSelect, 1, 8, kEx, egoCellMultiSelect},
    {"CollapsedReload", edgoCollapsedReload, kNone, 0, kEx, egoCollapsedReload},
    {"DblClick", edgoDblClick, kNone, 0, kOpt, egoDblClick},
    {"DragCollapse", edgoDragCollapse, 1, 14, kEx, egoDragCollapse},
    {"DragExpand", edgoDragExpand, 1, 13, kEx, egoDragExpand},
    {"DragScroll", edgoDragScroll, 1, 12, kEx, egoDragScroll},
    {"Editing", edgoEditing, 0, 2, kOpt, egoEditing},
    {"EnterShowEditor", edgoEnterShowEditor, 1, 10, kEx, egoEnterShowEditor},
    {"EnterThrough", edgoEnterThrough, 1, 9, kEx, egoEnterThrough},
    {"ExtMultiSelect", edgoExtMultiSelect, 0, 11, kOpt, egoExtMultiSelect},
    {"HeaderButtonClicking", edgoHeaderButtonClicking, 1, 19, kEx, egoHeaderButtonClicking},
    {"HorzThrough", edgoHorzThrough, 1, 6, kEx, egoHorzThrough},
    {"ImmediateEditor", edgoImmediateEditor, 0, 7, kOpt, egoImmediateEditor},
    {"MouseScroll", edgoMouseScroll, 1, 28, kEx, egoMouseScroll},
    {"MultiSelect", edgoMultiSelect, 0, 6, kOpt, egoMultiSelect},
    {"MultiSort", edgoMultiSort, kNone, 0, kEx, egoMultiSort},
    {"SeekDetail", edgoSeekDetail, kNone, 0, kOpt, egoSeekDetail},
    {"ShowHourGlass", edgoShowHourGlass, 1, 16, kOpt, egoShowHourGlass},
    {"StoreToIniFile", edgoStoreToIniFile, 0, 17, kOpt, egoStoreToIniFile},
    {"StoreToRegistry", edgoStoreToRegistry, 0, 16, kOpt, egoStoreToRegistry},
    {"Tabs", edgoTabs, 0, 3, kOpt, egoTabs},
    {"TabThrough", edgoTabThrough, 0, 4, kOpt, egoTabThrough},
    {"VertThrough", edgoVertThrough, 1, 7, kEx, egoVertThrough},
};

// NotHideColumn is the one row here without an engine bit.
const std::vector<DBGridMapRow> kCustomizeMapRows = {
    {"BandMoving", edgoBandMoving, 1, 5, kEx, egoBandMoving},
    {"BandPanelSizing", edgoBandPanelSizing, 1, 18, kEx, egoBandPanelSizing},
    {"BandSizing", edgoBandSizing, 1, 4, kEx, egoBandSizing},
    {"ColumnMoving", edgoColumnMoving, 0, 1, kOpt, egoColumnMoving},
    {"ColumnSizing", edgoColumnSizing, 0, 0, kOpt, egoColumnSizing},
    {"ExtCustomizing", edgoExtCustomizing, 0, 12, kOpt, egoExtCustomizing},
    {"FullSizing", edgoFullSizing, 1, 11, kEx, egoFullSizing},
    {"HeaderPanelSizing", edgoHeaderPanelSizing, 1, 20, kEx, egoHeaderPanelSizing},
    {"KeepColumnWidth", edgoKeepColumnWidth, 1, 26, kEx, egoKeepColumnWidth},
    {"NotHideColumn", edgoNotHideColumn, kNone, 0, kEx, egoNotHideColumn},
    {"RowSizing", edgoRowSizing, 1, 21, kEx, egoRowSizing},
};

// None of these has an engine bit, so the legacy value is the only thing to compare. PartialLoad
// and UseBookmarks have neither: CheckRows switches them on and off but compares nothing, and they
// are covered through their own getters in the last two tests.
const std::vector<DBGridMapRow> kDBMapRows = {
    {"CanAppend", edgoCanAppend, kNone, 0, kOpt, egoCanAppend},
    {"CancelOnExit", edgoCancelOnExit, kNone, 0, kOpt, egoCancelOnExit},
    {"CanDelete", edgoCanDelete, kNone, 0, kOpt, egoCanDelete},
    {"CanInsert", edgoCanInsert, kNone, 0, kOpt, egoCanInsert},
    {"CanNavigation", edgoCanNavigation, kNone, 0, kOpt, egoCanNavigation},
    {"ConfirmDelete", edgoConfirmDelete, kNone, 0, kOpt, egoConfirmDelete},
    {"LoadAllRecords", edgoLoadAllRecords, kNone, 0, kOpt, egoLoadAllRecords},
    {"PartialLoad", edgoPartialLoad, kNone, 0, kNone, 0},
    {"ResetColumnFocus", edgoResetColumnFocus, kNone, 0, kOpt, egoResetColumnFocus},
    {"SmartRefresh", edgoSmartRefresh, kNone, 0, kOpt, egoSmartRefresh},
    {"SmartReload", edgoSmartReload, kNone, 0, kOpt, egoSmartReload},
    {"SyncSelection", edgoSyncSelection, kNone, 0, kEx, egoSyncSelection},
    {"UseBookmarks", edgoUseBookmarks, kNone, 0, kNone, 0},
    {"UseLocate", edgoUseLocate, kNone, 0, kOpt, egoUseLocate},
};

// Indicator has no engine bit and is looked at separately through ShowIndicator; HotTrack has a
// bit but no legacy value. RowSelect and InvertSelect exclude each other, so a starting set for
// these rows must contain neither.
const std::vector<DBGridMapRow> kViewMapRows = {
    {"AutoCalcPreviewLines", edgoAutoCalcPreviewLines, 1, 3, kEx, egoAutoCalcPreviewLines},
    {"AutoHeaderPanelHeight", edgoAutoHeaderPanelHeight, 1, 25, kEx, egoAutoHeaderPanelHeight},
    {"AutoWidth", edgoAutoWidth, 0, 10, kOpt, egoAutoWidth},
    {"BandHeaderWidth", edgoBandHeaderWidth, 1, 2, kEx, egoBandHeaderWidth},
    {"DrawEndEllipsis", edgoDrawEndEllipsis, 0, 9, kOpt, egoDrawEndEllipsis},
    {"HideFocusRect", edgoHideFocusRect, 0, 13, kOpt, egoHideFocusRect},
    {"HotTrack", edgoHotTrack, 1, 30, kNone, 0},
    {"Indicator", edgoIndicator, kNone, 0, kOpt, egoIndicator},
    {"InvertSelect", edgoInvertSelect, 1, 0, kEx, egoInvertSelect},
    {"Preview", edgoPreview, 0, 8, kOpt, egoPreview},
    {"RowAutoHeight", edgoRowAutoHeight, 1, 15, kEx, egoRowAutoHeight},
    {"RowSelect", edgoRowSelect, 0, 5, kOpt, egoRowSelect},
    {"ShowButtonAlways", edgoShowButtonAlways, 1, 24, kEx, egoShowButtonAlways},
    {"UseBitmap", edgoUseBitmap, 1, 1, kEx, egoUseBitmap},
};

class DBGridOptionMapTest : public DbGridTest {
 protected:
  void SetUp() override {
    form = NewShownForm();
    grid = new TdxDBGrid(form);
    grid->SetParent(form);
    Pump();
  }
  // Reads the flags anew at each call, so it shows the state after the latest setter. Anything but
  // 0 selects the second word, kNone included, so callers test for a negative Word first.
  bool EngineBit(int Word, int Bit) const {
    DWORD w = Word == 0 ? grid->OptionFlags() : grid->OptionFlagsEx();
    return (w >> Bit) & 1u;
  }
  // Here too kNone would fall through to OptionsEx, so the caller has to rule it out.
  bool LegacyHas(int Legacy, int Value) const {
    UInt64 bits = Legacy == kOpt ? grid->Options().Bits() : grid->OptionsEx().Bits();
    return (bits >> Value) & 1u;
  }
  // Each row's value turned on alone and then off again: its engine bit and legacy value follow.
  template <class SetT, class Setter>
  void CheckRows(const std::vector<DBGridMapRow>& Rows, SetT Defaults, Setter Apply) {
    for (const auto& row : Rows) {
      SCOPED_TRACE(row.Name);
      using E = typename SetT::Element;
      // Two sets that differ in just the row's value: whatever changes between applying one and
      // the other is due to that value. Both start from Defaults and not from the grid's current
      // state, so no row depends on the one before it.
      SetT without = Defaults;
      without.Exclude(static_cast<E>(row.Value));
      SetT with = Defaults;
      with.Include(static_cast<E>(row.Value));
      // Off comes first, because the value may be among the defaults and a bit already set would
      // make the next check meaningless.
      Apply(without);
      if (row.Word >= 0) {
        EXPECT_FALSE(EngineBit(row.Word, row.Bit)) << "bit stays after the value went";
      }
      if (row.Legacy >= 0) {
        EXPECT_FALSE(LegacyHas(row.Legacy, row.LegacyValue));
      }
      Apply(with);
      if (row.Word >= 0) {
        EXPECT_TRUE(EngineBit(row.Word, row.Bit)) << "bit not set by the value";
      }
      if (row.Legacy >= 0) {
        EXPECT_TRUE(LegacyHas(row.Legacy, row.LegacyValue));
      }
      // The second switch-off catches a setter that only ever adds bits and never clears them.
      Apply(without);
      if (row.Word >= 0) {
        EXPECT_FALSE(EngineBit(row.Word, row.Bit)) << "bit stays after the value went";
      }
      if (row.Legacy >= 0) {
        EXPECT_FALSE(LegacyHas(row.Legacy, row.LegacyValue));
      }
    }
  }
  TForm* form = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DBGridOptionMapTest, BehaviorValuesReachTheirEngineBitsAndLegacyValues) {
  // The setter replaces the whole set, so the first pass tries each value among the grid's current
  // options and the second tries it with nothing else on. A bit that only appears with the help of
  // another option would pass the first and fail the second.
  CheckRows(kBehaviorMapRows, grid->OptionsBehavior(), [&](TdxDBGridOptionsBehavior v) { grid->SetOptionsBehavior(v); });
  CheckRows(kBehaviorMapRows, TdxDBGridOptionsBehavior{}, [&](TdxDBGridOptionsBehavior v) { grid->SetOptionsBehavior(v); });
}

TEST_F(DBGridOptionMapTest, CustomizeValuesReachTheirEngineBitsAndLegacyValues) {
  // Same two passes as for the behavior options: beside the current values, then alone.
  CheckRows(kCustomizeMapRows, grid->OptionsCustomize(), [&](TdxDBGridOptionsCustomize v) { grid->SetOptionsCustomize(v); });
  CheckRows(kCustomizeMapRows, TdxDBGridOptionsCustomize{}, [&](TdxDBGridOptionsCustomize v) { grid->SetOptionsCustomize(v); });
}

TEST_F(DBGridOptionMapTest, DBValuesReachTheirLegacyValues) {
  // The starting set holds neither LoadAllRecords nor PartialLoad, so each of the two is tried
  // without the other and their exclusion does not disturb the result.
  CheckRows(kDBMapRows, grid->OptionsDB(), [&](TdxDBGridOptionsDB v) { grid->SetOptionsDB(v); });
}

TEST_F(DBGridOptionMapTest, ViewValuesReachTheirEngineBitsAndLegacyValues) {
  // Without RowSelect: InvertSelect and RowSelect share the second word's bit 0.
  TdxDBGridOptionsView base = grid->OptionsView() - TdxDBGridOptionsView{edgoRowSelect, edgoInvertSelect};
  // Starting from base keeps the two selection options from ever being on together, as each row
  // adds just its own value.
  CheckRows(kViewMapRows, base, [&](TdxDBGridOptionsView v) { grid->SetOptionsView(v); });
  // Indicator has no bit in either word, so its effect is read from the grid's property, once on
  // and once off.
  grid->SetOptionsView(base + TdxDBGridOptionsView{edgoIndicator});
  EXPECT_TRUE(grid->ShowIndicator());
  grid->SetOptionsView(base);
  EXPECT_FALSE(grid->ShowIndicator());
}

// The legacy sets written back reach the masters: every legacy value on, then off.
TEST_F(DBGridOptionMapTest, LegacyValuesWrittenReachTheMasters) {
  // Pairs a table with the master set its values belong to, so one loop can serve all four sets.
  struct Master {
    const std::vector<DBGridMapRow>* Rows;
    // A function and not a stored number, since the bits have to be fetched again after each
    // write.
    std::function<UInt64()> Bits;
  };
  std::vector<Master> masters = {
      {&kBehaviorMapRows, [&] { return grid->OptionsBehavior().Bits(); }},
      {&kCustomizeMapRows, [&] { return grid->OptionsCustomize().Bits(); }},
      {&kDBMapRows, [&] { return grid->OptionsDB().Bits(); }},
      {&kViewMapRows, [&] { return grid->OptionsView().Bits(); }},
  };
  for (const auto& m : masters)
    for (const auto& row : *m.Rows) {
      // These rows have no legacy value to write; their filler 0 would switch some other option.
      if (row.Legacy < 0) continue;
      // Values the other exclusive option would take away.
      if (row.Value == edgoRowSelect && m.Rows == &kViewMapRows) continue;
      SCOPED_TRACE(row.Name);
      if (row.Legacy == kOpt) {
        // The legacy set is read, extended by one value and written back, which leaves the other
        // legacy options as they are. The write uses LegacyValue while the check uses Value, since
        // the two sets number their options separately.
        grid->SetOptions(grid->Options() + TdxDBGridOptions{static_cast<TdxDBGridOption>(row.LegacyValue)});
        EXPECT_TRUE((m.Bits() >> row.Value) & 1u);
        grid->SetOptions(grid->Options() - TdxDBGridOptions{static_cast<TdxDBGridOption>(row.LegacyValue)});
        EXPECT_FALSE((m.Bits() >> row.Value) & 1u);
      } else {
        // The same round trip through the second legacy set.
        grid->SetOptionsEx(grid->OptionsEx() + TdxDBGridOptionsEx{static_cast<TdxDBGridOptionEx>(row.LegacyValue)});
        EXPECT_TRUE((m.Bits() >> row.Value) & 1u);
        grid->SetOptionsEx(grid->OptionsEx() - TdxDBGridOptionsEx{static_cast<TdxDBGridOptionEx>(row.LegacyValue)});
        EXPECT_FALSE((m.Bits() >> row.Value) & 1u);
      }
    }
}

TEST_F(DBGridOptionMapTest, ExclusiveOptionsKeepTheWinnerWhicheverComesLater) {
  // PartialLoad asked for while LoadAllRecords is on: LoadAllRecords still wins.
  grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  grid->SetPartialLoad(true);
  EXPECT_TRUE(grid->OptionsDB().Contains(edgoLoadAllRecords));
  // The getter must agree with the set: the request is dropped, not kept for the time when
  // LoadAllRecords goes off.
  EXPECT_FALSE(grid->PartialLoad());
  // RowSelect alone after InvertSelect: InvertSelect's bit goes with it.
  grid->SetOptionsView(grid->OptionsView() + TdxDBGridOptionsView{edgoInvertSelect});
  // One assignment takes InvertSelect out and puts RowSelect in, so the setter never sees both
  // together. Bit 5 of the first word must then be on, and bit 0 of the second off.
  grid->SetOptionsView(grid->OptionsView() - TdxDBGridOptionsView{edgoInvertSelect} + TdxDBGridOptionsView{edgoRowSelect});
  EXPECT_TRUE((grid->OptionFlags() >> 5) & 1u);
  EXPECT_FALSE(grid->OptionFlagsEx() & 1u);
  EXPECT_FALSE(grid->OptionsEx().Contains(egoInvertSelect));
  // The legacy RowSelect put in beside InvertSelect loses to it.
  grid->SetOptionsView(grid->OptionsView() + TdxDBGridOptionsView{edgoInvertSelect});
  // RowSelect was on from the step before and is now pushed out by InvertSelect, although only
  // InvertSelect was added.
  EXPECT_FALSE(grid->OptionsView().Contains(edgoRowSelect));
  // The loser is checked in three places, master set, legacy set and engine bit, because a refused
  // legacy write could otherwise leave one of them out of step with the others.
  grid->SetOptions(grid->Options() + TdxDBGridOptions{egoRowSelect});
  EXPECT_FALSE(grid->OptionsView().Contains(edgoRowSelect));
  EXPECT_FALSE(grid->Options().Contains(egoRowSelect));
  EXPECT_FALSE((grid->OptionFlags() >> 5) & 1u);
}

TEST_F(DBGridOptionMapTest, FreshGridHasTheDefaultSetsAndTheirLegacyImages) {
  // Whole sets are compared, so an option added to the defaults fails here just as a missing one
  // does.
  EXPECT_EQ(grid->OptionsBehavior(), (TdxDBGridOptionsBehavior{edgoAutoSort, edgoDragScroll, edgoEditing,
                                                               edgoEnterShowEditor, edgoImmediateEditor,
                                                               edgoTabThrough, edgoVertThrough}));
  EXPECT_EQ(grid->OptionsCustomize(),
            (TdxDBGridOptionsCustomize{edgoBandMoving, edgoBandSizing, edgoColumnMoving, edgoColumnSizing}));
  EXPECT_EQ(grid->OptionsDB(), (TdxDBGridOptionsDB{edgoCancelOnExit, edgoCanDelete, edgoCanInsert,
                                                   edgoCanNavigation, edgoConfirmDelete, edgoUseBookmarks}));
  EXPECT_EQ(grid->OptionsView(), (TdxDBGridOptionsView{edgoBandHeaderWidth, edgoUseBitmap}));
  // This set and the next are the legacy images of the four above. The 19 default values give 10
  // entries here and 8 in OptionsEx, AutoSort for one going to the latter. The remaining one,
  // UseBookmarks, has no legacy value. A changed default therefore has to be changed in its image
  // too.
  EXPECT_EQ(grid->Options(), (TdxDBGridOptions{egoColumnSizing, egoColumnMoving, egoEditing, egoTabThrough,
                                               egoCanDelete, egoConfirmDelete, egoCanNavigation,
                                               egoCancelOnExit, egoImmediateEditor, egoCanInsert}));
  EXPECT_EQ(grid->OptionsEx(), (TdxDBGridOptionsEx{egoUseBitmap, egoBandHeaderWidth, egoBandSizing, egoBandMoving,
                                                   egoVertThrough, egoEnterShowEditor, egoDragScroll,
                                                   egoAutoSort}));
  // The value missing from both legacy sets is confirmed through its getter.
  EXPECT_TRUE(grid->UseBookmarks());
  EXPECT_EQ(grid->PartialLoadBufferCount(), 100);
  EXPECT_EQ(StringToUtf8(grid->SummarySeparator()), ", ");
  EXPECT_FALSE(grid->ShowGroupPanel());
  EXPECT_EQ(grid->GroupPanelColor(), clBtnShadow);
  EXPECT_EQ(grid->GroupPanelFontColor(), clBtnFace);
}

}  // namespace
