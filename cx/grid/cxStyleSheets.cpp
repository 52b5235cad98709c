/*
 * Keeps a named set of style slots that other slot sets can fall back on. The set is made when
 * Styles() is first called and is tied back to the sheet, so a change in one of its slots arrives
 * at StyleSheetChanged, which passes it to the users. A user is added and removed by its own
 * SetStyleSheet. The sheet and its repository point at each other, and SetStyleRepository keeps
 * both sides in step.
 */
#include <algorithm>

#include "cx/grid/cxStyles.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/StillListed.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TcxCustomStyleSheet) {
  P.Property("Caption", &TcxCustomStyleSheet::Caption, &TcxCustomStyleSheet::SetCaption)
      .Stored(&TcxCustomStyleSheet::IsCaptionStored);
}

TcxCustomStyleSheet::TcxCustomStyleSheet(TComponent* AOwner) : TcxComponent(AOwner) {}

// Each SetStyleSheet(nullptr) takes its user off users_, which ends the loop; a user left behind
// would point at a freed sheet.
TcxCustomStyleSheet::~TcxCustomStyleSheet() {
  while (!users_.empty()) users_.back()->SetStyleSheet(nullptr);
  SetStyleRepository(nullptr);
}

TClass TcxCustomStyleSheet::GetStylesClass() const { return TcxCustomStyles::StaticClass(); }

// Made on first use: the class comes from a virtual operation of the most derived sheet.
TcxCustomStyles* TcxCustomStyleSheet::Styles() {
  if (!styles_) {
    styles_.reset(dynamic_cast<TcxCustomStyles*>(GetStylesClass()->NewInstance(this)));
    if (!styles_) throw EInvalidCast(S("Invalid class typecast"));
    styles_->SetOwnerStyleSheet(this);
  }
  return styles_.get();
}

void TcxCustomStyleSheet::SetStyles(TcxCustomStyles* Value) { Styles()->Assign(Value); }

void TcxCustomStyleSheet::SetCaption(const String& Value) {
  if (Value == caption_) return;
  // A caption that equals the name apart from case is kept as empty, so "sheet1" on a sheet named
  // Sheet1 is not stored as separate text.
  caption_ = SameText(Value, Name()) ? String() : Value;
}

void TcxCustomStyleSheet::SetStyleRepository(TcxStyleRepository* Value) {
  if (repository_ == Value) return;
  if (repository_) std::erase(repository_->sheets_, this);
  repository_ = Value;
  if (repository_ && std::find(repository_->sheets_.begin(), repository_->sheets_.end(), this) ==
                         repository_->sheets_.end())
    repository_->sheets_.push_back(this);
}

TComponent* TcxCustomStyleSheet::GetParentComponent() const { return repository_; }

void TcxCustomStyleSheet::SetParentComponent(TComponent* Value) {
  // While loading, ReadState sets the repository from the reader's parent instead.
  if (ComponentState().Contains(csLoading)) return;
  auto* repository = dynamic_cast<TcxStyleRepository*>(Value);
  if (Value && !repository) throw EInvalidCast(S("Invalid class typecast"));
  SetStyleRepository(repository);
}

void TcxCustomStyleSheet::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  if (auto* repository = dynamic_cast<TcxStyleRepository*>(Reader->Parent())) SetStyleRepository(repository);
}

void TcxCustomStyleSheet::AddUser(TcxCustomStyles* AStyles) {
  if (std::find(users_.begin(), users_.end(), AStyles) == users_.end()) users_.push_back(AStyles);
}

void TcxCustomStyleSheet::RemoveUser(TcxCustomStyles* AStyles) { std::erase(users_, AStyles); }

void TcxCustomStyleSheet::StyleSheetChanged(int AIndex) {
  // A user's repaint may free another user.
  TellEachStillListed(users_, [AIndex](TcxCustomStyles* User) { User->Changed(AIndex); });
  UpdateFakeLinks();
}

void TcxCustomStyleSheet::GetFakeComponentLinks(std::vector<TComponent*>& AList) {
  if (!Owner()) return;
  for (int i = 0; i < Styles()->EntryCount(); ++i) {
    // Another component may own a style used here; each such owner is listed once.
    TComponent* owner = Styles()->EntryStyle(i)->Owner();
    if (owner && owner != Owner() && std::find(AList.begin(), AList.end(), owner) == AList.end())
      AList.push_back(owner);
  }
}
