// Groups: members of any depth take the group's state, a group never contains itself, and members
// freed in any order leave it.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarStrs.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringTable.h"

namespace {

// Members are built in declaration order, so form and manager must stay above the groups: NewGroup
// reads both while outer and inner are being initialised. The form owns everything made here and
// frees what a test has left. The tree is outer {a, inner {b}}, so outer->Count() starts at 2.
struct NestedGroups {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TdxBarManager* manager = new TdxBarManager(form.get());
  TdxBarGroup* outer = NewGroup();
  TdxBarGroup* inner = NewGroup();
  TdxBarButton* a = new TdxBarButton(form.get());
  TdxBarButton* b = new TdxBarButton(form.get());

  NestedGroups() {
    outer->Add(a);
    outer->Add(inner);
    inner->Add(b);
  }
  TdxBarGroup* NewGroup() {
    auto* group = new TdxBarGroup(form.get());
    group->SetParentComponent(manager);
    return group;
  }
};

// The count is compared as well as the message, so an Add that inserts the member before throwing
// still fails. FAIL returns from this helper only, and the calling test goes on.
void ExpectRecursiveGroupRefused(TdxBarGroup* group, TdxBarGroup* member) {
  const int before = group->Count();
  try {
    group->Add(member);
    FAIL() << "no error for a recursive group";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), LoadResString(dxSBAR_RECURSIVEGROUPS));
  }
  EXPECT_EQ(group->Count(), before);
}

// The loops get longer: a group in itself, one level up (outer into inner), then two levels up
// through innermost, which a check of the direct parent alone would miss.
TEST(RecursiveGroup, ItselfOrAnyOuterGroupIsRefused) {
  NestedGroups t;
  ExpectRecursiveGroupRefused(t.outer, t.outer);
  ExpectRecursiveGroupRefused(t.inner, t.inner);
  ExpectRecursiveGroupRefused(t.inner, t.outer);
  TdxBarGroup* innermost = t.NewGroup();
  t.inner->Add(innermost);
  ExpectRecursiveGroupRefused(innermost, t.outer);
}

TEST(GroupMembers, NoneDuplicatesAndOtherComponentsAreIgnored) {
  NestedGroups t;
  t.outer->Add(nullptr);
  t.outer->Add(t.a);
  t.outer->Add(new TdxBarPopupMenu(t.form.get()));
  EXPECT_EQ(t.outer->Count(), 2);
}

// b belongs to inner only, so a change on outer can reach it just by passing through inner.
TEST(GroupState, ReachesMembersAtEveryDepth) {
  NestedGroups t;
  t.outer->SetEnabled(false);
  EXPECT_FALSE(t.a->Enabled());
  EXPECT_FALSE(t.inner->Enabled());
  EXPECT_FALSE(t.b->Enabled());
  t.outer->SetVisible(ivInCustomizing);
  EXPECT_EQ(t.a->Visible(), ivInCustomizing);
  EXPECT_EQ(t.inner->Visible(), ivInCustomizing);
  EXPECT_EQ(t.b->Visible(), ivInCustomizing);

  t.outer->SetEnabled(true);
  t.outer->SetVisible(ivAlways);
  EXPECT_TRUE(t.b->Enabled());
  EXPECT_EQ(t.b->Visible(), ivAlways);
}

TEST(GroupMembersFreed, LeaveTheGroupInEveryOrder) {
  {
    NestedGroups t;
    // Only the group goes: outer drops from 2 to 1, and b lives on without a group.
    delete t.inner;
    EXPECT_EQ(t.outer->Count(), 1);
    EXPECT_EQ(t.outer->Items(0), t.a);
    delete t.a;
    EXPECT_EQ(t.outer->Count(), 0);
    t.outer->SetEnabled(false);
    EXPECT_TRUE(t.b->Enabled()) << "b left with its group";
  }
  {
    // The manager goes first, with the items registered with it: whatever groups stay hold no
    // freed member, and go on working until the form frees them.
    NestedGroups t;
    // Deleting the manager may free the groups too, which would leave t.outer and t.inner
    // dangling. The weak references turn null in that case, and the loop skips them.
    TWeakComponent<TdxBarGroup> outer(t.outer), inner(t.inner);
    delete t.manager;
    for (TdxBarGroup* group : {outer.Get(), inner.Get()}) {
      if (!group) continue;
      for (int i = 0; i < group->Count(); ++i) EXPECT_NE(group->Items(i), nullptr);
      group->SetEnabled(false);
      group->SetVisible(ivNever);
    }
  }
}

}  // namespace
