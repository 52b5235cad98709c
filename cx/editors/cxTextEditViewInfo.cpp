// A text editor's drawn text: a part of it highlighted, and whether it is cut, so that a container
// shows it whole in a hint.
#include "cx/editors/cxTextEditViewInfo.h"

#include <algorithm>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxTextLayout.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomTextEditViewInfo)

TClass TcxCustomTextEditProperties::GetViewInfoClass() { return TcxCustomTextEditViewInfo::StaticClass(); }

void TcxCustomTextEditViewInfo::Assign(TObject* Source) {
  if (auto* source = dynamic_cast<TcxCustomTextEditViewInfo*>(Source)) {
    SelStart = source->SelStart;
    SelLength = source->SelLength;
    SelTextColor = source->SelTextColor;
    SelBackgroundColor = source->SelBackgroundColor;
    DrawTextFlags = source->DrawTextFlags;
    MaxLineCount = source->MaxLineCount;
  }
  inherited::Assign(Source);
}

namespace {

int TextEditLayoutAlignment(TAlignment AAlignment) {
  switch (AAlignment) {
    case taRightJustify:
      return cxtlRight;
    case taCenter:
      return cxtlCenter;
    default:
      return cxtlLeft;
  }
}

// A row's width without its trailing blanks, which a cut row may end with.
int TextEditHintRowWidth(TcxCanvas* ACanvas, const TcxTextRow& ARow) {
  int length = ARow.TextLength;
  while (length > 0 && (ARow.Text[length - 1] == u' ' || ARow.Text[length - 1] == u'\t')) --length;
  return length == 0 ? 0 : ACanvas->TextWidth(String(ARow.Text, static_cast<size_t>(length)));
}

}  // namespace

void TcxCustomTextEditViewData::PrepareViewInfoValue(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                     TcxCustomEditViewInfo* AViewInfo) {
  inherited::PrepareViewInfoValue(ACanvas, AEditValue, AViewInfo);
  auto* textInfo = dynamic_cast<TcxCustomTextEditViewInfo*>(AViewInfo);
  if (!textInfo) return;
  textInfo->SelStart = SelStart;
  textInfo->SelLength = SelLength;
  textInfo->SelTextColor = SelTextColor == clDefault ? clHighlightText : SelTextColor;
  textInfo->SelBackgroundColor = SelBackgroundColor == clDefault ? clHighlight : SelBackgroundColor;
  textInfo->MaxLineCount = PaintOptions.Contains(epoAutoHeight) ? MaxLineCount : 0;
  textInfo->DrawTextFlags = TextDrawFlags(ACanvas, *textInfo);
}

// One line centred in the height, unless a container lets a text that does not fit on one line wrap:
// then its rows, still centred while they fit the height, else from the top. An edit control of its
// own draws its line at the top, where its inner edit shows the same text while it is edited.
int TcxCustomTextEditViewData::TextDrawFlags(TcxCanvas* ACanvas, const TcxCustomTextEditViewInfo& AViewInfo) const {
  const int vert = Edit && !AViewInfo.IsInplace ? cxtlTop : cxtlVCenter;
  int flags = TextEditLayoutAlignment(AViewInfo.TextAlignment) | vert | cxtlSingleLine;
  if (PaintOptions.Contains(epoShowEndEllipsis)) flags |= cxtlEndEllipsis;
  if (!PaintOptions.Contains(epoAutoHeight) || AViewInfo.Text.empty()) return flags;
  if (AViewInfo.Font) ACanvas->SetFont(AViewInfo.Font);
  const TcxTextParams params = cxPrepareTextParams(ACanvas, (flags & ~(cxtlVCenter | cxtlSingleLine)) | cxtlWordBreak);
  TcxTextRows rows;
  int rowCount = 0;
  const RECT& r = AViewInfo.TextRect;
  cxMakeTextRows(ACanvas, AViewInfo.Text, r, params, rows, rowCount, AViewInfo.MaxLineCount);
  if (rowCount <= 1) return flags;
  flags = (flags & ~cxtlSingleLine) | cxtlWordBreak;
  if (rowCount * params.RowHeight > r.bottom - r.top) flags &= ~cxtlVCenter;
  return flags;
}


void TcxCustomTextEditViewInfo::PaintText(TcxCanvas* ACanvas) {
  if (Text.empty()) return;
  const int textLength = static_cast<int>(Text.size());
  const int length = SelStart < 0 ? 0 : std::max(0, std::min(SelLength, textLength - SelStart));
  if (Font) ACanvas->SetFont(Font);
  ACanvas->Font()->SetColor(Selected ? SelectedTextColor : TextColor);
  ACanvas->Brush()->SetStyle(bsClear);
  RECT r = TextRect;
  cxDrawMultilineTextEx(ACanvas, Text, r, DrawTextFlags, length > 0 ? SelStart : 0, length,
                        ColorToRGB(SelBackgroundColor), ColorToRGB(SelTextColor), MaxLineCount);
  ACanvas->Brush()->SetStyle(bsSolid);
}

bool TcxCustomTextEditViewInfo::NeedShowHint(TcxCanvas* ACanvas, POINT P, RECT& AHintRect, bool& AIsMultiLine,
                                             String& AText) {
  AText.clear();
  AIsMultiLine = false;
  if (Text.empty() || !PtInRect(&TextRect, P)) return false;
  if (Font) ACanvas->SetFont(Font);
  const TcxTextParams params = cxPrepareTextParams(ACanvas, TextEditLayoutAlignment(TextAlignment) | cxtlWordBreak);
  TcxTextRows rows;
  int rowCount = 0;
  const bool allRows = cxMakeTextRows(ACanvas, Text, TextRect, params, rows, rowCount);
  const int width = TextRect.right - TextRect.left;
  bool cut = !allRows || rowCount * params.RowHeight > TextRect.bottom - TextRect.top;
  for (int i = 0; i < rowCount && !cut; ++i) cut = TextEditHintRowWidth(ACanvas, rows[static_cast<size_t>(i)]) > width;
  if (!cut) return false;
  AText = Text;
  AHintRect = TextRect;
  AIsMultiLine = rowCount > 1;
  // A single line is drawn centred in the rectangle: the hint's text goes where it is drawn.
  if (!AIsMultiLine && IsTextVertCentred())
    AHintRect.top += std::max(0, static_cast<int>(TextRect.bottom - TextRect.top) - params.RowHeight) / 2;
  return true;
}
