/*
 * Shows a list of item links as a popup menu at a screen point and, unless it is non-modal, pumps
 * messages until the menu closes. The menu is registered with one manager, and its links and font
 * are built for that manager and rebuilt when it changes. The window hangs on the link list, so
 * the list tells whether one exists, while isOpen_ follows the window's own notifications and ends
 * the loop. Handlers run from that loop may free the menu, so a weak reference guards each pass.
 */
#include "dx/bars/dxBarPopupMenu.h"

#include "dx/bars/dxBarStrs.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TdxBarPopupMenu) {
  P.Property("BarManager", &TdxBarPopupMenu::BarManager, &TdxBarPopupMenu::SetBarManager);
  P.Property("BarSize", &TdxBarPopupMenu::BarSize, &TdxBarPopupMenu::SetBarSize).Default(0);
  // Written only while the menu has its own font, so a font taken from the manager is not stored
  // as if it were the menu's.
  P.Property("Font", &TdxBarPopupMenu::Font, &TdxBarPopupMenu::SetFont).Stored(&TdxBarPopupMenu::UseOwnFont);
  P.Property("ItemLinks", &TdxBarPopupMenu::ItemLinks, &TdxBarPopupMenu::SetItemLinks);
  P.Property("UseRecentItems", &TdxBarPopupMenu::UseRecentItems, &TdxBarPopupMenu::SetUseRecentItems)
      .Default(false);
  P.Property("UseOwnFont", &TdxBarPopupMenu::UseOwnFont, &TdxBarPopupMenu::SetUseOwnFont).Default(false);
  P.Event("OnCloseUp", &TdxBarPopupMenu::OnCloseUp);
  P.Event("OnPaintBar", &TdxBarPopupMenu::OnPaintBar);
  P.Event("OnPopup", &TdxBarPopupMenu::OnPopup);
}

namespace {

// An owner that is no form is looked up as null, and the first registered manager then serves. The
// raise happens while manager_ is being initialized, so the constructor body runs only with a
// manager.
TdxBarManager* ManagerForMenu(TComponent* AOwner) {
  if (TdxBarManager* m = BarManagerByForm(dynamic_cast<TCustomForm*>(AOwner))) return m;
  if (BarManagers() && BarManagers()->Count() > 0) return BarManagers()->Items(0);
  RaiseBarError(dxSBAR_NOMANAGERS);
}

}  // namespace

TdxBarPopupMenu::TdxBarPopupMenu(TComponent* AOwner) : TComponent(AOwner), manager_(ManagerForMenu(AOwner)) {
  itemLinks_ = std::make_unique<TdxBarItemLinks>(manager_, this);
  itemLinks_->SetUseRecentItems(false);
  font_ = NewOwnFont();
  manager_->AddPopupMenu(this);
}

std::unique_ptr<TdxBarOwnFont> TdxBarPopupMenu::NewOwnFont() const {
  // The window is looked up at each font change, so the callback does nothing while no menu is
  // shown.
  return std::make_unique<TdxBarOwnFont>(manager_, [this] {
    if (TdxBarSubMenuControl* menu = MenuControl()) menu->UpdateFont();
  });
}

void TdxBarPopupMenu::SetBarManager(TdxBarManager* Value) {
  if (!Value || Value == manager_) return;
  if (TdxBarSubMenuControl* menu = MenuControl()) menu->CloseMenu();
  // A menu that cannot close now still shows these links.
  if (MenuControl()) return;
  // The old manager must drop the menu before manager_ is overwritten, as the field is the way to
  // reach it.
  manager_->RemovePopupMenu(this);
  manager_ = Value;
  manager_->AddPopupMenu(this);
  auto links = std::make_unique<TdxBarItemLinks>(manager_, this);
  links->SetUseRecentItems(itemLinks_->UseRecentItems());
  links->Assign(itemLinks_.get());
  itemLinks_ = std::move(links);
  auto font = NewOwnFont();
  // Copied only when it is the menu's own: SetFont turns UseOwnFont on, which would cut an
  // inherited font off from the new manager.
  if (font_->UseOwnFont()) font->SetFont(font_->Font());
  font_ = std::move(font);
}

TdxBarPopupMenu::~TdxBarPopupMenu() {
  Destroying();
  manager_->RemovePopupMenu(this);
  // Left to member order, font_ would go first; the links are released here while it still exists.
  itemLinks_.reset();
}

void TdxBarPopupMenu::Loaded() {
  inherited::Loaded();
  itemLinks_->SettleLoadedUsage(true);
}

void TdxBarPopupMenu::DoPaintBar(TCanvas* Canvas, const RECT& R) {
  if (OnPaintBar) OnPaintBar(this, Canvas, R);
}

TdxBarSubMenuControl* TdxBarPopupMenu::MenuControl() const {
  return static_cast<TdxBarSubMenuControl*>(itemLinks_->BarControl());
}

void TdxBarPopupMenu::PopupEx(int X, int Y, int OwnerWidth, int OwnerHeight) {
  ownerWidth_ = OwnerWidth;
  ownerHeight_ = OwnerHeight;
  TScopeExit restore([this] { ownerWidth_ = ownerHeight_ = 0; });
  Popup(X, Y);
}

void TdxBarPopupMenu::Popup(int X, int Y) {
  if (isOpen_ || MenuControl()) return;
  // Whatever the form was tracking (a drag, a drop-down) ends before the menu takes the input.
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  if (!form) form = manager_->ParentForm();
  if (form) form->SendCancelMode(nullptr);
  if (HWND capture = GetCapture()) {
    SendMessage(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
  auto* menu = new TdxBarSubMenuControl(manager_);
  menu->SetItemLinks(itemLinks_.get());
  itemLinks_->SetBarControl(menu);
  menu->SetBounds(X, Y, 0, 0);
  menu->SetOwnerExtent(ownerWidth_, ownerHeight_);
  menu->PopupNotify = [this](TdxBarSubMenuControl*) {
    // Set before the handler runs, so that OnPopup already finds IsOpen true.
    isOpen_ = true;
    if (OnPopup) OnPopup(this);
  };
  menu->CloseUpNotify = [this](TdxBarSubMenuControl*) {
    isOpen_ = false;
    if (OnCloseUp) OnCloseUp(this);
  };
  // What the loop runs (an item's OnClick, a timer, a handler freeing the owner, the form or the
  // manager), or the OnPopup handler before it, may free the menu: the loop then ends without
  // reading it.
  const TWeakComponent<TdxBarPopupMenu> self(this);
  menu->Show();
  if (!self || nonModal_) return;
  auto open = [&self] { return self && self->isOpen_; };
  while (open()) {
    MSG msg;
    TModalPeek peek = PeekModalMessage(msg, open);
    if (peek == TModalPeek::Handled) continue;
    if (peek == TModalPeek::Quit) break;
    // Commands of windows do not run while the menu is open.
    if (msg.message == WM_COMMAND) continue;
    // Fetching a message can itself let the menu close. The message then belongs to the caller's
    // loop and goes back to the queue.
    if (!open()) {
      PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}
