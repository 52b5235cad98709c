// The grid's columns: bound to fields by name, titled by the field's label unless given one,
// built from the visible fields while nobody has customized them.
#include "platform/classes/Published.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/forms/ScreenCanvas.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TDBGridColumns)

TRENVIK_PUBLISHED(TColumnTitle) {
  // The property reads OwnCaption, not Caption, so a label borrowed from the field is never taken
  // for one that was set.
  P.Property("Caption", &TColumnTitle::OwnCaption, &TColumnTitle::SetCaption)
      .Stored(&TColumnTitle::IsCaptionStored);
}

TRENVIK_PUBLISHED(TColumn) {
  P.Property("ButtonStyle", &TColumn::ButtonStyle, &TColumn::SetButtonStyle).Default(cbsAuto);
  P.Property("FieldName", &TColumn::FieldName, &TColumn::SetFieldName);
  P.Property("ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly).Default(false);
  P.Property("Visible", &TColumn::Visible, &TColumn::SetVisible).Default(true);
  P.Property("Width", &TColumn::Width, &TColumn::SetWidth);
  P.Property("Title", &TColumn::Title, &TColumn::SetTitle);
}

String TColumnTitle::Caption() const {
  // A caption that was set wins. Without one, the field's label is used, and while no field can be
  // found, the column's field name.
  if (!caption_.empty() || !column_) return caption_;
  if (TField* f = column_->Field()) return f->DisplayLabel();
  return column_->FieldName();
}

void TColumnTitle::SetCaption(const String& Value) {
  caption_ = Value;
  if (column_) column_->TitleChanged();
}

void TColumnTitle::Assign(TPersistent* Source) {
  auto* t = dynamic_cast<TColumnTitle*>(Source);
  if (!t) return TPersistent::Assign(Source);
  // Only the set caption is copied, so a title that follows its field goes on doing so in the
  // copy.
  SetCaption(t->caption_);
}

TColumn::TColumn(TCollection* Collection)
    : TCollectionItem(Collection), title_(std::make_unique<TColumnTitle>(this)) {}

TColumn::~TColumn() = default;

TCustomDBGrid* TColumn::Grid() const {
  auto* columns = dynamic_cast<TDBGridColumns*>(Collection());
  return columns ? columns->Grid() : nullptr;
}

void TColumn::SetFieldName(const String& Value) {
  fieldName_ = Value;
  Changed(false);
}

TField* TColumn::Field() const {
  TCustomDBGrid* grid = Grid();
  // The field is looked up on each call and not kept, so closing the dataset or changing its
  // fields leaves no stale pointer here.
  TDataSet* ds = grid && grid->DataLink()->Active() ? grid->DataLink()->DataSet() : nullptr;
  return ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

// The field's display width in average characters of the grid's font, with a margin.
int TColumn::Width() const {
  // A negative width, -1 at the start, means that none was set; zero counts as set.
  if (width_ >= 0) return width_;
  TCustomDBGrid* grid = Grid();
  TField* f = Field();
  // With no grid or no open field there is nothing to measure, so a fixed width is used.
  if (!grid || !f) return 64;
  // Measured on the screen: a grid bound before it has a window has no canvas to measure with.
  int chars = std::max(f->DisplayWidth(), static_cast<int>(Title()->Caption().size()));
  // A display width of 10 with the caption "Name" takes the larger, 10; with a "0" 7 pixels wide
  // the result is 10 * 7 + 4 = 74.
  return chars * MeasureScreenText(grid->Font(), u"0").cx + 4;
}

void TColumn::SetWidth(int Value) {
  width_ = Value;
  Changed(false);
}

void TColumn::SetVisible(bool Value) {
  visible_ = Value;
  Changed(true);
}

void TColumn::Assign(TPersistent* Source) {
  auto* c = dynamic_cast<TColumn*>(Source);
  if (!c) return TCollectionItem::Assign(Source);
  fieldName_ = c->fieldName_;
  title_->SetCaption(c->title_->OwnCaption());
  width_ = c->width_;
  buttonStyle_ = c->buttonStyle_;
  readOnly_ = c->readOnly_;
  visible_ = c->visible_;
  Changed(true);
}

TDBGridColumns::TDBGridColumns(TCustomDBGrid* Grid) : TCollection(TColumn::StaticClass()), grid_(Grid) {}

TColumn* TDBGridColumns::Add() {
  // The scope object ends the update after the new column has been made, on an exception too.
  BeginUpdate();
  TScopeExit end([this] { EndUpdate(); });
  return static_cast<TColumn*>(TCollection::Add());
}

TPersistent* TDBGridColumns::GetOwner() { return grid_; }

void TDBGridColumns::SetState(TDBGridColumnsState Value) {
  state_ = Value;
  // Going back to the default replaces customized columns with ones built from the fields;
  // csCustomized keeps the present ones.
  if (Value == csDefault) RebuildColumns();
}

// Columns added in code are the user's: the grid stops following the fields.
void TDBGridColumns::Update(TCollectionItem* Item) {
  // Only a change reported without an item marks the columns as customized; a change to a single
  // column just lays the grid out again.
  if (!rebuilding_ && !Item) state_ = csCustomized;
  if (grid_ && !rebuilding_) grid_->LayoutChanged();
}

void TDBGridColumns::RebuildColumns() {
  if (state_ != csDefault || !grid_) return;
  // The flag stays set past EndUpdate, so the update it triggers neither marks these columns as
  // customized nor starts a layout.
  TValueScope<bool> rebuilding(rebuilding_, true);
  BeginUpdate();
  // Clearing happens even without an open dataset, so closing it removes the columns built from
  // its fields.
  Clear();
  TDataSet* ds = grid_->DataLink()->Active() ? grid_->DataLink()->DataSet() : nullptr;
  if (ds)
    for (int i = 0; i < ds->FieldCount(); ++i) {
      TField* f = ds->Fields()->Fields(i);
      if (!f->Visible()) continue;
      Add()->SetFieldName(f->FieldName());
    }
  EndUpdate();
}
