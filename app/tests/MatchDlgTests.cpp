// The import's matching dialogs on their own over a demo database: OK on the association page
// without an entry under the cursor (an empty list, or one filtered to nothing) chooses nothing,
// and the dialog stays open; with an entry, or Cancel, it closes.
#include <functional>
#include <memory>

#include "app/PeopleDlg.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/tests/AppTestSupport.h"

namespace {

using MatchDlgTest = AppTest;

TEST_F(MatchDlgTest, OKWithoutAChosenEntryChoosesNothing) {
  StartShowingList(5);
  struct Case {
    const char* dialog;
    std::function<TMatchDlg*()> make;
    TDataSet* list;
    const char16_t* nothing;  // a filter no entry passes
    bool pickFirst;           // the list offers no entry as chosen until the user moves in it
  } cases[] = {
      {"kind of training", [] { return NewForm<TKatEduDlg>(nullptr); }, DataModule2->M_KATEDU, u"M_KATEDUID = -1",
       true},
      {"place of work", [] { return NewForm<TRayonDepDlg>(nullptr); }, DataModule2->M_RAYON_DEP,
       u"M_RAYON_DEPID = -1", false},
      {"person", [] { return NewForm<TPeopleDlg>(nullptr); }, DataModule2->PeopleSeek, u"O_PEOPLEID = -1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    std::unique_ptr<TMatchDlg> d(c.make());
    d->PageControl1->SetActivePageIndex(0);
    ASSERT_FALSE(c.list->IsEmpty());
    if (c.pickFirst) {
      d->SetModalResult(mrOk);
      boxes.clear();
      EXPECT_FALSE(d->CloseQuery()) << "nothing picked yet";
      c.list->Last();
    }
    d->SetModalResult(mrOk);
    EXPECT_TRUE(d->CloseQuery()) << "an entry under the cursor";

    c.list->SetFilter(c.nothing);
    c.list->SetFiltered(true);
    ASSERT_TRUE(c.list->IsEmpty());
    boxes.clear();
    d->SetModalResult(mrOk);
    EXPECT_FALSE(d->CloseQuery());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Запись не выбрана: выберите её в списке");
    d->SetModalResult(mrCancel);
    EXPECT_TRUE(d->CloseQuery()) << "Cancel closes it";
    c.list->SetFiltered(false);
    c.list->SetFilter(u"");
  }
}

}  // namespace
