// The import's place-of-work question: its two pages chosen by clicks on their tabs, the filter
// the new-body page puts on the tree's data set, the chosen node's key, and the page kept for the
// next showing.
#include <string>

#include "app/DataModule.h"
#include "app/RayonDepDlg.h"
#include "app/tests/AppTestSupport.h"

namespace {

class RayonDepDlgPagesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(10);
  }
  void ClickTab(TRayonDepDlg* Dialog, int Tab) {
    TPageControl* pages = Dialog->PageControl1;
    const RECT r = pages->TabRect(Tab);
    ClickAt(pages, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    RunUntilIdle();
  }
  // The kinds of the data set's rows as the tree sees them, in order.
  static std::string Kinds() {
    TDataSet* data = DataModule2->M_RAYON_DEP;
    std::string kinds;
    for (data->First(); !data->Eof(); data->Next()) kinds += Text(data->FieldByName(u"M_VIDDEPID")->AsString());
    data->First();
    return kinds;
  }
};

TEST_F(RayonDepDlgPagesTest, TheNewBodyPageOffersOnlyTerritoriesAndTheLastPageComesBack) {
  auto* dialog = NewForm<TRayonDepDlg>(MainForm);
  int chosen = -1;
  WhenModal<TRayonDepDlg>([&](TRayonDepDlg* d) {
    RunUntilIdle();
    // The first showing is on the new-body page, still without the filter.
    EXPECT_EQ(d->PageControl1->ActivePageIndex(), 1);
    EXPECT_FALSE(DataModule2->M_RAYON_DEP->Filtered());
    EXPECT_NE(Kinds().find_first_of("12"), std::string::npos);

    ClickTab(d, 0);
    EXPECT_EQ(d->PageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(DataModule2->M_RAYON_DEP->Filtered());
    ClickTab(d, 1);
    EXPECT_TRUE(DataModule2->M_RAYON_DEP->Filtered());
    EXPECT_EQ(Text(DataModule2->M_RAYON_DEP->Filter()), " M_VIDDEPID = 3 OR M_VIDDEPID = 4 ");
    const std::string kinds = Kinds();
    EXPECT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.find_first_of("12"), std::string::npos);

    DataModule2->M_RAYON_DEP->Last();
    RunUntilIdle();
    chosen = DataModule2->M_RAYON_DEP->FieldByName(u"M_RAYON_DEPID")->AsInteger();
    d->OKBtn->Click();
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->SelectedID, chosen);

  WhenModal<TRayonDepDlg>([](TRayonDepDlg* d) {
    RunUntilIdle();
    EXPECT_EQ(d->PageControl1->ActivePageIndex(), 1);
    d->CancelBtn->Click();
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  delete dialog;
}

}  // namespace
