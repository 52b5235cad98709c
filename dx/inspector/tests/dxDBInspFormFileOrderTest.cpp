// The data-aware inspector's own published values written to a form file and read back, in the
// order they are written and in the reverse order (each value before and after those it interacts
// with).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dx/inspector/dxDBInsp.h"
#include "platform/classes/testing/FormText.h"
#include "platform/gdi/Font.h"

namespace {

// The same lines between the object's first and last line, reversed.
String ReversedBody(const String& text) {
  std::vector<String> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(u'\n', at);
    if (end == String::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.size() < 3) return text;
  size_t last = lines.size() - 1;
  while (last > 0 && lines[last].find(u"end") == String::npos) --last;
  std::reverse(lines.begin() + 1, lines.begin() + last);
  String reversed;
  for (const String& line : lines) reversed += line + u"\n";
  return reversed;
}

void ExpectValues(TdxDBInspector& read) {
  EXPECT_EQ(read.BandWidth(), 60);
  EXPECT_EQ(read.MinBandWidth(), 55);
  EXPECT_EQ(read.MinColumnWidth(), 40);
  EXPECT_EQ(read.DividerPos(), 120);
  EXPECT_EQ(read.GridColor(), clRed);
  EXPECT_EQ(read.PaintStyle(), ipsNET);
  EXPECT_TRUE(read.Flat());
  EXPECT_EQ(read.MaxRowTextLineCount(), 5);
  EXPECT_EQ(read.RowHeight(), 30);
  EXPECT_TRUE(read.ShowRowHint());
  EXPECT_EQ(read.ComplexRowSeparator(), u"|");
  EXPECT_EQ(read.BorderStyle(), bsNone);
  EXPECT_EQ(read.Options(), (TdxDBInspectorOptions{dioAutoBandCount, dioEditing, dioTabThrough}));
}

TEST(DBInspectorFormFile, EngineValuesComeBackInEitherOrder) {
  TdxDBInspector written(nullptr);
  written.SetName(u"Card");
  written.SetOptions({dioAutoBandCount, dioEditing, dioTabThrough});
  written.SetMinBandWidth(55);
  written.SetBandWidth(60);
  written.SetMinColumnWidth(40);
  written.SetDividerPos(120);
  written.SetGridColor(clRed);
  written.SetPaintStyle(ipsNET);
  written.SetFlat(true);
  written.SetMaxRowTextLineCount(5);
  written.SetRowHeight(30);
  written.SetShowRowHint(true);
  written.SetComplexRowSeparator(u"|");
  written.SetBorderStyle(bsNone);
  const String text = FormText(&written);
  {
    SCOPED_TRACE("as written");
    TdxDBInspector read(nullptr);
    ReadFormText(text, &read);
    ExpectValues(read);
  }
  const String reversed = ReversedBody(text);
  ASSERT_NE(reversed, text);
  ASSERT_LT(reversed.find(u"MinBandWidth"), reversed.find(u"BandWidth = 60"));
  {
    SCOPED_TRACE("reversed:\n" + StringToUtf8(reversed));
    TdxDBInspector read(nullptr);
    ReadFormText(reversed, &read);
    ExpectValues(read);
  }
}

// Bounds that depend on values read later (the least column width, the font's least row height)
// must not cut a stored divider or row height short.
TEST(DBInspectorFormFile, SmallDividerAndRowHeightComeBackInEitherOrder) {
  TdxDBInspector written(nullptr);
  written.SetName(u"Card");
  written.SetMinColumnWidth(20);
  written.SetDividerPos(25);
  written.Font()->SetName(kFixedTestFontName);
  written.Font()->SetHeight(-8);
  const int rowHeight = written.MinRowHeight() + 1;
  written.SetRowHeight(rowHeight);
  ASSERT_EQ(written.DividerPos(), 25);
  ASSERT_LT(rowHeight, 18) << "below the row of the default font";
  const String text = FormText(&written);
  for (const String& stored : {text, ReversedBody(text)}) {
    SCOPED_TRACE(StringToUtf8(stored));
    TdxDBInspector read(nullptr);
    ReadFormText(stored, &read);
    EXPECT_EQ(read.MinColumnWidth(), 20);
    EXPECT_EQ(read.DividerPos(), 25);
    EXPECT_EQ(read.RowHeight(), rowHeight);
    EXPECT_TRUE(read.RowHeightAssigned());
  }
}

// A style switch swaps the grid and background colours the user left alone; a form file holds
// them as written, so a colour chosen that is the other style group's default stays.
TEST(DBInspectorFormFile, ColoursOfEitherStyleGroupComeBackInEitherOrder) {
  struct Case {
    TdxInspectorPaintStyle Style;
    TColor Grid, Background;
  };
  for (const Case c : {Case{ipsNET, clBtnShadow, clBtnFace}, Case{ipsSimple, clBtnShadow, clBtnFace},
                       Case{ipsNET, clBtnFace, clWindow}, Case{ipsCategorized, clBtnFace, clWindow},
                       Case{ipsExtended, clBtnShadow, clBtnFace}}) {
    TdxDBInspector written(nullptr);
    written.SetName(u"Card");
    written.SetPaintStyle(c.Style);
    written.SetGridColor(c.Grid);
    written.SetColor(c.Background);
    const String text = FormText(&written);
    for (const String& stored : {text, ReversedBody(text)}) {
      SCOPED_TRACE(StringToUtf8(stored));
      TdxDBInspector read(nullptr);
      ReadFormText(stored, &read);
      EXPECT_EQ(read.PaintStyle(), c.Style);
      EXPECT_EQ(read.GridColor(), c.Grid);
      EXPECT_EQ(read.Color(), c.Background);
      EXPECT_EQ(read.ValueTextColor(), written.ValueTextColor());
    }
  }
}

}  // namespace
