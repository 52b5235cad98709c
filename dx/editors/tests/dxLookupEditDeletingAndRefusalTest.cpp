// The lookup editor's key cleared by Delete and Backspace as CanDeleteText says, a host that
// refuses changes, and its open list left by a click elsewhere.
#include <string>
#include <vector>

#include "dx/editors/tests/dxLookupEditTestSupport.h"

namespace lookup_deleting {

struct DeleteCase {
  const char* name;
  bool canDeleteText;
  bool typeFirst;  // "с" typed first (a search of one character); else the whole text selected
  UINT key;
  bool clears;
  int keyAfter;  // when not cleared
};

const std::vector<DeleteCase> kDeletes{
    {"BackspacePastTypedClears", true, true, VK_BACK, true, 0},
    {"BackspacePastTypedWithoutDeleteSearchesAll", false, true, VK_BACK, false, 3},
    {"DeleteOfWholeTextClears", true, false, VK_DELETE, true, 0},
    {"DeleteOfWholeTextWithoutDeleteKeeps", false, false, VK_DELETE, false, 1},
    {"BackspaceOfWholeTextClears", true, false, VK_BACK, true, 0},
    {"BackspaceOfWholeTextWithoutDeleteKeeps", false, false, VK_BACK, false, 1},
};

class LookupDeleting : public DxLookupEditTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(LookupDeleting, TheKeyIsClearedOnlyWhereCanDeleteTextAllowsIt) {
  const DeleteCase& k = GetParam();
  edit->ImmediateDropDown = false;
  edit->CanDeleteText = k.canDeleteText;
  if (k.typeFirst) {
    Type("с");
    ASSERT_EQ(KeyOfPerson(), Variant(2));
  } else {
    edit->SelectAll();
  }
  Key(k.key);
  if (k.clears) {
    EXPECT_TRUE(VarIsNull(KeyOfPerson()));
    EXPECT_EQ(Shown(), "");
  } else {
    EXPECT_EQ(KeyOfPerson(), Variant(k.keyAfter));
    EXPECT_EQ(StringToUtf8(kat->AsString()), Shown());
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, LookupDeleting, ::testing::ValuesIn(kDeletes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxLookupEditTest, AHostThatRefusesChangesKeepsTheKeyAndShowsTheFieldsOwnText) {
  edit->ImmediateDropDown = false;
  edit->CanDeleteText = true;
  host->AllowModify = false;
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  Type("с");
  SimulateWheel(-120, At(edit, 5, 5));
  Pump();
  edit->SelectAll();
  Key(VK_DELETE);
  Key(VK_F4);
  if (edit->PopupList()->HandleAllocated() && IsWindowVisible(edit->PopupList()->Handle())) {
    Key(VK_DOWN);
    Key(VK_RETURN);
  }
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(changes, 0);
}

TEST_F(DxLookupEditTest, AClickElsewhereClosesTheOpenListWithoutTakingItsRow) {
  edit->ImmediateDropDown = false;
  Key(VK_F4);
  TPopupDBLookupListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  Key(VK_DOWN);
  ASSERT_EQ(list->KeyValue(), Variant(2));
  Click(GetParentForm(edit), 380, 260);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(KeyOfPerson(), Variant(1));
  EXPECT_EQ(Shown(), "Руководители");
}

// With no search under way, Backspace searches the whole text less its last character, wherever the
// caret stands: a caret placed after the first letter neither clears the key nor moves it to
// another row.
TEST_F(DxLookupEditTest, BackspaceWithTheCaretInsideTheTextKeepsTheRow) {
  for (bool canDeleteText : {false, true}) {
    people->FieldByName(u"M_KATID")->SetValue(Variant(2));
    edit->SetEditValue(kat->Value());
    edit->ImmediateDropDown = false;
    edit->CanDeleteText = canDeleteText;
    Key(VK_HOME);
    Key(VK_RIGHT);
    int start = -1, end = -1;
    edit->GetSelectionRange(start, end);
    ASSERT_EQ(start, 1);
    Key(VK_BACK);
    EXPECT_EQ(KeyOfPerson(), Variant(2)) << canDeleteText;
    EXPECT_EQ(Shown(), "Специалисты") << canDeleteText;
    edit->GetSelectionRange(start, end);
    EXPECT_EQ(start, 10) << "the last character is left selected";
    EXPECT_EQ(end, 11);
  }
}

}  // namespace lookup_deleting
