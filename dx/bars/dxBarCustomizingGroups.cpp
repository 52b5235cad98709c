// The customizing form at design time: groups added and deleted, their members added, removed and
// put in order.
#include <algorithm>

#include "dx/bars/dxBarAddGroupItems.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarItem.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"
#include "platform/win/SysColors.h"

namespace {

// The first free "dxBarGroupN" among the form's components.
String NewGroupName(TComponent* Owner) {
  // Without an owner there is nothing for the name to clash with, so the first candidate,
  // dxBarGroup1, is returned.
  for (int n = 1;; ++n) {
    String name = u"dxBarGroup" + IntToStr(n);
    if (!Owner || !Owner->FindComponent(name)) return name;
  }
}

// An up or down arrow in the button-text colour on a transparent face.
void DrawArrowGlyph(TBitmap* Glyph, bool Up) {
  Glyph->SetSize(9, 9);
  HDC dc = Glyph->Canvas()->Handle();
  RECT all{0, 0, 9, 9};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  // Five rows of one pixel each, two pixels wider every time, make the triangle: row 0 covers only
  // x 4, row 4 covers x 0 to 8. The up arrow has its tip at y 2 and its base at y 6; the down
  // arrow has them the other way round, so both fill the same band of the glyph.
  for (int row = 0; row < 5; ++row) {
    const int y = Up ? 2 + row : 6 - row;
    RECT line{4 - row, y, 5 + row, y + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
  }
}

// Groups in bold, items plain, in the list's own colours.
void DrawGroupEntry(TListBox* List, int Index, const RECT& Rect, TOwnerDrawState State) {
  TCanvas* canvas = List->Canvas();
  const bool selected = State.Contains(odSelected);
  // The font is taken afresh from the list for each entry, so the bold of a group does not carry
  // over to an item drawn after it.
  canvas->Font()->Assign(List->Font());
  if (dynamic_cast<TdxBarGroup*>(List->Items()->Objects(Index)))
    canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyles{fsBold});
  HDC dc = canvas->Handle();
  FillRect(dc, &Rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  String text = List->Items()->Strings(Index);
  RECT r{Rect.left + 2, Rect.top, Rect.right, Rect.bottom};
  // DT_NOPREFIX draws an ampersand in a name as it stands instead of underlining the next letter.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (State.Contains(odFocused)) DrawFocusRect(dc, &Rect);
}

}  // namespace

// The controls are created before the handlers are set, because the key handlers copy the button
// pointers at the moment they are made. The page is built at run time too, with its tab hidden, so
// the other methods can rely on its controls.
void TdxBarCustomizingForm::BuildGroupsPage() {
  TabSheet5 = AddPage(u"Groups");
  auto* groupsBox = Place(new TGroupBox(this), TabSheet5, 4, 2, 160, 232, u" Groups ");
  auto* itemsBox = Place(new TGroupBox(this), TabSheet5, 168, 2, 148, 232, u" Items ");
  lbGroups = Place(new TListBox(this), groupsBox, 8, 18, 144, 176);
  btnGroupAdd = Place(new TButton(this), groupsBox, 8, 200, 68, 23, u"Add");
  btnGroupDelete = Place(new TButton(this), groupsBox, 84, 200, 68, 23, u"Delete");
  lbGroupItems = Place(new TListBox(this), itemsBox, 8, 18, 132, 176);
  lbGroupItems->SetMultiSelect(true);
  btnGroupItemAdd = Place(new TButton(this), itemsBox, 8, 200, 62, 23, u"&Add...");
  btnGroupItemDelete = Place(new TButton(this), itemsBox, 78, 200, 62, 23, u"Delete");
  btnMoveUp = Place(new TBitBtn(this), TabSheet5, 320, 70, 23, 23);
  btnMoveDown = Place(new TBitBtn(this), TabSheet5, 320, 100, 23, 23);
  DrawMoveArrows();
  for (TListBox* list : {lbGroups, lbGroupItems}) {
    list->SetStyle(lbOwnerDrawFixed);
    list->OnDrawItem = [list](TWinControl*, int Index, const RECT& Rect, TOwnerDrawState State) {
      DrawGroupEntry(list, Index, Rect, State);
    };
  }
  lbGroups->OnClick = [this](TObject*) { RefreshGroupItems(); };
  lbGroupItems->OnClick = [this](TObject*) { UpdateGroupButtons(); };
  lbGroups->OnEnter = [this](TObject*) {
    groupsFocused_ = true;
    UpdateGroupButtons();
  };
  lbGroupItems->OnEnter = [this](TObject*) {
    groupsFocused_ = false;
    UpdateGroupButtons();
  };
  // Insert and Delete press Add and Delete of the list they are typed in.
  auto keys = [](TButton* Add, TButton* Delete) {
    return [Add, Delete](TObject*, WORD& Key, TShiftState Shift) {
      // With a modifier held, as in Shift+Delete, the key is left to the list.
      TButton* pressed = !Shift.Empty() ? nullptr : Key == VK_INSERT ? Add : Key == VK_DELETE ? Delete : nullptr;
      if (!pressed) return;
      // The key counts as handled even when its button is disabled, and a disabled button is not
      // clicked, so the keys obey the conditions set in UpdateGroupButtons.
      Key = 0;
      if (pressed->Enabled()) pressed->Click();
    };
  };
  lbGroups->OnKeyDown = keys(btnGroupAdd, btnGroupDelete);
  lbGroupItems->OnKeyDown = keys(btnGroupItemAdd, btnGroupItemDelete);
  btnGroupAdd->OnClick = [this](TObject*) { AddGroup(); };
  btnGroupDelete->OnClick = [this](TObject*) { DeleteGroup(); };
  btnGroupItemAdd->OnClick = [this](TObject*) { AddGroupItems(); };
  btnGroupItemDelete->OnClick = [this](TObject*) { DeleteGroupItems(); };
  btnMoveUp->OnClick = [this](TObject*) { MoveGroupSelection(-1); };
  btnMoveDown->OnClick = [this](TObject*) { MoveGroupSelection(1); };
  TabSheet5->SetTabVisible(manager_->IsDesigning());
}

// Draws into the bitmaps the two buttons already hold, so both buttons must exist before the call.
void TdxBarCustomizingForm::DrawMoveArrows() {
  DrawArrowGlyph(btnMoveUp->Glyph(), true);
  DrawArrowGlyph(btnMoveDown->Glyph(), false);
  btnMoveUp->Invalidate();
  btnMoveDown->Invalidate();
}

void TdxBarCustomizingForm::CMSysColorChange(TMessage& Message) {
  inherited::Dispatch(Message);
  DrawMoveArrows();
}

// The unchecked cast holds because RefreshGroups puts nothing but groups into this list. Null
// means that no group is selected, and callers test for it.
TdxBarGroup* TdxBarCustomizingForm::SelectedGroup() {
  const int index = lbGroups->ItemIndex();
  return index >= 0 ? static_cast<TdxBarGroup*>(lbGroups->Items()->Objects(index)) : nullptr;
}

// Only the upper end is clamped: with three groups left, index 3 selects entry 2, and an empty
// list gives -1, no selection. The members list is refilled at once so that it always belongs to
// the selected group.
void TdxBarCustomizingForm::SelectGroup(int Index) {
  lbGroups->SetItemIndex(std::min(Index, lbGroups->Count() - 1));
  RefreshGroupItems();
}

void TdxBarCustomizingForm::RefreshGroups() {
  // Read before the list is cleared, since clearing loses the selection. With nothing selected the
  // first group is taken.
  const int keep = std::max(lbGroups->ItemIndex(), 0);
  TStrings* items = lbGroups->Items();
  items->BeginUpdate();
  items->Clear();
  for (int i = 0; i < manager_->GroupCount(); ++i) items->AddObject(manager_->Groups(i)->Name(), manager_->Groups(i));
  items->EndUpdate();
  SelectGroup(keep);
}

// Refilling drops the selection of members, so a caller that wants one afterwards calls
// SelectMembers next. Without a selected group the list stays empty.
void TdxBarCustomizingForm::RefreshGroupItems() {
  TStrings* items = lbGroupItems->Items();
  items->BeginUpdate();
  items->Clear();
  if (TdxBarGroup* group = SelectedGroup())
    for (int i = 0; i < group->Count(); ++i) items->AddObject(group->Items(i)->Name(), group->Items(i));
  items->EndUpdate();
  UpdateGroupButtons();
}

// The indexes come out ascending; callers rely on front() being the lowest and back() the highest.
std::vector<int> TdxBarCustomizingForm::SelectedMembers() {
  std::vector<int> selected;
  for (int i = 0; i < lbGroupItems->Count(); ++i)
    if (lbGroupItems->Selected(i)) selected.push_back(i);
  return selected;
}

// Every entry is set either way, which clears the old selection too. The order of the indexes does
// not matter.
void TdxBarCustomizingForm::SelectMembers(const std::vector<int>& Indexes) {
  for (int i = 0; i < lbGroupItems->Count(); ++i)
    lbGroupItems->SetSelected(i, std::ranges::find(Indexes, i) != Indexes.end());
  UpdateGroupButtons();
}

void TdxBarCustomizingForm::UpdateGroupButtons() {
  const bool hasGroup = SelectedGroup() != nullptr;
  const std::vector<int> members = SelectedMembers();
  btnGroupDelete->SetEnabled(hasGroup);
  btnGroupItemAdd->SetEnabled(hasGroup);
  btnGroupItemDelete->SetEnabled(!members.empty());
  bool up = false;
  bool down = false;
  // The arrows follow the list that last got the focus, with the same limits as
  // MoveGroupSelection. Of five members with 1 and 3 selected, both arrows are enabled; with 0 and
  // 3 selected, only down is, because the first member has no place above it.
  if (groupsFocused_) {
    const int index = lbGroups->ItemIndex();
    up = index > 0;
    down = index >= 0 && index < lbGroups->Count() - 1;
  } else if (!members.empty()) {
    up = members.front() > 0;
    down = members.back() < lbGroupItems->Count() - 1;
  }
  btnMoveUp->SetEnabled(up);
  btnMoveDown->SetEnabled(down);
}

void TdxBarCustomizingForm::AddGroup() {
  TComponent* owner = manager_->ParentForm();
  auto* group = new TdxBarGroup(owner);
  group->SetName(NewGroupName(owner));
  manager_->DesignerModified();
  RefreshGroups();
  // RefreshGroups has kept the old selection, so the new group is looked up by its object and
  // selected here.
  SelectGroup(lbGroups->Items()->IndexOfObject(group));
}

void TdxBarCustomizingForm::DeleteGroup() {
  // The index is kept from before the deletion, so the selection lands on the group that moves up
  // into the gap, or on the new last one.
  const int index = lbGroups->ItemIndex();
  TdxBarGroup* group = SelectedGroup();
  if (!group) return;
  delete group;
  manager_->DesignerModified();
  RefreshGroups();
  SelectGroup(index);
}

void TdxBarCustomizingForm::AddGroupItems() {
  TdxBarGroup* group = SelectedGroup();
  std::vector<TComponent*> chosen;
  if (!group || !ExecuteAddGroupItems(group, chosen, Font())) return;
  // What was added stays when a later member is refused (a group that contains this one).
  TScopeExit refresh([this] { RefreshGroupItems(); });
  for (TComponent* member : chosen) group->Add(member);
  manager_->DesignerModified();
}

void TdxBarCustomizingForm::DeleteGroupItems() {
  TdxBarGroup* group = SelectedGroup();
  const std::vector<int> selected = SelectedMembers();
  if (!group || selected.empty()) return;
  // The first member left after the removed ones, else the last one before them.
  TComponent* next = nullptr;
  // The neighbour is remembered as a pointer because its index changes with the removal. Of five
  // members with 1 and 2 selected, member 3 is found here and ends up at index 1; with 3 and 4
  // selected, the search downwards finds member 2.
  for (int i = selected.back() + 1; i < group->Count() && !next; ++i) next = group->Items(i);
  for (int i = selected.front() - 1; i >= 0 && !next; --i)
    if (std::ranges::find(selected, i) == selected.end()) next = group->Items(i);
  // All pointers are collected before the first removal, since each removal shifts the indexes of
  // the members behind it.
  std::vector<TComponent*> removed;
  for (int i : selected) removed.push_back(group->Items(i));
  for (TComponent* member : removed) group->Remove(member);
  manager_->DesignerModified();
  RefreshGroupItems();
  if (next) SelectMembers({group->IndexOf(next)});
}

void TdxBarCustomizingForm::MoveGroupSelection(int Delta) {
  if (groupsFocused_) {
    const int index = lbGroups->ItemIndex();
    if (index < 0 || index + Delta < 0 || index + Delta >= lbGroups->Count()) return;
    manager_->ExchangeGroups(index, index + Delta);
    RefreshGroups();
    // RefreshGroups selects the old index again, where the neighbour now stands; this makes the
    // selection follow the moved group.
    SelectGroup(index + Delta);
    return;
  }
  TdxBarGroup* group = SelectedGroup();
  std::vector<int> selected = SelectedMembers();
  if (!group || selected.empty()) return;
  // The selection moves as a whole or not at all. The test needs the ascending order, so it comes
  // before the list is reversed.
  if (selected.front() + Delta < 0 || selected.back() + Delta >= group->Count()) return;
  // Moved in the order that keeps each from jumping over another selected member.
  if (Delta > 0) std::ranges::reverse(selected);
  // Moving 1 and 2 down takes 2 to 3 first and then 1 to 2. Each index is updated on the way, so
  // the list ends up holding the new places to select.
  for (int& index : selected) {
    group->Move(index, index + Delta);
    index += Delta;
  }
  manager_->DesignerModified();
  RefreshGroupItems();
  SelectMembers(selected);
}
