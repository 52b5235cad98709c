// Objects freed by a handler while the grid is still telling others about the same event: a view
// sharing a style with the one being relaid, a notification subscriber freed by another.
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewStyleSheet.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

class GridFreedFromHandler : public CxGridTest {
 protected:
  TcxGridTableView* AddTable(const char16_t* AName) {
    auto* view = new TcxGridTableView(form_);
    view->SetName(AName);
    grid_->RootLevel()->AddLevel()->SetGridView(view);
    return view;
  }
  struct TSharedBackground {
    TcxGridTableView* First;
    TcxGridTableView* Second;
    TcxStyle* Style;
  };
  // Two views on a shown grid whose background is one style of a repository.
  TSharedBackground TwoViewsSharingABackground() {
    TSharedBackground shared{AddTable(u"First"), AddTable(u"Second"), nullptr};
    auto* repository = new TcxStyleRepository(form_);
    shared.Style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
    shared.First->Styles()->SetBackground(shared.Style);
    shared.Second->Styles()->SetBackground(shared.Style);
    form_->Show();
    Pump();
    return shared;
  }
};

TEST_F(GridFreedFromHandler, ViewFreedWhileASharedStyleChangeIsReported) {
  auto [first, second, style] = TwoViewsSharingABackground();

  // The views hear of the change one after the other (the latest holder first); the first relayout
  // frees the view that has not heard yet.
  TcxGridTableView* freed = nullptr;
  grid_->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) {
    if (freed) return;
    freed = first;
    delete first;
  };
  style->SetColor(clRed);
  EXPECT_EQ(freed, first);
  EXPECT_EQ(grid_->ActiveView(), second);
  style->SetColor(clBlue);
  delete style;
  EXPECT_EQ(second->Styles()->Background(), nullptr);
  Pump();
}

TEST_F(GridFreedFromHandler, StyleFreedWhileItsRemovalIsReported) {
  auto [first, second, style] = TwoViewsSharingABackground();
  bool done = false;
  grid_->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) {
    if (done) return;
    done = true;
    delete first;
  };
  delete style;
  EXPECT_TRUE(done);
  EXPECT_EQ(second->Styles()->Background(), nullptr);
  Pump();
}

TEST_F(GridFreedFromHandler, ViewFreedWhileASheetChangeIsReported) {
  TcxGridTableView* first = AddTable(u"First");
  TcxGridTableView* second = AddTable(u"Second");
  auto* repository = new TcxStyleRepository(form_);
  auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  auto* sheet = static_cast<TcxGridTableViewStyleSheet*>(
      repository->CreateStyleSheet(TcxGridTableViewStyleSheet::StaticClass()));
  sheet->Styles()->SetBackground(style);
  first->Styles()->SetStyleSheet(sheet);
  second->Styles()->SetStyleSheet(sheet);
  form_->Show();
  Pump();
  // The sheet's users hear in the order they joined; the shown one's relayout frees the other.
  bool done = false;
  grid_->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) {
    if (done) return;
    done = true;
    delete second;
  };
  style->SetColor(clRed);
  EXPECT_TRUE(done);
  EXPECT_EQ(sheet->UserCount(), 1);
  EXPECT_EQ(first->Styles()->Background(), style);
  Pump();
}

TEST_F(GridFreedFromHandler, ViewFreedWhileTheGridsFontChangeIsReported) {
  TcxGridTableView* first = AddTable(u"First");
  TcxGridTableView* second = AddTable(u"Second");
  form_->Show();
  Pump();
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  second->Level()->SetActive(true);
  Pump();
  first->Level()->SetActive(true);
  Pump();
  // Each view follows the grid's font; the first relayout frees the view that has not heard yet,
  // the next one the view that is hearing it.
  std::vector<TcxGridTableView*> victims{second, first};
  grid_->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) {
    if (victims.empty()) return;
    TcxGridTableView* victim = victims.front();
    victims.erase(victims.begin());
    delete victim;
  };
  grid_->Font()->SetSize(grid_->Font()->Size() + 2);
  EXPECT_TRUE(victims.empty());
  EXPECT_EQ(grid_->ActiveView(), nullptr);
  Pump();
}

// Styles whose change report may free another styles object or itself.
class THandlerFreeingStyles : public TcxStyles {
 public:
  THandlerFreeingStyles(std::vector<std::string>& ALog, const char* AName)
      : TcxStyles(nullptr), log_(ALog), name_(AName) {}
  THandlerFreeingStyles* frees = nullptr;

 protected:
  void DoChanged(int AIndex) override {
    log_.push_back(name_ + ":" + std::to_string(AIndex));
    if (THandlerFreeingStyles* victim = frees) {
      frees = nullptr;
      delete victim;
    }
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(GridFreedFromHandler, SlotHoldersFreedWhileAStyleReportsAreSkipped) {
  auto* repository = new TcxStyleRepository(form_);
  auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  std::vector<std::string> log;
  auto* early = new THandlerFreeingStyles(log, "early");
  auto* late = new THandlerFreeingStyles(log, "late");
  early->SetStyle(1, style);
  early->SetStyle(2, style);
  late->SetStyle(3, style);
  log.clear();
  late->frees = early;  // the latest holder hears first and frees the other
  style->SetColor(clRed);
  EXPECT_EQ(log, (std::vector<std::string>{"late:3"}));

  // A holder freed by its own report hears no more of it.
  auto* self = new THandlerFreeingStyles(log, "self");
  self->SetStyle(4, style);
  self->SetStyle(5, style);
  self->frees = self;
  log.clear();
  delete style;
  EXPECT_EQ(log, (std::vector<std::string>{"self:5", "late:3"}));
  EXPECT_EQ(late->GetStyle(3), nullptr);
  delete late;
}

// Counts what it is told; may free another subscriber when told.
class THandlerSubscriber final : public TcxCustomGridNotification {
 public:
  THandlerSubscriber(TcxCustomGrid* AGrid, std::vector<std::string>& ALog, const char* AName)
      : grid_(AGrid), log_(ALog), name_(AName) {
    grid_->AddNotification(this);
  }
  ~THandlerSubscriber() { grid_->RemoveNotification(this); }
  int NotificationKinds() const override { return 1 << gnkFocusedViewChanged; }
  void Notify(int AKind) override {
    log_.push_back(name_ + ":" + std::to_string(AKind));
    if (frees) {
      delete frees;
      frees = nullptr;
    }
  }
  THandlerSubscriber* frees = nullptr;

 private:
  TcxCustomGrid* grid_;
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(GridFreedFromHandler, SubscriberFreedByAnotherIsNotToldAfterwards) {
  AddTable(u"First");
  TcxGridTableView* second = AddTable(u"Second");
  std::vector<std::string> log;
  auto* a = new THandlerSubscriber(grid_, log, "a");
  auto* b = new THandlerSubscriber(grid_, log, "b");
  a->frees = b;
  grid_->OnFocusedViewChanged = [&](TcxCustomGrid*, TcxCustomGridView*, TcxCustomGridView*) {
    log.push_back("event");
  };
  grid_->SetFocusedView(second);
  EXPECT_EQ(log, (std::vector<std::string>{"a:0", "event"})) << "told before the event; b was freed";
  delete a;
}

}  // namespace
