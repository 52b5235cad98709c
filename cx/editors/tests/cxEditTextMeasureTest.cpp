// The size a display text needs in an editor's font, as grids and auto-sizing edits ask for it: one
// "Zg" line per row plus the text margins, rows wrapped within a given width, and empty texts.
#include <gtest/gtest.h>

#include "cx/editors/cxEditUtils.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace text_measure {

struct Measured {
  TcxTextEditProperties properties{nullptr};
  TcxEditStyle style{nullptr, false};
  TTestCanvas canvas{200, 100};

  Measured() {
    style.Font()->SetName(kFixedTestFontName);
    style.Font()->SetHeight(-16);
    canvas.Canvas()->Font()->Assign(style.Font());
  }
  int LineHeight() { return canvas.Canvas()->TextHeight(u"Zg"); }
  int Width(const String& AText) { return canvas.Canvas()->TextWidth(AText); }
  SIZE Measure(bool AInplace, const String& AText, bool AAddMargins, int AWidth = -1, bool AAllowEmpty = false) {
    auto data = properties.CreateViewData(&style, AInplace);
    TcxEditSizeProperties size;
    size.Width = AWidth;
    return MeasureEditText(canvas.Cx(), data.get(), AText, AAddMargins, size, AAllowEmpty);
  }
};

}  // namespace text_measure

using namespace text_measure;

TEST(EditTextMeasure, OneLineWithTheMarginsOfItsPlace) {
  Measured m;
  const int line = m.LineHeight();
  struct Row {
    bool Inplace;
    bool AddMargins;
    int Width;   // expected width beyond the text's
    int Height;  // expected height beyond the line's
  };
  const Row rows[] = {
      {false, false, 0, 4},
      {false, true, 3, 4},
      {true, false, 0, 2},
      {true, true, 3, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.Inplace) + std::to_string(r.AddMargins));
    const SIZE s = m.Measure(r.Inplace, u"Wide text", r.AddMargins);
    EXPECT_EQ(s.cx, m.Width(u"Wide text") + r.Width);
    EXPECT_EQ(s.cy, line + r.Height);
  }
}

TEST(EditTextMeasure, EmptyTextIsOneLineUnlessAllowedNone) {
  Measured m;
  const int line = m.LineHeight();
  EXPECT_EQ(m.Measure(false, u"", false).cx, 0);
  EXPECT_EQ(m.Measure(false, u"", false, 100).cy, line + 4);
  EXPECT_EQ(m.Measure(false, u"", false, 100, true).cy, 0);
  EXPECT_EQ(m.Measure(true, u"", false, 100, true).cy, 0);
}

TEST(EditTextMeasure, AWidthLimitWrapsTheTextIntoRows) {
  Measured m;
  const int line = m.LineHeight();
  const String text = u"aaa bbb ccc";
  const int limit = m.Width(u"aaa bbb") + 2;  // two words fit, three do not
  const SIZE s = m.Measure(false, text, false, limit);
  EXPECT_EQ(s.cx, limit);
  EXPECT_EQ(s.cy, 2 * line + 4);
  // In place the limit is 2 pixels less: the two words no longer fit together.
  const SIZE inplace = m.Measure(true, text, false, m.Width(u"aaa bbb") + 1);
  EXPECT_EQ(inplace.cy, 3 * line + 2);
  const SIZE wide = m.Measure(false, text, false, 1000);
  EXPECT_EQ(wide.cy, line + 4);
}
