// A table view's drawing options written to a form file and read back: every value returns, the
// read grid draws what the written one drew, and sizes out of range in a file are clamped.
#include <gtest/gtest.h>

#include <string>

#include "cx/data/cxDataStorage.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridPreview.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Checks the round trip of a table view's drawing options through form text. MakeSource builds a
// form with a grid, FormText turns it into text, ReadFormText loads that text into an empty form,
// and ViewOf finds the view there by its component name. The text is taken before FillAndShow
// runs, so records are no part of the trip: each form is given the same rows afterwards, and only
// the options can make the two pictures differ. The second test alters the text in between, to
// feed the reader values outside the allowed ranges.
class CxGridDrawnOptionsFormFileTest : public CxGridTest {
 protected:
  // A form "OptionsForm" with grid "G" and its table view "V" of three named text columns.
  TForm* MakeSource() {
    TForm* source = MakeForm(40, 40, 460, 420);
    source->SetName(S("OptionsForm"));
    auto* grid = new TcxGrid(source);
    grid->SetName(S("G"));
    grid->SetParent(source);
    grid->SetBounds(0, 0, 440, 380);
    auto* view = new TcxGridTableView(source);
    view->SetName(S("V"));
    grid->AddChildComponent(view);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    for (int c = 0; c < 3; ++c) {
      TcxGridColumn* column = view->CreateColumn();
      // The columns become VC0, VC1 and VC2, captioned ColA, ColB and ColC. Names must be unique
      // within the form, and the preview's column can be found again by name on reading.
      column->SetName(String(u"VC") + String(1, static_cast<char16_t>(u'0' + c)));
      column->SetCaption(String(u"Col") + String(1, static_cast<char16_t>(u'A' + c)));
      column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
      column->SetWidth(c == 2 ? 150 : 90);
    }
    return source;
  }
  // Null when the form has no component V or it is of another type, so the tests assert the result
  // after reading a form.
  static TcxGridTableView* ViewOf(TForm* AForm) { return dynamic_cast<TcxGridTableView*>(AForm->FindComponent(u"V")); }
  static void FillAndShow(TForm* AForm) {
    TcxGridTableView* view = ViewOf(AForm);
    // North occurs twice, so grouping by the first column gives three groups, one of them with two
    // records. The last column mixes long, short and empty texts for the preview and the end
    // ellipsis.
    static const char16_t* const kTexts[4][3] = {{u"North", u"Anna", u"A remark long enough to be cut short"},
                                                 {u"North", u"Boris", u"Short"},
                                                 {u"South", u"Clara", u"Another remark that is long enough"},
                                                 {u"West", u"Dmitri", u""}};
    TcxCustomDataController* data = view->DataController();
    data->BeginUpdate();
    for (int c = 0; c < 3; ++c) data->ChangeValueTypeClass(c, TcxWideStringValueType::Class());
    data->SetRecordCount(4);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) data->SetValue(r, c, Variant(String(kTexts[r][c])));
    data->EndUpdate();
    AForm->Show();
    Pump();
    // Opens the groups, so that data rows and their previews are among the compared pixels.
    // Without grouping there is nothing to open.
    view->ViewData()->Expand(true);
    Pump();
  }
  // The first test repeats these values as its expectations, so change both together.
  static void SetOptions(TcxGridTableView* v) {
    TcxGridTableOptionsView* o = v->OptionsView();
    o->SetGridLines(glHorizontal);
    o->SetGridLineColor(clRed);
    o->SetRowSeparatorWidth(3);
    o->SetRowSeparatorColor(clBlue);
    o->SetIndicator(true);
    o->SetIndicatorWidth(20);
    o->SetFooter(true);
    o->SetGroupFooters(gfAlwaysVisible);
    o->SetNewItemRow(true);
    o->SetNewItemRowSeparatorWidth(8);
    o->SetNewItemRowSeparatorColor(clLime);
    o->SetCellEndEllipsis(true);
    v->Preview()->SetColumn(v->Columns(2));
    v->Preview()->SetVisible(true);
    v->Preview()->SetPlace(ppTop);
    v->Preview()->SetMaxLineCount(2);
    v->Preview()->SetLeftIndent(10);
    v->Columns(0)->SetGroupIndex(0);
  }
};

TEST_F(CxGridDrawnOptionsFormFileTest, ReadGridHasEveryValueAndDrawsAsTheWrittenOne) {
  TForm* source = MakeSource();
  SetOptions(ViewOf(source));
  const String text = FormText(source);
  TForm* copy = MakeForm(40, 40, 460, 420);
  ReadFormText(text, copy);
  TcxGridTableView* read = ViewOf(copy);
  ASSERT_NE(read, nullptr);
  TcxGridTableOptionsView* o = read->OptionsView();
  EXPECT_EQ(o->GridLines(), glHorizontal);
  EXPECT_EQ(o->GridLineColor(), clRed);
  EXPECT_EQ(o->RowSeparatorWidth(), 3);
  EXPECT_EQ(o->RowSeparatorColor(), clBlue);
  EXPECT_TRUE(o->Indicator());
  EXPECT_EQ(o->IndicatorWidth(), 20);
  EXPECT_TRUE(o->Footer());
  EXPECT_EQ(o->GroupFooters(), gfAlwaysVisible);
  EXPECT_TRUE(o->NewItemRow());
  EXPECT_EQ(o->NewItemRowSeparatorWidth(), 8);
  EXPECT_EQ(o->NewItemRowSeparatorColor(), clLime);
  EXPECT_TRUE(o->CellEndEllipsis());
  // The preview refers to a column, so the reader must link it to the copy's own third column and
  // not to the source's column of the same name.
  EXPECT_EQ(read->Preview()->Column(), read->Columns(2));
  EXPECT_TRUE(read->Preview()->Visible());
  EXPECT_EQ(read->Preview()->Place(), ppTop);
  EXPECT_EQ(read->Preview()->MaxLineCount(), 2);
  EXPECT_EQ(read->Preview()->LeftIndent(), 10);
  EXPECT_EQ(read->Columns(0)->GroupIndex(), 0);
  // Writing the copy again also catches a written property that the checks above do not name.
  EXPECT_EQ(FormText(copy), text) << "written again the same";

  FillAndShow(source);
  // Pixels and width are taken while the source exists, because it is deleted before the copy is
  // shown. Both forms have the same bounds, so they are shown one after the other and never cover
  // each other.
  const std::vector<TColor> written = SitePixels(ViewOf(source));
  const int width = ViewOf(source)->Site()->ClientWidth();
  Forget(source);
  delete source;
  Pump();
  FillAndShow(copy);
  EXPECT_EQ(PixelDifference(written, SitePixels(ViewOf(copy)), width), "none");
}

TEST_F(CxGridDrawnOptionsFormFileTest, SizesOutOfRangeInAFileAreClamped) {
  TForm* source = MakeSource();
  TcxGridTableView* view = ViewOf(source);
  // The widths must differ: "RowSeparatorWidth = 3" would also match inside
  // "NewItemRowSeparatorWidth = 3", and the edit could then hit the wrong line. With 8 there, it
  // cannot.
  view->OptionsView()->SetRowSeparatorWidth(3);
  view->OptionsView()->SetIndicatorWidth(20);
  view->OptionsView()->SetNewItemRowSeparatorWidth(8);
  view->Preview()->SetMaxLineCount(2);
  String text = FormText(source);
  const struct {
    const char16_t* Written;
    const char16_t* Edited;
  } edits[] = {{u"RowSeparatorWidth = 3", u"RowSeparatorWidth = -1"},
               {u"IndicatorWidth = 20", u"IndicatorWidth = -5"},
               {u"NewItemRowSeparatorWidth = 8", u"NewItemRowSeparatorWidth = 1"},
               {u"MaxLineCount = 2", u"MaxLineCount = -2147483648"}};
  for (const auto& e : edits) {
    const size_t at = text.find(e.Written);
    // Stops here if the writer left the property out or spelled it otherwise, as the replacement
    // below needs a valid position.
    ASSERT_NE(at, String::npos) << StringToUtf8(String(e.Written)) << " in\n" << StringToUtf8(text);
    text.replace(at, String(e.Written).size(), e.Edited);
  }
  TForm* copy = MakeForm(40, 40, 460, 420);
  ReadFormText(text, copy);
  TcxGridTableView* read = ViewOf(copy);
  ASSERT_NE(read, nullptr);
  // Negative widths become 0, while the new item row's separator has a minimum of 2, so 1 is
  // raised to 2. The line count is the smallest 32-bit integer, which has no positive counterpart,
  // and it must also end as 0.
  EXPECT_EQ(read->OptionsView()->RowSeparatorWidth(), 0);
  EXPECT_EQ(read->OptionsView()->IndicatorWidth(), 0);
  EXPECT_EQ(read->OptionsView()->NewItemRowSeparatorWidth(), 2);
  EXPECT_EQ(read->Preview()->MaxLineCount(), 0);
  FillAndShow(copy);
  EXPECT_GT(read->ViewInfo()->Bounds.bottom, 0) << "lays out and draws";
}

}  // namespace
