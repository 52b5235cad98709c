// The customizing form at design time: categories added, inserted, renamed, hidden, deleted and
// dragged into another place.
#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/dxBarNameEditor.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/Input.h"

namespace {

// The tag of the menu's items-visibility list (the only entry without a text id).
constexpr int kItemsVisibleChoice = -1;

}  // namespace

// The result tells whether the list is the window at the point, and Category which entry is there.
// True with -1 therefore means the blank part of the list.
bool TdxBarCustomizingForm::CategoryAt(POINT Screen, int& Category) {
  Category = -1;
  if (!LCategories->HandleAllocated() || WindowFromPoint(Screen) != LCategories->Handle()) return false;
  const int index = LCategories->ItemAtPos(LCategories->ScreenToClient(Screen), true);
  // The entry's object holds the category index, since rows and categories differ when hidden ones
  // are left out. With category 1 hidden, row 1 holds category 2.
  if (index >= 0) Category = static_cast<int>(reinterpret_cast<intptr_t>(LCategories->Items()->Objects(index)));
  return true;
}

// A category that is not listed leaves the selection alone. An unchanged row is not set again, as
// a drag calls this on every mouse move it handles over the form.
void TdxBarCustomizingForm::SelectCategoryEntry(int Category) {
  TStrings* entries = LCategories->Items();
  for (int i = 0; i < entries->Count(); ++i)
    if (static_cast<int>(reinterpret_cast<intptr_t>(entries->Objects(i))) == Category) {
      if (LCategories->ItemIndex() != i) LCategories->SetItemIndex(i);
      return;
    }
}

// The menu is built anew for each opening, so its enabled and checked states follow the selection
// of that moment.
TdxBarDesignMenu* TdxBarCustomizingForm::MakeCategoriesMenu() {
  const int category = SelectedCategory();
  const bool selected = category >= 0;
  auto* menu = new TdxBarDesignMenu(manager_);
  menu->AddCommand(dxSBAR_ADD, 0, false, true, [this] { AddCategory(); });
  menu->AddCommand(dxSBAR_INSERT, VK_INSERT, false, selected, [this] { InsertCategory(); });
  menu->AddCommand(dxSBAR_RENAME, 0, false, selected, [this] { RenameCategory(); });
  // The test of selected comes first so that the manager is not asked about category -1.
  menu->AddCheck(dxSBAR_VISIBLE, true, selected, selected && manager_->GetCategoryVisible(category),
                 [this] { ToggleCategoryVisible(); });
  // The position in this list is cast straight to TdxBarItemVisible, so the texts must keep the
  // order of that enumeration.
  menu->AddChoice(kItemsVisibleChoice, u"Items Visible:", {u"Never", u"InCustomizing", u"Always"},
                  selected ? static_cast<int>(manager_->GetCategoryItemsVisible(category)) : -1, selected,
                  [this](int Index) {
                    if (Index >= 0) SetCategoryItemsVisible(static_cast<TdxBarItemVisible>(Index));
                  });
  // The last remaining category cannot be deleted; DeleteCategory applies the same limit.
  menu->AddCommand(dxSBAR_DELETE, VK_DELETE, true, manager_->Categories()->Count() >= 2,
                   [this] { DeleteCategory(); });
  return menu;
}

// Index is the row to select afterwards. At design time every category is listed, so row and
// category index are the same and callers may pass either.
void TdxBarCustomizingForm::FillCategories(int Index) {
  TStrings* items = LCategories->Items();
  items->BeginUpdate();
  items->Clear();
  TdxBarManagerCategories* categories = manager_->Categories();
  for (int i = 0; i < categories->Count(); ++i)
    if (manager_->IsDesigning() || manager_->GetCategoryVisible(i))
      items->AddObject(categories->Strings(i), reinterpret_cast<TObject*>(static_cast<intptr_t>(i)));
  items->EndUpdate();
  // After the last of five categories is deleted, row 4 becomes row 3. An empty list gives -1,
  // which means no selection.
  LCategories->SetItemIndex(std::min(Index, items->Count() - 1));
  // Setting the row from code raises no click, so the commands must be refreshed explicitly.
  RefreshCommands();
}

void TdxBarCustomizingForm::AddCategory() {
  String name;
  if (!ExecuteNameEditor(name, nkCategory, nmNew, nullptr, manager_, Font())) return;
  // The count before the insertion is the index just past the end, and also the row of the new
  // category.
  const int index = manager_->Categories()->Count();
  manager_->InsertCategory(index, name);
  FillCategories(index);
}

void TdxBarCustomizingForm::InsertCategory() {
  const int index = SelectedCategory();
  if (index < 0) return;
  String name;
  if (!ExecuteNameEditor(name, nkCategory, nmInsert, nullptr, manager_, Font())) return;
  // The new category takes the selected one's index and pushes that one down, so the same row now
  // shows the new name.
  manager_->InsertCategory(index, name);
  FillCategories(index);
}

void TdxBarCustomizingForm::RenameCategory() {
  const int index = SelectedCategory();
  if (index < 0) return;
  // The editor starts from the present name, and a cancelled edit leaves the category unchanged.
  String name = manager_->Categories()->Strings(index);
  if (!ExecuteNameEditor(name, nkCategory, nmRename, nullptr, manager_, Font())) return;
  manager_->Categories()->SetStrings(index, name);
  manager_->DesignerModified();
  FillCategories(index);
}

void TdxBarCustomizingForm::DeleteCategory() {
  const int index = SelectedCategory();
  // The checks are repeated here because the Delete key calls this directly, without the menu's
  // enabled state.
  if (index < 0 || manager_->Categories()->Count() < 2) return;
  String question = Format(LoadResString(dxSBAR_WANTTODELETECATEGORY), {manager_->Categories()->Strings(index)});
  if (Application->MessageBox(question, Application->Title(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  manager_->DeleteCategory(index);
  // The category that followed the deleted one now has its index and becomes selected.
  FillCategories(index);
}

void TdxBarCustomizingForm::ToggleCategoryVisible() {
  const int index = SelectedCategory();
  if (index < 0) return;
  // The list needs no refill, as hidden categories remain listed at design time.
  manager_->SetCategoryVisible(index, !manager_->GetCategoryVisible(index));
  manager_->DesignerModified();
}

void TdxBarCustomizingForm::SetCategoryItemsVisible(TdxBarItemVisible Value) {
  const int index = SelectedCategory();
  if (index < 0) return;
  manager_->SetCategoryItemsVisible(index, Value);
  manager_->DesignerModified();
  RefreshCommands();
}

void TdxBarCustomizingForm::CategoriesMouseDown(TMouseButton Button, int X, int Y) {
  if (!manager_->IsDesigning()) return;
  const int index = LCategories->ItemAtPos(POINT{X, Y}, true);
  if (Button == mbLeft) {
    // A press below the last entry stores -1, which means that no drag is under way.
    draggedCategory_ = index;
    return;
  }
  if (Button != mbRight) return;
  // The menu's commands act on the selected category, so the entry under the cursor is selected
  // first. On the blank part the earlier selection stays.
  if (index >= 0 && index != LCategories->ItemIndex()) {
    LCategories->SetItemIndex(index);
    RefreshCommands();
  }
  MakeCategoriesMenu()->Open(LCategories->ClientToScreen(POINT{X, Y}));
}

void TdxBarCustomizingForm::CategoriesMouseMove(int X, int Y) {
  if (draggedCategory_ < 0) return;
  // The button may have been released where the list got no mouse-up, so its real state is checked
  // before anything moves.
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) {
    draggedCategory_ = -1;
    return;
  }
  const int target = LCategories->ItemAtPos(POINT{X, Y}, true);
  if (target < 0 || target == draggedCategory_) return;
  manager_->MoveCategory(draggedCategory_, target);
  manager_->DesignerModified();
  // Categories move while the mouse is still dragging. After a move from 1 to 3 the dragged one
  // sits at 3, and the next step must start there or it would carry off another category.
  draggedCategory_ = target;
  FillCategories(target);
}
