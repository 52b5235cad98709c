// Floating bars kept where they can be reached: on the work area when it changes, and never
// dragged entirely off it.
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

namespace {

// Bottom first and left edge last: a bar larger than the area keeps its top and left inside.
RECT MovedOntoWorkArea(RECT R, const RECT& Work) {
  // Only offsets are applied, so the size stays. On an area from 0 to 1000, a bar from 950 to 1050
  // moves up by 50; one 1200 high first gets its top at -200 and is then pushed down to 0.
  if (R.bottom > Work.bottom) OffsetRect(&R, 0, Work.bottom - R.bottom);
  if (R.top < Work.top) OffsetRect(&R, 0, Work.top - R.top);
  if (R.right > Work.right) OffsetRect(&R, Work.right - R.right, 0);
  if (R.left < Work.left) OffsetRect(&R, Work.left - R.left, 0);
  return R;
}

}  // namespace

void TdxBarManager::KeepFloatingBarsOnScreen() {
  if (!parentForm_) return;
  RECT form = parentForm_->BoundsRect();
  // The area at the centre of the form serves for all its bars, wherever each of them floats.
  RECT work = GetWorkAreaAt(POINT{(form.left + form.right) / 2, (form.top + form.bottom) / 2});
  for (int i = 0; i < bars_->Count(); ++i) {
    TdxBar* bar = bars_->Items(i);
    TdxBarControl* control = bar->Control();
    if (control && control->Floating()) {
      RECT moved = MovedOntoWorkArea(control->BoundsRect(), work);
      control->SetBoundsRect(moved);
      bar->StorePosition(control);
    } else if (!control && bar->DockingStyle() == dsNone) {
      RECT floated{bar->FloatLeft(), bar->FloatTop(),
                   bar->FloatLeft() + bar->FloatClientWidth() + bar->GetFloatBorderWidth(dsNone),
                   bar->FloatTop() + bar->FloatClientHeight() + bar->GetFloatBorderHeight(dsNone)};
      RECT moved = MovedOntoWorkArea(floated, work);
      bar->SetFloatLeft(moved.left);
      bar->SetFloatTop(moved.top);
    }
  }
}

void TdxBarControl::WMWindowPosChanging(TMessage& Message) {
  // The base class goes first, so that the limits below apply to its changes too.
  inherited::Dispatch(Message);
  auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  if (!Floating() || (pos->flags & SWP_NOMOVE)) return;
  // With SWP_NOSIZE the cx and cy fields are not meaningful, so the current size counts.
  int width = pos->flags & SWP_NOSIZE ? Width() : pos->cx;
  int height = pos->flags & SWP_NOSIZE ? Height() : pos->cy;
  POINT cursor;
  GetCursorPos(&cursor);
  RECT work = GetWorkAreaAt(cursor);
  // Only a bar wholly outside is moved. With a width of 200 and the left edge at 0, x = -200
  // becomes 0 while -199 stays, leaving one column to grab.
  if (pos->x + width <= work.left) pos->x = work.left;
  if (pos->y + height <= work.top) pos->y = work.top;
  if (pos->x >= work.right) pos->x = work.right - width;
  if (pos->y >= work.bottom) pos->y = work.bottom - height;
}
