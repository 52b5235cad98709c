// A column's width and minimum width read from a form file in either order: a width under the
// default minimum, with its own smaller minimum, comes back as written; a larger minimum still wins.
#include <string>
#include <vector>

#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace widths_either_order {

// AText with the lines holding AFirst and ASecond swapped.
String SwapLines(const String& AText, const String& AFirst, const String& ASecond) {
  std::vector<String> lines;
  size_t start = 0;
  while (start <= AText.size()) {
    const size_t end = AText.find(u'\n', start);
    lines.push_back(AText.substr(start, end == String::npos ? String::npos : end - start));
    if (end == String::npos) break;
    start = end + 1;
  }
  int a = -1, b = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].find(AFirst) != String::npos) a = i;
    if (lines[i].find(ASecond) != String::npos) b = i;
  }
  if (a < 0 || b < 0) return String();
  std::swap(lines[a], lines[b]);
  String out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? u"\n" : u"") + lines[i];
  return out;
}

}  // namespace widths_either_order

class CxGridColumnWidthsInEitherOrderTest : public CxGridDBTableViewTest {};

TEST_F(CxGridColumnWidthsInEitherOrderTest, NarrowWidthAndItsMinimumComeBackInEitherOrder) {
  TcxGridDBColumn* surname = Column(u"SURNAME");
  surname->SetName(S("ColumnSurname"));
  surname->SetMinWidth(5);
  surname->SetWidth(10);
  ASSERT_EQ(surname->Width(), 10);
  const String written = FormText(surname);
  const String swapped = widths_either_order::SwapLines(written, u" MinWidth = ", u" Width = 10");
  ASSERT_FALSE(swapped.empty()) << StringToUtf8(written);
  // A minimum above the width, in either order, still wins once the file is read.
  String raised = swapped;
  raised.replace(raised.find(u"MinWidth = 5"), 12, u"MinWidth = 30");
  struct Case {
    String text;
    int minWidth, width;
  };
  for (const Case& c : {Case{written, 5, 10}, Case{swapped, 5, 10}, Case{raised, 30, 30}}) {
    const String& text = c.text;
    SCOPED_TRACE(StringToUtf8(text));
    auto* read = new TcxGridDBColumn(nullptr);
    view_->AddItem(read);
    ReadFormText(text, read);
    EXPECT_EQ(read->StoredMinWidth(), c.minWidth);
    EXPECT_EQ(read->Width(), c.width);
    delete read;
  }
}
