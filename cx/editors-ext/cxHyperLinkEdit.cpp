// The hyperlink edit: its settings, the drawn link, and what starts it.
#include <algorithm>

#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxTextEditViewInfo.h"
#include "cx/foundation/cxClasses.h"
#include "platform/forms/Forms.h"
#include "platform/win/Cursors.h"
#include "platform/win/Shell.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomHyperLinkEditProperties)
using LinkProps = TcxCustomHyperLinkEditProperties;
TRENVIK_PUBLISHED(TcxHyperLinkEditProperties) {
  PublishAlignmentObject(P);
  // Matches the constructor, which switches AutoSelect off. Streaming leaves out a value equal to
  // its default, so if the two disagreed, a saved setting could come back changed.
  PublishAutoSelect(P, false);
  P.Property("LinkColor", &LinkProps::LinkColor, &LinkProps::SetLinkColor)
      .Default(clBlue)
      .Idents(IdentToColor, ColorToIdent);
  PublishLookupItems(P);
  PublishReadOnly(P);
  P.Property("SingleClick", &LinkProps::SingleClick, &LinkProps::SetSingleClick).Default(false);
  P.Property("StartKey", &LinkProps::StartKey, &LinkProps::SetStartKey).Default(TcxShortCut(scCxCtrl | 13));
  PublishUseLeftAlignmentOnEditing(P);
  PublishEditValueEvents(P);
  P.Event("OnStartClick", &LinkProps::OnStartClick);
}
TRENVIK_IMPLEMENT_CLASS(TcxHyperLinkEditViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomHyperLinkEdit)
TRENVIK_PUBLISHED(TcxHyperLinkEdit) { PublishTextEditControl(P); }

namespace {

// The view data hands the link colour and the focus to the view info.
class TcxHyperLinkEditViewData : public TcxCustomTextEditViewData {
 public:
  using TcxCustomTextEditViewData::TcxCustomTextEditViewData;
  // The two values are stored before the inherited calculation, so they are already in place while
  // it runs. A view info of another class is passed on untouched.
  void Calculate(TcxCanvas* ACanvas, const RECT& ABounds, POINT P, int AButton, TShiftState AShift,
                 TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override {
    if (auto* link = dynamic_cast<TcxHyperLinkEditViewInfo*>(AViewInfo)) {
      // The cast relies on CreateViewData, which builds this view data for a hyperlink properties
      // object.
      link->LinkColor = static_cast<TcxCustomHyperLinkEditProperties*>(Properties())->LinkColor();
      link->Focused = IsEditFocused();
    }
    TcxCustomTextEditViewData::Calculate(ACanvas, ABounds, P, AButton, AShift, AViewInfo, AIsMouseEvent);
  }
};

bool IsBlankLinkText(const String& AText) {
  // Spaces, tabs, line breaks and other control characters count as blank, and so does an empty
  // text, for which all_of is true. A no-break space (U+00A0) lies above the limit and does not.
  return std::all_of(AText.begin(), AText.end(), [](Char c) { return c <= u' '; });
}

}  // namespace

// --- Properties ---

TcxCustomHyperLinkEditProperties::TcxCustomHyperLinkEditProperties(TPersistent* AOwner)
    : TcxCustomTextEditProperties(AOwner) {
  SetAutoSelect(false);
}

void TcxCustomHyperLinkEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomHyperLinkEditProperties*>(Source);
  // A null source or one of another class is left entirely to the inherited Assign.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The scope stays open over the whole copy, because SetLinkColor calls Changed before the click
  // settings and the handler have been taken over.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  SetLinkColor(source->LinkColor());
  singleClick_ = source->SingleClick();
  startKey_ = source->StartKey();
  OnStartClick = source->OnStartClick;
}

void TcxCustomHyperLinkEditProperties::SetLinkColor(TColor Value) {
  // An unchanged colour returns early, so Changed is not called for nothing. The inner edit picks
  // up a new colour in UpdateLinkFont, which the edit runs from PropertiesChanged.
  if (linkColor_ == Value) return;
  linkColor_ = Value;
  Changed();
}

TcxEditSupportedOperations TcxCustomHyperLinkEditProperties::GetSupportedOperations() {
  TcxEditSupportedOperations result = inherited::GetSupportedOperations();
  // A link that starts on one click has to respond to the mouse before the edit is active. With a
  // double click the inherited set is enough.
  if (singleClick_) result.Include(esoAlwaysHotTrack);
  return result;
}

TClass TcxCustomHyperLinkEditProperties::GetContainerClass() { return TcxHyperLinkEdit::StaticClass(); }

// Belongs together with CreateViewData: the view data fills in the link colour and the focus only
// for this view info class, and PaintText depends on both.
TClass TcxCustomHyperLinkEditProperties::GetViewInfoClass() { return TcxHyperLinkEditViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomHyperLinkEditProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                        bool AIsInplace) {
  return std::make_unique<TcxHyperLinkEditViewData>(this, AStyle, AIsInplace);
}

// --- View info ---

void TcxHyperLinkEditViewInfo::Assign(TObject* Source) {
  if (auto* source = dynamic_cast<TcxHyperLinkEditViewInfo*>(Source)) {
    LinkColor = source->LinkColor;
    Focused = source->Focused;
  }
  inherited::Assign(Source);
}

void TcxHyperLinkEditViewInfo::PaintText(TcxCanvas* ACanvas) {
  if (Text.empty()) return;
  if (Font) ACanvas->SetFont(Font);
  // Applied after SetFont, which would otherwise replace it. The underline is added to the present
  // style, so a bold font becomes bold and underlined.
  ACanvas->Font()->SetStyle(ACanvas->Font()->Style() + TFontStyles{fsUnderline});
  // A selected grid cell keeps its text colour, or the link would vanish on the selection.
  ACanvas->Font()->SetColor(!Focused && IsInplace && Selected ? TextColor : LinkColor);
  // A clear brush lets the background already painted show behind the text; the solid style is set
  // again at the end for later fills.
  ACanvas->Brush()->SetStyle(bsClear);
  const int horz = TextAlignment == taRightJustify ? cxtfRight : TextAlignment == taCenter ? cxtfHorzCenter : cxtfLeft;
  ACanvas->DrawText(Text, TextRect, horz | cxtfVertCenter | cxtfSingleLine);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// --- Edit ---

TcxCustomHyperLinkEdit::TcxCustomHyperLinkEdit(TComponent* AOwner) : TcxCustomTextEdit(AOwner) {
  // The properties come first, since UpdateLinkFont does nothing while there are none.
  CreateProperties();
  UpdateLinkFont();
}

void TcxCustomHyperLinkEdit::StartLink() {
  TcxCustomHyperLinkEditProperties* properties = ActiveProperties();
  // A handler replaces the opening of the text altogether, and it is called even when the text is
  // blank.
  if (properties->OnStartClick) {
    properties->OnStartClick(this);
    return;
  }
  const String text = Text();
  if (IsBlankLinkText(text)) return;
  // The whole text, untrimmed, goes to the opener as one argument.
  ShellExecute(nullptr, u"OPEN", text.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void TcxCustomHyperLinkEdit::KeyDown(WORD& Key, TShiftState Shift) {
  const TcxShortCut shortCut = cxShortCut(Key, Shift);
  // The test for zero keeps a StartKey of 0 from matching a key press that yields no shortcut, so
  // 0 means that no key starts the link.
  if (shortCut != 0 && shortCut == ActiveProperties()->StartKey()) {
    StartLink();
    // A zeroed key counts as handled. Together with the skipped inherited call, this keeps the
    // starting key from also acting as an editing key.
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

bool TcxCustomHyperLinkEdit::InClient(int X, int Y) {
  const RECT& client = EditViewInfo()->ClientRect;
  // PtInRect counts the left and top edges as inside but not the right and bottom ones: with a
  // client from 0 to 100, an X of 99 is in and 100 is out.
  return PtInRect(&client, POINT{X, Y});
}

// Presses and releases on the text reach the edit from its inner control, at the point in the edit.
void TcxCustomHyperLinkEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // The second press of a double click carries ssDouble. MouseDown serves double-click mode and
  // MouseUp single-click mode, so one gesture does not start the link twice.
  if (Button == mbLeft && InClient(X, Y) && !ActiveProperties()->SingleClick() && Shift.Contains(ssDouble))
    StartLink();
}

void TcxCustomHyperLinkEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  // Starting waits for the release because only then is it clear whether the user clicked or
  // dragged: a drag that selected text leaves SelLength above 0 and opens nothing.
  if (Button == mbLeft && InClient(X, Y) && ActiveProperties()->SingleClick() && SelLength() == 0) StartLink();
}

void TcxCustomHyperLinkEdit::MouseEnter(TControl* AControl) {
  inherited::MouseEnter(AControl);
  if (ActiveProperties()->SingleClick()) ShowHandPointer();
}

void TcxCustomHyperLinkEdit::ShowHandPointer() {
  // ActivateByMouse and MouseEnter can both lead here. Without this return, a second call would
  // remember the hand itself as the cursor to restore.
  if (Cursor() == crHandPoint) return;
  rememberedCursor_ = Cursor();
  // The inner control lies over the text and shows its own cursor, so it needs the hand as well as
  // the edit.
  if (InnerControl()) InnerControl()->SetCursor(crHandPoint);
  SetCursor(crHandPoint);
  handShown_ = true;
}

void TcxCustomHyperLinkEdit::ActivateByMouse(TShiftState AShift, int X, int Y,
                                             std::unique_ptr<TcxCustomEditData>& AEditData) {
  // An in-place edit can appear under a mouse that is already there, before MouseEnter has shown
  // the hand. Setting the control's cursor affects later mouse messages, so the screen cursor is
  // also switched at once.
  if (ActiveProperties()->SingleClick() && Cursor() != crHandPoint) {
    ShowHandPointer();
    ::SetCursor(Screen->Cursors(crHandPoint));
  }
  inherited::ActivateByMouse(AShift, X, Y, AEditData);
}

void TcxCustomHyperLinkEdit::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  // A hand shown before SingleClick was switched off goes with the mouse too.
  if (!ActiveProperties()->SingleClick() && !handShown_) return;
  handShown_ = false;
  // Undoes ShowHandPointer for both controls. The inner one gets the cursor remembered from the
  // edit, not one of its own.
  if (InnerControl()) InnerControl()->SetCursor(rememberedCursor_);
  SetCursor(rememberedCursor_);
}

void TcxCustomHyperLinkEdit::SelectAll() {
  // If activating a cell selected its text, SelLength would not be 0 on the release and MouseUp
  // would not start the link. Outside a container, or with double-click starting, selecting works
  // as usual.
  if (IsInplace() && ActiveProperties()->SingleClick()) return;
  inherited::SelectAll();
}

void TcxCustomHyperLinkEdit::UpdateLinkFont() {
  TWinControl* inner = InnerControl();
  // The inner control or the properties may not exist yet when a change notification arrives;
  // there is then no font to set up.
  if (!inner || !Properties()) return;
  // The link font is the edit's own, underlined and coloured: taken anew, so that the edit's size and
  // face reach the inner edit, which no longer follows its parent's font once it has one of its own.
  inner->Font()->Assign(Font());
  inner->Font()->SetStyle(inner->Font()->Style() + TFontStyles{fsUnderline});
  inner->Font()->SetColor(ActiveProperties()->LinkColor());
}

void TcxCustomHyperLinkEdit::PropertiesChanged(TObject* Sender) {
  inherited::PropertiesChanged(Sender);
  // Follows the inherited handler, so that the underline and link colour are applied last and a
  // changed LinkColor reaches the inner edit.
  UpdateLinkFont();
}

void TcxCustomHyperLinkEdit::ContainerStyleChanged(TObject* Sender) {
  inherited::ContainerStyleChanged(Sender);
  // A style change can bring a new font, so the inner font is rebuilt from it and made a link font
  // again.
  UpdateLinkFont();
}

void InitializeHyperLinkEdit() {
  // Registers the published class, not its custom base, and reads the description from the string
  // table at this moment.
  GetRegisteredEditProperties()->Register(TcxHyperLinkEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditHyperLinkEditDescription));
}
