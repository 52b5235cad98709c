// Properties that remake the tree list's window while a cell editor is open: the text typed into
// the editor reaches the cell instead of being dropped with the old window.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace remade_while_editing {

struct RemakeCase {
  const char* name;
  std::function<void(TTestTreeList*)> change;
};

class WindowRemadeWhileEditingTest : public DxTreeListTest, public ::testing::WithParamInterface<RemakeCase> {};

TEST_P(WindowRemadeWhileEditingTest, TypedTextReachesTheCell) {
  auto* tl = MakeTreeList(240, 150);
  tl->SetShowIndicator(false);
  tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
  for (const char* t : {"one", "two"}) AddText(tl, nullptr, t);
  tl->SetFocus();
  Pump();
  Key(VK_F2);
  ASSERT_NE(tl->InplaceEditor(), nullptr);
  Key(VK_END);
  Type(u"xyz");
  String typed;
  tl->InplaceEditor()->GetEditingText(typed);
  ASSERT_EQ(StringToUtf8(typed), "onexyz");

  GetParam().change(tl);
  Pump();

  EXPECT_EQ(Text(tl->GetItem(0)), "onexyz");
  EXPECT_NE(tl->State(), tsEditing);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, WindowRemadeWhileEditingTest,
    ::testing::Values(RemakeCase{"LookAndFeelFlat", [](TTestTreeList* t) { t->SetLookAndFeel(lfFlat); }},
                      RemakeCase{"LookAndFeelUltraFlat", [](TTestTreeList* t) { t->SetLookAndFeel(lfUltraFlat); }},
                      RemakeCase{"BorderStyle", [](TTestTreeList* t) { t->SetBorderStyle(bsSingle); }},
                      RemakeCase{"ScrollBars", [](TTestTreeList* t) { t->SetScrollBars(ssBoth); }}),
    [](const ::testing::TestParamInfo<RemakeCase>& i) { return std::string(i.param.name); });

}  // namespace remade_while_editing
