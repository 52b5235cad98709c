// The control's column set copied from another control, the default layout restored over bands and
// header rows, the header line count, and an image index an event answers.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLColumnSetsAndDefaultLayoutTest : public DxTreeListTest {};

TEST_F(DxTLColumnSetsAndDefaultLayoutTest, AssignedColumnsAreNewColumnsOfTheSameClassesAndNames) {
  auto* source = MakeTreeList();
  source->SetName(u"Source");
  auto* name = source->CreateColumn(TdxTreeListColumn::StaticClass());
  name->SetCaption(u"Фамилия");
  name->SetWidth(140);
  auto* phone = source->CreateColumnOf<TdxTreeListMaskColumn>();
  phone->SetEditMask(u"000-00-00");
  phone->SetName(u"Phone");

  auto* target = MakeTreeList();
  target->CreateColumn(TdxTreeListColumn::StaticClass(), target->Owner())->SetCaption(u"Old");
  TComponent* owner = target->Owner();  // the owner of the first column takes the new ones
  target->AssignColumns(source);
  ASSERT_EQ(target->GetColumnCount(), 2);
  TdxTreeListColumn* first = target->GetColumn(0);
  auto* second = dynamic_cast<TdxTreeListMaskColumn*>(target->GetColumn(1));
  ASSERT_NE(second, nullptr) << "the class is kept";
  EXPECT_EQ(first->Caption(), u"Фамилия");
  EXPECT_EQ(first->Width(), 140);
  EXPECT_EQ(second->EditMask(), u"000-00-00");
  EXPECT_EQ(first->Name(), u"SourceColumn1");
  EXPECT_EQ(second->Name(), u"Phone");
  EXPECT_EQ(first->Owner(), owner);
  EXPECT_EQ(owner->FindComponent(u"Phone"), second);
  EXPECT_EQ(source->GetColumnCount(), 2) << "the source keeps its own";
  EXPECT_NE(source->GetColumn(1), second);
}

TEST_F(DxTLColumnSetsAndDefaultLayoutTest, RestoringTheDefaultLayoutLeavesOneBandWithEveryColumn) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetHeaderPanelRowCount(2);
  tl->GetColumn(1)->SetRowIndex(1);
  tl->Bands()->Items(0)->SetVisible(false);
  ASSERT_FALSE(tl->DefaultLayout());
  tl->SetDefaultLayout(true);
  EXPECT_TRUE(tl->DefaultLayout());
  EXPECT_FALSE(tl->ShowBands());
  EXPECT_EQ(tl->HeaderPanelRowCount(), 1);
  ASSERT_EQ(tl->Bands()->Count(), 1);
  EXPECT_TRUE(tl->Bands()->Items(0)->Visible());
  for (int i = 0; i < tl->GetColumnCount(); ++i) {
    EXPECT_EQ(tl->GetColumn(i)->BandIndex(), 0) << i;
    EXPECT_EQ(tl->GetColumn(i)->RowIndex(), 0) << i;
  }
  EXPECT_EQ(tl->GetVisibleColumnCount(), 5);
  EXPECT_TRUE(tl->IsBandHeaderWidth());
}

// Each header row is as many header-font lines high as HeaderMinRowCount asks, at least one.
TEST_F(DxTLColumnSetsAndDefaultLayoutTest, HeaderRowsAreAsManyLinesHighAsAsked) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetShowBands(false);
  Pump();
  auto headerHeight = [&] {
    const RECT r = DrawInfo(tl).Areas.HeaderPanel;
    return r.bottom - r.top;
  };
  const int one = headerHeight();
  tl->SetHeaderMinRowCount(3);
  Pump();
  const int three = headerHeight();
  EXPECT_GT(three, one);
  tl->SetHeaderMinRowCount(2);
  Pump();
  const int two = headerHeight();
  EXPECT_EQ(three - two, two - one) << "one header-font line each";
  tl->SetHeaderMinRowCount(0);
  EXPECT_EQ(tl->HeaderMinRowCount(), 1);
  Pump();
  EXPECT_EQ(headerHeight(), one);
}

// An image index the event answers is the node's image; setting that same index stores nothing, and
// the node's own index shows again once the event is gone.
TEST_F(DxTLColumnSetsAndDefaultLayoutTest, AnImageIndexAnsweredByTheEventIsNotStoredAgain) {
  auto* tl = MakeThreeBands(600, 200);
  TdxTreeListNode* n = tl->GetItem(0);
  n->SetImageIndex(1);
  tl->OnGetImageIndex = [](TObject*, TdxTreeListNode*, int& Index) { Index = 4; };
  EXPECT_EQ(tl->GetImageIndex(n), 4);
  tl->SetImageIndex(n, 4);
  tl->OnGetImageIndex = nullptr;
  EXPECT_EQ(tl->GetImageIndex(n), 1) << "the answer already was 4: nothing stored";
  tl->SetImageIndex(n, 2);
  EXPECT_EQ(tl->GetImageIndex(n), 2);
}

}  // namespace

namespace {

// Lowered maximums take the counts down with them.
TEST_F(DxTLColumnSetsAndDefaultLayoutTest, LoweredMaximumsTakeTheRowCountsDown) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetBandRowCount(4);
  tl->SetHeaderPanelRowCount(4);
  ASSERT_EQ(tl->BandRowCount(), 4);
  ASSERT_EQ(tl->HeaderPanelRowCount(), 4);
  tl->SetBandMaxRowCount(2);
  tl->SetHeaderPanelMaxRowCount(0);
  EXPECT_EQ(tl->BandRowCount(), 2);
  EXPECT_EQ(tl->HeaderPanelMaxRowCount(), 1);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 1);
  tl->SetHeaderPanelRowCount(3);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 1);
}

// With the automatic header panel height the panel has as many rows as the shown columns use, the
// option stays on while the count follows, and a form keeps no count of its own; a count set by hand
// ends the option.
TEST_F(DxTLColumnSetsAndDefaultLayoutTest, TheAutomaticHeaderHeightFollowsTheShownColumns) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetHeaderPanelRowCount(3);
  tl->GetColumn(1)->SetRowIndex(1);  // band A: c0 in row 0, c1 in row 1
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoHeaderPanelHeight);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 2) << "asked at once";
  EXPECT_TRUE(tl->HasOptionEx(dxtlox::AutoHeaderPanelHeight));
  EXPECT_FALSE(tl->IsHeaderPanelRowCountStored());
  Pump();
  EXPECT_EQ(tl->GetBandHeaderRowCount(0), 2);
  tl->GetColumn(1)->SetVisible(false);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 1);
  EXPECT_TRUE(tl->HasOptionEx(dxtlox::AutoHeaderPanelHeight));
  tl->SetBandRowCount(2);
  EXPECT_EQ(tl->HeaderPanelRowCount(), 1) << "band rows leave the count to the columns";
  tl->SetHeaderPanelRowCount(3);
  EXPECT_FALSE(tl->HasOptionEx(dxtlox::AutoHeaderPanelHeight)) << "a count set by hand ends it";
  EXPECT_TRUE(tl->IsHeaderPanelRowCountStored());
}

}  // namespace
