// The appearance properties the engine publishes, written to a form and read back: every value and
// every pixel. (The switches its descendants publish through their option sets are theirs to test.)
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

// Writes a tree list with changed drawing values out as form text, frees the form, reads the text
// into a new one and compares the values, the client pixels and at last the text itself. The
// fixture's list_ names the current list, so the test fetches it again after ReadShown, and all
// that must outlive FreeForm is copied out first. Rows and option words are then put back by hand,
// since the picture cannot match without them.
class DxTLAppearanceInFormText : public TreeListOnScreen {};

TEST_F(DxTLAppearanceInFormText, EveryDrawingValueAndThePictureComeBack) {
  MakeList(3, 4, 80, [](TOnScreenTreeList* l) {
    l->SetBandColor(clLime);
    l->SetHeaderColor(clYellow);
    l->SetGridLineColor(clRed);
    l->SetGroupNodeColor(clAqua);
    l->SetGroupNodeTextColor(clMaroon);
    l->SetHideSelectionColor(clSilver);
    l->SetHideSelectionTextColor(clNavy);
    l->SetHighlightColor(clPurple);
    l->SetHighlightTextColor(clYellow);
    l->SetRowFooterColor(clTeal);
    l->SetRowFooterTextColor(clWhite);
    l->SetFixedBandLineColor(clOlive);
    l->SetFixedBandLineWidth(4);
    l->SetRowSeparatorLineWidth(2);
    l->SetShowBands(true);
    l->SetShowPreviewGrid(false);
    l->SetShowNewItemRow(true);
    l->SetLookAndFeel(lfUltraFlat);
    // Zero and minus one are kept as given: the checks after reading expect exactly these, so
    // neither may be clamped or taken for unset.
    l->SetIndentDesc(0);
    l->SetPreviewLines(-1);
    l->SetMaxRowLineCount(0);
    l->SetDefaultRowHeight(24);
    // The part fonts get different changes, so one that came back with another's settings would
    // fail the checks.
    l->HeaderFont()->SetColor(clRed);
    l->BandFont()->SetSize(12);
    l->PreviewFont()->SetColor(clBlue);
    l->Bands()->Items(0)->SetCaption(u"People");
    l->GetAbsoluteNode(0)->AddChild()->SetString(0, u"child");
    l->GetAbsoluteNode(0)->SetExpanded(true);
  });
  TOnScreenTreeList* w = list_;
  const std::vector<COLORREF> picture = ClientPixels();
  // Holds what the getters returned, not the constants passed in, so the comparison is with what
  // the first list really held.
  struct Saved {
    TColor Band, Header, Grid, Group, GroupText, HideSel, HideSelText, High, HighText, Footer, FooterText,
        Fixed;
  } s{w->BandColor(),          w->HeaderColor(),          w->GridLineColor(),  w->GroupNodeColor(),
      w->GroupNodeTextColor(), w->HideSelectionColor(),   w->HideSelectionTextColor(),
      w->HighlightColor(),     w->HighlightTextColor(),   w->RowFooterColor(), w->RowFooterTextColor(),
      w->FixedBandLineColor()};
  const DWORD options = w->OptionFlags(), optionsEx = w->OptionFlagsEx();
  const String text = FormText(Form());
  FreeForm();

  ReadShown(text);
  TOnScreenTreeList* r = list_;
  EXPECT_EQ(r->BandColor(), s.Band);
  EXPECT_EQ(r->HeaderColor(), s.Header);
  EXPECT_EQ(r->GridLineColor(), s.Grid);
  EXPECT_EQ(r->GroupNodeColor(), s.Group);
  EXPECT_EQ(r->GroupNodeTextColor(), s.GroupText);
  EXPECT_EQ(r->HideSelectionColor(), s.HideSel);
  EXPECT_EQ(r->HideSelectionTextColor(), s.HideSelText);
  EXPECT_EQ(r->HighlightColor(), s.High);
  EXPECT_EQ(r->HighlightTextColor(), s.HighText);
  EXPECT_EQ(r->RowFooterColor(), s.Footer);
  EXPECT_EQ(r->RowFooterTextColor(), s.FooterText);
  EXPECT_EQ(r->FixedBandLineColor(), s.Fixed);
  EXPECT_EQ(r->FixedBandLineWidth(), 4);
  EXPECT_EQ(r->RowSeparatorLineWidth(), 2);
  EXPECT_TRUE(r->ShowBands());
  EXPECT_FALSE(r->ShowPreviewGrid());
  EXPECT_TRUE(r->ShowNewItemRow());
  EXPECT_EQ(r->LookAndFeel(), lfUltraFlat);
  EXPECT_EQ(r->IndentDesc(), 0);
  EXPECT_EQ(r->PreviewLines(), -1);
  EXPECT_EQ(r->MaxRowLineCount(), 0);
  EXPECT_EQ(r->DefaultRowHeight(), 24);
  EXPECT_EQ(r->HeaderFont()->Color(), clRed);
  EXPECT_EQ(r->BandFont()->Size(), 12);
  EXPECT_EQ(r->PreviewFont()->Color(), clBlue);
  // the rows and the option words are not in this form (the descendants publish options as sets)
  r->SetOptionFlags(options);
  r->SetOptionFlagsEx(optionsEx);
  for (int i = 0; i < 4; ++i) {
    TdxTreeListNode* n = r->Add();
    // Row 2, column 1 gets "r2c1". The pixels compared below include these texts, so they have to
    // equal what MakeList wrote.
    for (int c = 0; c < 3; ++c) n->SetString(c, Utf8ToString("r" + std::to_string(i) + "c" + std::to_string(c)));
  }
  r->GetAbsoluteNode(0)->AddChild()->SetString(0, u"child");
  r->GetAbsoluteNode(0)->SetExpanded(true);
  // Selection colours depend on focus, so the list needs it before its pixels are read.
  r->SetFocus();
  Pump();
  EXPECT_EQ(ClientPixels(), picture);
  // Writing again must give the same text, so the rows and options restored by hand add nothing to
  // it.
  EXPECT_EQ(FormText(Form()), text);
}

}  // namespace
