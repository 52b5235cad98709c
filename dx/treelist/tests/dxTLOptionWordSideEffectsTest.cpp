// What changing an option word does beyond storing it: the selection left behind and the editor
// that was open.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/forms/ImgList.h"

namespace {

struct TSortSwitchCase {
  const char* name;
  bool ex;
  DWORD bit;
  bool on;  // the switch that clears: on (AutoSort) or off (MultiSort), or any change (AnsiSort)
};

TEST(dxTLOptionWordSideEffects, NewOptionFlagsLeaveOnlyTheFocusedNodeSelected) {
  TShownSelectingList s;
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::MultiSelect);
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  TdxTreeListNode* c = s.AddRow(u"c");
  s.list->SetFocusedNode(b, 0, true);
  a->SetSelected(true);
  c->SetSelected(true);

  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::ExtMultiSelect);
  EXPECT_EQ(s.list->Selected, std::vector<TdxTreeListNode*>{b});

  // An unchanged word does nothing at all.
  a->SetSelected(true);
  s.list->SetOptionFlags(s.list->OptionFlags());
  EXPECT_EQ(s.list->GetSelectedCount(), 2);

  // The second word does not touch the selection.
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() ^ dxtlox::HotTrack);
  EXPECT_EQ(s.list->GetSelectedCount(), 2);
}

TEST(dxTLOptionWordSideEffects, ChangingAnOptionWordClosesTheOpenEditor) {
  for (bool ex : {false, true}) {
    SCOPED_TRACE(ex);
    TShownSelectingList s;
    s.AddRow(u"text");
    s.Press(VK_F2);
    ASSERT_EQ(s.list->State(), tsEditing);
    if (ex)
      s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() ^ dxtlox::HotTrack);
    else
      s.list->SetOptionFlags(s.list->OptionFlags() ^ dxtlo::DrawEndEllipsis);
    RunUntilIdle();
    EXPECT_EQ(s.list->State(), tsNormal);
    TdxInplaceEdit* editor = s.list->InplaceEditor();
    EXPECT_FALSE(editor && editor->HandleAllocated() && IsWindowVisible(editor->Handle()));
  }
}

}  // namespace
