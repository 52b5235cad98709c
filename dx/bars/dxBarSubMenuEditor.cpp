/*
 * Runs the one sub-menu editor window and keeps the menu of the edited links attached to its lower
 * edge. ShowSubMenuEditor creates or reuses the editor, hands it the links and shows it;
 * activation then opens the menu, whose measured width becomes the editor's own. Each later
 * position change of the editor moves the menu along. The menu is never stored here: it is found
 * through the links' bar control, so it has to be closed before the links are replaced or
 * forgotten.
 */
#include "dx/bars/dxBarSubMenuEditor.h"

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarSubMenuEditor)

namespace {

TdxBarSubMenuEditor* g_subMenuEditor = nullptr;

}  // namespace

TdxBarSubMenuEditor::TdxBarSubMenuEditor(TdxBarManager* Manager) : TForm(nullptr), manager_(Manager) {
  SetTag(100);
  SetCaption(LoadResString(dxSBAR_SUBMENUEDITORCAPTION));
  // No client area leaves just the caption, so a menu placed at the bottom of the window frame
  // touches it directly.
  SetClientHeight(0);
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TdxBarSubMenuEditor::~TdxBarSubMenuEditor() {
  // FreeSubMenuEditor has already cleared the pointer when it deletes; this covers the other ways
  // the form is freed, such as caFree on closing.
  if (g_subMenuEditor == this) g_subMenuEditor = nullptr;
  CloseMenu();
  BeforeDestruction();
}

void TdxBarSubMenuEditor::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU;
  Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Params.WindowClass.style = CS_OWNDC | CS_SAVEBITS;
  TCustomForm* owner = manager_->ParentForm();
  if (owner && !owner->ComponentState().Contains(csDestroying) && owner->HandleAllocated())
    Params.WndParent = owner->Handle();
}

void TdxBarSubMenuEditor::SetItemLinks(TdxBarItemLinks* Value) {
  if (itemLinks_ == Value) return;
  // Must come before the assignment: MenuControl looks through itemLinks_, so afterwards the old
  // links' menu could no longer be found from here.
  CloseMenu();
  itemLinks_ = Value;
  linksOwner_ = Value ? dynamic_cast<TComponent*>(Value->GetOwner()) : nullptr;
  // The links go with their owner: nothing may look into them again.
  linksOwner_.SetOnFreed([this] {
    itemLinks_ = nullptr;
    CloseMenu();
    Release();
  });
  if (!Value) Release();
}

TdxBarSubMenuControl* TdxBarSubMenuEditor::MenuControl() const {
  return itemLinks_ ? dynamic_cast<TdxBarSubMenuControl*>(itemLinks_->BarControl()) : nullptr;
}

bool TdxBarSubMenuEditor::DraggedItemRefused() const {
  if (!manager_->Dragging() || !manager_->DraggedItem()) return false;
  return !ItemMayJoinLinks(manager_->DraggedItem(), itemLinks_);
}

void TdxBarSubMenuEditor::ShowMenu() {
  if (!itemLinks_ || !HandleAllocated() || DraggedItemRefused()) return;
  TdxBarSubMenuControl* menu = MenuControl();
  if (!menu) {
    menu = new TdxBarSubMenuControl(manager_);
    menu->SetItemLinks(itemLinks_);
    // Registers the menu with the links; without this MenuControl would not find it, and the next
    // ShowMenu would create a second one.
    itemLinks_->SetBarControl(menu);
    RECT frame;
    GetWindowRect(Handle(), &frame);
    menu->SetBounds(frame.left, frame.bottom, 0, 0);
    menu->SetOwnerExtent(0, frame.bottom - frame.top);
    menu->SetAnimate(false);
    menu->Show();
  }
  // Stored before SetWidth because WM_GETMINMAXINFO answers from menuWidth_: a size query during
  // the change must not get the previous width.
  menuWidth_ = menu->Width();
  if (Width() != menuWidth_) SetWidth(menuWidth_);
  FollowWithMenu();
}

void TdxBarSubMenuEditor::CloseMenu() {
  if (TdxBarSubMenuControl* menu = MenuControl()) menu->CloseMenu();
}

void TdxBarSubMenuEditor::FollowWithMenu() {
  TdxBarSubMenuControl* menu = MenuControl();
  // Window messages can arrive while either window is missing, hence both handle tests. The move
  // keeps the menu's size, z-order and activation state.
  if (!menu || !menu->HandleAllocated() || !HandleAllocated()) return;
  RECT frame;
  GetWindowRect(Handle(), &frame);
  SetWindowPos(menu->Handle(), nullptr, frame.left, frame.bottom, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TdxBarSubMenuEditor::Activate() {
  inherited::Activate();
  ShowMenu();
}

void TdxBarSubMenuEditor::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETMINMAXINFO:
      inherited::WndProc(Message);
      if (menuWidth_ > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
        const POINT size{menuWidth_, Height()};
        // Equal minimum and maximum pin the size: with a 180-pixel menu the editor can be neither
        // narrower nor wider than 180. Before the first menu menuWidth_ is 0 and the inherited
        // limits stand.
        info->ptMinTrackSize = info->ptMaxTrackSize = info->ptMaxSize = size;
      }
      return;
    case WM_NCLBUTTONDOWN:
      if (Message.WParam == HTCLOSE)
        CloseMenu();
      else
        SetForegroundWindow(Handle());
      break;
    default:
      break;
  }
  inherited::WndProc(Message);
  // After the inherited handling, so that FollowWithMenu works from the new frame.
  if (Message.Msg == WM_WINDOWPOSCHANGED) FollowWithMenu();
}

TdxBarSubMenuEditor* GetSubMenuEditor() { return g_subMenuEditor; }

void FreeSubMenuEditor() {
  if (TdxBarSubMenuEditor* editor = g_subMenuEditor) {
    g_subMenuEditor = nullptr;
    delete editor;
  }
}

void ShowSubMenuEditor(TdxBarItemLinks* ItemLinks) {
  TdxBarManager* manager = ItemLinks->BarManager();
  manager->SetCustomizing(true);
  if (TdxBarCustomizingForm* form = GetCustomizingForm())
    form->PageControl->SetActivePage(form->TabSheet2);
  // An editor keeps the manager it was constructed with, so links of another manager need a new
  // one.
  if (g_subMenuEditor && g_subMenuEditor->ItemLinks() && g_subMenuEditor->ItemLinks()->BarManager() != manager)
    FreeSubMenuEditor();
  if (!g_subMenuEditor) g_subMenuEditor = new TdxBarSubMenuEditor(manager);
  g_subMenuEditor->SetItemLinks(ItemLinks);
  Application->ProcessMessages();
  // The messages just processed may have freed the editor, so the pointer is tested again.
  if (g_subMenuEditor) g_subMenuEditor->Show();
}

void SubMenuEditorFollowOwnerForm(TdxBarManager* Manager, UINT Flags) {
  TdxBarSubMenuEditor* editor = g_subMenuEditor;
  if (!editor || !Manager->IsCustomizing() || !GetCustomizingForm() || !editor->HandleAllocated()) return;
  if (Flags & SWP_SHOWWINDOW) ShowWindow(editor->Handle(), SW_SHOWNOACTIVATE);
  if (Flags & SWP_HIDEWINDOW) ShowWindow(editor->Handle(), SW_HIDE);
}
