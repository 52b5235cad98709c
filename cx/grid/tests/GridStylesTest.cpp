// A style repository and the slots holding its styles, freed in either order.
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Records every reported slot change.
class TStylesUnderTest : public TcxStyles {
 public:
  explicit TStylesUnderTest(TPersistent* AOwner) : TcxStyles(AOwner) {}
  std::vector<int> changes;

 protected:
  void DoChanged(int AIndex) override { changes.push_back(AIndex); }
};

class GridStyles : public ::testing::Test {
 protected:
  TcxStyle* NewStyle() { return static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass())); }
  TcxCustomStyleSheet* NewSheet() { return repository_->CreateStyleSheet(TcxCustomStyleSheet::StaticClass()); }

  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
  TcxStyleRepository* repository_ = new TcxStyleRepository(owner_.get());
  TStylesUnderTest styles_{nullptr};
};

TEST_F(GridStyles, RepositoryFreedBeforeAndAfterItsUsers) {
  auto* holder = new TStylesUnderTest(nullptr);
  TcxStyle* style = NewStyle();
  TcxCustomStyleSheet* sheet = NewSheet();
  sheet->Styles()->SetStyle(0, style);
  holder->SetStyle(5, style);
  styles_.SetStyle(5, style);
  delete holder;  // a user freed first leaves the style's listeners
  styles_.changes.clear();
  style->SetColor(clRed);
  EXPECT_EQ(styles_.changes, (std::vector<int>{5}));
  styles_.changes.clear();
  owner_.reset();  // the repository goes with its styles and sheets
  EXPECT_EQ(styles_.changes, (std::vector<int>{5}));
  EXPECT_EQ(styles_.GetStyle(5), nullptr);
}

}  // namespace
