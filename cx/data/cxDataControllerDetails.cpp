// Master-detail: roles, relations, per-record detail state and link objects.
#include <deque>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataUtils.h"

namespace {

// Looks for the controller that serves as pattern for AItem. A relation of the item that has no
// DetailDataController yet doesn't count, and the search goes on.
TcxCustomDataController* FindPattern(TcxCustomDataController* AController, TObject* AItem) {
  TcxCustomDataRelationList* relations = AController->Relations();
  if (!relations) return nullptr;
  for (int i = 0; i < relations->GetCount(); ++i) {
    TcxCustomDataRelation* relation = relations->GetItem(i);
    if (relation->Item() == AItem && relation->DetailDataController) return relation->DetailDataController;
  }
  // Details are entered only after the whole level has been checked, so a match here wins over a
  // deeper one.
  for (int i = 0; i < relations->GetCount(); ++i)
    if (auto* detail = relations->GetItem(i)->DetailDataController)
      if (auto* found = FindPattern(detail, AItem)) return found;
  return nullptr;
}

}  // namespace

// The list is built at first use. Code that merely looks for details reads relations_ directly and
// takes null as having none.
TcxCustomDataRelationList* TcxCustomDataController::GetRelations() {
  if (!relations_) relations_ = std::make_unique<TcxCustomDataRelationList>(this);
  return relations_.get();
}

// Answers 1 for a pattern, 2 for a detail tied to one master record and 0 for a controller that is
// neither. The pattern flag wins: with it set, a controller at master record 3 still answers 1.
int TcxCustomDataController::GetDetailRole() {
  if ((masterRelation_ && masterRecordIndex_ == -1) || patternFlag_) return 1;
  if (masterRelation_ && masterRecordIndex_ >= 0) return 2;
  return 0;
}

namespace {

// A relation of the controller itself or of one of its details: linked to it, the controller would
// be its own master and every walk up the masters would go round for ever, so such a link is ignored.
bool RelationLeadsBackTo(TcxCustomDataRelation* ARelation, TcxCustomDataController* AController) {
  // A null relation means unlinking, which must stay possible.
  if (!ARelation) return false;
  for (TcxCustomDataController* master = ARelation->GetDataController(); master;
       master = master->GetMasterRelation() ? master->GetMasterRelation()->GetDataController() : nullptr)
    if (master == AController) return true;
  return false;
}

}  // namespace

TcxCustomDataController* TcxCustomDataController::GetRootDataController() {
  TcxCustomDataController* controller = this;
  while (controller->masterRelation_ && controller->masterRelation_->GetDataController())
    controller = controller->masterRelation_->GetDataController();
  return controller;
}

// The search by item starts at the root, so a detail of a single record finds the pattern it
// shares with its siblings. The result is never null: without a match the controller stands for
// itself.
TcxCustomDataController* TcxCustomDataController::GetPatternDataController() {
  if (!masterRelation_) return this;
  TcxCustomDataController* pattern = FindPattern(GetRootDataController(), masterRelation_->Item());
  return pattern ? pattern : this;
}

// With index -1 the controller becomes the relation's pattern; with an index from 0 up it serves
// that one master record and takes its records from the pattern's source.
void TcxCustomDataController::SetMasterRelation(TcxCustomDataRelation* ARelation, int AMasterRecordIndex) {
  if (!masterRelation_ && !ARelation && AMasterRecordIndex == -1 && masterRecordIndex_ == -1) return;
  if (RelationLeadsBackTo(ARelation, this)) return;
  cxInUpdate(this, [&] {
    if (TcxCustomDataRelation* old = masterRelation_) {
      // A pattern that moves or is unlinked is also forgotten by its old relation. In the other
      // cases the record source is dropped, and a new one may be set below.
      if (old->DetailDataController == this && AMasterRecordIndex == -1)
        old->DetailDataController = nullptr;
      else
        provider_->SetRecordSource(nullptr);
      GetRelations()->Changed(nullptr);
    }
    masterRelation_ = ARelation;
    if (ARelation && AMasterRecordIndex == -1) {
      ARelation->DetailDataController = this;
      ARelation->Changed();
    }
    // This needs masterRelation_ already set: without it GetPatternDataController would return
    // this controller, which would be handed its own source.
    if (ARelation && AMasterRecordIndex >= 0)
      provider_->SetRecordSource(GetPatternDataController()->Provider()->RecordSource());
    masterRecordIndex_ = AMasterRecordIndex;
    LayoutChanged(2);
  });
}

void TcxCustomDataController::LinkToRelation(TcxCustomDataRelation* ARelation, bool APatternFlag) {
  // SetMasterRelation would refuse such a link by itself, but the pattern flag would still be
  // changed.
  if (RelationLeadsBackTo(ARelation, this)) return;
  cxInUpdate(this, [&] {
    // The relation goes first because ChangePatternFlag decides by masterRelation_, both for its
    // exception and for keeping the records.
    SetMasterRelation(ARelation, -1);
    ChangePatternFlag(APatternFlag);
  });
}

void TcxCustomDataController::ChangePatternFlag(bool AValue) {
  // A controller in use by lookups can't act as a pattern. Under a master this throws; without one
  // only the request is remembered, and patternFlag_ stays false.
  if (AValue && lookupLinkCount_ > 0 && masterRelation_) throw Exception("!");
  requestedPatternFlag_ = AValue;
  // Read before patternFlag_ changes, since the storage is updated only if the answer differs
  // afterwards.
  bool wasPattern = IsPattern();
  patternFlag_ = AValue && lookupLinkCount_ == 0;
  // A view whose level is hidden becomes a pattern; without a master, an unbound one keeps its
  // records for when it is shown again, since nothing could bring them back.
  const bool keepsOnlyCopy = !masterRelation_ && !CanRereadRecords();
  if (IsPattern() != wasPattern && !keepsOnlyCopy &&
      !(owner_ && owner_->ComponentState().Contains(csDestroying)))
    UpdateStorage();
}

void TcxCustomDataController::RelationsChanged(TcxCustomDataRelation*) {
  if (destroying_) return;
  if (IsPattern()) {
    // The details built from this pattern hang below the root, so they are cleared from there.
    if (masterRelation_) GetRootDataController()->ClearDetailsOfItem(masterRelation_->Item());
    return;
  }
  Change(dccData);
}

void TcxCustomDataController::ClearDetailsOfItem(TObject* AItem) {
  if (relations_ && relations_->FindByItem(AItem)) {
    // This clears the details of every record on this level, not just those under AItem's
    // relation.
    ClearDetails();
    return;
  }
  if (!relations_ || !relations_->DetailField()) return;
  for (int record = 0; record < GetRecordCount(); ++record) {
    // Only links that already exist are followed; the walk creates no details.
    TcxDetailObject* object = relations_->StoredDetailObject(record);
    if (!object) continue;
    for (int i = 0; i < object->GetLinkObjectCount(); ++i)
      if (TObject* link = object->GetLinkObject(i))
        if (auto* detail = GetDetailDataControllerByLinkObject(link)) detail->ClearDetailsOfItem(AItem);
  }
}

// Unlinks the existing details of one relation from it. The link objects stay in their records,
// addressed by the relation's index in the list.
void TcxCustomDataController::DetachRelationClones(TcxCustomDataRelation* ARelation) {
  if (!relations_ || !relations_->DetailField()) return;
  int index = relations_->IndexOf(ARelation);
  if (index < 0) return;
  for (int record = 0; record < GetRecordCount(); ++record)
    if (TcxDetailObject* object = relations_->StoredDetailObject(record))
      if (TObject* link = object->GetLinkObject(index))
        if (auto* detail = GetDetailDataControllerByLinkObject(link))
          detail->SetMasterRelationDirect(nullptr);
}

int TcxCustomDataController::GetDetailActiveRelationIndex(int ARecordIndex) {
  TcxDetailObject* object = GetRelations()->GetDetailObject(ARecordIndex);
  return object ? object->ActiveRelationIndex : -1;
}

void TcxCustomDataController::ChangeDetailActiveRelationIndex(int ARecordIndex, int ARelationIndex) {
  if (GetDetailActiveRelationIndex(ARecordIndex) == ARelationIndex) return;
  CheckBrowseMode();
  // The object is fetched after CheckBrowseMode, so the change goes to the one the record has
  // then.
  if (TcxDetailObject* object = GetRelations()->GetDetailObject(ARecordIndex)) {
    object->ActiveRelationIndex = ARelationIndex;
    Change(dccDetail);
  }
}

bool TcxCustomDataController::GetDetailExpanding(int ARecordIndex) {
  TcxDetailObject* object = GetRelations()->GetDetailObject(ARecordIndex);
  return object && object->Expanded;
}

void TcxCustomDataController::ChangeDetailExpanding(int ARecordIndex, bool AExpanded) {
  if (ARecordIndex < 0 || ARecordIndex >= GetRecordCount()) return;
  if (GetDetailExpanding(ARecordIndex) == AExpanded) return;
  CheckBrowseMode();
  TcxDetailObject* object = GetRelations()->GetDetailObject(ARecordIndex);
  // A refusal leaves the flag as it was and reports no change.
  if (object && CanChangeDetailExpanding(ARecordIndex, AExpanded)) {
    object->Expanded = AExpanded;
    Change(dccDetail);
  }
}

void TcxCustomDataController::CollapseDetails() {
  CheckBrowseMode();
  CollapseDetailObjects();
}

void TcxCustomDataController::CollapseDetailObjects() {
  cxInUpdate(this, [&] {
    for (int record = 0; record < GetRecordCount(); ++record) {
      // The links go even for records that are not expanded.
      ClearDetailLinkObject(record, -1);
      if (TcxDetailObject* object = GetRelations()->GetDetailObject(record)) {
        if (object->Expanded) {
          object->Expanded = false;
          Change(dccDetail);
        }
      }
    }
  });
}

void TcxCustomDataController::ClearDetails() {
  cxInUpdate(this, [&] {
    for (int record = 0; record < GetRecordCount(); ++record) ClearDetailLinkObject(record, -1);
  });
}

void TcxCustomDataController::ClearDetailLinkObject(int ARecordIndex, int ARelationIndex) {
  if (GetRelations()->ClearDetailObject(ARecordIndex, ARelationIndex)) Change(dccDetail);
}

bool TcxCustomDataController::IsDetailLinkObjectExist(int ARecordIndex, int ARelationIndex) {
  return GetRelations()->IsDetailObjectExist(ARecordIndex, ARelationIndex);
}

TObject* TcxCustomDataController::DoGetDetailLinkObject(int ARecordIndex, int ARelationIndex) {
  TcxDetailObject* object = GetRelations()->GetDetailObject(ARecordIndex);
  if (!object) return nullptr;
  if (TObject* link = object->GetLinkObject(ARelationIndex)) return link;
  // A request made while a link is being created gets null instead of starting another creation.
  if (detailLinkGuard_) return nullptr;
  TcxCustomDataController* pattern = GetPatternDataController();
  // The pattern may itself be creating a link, so its guard is put back to the old value. This
  // controller's own guard was just seen to be down.
  bool patternGuard = pattern->detailLinkGuard_;
  detailLinkGuard_ = true;
  pattern->detailLinkGuard_ = true;
  TObject* link = nullptr;
  try {
    link = CreateDetailLinkObject(GetRelations()->GetItem(ARelationIndex), ARecordIndex);
  } catch (...) {
    detailLinkGuard_ = false;
    pattern->detailLinkGuard_ = patternGuard;
    throw;
  }
  detailLinkGuard_ = false;
  pattern->detailLinkGuard_ = patternGuard;
  // Creation may have removed the record or replaced its detail object. If record 5 was asked for
  // and only 5 records remain, the new link has no place and is deleted.
  if (ARecordIndex < 0 || ARecordIndex >= GetRecordCount() ||
      GetRelations()->StoredDetailObject(ARecordIndex) != object) {
    delete link;
    return nullptr;
  }
  if (link) object->SetLinkObject(ARelationIndex, link);
  return link;
}

TObject* TcxCustomDataController::GetDetailLinkObject(int ARecordIndex, int ARelationIndex) {
  TObject* link = DoGetDetailLinkObject(ARecordIndex, ARelationIndex);
  // A failed attempt is repeated once; the guard keeps requests nested in the second attempt from
  // repeating in turn.
  if (!link && !detailLinkRetryGuard_) {
    detailLinkRetryGuard_ = true;
    try {
      link = DoGetDetailLinkObject(ARecordIndex, ARelationIndex);
    } catch (...) {
      detailLinkRetryGuard_ = false;
      throw;
    }
    detailLinkRetryGuard_ = false;
  }
  return link;
}

// Creates the link object if need be, unlike ForEachDetail, which visits only what exists.
TcxCustomDataController* TcxCustomDataController::GetDetailDataController(int ARecordIndex,
                                                                          int ARelationIndex) {
  return GetDetailDataControllerByLinkObject(GetDetailLinkObject(ARecordIndex, ARelationIndex));
}

void TcxCustomDataController::ForEachDetail(TcxCustomDataRelation* ARelation,
                                            const TcxForEachDetailProc& AProc, void* AData) {
  std::deque<int> path;
  TcxCustomDataRelation* relation = ARelation;
  while (relation) {
    // Climbing from ARelation and adding in front puts the root's relation first. For relation 0
    // of a detail under the root's relation 1 the path is {1, 0}: visit follows link 1 at depth 0,
    // then passes the details at link 0 to AProc.
    path.push_front(relation->GetIndex());
    TcxCustomDataController* owner = relation->GetDataController();
    relation = owner ? owner->GetMasterRelation() : nullptr;
  }
  std::function<void(TcxCustomDataController*, size_t)> visit = [&](TcxCustomDataController* controller,
                                                                    size_t depth) {
    if (!controller->relations_ || !controller->relations_->DetailField()) return;
    for (int record = 0; record < controller->GetRecordCount(); ++record) {
      TcxDetailObject* object = controller->relations_->StoredDetailObject(record);
      if (!object) continue;
      TObject* link = object->GetLinkObject(path[depth]);
      TcxCustomDataController* detail =
          link ? controller->GetDetailDataControllerByLinkObject(link) : nullptr;
      if (!detail) continue;
      if (depth + 1 == path.size())
        AProc(AData, detail);
      else
        visit(detail, depth + 1);
    }
  };
  // A null relation leaves the path empty, and visit would read path[0].
  if (!path.empty()) visit(GetRootDataController(), 0);
}
