// A lookup grid whose columns are all removed while it is shown over records: no header, no rows,
// and nothing but its background (no scroll bar over rows it cannot show); columns brought back
// show the rows and the scroll bar again.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/gdi/Font.h"
#include "platform/rtl/NumberText.h"

namespace cx_lookup_grid_without_columns_test {

class CxLookupGridWithoutColumnsTest : public CxControlsTest {};

TEST_F(CxLookupGridWithoutColumnsTest, PaintsOnlyItsBackgroundAndNoScrollBar) {
  TMemoryDataSet list(nullptr);
  list.AddFieldDef(u"ID", ftInteger);
  list.AddFieldDef(u"NAME", ftWideString, 20);
  for (int id = 1; id <= 30; ++id) list.AddRow({id, u"Name " + IntToStr(id)});
  list.Open();
  TDataSource source(nullptr);
  source.SetDataSet(&list);

  TForm* form = MakeForm(100, 100, 400, 300);
  auto* grid = Add<TcxLookupDBGrid>(form, 10, 10, 300, 200);
  grid->Font()->SetName(kFixedTestFontName);
  grid->Font()->SetHeight(-16);
  grid->SetColor(clWhite);
  grid->SetDataSource(&source);
  grid->SetKeyFieldNames(u"ID");
  grid->SetColumnsByFieldNames(u"NAME;ID");
  form->Show();
  Pump();
  ASSERT_TRUE(grid->VScrollBarVisible()) << "thirty rows do not fit";

  grid->Columns()->Clear();
  Pump();
  TcxLookupGridViewInfo* viewInfo = grid->ViewInfo();
  EXPECT_TRUE(IsRectEmpty(&viewInfo->HeaderBand));
  EXPECT_TRUE(viewInfo->Rows.empty());
  EXPECT_FALSE(grid->VScrollBarVisible());
  // The grid draws its border inside its client rectangle.
  RECT client = grid->ClientRect();
  InflateRect(&client, -viewInfo->GridBorderWidth, -viewInfo->GridBorderWidth);
  int otherPixels = 0;
  for (TColor pixel : ScreenPixels(grid, client)) otherPixels += pixel != ColorToRGB(clWhite);
  EXPECT_EQ(otherPixels, 0) << "only the background is painted";

  grid->SetColumnsByFieldNames(u"NAME");
  Pump();
  EXPECT_FALSE(viewInfo->Rows.empty());
  EXPECT_TRUE(grid->VScrollBarVisible());
}

}  // namespace cx_lookup_grid_without_columns_test
