/*
 * Runs the window opened from a toolbar's mark: it lists the visible links the toolbar has no room
 * for, then a submenu that shows or hides buttons, resets the bar or starts customizing. The
 * toolbar's mark state drives it: 2 creates and places the window, and a change to another value
 * deletes it. The window shows copies of the links, kept in a hidden bar of its own that goes with
 * it. When the toolbar changes, the list and the place are updated without building the window
 * anew. Code that resets the mark may therefore delete the very window it runs in.
 */
#include "dx/bars/dxBarQuickCustomizing.h"

#include <algorithm>
#include <vector>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarStrs.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarQuickCustItem)
TRENVIK_IMPLEMENT_CLASS(TdxBarQuickCustExtButton)
TRENVIK_IMPLEMENT_CLASS(TdxBarQuickControl)

TRENVIK_MESSAGE_MAP(TdxBarQuickControl) {
  M.On(WM_NCCALCSIZE, &TdxBarQuickControl::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxBarQuickControl::WMNCPaint);
  M.On(WM_NCHITTEST, &TdxBarQuickControl::WMNCHitTest);
  M.On(WM_TIMER, &TdxBarQuickControl::WMTimer);
}

namespace {

// The window now open, or null. The destructor clears it only if it still names that window, so a
// newer one is not lost.
TdxBarQuickControl* g_quickControl = nullptr;

// The bar whose links the window shows: hidden from every list, never quick-customized itself.
TdxBar* NewQuickBar(TdxBarManager* Manager) {
  TdxBar* bar = Manager->Bars()->Add();
  bar->SetAllowQuickCustomizing(false);
  bar->SetHidden(true);
  return bar;
}

// A link whose control the toolbar did not lay out (no room) or that is not shown at all.
bool LinkNotShown(TdxBarItemLink* Link) {
  if (Link->VisibleIndex() < 0) return true;
  RECT r = Link->ItemRect();
  return !Link->Control() || IsRectEmpty(&r);
}

TdxBarButton* NewExtButton(TdxBarManager* Manager, const String& Caption, TNotifyEvent OnClick) {
  auto* button = new TdxBarQuickCustExtButton(Manager->ParentForm());
  button->SetCaption(Caption);
  button->OnClick = std::move(OnClick);
  AddTemporaryItem(button);
  return button;
}

}  // namespace

TdxBarQuickControl* OpenQuickControl() { return g_quickControl; }

// --- Entries ---

TdxBarQuickCustItem::TdxBarQuickCustItem(TComponent* AOwner, TdxBarItemLink* CustomizedLink)
    : TdxBarButton(AOwner), customizedLink_(CustomizedLink->LifeRef()) {
  SetCaption(CustomizedLink->Caption());
  SetButtonStyle(bsChecked);
  SetDown(CustomizedLink->Visible());
  SetCloseSubMenuOnClick(false);
  // The program may free the toolbar's link while its entry is shown: the entry then does nothing.
  OnClick = [life = customizedLink_](TObject*) {
    if (TdxBarItemLink* link = *life) link->SetVisible(!link->Visible());
  };
}

// --- The window ---

TdxBarQuickControl::TdxBarQuickControl(TdxBarManager* Manager, TdxBarControl* BarControl)
    : TdxBarControl(Manager, (FreeTemporaryItems(), NewQuickBar(Manager))), barControl_(BarControl) {
  g_quickControl = this;
  RECT mark = BarControl->GetMarkRect();
  POINT origin = BarControl->ClientToScreen(POINT{0, 0});
  // The mark is in the toolbar's client coordinates, while the owner rectangle is wanted on the
  // screen.
  OffsetRect(&mark, origin.x, origin.y);
  SetOwnerRect(mark);
  TdxBar* toolbar = BarControl->Bar();
  addRemoveItem_ = new TdxBarSubItem(Manager->ParentForm());
  addRemoveItem_->SetCaption(LoadResString(dxSBAR_ADDREMOVEBUTTONS));
  addRemoveItem_->SetEnabled(toolbar->AllowQuickCustomizing());
  // Filled when the submenu opens, so the checks show the links as they are then. A toolbar that
  // forbids quick customizing keeps the entry, but disabled and without a handler.
  if (toolbar->AllowQuickCustomizing()) addRemoveItem_->OnPopup = [this](TObject*) { FillAddRemoveMenu(); };
  AddTemporaryItem(addRemoveItem_);
  ListLinksOutOfRoom();
}

TdxBarQuickControl::~TdxBarQuickControl() {
  // From here a nested Close returns at once and cannot reach back to the toolbar's mark during
  // the teardown.
  closing_ = true;
  if (g_quickControl == this) g_quickControl = nullptr;
  // Bar and links are fetched first, because the window lets go of its links below and both are
  // still needed afterwards.
  TdxBar* bar = Bar();
  TdxBarItemLinks* links = ItemLinks();
  inherited::Close();
  if (HandleAllocated()) DestroyHandle();
  // Window and links let go of each other before the bar is deleted, so that its links do not lead
  // back to a half-destroyed window.
  SetItemLinks(nullptr);
  if (links) links->SetBarControl(nullptr);
  // Freed by the links of its own bar as the manager frees its bars: that bar is on its way out
  // (it no longer holds them).
  if (bar && links && bar->ItemLinks() == links) delete bar;
}

// Makes the list match the links out of room, in toolbar order, with the submenu entry last. If it
// held copies of C, D, E and the toolbar now lacks room for D, E, F, the copy of C is deleted, D
// and E keep their copies, and F is added at the end and moved to index 2, ahead of the submenu.
void TdxBarQuickControl::ListLinksOutOfRoom() {
  std::vector<TdxBarItemLink*> outOfRoom;
  TdxBarItemLinks* toolbarLinks = barControl_->Bar()->ItemLinks();
  for (int i = 0; i < toolbarLinks->Count(); ++i) {
    TdxBarItemLink* source = toolbarLinks->Items(i);
    // A link that the user has hidden is not out of room; it is offered only in the submenu.
    if (source->Item() && source->Visible() && LinkNotShown(source)) outOfRoom.push_back(source);
  }
  TdxBarItemLinks* links = Bar()->ItemLinks();
  // Built anew, the window would close the menu open from it: only the entries that change do.
  links->BeginListsUpdate();
  TScopeExit updated([links] { links->EndListsUpdate(false); });
  // Backwards, since deleting a copy shifts those after it.
  for (int i = links->Count() - 1; i >= 0; --i) {
    TdxBarItemLink* copy = links->Items(i);
    if (copy->Item() != addRemoveItem_ && std::ranges::count(outOfRoom, copy->ContainerLink()) == 0) delete copy;
  }
  for (int i = 0; i < static_cast<int>(outOfRoom.size()); ++i) {
    TdxBarItemLink* source = outOfRoom[i];
    TdxBarItemLink* copy = nullptr;
    // The slots before i are already settled, so the search starts at i.
    for (int j = i; j < links->Count() && !copy; ++j)
      if (links->Items(j)->ContainerLink() == source) copy = links->Items(j);
    if (!copy) {
      copy = links->Add();
      copy->Assign(source);
      copy->SetContainerLink(source);
    }
    copy->SetIndex(i);
  }
  // More links than sources means the submenu entry is already there: three copies alone make 3
  // and it is added, while the next run finds 4 and stops.
  if (links->Count() > static_cast<int>(outOfRoom.size())) return;
  TdxBarItemLink* addRemove = links->Add();
  addRemove->SetItem(addRemoveItem_);
  addRemove->SetBeginGroup(true);
}

void TdxBarQuickControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Replaces the inherited style. The window gets no system frame; the border is cut out in
  // WMNCCalcSize and painted in WMNCPaint.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
}

HBRUSH TdxBarQuickControl::GetBackgroundBrush() const {
  return IsFlat() ? GetSysColorBrush(COLOR_WINDOW) : inherited::GetBackgroundBrush();
}

void TdxBarQuickControl::ShowAt(const RECT& MarkScreenRect) { PlaceBesideMark(MarkScreenRect, true); }

void TdxBarQuickControl::PlaceBesideMark(const RECT& MarkScreenRect, bool Show) {
  HandleNeeded();
  SIZE size = GetSizeForWidth(0);
  const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  // Must use the same metrics as WMNCCalcSize, or the client area would not fit the measured
  // items: a client width of 180 with a frame of 4 needs 188.
  const int width = size.cx + 2 * frameX, height = size.cy + 2 * frameY;
  const RECT& mark = MarkScreenRect;
  const bool beside = barControl_->IsVertical();
  POINT at = beside ? POINT{mark.right, mark.top}
                    : (barControl_->Floating() && IsFlat() ? POINT{mark.left, mark.bottom}
                                                           : POINT{mark.right - width, mark.bottom});
  RECT work = GetWorkAreaAt(at);
  if (beside) {
    // Flips to the other side of the mark when it would leave the work area: for a mark from 960
    // to 980, a width of 100 and a right edge of 1000, 1080 is too far and x becomes 860.
    if (at.x + width > work.right) at.x = mark.left - width;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A window 700 high in a work area from 0 to 600 is put at 0.
    at.y = std::clamp<LONG>(at.y, work.top, std::max<LONG>(work.top, work.bottom - height));
  } else {
    at.x = std::clamp<LONG>(at.x, work.left, std::max<LONG>(work.left, work.right - width));
    if (at.y + height > work.bottom) at.y = mark.top - height;
  }
  // Placed again, it stays below the menu open from it.
  SetWindowPos(Handle(), HWND_TOPMOST, at.x, at.y, width, height,
               SWP_NOACTIVATE | (Show ? SWP_SHOWWINDOW : SWP_NOZORDER));
  CalcItemRects();
  Invalidate();
}

void TdxBarQuickControl::FollowMark() {
  TdxBarControl* toolbar = barControl_;
  if (!toolbar || !toolbar->HandleAllocated() || !HandleAllocated()) return;
  RECT mark = toolbar->GetMarkRect();
  const POINT origin = toolbar->ClientToScreen(POINT{0, 0});
  OffsetRect(&mark, origin.x, origin.y);
  SetOwnerRect(mark);
  ListLinksOutOfRoom();
  // Links just added need their controls before the window is measured and placed again.
  CreateItemControls();
  PlaceBesideMark(mark, false);
  if (TdxBarSubItemControl* opener = TdxBarSubItemControl::OpenIn(this)) opener->KeepMenuAtOpener();
}

void TdxBarQuickControl::FillAddRemoveMenu() {
  FreeTemporaryItems();
  TdxBarItemLinks* menu = addRemoveItem_->ItemLinks();
  menu->Clear();
  TdxBarManager* manager = BarManager();
  TdxBar* toolbar = barControl_->Bar();
  TdxBarItemLinks* links = toolbar->ItemLinks();
  // Hidden links are listed as well, unlike in the window itself, because this is where they can
  // be shown again.
  for (int i = 0; i < links->Count(); ++i) {
    TdxBarItemLink* link = links->Items(i);
    if (!link->Item()) continue;
    auto* entry = new TdxBarQuickCustItem(manager->ParentForm(), link);
    AddTemporaryItem(entry);
    menu->Add()->SetItem(entry);
  }
  bool resets = manager->CanReset() && toolbar->AllowReset();
  if (resets) {
    TdxBarItemLink* reset = menu->Add();
    // One mis-click must not lose the bar's customization.
    reset->SetItem(NewExtButton(manager, LoadResString(dxSBAR_RESETTOOLBAR),
                                [manager, toolbar](TObject*) { manager->ConfirmBarReset(toolbar); }));
    reset->SetBeginGroup(true);
  }
  if (!manager->CanCustomize()) return;
  TdxBarButton* customize =
      NewExtButton(manager, LoadResString(dxSBAR_CUSTOMIZE), [manager](TObject*) { manager->SetCustomizing(true); });
  // Disabled while the customizing form already exists.
  customize->SetEnabled(!GetCustomizingForm());
  TdxBarItemLink* customizeLink = menu->Add();
  customizeLink->SetItem(customize);
  // The separator stands before the first of the two commands, so this one begins the group only
  // when there is no reset.
  customizeLink->SetBeginGroup(!resets);
}

void TdxBarQuickControl::Close() {
  if (closing_) return;
  TdxBarControl* toolbar = barControl_;
  // Read before the inherited close, which may end the keyboard's hold on this window.
  bool fromKeyboard = BarManager()->KeyboardBarControl() == this;
  inherited::Close();
  if (!fromKeyboard || !IsBarControlAlive(toolbar)) return;
  // The press that closes the window must not open it again.
  POINT cursor;
  GetCursorPos(&cursor);
  RECT mark = toolbar->GetMarkRect();
  if (GetKeyState(VK_LBUTTON) < 0 && PtInRect(&mark, toolbar->ScreenToClient(cursor))) toolbar->SetSkipNextClick(true);
  // This can delete the window itself through SetMarkState, so nothing may touch a member after
  // it.
  toolbar->SetMarkState(0);
}

void TdxBarQuickControl::WMNCCalcSize(TMessage& Message) {
  // When wParam is FALSE, LParam points to a plain RECT, which lies where rgrc[0] does, so one
  // cast serves both forms of the message.
  RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
  InflateRect(&r, -GetSystemMetrics(SM_CXFRAME), -GetSystemMetrics(SM_CYFRAME));
  Message.Result = 0;
}

void TdxBarQuickControl::WMNCPaint(TMessage& Message) {
  Message.Result = 0;
  HDC dc = GetWindowDC(Handle());
  TScopeExit release([&] { ReleaseDC(Handle(), dc); });
  RECT window;
  GetWindowRect(Handle(), &window);
  OffsetRect(&window, -window.left, -window.top);
  RECT client = window;
  InflateRect(&client, -GetSystemMetrics(SM_CXFRAME), -GetSystemMetrics(SM_CYFRAME));
  // Declared after the release guard and so destroyed before it: the clipping is undone while the
  // device context is still held.
  TSavedDCState state(dc);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  FillRect(dc, &window, GetBackgroundBrush());
  FrameRect(dc, &window, GetSysColorBrush(COLOR_BTNSHADOW));
}

void TdxBarQuickControl::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  // Neither moved nor sized.
  if (Message.Result != HTCLIENT) Message.Result = HTBORDER;
}

void TdxBarQuickControl::ScheduleClose(TCustomdxBarControl* SelectingWindow) {
  selectingWindow_ = SelectingWindow;
  // A further call while the timer runs only changes the window to be checked; the delay is not
  // started again.
  if (closeScheduled_ || !HandleAllocated()) return;
  closeScheduled_ = true;
  SetTimer(Handle(), kCloseTimerId, kCloseDelay, nullptr);
}

void TdxBarQuickControl::WMTimer(TMessage& Message) {
  if (Message.WParam != kCloseTimerId) {
    inherited::Dispatch(Message);
    return;
  }
  // A window timer repeats until it is killed, and this one is meant to fire once.
  KillTimer(Handle(), kCloseTimerId);
  closeScheduled_ = false;
  TCustomdxBarControl* selecting = selectingWindow_;
  selectingWindow_ = nullptr;
  // If the selection has gone by the time the delay ends, the window stays open.
  if (!IsBarControlAlive(selecting) || !selecting->SelectedControl()) return;
  // Climbs from the selecting window through its parents: a selection in this window or in a menu
  // opened from it does not close it.
  for (TCustomdxBarControl* root = selecting; IsBarControlAlive(root); root = root->ParentBarControl())
    if (root == this) return;
  TdxBarControl* toolbar = barControl_;
  if (IsBarControlAlive(toolbar)) toolbar->SetMarkState(0);
}

// --- The toolbar's mark ---

void TdxBarControl::SetMarkState(int Value) {
  if (Value == markState_) return;
  // Stored before a window is created or deleted, so a nested call with the same value returns at
  // once. 0 is idle, 1 is hovered and 2 is open.
  markState_ = Value;
  if (Value == 2) {
    UpdateBarHint(BarManager(), false);
    RECT mark = GetMarkRect();
    POINT origin = ClientToScreen(POINT{0, 0});
    OffsetRect(&mark, origin.x, origin.y);
    auto* quick = new TdxBarQuickControl(BarManager(), this);
    quick->ShowAt(mark);
  } else if (TdxBarQuickControl* quick = OpenQuickControl(); quick && quick->BarControl() == this) {
    delete quick;
  }
  if (Value == 1)
    UpdateBarHint(BarManager(), true, LoadResString(dxSBAR_MOREBUTTONS));
  else if (Value == 0 && !SelectedControl())
    UpdateBarHint(BarManager(), false);
  if (!HandleAllocated()) return;
  if (Floating()) {
    FrameChanged();
    return;
  }
  RECT mark = GetMarkRect();
  InvalidateRect(Handle(), &mark, FALSE);
}

void TdxBarControl::TrackMarkHover(POINT ClientPoint) {
  // While the window is open, mouse moves do not change the mark, since state 0 or 1 would delete
  // it.
  if (IsCustomizing() || BarManager()->Style() == bmsStandard || markState_ == 2) return;
  RECT mark = GetMarkRect();
  const bool over = PtInRect(&mark, ClientPoint) && !ActiveBarControl();
  // Without the leave message, a pointer that jumps out of the toolbar would leave the mark
  // highlighted.
  if (over) StartMouseLeaveTracking(Handle());
  SetMarkState(over ? 1 : 0);
}

void TdxBarControl::WMMouseLeave(TMessage& Message) {
  // Only the hover state ends here; an open window stays when the pointer leaves the toolbar, as
  // it must to reach the window.
  if (markState_ == 1) SetMarkState(0);
  SetCloseButtonHot(false);
  inherited::Dispatch(Message);
}
