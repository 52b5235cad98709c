// While designing, a view shows the components it depends on outside its form: the data module
// holding its data source, then its styles' repositories.
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/DataModule.h"

namespace {

// Checks which outside components a view reports through its three fake component links while it
// is designed. The fixture adds a second data source over the same dataset as the base fixture's
// source_, but owned by a data module instead of the form. Each test swaps sources or styles and
// compares all three links at once, so a component that lands in the wrong slot fails as well.
class CxGridDBViewFakeLinksTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    dataModule_ = std::make_unique<TDataModule>(nullptr);
    moduleSource_ = new TDataSource(dataModule_.get());
    moduleSource_->SetDataSet(people_);
    view_->SetDesigning(true);
  }
  void TearDown() override {
    // The view is detached first, because freeing the module also frees the moduleSource_ it owns.
    view_->DataController()->SetDataSource(nullptr);
    dataModule_.reset();
    CxGridDBTableViewTest::TearDown();
  }
  std::vector<TComponent*> Links(TcxCustomGridView* AView) const {
    return {AView->FakeComponentLink1(), AView->FakeComponentLink2(), AView->FakeComponentLink3()};
  }

  std::unique_ptr<TDataModule> dataModule_;
  TDataSource* moduleSource_ = nullptr;
};

TEST_F(CxGridDBViewFakeLinksTest, ADataSourceOnADataModuleLinksTheModuleAndOneOnTheFormNothing) {
  EXPECT_EQ(Links(view_), (std::vector<TComponent*>{nullptr, nullptr, nullptr}));
  view_->DataController()->SetDataSource(moduleSource_);
  EXPECT_EQ(Links(view_), (std::vector<TComponent*>{dataModule_.get(), nullptr, nullptr}));
  view_->DataController()->SetDataSource(source_);
  EXPECT_EQ(Links(view_), (std::vector<TComponent*>{nullptr, nullptr, nullptr}));
}

TEST_F(CxGridDBViewFakeLinksTest, AStyleRepositoryFollowsTheDataSourcesModule) {
  auto styleModule = std::make_unique<TDataModule>(nullptr);
  // The repository is owned by styleModule, so resetting that module below frees it while the
  // view's style still comes from it.
  auto* repository = new TcxStyleRepository(styleModule.get());
  view_->Styles()->SetContent(static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass())));
  view_->DataController()->SetDataSource(moduleSource_);
  // The style was set before the data source, yet the module takes the first slot: the order is by
  // kind, not by time of assignment.
  EXPECT_EQ(Links(view_), (std::vector<TComponent*>{dataModule_.get(), repository, nullptr}));

  // A freed repository leaves no link behind.
  styleModule.reset();
  EXPECT_EQ(Links(view_), (std::vector<TComponent*>{dataModule_.get(), nullptr, nullptr}));
}

}  // namespace
