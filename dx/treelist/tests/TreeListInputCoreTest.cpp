// The engine's own contract as a calling program relies on it: construction defaults, option words
// that clear each other, update and selection brackets, the first node added, clearing with parked
// nodes, and an image list freed under the list.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/ImgList.h"

namespace {

// Checks the list's own state rules mostly through counters: sort clears, layout passes and
// selected-count reports are read before and after an action, and the difference is compared.
// Detached lists serve the tests on option words, while shown ones serve those on nodes,
// selection, layout and painting. Brackets opened with BeginUpdate or BeginSelection must be
// closed as often as they were opened, since the effect comes only at the outermost end.
class TreeListInputCore : public TreeListOnScreen {};

TEST_F(TreeListInputCore, ANewListHasTheEnginesDefaults) {
  TTestTreeList* tl = MakeDetached();
  EXPECT_EQ(55u, tl->OptionFlags());
  EXPECT_EQ(12350u, tl->OptionFlagsEx());
  EXPECT_EQ(TColor(0x00FF00), tl->ArrowsColor());
  EXPECT_EQ(clNone, tl->AutoSearchColor());
  EXPECT_EQ(clNone, tl->GridLineColor());
  EXPECT_EQ(clBtnShadow, tl->GetGridLineColor());
  EXPECT_EQ(clHighlight, tl->HighlightColor());
  EXPECT_EQ(clGrayText, tl->TreeLineColor());
  EXPECT_EQ(20, tl->IndentDesc());
  EXPECT_EQ(-1, tl->MaxRowLineCount());
  EXPECT_EQ(2, tl->PreviewLines());
  EXPECT_EQ(500, tl->WaitForExpandNodeTime());
  EXPECT_EQ(11, tl->CustomizingRowCount());
  EXPECT_EQ(2, tl->FixedBandLineWidth());
  EXPECT_EQ(clBlue, tl->PreviewFont()->Color());
  EXPECT_TRUE(tl->AutoExpandOnSearch());
  EXPECT_TRUE(tl->DblClkExpanding());
  EXPECT_TRUE(tl->ShowButtons() && tl->ShowHeader() && tl->ShowLines() && tl->ShowRoot());
  EXPECT_FALSE(tl->ShowBands() || tl->ShowFooter() || tl->ShowGrid() || tl->ShowNewItemRow());
  EXPECT_EQ(bsSingle, tl->BorderStyle());
  EXPECT_EQ(ssBoth, tl->ScrollBars());
  EXPECT_EQ(250, tl->Width());
  EXPECT_EQ(150, tl->Height());
  EXPECT_EQ(tsNormal, tl->State());
  EXPECT_EQ(-1, tl->SearchColumn());
  EXPECT_EQ(0, tl->GetFocusedColumn());
  // The paint style goes in before ShowRoot is switched off, and ShowRoot still reads true under
  // psOutlook.
  tl->SetPaintStyle(psOutlook);
  tl->SetShowRoot(false);
  EXPECT_TRUE(tl->ShowRoot());
}

TEST_F(TreeListInputCore, RowModeAndTheInvertedSelectionLookClearEachOther) {
  TTestTreeList* tl = MakeDetached();
  // InvertSelect goes on while RowSelect is off, so the next step has something to clear.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::InvertSelect);
  ASSERT_FALSE(tl->HasOption(dxtlo::RowSelect));
  // Replaces the whole word with one bit; the clearing crosses from this option word into the
  // extended one. The step after it goes the other way.
  tl->SetOptionFlags(dxtlo::RowSelect);
  EXPECT_FALSE(tl->HasOptionEx(dxtlox::InvertSelect));
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::InvertSelect);
  EXPECT_FALSE(tl->HasOption(dxtlo::RowSelect));
  EXPECT_TRUE(tl->HasOptionEx(dxtlox::InvertSelect));
}

TEST_F(TreeListInputCore, SortOptionChangesClearTheSortedColumnsOnlyWhenTheyChange) {
  TTestTreeList* tl = MakeDetached();
  struct TStep {
    bool Ex;
    DWORD Bit;
    bool On;
    // Expected growth of SortClears for this step alone, not a running total.
    int Clears;
  };
  // AutoSort on, MultiSort off and any AnsiSort change clear; the reverse moves do not.
  for (TStep s : {TStep{false, dxtlo::AutoSort, true, 1}, TStep{false, dxtlo::AutoSort, true, 0},
                  TStep{false, dxtlo::AutoSort, false, 0}, TStep{true, dxtlox::MultiSort, true, 0},
                  TStep{true, dxtlox::MultiSort, false, 1}, TStep{true, dxtlox::AnsiSort, true, 1},
                  TStep{true, dxtlox::AnsiSort, false, 1}}) {
    // The steps share one list, so their order counts: the first AutoSort step clears once, and
    // the second sets a bit that is already on and clears nothing.
    const int before = tl->SortClears;
    if (s.Ex)
      tl->SetOptionFlagsEx(s.On ? tl->OptionFlagsEx() | s.Bit : tl->OptionFlagsEx() & ~s.Bit);
    else
      tl->SetOptionFlags(s.On ? tl->OptionFlags() | s.Bit : tl->OptionFlags() & ~s.Bit);
    EXPECT_EQ(s.Clears, tl->SortClears - before) << s.Ex << " " << s.Bit << " " << s.On;
  }
}

TEST_F(TreeListInputCore, NestedUpdatesLayOutOnceAtTheOutermostEnd) {
  MakeList(2, 2, 100);
  const int passes = list_->LayoutPassCount();
  list_->BeginUpdate();
  list_->BeginUpdate();
  list_->Add()->SetString(0, u"a");
  list_->BeginUpdate();
  list_->Add()->SetString(0, u"b");
  list_->EndUpdate();
  list_->EndUpdate();
  // The depth ran 1, 2, 3 and is back at 1 here, so two nodes have been added without a layout
  // pass. The last EndUpdate brings it to 0 and makes exactly one.
  EXPECT_EQ(passes, list_->LayoutPassCount());
  list_->EndUpdate();
  EXPECT_EQ(passes + 1, list_->LayoutPassCount());
  EXPECT_EQ(4, list_->GetAbsoluteCount());
}

TEST_F(TreeListInputCore, NestedSelectionBracketsReportAChangedCountOnce) {
  TTestTreeList* tl = MakeTreeList();
  tl->StoresSelection = true;
  TdxTreeListNode* a = AddText(tl, nullptr, "a");
  TdxTreeListNode* b = AddText(tl, nullptr, "b");
  int reports = 0;
  tl->OnSelectedCountChange = [&](TObject*) { ++reports; };
  tl->BeginSelection();
  tl->BeginSelection();
  tl->SetNodeSelected(a, true);
  tl->SetNodeSelected(b, true);
  tl->EndSelection();
  EXPECT_EQ(0, reports);
  tl->EndSelection();
  EXPECT_EQ(1, reports);
  // Within this bracket the count goes 2, 1, 2. It ends where it began, so no second report is
  // due.
  tl->BeginSelection();
  tl->SetNodeSelected(a, false);
  tl->SetNodeSelected(a, true);
  tl->EndSelection();
  EXPECT_EQ(1, reports);
}

TEST_F(TreeListInputCore, TheFirstNodeAddedIsTopAndFocusedAndClearingForgetsEverything) {
  TTestTreeList* tl = MakeTreeList();
  TdxTreeListNode* first = AddText(tl, nullptr, "first");
  EXPECT_EQ(first, tl->TopVisibleNode());
  EXPECT_EQ(first, tl->FocusedNode());
  AddText(tl, first, "child");
  first->SetExpanded(true);
  // Focus sits on a child when the list is cleared, so forgetting only root nodes would leave a
  // stale focus.
  tl->SetFocusedNode(first->GetFirstChild(), 0, true);
  // These nodes are created but never added to the tree; ClearNodes has to empty this separate
  // store as well.
  tl->PendingNodes().push_back(tl->CreateNode());
  tl->PendingNodes().push_back(tl->CreateNode());
  tl->ClearNodes();
  EXPECT_TRUE(tl->PendingNodes().empty());
  EXPECT_EQ(nullptr, tl->FocusedNode());
  EXPECT_EQ(nullptr, tl->TopVisibleNode());
  EXPECT_EQ(0, tl->GetAbsoluteCount());
  // A cleared list must act like a new one: the next node becomes top and focused again.
  TdxTreeListNode* again = AddText(tl, nullptr, "again");
  EXPECT_EQ(again, tl->FocusedNode());
  EXPECT_EQ(again, tl->TopVisibleNode());
}

TEST_F(TreeListInputCore, AnImageListFreedUnderTheListIsForgottenAndTheRowsLaidOutAgain) {
  MakeList(2, 3, 100);
  auto* images = new TImageList(Form());
  images->SetWidth(16);
  images->SetHeight(16);
  list_->SetImages(images);
  Pump();
  const int passes = list_->LayoutPassCount();
  delete images;
  EXPECT_EQ(nullptr, list_->Images());
  // Read before any Pump, so the new layout must not wait for messages to be handled.
  EXPECT_GT(list_->LayoutPassCount(), passes);
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

}  // namespace
