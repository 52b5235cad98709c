// A master controller whose detail link objects own detail clones, as a view's detail clones do.
#pragma once

#include <functional>
#include <memory>

#include "cx/data/tests/ControllerFixture.h"

class TMasterController;

// A detail view clone: the link object of one master record, owning its detail controller.
struct TDetailLink : public TObject {
  explicit TDetailLink(int* AFreed) : Freed(AFreed) {}
  ~TDetailLink() override { ++*Freed; }
  std::unique_ptr<TTestController> Controller;
  int* Freed;
};

class TMasterController : public TTestController {
 public:
  using TTestController::TTestController;
  ~TMasterController() override { BeforeDestruction(); }
  TObject* CreateDetailLinkObject(TcxCustomDataRelation* ARelation, int ARecordIndex) override {
    ++Made;
    auto* link = new TDetailLink(&Freed);
    auto clone = cxCreateDataController<TMasterController>(nullptr);
    clone->SetMasterRelation(ARelation, ARecordIndex);
    // A clone has the detail levels of its pattern, as a view's clone has its pattern's levels.
    if (TcxCustomDataRelationList* levels = clone->GetPatternDataController()->Relations())
      if (levels->GetCount() > 0) clone->GetRelations()->Assign(levels);
    link->Controller = std::move(clone);
    if (OnCreating) OnCreating(ARecordIndex);
    return link;
  }
  TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* ALinkObject) override {
    return ALinkObject ? static_cast<TDetailLink*>(ALinkObject)->Controller.get() : nullptr;
  }
  bool CanChangeDetailExpanding(int ARecordIndex, bool) override { return ARecordIndex != Locked; }
  int Made = 0;
  int Freed = 0;
  // A record whose detail the owner does not let expand or collapse.
  int Locked = -1;
  // Runs while a link object is being made, before it is handed back.
  std::function<void(int ARecordIndex)> OnCreating;
};
