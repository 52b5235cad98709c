// The header's filter button dropping down the column filter pop-up, and the table controller's one
// pop-up per view.
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableView.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridFilterPopupHolder)

void TcxGridFilterPopupHolder::Reset(std::unique_ptr<TcxGridFilterPopup> APopup) {
  // The old pop-up is unregistered before the assignment deletes it, so its destruction does not
  // call back into Notification.
  if (popup_) popup_->RemoveFreeNotification(this);
  popup_ = std::move(APopup);
  if (popup_) popup_->FreeNotification(this);
}

void TcxGridFilterPopupHolder::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The pop-up is already being destroyed by someone else, so ownership is given up without
  // deleting it; resetting the pointer would delete it twice.
  if (Operation == opRemove && popup_ && AComponent == popup_.get()) static_cast<void>(popup_.release());
}

TcxGridFilterPopup* TcxGridTableController::FilterPopup() {
  if (!filterPopup_) filterPopup_ = std::make_unique<TcxGridFilterPopupHolder>();
  // Tested at each call, not only when the holder is made: a pop-up destroyed in the meantime
  // leaves the holder empty and is replaced here.
  if (!filterPopup_->Get()) filterPopup_->Reset(CreateFilterPopup());
  return filterPopup_->Get();
}

TcxGridFilterPopup* TcxGridTableController::FilterPopupIfMade() const {
  return filterPopup_ ? filterPopup_->Get() : nullptr;
}

std::unique_ptr<TcxGridFilterPopup> TcxGridTableController::CreateFilterPopup() {
  return std::make_unique<TcxGridFilterPopup>(GridView());
}

TcxGridColumnHeaderFilterButtonViewInfo::~TcxGridColumnHeaderFilterButtonViewInfo() {
  // The pop-up may still refer to this button, so it is told before the button goes. Asking for it
  // with FilterPopupIfMade avoids creating a pop-up during destruction.
  if (auto* controller = dynamic_cast<TcxGridTableController*>(GridView()->Controller()))
    if (TcxGridFilterPopup* popup = controller->FilterPopupIfMade()) popup->FilterButtonDestroyed(this);
}

// The list runs its own loop: the layout may be rebuilt, and this button freed, before Popup
// returns, so nothing of the button is touched after it.
void TcxGridColumnHeaderFilterButtonViewInfo::StateChanged() {
  inherited::StateChanged();
  if (State() != gcsPressed || IsDestroying()) return;
  auto* controller = dynamic_cast<TcxGridTableController*>(GridView()->Controller());
  if (!controller) return;
  TcxGridFilterPopup* shown = controller->FilterPopupIfMade();
  // CalculateArea also presses a button, one whose list is already down; this test keeps that from
  // dropping the list a second time.
  if (shown && shown->IsPopupShown() && shown->FilterButton() == this) return;
  controller->FilterPopup()->Popup(this);
}

void TcxGridColumnHeaderFilterButtonViewInfo::CalculateArea(const RECT& ACellBounds, RECT& ATextAreaBounds) {
  inherited::CalculateArea(ACellBounds, ATextAreaBounds);
  auto* controller = dynamic_cast<TcxGridTableController*>(GridView()->Controller());
  TcxGridFilterPopup* shown = controller ? controller->FilterPopupIfMade() : nullptr;
  // After a layout rebuild the new button of the same column takes over a list that is still shown
  // but has lost its button.
  if (!shown || !shown->IsPopupShown() || shown->FilterButton() || shown->Item() != Column()) return;
  // The pop-up must know this button before the state changes, because StateChanged compares the
  // two to see that the list is already open.
  shown->KeepFilterButton(this);
  SetState(gcsPressed);
}
