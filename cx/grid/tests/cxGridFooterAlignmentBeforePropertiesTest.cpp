// A column's footer alignment read from a form file before what its default comes from (the editor
// properties, the field the column binds, which the file gives last): the alignment is kept, also
// with the properties after it.
#include <string>
#include <vector>

#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace footer_alignment_order {

// AText with the line holding AMoved taken out and put back before the line holding ABefore.
String MoveLineBefore(const String& AText, const String& AMoved, const String& ABefore) {
  std::vector<String> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = AText.find(u'\n', start);
    lines.push_back(AText.substr(start, end == String::npos ? String::npos : end - start));
    if (end == String::npos) break;
    start = end + 1;
  }
  auto has = [](const String& ALine, const String& APart) { return ALine.find(APart) != String::npos; };
  auto moved = std::find_if(lines.begin(), lines.end(), [&](const String& l) { return has(l, AMoved); });
  if (moved == lines.end()) return String();
  const String line = *moved;
  lines.erase(moved);
  auto before = std::find_if(lines.begin(), lines.end(), [&](const String& l) { return has(l, ABefore); });
  if (before == lines.end()) return String();
  lines.insert(before, line);
  String out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? u"\n" : u"") + lines[i];
  return out;
}

}  // namespace footer_alignment_order

class CxGridFooterAlignmentBeforePropertiesTest : public CxGridDBTableViewTest {};

TEST_F(CxGridFooterAlignmentBeforePropertiesTest, AlignmentKeptInEitherOrder) {
  TcxGridDBColumn* id = Column(u"ID");
  id->SetName(S("ColumnId"));
  id->SetPropertiesClassName(u"TcxSpinEditProperties");
  const TAlignment byProperties = id->FooterAlignmentHorz();
  ASSERT_NE(byProperties, taLeftJustify) << "the case needs properties that align otherwise";
  id->SetFooterAlignmentHorz(taLeftJustify);
  const String written = FormText(id);
  const String reordered =
      footer_alignment_order::MoveLineBefore(written, u"FooterAlignmentHorz = ", u"PropertiesClassName = ");
  ASSERT_FALSE(reordered.empty()) << StringToUtf8(written);
  for (const String& text : {written, reordered}) {
    SCOPED_TRACE(StringToUtf8(text));
    auto* read = new TcxGridDBColumn(nullptr);
    view_->AddItem(read);
    ReadFormText(text, read);
    EXPECT_EQ(read->FooterAlignmentHorz(), taLeftJustify);
    EXPECT_TRUE(read->IsFooterAlignmentHorzStored());
    delete read;
  }
}
