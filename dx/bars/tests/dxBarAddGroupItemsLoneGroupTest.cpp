// The add-group-items list of a manager's only group: no groups heading, only the items.
#include "dx/bars/dxBarAddGroupItems.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/tests/dxBarTestSupport.h"

namespace {

using DxBarAddGroupItemsLoneGroupTest = DxBarTest;

TEST_F(DxBarAddGroupItemsLoneGroupTest, TheOnlyGroupSeesNoGroupsHeadingAndNotItself) {
  // The heading check below reads Strings(0), so at least one category has to exist.
  if (manager->Categories()->Count() == 0) manager->Categories()->Add(u"File");
  TdxBarItem* open = MakeItem(u"Open");
  auto* group = new TdxBarGroup(form.get());
  group->SetName(u"OnlyGroup");
  ASSERT_EQ(manager->GroupCount(), 1);

  TfrmAddGroupItems dialog(group, nullptr);
  TStrings* entries = dialog.lbGroupItems->Items();
  ASSERT_EQ(entries->Count(), 2);
  // A category heading is its name behind a tilde, so a category File is listed as ~File. The
  // items of the category follow it.
  EXPECT_EQ(entries->Strings(0), u"~" + manager->Categories()->Strings(0));
  EXPECT_EQ(entries->Strings(1), u"Open");
  EXPECT_EQ(entries->Objects(1), open);
  // The group belongs to the manager too, but must not be offered as a member of itself.
  for (int i = 0; i < entries->Count(); ++i) EXPECT_NE(entries->Objects(i), group);
}

}  // namespace
