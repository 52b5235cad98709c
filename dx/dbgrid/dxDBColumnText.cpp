/*
 * Implements the memo, hyperlink and button columns of a database tree list. Each keeps its plain
 * settings in a struct that feeds both the in-place editor and the view data cells are painted
 * from. The memo shows shortened text but loads, compares and saves the whole of it. The hyperlink
 * paints its cells with one cached, underlined font. The button column owns a button collection
 * that reports its updates back to the column as layout changes, and its first button carries the
 * style and glyph properties.
 */
#include "dx/dbgrid/dxDBColumnText.h"

#include "dx/editors/dxEditorRoutines.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/TextChars.h"

// These defaults must agree with the initial values in TSettings, and that of HeaderMaxLineCount
// with the 0 set by the constructor and RestoreDefaults.
TRENVIK_PUBLISHED(TdxDBTreeListMemoColumn) {
  using C = TdxDBTreeListMemoColumn;
  // A memo's header cell reaches down to the panel's last row.
  P.Property("HeaderMaxLineCount", &C::HeaderMaxLineCount, &C::SetHeaderMaxLineCount).Default(0);
  P.Property("HideScrollBars", &C::HideScrollBars, &C::SetHideScrollBars).Default(true);
  P.Property("MaxDisplayLength", &C::MaxDisplayLength, &C::SetMaxDisplayLength).Default(255);
  P.Property("ScrollBars", &C::ScrollBars, &C::SetScrollBars).Default(ssNone);
  P.Property("SelectionBar", &C::SelectionBar, &C::SetSelectionBar).Default(false);
  P.Property("WantReturns", &C::WantReturns, &C::SetWantReturns).Default(true);
  P.Property("WantTabs", &C::WantTabs, &C::SetWantTabs).Default(false);
  P.Property("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(true);
}

TRENVIK_PUBLISHED(TdxDBTreeListHyperLinkColumn) {
  using C = TdxDBTreeListHyperLinkColumn;
  P.Property("EditBackgroundColor", &C::EditBackgroundColor, &C::SetEditBackgroundColor)
      .Default(clWhite)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("EditFontColor", &C::EditFontColor, &C::SetEditFontColor)
      .Default(clBlue)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("SingleClick", &C::SingleClick, &C::SetSingleClick).Default(false);
  P.Property("StartKey", &C::StartKey, &C::SetStartKey).Default(Word(0x4000 | VK_RETURN));
  P.Event("OnStartClick", &C::OnStartClick);
}

TRENVIK_IMPLEMENT_CLASS(TdxColumnEditButtons)

TRENVIK_PUBLISHED(TdxDBTreeListButtonColumn) {
  using C = TdxDBTreeListButtonColumn;
  P.Property("ButtonOnly", &C::ButtonOnly, &C::SetButtonOnly).Default(false);
  P.Property("Buttons", &C::Buttons, &C::SetButtons);
  P.Property("ClickKey", &C::ClickKey, &C::SetClickKey).Default(Word(0x4000 | VK_RETURN));
  P.Property("EditButtonStyle", &C::EditButtonStyle, &C::SetEditButtonStyle).Default(ebsEllipsis);
  // HasGlyph looks without adding a button, which the Glyph getter does when the list is empty.
  P.Property("Glyph", &C::Glyph, &C::SetGlyph).Stored(&C::HasGlyph);
  P.Property("HideEditCursor", &C::HideEditCursor, &C::SetHideEditCursor).Default(false);
  P.Event("OnButtonClick", &C::OnButtonClick);
}

// --- Memo ---

TdxDBTreeListMemoColumn::TdxDBTreeListMemoColumn(TComponent* AOwner) : TdxDBTreeListColumn(AOwner) {
  // These two settings live outside memo_, so resetting the struct doesn't cover them and
  // RestoreDefaults has to repeat both calls.
  SetDisableFilter(true);
  SetHeaderMaxLineCount(0);
}

// The limit counts visible characters, while resize needs string units. With a limit of 2, the
// letter a, an emoji and the letter b keep three UTF-16 units: one for the letter and two for the
// emoji. A limit of 0 leaves no text.
String TdxDBTreeListMemoColumn::GetFieldCellText() {
  if (!Field()) return String();
  String text = Field()->AsString();
  // Counted in characters a user sees: an emoji or a letter with its marks is never cut apart.
  if (memo_.MaxDisplayLength >= 0) text.resize(static_cast<size_t>(LeadingCharsLength(text, memo_.MaxDisplayLength)));
  return text;
}

bool TdxDBTreeListMemoColumn::IsFieldValueEqual(const Variant& Value) {
  if (!Field() || !VarIsStr(Value)) return inherited::IsFieldValueEqual(Value);
  // Compares the whole field text, not the shortened cell text, so two memos that differ only
  // after character 255 are still different.
  return Field()->AsString() == VarToStr(Value);
}

TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListMemoColumn, memo_)

void TdxDBTreeListMemoColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* memo = dynamic_cast<TdxInplaceMemoEdit*>(Editor);
  if (!memo) return;
  memo->SetHideScrollBars(memo_.HideScrollBars);
  memo->SetScrollBars(memo_.ScrollBars);
  memo->SetWantReturns(memo_.WantReturns);
  memo->SetWantTabs(memo_.WantTabs);
  memo->SetWordWrap(memo_.WordWrap);
}

void TdxDBTreeListMemoColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* memo = dynamic_cast<TdxInplaceMemoEdit*>(Editor);
  if (!memo || !Field()) {
    inherited::InitEditValue(Node, Editor, Value);
    return;
  }
  // The editor gets the full text. Loading GetFieldCellText here would make SaveEditValue write
  // the shortened text over the field.
  Value = Field()->AsString();
  memo->SetEditValue(Value);
}

void TdxDBTreeListMemoColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* memo = dynamic_cast<TdxInplaceMemoEdit*>(Editor);
  if (!memo || !Field()) {
    inherited::SaveEditValue(Node, Editor, Value);
    return;
  }
  String text;
  memo->GetEditingText(text);
  Field()->SetAsString(text);
  // Taken from the node after the write, so Value follows the node and not the text typed.
  Value = GetNodeValue(Node);
}

void TdxDBTreeListMemoColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  memo_ = TSettings();
  // Set after the inherited reset so that the memo's own choices are the ones that remain.
  SetDisableFilter(true);
  SetHeaderMaxLineCount(0);
}

// --- Hyperlink ---

void TdxDBTreeListHyperLinkColumn::DoStartClick() {
  // Tested again at click time, because the handler may have been removed since InitEditProperties
  // connected the editor.
  if (OnStartClick) OnStartClick(this);
}

// OnStartClick is a member outside link_, so it is named separately.
TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListHyperLinkColumn, link_, &TdxDBTreeListHyperLinkColumn::OnStartClick)

void TdxDBTreeListHyperLinkColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  // The choice between the column's handler and the editor's own start is made on each call, so a
  // handler added later takes effect at the next one. The callback captures this column, which
  // must still exist when the link is started.
  inherited::InitEditProperties(Editor);
  auto* link = dynamic_cast<TdxInplaceHyperLinkEdit*>(Editor);
  if (!link) return;
  link->SetLinkColor(link_.EditFontColor);
  link->SetColor(link_.EditBackgroundColor);
  link->SingleClick = link_.SingleClick;
  link->StartKey = link_.StartKey;
  // Without a handler the editor starts the link itself.
  if (OnStartClick)
    link->OnStartLink = [this](TObject*) { DoStartClick(); };
  else
    link->OnStartLink = nullptr;
}

bool TdxDBTreeListHyperLinkColumn::ConvertExportValue(Variant& Value, bool AsHtml) {
  if (!AsHtml) return inherited::ConvertExportValue(Value, AsHtml);
  const String text = VarToStr(Value);
  Value = Variant(u"<a href=\"" + text + u"\">" + text + u"</a>");
  return true;
}

// Rebuilt only when the column's font or the link settings changed: the cells share one handle.
TFont* TdxDBTreeListHyperLinkColumn::LinkFont() {
  TFont* font = Font();
  // Underline is added to the column's styles, so a bold column gives a bold, underlined link.
  const TFontStyles style = font->Style() + TFontStyles{fsUnderline};
  const TColor color = link_.SingleClick ? link_.EditFontColor : font->Color();
  if (!linkFont_) linkFont_ = std::make_unique<TFont>();
  TFont& link = *linkFont_;
  // The style is compared with the underlined set, not with the column's own; otherwise a column
  // without underline would differ on each call and the font would be rebuilt for each cell.
  if (link.Name() != font->Name() || link.Height() != font->Height() || link.Charset() != font->Charset() ||
      link.Pitch() != font->Pitch() || link.Style() != style) {
    link.Assign(font);
    link.SetStyle(style);
  }
  // Colour is set on each call and left out of the comparison, since a change of colour alone
  // needs no new font attributes.
  link.SetColor(color);
  return linkFont_.get();
}

void TdxDBTreeListHyperLinkColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  // Runs first because the code below tests the text colour and data it prepares.
  inherited::PrepareCellViewData(ViewData, Node);
  // A cell in the column's own text colour (not selected) takes the link's; a selected one keeps
  // the selection's.
  const bool ownColour = ViewData->TextColor == ColorToRGB(Font()->Color());
  TFont* link = LinkFont();
  // The handle belongs to linkFont_, so the column must keep that font while the view data is in
  // use.
  ViewData->Font = link->Handle();
  // Without SingleClick the link's colour is the column's own, and this changes nothing.
  if (ownColour) ViewData->TextColor = ColorToRGB(link->Color());
  if (auto* view = dynamic_cast<TdxHyperLinkEditViewData*>(ViewData))
    view->LinkCursor = link_.SingleClick && !VarToStr(view->Data).empty();
}

void TdxDBTreeListHyperLinkColumn::GetHotTrackCursor(TdxTreeListNode* Node, TCursor& Cursor) {
  // Cursor is left as the caller passed it when single clicks are off or the cell is empty.
  if (!link_.SingleClick) return;
  String text;
  GetDisplayText(Node, text);
  if (!text.empty()) Cursor = crdxHandPoint;
}

void TdxDBTreeListHyperLinkColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // linkFont_ can stay, as LinkFont compares it with the current settings at its next call.
  // OnStartClick is not reset either.
  link_ = TSettings();
}

// --- Button ---

TdxColumnEditButtons::TdxColumnEditButtons(TdxDBTreeListButtonColumn* Column)
    : TdxEditButtons(Column), column_(Column) {}

void TdxColumnEditButtons::Update(TCollectionItem* Item) {
  TdxEditButtons::Update(Item);
  // column_ is a plain back pointer: the column owns this collection, not the other way round.
  if (column_) column_->Changed(true);
}

TdxDBTreeListButtonColumn::TdxDBTreeListButtonColumn(TComponent* AOwner)
    : TdxDBTreeListDropDownColumn(AOwner), buttons_(std::make_unique<TdxColumnEditButtons>(this)) {
  // The column starts with one button because EditButtonStyle and Glyph act on item 0.
  buttons_->Add();
}

TdxDBTreeListButtonColumn::~TdxDBTreeListButtonColumn() = default;

void TdxDBTreeListButtonColumn::SetEditButtonStyle(TdxEditButtonStyle Value) {
  if (button_.EditButtonStyle == Value) return;
  button_.EditButtonStyle = Value;
  // The simple style has no buttons at all, so the list is emptied, including any added by hand.
  if (Value == ebsSimple) {
    buttons_->Clear();
  } else {
    // Going from ebsSimple to another style finds an empty list, and item 0 must exist before its
    // kind is set.
    if (buttons_->Count() == 0) buttons_->Add();
    // Indexed by the style, so the order must match TdxEditButtonStyle: ebsDropDown is 0 and gives
    // bkDown, ebsGlyph is 2 and gives bkGlyph. ebsSimple would be index 3, past the end, but was
    // handled above.
    static constexpr TdxEditButtonKind kKinds[] = {bkDown, bkEllipsis, bkGlyph};
    buttons_->GetItem(0)->SetKind(kKinds[Value]);
  }
  Changed(true);
}

TBitmap* TdxDBTreeListButtonColumn::Glyph() {
  // Even a read adds the missing button, so there is an item to take the bitmap from.
  if (buttons_->Count() == 0) buttons_->Add();
  return buttons_->GetItem(0)->Glyph();
}

void TdxDBTreeListButtonColumn::SetGlyph(TBitmap* Value) {
  if (buttons_->Count() == 0) buttons_->Add();
  buttons_->GetItem(0)->SetGlyph(Value);
}

bool TdxDBTreeListButtonColumn::HasGlyph() const {
  return buttons_->Count() > 0 && buttons_->GetItem(0)->HasGlyph();
}

void TdxDBTreeListButtonColumn::DoButtonClick(TdxInplaceEdit*, int AbsoluteIndex) {
  if (OnButtonClick) OnButtonClick(this, AbsoluteIndex);
}

int TdxDBTreeListButtonColumn::ViewStyle() const {
  // ButtonOnly wins when HideEditCursor is set too.
  if (button_.ButtonOnly) return 2;
  return button_.HideEditCursor ? 1 : 0;
}

void TdxDBTreeListButtonColumn::Assign(TPersistent* Source) {
  // The scope lasts to the end of the method, so the inherited settings, the button settings and
  // the collection are all replaced within one update.
  TdxTreeListUpdateScope update(TreeList());
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxDBTreeListButtonColumn*>(Source)) {
    // Copied directly and not through SetEditButtonStyle, which would rework a button list that is
    // replaced just below.
    button_ = source->button_;
    OnButtonClick = source->OnButtonClick;
    buttons_->Assign(source->buttons_.get());
  }
}

void TdxDBTreeListButtonColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* button = dynamic_cast<TdxInplaceButtonEdit*>(Editor);
  if (!button) return;
  button->SetButtons(buttons_.get());
  button->SetTextMode(ViewStyle());
  button->ClickKey = button_.ClickKey;
  // Captures both the column and the editor, so DoButtonClick, which is virtual, also learns which
  // editor was clicked.
  button->OnButtonClick = [this, button](TObject*, int AbsoluteIndex) {
    DoButtonClick(button, AbsoluteIndex);
  };
}

void TdxDBTreeListButtonColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  inherited::PrepareCellViewData(ViewData, Node);
  auto* view = dynamic_cast<TdxButtonEditViewData*>(ViewData);
  if (!view) return;
  // The view data points at the column's own list and doesn't own it. With ButtonOnly set but an
  // empty list, as after ebsSimple, ButtonsOnly below stays false.
  view->ButtonList = buttons_.get();
  // Buttons only when there are buttons to show.
  view->ButtonsOnly = ViewStyle() == 2 && buttons_->Count() > 0 && !view->NoButtons;
  view->TextNotEditable = ViewStyle() == 1;
}

void TdxDBTreeListButtonColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  button_ = TSettings();
  // Clearing before adding drops extra buttons and any glyph, leaving the single new button the
  // constructor starts with.
  buttons_->Clear();
  buttons_->Add();
}
