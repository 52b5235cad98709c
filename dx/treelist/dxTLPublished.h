// The engine's properties and events as its data-aware descendants publish them under the same
// names. Defaults that a descendant's constructor changes (the focus mark, the selection, the grid
// lines) are given by the descendant.
#pragma once

#include "dx/treelist/dxTLControl.h"
#include "platform/classes/TypInfo.h"
#include "platform/forms/Colors.h"

namespace dxtl_published {

// Registers one colour property. G and S are deduced because the address of an inherited member
// has the base class's pointer type, not T's, so a fixed signature would turn such accessors away.
// The pair of converters lets a colour be exchanged by its identifier, such as clLime, as well as
// by number, so both directions have to be given together.
template <class T, class G, class S>
void Colour(TPublisher<T>& P, const char* Name, G Getter, S Setter, TColor Default) {
  P.Property(Name, Getter, Setter).Default(Default).Idents(IdentToColor, ColorToIdent);
}

// Appearance, storage names and the band and header-row layout that every descendant publishes.
template <class T>
void PublishEngineProperties(TPublisher<T>& P) {
  // The functions here are free templates, so every member named must be accessible in T from
  // outside, and a missing or renamed one shows only when a descendant instantiates the template.
  // A default declares which value may be left out of the stream and sets nothing itself. It has
  // to equal what T's constructor leaves, or an omitted value comes back as a different one.
  Colour(P, "ArrowsColor", &T::ArrowsColor, &T::SetArrowsColor, clLime);
  P.Property("AutoExpandOnSearch", &T::AutoExpandOnSearch, &T::SetAutoExpandOnSearch).Default(true);
  Colour(P, "AutoSearchColor", &T::AutoSearchColor, &T::SetAutoSearchColor, clNone);
  Colour(P, "AutoSearchTextColor", &T::AutoSearchTextColor, &T::SetAutoSearchTextColor, clNone);
  Colour(P, "BandColor", &T::BandColor, &T::SetBandColor, clBtnFace);
  // A font is an object, so there is no constant to compare it with; a predicate of T decides at
  // save time whether it is written. The band, header and preview fonts share this one predicate,
  // so a change to it affects all three.
  P.Property("BandFont", &T::BandFont, &T::SetBandFont).Stored(&T::IsPartFontStored);
  P.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Property("CustomizingRowCount", &T::CustomizingRowCount, &T::SetCustomizingRowCount).Default(11);
  P.Property("DblClkExpanding", &T::DblClkExpanding, &T::SetDblClkExpanding).Default(true);
  // No constant default is declared for the row height; T's predicate alone decides whether it is
  // saved. A new constant here would add a second condition to that decision.
  P.Property("DefaultRowHeight", &T::DefaultRowHeight, &T::SetDefaultRowHeight)
      .Stored(&T::IsDefaultRowHeightStored);
  Colour(P, "FixedBandLineColor", &T::FixedBandLineColor, &T::SetFixedBandLineColor, clWindowFrame);
  P.Property("FixedBandLineWidth", &T::FixedBandLineWidth, &T::SetFixedBandLineWidth).Default(2);
  Colour(P, "GridLineColor", &T::GridLineColor, &T::SetGridLineColor, clNone);
  Colour(P, "GroupNodeColor", &T::GroupNodeColor, &T::SetGroupNodeColor, clBtnFace);
  Colour(P, "GroupNodeTextColor", &T::GroupNodeTextColor, &T::SetGroupNodeTextColor, clNone);
  Colour(P, "HeaderColor", &T::HeaderColor, &T::SetHeaderColor, clBtnFace);
  P.Property("HeaderFont", &T::HeaderFont, &T::SetHeaderFont).Stored(&T::IsPartFontStored);
  P.Property("HideFocusRect", &T::HideFocusRect, &T::SetHideFocusRect).Default(false);
  P.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(false);
  Colour(P, "HideSelectionColor", &T::HideSelectionColor, &T::SetHideSelectionColor, clBtnFace);
  Colour(P, "HideSelectionTextColor", &T::HideSelectionTextColor, &T::SetHideSelectionTextColor, clBtnText);
  Colour(P, "HighlightColor", &T::HighlightColor, &T::SetHighlightColor, clHighlight);
  Colour(P, "HighlightTextColor", &T::HighlightTextColor, &T::SetHighlightTextColor, clHighlightText);
  P.Property("IndentDesc", &T::IndentDesc, &T::SetIndentDesc).Default(20);
  // The storage names have neither a default nor a stored predicate here, unlike most of their
  // neighbours.
  P.Property("IniFileName", &T::IniFileName, &T::SetIniFileName);
  P.Property("IniSectionName", &T::IniSectionName, &T::SetIniSectionName);
  P.Property("LookAndFeel", &T::LookAndFeel, &T::SetLookAndFeel).Default(lfStandard);
  // The default is a negative marker and not a count. MeasureTextLines reads the same -1 in its
  // MaxLines argument as no limit, while 0 there yields no lines at all.
  P.Property("MaxRowLineCount", &T::MaxRowLineCount, &T::SetMaxRowLineCount).Default(-1);
  P.Property("PreviewFont", &T::PreviewFont, &T::SetPreviewFont).Stored(&T::IsPartFontStored);
  P.Property("PreviewLines", &T::PreviewLines, &T::SetPreviewLines).Default(2);
  P.Property("RegistryPath", &T::RegistryPath, &T::SetRegistryPath);
  Colour(P, "RowFooterColor", &T::RowFooterColor, &T::SetRowFooterColor, cl3DLight);
  Colour(P, "RowFooterTextColor", &T::RowFooterTextColor, &T::SetRowFooterTextColor, clWindowText);
  P.Property("RowSeparatorLineWidth", &T::RowSeparatorLineWidth, &T::SetRowSeparatorLineWidth).Default(1);
  // UpdateScrollBars maintains the vertical range only for ssBoth or ssVertical and the horizontal
  // one only for ssBoth or ssHorizontal, so this default keeps both in use.
  P.Property("ScrollBars", &T::ScrollBars, &T::SetScrollBars).Default(ssBoth);
  P.Property("ShowBands", &T::ShowBands, &T::SetShowBands).Default(false);
  P.Property("ShowHeader", &T::ShowHeader, &T::SetShowHeader).Default(true);
  P.Property("ShowHiddenInCustomizeBox", &T::ShowHiddenInCustomizeBox, &T::SetShowHiddenInCustomizeBox)
      .Default(false);
  P.Property("ShowNewItemRow", &T::ShowNewItemRow, &T::SetShowNewItemRow).Default(false);
  P.Property("ShowPreviewGrid", &T::ShowPreviewGrid, &T::SetShowPreviewGrid).Default(true);
  P.Property("ShowRowFooter", &T::ShowRowFooter, &T::SetShowRowFooter).Default(false);
  P.Property("SimpleCustomizeBox", &T::SimpleCustomizeBox, &T::SetSimpleCustomizeBox).Default(false);
  P.Property("WaitForExpandNodeTime", &T::WaitForExpandNodeTime, &T::SetWaitForExpandNodeTime).Default(500);
  // The layout flag first: setting it true rebuilds the bands; the maxima before the counts they
  // bound; the bands before the columns that name them.
  P.Property("DefaultLayout", &T::DefaultLayout, &T::SetDefaultLayout).Default(true);
  P.Property("Bands", &T::Bands, &T::SetBands);
  // Suppose a form was saved with a maximum of 8 and a row count of 7. Read in this order, 7 meets
  // the bound of 8; with the two lines swapped it would meet the default bound of 5 first. A new
  // layout property has to be placed with the same care.
  P.Property("BandMaxRowCount", &T::BandMaxRowCount, &T::SetBandMaxRowCount).Default(5);
  P.Property("BandRowCount", &T::BandRowCount, &T::SetBandRowCount).Default(1);
  P.Property("HeaderPanelMaxRowCount", &T::HeaderPanelMaxRowCount, &T::SetHeaderPanelMaxRowCount).Default(5);
  // Two conditions apply to this one: a value of 1 is left out as the default, and another value
  // is written only if the predicate agrees.
  P.Property("HeaderPanelRowCount", &T::HeaderPanelRowCount, &T::SetHeaderPanelRowCount)
      .Default(1)
      .Stored(&T::IsHeaderPanelRowCountStored);
  P.Property("HeaderMinRowCount", &T::HeaderMinRowCount, &T::SetHeaderMinRowCount).Default(1);
}

// Publishes the event handlers under the names that saved forms use to bind them, so changing a
// string detaches handlers in existing forms even though the code still compiles. Each string
// repeats its member's name; a mismatched pair would also compile, and would bind the handler to
// the wrong event.
template <class T>
void PublishEngineEvents(TPublisher<T>& P) {
  P.Event("OnBandButtonClick", &T::OnBandButtonClick);
  P.Event("OnBandClick", &T::OnBandClick);
  P.Event("OnBeginDragNode", &T::OnBeginDragNode);
  P.Event("OnCalcRowLineHeight", &T::OnCalcRowLineHeight);
  P.Event("OnCanBandDragging", &T::OnCanBandDragging);
  P.Event("OnCanHeaderDragging", &T::OnCanHeaderDragging);
  P.Event("OnCanNodeSelected", &T::OnCanNodeSelected);
  P.Event("OnChangeColumn", &T::OnChangeColumn);
  P.Event("OnChangedColumnsWidth", &T::OnChangedColumnsWidth);
  P.Event("OnChangeLeftCoord", &T::OnChangeLeftCoord);
  P.Event("OnChangeNode", &T::OnChangeNode);
  P.Event("OnChangeTopVisibleNode", &T::OnChangeTopVisibleNode);
  P.Event("OnCollapsed", &T::OnCollapsed);
  P.Event("OnCollapsing", &T::OnCollapsing);
  P.Event("OnColumnMoved", &T::OnColumnMoved);
  P.Event("OnCompare", &T::OnCompare);
  P.Event("OnCustomDrawBand", &T::OnCustomDrawBand);
  P.Event("OnCustomDrawCell", &T::OnCustomDrawCell);
  P.Event("OnCustomDrawColumnHeader", &T::OnCustomDrawColumnHeader);
  P.Event("OnCustomDrawFooter", &T::OnCustomDrawFooter);
  P.Event("OnCustomDrawFooterNode", &T::OnCustomDrawFooterNode);
  P.Event("OnCustomDrawPreview", &T::OnCustomDrawPreview);
  P.Event("OnCustomDrawPreviewCell", &T::OnCustomDrawPreviewCell);
  P.Event("OnDeletion", &T::OnDeletion);
  P.Event("OnDragEndBand", &T::OnDragEndBand);
  P.Event("OnDragEndHeader", &T::OnDragEndHeader);
  P.Event("OnDragOverBand", &T::OnDragOverBand);
  P.Event("OnDragOverHeader", &T::OnDragOverHeader);
  P.Event("OnEditChange", &T::OnEditChange);
  P.Event("OnEdited", &T::OnEdited);
  P.Event("OnEditing", &T::OnEditing);
  P.Event("OnEditValidate", &T::OnEditValidate);
  P.Event("OnEndColumnsCustomizing", &T::OnEndColumnsCustomizing);
  P.Event("OnExpanded", &T::OnExpanded);
  P.Event("OnExpanding", &T::OnExpanding);
  P.Event("OnGetLevelColor", &T::OnGetLevelColor);
  P.Event("OnGetNodeDragText", &T::OnGetNodeDragText);
  P.Event("OnHeaderButtonClick", &T::OnHeaderButtonClick);
  P.Event("OnHeaderMoved", &T::OnHeaderMoved);
  P.Event("OnHideBand", &T::OnHideBand);
  P.Event("OnHideHeader", &T::OnHideHeader);
  P.Event("OnHotTrackNode", &T::OnHotTrackNode);
  P.Event("OnIsExistFooterCell", &T::OnIsExistFooterCell);
  P.Event("OnSelectedCountChange", &T::OnSelectedCountChange);
  P.Event("OnShowBand", &T::OnShowBand);
  P.Event("OnShowHeader", &T::OnShowHeader);
  P.Event("OnStartBandDragging", &T::OnStartBandDragging);
  P.Event("OnStartHeaderDragging", &T::OnStartHeaderDragging);
}

}  // namespace dxtl_published
