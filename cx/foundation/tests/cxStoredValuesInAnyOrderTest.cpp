// A button and a style controller written to a form file and read back with each object's stored
// values in the reverse order: every value comes back as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Forms.h"

namespace stored_values_order {

// Goes through the binary form first, as the text is made from it. Writing leaves the stream at
// its end, so it is rewound before the conversion reads it.
std::string WrittenFormText(TComponent* ARoot) {
  TMemoryStream binary;
  WriteComponent(&binary, ARoot);
  binary.SetPosition(0);
  return StringToUtf8(ObjectBinaryToText(&binary));
}

// The text with the stored values of every object in reverse order; a value spread over several
// lines (deeper indented) moves as one.
std::string ReversedValues(const std::string& AText) {
  std::vector<std::string> lines;
  std::istringstream in(AText);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The number of leading spaces, which is how the text shows nesting.
  auto indent = [](const std::string& s) { return s.find_first_not_of(' '); };
  // Lines that open or close an object are structure and are copied through where they stand; the
  // rest are values. A line must hold something besides spaces, since substr would throw on the
  // npos a blank one gives.
  auto isValue = [](const std::string& s) {
    const std::string t = s.substr(s.find_first_not_of(' '));
    return t.rfind("object ", 0) != 0 && t != "end";
  };
  std::string out;
  for (size_t i = 0; i < lines.size();) {
    if (!isValue(lines[i])) {
      out += lines[i++] + "\n";
      continue;
    }
    // A run of values at one indent, each with its continuation lines.
    const size_t at = indent(lines[i]);
    std::vector<std::string> values;
    // The run ends at an object or end line, so values are turned round within their object and do
    // not cross into another. Values A, B and C come out as C, B, A, and a value with deeper lines
    // below it takes them along.
    while (i < lines.size() && isValue(lines[i]) && indent(lines[i]) == at) {
      std::string value = lines[i++] + "\n";
      while (i < lines.size() && indent(lines[i]) > at) value += lines[i++] + "\n";
      values.push_back(value);
    }
    for (auto it = values.rbegin(); it != values.rend(); ++it) out += *it;
  }
  return out;
}

// Makes the comparison independent of the order of lines. Sorting also loses which object a line
// belonged to, which is why the test then asks the button that was read back for some values
// directly.
std::vector<std::string> SortedLines(const std::string& AText) {
  std::vector<std::string> lines;
  std::istringstream in(AText);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(CxStoredValues, ReadInTheReverseOrderTheyComeBackAsWritten) {
  TForm root(nullptr);
  root.SetName(u"Root");
  auto* button = new TcxButton(&root);
  button->SetName(u"Button1");
  button->SetParent(&root);
  // A surrogate pair, then a Cyrillic letter with a combining mark: the caption has to survive the
  // trip through UTF-8 text and back.
  button->SetCaption(u"\U0001F600 \u0435\u0308");
  button->SetKind(cxbkDropDownButton);
  button->SetLayout(blGlyphRight);
  button->SetMargin(0);
  button->SetSpacing(-1);
  button->SetUseSystemPaint(false);
  button->Colors()->SetNormal(clRed);
  button->Colors()->SetHot(clLime);
  button->LookAndFeel()->SetKind(lfFlat);
  button->LookAndFeel()->SetNativeStyle(true);
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(32, 16);
  glyph->Canvas()->Brush()->SetColor(clBlue);
  glyph->Canvas()->FillRect({0, 0, 16, 16});
  button->SetGlyph(glyph.get());
  // Two glyphs in a 32 x 16 bitmap are 16 x 16 each. Picture and count are separate stored values,
  // so whichever is read first must not be undone when the other arrives.
  button->SetNumGlyphs(2);
  auto* controller = new TcxStyleController(&root);
  controller->SetName(u"Styles1");
  controller->Style()->SetBorderStyle(cbsSingle);
  controller->Style()->SetBorderColor(clNavy);
  controller->Style()->SetEdges({bLeft, bBottom});
  controller->Style()->SetHotTrack(false);
  controller->Style()->SetShadow(true);
  controller->Style()->LookAndFeel()->SetKind(lfUltraFlat);

  const std::string written = WrittenFormText(&root);
  const std::string reversed = ReversedValues(written);
  // Equal texts would make the rest of the test prove nothing about order.
  ASSERT_NE(reversed, written) << "the values were put in another order";

  TMemoryStream binary;
  ObjectTextToBinary(Utf8ToString(reversed), &binary);
  binary.SetPosition(0);
  // A fresh form with default values, so what is found on it afterwards came from the stream.
  TForm back(nullptr);
  ReadComponent(&binary, &back);
  EXPECT_EQ(SortedLines(WrittenFormText(&back)), SortedLines(written)) << "written:\n"
                                                                       << written << "read back:\n"
                                                                       << WrittenFormText(&back);
  auto* button2 = dynamic_cast<TcxButton*>(back.FindComponent(u"Button1"));
  // The cast gives null both for a missing component and for one of another class; the test stops
  // here before using it.
  ASSERT_NE(button2, nullptr);
  EXPECT_EQ(button2->NumGlyphs(), 2);
  EXPECT_EQ(button2->Glyph()->Width(), 32);
  EXPECT_EQ(button2->LookAndFeel()->Kind(), lfFlat);
  EXPECT_TRUE(button2->LookAndFeel()->NativeStyle());
}

}  // namespace stored_values_order
