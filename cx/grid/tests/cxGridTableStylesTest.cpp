// Styles of the table view over the people grid: a column's Content, Header and Footer slots and
// style events colour its cells, header and footer cell over the view's slots and fall back on the
// view's parameters value by value; a table view style sheet fills the view's empty slots, repaints
// its users when it changes and lets go of them when freed; both travel in a form file.
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxGridTableViewStyleSheet.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/classes/Published.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Colors.h"

#include <algorithm>
#include <functional>

// Checks table view styles at three levels: pixels read from the shown grid, parameters asked of
// the style objects, and form text written and read back. A value is looked for in the column's
// event, the column's slot, the view's event and slot, the view's style sheet with any sheet
// behind it, and at last the painter's defaults. The fixture makes its styles and sheets in one
// repository and turns off what would paint over their colours. Tests that read pixels must show
// the rows first, and pump messages after a change.
class CxGridTableStylesTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    repository_ = new TcxStyleRepository(form_);
    view_->OptionsView()->SetFooter(true);
    // Themed headers and footers draw the theme's face, not the style's colour.
    grid_->LookAndFeel()->SetNativeStyle(false);
    // No filter buttons over the headers' colour; footer cells show only for a summary.
    view_->OptionsCustomize()->SetColumnFiltering(false);
    // Both columns get a count because FooterColour reads the footer cells of both.
    for (const char16_t* field : {u"SURNAME", u"CITY"}) {
      TcxDataSummaryItem* count = view_->DataController()->Summary()->FooterSummaryItems()->Add();
      count->SetItemLink(Column(field));
      count->SetKind(skCount);
    }
  }

  // clDefault stands for "no value here": a style made with a colour alone leaves the text colour
  // to the next level, and one given clDefault as its colour leaves the colour open.
  TcxStyle* NewStyle(TColor AColor, TColor ATextColor = clDefault) {
    auto* style = static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass()));
    style->SetColor(AColor);
    style->SetTextColor(ATextColor);
    return style;
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  // The position among the shown columns, not the column's own index. Header and footer items are
  // both looked up by it.
  int VisibleIndex(const char16_t* AFieldName) { return ViewInfo()->HeaderViewInfo()->VisibleIndexOf(Column(AFieldName)); }
  // A point inside an element, right of its text and clear of its borders.
  TColor Inside(const RECT& R) { return ScreenPixel(view_->Site(), R.right - 5, (R.top + R.bottom) / 2); }
  // The cell's rectangle is put together from the left and right of the header item and the top
  // and bottom of the row. ARow counts the row items of the view info.
  TColor CellColour(int ARow, const char16_t* AFieldName) {
    const RECT column = ViewInfo()->HeaderViewInfo()->Items(VisibleIndex(AFieldName))->Bounds;
    const RECT row = ViewInfo()->RowsViewInfo()->Items(ARow)->Bounds;
    return Inside(RECT{column.left, row.top, column.right, row.bottom});
  }
  TColor HeaderColour(const char16_t* AFieldName) {
    return Inside(ViewInfo()->HeaderViewInfo()->Items(VisibleIndex(AFieldName))->Bounds);
  }
  TColor FooterColour(const char16_t* AFieldName) {
    return Inside(ViewInfo()->FooterViewInfo()->Items(VisibleIndex(AFieldName))->Bounds);
  }
  // Pixels come back as plain RGB, while colour constants and the painter's defaults may be system
  // colours, so expected values are converted before comparing.
  static TColor Rgb(TColor AColor) { return ColorToRGB(AColor); }
  TcxGridTableViewStyleSheet* NewSheet() {
    return static_cast<TcxGridTableViewStyleSheet*>(
        repository_->CreateStyleSheet(TcxGridTableViewStyleSheet::StaticClass()));
  }

  TcxStyleRepository* repository_ = nullptr;
};

// SURNAME has styles of its own and CITY has none, so each check on one column has its counterpart
// on the other.
TEST_F(CxGridTableStylesTest, ColumnSlotsAndEventsColourItsCellsHeaderAndFooterOverTheViews) {
  view_->Styles()->SetContent(NewStyle(clSilver));
  view_->Styles()->SetHeader(NewStyle(clGray));
  view_->Styles()->SetFooter(NewStyle(clTeal));
  TcxGridColumnStyles* surname = Column(u"SURNAME")->Styles();
  surname->SetContent(NewStyle(clYellow));
  surname->SetHeader(NewStyle(clRed));
  surname->SetFooter(NewStyle(clAqua));
  ShowPlainRows(40, 120, 100, 300, 200);

  EXPECT_EQ(CellColour(1, u"SURNAME"), Rgb(clYellow));
  EXPECT_EQ(CellColour(3, u"SURNAME"), Rgb(clYellow));
  EXPECT_EQ(CellColour(1, u"CITY"), Rgb(clSilver)) << "a column without styles keeps the view's";
  EXPECT_EQ(HeaderColour(u"SURNAME"), Rgb(clRed));
  EXPECT_EQ(HeaderColour(u"CITY"), Rgb(clGray));
  EXPECT_EQ(FooterColour(u"SURNAME"), Rgb(clAqua));
  EXPECT_EQ(FooterColour(u"CITY"), Rgb(clTeal));
  EXPECT_TRUE(KeepCheckedScreen("slots"));

  // The events choose per record and column, over the column's slots.
  TcxStyle* picked = NewStyle(clLime);
  TcxStyle* header = NewStyle(clFuchsia);
  TcxStyle* footer = NewStyle(clNavy);
  // Collects the item of each call, to prove at the end that no other column's cells reached this
  // handler.
  std::vector<TcxCustomGridTableItem*> askedItems;
  surname->OnGetContentStyle = [&](TcxCustomGridTableView* Sender, TcxCustomGridRecord* ARecord,
                                   TcxCustomGridTableItem* AItem, TcxStyle*& AStyle) {
    EXPECT_EQ(Sender, view_);
    askedItems.push_back(AItem);
    // For other records the style is left as it came, so row 3 stays yellow from the slot while
    // row 2 turns lime.
    if (ARecord->Index() == 2) AStyle = picked;
  };
  surname->OnGetHeaderStyle = [&](TcxGridTableView* Sender, TcxGridColumn* AColumn, TcxStyle*& AStyle) {
    EXPECT_EQ(Sender, view_);
    EXPECT_EQ(AColumn, Column(u"SURNAME"));
    AStyle = header;
  };
  surname->OnGetFooterStyle = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem* AItem,
                                  TcxStyle*& AStyle) {
    EXPECT_EQ(AItem, Column(u"SURNAME"));
    AStyle = footer;
  };
  // The handlers were assigned after the rows had been shown, so the view is told to lay out again
  // and ask them.
  view_->LayoutChanged();
  Pump();
  EXPECT_EQ(CellColour(2, u"SURNAME"), Rgb(clLime));
  EXPECT_EQ(CellColour(3, u"SURNAME"), Rgb(clYellow));
  EXPECT_EQ(CellColour(2, u"CITY"), Rgb(clSilver)) << "only the column's own cells ask its event";
  EXPECT_EQ(HeaderColour(u"SURNAME"), Rgb(clFuchsia));
  EXPECT_EQ(FooterColour(u"SURNAME"), Rgb(clNavy));
  // On an empty list the count below would be 0 of 0 and pass without a single call.
  ASSERT_FALSE(askedItems.empty());
  EXPECT_EQ(std::count(askedItems.begin(), askedItems.end(), Column(u"SURNAME")),
            static_cast<long>(askedItems.size()));
  EXPECT_TRUE(KeepCheckedScreen("events"));
}

// Asks the style objects for their parameters without reading pixels, which also allows comparing
// fonts and the case without a record. The column's answer must combine its own text colour with
// the colour and font the view gives for the same element.
TEST_F(CxGridTableStylesTest, EachValueFallsBackOnTheViewsParamsForTheSameElement) {
  ShowPlainRows(40, 120, 100, 300, 200);
  TcxGridColumn* surname = Column(u"SURNAME");
  TcxGridTableViewStyles* viewStyles = view_->Styles();
  TcxCustomGridRecord* record = view_->ViewData()->Records(1);
  // Colours only in the view's slots or the view's events, text colours only in the column's slots.
  viewStyles->SetContent(NewStyle(clSilver));
  viewStyles->SetHeader(NewStyle(clGray));
  viewStyles->SetFooter(NewStyle(clTeal));
  surname->Styles()->SetContent(NewStyle(clDefault, clMaroon));
  surname->Styles()->SetHeader(NewStyle(clDefault, clMaroon));
  surname->Styles()->SetFooter(NewStyle(clDefault, clMaroon));
  TcxStyle* viewEvent = NewStyle(clOlive);
  viewStyles->OnGetContentStyle = [&](TcxCustomGridTableView*, TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem,
                                      TcxStyle*& AStyle) {
    // The record is tested too, so content asked for without a record skips the event and falls to
    // the view's slot: silver, where record 1 gets olive.
    if (ARecord && AItem == surname) AStyle = viewEvent;
  };

  struct Case {
    const char* element;
    std::function<void(TcxStyleParams&)> column;
    std::function<void(TcxStyleParams&)> view;
    TColor colour;
  };
  // Each case pairs the column's call with the view's call for the same element and column. The
  // colour can come only from the view, since the column's styles have none.
  const Case cases[] = {
      {"content of a record", [&](auto& P) { surname->Styles()->GetContentParams(record, P); },
       [&](auto& P) { viewStyles->GetContentParams(record, surname, P); }, clOlive},
      {"content of no record", [&](auto& P) { surname->Styles()->GetContentParams(nullptr, P); },
       [&](auto& P) { viewStyles->GetContentParams(nullptr, surname, P); }, clSilver},
      {"header", [&](auto& P) { surname->Styles()->GetHeaderParams(P); },
       [&](auto& P) { viewStyles->GetHeaderParams(surname, P); }, clGray},
      {"footer", [&](auto& P) { surname->Styles()->GetFooterParams(nullptr, P); },
       [&](auto& P) { viewStyles->GetFooterParams(nullptr, surname, P); }, clTeal},
  };
  for (const Case& c : cases) {
    // Fresh parameters for each case, so that nothing from the element before can pass for a
    // result.
    TcxStyleParams own, views;
    c.column(own);
    c.view(views);
    EXPECT_EQ(own.Color, c.colour) << c.element;
    EXPECT_EQ(own.TextColor, clMaroon) << c.element;
    // No style here sets a font, so the column must pass on the very font the view answers with.
    // The check after it rules out that both are merely null.
    EXPECT_EQ(own.Font, views.Font) << c.element;
    EXPECT_NE(own.Font, nullptr) << c.element;
  }

  // With empty slots on both sides the painter's defaults come through.
  surname->Styles()->SetHeader(nullptr);
  // The view's header slot has to be emptied as well, or its gray would still be found before the
  // painter's colour.
  viewStyles->SetHeader(nullptr);
  TcxStyleParams header;
  surname->Styles()->GetHeaderParams(header);
  EXPECT_EQ(header.Color, view_->LookAndFeelPainter()->GetDefaultHeaderColor());
  EXPECT_EQ(header.TextColor, view_->LookAndFeelPainter()->GetDefaultHeaderTextColor());
}

// No width is set on the column, so Width() is computed, and a larger font in the content slot has
// to change it without any painting.
TEST_F(CxGridTableStylesTest, ABoundColumnsDefaultWidthIsMeasuredInItsContentFont) {
  const int before = Column(u"SURNAME")->Width();
  TcxStyle* large = NewStyle(clDefault);
  large->Font()->SetName(kFixedTestFontName);
  // A negative height gives the size of the characters themselves, here 32 pixels, without the
  // font's internal leading.
  large->Font()->SetHeight(-32);
  Column(u"SURNAME")->Styles()->SetContent(large);
  EXPECT_GT(Column(u"SURNAME")->Width(), before);
}

TEST_F(CxGridTableStylesTest, AssignCopiesTheSlotsAndTheHandlers) {
  TcxGridColumnStyles* source = Column(u"SURNAME")->Styles();
  TcxStyle* content = NewStyle(clYellow);
  TcxStyle* header = NewStyle(clRed);
  TcxStyle* footer = NewStyle(clAqua);
  source->SetContent(content);
  source->SetHeader(header);
  source->SetFooter(footer);
  int calls = 0;
  // The handlers add 1, 10 and 100, so the sum tells which of them ran: 111 is once each, while a
  // header handler run twice and a missing footer handler would give 21.
  source->OnGetContentStyle = [&](auto*, auto*, auto*, TcxStyle*&) { calls += 1; };
  source->OnGetHeaderStyle = [&](auto*, auto*, TcxStyle*&) { calls += 10; };
  source->OnGetFooterStyle = [&](auto*, auto*, auto*, TcxStyle*&) { calls += 100; };

  TcxGridDBColumn* target = view_->CreateColumn();
  // The whole column is assigned, not its styles, so this also covers that a column takes its
  // styles along.
  target->Assign(Column(u"SURNAME"));
  TcxGridColumnStyles* copied = target->Styles();
  // The slots refer to the same style objects; styles are shared, not duplicated.
  EXPECT_EQ(copied->Content(), content);
  EXPECT_EQ(copied->Header(), header);
  EXPECT_EQ(copied->Footer(), footer);
  TcxStyleParams params;
  copied->GetContentParams(view_->ViewData()->Records(1), params);
  copied->GetHeaderParams(params);
  copied->GetFooterParams(nullptr, params);
  EXPECT_EQ(calls, 111) << "each copied handler ran once";

  // Freeing a style empties the slot that holds it.
  delete header;
  // Source and copy held the same style, so its deletion must reach both slots, or one would keep
  // a dangling pointer.
  EXPECT_EQ(copied->Header(), nullptr);
  EXPECT_EQ(source->Header(), nullptr);
}

TEST_F(CxGridTableStylesTest, ASheetColoursTheViewWhereItsOwnSlotsAreEmptyUntilItIsFreed) {
  TcxGridTableViewStyleSheet* sheet = NewSheet();
  sheet->Styles()->SetHeader(NewStyle(clRed));
  sheet->Styles()->SetContent(NewStyle(clYellow));
  sheet->Styles()->SetFooter(NewStyle(clAqua));
  // The only slot filled on both sides, to show which one wins; header and content are left to the
  // sheet.
  view_->Styles()->SetFooter(NewStyle(clTeal));
  view_->Styles()->SetStyleSheet(sheet);
  EXPECT_EQ(view_->Styles()->StyleSheet(), sheet);
  // The sheet counts the view as its user, and it is its users that it repaints and releases.
  EXPECT_EQ(sheet->UserCount(), 1);
  ShowPlainRows(40, 120, 100, 300, 200);
  EXPECT_EQ(HeaderColour(u"CITY"), Rgb(clRed));
  EXPECT_EQ(CellColour(1, u"CITY"), Rgb(clYellow));
  EXPECT_EQ(FooterColour(u"CITY"), Rgb(clTeal)) << "the view's own slot wins over the sheet's";
  EXPECT_TRUE(KeepCheckedScreen("sheet"));

  // A change in the sheet reaches the view's screen by itself.
  sheet->Styles()->SetHeader(NewStyle(clFuchsia));
  Pump();
  EXPECT_EQ(HeaderColour(u"CITY"), Rgb(clFuchsia));
  sheet->Styles()->Content()->SetColor(clLime);
  Pump();
  EXPECT_EQ(CellColour(1, u"CITY"), Rgb(clLime));
  EXPECT_TRUE(KeepCheckedScreen("changed sheet"));

  // With the sheet gone, the header and content slots have nothing behind them and the painter's
  // defaults show.
  delete sheet;
  Pump();
  EXPECT_EQ(view_->Styles()->StyleSheet(), nullptr);
  EXPECT_EQ(HeaderColour(u"CITY"), Rgb(view_->LookAndFeelPainter()->GetDefaultHeaderColor()));
  EXPECT_EQ(CellColour(1, u"CITY"), Rgb(view_->LookAndFeelPainter()->GetDefaultContentColor()));
  EXPECT_TRUE(KeepCheckedScreen("freed sheet"));
}

TEST_F(CxGridTableStylesTest, SheetsOfAnotherStylesClassOrClosingACycleAreRefused) {
  // This sheet lacks the table view's styles, so the view refuses it without an error and stays
  // without a sheet.
  auto* plain = repository_->CreateStyleSheet(TcxCustomStyleSheet::StaticClass());
  view_->Styles()->SetStyleSheet(plain);
  EXPECT_EQ(view_->Styles()->StyleSheet(), nullptr);

  TcxGridTableViewStyleSheet* first = NewSheet();
  TcxGridTableViewStyleSheet* second = NewSheet();
  first->Styles()->SetStyleSheet(second);
  // first already leads to second. Accepting this link would close a circle, and a search from
  // sheet to sheet for a filled slot would never end.
  second->Styles()->SetStyleSheet(first);
  EXPECT_EQ(second->Styles()->StyleSheet(), nullptr);
  // A sheet can't follow itself either, and the refused call leaves the earlier link to second in
  // place.
  first->Styles()->SetStyleSheet(first);
  EXPECT_EQ(first->Styles()->StyleSheet(), second);

  // A chain serves the view from its far end.
  TcxStyle* header = NewStyle(clRed);
  // Only the far sheet has a header. The view's Header() goes through first to second, so it
  // returns the style in effect and not just the view's own slot.
  second->Styles()->SetHeader(header);
  view_->Styles()->SetStyleSheet(first);
  EXPECT_EQ(view_->Styles()->StyleSheet(), first);
  EXPECT_EQ(view_->Styles()->Header(), header);
}

namespace {

// The form that is written and read back. Its pointers are filled by component name on reading,
// apart from the sheets, which have to be looked up.
class TSheetTestForm : public TForm {
  TRENVIK_CLASS(TSheetTestForm, TForm);

 public:
  explicit TSheetTestForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxGrid* Grid1 = nullptr;
  TcxGridDBTableView* Grid1DBTableView1 = nullptr;
  TcxGridDBColumn* Grid1DBTableView1NAME = nullptr;
  TcxStyleRepository* StyleRepository1 = nullptr;
  TcxStyle* HeaderStyle = nullptr;
  TcxStyle* ContentStyle = nullptr;
  // No fields for the sheets: their class must come from the class registry.
  TcxGridTableViewStyleSheet* Sheet(const char16_t* AName) {
    // Gives null both when no component has that name and when it is of another class, so the null
    // checks in the test cover both.
    return dynamic_cast<TcxGridTableViewStyleSheet*>(FindComponent(AName));
  }
};

}  // namespace

// As the reader matches by name, each string must equal the name the test gives the component.
TRENVIK_PUBLISHED(TSheetTestForm) {
  P.Field("Grid1", &TSheetTestForm::Grid1);
  P.Field("Grid1DBTableView1", &TSheetTestForm::Grid1DBTableView1);
  P.Field("Grid1DBTableView1NAME", &TSheetTestForm::Grid1DBTableView1NAME);
  P.Field("StyleRepository1", &TSheetTestForm::StyleRepository1);
  P.Field("HeaderStyle", &TSheetTestForm::HeaderStyle);
  P.Field("ContentStyle", &TSheetTestForm::ContentStyle);
}

using CxGridTableStylesStreamingTest = CxControlsTest;

// Builds a chain in which the view uses TableSheet with the header and TableSheet uses BaseSheet
// with the content. After reading, the view must reach both styles along the same chain, and the
// second form's text must equal the first.
TEST_F(CxGridTableStylesStreamingTest, SheetsAndColumnStylesReadBackAndTheViewWritesOnlyItsOwnSlots) {
  auto* source = new TSheetTestForm(nullptr);
  forms_.push_back(source);
  source->SetName(S("SheetForm"));
  auto* repository = new TcxStyleRepository(source);
  repository->SetName(S("StyleRepository1"));
  auto newStyle = [&](const char16_t* AName, TColor AColor) {
    // The form is the owner, because published fields and FindComponent look among the form's own
    // components.
    auto* style = static_cast<TcxStyle*>(repository->CreateStyleWithOwner(TcxStyle::StaticClass(), source));
    style->SetName(AName);
    style->SetColor(AColor);
    return style;
  };
  auto newSheet = [&](const char16_t* AName) {
    auto* sheet = static_cast<TcxGridTableViewStyleSheet*>(
        repository->CreateStyleSheetWithOwner(TcxGridTableViewStyleSheet::StaticClass(), source));
    sheet->SetName(AName);
    return sheet;
  };
  TcxStyle* header = newStyle(u"HeaderStyle", clRed);
  TcxStyle* content = newStyle(u"ContentStyle", clYellow);
  TcxGridTableViewStyleSheet* base = newSheet(u"BaseSheet");
  base->Styles()->SetContent(content);
  TcxGridTableViewStyleSheet* table = newSheet(u"TableSheet");
  table->SetCaption(S("Plain table"));
  table->Styles()->SetHeader(header);
  table->Styles()->SetStyleSheet(base);
  TcxGridDBTableView* view = AddNamedGridWithView(source);
  view->Styles()->SetStyleSheet(table);
  // The one slot the view fills itself; it must be written with the view, unlike those it gets
  // from the sheets.
  view->Styles()->SetGroup(content);
  TcxGridDBColumn* name = view->CreateColumn();
  name->SetName(S("Grid1DBTableView1NAME"));
  // The two styles are crossed over on the column: its lines read Header = ContentStyle and Footer
  // = HeaderStyle, so they add nothing to the counts of the exact lines searched for below.
  name->Styles()->SetHeader(content);
  name->Styles()->SetFooter(header);

  const String text = FormText(source);
  EXPECT_TRUE(Has(text, u"TableSheet: TcxGridTableViewStyleSheet")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"StyleSheet = TableSheet"));
  EXPECT_TRUE(Has(text, u"Caption = 'Plain table'"));
  // Each search starts one character after the last hit, so the loop moves on and ends when
  // nothing more is found.
  auto occurrences = [&](const char16_t* ALine) {
    int count = 0;
    for (size_t at = text.find(ALine); at != String::npos; at = text.find(ALine, at + 1)) ++count;
    return count;
  };
  // The one hit is TableSheet's own slot. Since the view's Header() also returns this style, a
  // writer that stored the getter's result would produce a second line and tie the view to the
  // style directly.
  EXPECT_EQ(occurrences(u"Header = HeaderStyle"), 1) << "the view does not write what its sheet gives";
  EXPECT_EQ(occurrences(u"Content = ContentStyle"), 1);

  auto* target = new TSheetTestForm(nullptr);
  forms_.push_back(target);
  ReadFormText(text, target);
  TcxGridTableViewStyleSheet* readTable = target->Sheet(u"TableSheet");
  TcxGridTableViewStyleSheet* readBase = target->Sheet(u"BaseSheet");
  // The sheets have no field on the form, so a missing one shows only here, before the pointers
  // are used.
  ASSERT_NE(readTable, nullptr);
  ASSERT_NE(readBase, nullptr);
  ASSERT_NE(target->Grid1DBTableView1, nullptr);
  ASSERT_NE(target->Grid1DBTableView1NAME, nullptr);
  EXPECT_EQ(readTable->StyleRepository(), target->StyleRepository1);
  EXPECT_EQ(readTable->Caption(), S("Plain table"));
  EXPECT_EQ(readTable->Styles()->Header(), target->HeaderStyle);
  EXPECT_EQ(readTable->Styles()->StyleSheet(), readBase);
  TcxGridTableViewStyles* readStyles = target->Grid1DBTableView1->Styles();
  EXPECT_EQ(readStyles->StyleSheet(), readTable);
  // Nothing was written for this slot on the view, so the style can only come from TableSheet.
  EXPECT_EQ(readStyles->Header(), target->HeaderStyle);
  EXPECT_EQ(readStyles->Content(), target->ContentStyle) << "through the sheet's own sheet";
  EXPECT_EQ(readStyles->Group(), target->ContentStyle) << "the view's own part slot";
  EXPECT_EQ(target->Grid1DBTableView1NAME->Styles()->Header(), target->ContentStyle);
  EXPECT_EQ(target->Grid1DBTableView1NAME->Styles()->Footer(), target->HeaderStyle);
  // Comparing whole texts also covers what has no check of its own above, such as the colours of
  // the styles.
  EXPECT_EQ(FormText(target), text);
}
