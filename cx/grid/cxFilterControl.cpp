// The filter control's life: its internal controls and fonts, the link it reads from and applies
// to, clearing, files, layout, scrolling and painting.
#include "cx/grid/cxFilterControl.h"
#include "platform/classes/Published.h"

#include <algorithm>

#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxTextEdit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"

// Shows a filter as a tree of condition and group rows, lets the user change it, and passes it to
// a linked component's criteria. ReadFromLink copies the link's criteria into the control's own
// and builds rows from them; ApplyFilter turns the rows back into criteria, hands them over and
// reads the result again. Most changes end in LayoutChanged, which recalculates the view
// information, corrects scrolling and places the value editor. Steps that rebuild rows hold
// layoutLock_ and reset the focus, since focusedRow_ points into the row list. An open value
// editor is ended before the rows are read or replaced.
TRENVIK_IMPLEMENT_CLASS(TcxCustomFilterControl)
TRENVIK_PUBLISHED(TcxFilterControl) {
  using F = TcxFilterControl;
  // The part fonts follow the control's own font, so there is no constant default;
  // IsPartFontStored compares with that font when the form is saved.
  P.Property("FontBoolOperator", &F::FontBoolOperator, &F::SetFontBoolOperator).Stored(&F::IsFontBoolOperatorStored);
  P.Property("FontCondition", &F::FontCondition, &F::SetFontCondition).Stored(&F::IsFontConditionStored);
  P.Property("FontItem", &F::FontItem, &F::SetFontItem).Stored(&F::IsFontItemStored);
  P.Property("FontValue", &F::FontValue, &F::SetFontValue).Stored(&F::IsFontValueStored);
  P.Property("HotTrackOnUnfocused", &F::HotTrackOnUnfocused, &F::SetHotTrackOnUnfocused).Default(true);
  P.Property("LinkComponent", &F::LinkComponent, &F::SetLinkComponent);
  P.Property("NullString", &F::NullString, &F::SetNullString).Stored(&F::IsNullStringStored);
  P.Property("ShowLevelLines", &F::ShowLevelLines, &F::SetShowLevelLines).Default(true);
  P.Property("WantTabs", &F::WantTabs, &F::SetWantTabs).Default(false);
  P.Event("OnApplyFilter", &F::OnApplyFilter);
}

TRENVIK_MESSAGE_MAP(TcxCustomFilterControl) {
  M.On(CM_ENABLEDCHANGED, &TcxCustomFilterControl::CMEnabledChanged);
  M.On(CM_COLORCHANGED, &TcxCustomFilterControl::CMColorChanged);
}

namespace {

// Indexed like fonts_, where 3 is the value font. The constructor and IsPartFontStored both use
// this table, so a colour changed here is still recognised as the default.
constexpr TColor kFilterPartColors[4] = {clRed, clGreen, clNavy, clBlue};

// Layout runs once, when the outermost lock goes.
class TcxFilterLayoutLock {
 public:
  explicit TcxFilterLayoutLock(int& ACounter) : counter_(ACounter) { ++counter_; }
  // Only counts down. Each user of the lock closes its scope first and then calls LayoutChanged
  // itself.
  ~TcxFilterLayoutLock() { --counter_; }
  TcxFilterLayoutLock(const TcxFilterLayoutLock&) = delete;
  TcxFilterLayoutLock& operator=(const TcxFilterLayoutLock&) = delete;

 private:
  int& counter_;
};

}  // namespace

TcxCustomFilterControl::TcxCustomFilterControl(TComponent* AOwner)
    : TcxControl(AOwner), rows_(std::make_unique<TcxFilterControlRowList>()) {
  viewInfo_ = std::make_unique<TcxFilterControlViewInfo>(this);
  for (int i = 0; i < 4; ++i) {
    // The font is fully set up before OnChange is attached, so these steps neither run a layout
    // nor count as values read from a form file.
    fonts_[i] = std::make_unique<TFont>();
    fonts_[i]->Assign(Font());
    fonts_[i]->SetColor(kFilterPartColors[i]);
    if (i < 3) fonts_[i]->SetStyle(TFontStyles{fsUnderline});
    fonts_[i]->OnChange = [this, i](TObject*) {
      // A change while loading that the control did not make itself comes from the form file. It
      // is marked so that FontChanged leaves this part font alone.
      if (!takingFont_ && ComponentState().Contains(csLoading)) partFontRead_[i] = true;
      // The open editor took a copy of the value style when it opened.
      if (i == 3 && valueEditor_) valueEditor_->Style()->SetFont(fonts_[i].get());
      LayoutChanged();
    };
  }
  // Remembers the font the parts were made from; FontChanged compares with it to tell a real
  // change from a repeat.
  taken_ = TakenFont{Font()->Name(), Font()->Height(), Font()->Charset()};
  // Needs the part fonts, because the value edit style takes FontValue.
  CreateInternalControls();
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(false);
  SetBounds(Left(), Top(), 300, 200);
  // Called for its effect on the wanted keys, which have not been set up before this.
  SetWantTabs(false);
  focusedRow_ = Root();
  focusedPart_ = fhtBoolOperator;
  // Set directly and not through SetNullString, which would mark the text as assigned and stop
  // CreateWnd from refreshing it.
  nullString_ = cxGetResourceString(cxSFilterNullString);
}

TcxCustomFilterControl::~TcxCustomFilterControl() {
  // Cleared first, so that a font change or a layout during the teardown finds no editor to
  // update.
  valueEditor_ = nullptr;
  DestroyInternalControls();
}

// Builds the hidden combo box used for picking from fixed lists, the row menu, and the style and
// list for value editors. The combo box reports a finished choice through OnCloseUp and hides
// itself when it loses the focus.
void TcxCustomFilterControl::CreateInternalControls() {
  choiceBox_ = new TcxComboBox(this);
  choiceBox_->SetVisible(false);
  choiceBox_->SetParentColor(true);
  ChoiceProperties()->SetDropDownListStyle(lsFixedList);
  ChoiceProperties()->Buttons()->Items(0)->Visible = false;
  choiceBox_->OnExit = [this](TObject*) {
    choiceBox_->SetVisible(false);
    editingMode_ = femNone;
  };
  // Space picks the highlighted entry as Enter does. OnKeyPress swallows the blank that follows,
  // so it is not taken as typed text.
  choiceBox_->OnKeyDown = [](TObject*, WORD& Key, TShiftState) {
    if (Key == VK_SPACE) Key = VK_RETURN;
  };
  choiceBox_->OnKeyPress = [](TObject*, Char& Key) {
    if (Key == u' ') Key = 0;
  };
  ChoiceProperties()->OnCloseUp = [this](TObject*) { ChoiceApplied(); };

  rowMenu_ = new TPopupMenu(this);
  // The tag is the command passed to RowMenuCommand, and 2 is the separator. Items 0 and 1 get
  // their captions in CreateWnd.
  for (int tag = 0; tag < 4; ++tag) {
    auto* item = new TMenuItem(rowMenu_);
    item->SetTag(tag);
    item->SetCaption(tag == 2 ? cLineCaption : String());
    item->OnClick = [this, tag](TObject*) { RowMenuCommand(tag); };
    rowMenu_->Items()->Add(item);
  }
  valueEditStyle_ = std::make_unique<TcxCustomEditStyle>(nullptr, true);
  valueEditStyle_->SetFont(FontValue());
  valueEditStyle_->SetButtonTransparency(ebtHideUnselected);
  editList_ = std::make_unique<TcxInplaceEditList>();
}

void TcxCustomFilterControl::DestroyInternalControls() {
  // The editors' list goes before the style that its editors may have been given.
  editList_.reset();
  valueEditStyle_.reset();
  delete rowMenu_;
  rowMenu_ = nullptr;
  delete choiceBox_;
  choiceBox_ = nullptr;
}

// Captions are taken from the resource strings each time the window is created, after the strings
// have been initialised.
void TcxCustomFilterControl::CreateWnd() {
  TcxControl::CreateWnd();
  cxFilterControlConstsInitialize();
  Root()->Caption = cxGetResourceString(cxSFilterRootCaption);
  rowMenu_->Items()->Items(0)->SetCaption(cxGetResourceString(cxSFilterMenuAddCondition));
  rowMenu_->Items()->Items(1)->SetCaption(cxGetResourceString(cxSFilterMenuAddGroup));
  // An assigned NullString (a form file's) outlives the window's creation.
  if (!nullStringAssigned_) nullString_ = cxGetResourceString(cxSFilterNullString);
  LayoutChanged();
}

void TcxCustomFilterControl::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  LayoutChanged();
}

// The values take the control's colour as they are laid out.
void TcxCustomFilterControl::CMColorChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  LayoutChanged();
}

// --- Properties ---

void TcxCustomFilterControl::SetNullString(const String& Value) {
  // Set even when the text is unchanged, so a value equal to the current one still survives the
  // window's creation.
  nullStringAssigned_ = true;
  if (nullString_ == Value) return;
  nullString_ = Value;
  LayoutChanged();
}

bool TcxCustomFilterControl::IsNullStringStored() const {
  return nullString_ != cxGetResourceString(cxSFilterNullString);
}

// Rebuilds the whole key set and has no early exit for an equal value, because the constructor
// relies on the call to set the keys up. Tab moves to the next control unless it is included here.
void TcxCustomFilterControl::SetWantTabs(bool Value) {
  wantTabs_ = Value;
  TcxWantedKeys keys{wkAll, wkArrows, wkChars};
  if (Value) keys.Include(wkTab);
  SetKeys(keys);
}

void TcxCustomFilterControl::SetShowLevelLines(bool Value) {
  if (showLevelLines_ == Value) return;
  showLevelLines_ = Value;
  // The lines take no room of their own in the layout, so repainting is enough.
  Invalidate();
}

// A part font is at its default when it matches the control's font in name, height, charset and
// pitch, and has its table colour and default style. Underline is the default for 0 to 2, none for
// 3. A value font turned bold is therefore stored.
bool TcxCustomFilterControl::IsPartFontStored(int AIndex) const {
  const TFont* font = fonts_[AIndex].get();
  const TFont* own = Font();
  const TFontStyles defaultStyle = AIndex < 3 ? TFontStyles{fsUnderline} : TFontStyles{};
  return font->Name() != own->Name() || font->Height() != own->Height() || font->Charset() != own->Charset() ||
         font->Pitch() != own->Pitch() || font->Color() != kFilterPartColors[AIndex] || font->Style() != defaultStyle;
}

void TcxCustomFilterControl::FontChanged() {
  TcxControl::FontChanged();
  // Only a real change is taken: the same font given again (a parent's, once a form file is read)
  // leaves the part fonts the file gave.
  const TakenFont font{Font()->Name(), Font()->Height(), Font()->Charset()};
  if (font != taken_) {
    taken_ = font;
    // Three settings on each of four fonts can raise twelve change events; the lock turns them
    // into the one layout at the end.
    TcxFilterLayoutLock lock(layoutLock_);
    // Tells the fonts' OnChange that the control itself is writing, or these values would be
    // marked as read from the form file.
    takingFont_ = true;
    TScopeExit taken([this] { takingFont_ = false; });
    for (int i = 0; i < 4; ++i) {
      if (partFontRead_[i]) continue;
      fonts_[i]->SetName(font.Name);
      fonts_[i]->SetHeight(font.Height);
      fonts_[i]->SetCharset(font.Charset);
    }
  }
  LayoutChanged();
}

void TcxCustomFilterControl::ReadState(TReader* Reader) {
  // A part font's name or height read equal to the one it has changes nothing, so it would not be
  // seen as read and the control's font arriving after it would replace it. While reading they
  // hold values no form file gives, so that every one read is seen; those not read come back.
  static const String kUnreadName = u"\x01unread";
  constexpr int kUnreadHeight = 32767;
  {
    TcxFilterLayoutLock lock(layoutLock_);
    struct TKept {
      String Name;
      int Height;
    } kept[4];
    // Runs a change with takingFont_ set, so that putting in the placeholders and taking them out
    // does not mark a font as read.
    auto quietly = [this](auto AChange) {
      takingFont_ = true;
      TScopeExit taken([this] { takingFont_ = false; });
      AChange();
    };
    quietly([&] {
      for (int i = 0; i < 4; ++i) {
        kept[i] = {fonts_[i]->Name(), fonts_[i]->Height()};
        fonts_[i]->SetName(kUnreadName);
        fonts_[i]->SetHeight(kUnreadHeight);
      }
    });
    // Declared after the lock and so run before it is released: the old names and heights are back
    // before any layout can happen, also when reading throws.
    TScopeExit restore([&] {
      quietly([&] {
        for (int i = 0; i < 4; ++i) {
          // Name and height are tested separately, since a form file may give one without the
          // other.
          if (fonts_[i]->Name() == kUnreadName) fonts_[i]->SetName(kept[i].Name);
          if (fonts_[i]->Height() == kUnreadHeight) fonts_[i]->SetHeight(kept[i].Height);
        }
      });
    });
    TcxControl::ReadState(Reader);
  }
  // What was read is laid out once the fonts are whole again.
  LayoutChanged();
}

void TcxCustomFilterControl::Loaded() {
  TcxControl::Loaded();
  // The marks protect only while the form loads. From here on a change of the control's font
  // reaches all four part fonts again.
  for (bool& read : partFontRead_) read = false;
}

// --- Link ---

void TcxCustomFilterControl::SetLink(IcxFilterControl* ALink) {
  // The link is stored first because ReadFromLink takes it from the row list.
  rows_->SetLink(ALink);
  if (ALink)
    ReadFromLink();
  else
    Clear();
}

void TcxCustomFilterControl::ReadFromLink() {
  IcxFilterControl* link = rows_->Link();
  TcxFilterCriteria* criteria = link ? link->GetCriteria() : nullptr;
  if (!criteria) {
    Clear();
    return;
  }
  // The editor's text is dropped, not kept: the row it belongs to is about to be replaced.
  if (valueEditor_) EndValueEdit(false);
  // The link may hand out the control's own criteria, and then there is nothing to copy.
  if (criteria != Criteria()) Criteria()->Assign(criteria);
  {
    TcxFilterLayoutLock lock(layoutLock_);
    // Runs even if BuildRows throws, so the focus does not stay on a row of the old list. It also
    // runs before the lock is released, and no layout sees the old focus.
    TScopeExit reset([this] { ResetFocusAndScroll(); });
    rows_->BuildRows();
  }
  // The new rows are laid out and shown even on a control that is already up.
  LayoutChanged();
}

// Only sets fields and leaves the layout to the caller. Needed after each rebuild of the rows,
// because the focused row and the hot part may point to rows that are gone.
void TcxCustomFilterControl::ResetFocusAndScroll() {
  focusedRow_ = Root();
  focusedPart_ = fhtBoolOperator;
  focusedValueIndex_ = 0;
  hotInfo_ = TcxFilterControlHitInfo{};
  topRow_ = 0;
  leftOffset_ = 0;
}

void TcxCustomFilterControl::ApplyFilter() {
  IcxFilterControl* link = rows_->Link();
  TcxFilterCriteria* target = link ? link->GetCriteria() : nullptr;
  if (!target) return;
  // Takes over what is being typed, so that it becomes part of the criteria built next.
  if (valueEditor_) EndValueEdit(true);
  // Incomplete or wrong conditions stop here, before the link's criteria have been touched.
  if (!rows_->BuildCriteria()) throw EcxFilterControlError(cxGetResourceString(cxSFilterInvalidCondition));
  // False when the link shares the control's own criteria. Nothing is then assigned in either
  // direction, but OnApplyFilter still runs.
  const bool copied = target != Criteria();
  // The view's change handlers (run as the criteria close their update) and OnApplyFilter may free
  // this control: nothing of it is read after that.
  const TWeakComponent<TcxCustomFilterControl> alive(this);
  // Only the conditions go over: the view's criteria keep their handlers and settings.
  if (copied) target->AssignItems(Criteria());
  // A handler that freed the view (or unlinked it) leaves nothing for the apply handler to act on:
  // the link's setter has redone the rows already.
  if (!alive || rows_->Link() != link) return;
  if (OnApplyFilter) OnApplyFilter(this);
  // The handler may have unlinked or freed the view; the link's setter has redone the rows then.
  if (!alive || !copied || rows_->Link() != link) return;
  // The link's criteria may have normalised what they took.
  Criteria()->Assign(target);
  {
    TcxFilterLayoutLock lock(layoutLock_);
    // The rows are rebuilt from the criteria just read back, so they show what the link really
    // took.
    rows_->BuildRows();
    ResetFocusAndScroll();
  }
  LayoutChanged();
}

// Drops an open edit, then the rows, and resets the focus before anything can be laid out. The
// lock keeps the half-cleared state off the screen.
void TcxCustomFilterControl::Clear() {
  {
    TcxFilterLayoutLock lock(layoutLock_);
    if (valueEditor_) EndValueEdit(false);
    rows_->Clear();
    ResetFocusAndScroll();
    Criteria()->Clear();
  }
  LayoutChanged();
}

String TcxCustomFilterControl::GetFilterText() {
  if (valueEditor_) EndValueEdit(true);
  // Invalid rows and a filter without conditions both give an empty string, where ApplyFilter
  // would raise for the invalid ones.
  if (!rows_->BuildCriteria() || Criteria()->Root()->Count() == 0) return String();
  String text;
  Criteria()->BuildFilterText(false, text);
  return text;
}

String TcxCustomFilterControl::GetFilterCaption() {
  if (valueEditor_) EndValueEdit(true);
  if (!rows_->BuildCriteria() || Criteria()->Root()->Count() == 0) return String();
  String text;
  // Differs from GetFilterText only in this flag, which asks for the caption form of the text.
  Criteria()->BuildFilterText(true, text);
  return text;
}

void TcxCustomFilterControl::LoadFromStream(TStream* AStream) {
  // Loading replaces the rows, so an open edit is cancelled. The save methods below keep it
  // instead, so that the saved filter holds the typed value.
  if (valueEditor_) EndValueEdit(false);
  {
    TcxFilterLayoutLock lock(layoutLock_);
    rows_->LoadFromStream(AStream);
    ResetFocusAndScroll();
  }
  LayoutChanged();
}

void TcxCustomFilterControl::LoadFromFile(const String& AFileName) {
  if (valueEditor_) EndValueEdit(false);
  {
    TcxFilterLayoutLock lock(layoutLock_);
    rows_->LoadFromFile(AFileName);
    ResetFocusAndScroll();
  }
  LayoutChanged();
}

void TcxCustomFilterControl::SaveToStream(TStream* AStream) {
  if (valueEditor_) EndValueEdit(true);
  rows_->SaveToStream(AStream);
}

void TcxCustomFilterControl::SaveToFile(const String& AFileName) {
  if (valueEditor_) EndValueEdit(true);
  rows_->SaveToFile(AFileName);
}

// --- Rows ---

void TcxCustomFilterControl::AddCondition(TcxCustomRowViewInfo* ARow) {
  if (!HasUsableLink()) return;
  if (!ARow) ARow = Rows(RowCount() - 1);
  FocusAddedCondition(rows_->AddCondition(GroupOf(ARow)));
}

// A group row stands for itself and a condition for its parent, so new rows land beside the
// focused condition or inside the focused group.
TcxGroupViewInfo* TcxCustomFilterControl::GroupOf(TcxCustomRowViewInfo* ARow) {
  auto* group = dynamic_cast<TcxGroupViewInfo*>(ARow);
  return group ? group : ARow->Parent();
}

void TcxCustomFilterControl::FocusAddedCondition(TcxCustomRowViewInfo* ACondition) {
  focusedRow_ = ACondition;
  focusedValueIndex_ = 0;
  // Laid out with the add-condition line focused, so that both come into view.
  focusedPart_ = fhtAddCondition;
  LayoutChanged();
  MakeFocusedPartVisible();
  // With the new row in view, the focus moves from the add line to its item part, where the user
  // starts filling it in.
  SetFocusedPart(ACondition, fhtItem);
}

void TcxCustomFilterControl::AddGroup() {
  if (!HasUsableLink()) return;
  // A new group already holds a condition, and that condition takes the focus rather than the
  // group.
  FocusAddedCondition(rows_->AddGroup(GroupOf(focusedRow_))->Rows(0));
}

void TcxCustomFilterControl::RemoveFocusedRow() {
  if (!HasUsableLink()) return;
  auto* condition = FocusedCondition();
  // On a value of a list condition with several values, only that value is removed. The last
  // remaining value is not taken out alone: the whole condition goes.
  if (condition && focusedPart_ == fhtValue && condition->IsListOperator() && condition->Values().size() > 1) {
    std::vector<TcxValueInfo>& values = condition->Values();
    values.erase(values.begin() + std::clamp<int>(focusedValueIndex_, 0, static_cast<int>(values.size()) - 1));
    // Focus moves to the value before. With three values and index 2, the third is erased and
    // index 1 is focused; from index 0 it stays 0.
    focusedValueIndex_ = std::max(focusedValueIndex_ - 1, 0);
    LayoutChanged();
    return;
  }
  // The root group holds all other rows and cannot be removed.
  if (focusedRow_ == Root()) return;
  // The loop below climbs while the row is its group's only one, so no empty group is left behind.
  // Removing the single condition of a nested group removes the group too.
  TcxCustomRowViewInfo* removed = focusedRow_;
  while (removed->Parent() != Root() && removed->Parent()->RowCount() == 1) removed = removed->Parent();
  // Taken before the removal, since the row cannot be looked up afterwards.
  const int index = rows_->IndexOf(removed);
  rows_->RemoveRow(removed);
  // The hot part may lie on the removed row, so it is forgotten before the next layout.
  hotInfo_ = TcxFilterControlHitInfo{};
  FocusPartOf(Rows(std::max(index - 1, 0)));
}

void TcxCustomFilterControl::FocusPartOf(TcxCustomRowViewInfo* ARow) {
  SetFocusedPart(ARow, dynamic_cast<TcxGroupViewInfo*>(ARow) ? fhtBoolOperator : fhtItem);
}

// Row, part and value index change together, as each has a meaning only with the others. The
// layout comes first because MakeFocusedPartVisible works from freshly calculated rectangles.
void TcxCustomFilterControl::SetFocusedPart(TcxCustomRowViewInfo* ARow, TcxFilterControlHitTest APart, int AValueIndex) {
  focusedRow_ = ARow;
  focusedPart_ = APart;
  focusedValueIndex_ = AValueIndex;
  LayoutChanged();
  MakeFocusedPartVisible();
}

// --- Layout and scrolling ---

void TcxCustomFilterControl::LayoutChanged() {
  // Skipped under a lock, during destruction and before the view information exists, so setters
  // can call this at any time.
  if (layoutLock_ > 0 || ComponentState().Contains(csDestroying) || !viewInfo_) return;
  viewInfo_->Calculate();
  const RECT client = GetClientBounds();
  const int rowHeight = viewInfo_->RowHeight();
  // Scrolls back up while there is room for another row below the add line. With a row height of
  // 20, a client bottom of 200 and that line ending at 160, the 40 free pixels exceed 22 and one
  // more row is shown.
  while (topRow_ > 0 && client.bottom - viewInfo_->AddConditionRect().bottom >= rowHeight + 2) {
    --topRow_;
    viewInfo_->Calculate();
  }
  const int contentRight = client.left - leftOffset_ + viewInfo_->MaxRowWidth();
  // Closes a gap on the right after the content has become narrower. With a client from 0 to 300,
  // an offset of 50 and a width of 320, the content ends at 270, so the offset drops by 28 to 22.
  if (leftOffset_ > 0 && contentRight < client.right - 2) {
    leftOffset_ = std::max(0, leftOffset_ - (client.right - 2 - contentRight));
    viewInfo_->Calculate();
  }
  UpdateScrollBars();
  // Placed last, when the scroll corrections above can no longer move the cell under the editor.
  PlaceValueEditor();
  Invalidate();
}

RECT TcxCustomFilterControl::FocusedPartRect() const {
  if (focusedPart_ == fhtAddCondition) return viewInfo_->AddConditionRect();
  if (focusedPart_ == fhtRowButton) {
    RECT r = focusedRow_->ButtonRect;
    if (focusedRow_ == Root()) r.left -= 4;
    return r;
  }
  if (focusedPart_ == fhtAddValue) return static_cast<TcxConditionViewInfo*>(focusedRow_)->AddValueRect;
  RECT r = viewInfo_->FocusRect();
  // When no focus rectangle was calculated, the row's button stands in, so the caller still has a
  // place to scroll to.
  return IsRectEmpty(&r) ? focusedRow_->ButtonRect : r;
}

// Scrolls as little as needed: first up or down until the focused row is in view, then sideways.
// Each change of topRow_ or leftOffset_ is followed by a calculation, because the next test reads
// the new rectangles.
void TcxCustomFilterControl::MakeFocusedPartVisible() {
  if (!viewInfo_ || !focusedRow_) return;
  const RECT client = GetClientBounds();
  const int index = rows_->IndexOf(focusedRow_);
  bool changed = false;
  if (index < topRow_) {
    topRow_ = index;
    changed = true;
    viewInfo_->Calculate();
  } else {
    auto bottom = [&] {
      return focusedPart_ == fhtAddCondition ? viewInfo_->AddConditionRect().bottom : focusedRow_->RowRect.bottom;
    };
    // The bound on topRow_ ends the loop even when the client area is lower than one row. The add
    // line comes after the last row and so allows one step more.
    while (bottom() > client.bottom && topRow_ < RowCount() - 1 + (focusedPart_ == fhtAddCondition ? 1 : 0)) {
      ++topRow_;
      changed = true;
      viewInfo_->Calculate();
    }
  }
  RECT part = FocusedPartRect();
  int shift = 0;
  if (part.right >= client.right) shift = part.right - client.right + 2;
  // The left edge wins when the part is wider than the client area. For a part from 10 to 400 in a
  // client from 0 to 300, the right side asks for 102, but that would hide the start, so the shift
  // becomes 10.
  if (part.left - shift < client.left) shift = part.left - client.left;
  if (shift != 0) {
    leftOffset_ = std::max(0, leftOffset_ + shift);
    changed = true;
    viewInfo_->Calculate();
  }
  if (changed) {
    UpdateScrollBars();
    Invalidate();
  }
}

void TcxCustomFilterControl::InitScrollBarsParameters() {
  const RECT client = GetClientBounds();
  const int rowHeight = std::max(viewInfo_->RowHeight(), 1);
  // One row less than fits, so a row stays in sight when paging. A height of 200 with rows of 20
  // gives 9. The maximum above avoids dividing by zero before a row height is known.
  const int page = std::max(1, (client.bottom - client.top) / rowHeight - 1);
  SetScrollBarInfo(sbVertical, 0, RowCount() - 1, 1, page, topRow_, true, true);
  SetScrollBarInfo(sbHorizontal, 0, viewInfo_->MaxRowWidth(), 1, client.right - client.left, leftOffset_, true, true);
}

void TcxCustomFilterControl::Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APosition) {
  const RECT client = GetClientBounds();
  if (AKind == sbVertical) {
    const int page = std::max(1, (client.bottom - client.top) / std::max(viewInfo_->RowHeight(), 1) - 1);
    int row = topRow_;
    switch (ACode) {
      case scLineUp: --row; break;
      case scLineDown: ++row; break;
      case scPageUp: row -= page; break;
      case scPageDown: row += page; break;
      case scTrack: row = APosition; break;
      // Other scroll codes leave both the offset and APosition as they are.
      default: return;
    }
    const int visible = std::max(1, (client.bottom - client.top) / std::max(viewInfo_->RowHeight(), 1));
    // The extra 1 leaves room for the add line below the last row. With 30 rows and 10 visible,
    // the top row can go up to 21.
    topRow_ = std::clamp(row, 0, std::max(0, RowCount() - visible + 1));
    // The limited value is handed back, so the scroll bar's thumb matches what is shown.
    APosition = topRow_;
  } else {
    const int width = client.right - client.left;
    int offset = leftOffset_;
    switch (ACode) {
      case scLineUp: offset -= 8; break;
      case scLineDown: offset += 8; break;
      case scPageUp: offset -= width; break;
      case scPageDown: offset += width; break;
      case scTrack: offset = APosition; break;
      default: return;
    }
    leftOffset_ = std::clamp(offset, 0, std::max(0, viewInfo_->MaxRowWidth() - width + 1));
    APosition = leftOffset_;
  }
  LayoutChanged();
}

void TcxCustomFilterControl::EnvironmentChanged() {
  LayoutChanged();
  inherited::EnvironmentChanged();
}

void TcxCustomFilterControl::Resize() {
  TcxControl::Resize();
  LayoutChanged();
}

void TcxCustomFilterControl::Paint() { viewInfo_->Paint(Canvas()->Canvas(), Canvas()->Canvas()->ClipRect()); }

// --- TcxFilterControl ---

TcxFilterControl::TcxFilterControl(TComponent* AOwner) : TcxCustomFilterControl(AOwner) {
  // When the linked component is freed, the link is dropped and the rows are cleared with it.
  linkComponent_.SetOnFreed([this] { SetLink(nullptr); });
}

TcxFilterControl::~TcxFilterControl() = default;

// A component that does not offer the filter link interface is ignored and the old link stays,
// while nullptr unlinks and clears. Assigning the same component again reads its criteria afresh.
void TcxFilterControl::SetLinkComponent(TComponent* Value) {
  if (Value && !dynamic_cast<IcxFilterControl*>(Value)) return;
  linkComponent_ = Value;
  SetLink(GetLink());
}

IcxFilterControl* TcxFilterControl::GetLink() { return dynamic_cast<IcxFilterControl*>(linkComponent_.Get()); }

void cxFilterControlInitialize() {
  // Lets form files create the control by its class name.
  RegisterClass(TcxFilterControl::StaticClass());
}

void cxFilterControlFinalize() {}
