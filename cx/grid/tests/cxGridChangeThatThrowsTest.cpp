// Changes the grid does not run through: one that raises when run at once is freed and the grid
// goes on; queued ones are freed unrun with the grid.
#include <string>

#include "cx/grid/cxGridChanges.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Notes each run and each free in a shared journal, as "<name>:ran" and "<name>:freed".
class TJournalChange : public TcxCustomGridChange {
 public:
  TJournalChange(std::string AName, std::string& AJournal, bool AThrows)
      : name_(std::move(AName)), journal_(AJournal), throws_(AThrows) {}
  ~TJournalChange() override { journal_ += name_ + ":freed "; }
  void Execute() override {
    journal_ += name_ + ":ran ";
    if (throws_) throw Exception("change failed");
  }
  // Distinct changes: none may be merged into another.
  bool IsMergeable() override { return false; }

 private:
  std::string name_;
  std::string& journal_;
  bool throws_;
};

class CxGridChangeThatThrowsTest : public CxGridTest {
 protected:
  std::unique_ptr<TcxCustomGridChange> Change(const char* AName, bool AThrows = false) {
    return std::make_unique<TJournalChange>(AName, journal_, AThrows);
  }
  std::string journal_;
};

TEST_F(CxGridChangeThatThrowsTest, ARunAtOnceChangeThatRaisesIsFreedAndTheErrorReachesTheCaller) {
  EXPECT_THROW(grid_->AddChange(Change("a", true)), Exception);
  EXPECT_EQ(journal_, "a:ran a:freed ");

  grid_->AddChange(Change("b"));
  EXPECT_EQ(journal_, "a:ran a:freed b:ran b:freed ");
}

TEST_F(CxGridChangeThatThrowsTest, ChangesQueuedWhenTheGridIsFreedAreFreedWithoutRunning) {
  grid_->BeginUpdate();
  grid_->AddChange(Change("pending"));
  delete grid_;
  grid_ = nullptr;
  EXPECT_EQ(journal_, "pending:freed ");
}

}  // namespace
