// The group rows of a grid grouped by a check column show the display texts of the states, also when
// those texts are set while the grouped grid is shown.
#include "DbColumnKindsTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace check_column_group_texts {

class CheckColumnGroupTextsTest : public DxDBColumnKindsTest {
 protected:
  std::string GroupTexts() {
    std::string s;
    for (int i = 0; i < grid->GetCount(); ++i)
      s += (s.empty() ? "" : "|") + StringToUtf8(grid->GetGroupRowText(GridNode(grid->GetItem(i))));
    return s;
  }
};

TEST_F(CheckColumnGroupTextsTest, GroupRowsShowTheStatesDisplayTexts) {
  TdxDBGridCheckColumn* flag = MakeGrid<TdxDBGridCheckColumn>(u"FLAG", [](TdxDBGridCheckColumn* c) {
    c->SetValueChecked(u"Y");
    c->SetValueUnchecked(u"N");
    c->SetCaption(u"Flag");
  });
  flag->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(grid->GroupCount(), 1);
  const std::string plain = GroupTexts();
  const std::vector<COLORREF> before = ReadClientPixels(grid->Handle());

  flag->SetDisplayChecked(u"Yes");
  flag->SetDisplayUnChecked(u"No");
  flag->SetDisplayNull(u"Unknown");
  Pump();
  const std::string shown = GroupTexts();
  EXPECT_NE(shown, plain);
  // Each group row names its state's text; the raw values never show.
  for (const char* text : {"Flag : Yes", "Flag : No", "Flag : Unknown"})
    EXPECT_NE(shown.find(text), std::string::npos) << shown;
  EXPECT_EQ(shown.find(": Y"), shown.find(": Yes")) << shown;
  EXPECT_EQ(shown.find(": x"), std::string::npos) << shown;
  EXPECT_NE(ReadClientPixels(grid->Handle()), before) << "the shown group rows follow";

  // Cleared again, the rows show the stored values.
  flag->SetDisplayChecked(u"");
  flag->SetDisplayUnChecked(u"");
  flag->SetDisplayNull(u"");
  Pump();
  EXPECT_EQ(GroupTexts(), plain);
  EXPECT_EQ(ReadClientPixels(grid->Handle()), before);
}

}  // namespace check_column_group_texts
