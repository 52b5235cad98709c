// Assign into a column that has settings of its own: what the source has at its defaults takes the
// target back to its defaults too (assigned flags included), the column's own settings and handlers
// come along, and a minimum below the target's lets a narrow width through.
#include <string>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

// Both tests copy a column of the fixture's view into a fresh column of a second view over the
// same data source, through Assign. The first gives the target settings of its own and leaves the
// source untouched; the second loads the source and leaves the target as created. Values are read
// back from the target straight after the call, with no layout or message pumping between. The
// handlers are proved by calling them on the target and collecting what they write.
class CxGridColumnAssignIntoSetColumnTest : public CxGridDBTableViewTest {};

// Values and stored flags are checked side by side because a value alone can hide a mistake: a
// target that took "Surname" as a caption of its own would read the same as one that fell back to
// its field's caption, and only IsCaptionAssigned tells them apart.
TEST_F(CxGridColumnAssignIntoSetColumnTest, DefaultsOfTheSourceClearTheTargetsOwnSettings) {
  TcxGridDBColumn* source = Column(u"SURNAME");
  auto* other = new TcxGridDBTableView(form_);
  other->DataController()->SetDataSource(source_);
  auto* target = other->CreateColumn();
  target->DataBinding()->SetFieldName(u"SURNAME");
  // From here to the incremental search switch each setter moves the target away from what is
  // expected after Assign, such as vaBottom against vaTop. Without that step a property skipped by
  // Assign would pass unnoticed.
  target->SetCaption(u"Own");
  target->SetHeaderAlignmentHorz(taCenter);
  target->SetHeaderAlignmentVert(vaBottom);
  target->SetFooterAlignmentHorz(taRightJustify);
  target->SetHidden(true);
  target->Options()->SetHorzSizing(false);
  target->Options()->SetIncSearch(false);

  target->Assign(source);
  EXPECT_FALSE(target->IsCaptionAssigned());
  EXPECT_EQ(StringToUtf8(target->Caption()), "Surname");
  EXPECT_EQ(target->HeaderAlignmentHorz(), taLeftJustify);
  EXPECT_FALSE(target->IsHeaderAlignmentHorzStored());
  EXPECT_EQ(target->HeaderAlignmentVert(), vaTop);
  EXPECT_FALSE(target->IsHeaderAlignmentVertStored());
  // The expected alignment is read from the source, so the check doesn't depend on which default
  // the footer has; the stored flag below shows that taRightJustify was really dropped.
  EXPECT_EQ(target->FooterAlignmentHorz(), source->FooterAlignmentHorz());
  EXPECT_FALSE(target->IsFooterAlignmentHorzStored());
  EXPECT_FALSE(target->Hidden());
  EXPECT_TRUE(target->Options()->HorzSizing());
  EXPECT_TRUE(target->Options()->IncSearch());
}

TEST_F(CxGridColumnAssignIntoSetColumnTest, ColumnSettingsAndHandlersComeAlong) {
  TcxGridDBColumn* source = Column(u"CITY");
  auto* repository = new TcxEditRepository(form_);
  TcxEditRepositoryItem* item = repository->CreateItem(TcxEditRepositoryTextItem::StaticClass());
  source->SetRepositoryItem(item);
  source->SetHeaderAlignmentVert(vaCenter);
  source->SetFooterAlignmentHorz(taCenter);
  source->SetHidden(true);
  source->Options()->SetHorzSizing(false);
  source->Options()->SetGrouping(false);
  source->Options()->SetMoving(false);
  source->Options()->SetIncSearch(false);
  source->Options()->SetShowEditButtons(isebAlways);
  // A minimum under the target's own lets the source's narrow width through.
  source->SetMinWidth(5);
  // 12 lies between the source's minimum of 5 and the fresh target's 20. A copy that clamped the
  // width against the target's old minimum would end at 20, so this number also tests that the
  // minimum comes along.
  source->SetWidth(12);
  // The handlers hold this string by reference, and so do their copies on the target, so they may
  // run only while this test body is alive.
  std::string fired;
  source->OnHeaderClick = [&](TObject*) { fired += "header "; };
  source->OnCustomDrawHeader = [&](TcxGridTableView*, TcxCanvas*, TcxGridColumnHeaderViewInfo*, bool&) { fired += "drawHeader "; };
  source->OnCustomDrawFooterCell = [&](TcxGridTableView*, TcxCanvas*, TcxGridColumnHeaderViewInfo*, bool&) {
    fired += "drawFooter ";
  };
  source->OnUserFiltering = [&](TcxGridColumn*, const Variant&, const String&) { fired += "userFiltering "; };
  source->OnGetFilterDisplayText = [&](TcxCustomGridTableItem*, const Variant&, String&) { fired += "filterText "; };
  source->OnGetFilterValues = [&](TcxCustomGridTableItem*, TcxDataFilterValueList*) { fired += "filterValues "; };
  source->OnCustomDrawCell = [&](TcxCustomGridTableView*, TcxCanvas*, TcxGridTableDataCellViewInfo*, bool&) {
    fired += "drawCell ";
  };
  source->Styles()->OnGetHeaderStyle = [&](TcxGridTableView*, TcxGridColumn*, TcxStyle*&) { fired += "headerStyle "; };

  auto* other = new TcxGridDBTableView(form_);
  other->DataController()->SetDataSource(source_);
  auto* target = other->CreateColumn();
  // The width case rests on this start value: with a minimum of 12 or less on the target, the
  // narrow width would get through even if the minimum were not copied.
  ASSERT_EQ(target->MinWidth(), 20);
  target->Assign(source);
  EXPECT_EQ(target->RepositoryItem(), item);
  EXPECT_EQ(target->HeaderAlignmentVert(), vaCenter);
  EXPECT_EQ(target->FooterAlignmentHorz(), taCenter);
  EXPECT_TRUE(target->Hidden());
  EXPECT_FALSE(target->Options()->HorzSizing());
  EXPECT_FALSE(target->Options()->Grouping());
  EXPECT_FALSE(target->Options()->Moving());
  EXPECT_FALSE(target->Options()->IncSearch());
  EXPECT_EQ(target->Options()->ShowEditButtons(), isebAlways);
  EXPECT_EQ(target->StoredMinWidth(), 5);
  // HorzSizing is off: the minimum reads as the width.
  EXPECT_EQ(target->Width(), 12);

  bool done = false;
  TcxStyle* style = nullptr;
  String text;
  // A handler that did not come along is skipped, not called, so its word is absent from the final
  // string and the failure message shows which one is lost. Null arguments are fine here because
  // these lambdas read none of their parameters.
  if (target->OnHeaderClick) target->OnHeaderClick(target);
  if (target->OnCustomDrawHeader) target->OnCustomDrawHeader(nullptr, nullptr, nullptr, done);
  if (target->OnCustomDrawFooterCell) target->OnCustomDrawFooterCell(nullptr, nullptr, nullptr, done);
  if (target->OnUserFiltering) target->OnUserFiltering(target, Variant(), String());
  if (target->OnGetFilterDisplayText) target->OnGetFilterDisplayText(target, Variant(), text);
  if (target->OnGetFilterValues) target->OnGetFilterValues(target, nullptr);
  if (target->OnCustomDrawCell) target->OnCustomDrawCell(nullptr, nullptr, nullptr, done);
  if (target->Styles()->OnGetHeaderStyle) target->Styles()->OnGetHeaderStyle(nullptr, target, style);
  // The words stand in the order of the calls above, so a handler copied into another one's place
  // shows up as well as a missing one.
  EXPECT_EQ(fired, "header drawHeader drawFooter userFiltering filterText filterValues drawCell headerStyle ");
}
