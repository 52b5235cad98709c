/*
 * Runs the modal drag of a link or command while customizing. DragItemLink creates a
 * TdxBarItemLinkDrag whose Run pumps messages as long as it holds the capture: each move finds the
 * window and target under the cursor and shows the insertion mark, and Finish then carries out the
 * drop. Without a link the drag carries a bare item, which a drop adds to a bar or, at design
 * time, moves to another category. Dispatched messages may destroy links, windows or the manager,
 * so such losses are reported through the manager and the stored pointers cleared. The mark is
 * drawn by inversion, so it must be erased at the same target before that target changes.
 */
#include "dx/bars/dxBarCustomizingDrag.h"

#include <algorithm>
#include <cstdlib>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarSubMenuEditor.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

constexpr TCursor kDragCursor = 1041;
constexpr TCursor kDragCopyCursor = 1042;
constexpr TCursor kNoDropCursor = 1043;
// A link dragged along its bar by more than this toggles the separator before it.
constexpr int kBeginGroupOffset = 3;

// The high bit means the key is down, which makes the returned short negative.
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

// The shown link next to Link in its collection (Step -1 before, +1 after), or none.
TdxBarItemLink* ShownNeighbour(const TdxBarItemLink* Link, int Step) {
  const auto& shown = Link->Owner()->VisibleItems();
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != Link) continue;
    // The signed type lets a step back from index 0 give -1, which the range test then rejects.
    auto next = static_cast<std::ptrdiff_t>(i) + Step;
    return next >= 0 && next < static_cast<std::ptrdiff_t>(shown.size()) ? shown[next] : nullptr;
  }
  // A link that is not shown itself has no neighbours.
  return nullptr;
}

// LineTo leaves out the end point, so a line from x to x + 6 covers six pixels. The strokes of the
// mark rely on this: a pixel inverted twice would look untouched.
void DrawLine(HDC DC, int X1, int Y1, int X2, int Y2) {
  MoveToEx(DC, X1, Y1, nullptr);
  LineTo(DC, X2, Y2);
}

}  // namespace

// Decides both whether the mark is shown and whether a drop inserts. For links A, B, C without
// separators and B dragged, the second half of A and the first half of C give false, as B would
// stay where it is, while the first half of A gives true.
bool InsertChangesLayout(const TdxBarDropTarget& Target, const TdxBarItemLink* Dragged, bool Copy) {
  if (!Target.Control) return false;
  if (!Dragged || Copy) return true;
  const TdxBarItemLink* at = Target.Control->ItemLink();
  const bool separatorBefore = Target.InSeparator && Target.Before;
  // In the first half of its own separator the link would join the end of the previous group,
  // which is a change; elsewhere on itself nothing moves.
  if (at == Dragged) return separatorBefore;
  // If the dragged link begins a group, a drop after its left neighbour would merge it into that
  // group, so this counts as a change.
  if (at == ShownNeighbour(Dragged, -1) && !Dragged->BeginGroup() && !Target.InSeparator && !Target.Before)
    return false;
  if (!ShownNeighbour(Dragged, +1)) return true;
  // The same place is meant by the end of the gap before the next link's group, or by the first
  // half of a next link without a separator. The first half of a next link that begins a group is
  // different: the dragged link would become the head of that group.
  if (at == ShownNeighbour(Dragged, +1) && (separatorBefore || (!at->BeginGroup() && Target.Before))) return false;
  return true;
}

// Inverts the pixels of the mark, so a second call with the same target and layout removes it.
void DrawInsertionMark(const TdxBarDropTarget& Target) {
  TdxBarItemControl* control = Target.Control;
  if (!control || !control->Parent() || !control->Parent()->HandleAllocated()) return;
  TdxBarItemLink* link = control->ItemLink();
  bool before = true;
  if (Target.InSeparator) {
    // The upper half of a separator gap marks the end of the previous group.
    if (Target.Before) {
      // With no shown link before it, the mark stays at the front of the item.
      if (TdxBarItemLink* previous = ShownNeighbour(link, -1)) {
        link = previous;
        before = false;
      }
    }
  } else if (!Target.Before) {
    before = false;
    TdxBarItemLink* next = ShownNeighbour(link, +1);
    // The place after one item and the place before the next are the same, so the mark is put at
    // the next item's edge. It stays at the end of this one where a separator or a line break
    // parts the two.
    if (!control->LastInBar() && !control->LineBreak() && next && !next->BeginGroup() && !next->Control()->LineBreak()) {
      link = next;
      before = true;
    }
  }
  RECT r = link->ItemRect();
  HWND window = control->Parent()->Handle();
  HDC dc = GetDC(window);
  TScopeExit release([&] { ReleaseDC(window, dc); });
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // R2_NOT inverts the screen whatever the pen's colour, which is what makes the mark removable.
  SetROP2(dc, R2_NOT);
  if (Target.Vertical) {
    // The mark is six pixels thick and stays inside the item. For an item from 20 to 40 the end
    // mark starts at 34 and covers rows 34 to 39.
    int y = before ? r.top : r.bottom - 6;
    DrawLine(dc, r.left, y, r.left, y + 6);
    DrawLine(dc, r.left + 1, y + 1, r.left + 1, y + 5);
    DrawLine(dc, r.left + 2, y + 2, r.right - 2, y + 2);
    DrawLine(dc, r.left + 2, y + 3, r.right - 2, y + 3);
    DrawLine(dc, r.right - 2, y + 1, r.right - 2, y + 5);
    DrawLine(dc, r.right - 1, y, r.right - 1, y + 6);
  } else {
    int x = before ? r.left : r.right - 6;
    DrawLine(dc, x, r.top, x + 6, r.top);
    DrawLine(dc, x + 1, r.top + 1, x + 5, r.top + 1);
    DrawLine(dc, x + 2, r.top + 2, x + 2, r.bottom - 2);
    DrawLine(dc, x + 3, r.top + 2, x + 3, r.bottom - 2);
    DrawLine(dc, x + 1, r.bottom - 2, x + 5, r.bottom - 2);
    DrawLine(dc, x, r.bottom - 1, x + 6, r.bottom - 1);
  }
  SetROP2(dc, R2_COPYPEN);
  // The old pen goes back before the scope guard releases the device context.
  SelectObject(dc, oldPen);
}

// --- The loop ---

TdxBarItemLinkDrag::TdxBarItemLinkDrag(TdxBarManager* Manager, TdxBarItem* Item, TdxBarItemLink* Link, POINT Press)
    : manager_(Manager), item_(Item), link_(Link), press_(Press) {}

// Returns when the drag has ended. A call during a running drag is ignored, and without a press
// point the cursor's present position stands in.
void TdxBarManager::DragItemLink(TdxBarItem* Item, TdxBarItemLink* Link, const POINT* Press) {
  if (!Item || dragging_) return;
  POINT press;
  if (Press)
    press = *Press;
  else
    GetCursorPos(&press);
  TdxBarItemLinkDrag(this, Item, Link, press).Run();
}

void TdxBarManager::ItemLinkDragLoses(const TdxBarItemLink* Link, const TCustomdxBarControl* Window) {
  if (!itemLinkDrag_) return;
  // A manager being destroyed must not be touched by the drag once this call is over, so the whole
  // drag is given up.
  if (ComponentState().Contains(csDestroying))
    itemLinkDrag_->Abandon(true);
  else
    itemLinkDrag_->Lose(Link, Window);
}

void TdxBarManager::ItemLinkDragLosesControlsOf(const TCustomdxBarControl* Window) {
  if (itemLinkDrag_) itemLinkDrag_->LoseControlsOf(Window);
}

// The window itself stays, so window_ is kept; just the target that points to one of its controls
// is dropped.
void TdxBarItemLinkDrag::LoseControlsOf(const TCustomdxBarControl* Window) {
  if (!target_.Control || target_.Control->Parent() != Window) return;
  target_ = TdxBarDropTarget();
  markShown_ = false;  // it goes with the control it was drawn at
}

// Losing the dragged link ends the drag. Losing a window or the target's link clears the pointers
// to it, and the next mouse move looks for a new target.
void TdxBarItemLinkDrag::Lose(const TdxBarItemLink* Link, const TCustomdxBarControl* Window) {
  if (Link && Link == link_) {
    Abandon(false);
    return;
  }
  if (Window && Window == window_) window_ = nullptr;
  const TdxBarItemControl* target = target_.Control;
  if (target && ((Link && target == Link->Control()) || (Window && target->Parent() == Window))) {
    target_ = TdxBarDropTarget();
    markShown_ = false;  // it goes with the window it was drawn on
  }
}

// Ends the drag from inside a dispatched message. Run is still on the stack then, so the flag
// makes its loop, its clean-up and Finish leave the manager alone.
void TdxBarItemLinkDrag::Abandon(bool ManagerGoing) {
  abandoned_ = true;
  link_ = nullptr;
  item_ = nullptr;
  window_ = nullptr;
  target_ = TdxBarDropTarget();
  markShown_ = false;  // it goes with the windows it was drawn on
  manager_->dragging_ = false;
  manager_->itemLinkDrag_ = nullptr;
  manager_->SetDragged(nullptr, nullptr);
  // Cleared after the last use of the manager above.
  if (ManagerGoing) manager_ = nullptr;
  // The capture is given up only if it is still the drag's own, as another window may have taken
  // it meanwhile.
  if (capture_ && GetCapture() == capture_) ReleaseCapture();
}

void TdxBarItemLinkDrag::Run() {
  manager_->draggedItem_ = item_;
  manager_->draggedLink_ = link_;
  manager_->dragging_ = true;
  manager_->itemLinkDrag_ = this;
  // Ctrl may be held before the drag starts, when no key message would report it.
  copy_ = CtrlDown();
  TCursor savedCursor = Screen->Cursor();
  capture_ = manager_->GetWindowForCapture();
  SetCapture(capture_);
  {
    // Runs on exceptions too, and before Finish. The mark goes first, while its target is still
    // known, and dragging_ is already false at the drop, so selection changes made there repaint
    // the old control.
    TScopeExit cleanUp([&] {
      if (markShown_) ShowMark(false);
      if (GetCapture() == capture_) ReleaseCapture();
      Screen->SetCursor(savedCursor);
      if (manager_ && !abandoned_) {
        manager_->dragging_ = false;
        manager_->itemLinkDrag_ = nullptr;
      }
    });
    // If another window takes the capture, the loop ends with dropped_ unset and nothing is
    // dropped.
    while (!abandoned_ && GetCapture() == capture_) {
      MSG msg;
      TModalPeek peek = PeekModalMessage(msg);
      if (peek == TModalPeek::Handled) continue;
      if (peek == TModalPeek::Quit) break;
      if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        if (msg.wParam == VK_CONTROL) {
          copy_ = msg.message == WM_KEYDOWN;
          // The target is worked out again because the cursor and mark depend on copying, even
          // when the mouse rests.
          MouseMove();
        } else if (msg.wParam == VK_ESCAPE && msg.message == WM_KEYDOWN) {
          break;
        }
        // Other keys are swallowed during the drag.
        continue;
      }
      if (msg.message == WM_LBUTTONUP) {
        // Moves may arrive merged with the release: the target is where the button went up.
        dropped_ = true;
        GetCursorPos(&release_);
        // A release at the press point without an earlier move is a plain click, and Finish then
        // drops nothing.
        if (release_.x != press_.x || release_.y != press_.y) {
          moved_ = true;
          MouseMove();
        }
        break;
      }
      if (msg.message == WM_MOUSEMOVE) {
        moved_ = true;
        MouseMove();
        continue;
      }
      TranslateMessage(&msg);
      // Painting and timers go on during the drag; the handlers run here are what can destroy the
      // link or a window.
      DispatchMessage(&msg);
    }
  }
  Finish();
}

void TdxBarItemLinkDrag::Finish() {
  if (abandoned_) return;
  // The link may have gone with its window while the loop ran other messages.
  if (dropped_ && moved_) Drop();
  manager_->draggedItem_ = nullptr;
  if (link_ && link_->Control()) link_->Control()->Repaint();
  // While dragging only the dragged link was framed; the last target picked keeps the frame now.
  TdxBarItemControl* selected = manager_->SelectedItem();
  // The dragged link's control was repainted just above and is not painted twice.
  if (selected && (!link_ || selected != link_->Control())) selected->Repaint();
  manager_->draggedLink_ = nullptr;
}

// The order of the searches matters: the editor, then the real window under the cursor, then the
// customizing form, and last the bars by their rectangles. The first one hit decides, even if its
// answer is no window.
TCustomdxBarControl* TdxBarItemLinkDrag::WindowUnderCursor() const {
  POINT cursor;
  GetCursorPos(&cursor);
  // Over the sub-menu editor the menu it edits opens (unless it may not take the dragged item).
  if (TdxBarSubMenuEditor* editor = GetSubMenuEditor(); editor && editor->HandleAllocated()) {
    RECT frame;
    GetWindowRect(editor->Handle(), &frame);
    if (PtInRect(&frame, cursor)) {
      // No target yet: a later move can find the opened menu as an ordinary window.
      editor->ShowMenu();
      return nullptr;
    }
  }
  // The point may lie on a child window inside a bar, so the parents are searched too.
  for (HWND h = WindowFromPoint(cursor); h; h = GetParent(h)) {
    auto* bar = dynamic_cast<TCustomdxBarControl*>(FindControl(h));
    if (!bar) continue;
    if (bar->BarManager() != manager_ || !bar->AllowsCustomizing()) return nullptr;
    return bar;
  }
  // Docked bars lie in the owner form, which is disabled while customizing: the point finds none.
  if (TdxBarCustomizingForm* form = GetCustomizingForm(); form && form->HandleAllocated()) {
    RECT formRect;
    GetWindowRect(form->Handle(), &formRect);
    // The form may cover a bar, which must not take a drop through it.
    if (PtInRect(&formRect, cursor)) return nullptr;
  }
  for (int i = 0; i < manager_->Bars()->Count(); ++i) {
    TdxBarControl* bar = manager_->Bars()->Items(i)->Control();
    if (!bar || !bar->HandleAllocated() || !IsWindowVisible(bar->Handle())) continue;
    RECT r;
    GetWindowRect(bar->Handle(), &r);
    if (PtInRect(&r, cursor)) return bar->AllowsCustomizing() ? bar : nullptr;
  }
  return nullptr;
}

bool TdxBarItemLinkDrag::LayoutIsVertical(const TCustomdxBarControl* Window) const {
  return Window->IsPopupWindow() || Window->IsVertical();
}

// Applies at design time to an item dragged without a link. True means that the move is dealt with
// and no bar should be searched.
bool TdxBarItemLinkDrag::MoveOverCategories() {
  TdxBarCustomizingForm* form = GetCustomizingForm();
  if (!manager_->IsDesigning() || link_ || !form) return false;
  POINT cursor;
  GetCursorPos(&cursor);
  int category = -1;
  const bool overList = form->CategoryAt(cursor, category);
  categoryDrop_ = category >= 0;
  // Off the entries the list goes back to the item's own category. This is done before the return
  // below, so leaving the list resets the highlight too.
  form->SelectCategoryEntry(categoryDrop_ ? category : item_->Category());
  if (!overList) return false;
  // Over the list nothing drops onto a bar.
  ChangeTarget(nullptr, TdxBarDropTarget());
  Screen->SetCursor(categoryDrop_ ? kDragCursor : kNoDropCursor);
  return true;
}

void TdxBarItemLinkDrag::MouseMove() {
  if (MoveOverCategories()) return;
  TCustomdxBarControl* window = WindowUnderCursor();
  TdxBarDropTarget target;
  if (window) {
    POINT cursor;
    GetCursorPos(&cursor);
    target = window->GetDropTarget(window->ScreenToClient(cursor));
  }
  TCursor cursor = kDragCopyCursor;
  // An empty bar takes a drop anywhere, so a missing target control forbids it only where links
  // are shown.
  if (!window || (!target.Control && !window->ItemLinks()->VisibleItems().empty()))
    cursor = kNoDropCursor;
  else if (!copy_ && link_)
    cursor = kDragCursor;
  Screen->SetCursor(cursor);
  auto* menu = dynamic_cast<TdxBarSubMenuControl*>(window);
  if (!menu || !menu->Scrolling()) ChangeTarget(window, target);
  if (!menu) return;
  // A menu with more links than room scrolls while the cursor rests on its arrows; what it
  // scrolls past is no target.
  POINT cursorAt;
  GetCursorPos(&cursorAt);
  cursorAt = menu->ScreenToClient(cursorAt);
  // The capture sends mouse moves elsewhere, so the menu is told directly where the cursor is. Its
  // handler can close the menu, hence the check that follows.
  SendMessage(menu->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(cursorAt.x, cursorAt.y));
  if (!IsBarControlAlive(menu) || !menu->Scrolling()) return;
  // The mark is erased while target_ still says where it was drawn.
  ShowMark(false);
  target_ = TdxBarDropTarget();
}

void TdxBarItemLinkDrag::ChangeTarget(TCustomdxBarControl* Window, const TdxBarDropTarget& Target) {
  bool controlChanged = Target.Control != target_.Control;
  // This comes before window_ and target_ change, because erasing inverts at the old target.
  if (markShown_) ShowMark(false);
  window_ = Window;
  target_ = Target;
  if (controlChanged) {
    // Sub-menus open and close as the drag passes over their items, as under the mouse.
    auto isSubItem = [](const TdxBarItemControl* Control) {
      return dynamic_cast<const TdxBarSubItemControl*>(Control) != nullptr;
    };
    // The item being left counts too: moving off a sub-item has to close its menu. Between plain
    // items the selection just changes.
    if (Window && (isSubItem(Target.Control) || isSubItem(Window->SelectedControl()))) {
      Window->HotSelect(Target.Control);
    } else {
      manager_->SetSelectedItem(Target.Control);
      if (Target.Control && Window) Window->SetSelectedControl(Target.Control);
    }
  }
  // The mark inverts what the window shows: what the new selection made invalid is painted first,
  // or that paint would wipe the mark and the erasing inversion would bring it back.
  TCustomdxBarControl* marked = target_.Control ? target_.Control->Parent() : nullptr;
  if (marked && IsBarControlAlive(marked) && marked->HandleAllocated()) UpdateWindow(marked->Handle());
  // The member is used, not the parameter: selecting or painting may have removed the controls,
  // and LoseControlsOf has then cleared target_.
  ShowMark(InsertChangesLayout(target_, link_, copy_));
}

void TdxBarItemLinkDrag::ShowMark(bool Show) {
  // A second inversion would undo the first, so a request for the state already reached does
  // nothing.
  if (Show == markShown_) return;
  if (target_.Control && IsBarControlAlive(target_.Control->Parent())) DrawInsertionMark(target_);
  markShown_ = Show;
}

void TdxBarItemLinkDrag::Drop() {
  if (categoryDrop_) {
    DropOnCategory();
    return;
  }
  if (!window_ || !IsBarControlAlive(window_)) {
    DropOutside();
    return;
  }
  TdxBarItemLink* at = target_.Control ? target_.Control->ItemLink() : nullptr;
  // A new item, a copy or a real change of place is inserted. The rest is a link released at its
  // own place, where the distance dragged decides about its separator. A window without a target
  // control also goes to DropInto, which judges whether it accepts.
  if (!target_.Control || !link_ || (at != link_ && InsertChangesLayout(target_, link_, copy_)) || copy_ ||
      (target_.InSeparator && target_.Before)) {
    DropInto();
    return;
  }
  DropOnItself();
}

void TdxBarItemLinkDrag::DropOnCategory() {
  TdxBarCustomizingForm* form = GetCustomizingForm();
  const int category = form ? form->SelectedCategory() : -1;
  if (category < 0 || category == item_->Category()) return;
  int from = -1;
  int last = -1;
  for (int i = 0; i < manager_->ItemCount(); ++i) {
    if (manager_->Items(i) == item_) from = i;
    if (manager_->Items(i)->Category() == category) last = i;
  }
  if (from < 0) return;
  // Just after the category's last item once the item is taken out of its place; at the end when
  // the category has none.
  const int count = manager_->ItemCount();
  // Of six items, moving 1 behind a category whose last is 4 gives 4, since taking the item out
  // shifts that last one to 3. Moving 4 behind 1 shifts nothing before it and gives 2.
  const int to = last < 0 ? count - 1 : std::min(last > from ? last : last + 1, count - 1);
  manager_->MoveItem(from, to);
  item_->SetCategory(category);
}

// Dropping a link outside the bars removes it from its bar. A copy or an item without a link
// changes nothing but the selection.
void TdxBarItemLinkDrag::DropOutside() {
  if (link_ && !copy_) {
    // The owner is read before the link is deleted, as it is needed for the rebuild. Run has
    // already detached the drag from the manager, so the deletion is not reported back as a loss.
    TdxBarItemLinks* links = link_->Owner();
    delete link_;
    link_ = nullptr;
    if (links->BarControl()) links->BarControl()->Rebuild();
    manager_->DesignerModified();
  }
  manager_->SetSelectedItem(nullptr);
}

void TdxBarItemLinkDrag::DropInto() {
  POINT cursor = window_->ScreenToClient(release_);
  RECT client = window_->ClientRect();
  // Without a target control the release must lie inside an empty window; the gaps of a filled bar
  // are refused.
  bool accepted = target_.Control || (PtInRect(&client, cursor) && window_->ItemLinks()->VisibleItems().empty());
  if (!accepted) {
    manager_->SetSelectedItem(nullptr);
    return;
  }
  TdxBarItemLinks* links = window_->ItemLinks();
  TdxBarItemLink* at = target_.Control ? target_.Control->ItemLink() : nullptr;
  TdxBarItemLink* added = links->Add();
  try {
    added->SetItem(item_);
  } catch (...) {
    // An item that would contain its own menu is refused (the message says why).
    delete added;
    throw;
  }
  added->MoveToFront(true);
  if (link_) {
    added->Assign(link_);
    // The copied separator flag is cleared because the place of the drop decides it below.
    added->SetBeginGroup(false);
  }
  if (at) {
    // A separator hit in either half means the place before its link. With A, B, C and A dropped
    // after C, the new link gets index 3, and removing the old A leaves B, C, A.
    added->SetIndex(at->Index() + (target_.InSeparator || target_.Before ? 0 : 1));
    // Dropped at the head of a group, the new link takes over the separator from the old head. In
    // the first half of the gap it ends the previous group and the separator stays where it was.
    if ((target_.InSeparator && !target_.Before) || (!target_.InSeparator && target_.Before && at->BeginGroup())) {
      at->SetBeginGroup(false);
      added->SetBeginGroup(true);
    }
  }
  if (link_ && !copy_) {
    TdxBarItemLinks* from = link_->Owner();
    // The old link goes last: its settings were copied above, and it can be the very link the drop
    // was aimed at.
    delete link_;
    link_ = nullptr;
    // The window that took the drop is rebuilt below, so its own links are not rebuilt twice.
    if (from != links && from->BarControl()) from->BarControl()->Rebuild();
  }
  window_->Rebuild();
  // Asked after the rebuild, which may replace the controls; a link that is not shown may have
  // none to select.
  if (added->Control()) {
    manager_->SetSelectedItem(added->Control());
    window_->SetSelectedControl(added->Control());
  }
  manager_->DesignerModified();
  // A toolbar that took the drop ends the open menu; the new link has the keyboard selection there.
  TCustomdxBarControl* active = ActiveBarControl();
  if (active && active != window_ && !window_->IsPopupWindow()) {
    active->Close();
    if (added->Control()) window_->SelectItem(added->Control());
  }
}

void TdxBarItemLinkDrag::DropOnItself() {
  if (!link_ || !link_->Owner()->BarControl()) return;
  bool vertical = LayoutIsVertical(link_->Owner()->BarControl());
  // Screen points are compared along the direction of the bar. Pressed at 100 and released at 104
  // the offset is 4 and the link begins a group; at 103 nothing happens, and at 96 the separator
  // is removed.
  int offset = vertical ? release_.y - press_.y : release_.x - press_.x;
  if (std::abs(offset) <= kBeginGroupOffset) return;
  // A link already in the wanted state is left alone, so the design is not marked as modified.
  if (link_->BeginGroup() == (offset > 0)) return;
  link_->SetBeginGroup(offset > 0);
  link_->Owner()->BarControl()->Rebuild();
  manager_->DesignerModified();
}
