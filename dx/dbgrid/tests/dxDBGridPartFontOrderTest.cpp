// The grid's band and header fonts read from a form file in either order against the font settings
// they interact with: the grid's own font, its ParentFont and the form's font arriving around them.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

class DxDBGridPartFontOrderTest : public DbGridTest {};

TEST_F(DxDBGridPartFontOrderTest, StoredPartFontsSurviveEveryOrderOfTheFontProperties) {
  OpenDatabase("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20)); INSERT INTO T VALUES (1, 'a');");
  TADOQuery* q = Query("SELECT * FROM T");
  q->Open();
  const std::vector<std::vector<const char16_t*>> orders = {
      {u"ParentFont = False", u"Font.Height = -11", u"HeaderFont.Height = -20", u"BandFont.Height = -18"},
      {u"HeaderFont.Height = -20", u"BandFont.Height = -18", u"Font.Height = -11", u"ParentFont = False"},
      {u"HeaderFont.Height = -20", u"ParentFont = False", u"BandFont.Height = -18", u"Font.Height = -11"},
  };
  for (const auto& lines : orders) {
    String text = u"object Form1: TForm\n  Font.Height = -15\n  object Grid1: TdxDBGrid\n    DataSource = PeopleSource\n";
    for (const char16_t* line : lines) text += String(u"    ") + line + u"\n";
    text += u"    ShowBands = True\n  end\nend\n";
    SCOPED_TRACE(StringToUtf8(text));
    TdxDBGrid* grid = ReadGridForm(q, text);
    ASSERT_NE(grid, nullptr);
    Pump();
    EXPECT_FALSE(grid->ParentFont());
    EXPECT_EQ(grid->Font()->Height(), -11);
    EXPECT_EQ(grid->HeaderFont()->Height(), -20);
    EXPECT_EQ(grid->BandFont()->Height(), -18);
    // The layout measures the fonts read: the header row is the header font's height plus its frame.
    EXPECT_GT(grid->Layout().HeaderRowHeight, 20);
    EXPECT_GT(grid->Layout().BandPanelHeight, 18);
  }
}

}  // namespace
