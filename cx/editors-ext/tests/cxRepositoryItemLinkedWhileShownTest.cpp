// A repository item of a descendant properties class (a blob editor's, on a drop-down edit) linked to
// an edit whose window exists, and taken away again: the edit's view info is made anew for the
// properties in use before anything is calculated with them (the sanitizers catch a view info of
// the former class).
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors/cxDropDownEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxRepositoryItemLinkedWhileShown : public CxControlsTest {};

TEST_F(CxRepositoryItemLinkedWhileShown, TheViewInfoFollowsThePropertiesInUse) {
  TForm* form = MakeForm(100, 100, 400, 300);
  auto* edit = Add<TcxCustomDropDownEdit>(form, 10, 10, 200, 24);
  auto* item = new TcxEditRepositoryBlobItem(form);
  form->Show();
  Pump();
  ASSERT_TRUE(edit->HandleAllocated());
  const TClass ownViewInfo = edit->EditViewInfo()->ClassType();

  edit->SetRepositoryItem(item);
  Pump();
  EXPECT_EQ(edit->EditViewInfo()->ClassType(), item->Properties()->GetViewInfoClass());
  MoveTo(edit, 20, 12);  // the view info is calculated again at the cursor

  delete item;  // the edit goes back to its own properties
  Pump();
  EXPECT_EQ(edit->RepositoryItem(), nullptr);
  EXPECT_EQ(edit->EditViewInfo()->ClassType(), ownViewInfo);
  MoveTo(edit, 30, 12);
}

}  // namespace
