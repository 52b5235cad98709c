/*
 * Holds the styles, the repository that lists them and the numbered slots that refer to them. A
 * changed style tells its listeners; a TcxCustomStyles among them turns that into a change for
 * each slot holding the style, and passes it on to the sheet that owns it. GetStyle looks in its
 * own slots and then in the style sheet, and TcxStyles::GetViewParams builds the final colours and
 * font from the result. Telling a change can free objects, so loops that report changes stop when
 * ChangedAndAlive returns false.
 */
#include "cx/grid/cxStyles.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/StillListed.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomStyle)

TRENVIK_PUBLISHED(TcxStyle) {
  P.Property("AssignedValues", &TcxStyle::AssignedValues, &TcxStyle::SetAssignedValues).NoDefault();
  P.Property("Color", &TcxStyle::Color, &TcxStyle::SetColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxStyle::IsValueStored<TcxStyleValue::svColor>);
  P.Property("Font", &TcxStyle::Font, &TcxStyle::SetFont).Stored(&TcxStyle::IsValueStored<TcxStyleValue::svFont>);
  P.Property("TextColor", &TcxStyle::TextColor, &TcxStyle::SetTextColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxStyle::IsValueStored<TcxStyleValue::svTextColor>);
}

TRENVIK_IMPLEMENT_CLASS(TcxStyleRepository)
TRENVIK_IMPLEMENT_CLASS(TcxCustomStyles)
TRENVIK_IMPLEMENT_CLASS(TcxStyles)

// --- TcxCustomStyle ---

TcxCustomStyle::TcxCustomStyle(TComponent* AOwner) : TComponent(AOwner) {}

// Listeners are told last added first: each removes itself while it is told, and what it does may
// free another listener.
TcxCustomStyle::~TcxCustomStyle() {
  TellEachStillListed(
      listeners_, [this](IcxStyleWatcher* L) { L->StyleRemoved(this); }, TTellOrder::LastAddedFirst);
  // Takes the style off the repository's list. The repository's destructor deletes the last style
  // until that list is empty, and relies on this step to come to an end.
  SetStyleRepository(nullptr);
}

void TcxCustomStyle::Changed() {
  TellEachStillListed(
      listeners_, [this](IcxStyleWatcher* L) { L->StyleChanged(this); }, TTellOrder::LastAddedFirst);
}

void TcxCustomStyle::AddListener(IcxStyleWatcher* AListener) {
  if (std::find(listeners_.begin(), listeners_.end(), AListener) == listeners_.end())
    listeners_.push_back(AListener);
}

void TcxCustomStyle::RemoveListener(IcxStyleWatcher* AListener) { std::erase(listeners_, AListener); }

void TcxCustomStyle::SetStyleRepository(TcxStyleRepository* Value) {
  if (repository_ == Value) return;
  if (repository_) std::erase(repository_->styles_, this);
  repository_ = Value;
  if (repository_ && std::find(repository_->styles_.begin(), repository_->styles_.end(), this) ==
                         repository_->styles_.end())
    repository_->styles_.push_back(this);
}

TComponent* TcxCustomStyle::GetParentComponent() const { return repository_; }

void TcxCustomStyle::SetParentComponent(TComponent* Value) {
  // The repository of a style being loaded comes from ReadState, so a parent given meanwhile is
  // ignored.
  if (ComponentState().Contains(csLoading)) return;
  auto* repository = dynamic_cast<TcxStyleRepository*>(Value);
  if (Value && !repository) throw EInvalidCast(S("Invalid class typecast"));
  SetStyleRepository(repository);
}

void TcxCustomStyle::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  if (auto* repository = dynamic_cast<TcxStyleRepository*>(Reader->Parent())) SetStyleRepository(repository);
}

// --- TcxStyle ---

TcxStyle::TcxStyle(TComponent* AOwner) : TcxCustomStyle(AOwner), font_(std::make_unique<TFont>()) {
  // Editing the font object directly counts as assigning it: FontChanged marks svFont and tells
  // the listeners.
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TcxStyle::~TcxStyle() { font_->OnChange = nullptr; }

void TcxStyle::FontChanged() {
  assignedValues_.Include(TcxStyleValue::svFont);
  Changed();
}

// Dropping a value from the set leaves its field as it is; GetViewParams ignores the field until
// the value is put back.
void TcxStyle::SetAssignedValues(TcxStyleValues Value) {
  if (assignedValues_ == Value) return;
  assignedValues_ = Value;
  Changed();
}

void TcxStyle::SetColor(TColor Value) {
  if (color_ == Value) return;
  color_ = Value;
  // clDefault stands for no colour of its own, so it takes svColor out of the set and
  // GetViewParams looks further.
  if (Value == clDefault)
    assignedValues_.Exclude(TcxStyleValue::svColor);
  else
    assignedValues_.Include(TcxStyleValue::svColor);
  Changed();
}

void TcxStyle::SetTextColor(TColor Value) {
  if (textColor_ == Value) return;
  textColor_ = Value;
  if (Value == clDefault)
    assignedValues_.Exclude(TcxStyleValue::svTextColor);
  else
    assignedValues_.Include(TcxStyleValue::svTextColor);
  Changed();
}

void TcxStyle::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxStyle*>(Source)) {
    SetColor(source->Color());
    SetFont(source->Font());
    SetTextColor(source->TextColor());
    // Goes last, since the setters above change the set themselves. A source with a red colour but
    // svColor off would otherwise leave svColor on here.
    SetAssignedValues(source->AssignedValues());
    return;
  }
  inherited::Assign(Source);
}

void TcxStyle::RestoreDefaults() {
  // The fields are written directly so that listeners hear one change. The font object keeps its
  // settings, but without svFont they no longer count.
  assignedValues_ = {};
  color_ = clDefault;
  textColor_ = clDefault;
  Changed();
}

// --- TcxStyleRepository ---

TcxStyleRepository::~TcxStyleRepository() {
  while (!styles_.empty()) delete styles_.back();
  while (!sheets_.empty()) delete sheets_.back();
}

TcxCustomStyle* TcxStyleRepository::CreateStyleWithOwner(TClass AStyleClass, TComponent* AOwner) {
  auto* style = dynamic_cast<TcxCustomStyle*>(AStyleClass->NewInstance(AOwner));
  if (!style) throw EInvalidCast(S("Invalid class typecast"));
  // Owner and repository are separate: AOwner went to the new style above, and joining the list
  // here means the repository's destructor deletes the style if it still exists.
  style->SetStyleRepository(this);
  return style;
}

TcxCustomStyleSheet* TcxStyleRepository::CreateStyleSheetWithOwner(TClass ASheetClass, TComponent* AOwner) {
  auto* sheet = dynamic_cast<TcxCustomStyleSheet*>(ASheetClass->NewInstance(AOwner));
  if (!sheet) throw EInvalidCast(S("Invalid class typecast"));
  sheet->SetStyleRepository(this);
  return sheet;
}

void TcxStyleRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TcxCustomStyle* style : styles_)
    if (style->Owner() == Root) Proc(style);
  for (TcxCustomStyleSheet* sheet : sheets_)
    if (sheet->Owner() == Root) Proc(sheet);
}

// --- TcxCustomStyles ---

TcxCustomStyles::TcxCustomStyles(TPersistent* AOwner) : TcxInterfacedPersistent(AOwner) {}

// The alive flag goes down first, so a ChangedAndAlive still running further up the call stack
// learns that the object is gone. With destroying_ set, Clear removes the entries and listener
// registrations without reporting changes.
TcxCustomStyles::~TcxCustomStyles() {
  *alive_ = false;
  destroying_ = true;
  Clear();
  if (styleSheet_) styleSheet_->RemoveUser(this);
}

// Binary search, so entries_ must stay sorted by index without duplicates. On a miss APosition is
// where the index belongs: among 1, 4 and 7, a search for 5 ends at position 2, and SetStyle
// inserts there.
bool TcxCustomStyles::FindIndex(int AIndex, int& APosition) const {
  int low = 0, high = EntryCount() - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int index = entries_[static_cast<size_t>(middle)].Index;
    if (index == AIndex) {
      APosition = middle;
      return true;
    }
    if (index < AIndex)
      low = middle + 1;
    else
      high = middle - 1;
  }
  APosition = low;
  return false;
}

bool TcxCustomStyles::IsOwnerWriting() {
  auto* owner = dynamic_cast<TComponent*>(GetOwner());
  return owner && owner->ComponentState().Contains(csWriting);
}

TcxCustomStyle* TcxCustomStyles::GetStyle(int AIndex) {
  int position;
  if (FindIndex(AIndex, position)) return entries_[static_cast<size_t>(position)].Style;
  // While the owner is being written the sheet is not asked, so its styles are not stored as this
  // object's own.
  if (styleSheet_ && !IsOwnerWriting()) return styleSheet_->Styles()->GetStyle(AIndex);
  return nullptr;
}

void TcxCustomStyles::SetStyle(int AIndex, TcxCustomStyle* AStyle) {
  int position;
  if (FindIndex(AIndex, position)) {
    TEntry& entry = entries_[static_cast<size_t>(position)];
    if (entry.Style == AStyle) return;
    TcxCustomStyle* old = entry.Style;
    if (AStyle) {
      // The new style is in the slot before StopListening looks for the old one, which would
      // otherwise still be found and keep its registration.
      entry.Style = AStyle;
      AStyle->AddListener(this);
    } else {
      entries_.erase(entries_.begin() + position);
    }
    StopListening(old);
    Changed(AIndex);
  } else if (AStyle) {
    entries_.insert(entries_.begin() + position, TEntry{AIndex, AStyle});
    AStyle->AddListener(this);
    Changed(AIndex);
  }
}

// One listener registration serves every slot holding the style: it ends with the last of them, so
// that a style freed later still clears the slots that hold it.
void TcxCustomStyles::StopListening(TcxCustomStyle* AStyle) {
  for (const TEntry& entry : entries_)
    if (entry.Style == AStyle) return;
  AStyle->RemoveListener(this);
}

bool TcxCustomStyles::DeleteEntry(int APosition) {
  // A copy, as the erase removes the entry itself. The result is false when the change freed this
  // object, and the caller must then touch no member.
  const TEntry entry = entries_[static_cast<size_t>(APosition)];
  entries_.erase(entries_.begin() + APosition);
  StopListening(entry.Style);
  return ChangedAndAlive(entry.Index);
}

void TcxCustomStyles::Clear() {
  for (int i = EntryCount() - 1; i >= 0; --i)
    if (i < EntryCount() && !DeleteEntry(i)) return;
}

void TcxCustomStyles::Changed(int AIndex) { ChangedAndAlive(AIndex); }

// What a change runs (a repaint, a handler) may free the owner and this object with it.
bool TcxCustomStyles::ChangedAndAlive(int AIndex) {
  if (destroying_) return true;
  // This copy keeps the flag readable after the object itself is gone.
  const std::shared_ptr<bool> alive = alive_;
  DoChanged(AIndex);
  if (!*alive) return false;
  if (ownerStyleSheet_) ownerStyleSheet_->StyleSheetChanged(AIndex);
  return *alive;
}

void TcxCustomStyles::StyleChanged(TcxCustomStyle* Sender) {
  // Copy the indexes first: a change handler may reassign slots.
  std::vector<int> indexes;
  for (const TEntry& entry : entries_)
    if (entry.Style == Sender) indexes.push_back(entry.Index);
  for (int index : indexes)
    if (!ChangedAndAlive(index)) return;
}

void TcxCustomStyles::StyleRemoved(TcxCustomStyle* Sender) {
  for (int i = EntryCount() - 1; i >= 0; --i)
    if (i < EntryCount() && entries_[static_cast<size_t>(i)].Style == Sender && !DeleteEntry(i)) return;
}

// A sheet must hold exactly this class of styles and must not lead back to the sheet that owns
// this object. When sheet A falls back on sheet B, B's styles cannot take A, or GetStyle would
// recurse without end on a slot empty in both.
bool TcxCustomStyles::CanUseStyleSheet(TcxCustomStyleSheet* Value) {
  if (!Value) return true;
  if (Value == ownerStyleSheet_ || Value->GetStylesClass() != ClassType()) return false;
  if (ownerStyleSheet_)
    for (TcxCustomStyleSheet* sheet = Value->Styles()->StyleSheet(); sheet; sheet = sheet->Styles()->StyleSheet())
      if (sheet == ownerStyleSheet_) return false;
  return true;
}

// Lists the slots filled anywhere along the chain of sheets, each once; the break ends a chain
// that returns to its first sheet.
std::vector<int> TcxCustomStyles::ChainIndexes(TcxCustomStyleSheet* ASheet) const {
  std::vector<int> indexes;
  for (TcxCustomStyleSheet* sheet = ASheet; sheet; sheet = sheet->Styles()->StyleSheet()) {
    for (const TEntry& entry : sheet->Styles()->entries_)
      if (std::find(indexes.begin(), indexes.end(), entry.Index) == indexes.end()) indexes.push_back(entry.Index);
    if (sheet->Styles()->StyleSheet() == ASheet) break;
  }
  return indexes;
}

void TcxCustomStyles::SetStyleSheet(TcxCustomStyleSheet* Value) {
  if (Value == styleSheet_ || !CanUseStyleSheet(Value)) return;
  std::vector<int> indexes;
  // Taken before the switch, since slots of both the old and the new chain may look different
  // afterwards: old slots 1 and 3 with new slots 3 and 5 give changes for 1, 3 and 5.
  if (!destroying_) indexes = ChainIndexes(styleSheet_);
  if (styleSheet_) styleSheet_->RemoveUser(this);
  styleSheet_ = Value;
  if (styleSheet_) {
    styleSheet_->AddUser(this);
    for (int index : ChainIndexes(styleSheet_))
      if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
  }
  for (int index : indexes)
    if (!ChangedAndAlive(index)) return;
}

// Each concrete class copies its own slots; the base copies nothing.
void TcxCustomStyles::Assign(TPersistent* Source) {
  if (dynamic_cast<TcxCustomStyles*>(Source)) return;
  inherited::Assign(Source);
}

void TcxCustomStyles::AssignSlots(TcxCustomStyles* ASource, std::initializer_list<int> AIndexes) {
  // GetStyle also finds styles from the source's sheet, so these become own entries here; a null
  // result clears the slot.
  for (int index : AIndexes) SetStyle(index, ASource->GetStyle(index));
}

// --- TcxStyles ---

void TcxStyles::GetViewParams(int AIndex, void* AData, TcxCustomStyle* AStyle, TcxStyleParams& AParams) {
  auto* event = dynamic_cast<TcxStyle*>(AStyle);
  auto* slot = dynamic_cast<TcxStyle*>(GetStyle(AIndex));
  auto has = [](TcxStyle* S, TcxStyleValue V) { return S && S->AssignedValues().Contains(V); };
  // Colour, font and text colour are settled one by one: from the handler's style, then the
  // slot's, then the defaults. A handler style with just a red colour over a slot style with just
  // a font gives the red, the slot's font and the default text colour.
  AParams = TcxStyleParams{};
  if (has(event, TcxStyleValue::svColor))
    AParams.Color = event->Color();
  else if (has(slot, TcxStyleValue::svColor))
    AParams.Color = slot->Color();
  if (has(event, TcxStyleValue::svFont))
    AParams.Font = event->Font();
  else if (has(slot, TcxStyleValue::svFont))
    AParams.Font = slot->Font();
  if (has(event, TcxStyleValue::svTextColor))
    AParams.TextColor = event->TextColor();
  else if (has(slot, TcxStyleValue::svTextColor))
    AParams.TextColor = slot->TextColor();
  if (AParams.Color != clDefault && AParams.Font && AParams.TextColor != clDefault) return;
  TcxStyleParams defaults;
  GetDefaultViewParams(AIndex, AData, defaults);
  if (AParams.Color == clDefault) AParams.Color = defaults.Color;
  if (!AParams.Font) AParams.Font = defaults.Font;
  if (AParams.TextColor == clDefault) AParams.TextColor = defaults.TextColor;
}

void TcxStyles::GetDefaultViewParams(int AIndex, void*, TcxStyleParams&) {
  // The highest slot asked for so far sets how far FontChanged has to look.
  maxDefaultIndex_ = std::max(maxDefaultIndex_, AIndex);
}

bool TcxStyles::UsesDefaultFont(int AIndex) {
  auto* style = dynamic_cast<TcxStyle*>(GetStyle(AIndex));
  return !style || !style->AssignedValues().Contains(TcxStyleValue::svFont);
}

void TcxStyles::FontChanged(TObject*, TFont* AFont) {
  for (int index = 0; index <= maxDefaultIndex_; ++index) {
    // A slot whose style brings its own font is not affected. The others are asked for their
    // default font again, with no place given, and a change is reported where that font is AFont.
    if (!UsesDefaultFont(index)) continue;
    TcxStyleParams defaults;
    GetDefaultViewParams(index, nullptr, defaults);
    if (defaults.Font == AFont && !ChangedAndAlive(index)) return;
  }
}
