// Header and footer alignments of the SQLite people's columns on a shown form: where the caption
// and the summary are drawn, checked on the screen's pixels, and how the settings travel through
// the form file and Assign.
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

#include <string>

class CxGridItemAlignmentsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    // Neither filter buttons nor sorting marks share the text areas.
    view_->OptionsCustomize()->SetColumnFiltering(false);
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridColumnHeaderViewInfo* HeaderCell(const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)));
  }
  TcxGridColumnHeaderViewInfo* FooterCell(const char16_t* AFieldName) {
    return ViewInfo()->FooterViewInfo()->Items(ViewInfo()->HeaderViewInfo()->VisibleIndexOf(Column(AFieldName)));
  }
  // The smallest rectangle around the pixels of R that differ from its top-left corner's colour;
  // empty when R shows nothing but that colour.
  RECT Ink(const RECT& R) {
    const TColor background = ScreenPixel(view_->Site(), R.left, R.top);
    RECT ink{R.right, R.bottom, R.left, R.top};
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x) {
        if (ScreenPixel(view_->Site(), x, y) == background) continue;
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
    return ink;
  }
  // Where the ink lies in R along one axis: 0 at the start, 1 in the middle, 2 at the end.
  static int Place(LONG AInkStart, LONG AInkEnd, LONG AStart, LONG AEnd) {
    const LONG before = AInkStart - AStart, after = AEnd - AInkEnd;
    if (std::abs(before - after) <= 2) return 1;
    return before < after ? 0 : 2;
  }
  static int HorzPlace(const RECT& AInk, const RECT& R) { return Place(AInk.left, AInk.right, R.left, R.right); }
  static int VertPlace(const RECT& AInk, const RECT& R) { return Place(AInk.top, AInk.bottom, R.top, R.bottom); }
};

TEST_F(CxGridItemAlignmentsTest, TheHeaderDrawsTheCaptionWhereItsAlignmentsSay) {
  // The ID column's header in a large font makes the header three lines of the others high.
  auto* repository = new TcxStyleRepository(form_);
  auto* large = static_cast<TcxStyle*>(repository->CreateStyleWithOwner(TcxStyle::StaticClass(), form_));
  large->SetFont(grid_->Font());
  large->Font()->SetHeight(-64);
  view_->Styles()->OnGetHeaderStyle = [&](TcxGridTableView*, TcxGridColumn* AColumn, TcxStyle*& AStyle) {
    if (AColumn == Column(u"ID")) AStyle = large;
  };
  Column(u"SURNAME")->SetCaption(u"Nm");
  ShowPlainRows(40, 140, 80, 360, 240);
  const RECT text = HeaderCell(u"SURNAME")->TextAreaBounds;
  const int lineHeight = HeaderCell(u"SURNAME")->TextHeightWithOffset();
  ASSERT_GT(text.bottom - text.top, 2 * lineHeight) << "room to place one line top, centre or bottom";

  struct Case {
    const char* name;
    bool assign;
    TAlignment horz;
    TcxAlignmentVert vert;
    int horzPlace, vertPlace;
  };
  const Case cases[] = {
      {"defaults", false, taLeftJustify, vaTop, 0, 0},
      {"right bottom", true, taRightJustify, vaBottom, 2, 2},
      {"centre centre", true, taCenter, vaCenter, 1, 1},
      {"left centre", true, taLeftJustify, vaCenter, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.assign) {
      Column(u"SURNAME")->SetHeaderAlignmentHorz(c.horz);
      Column(u"SURNAME")->SetHeaderAlignmentVert(c.vert);
    }
    Pump();
    const RECT ink = Ink(HeaderCell(u"SURNAME")->TextAreaBounds);
    ASSERT_LT(ink.left, ink.right) << "the caption is drawn";
    EXPECT_EQ(HorzPlace(ink, text), c.horzPlace);
    EXPECT_EQ(VertPlace(ink, text), c.vertPlace);
    EXPECT_TRUE(KeepCheckedScreen(c.name));
  }
}

TEST_F(CxGridItemAlignmentsTest, AFooterCellDrawsItsSummaryWhereTheFooterAlignmentSays) {
  TcxDataSummaryItem* count = view_->DataController()->Summary()->FooterSummaryItems()->Add();
  count->SetItemLink(Column(u"SURNAME"));
  count->SetKind(skCount);
  view_->OptionsView()->SetFooter(true);
  ShowPlainRows(40, 140, 80, 360, 240);
  auto* cell = static_cast<TcxGridFooterCellViewInfo*>(FooterCell(u"SURNAME"));
  ASSERT_TRUE(cell->GetVisible());
  const RECT text = cell->GetTextAreaBounds();

  // Unassigned, the alignment is the editor's default one: its field's, a string field's is left.
  EXPECT_EQ(Column(u"SURNAME")->FooterAlignmentHorz(), taLeftJustify);
  EXPECT_EQ(HorzPlace(Ink(text), text), 0);
  EXPECT_TRUE(KeepCheckedScreen("default"));
  people_->FieldByName(u"SURNAME")->SetAlignment(taRightJustify);
  Pump();
  EXPECT_EQ(Column(u"SURNAME")->FooterAlignmentHorz(), taRightJustify) << "follows the editor until assigned";
  EXPECT_EQ(HorzPlace(Ink(text), text), 2);

  Column(u"SURNAME")->SetFooterAlignmentHorz(taCenter);
  Pump();
  EXPECT_EQ(HorzPlace(Ink(text), text), 1);
  EXPECT_TRUE(KeepCheckedScreen("centre"));
  people_->FieldByName(u"SURNAME")->SetAlignment(taLeftJustify);
  EXPECT_EQ(Column(u"SURNAME")->FooterAlignmentHorz(), taCenter) << "assigned, it no longer follows the editor";
}

TEST_F(CxGridItemAlignmentsTest, TheFormFileCarriesAssignedAlignmentsOnlyAndAssignCopiesThem) {
  TcxGridDBColumn* surname = Column(u"SURNAME");
  TcxGridDBColumn* city = Column(u"CITY");
  surname->SetName(S("ColumnSurname"));
  city->SetName(S("ColumnCity"));
  surname->SetHeaderAlignmentHorz(taCenter);
  surname->SetHeaderAlignmentVert(vaBottom);
  surname->SetFooterAlignmentHorz(taRightJustify);
  // Assigned back to the defaults: nothing to write.
  city->SetHeaderAlignmentHorz(taRightJustify);
  city->SetHeaderAlignmentHorz(taLeftJustify);
  city->SetFooterAlignmentHorz(taLeftJustify);
  const String surnameText = FormText(surname);
  EXPECT_TRUE(Has(surnameText, u"HeaderAlignmentHorz = taCenter")) << StringToUtf8(surnameText);
  EXPECT_TRUE(Has(surnameText, u"HeaderAlignmentVert = vaBottom"));
  EXPECT_TRUE(Has(surnameText, u"FooterAlignmentHorz = taRightJustify"));
  const String cityText = FormText(city);
  EXPECT_FALSE(Has(cityText, u"Alignment")) << StringToUtf8(cityText);

  // A column read from the file.
  auto* read = new TcxGridDBColumn(nullptr);
  view_->AddItem(read);
  ReadFormText(surnameText, read);
  EXPECT_EQ(read->HeaderAlignmentHorz(), taCenter);
  EXPECT_EQ(read->HeaderAlignmentVert(), vaBottom);
  EXPECT_EQ(read->FooterAlignmentHorz(), taRightJustify);
  delete read;

  city->Assign(surname);
  EXPECT_EQ(city->HeaderAlignmentHorz(), taCenter);
  EXPECT_EQ(city->HeaderAlignmentVert(), vaBottom);
  EXPECT_EQ(city->FooterAlignmentHorz(), taRightJustify);
  EXPECT_TRUE(city->IsHeaderAlignmentVertStored());
  // From a column that assigned nothing, the defaults come back.
  surname->Assign(Column(u"ID"));
  EXPECT_EQ(surname->HeaderAlignmentHorz(), taLeftJustify);
  EXPECT_EQ(surname->HeaderAlignmentVert(), vaTop);
  EXPECT_FALSE(surname->IsHeaderAlignmentHorzStored());
  EXPECT_FALSE(surname->IsFooterAlignmentHorzStored());
}
