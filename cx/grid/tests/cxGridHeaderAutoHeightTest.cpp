// Header captions that wrap: with HeaderAutoHeight a caption too long for its column makes the
// whole header as tall as its lines, and the lines are drawn; short captions keep one line.
#include "cx/grid/tests/cxGridShownTable.h"

class CxGridHeaderAutoHeightTest : public CxShownTableTest {
 protected:
  int HeaderHeight() { return Header(0)->Bounds.bottom - Header(0)->Bounds.top; }
  // Pixels of the header's text colour in the part of header cell AIndex below its first AFrom rows.
  int TextPixelsBelow(int AIndex, int AFrom) {
    const RECT cell = Header(AIndex)->Bounds;
    const TColor text = ColorToRGB(Header(AIndex)->Params().TextColor);
    int n = 0;
    for (TColor c : ScreenPixels(view_->Site(), RECT{cell.left, cell.top + AFrom, cell.right, cell.bottom})) n += c == text;
    return n;
  }
};

TEST_F(CxGridHeaderAutoHeightTest, ALongCaptionMakesTheHeaderAsTallAsItsLines) {
  ShowTable(2, {{u"a", u"1"}, {u"b", u"2"}});
  const int oneLine = HeaderHeight();
  view_->OptionsView()->SetHeaderAutoHeight(true);
  Pump();
  EXPECT_EQ(HeaderHeight(), oneLine) << "captions that fit keep one line";

  view_->Columns(0)->SetCaption(u"Caption words wrapping over lines");
  Pump();
  const int wrapped = HeaderHeight();
  EXPECT_GE(wrapped, oneLine + (oneLine - 6)) << "at least two lines";
  EXPECT_EQ(Header(1)->Bounds.bottom - Header(1)->Bounds.top, wrapped) << "one height for every header cell";
  EXPECT_EQ(ViewInfo()->RowsViewInfo()->Bounds.top, Header(0)->Bounds.bottom) << "the rows start under it";
  EXPECT_GT(TextPixelsBelow(0, oneLine - 2), 0) << "the wrapped lines are drawn";

  view_->OptionsView()->SetHeaderAutoHeight(false);
  Pump();
  EXPECT_EQ(HeaderHeight(), oneLine);
  EXPECT_EQ(TextPixelsBelow(0, oneLine), 0);
}
