// A grid's level tree written to a form file and read back: order, captions, visibility, sizes,
// options and tab styles of every level, the detail relation, and which level the read grid
// shows when the first top level was stored hidden.
#include <gtest/gtest.h>

#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace level_tree_form_file {

// Writes a form with a level tree to text, reads the text into a second form and compares what
// arrives there with what was set. Views, styles and the grid are looked up by name in the read
// form, so each needs a name before writing, while levels are reached through the tree, which
// checks their order too. The second test looks at the text alone and checks that a level's
// default values are not written.
class CxGridLevelTreeFormFile : public CxGridTest {
 protected:
  TcxGridTableView* NewTable(const char16_t* AName) {
    auto* view = new TcxGridTableView(form_);
    view->SetName(AName);
    return view;
  }
};

TEST_F(CxGridLevelTreeFormFile, EveryLevelComesBackAsWritten) {
  form_->SetName(u"LevelsForm");
  auto* repository = new TcxStyleRepository(form_);
  repository->SetName(u"Styles1");
  // Owned by the form, as a designer makes them, so the form file holds them.
  auto* tabStyle = static_cast<TcxStyle*>(repository->CreateStyleWithOwner(TcxStyle::StaticClass(), form_));
  tabStyle->SetName(u"TabStyle");
  tabStyle->SetColor(clAqua);

  TcxGridLevel* hidden = grid_->RootLevel()->AddLevel();
  hidden->SetName(u"HiddenLevel");
  hidden->SetCaption(u"Hidden");
  hidden->SetGridView(NewTable(u"HiddenView"));
  hidden->SetVisible(false);
  TcxGridLevel* master = grid_->RootLevel()->AddLevel();
  master->SetName(u"MasterLevel");
  master->SetCaption(u"Master");
  master->SetGridView(NewTable(u"MasterView"));
  master->SetMaxDetailHeight(120);
  master->Options()->SetDetailFrameColor(clRed);
  // A child level's default width is 1, so 3 has to be written to come back.
  master->Options()->SetDetailFrameWidth(3);
  master->Options()->SetDetailTabsPosition(dtpLeft);
  master->Styles()->SetTab(tabStyle);
  TcxGridLevel* detail = master->AddLevel();
  detail->SetName(u"DetailLevel");
  detail->SetCaption(u"Detail");
  detail->SetGridView(NewTable(u"DetailView"));
  // Zero differs from a child level's default of 1, so it must be written as well; if it were left
  // out, the read level would have a width of 1.
  detail->Options()->SetDetailFrameWidth(0);
  // A level with no view and an empty caption must still come back as the third top level.
  TcxGridLevel* empty = grid_->RootLevel()->AddLevel();
  empty->SetName(u"EmptyLevel");
  empty->SetCaption(u"");
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  // The root level's default is 0, unlike a child's, so 2 has to be written here.
  grid_->RootLevelOptions()->SetDetailFrameWidth(2);
  grid_->RootLevelStyles()->SetTabsBackground(tabStyle);

  const String text = FormText(form_);
  TForm* read = MakeForm();
  ReadFormText(text, read);
  // The form is shown only after it has been read, so the active level and the focused view are
  // checked on a shown grid.
  read->Show();
  Pump();
  // Grid1 is the name the fixture's grid already has; the cast gives null if the component is
  // missing or of another type.
  auto* readGrid = dynamic_cast<TcxGrid*>(read->FindComponent(u"Grid1"));
  ASSERT_NE(readGrid, nullptr);
  // The style must be known to exist first: FindComponent gives null for a missing one, and an
  // unset style property would then compare equal to it.
  ASSERT_NE(read->FindComponent(u"TabStyle"), nullptr);
  TcxGridLevel* root = readGrid->RootLevel();
  ASSERT_EQ(root->Count(), 3) << StringToUtf8(text);
  EXPECT_EQ(root->Items(0)->Name(), u"HiddenLevel");
  EXPECT_EQ(root->Items(1)->Name(), u"MasterLevel");
  EXPECT_EQ(root->Items(2)->Name(), u"EmptyLevel");
  EXPECT_FALSE(root->Items(0)->Visible());
  EXPECT_EQ(root->VisibleCount(), 2);
  EXPECT_EQ(root->Items(0)->Caption(), u"Hidden");
  EXPECT_EQ(root->Items(0)->GridView(), read->FindComponent(u"HiddenView"));

  TcxGridLevel* readMaster = root->Items(1);
  EXPECT_EQ(readMaster->GridView(), read->FindComponent(u"MasterView"));
  EXPECT_EQ(readMaster->MaxDetailHeight(), 120);
  EXPECT_EQ(readMaster->Options()->DetailFrameColor(), clRed);
  EXPECT_EQ(readMaster->Options()->DetailFrameWidth(), 3);
  EXPECT_EQ(readMaster->Options()->DetailTabsPosition(), dtpLeft);
  // The reference must resolve to the style in the read form, not to the one of the same name in
  // form_.
  EXPECT_EQ(readMaster->Styles()->Tab(), read->FindComponent(u"TabStyle"));
  ASSERT_EQ(readMaster->Count(), 1);
  TcxGridLevel* readDetail = readMaster->Items(0);
  EXPECT_EQ(readDetail->Name(), u"DetailLevel");
  EXPECT_EQ(readDetail->Parent(), readMaster);
  EXPECT_EQ(readDetail->Options()->DetailFrameWidth(), 0);
  EXPECT_EQ(readDetail->GridView(), read->FindComponent(u"DetailView"));
  EXPECT_NE(readDetail->DataRelation(), nullptr) << "the detail hangs on the master view's relation";
  EXPECT_EQ(root->Items(2)->GridView(), nullptr);

  EXPECT_EQ(readGrid->RootLevelOptions()->DetailTabsPosition(), dtpTop);
  EXPECT_EQ(readGrid->RootLevelOptions()->DetailFrameWidth(), 2);
  EXPECT_EQ(readGrid->RootLevelStyles()->TabsBackground(), read->FindComponent(u"TabStyle"));
  // The first top level was stored hidden: the read grid shows the first visible one.
  EXPECT_EQ(readGrid->ActiveLevel(), readMaster);
  EXPECT_EQ(readGrid->FocusedView(), readMaster->GridView());
  // Only the text from the grid's object onwards is compared, which leaves out the form's own
  // properties before it.
  const String again = FormText(read);
  EXPECT_EQ(again.substr(again.find(u"object Grid1")), text.substr(text.find(u"object Grid1")))
      << "the read grid writes the same text";
}

TEST_F(CxGridLevelTreeFormFile, DefaultsLeaveTheLevelOutOfTheText) {
  form_->SetName(u"PlainForm");
  TcxGridLevel* level = grid_->RootLevel()->AddLevel();
  level->SetName(u"PlainLevel");
  const String all = FormText(form_);
  const String text = all.substr(all.find(u"object PlainLevel"));
  for (const char16_t* absent :
       {u"DetailFrameWidth", u"DetailFrameColor", u"DetailTabsPosition", u"Visible", u"MaxDetailHeight"})
    EXPECT_FALSE(Has(text, absent)) << StringToUtf8(absent) << "\n" << StringToUtf8(text);
  // The loop above would also pass on a text without the level, so its presence is checked too.
  EXPECT_TRUE(Has(text, u"PlainLevel"));
}

}  // namespace level_tree_form_file
