// The lookup grid's columns, their collection and the grid options.
#include <algorithm>

#include "cx/editors-ext/cxEditDataRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxLookupGrid.h"
#include "cx/editors/cxTextEdit.h"

using LookupColumn = TcxLookupGridColumn;
using LookupOptions = TcxLookupGridOptions;

// A column keeps its caption, width and other settings in its own fields and reports changes
// through NotifyChanged, while its sort order and value type live in the grid's data controller
// under the column's index. Because of that split, adding, moving or removing a column also has to
// reach the controller. The collection turns changes into new grid layouts and is skipped while
// the grid loads. The options object is split the same way: two sort flags are bits in the
// controller's option set, the rest are local fields that ask the grid for a new layout.
TRENVIK_PUBLISHED(TcxLookupGridColumn) {
  // A caption cleared over a dataset column's field name must come back cleared.
  P.Property("Caption", &LookupColumn::Caption, &LookupColumn::SetCaption)
      .Stored(&LookupColumn::IsCaptionAssigned)
      .EmptyWritten();
  P.Property("Fixed", &LookupColumn::Fixed, &LookupColumn::SetFixed).Default(false);
  P.Property("HeaderAlignment", &LookupColumn::HeaderAlignment, &LookupColumn::SetHeaderAlignment)
      .Default(taLeftJustify);
  // The default repeats the value that RestoreDefaults sets, 20 in both places, so the two have to
  // change together.
  P.Property("MinWidth", &LookupColumn::MinWidth, &LookupColumn::SetMinWidth).Default(20);
  P.Property("Sorting", &LookupColumn::Sorting, &LookupColumn::SetSorting).Default(true);
  P.Property("SortOrder", &LookupColumn::SortOrder, &LookupColumn::SetSortOrder).Default(soNone);
  P.Property("RepositoryItem", &LookupColumn::RepositoryItem, &LookupColumn::SetRepositoryItem);
  // Only a width that was set counts as stored; otherwise Width() keeps answering
  // GetDefaultWidth().
  P.Property("Width", &LookupColumn::Width, &LookupColumn::SetWidth).Stored(&LookupColumn::IsWidthAssigned);
}
TRENVIK_IMPLEMENT_CLASS(TcxLookupGridDefaultValuesProvider)
TRENVIK_IMPLEMENT_CLASS(TcxLookupGridColumns)
TRENVIK_PUBLISHED(TcxLookupGridOptions) {
  P.Property("AnsiSort", &LookupOptions::AnsiSort, &LookupOptions::SetAnsiSort).Default(false);
  P.Property("CaseInsensitive", &LookupOptions::CaseInsensitive, &LookupOptions::SetCaseInsensitive).Default(false);
  P.Property("ColumnSorting", &LookupOptions::ColumnSorting, &LookupOptions::SetColumnSorting).Default(true);
  P.Property("GridLines", &LookupOptions::GridLines, &LookupOptions::SetGridLines).Default(glBoth);
  P.Property("RowSelect", &LookupOptions::RowSelect, &LookupOptions::SetRowSelect).Default(true);
  P.Property("ShowHeader", &LookupOptions::ShowHeader, &LookupOptions::SetShowHeader).Default(true);
}

namespace {

// The text editor a column falls back to while no default editor is registered for it.
class TcxLookupGridTextItem : public TcxEditRepositoryItem {
 public:
  // When this body runs the base part is already built, so a virtual call to GetPropertiesClass
  // reaches the override below; from the base constructor it would not.
  TcxLookupGridTextItem() : TcxEditRepositoryItem(nullptr) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxTextEditProperties::StaticClass(); }
};

}  // namespace

// --- TcxLookupGridColumn ---

TcxLookupGridColumn::TcxLookupGridColumn(TCollection* Collection) : TCollectionItem(Collection) {
  TcxCustomLookupGrid* grid = Grid();
  TcxLookupGridUpdateScope update(grid);
  NotifyChanged();
  // A column created outside a TcxLookupGridColumns collection has no grid and is not registered
  // as a data item.
  if (grid) grid->AddDataItem(this);
}

TcxLookupGridColumn::~TcxLookupGridColumn() {
  // The pointer is taken now because Grid() goes through the collection and answers null once
  // SetCollection(nullptr) has run.
  TcxCustomLookupGrid* grid = Grid();
  // A grid that is itself being destroyed is left alone: no renumbering, no update and no change
  // of focus.
  if (grid && !grid->IsGridDestroying()) {
    TcxLookupGridUpdateScope update(grid);
    // Out of the collection first, so the controller renumbers the remaining columns only.
    SetCollection(nullptr);
    grid->RemoveDataItem(this);
    // Otherwise the grid would go on pointing at a column that no longer exists.
    if (grid->FocusedColumn() == this) grid->SetFocusedColumn(nullptr);
  }
  // Done with or without a grid, since the repository item would otherwise keep this column in its
  // listener list after the column is gone.
  SetRepositoryItem(nullptr);
}

TcxCustomLookupGrid* TcxLookupGridColumn::Grid() const {
  auto* columns = dynamic_cast<TcxLookupGridColumns*>(Collection());
  return columns ? columns->Grid() : nullptr;
}

void TcxLookupGridColumn::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxLookupGridColumn*>(Source);
  if (!source) {
    TCollectionItem::Assign(Source);
    return;
  }
  TCollection* collection = Collection();
  if (collection) collection->BeginUpdate();
  // Clearing first drops the assigned flags, so a caption or width that the source merely derives
  // stays derived here too.
  RestoreDefaults();
  // Reads the field behind the flag, not Caption(), which would turn the source's default caption
  // into an assigned one.
  if (source->captionAssigned_) SetCaption(source->caption_);
  SetHeaderAlignment(source->headerAlignment_);
  // The minimum has to precede SetWidth below, which raises any smaller width to the minimum in
  // force at that moment.
  SetMinWidth(source->minWidth_);
  SetFixed(source->fixed_);
  SetSorting(source->sorting_);
  // The order is read from the source's controller and written to this column's; a source without
  // a grid gives soNone, and a target without one ignores the call.
  SetSortOrder(source->SortOrder());
  SetRepositoryItem(source->repositoryItem_);
  if (source->widthAssigned_) SetWidth(source->width_);
  if (collection) collection->EndUpdate();
}

// The controller looks items up by index, as SortOrder and GetValueTypeClass show, so it has to
// renumber after the base class has moved the column.
void TcxLookupGridColumn::SetIndex(int Value) {
  TCollectionItem::SetIndex(Value);
  if (TcxCustomLookupGrid* grid = Grid()) grid->DataController()->UpdateItemIndexes();
}

String TcxLookupGridColumn::Caption() {
  if (captionAssigned_) return caption_;
  String caption;
  GetDefaultCaption(caption);
  return caption;
}

void TcxLookupGridColumn::SetCaption(const String& Value) {
  // The flag is tested as well as the text: setting an empty caption on a fresh column matches
  // caption_ already, yet must still be recorded so that Caption() returns empty and not the
  // default.
  if (captionAssigned_ && caption_ == Value) return;
  caption_ = Value;
  captionAssigned_ = true;
  NotifyChanged();
}

void TcxLookupGridColumn::SetFixed(bool Value) {
  if (fixed_ == Value) return;
  fixed_ = Value;
  NotifyChanged();
}

void TcxLookupGridColumn::SetHeaderAlignment(TAlignment Value) {
  if (headerAlignment_ == Value) return;
  headerAlignment_ = Value;
  NotifyChanged();
}

// A negative minimum becomes 0. Raising the minimum above the current width pulls the width along:
// going from 20 to 80 with a width of 50 calls SetWidth(80), which also marks the width as
// assigned. The new minimum is stored first because SetWidth checks against it.
void TcxLookupGridColumn::SetMinWidth(int Value) {
  Value = std::max(Value, 0);
  if (minWidth_ == Value) return;
  minWidth_ = Value;
  if (Width() < minWidth_) SetWidth(minWidth_);
  NotifyChanged();
}

void TcxLookupGridColumn::SetSorting(bool Value) {
  if (sorting_ == Value) return;
  sorting_ = Value;
  NotifyChanged();
}

TcxDataSortOrder TcxLookupGridColumn::SortOrder() {
  TcxCustomLookupGrid* grid = Grid();
  return grid ? grid->DataController()->GetItemSortOrder(Index()) : soNone;
}

void TcxLookupGridColumn::SetSortOrder(TcxDataSortOrder Value) {
  if (TcxCustomLookupGrid* grid = Grid()) grid->DataController()->ChangeSorting(Index(), Value);
}

// The column listens to exactly the item it points at, so the old item is released before the new
// one is joined. The item is not owned here; ItemRemoved clears the pointer when the item goes
// away.
void TcxLookupGridColumn::SetRepositoryItem(TcxEditRepositoryItem* Value) {
  if (repositoryItem_ == Value) return;
  if (repositoryItem_) repositoryItem_->RemoveListener(this);
  repositoryItem_ = Value;
  if (repositoryItem_) repositoryItem_->AddListener(this);
  NotifyChanged();
}

int TcxLookupGridColumn::Width() { return widthAssigned_ ? width_ : GetDefaultWidth(); }

void TcxLookupGridColumn::SetWidth(int Value) {
  // Adjusts the argument in place: with a minimum of 20, a request for 5 is stored as 20.
  CheckWidthValue(Value);
  // Setting a width equal to the default is not skipped while none is assigned, as it pins the
  // column to that number.
  if (widthAssigned_ && width_ == Value) return;
  width_ = Value;
  widthAssigned_ = true;
  NotifyChanged();
}

// The provider is built on first use with this column as its owner and then kept, so later calls
// return the same one.
const IcxEditDefaultValuesProviderRef& TcxLookupGridColumn::DefaultValuesProvider() {
  if (!provider_) provider_ = GetDefaultValuesProviderClass()(this);
  return provider_;
}

void TcxLookupGridColumn::ItemRemoved(TcxEditRepositoryItem* Sender) {
  // The comparison ignores a notice from an item the column has already let go.
  if (Sender == repositoryItem_) SetRepositoryItem(nullptr);
}

void TcxLookupGridColumn::PropertiesChanged(TcxEditRepositoryItem*) { NotifyChanged(); }

void TcxLookupGridColumn::CheckWidthValue(int& AWidth) { AWidth = std::max(AWidth, minWidth_); }

TcxLookupGridProviderFactory TcxLookupGridColumn::GetDefaultValuesProviderClass() {
  return [](TPersistent* AOwner) { return std::make_shared<TcxLookupGridDefaultValuesProvider>(AOwner); };
}

TcxValueTypeClass TcxLookupGridColumn::GetValueTypeClass() {
  TcxCustomLookupGrid* grid = Grid();
  return grid ? grid->DataController()->GetItemValueTypeClass(Index()) : nullptr;
}

void TcxLookupGridColumn::SetValueTypeClass(TcxValueTypeClass AClass) {
  if (TcxCustomLookupGrid* grid = Grid()) grid->DataController()->ChangeValueTypeClass(Index(), AClass);
}

TFont* TcxLookupGridColumn::GetFont() {
  TcxCustomLookupGrid* grid = Grid();
  return grid ? grid->ViewInfo()->GetContentFont() : nullptr;
}

TcxEditRepositoryItem* TcxLookupGridColumn::GetDefaultRepositoryItem() {
  return GetEditDataRegisteredItems()->GetDefaultItem();
}

// The registered default is asked for on each call, so an item registered later takes over from
// the text fallback. The fallback is created once, on first need, and belongs to the column.
TcxEditRepositoryItem* TcxLookupGridColumn::GetEffectiveDefaultRepositoryItem() {
  if (TcxEditRepositoryItem* item = GetDefaultRepositoryItem()) return item;
  if (!internalItem_) internalItem_ = std::make_unique<TcxLookupGridTextItem>();
  return internalItem_.get();
}

TcxEditRepositoryItem* TcxLookupGridColumn::GetEffectiveRepositoryItem() {
  return repositoryItem_ ? repositoryItem_ : GetEffectiveDefaultRepositoryItem();
}

// True for the highest index, such as 2 of 3 columns, and false for a column outside any
// collection.
bool TcxLookupGridColumn::IsRight() {
  TCollection* collection = Collection();
  return collection && Index() == collection->Count() - 1;
}

// Writes the fields directly to send a single notification in place of one per setter. The sort
// order and repository item are left as they are, and the old number in width_ is not read while
// widthAssigned_ is false.
void TcxLookupGridColumn::RestoreDefaults() {
  captionAssigned_ = false;
  caption_.clear();
  widthAssigned_ = false;
  headerAlignment_ = taLeftJustify;
  minWidth_ = 20;
  fixed_ = false;
  sorting_ = true;
  NotifyChanged();
}

// --- TcxLookupGridColumns ---

TcxLookupGridColumns::TcxLookupGridColumns(TcxCustomLookupGrid* AGrid, TClass AColumnClass)
    : TCollection(AColumnClass), grid_(AGrid) {}

TPersistent* TcxLookupGridColumns::GetOwner() { return grid_; }

void TcxLookupGridColumns::Update(TCollectionItem* Item) {
  if (grid_->IsLoading()) return;
  grid_->LayoutChanged();
  // A null item means that the collection as a whole changed, for instance by adding, removing or
  // a batch of updates, and not just one column.
  if (!Item) grid_->ColumnsChanged();
}

void TcxLookupGridColumns::RestoreDefaults() {
  // The batch folds the notifications of the single columns into one for the collection.
  BeginUpdate();
  for (int i = 0; i < Count(); ++i) Items(i)->RestoreDefaults();
  EndUpdate();
}

// --- TcxLookupGridOptions ---

void TcxLookupGridOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxLookupGridOptions*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // Keeps the grid from refreshing after each of the six setters below.
  TcxLookupGridUpdateScope update(grid_);
  SetAnsiSort(source->AnsiSort());
  SetCaseInsensitive(source->CaseInsensitive());
  SetColumnSorting(source->columnSorting_);
  SetGridLines(source->gridLines_);
  SetRowSelect(source->rowSelect_);
  SetShowHeader(source->showHeader_);
}

bool TcxLookupGridOptions::AnsiSort() const { return grid_->DataController()->GetOptions().Contains(dcoAnsiSort); }

void TcxLookupGridOptions::SetAnsiSort(bool Value) { SetControllerOption(dcoAnsiSort, Value); }

bool TcxLookupGridOptions::CaseInsensitive() const {
  return grid_->DataController()->GetOptions().Contains(dcoCaseInsensitive);
}

void TcxLookupGridOptions::SetCaseInsensitive(bool Value) { SetControllerOption(dcoCaseInsensitive, Value); }

// Changes one flag in a copy of the controller's set and hands the whole set back, so the other
// options keep their state.
void TcxLookupGridOptions::SetControllerOption(TcxDataControllerOption AOption, bool AValue) {
  TcxCustomDataController* controller = grid_->DataController();
  TcxDataControllerOptions options = controller->GetOptions();
  if (AValue)
    options.Include(AOption);
  else
    options.Exclude(AOption);
  controller->SetOptions(options);
}

void TcxLookupGridOptions::SetGridLines(TcxGridLines Value) {
  if (gridLines_ == Value) return;
  gridLines_ = Value;
  grid_->LayoutChanged();
}

void TcxLookupGridOptions::SetRowSelect(bool Value) {
  if (rowSelect_ == Value) return;
  rowSelect_ = Value;
  // With whole rows selected there is no focused column, which lets PrepareCell colour every cell
  // of the focused row as selected. Switching the option off does not pick a column again.
  if (rowSelect_) grid_->SetFocusedColumn(nullptr);
  grid_->LayoutChanged();
}

void TcxLookupGridOptions::SetShowHeader(bool Value) {
  if (showHeader_ == Value) return;
  showHeader_ = Value;
  grid_->LayoutChanged();
}
