/*
 * Keeps everything the bars of one form share: the items, categories, groups, docks and popup
 * menus, the font, the flat colours and the button sizes. Setters store a value, recompute what
 * derives from it and then have the affected bars, docks or customizing form refresh. Messages of
 * the owner form enter through HandleOwnerFormMessage and lead to the same refreshes when system
 * colours, fonts or the screen change. Managers register in a process-wide list; the first steps
 * of construction and the last of destruction depend on it, as hooks and the hint window are
 * shared.
 */
#include "dx/bars/dxBarManager.h"

#include <algorithm>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubMenuEditor.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/dxBarStrs.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/ImgList.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Help.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Windows.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Paint.h"
#include "platform/win/SysColors.h"

TRENVIK_PUBLISHED(TdxBarManager) {
  P.Property("AllowCallFromAnotherForm", &TdxBarManager::AllowCallFromAnotherForm,
             &TdxBarManager::SetAllowCallFromAnotherForm)
      .Default(false);
  P.Property("AllowReset", &TdxBarManager::AllowReset, &TdxBarManager::SetAllowReset).Default(true);
  P.Property("AlwaysMerge", &TdxBarManager::AlwaysMerge, &TdxBarManager::SetAlwaysMerge).Default(false);
  P.Property("AlwaysSaveText", &TdxBarManager::AlwaysSaveText, &TdxBarManager::SetAlwaysSaveText).Default(false);
  P.Property("AutoDockColor", &TdxBarManager::AutoDockColor, &TdxBarManager::SetAutoDockColor).Default(true);
  P.Property("AutoHideEmptyBars", &TdxBarManager::AutoHideEmptyBars, &TdxBarManager::SetAutoHideEmptyBars)
      .Default(false);
  P.Property("Scaled", &TdxBarManager::Scaled, &TdxBarManager::SetScaled).Default(true);
  P.Property("Font", &TdxBarManager::Font, &TdxBarManager::SetFont).Stored(&TdxBarManager::IsFontStored);
  P.Property("ButtonArrowWidth", &TdxBarManager::ButtonArrowWidth, &TdxBarManager::SetButtonArrowWidth)
      .Default(11);
  P.Property("CanCustomize", &TdxBarManager::CanCustomize, &TdxBarManager::SetCanCustomize).Default(true);
  P.Property("Bars", &TdxBarManager::Bars, &TdxBarManager::SetBars);
  P.Property("Categories", &TdxBarManager::Categories, &TdxBarManager::SetCategories);
  P.Property("PopupMenuLinks", &TdxBarManager::PopupMenuLinks, &TdxBarManager::SetPopupMenuLinks);
  // SetDockColor switches AutoDockColor off, so of the two the one set last decides. Colours are
  // written and read by name where they have one.
  P.Property("DockColor", &TdxBarManager::DockColor, &TdxBarManager::SetDockColor)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxBarManager::IsDockColorStored);
  P.Property("HotImages", &TdxBarManager::HotImages, &TdxBarManager::SetHotImages);
  P.Property("Images", &TdxBarManager::Images, &TdxBarManager::SetImages);
  P.Property("IniFileName", &TdxBarManager::IniFileName, &TdxBarManager::SetIniFileName);
  P.Property("ImageListBkColor", &TdxBarManager::ImageListBkColor, &TdxBarManager::SetImageListBkColor)
      .Default(clFuchsia)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("LargeButtonArrowWidth", &TdxBarManager::LargeButtonArrowWidth,
             &TdxBarManager::SetLargeButtonArrowWidth)
      .Default(13);
  P.Property("LargeIcons", &TdxBarManager::LargeIcons, &TdxBarManager::SetLargeIcons).Default(false);
  P.Property("LargeImages", &TdxBarManager::LargeImages, &TdxBarManager::SetLargeImages);
  P.Property("MenuAnimations", &TdxBarManager::MenuAnimations, &TdxBarManager::SetMenuAnimations)
      .Default(maNone);
  P.Property("MenusShowRecentItemsFirst", &TdxBarManager::MenusShowRecentItemsFirst,
             &TdxBarManager::SetMenusShowRecentItemsFirst)
      .Default(true);
  P.Property("MostRecentItemsPercents", &TdxBarManager::MostRecentItemsPercents,
             &TdxBarManager::SetMostRecentItemsPercents)
      .Default(95);
  P.Property("ShowFullMenusAfterDelay", &TdxBarManager::ShowFullMenusAfterDelay,
             &TdxBarManager::SetShowFullMenusAfterDelay)
      .Default(true);
  P.Property("HelpButtonGlyph", &TdxBarManager::HelpButtonGlyph, &TdxBarManager::SetHelpButtonGlyph);
  P.Property("HelpContext", &TdxBarManager::HelpContext, &TdxBarManager::SetHelpContext).Default(0);
  P.Property("ShowHelpButton", &TdxBarManager::ShowHelpButton, &TdxBarManager::SetShowHelpButton).Default(false);
  P.Property("SunkenBorder", &TdxBarManager::SunkenBorder, &TdxBarManager::SetSunkenBorder).Default(false);
  P.Property("ShowCloseButton", &TdxBarManager::ShowCloseButton, &TdxBarManager::SetShowCloseButton)
      .Default(false);
  P.Property("FlatCloseButton", &TdxBarManager::FlatCloseButton, &TdxBarManager::SetFlatCloseButton)
      .Default(false);
  P.Property("ShowHint", &TdxBarManager::ShowHint, &TdxBarManager::SetShowHint).Default(true);
  P.Property("RegistryPath", &TdxBarManager::RegistryPath, &TdxBarManager::SetRegistryPath);
  P.Property("ShowHintForDisabledItems", &TdxBarManager::ShowHintForDisabledItems,
             &TdxBarManager::SetShowHintForDisabledItems)
      .Default(true);
  P.Property("ShowShortCutInHint", &TdxBarManager::ShowShortCutInHint, &TdxBarManager::SetShowShortCutInHint)
      .Default(false);
  P.Property("StoreInIniFile", &TdxBarManager::StoreInIniFile, &TdxBarManager::SetStoreInIniFile).Default(false);
  P.Property("StoreInRegistry", &TdxBarManager::StoreInRegistry, &TdxBarManager::SetStoreInRegistry)
      .Default(false);
  P.Property("StretchGlyphs", &TdxBarManager::StretchGlyphs, &TdxBarManager::SetStretchGlyphs).Default(true);
  P.Property("Style", &TdxBarManager::Style, &TdxBarManager::SetStyle).Default(bmsEnhanced);
  P.Property("UseF10ForMenu", &TdxBarManager::UseF10ForMenu, &TdxBarManager::SetUseF10ForMenu).Default(true);
  P.Property("UseFullReset", &TdxBarManager::UseFullReset, &TdxBarManager::SetUseFullReset).Default(false);
  // Any change to the font clears this switch in FontChanged. Listed after Font, a true value set
  // in this order brings the menu font back, and a false one leaves the font just set alone.
  P.Property("UseSystemFont", &TdxBarManager::UseSystemFont, &TdxBarManager::SetUseSystemFont);
  P.Property("WaitForDockingTime", &TdxBarManager::WaitForDockingTime, &TdxBarManager::SetWaitForDockingTime)
      .Default(21);
  P.Property("HideFloatingBarsWhenInactive", &TdxBarManager::HideFloatingBarsWhenInactive,
             &TdxBarManager::SetHideFloatingBarsWhenInactive)
      .Default(true);
  P.Property("NotDocking", &TdxBarManager::NotDocking, &TdxBarManager::SetNotDocking)
      .Default(TdxBarDockingStyles{});
  P.Event("OnBarAdd", &TdxBarManager::OnBarAdd);
  P.Event("OnBarAfterReset", &TdxBarManager::OnBarAfterReset);
  P.Event("OnBarBeforeReset", &TdxBarManager::OnBarBeforeReset);
  P.Event("OnBarClose", &TdxBarManager::OnBarClose);
  P.Event("OnBarDelete", &TdxBarManager::OnBarDelete);
  P.Event("OnBarDockingStyleChange", &TdxBarManager::OnBarDockingStyleChange);
  P.Event("OnBarVisibleChange", &TdxBarManager::OnBarVisibleChange);
  P.Event("OnItemLinkAdd", &TdxBarManager::OnItemLinkAdd);
  P.Event("OnItemLinkChange", &TdxBarManager::OnItemLinkChange);
  P.Event("OnItemLinkDelete", &TdxBarManager::OnItemLinkDelete);
  P.Event("OnCloseButtonClick", &TdxBarManager::OnCloseButtonClick);
  P.Event("OnHelpButtonClick", &TdxBarManager::OnHelpButtonClick);
  P.Event("OnHideCustomizingForm", &TdxBarManager::OnHideCustomizingForm);
  P.Event("OnShowCustomizingForm", &TdxBarManager::OnShowCustomizingForm);
  P.Event("OnDocking", &TdxBarManager::OnDocking);
  P.Event("OnMenuMerge", &TdxBarManager::OnMenuMerge);
  P.Event("OnShowCustomizingPopup", &TdxBarManager::OnShowCustomizingPopup);
  P.Event("OnShowToolbarsPopup", &TdxBarManager::OnShowToolbarsPopup);
  P.Event("OnClickItem", &TdxBarManager::OnClickItem);
}

namespace {

// The owner checks run before the component joins its owner, so a refused manager leaves nothing
// behind on the form.
TComponent* CheckedManagerOwner(TComponent* AOwner) {
  // Without an owner the application's main form is taken. If that is missing too, the cast below
  // yields null and the manager is refused as having no form.
  if (!AOwner && Application) AOwner = Application->MainForm();
  auto* form = dynamic_cast<TCustomForm*>(AOwner);
  if (!form) RaiseBarError(dxSBAR_MANAGEROWNERNOTFORM);
  if (BarManagerByForm(form)) RaiseBarError(dxSBAR_ONEMANAGERPERFORM);
  return form;
}

BYTE ClampChannel(int Value) { return static_cast<BYTE>(std::clamp(Value, 0, 255)); }

// Whether the manager's font, as a font keeps it (a bold weight or not), already is the menu font.
bool IsMenuFont(const LOGFONT& Font, const LOGFONT& Menu) {
  // Weights are compared only as bold or not: 400 and 600 count as equal, 600 and 700 do not. The
  // negations turn the byte flags into plain true or false, since any nonzero value means set.
  return Font.lfHeight == Menu.lfHeight && (Font.lfWeight >= FW_BOLD) == (Menu.lfWeight >= FW_BOLD) &&
         !Font.lfItalic == !Menu.lfItalic && !Font.lfUnderline == !Menu.lfUnderline &&
         !Font.lfStrikeOut == !Menu.lfStrikeOut && Font.lfCharSet == Menu.lfCharSet &&
         LogFontFaceName(Font) == LogFontFaceName(Menu);
}

// Blends three system colours channel by channel, with A, B and C as percentages. They need not
// add up to 100 and may be negative, which is why each sum is clamped to a byte.
COLORREF MixFlatColor(COLORREF Face, COLORREF Highlight, COLORREF Window, int A, int B, int C) {
  // A pure black or white face, as high-contrast schemes have, would give a blend too close to its
  // surroundings, so the highlight colour is used as it is.
  if (Face == RGB(0, 0, 0) || Face == RGB(255, 255, 255)) return Highlight;
  auto channel = [&](int (*part)(COLORREF)) {
    // Each share rounded to the nearest, as a multiply-divide rounds it.
    return ClampChannel(MulDiv(part(Face), A, 100) + MulDiv(part(Highlight), B, 100) +
                        MulDiv(part(Window), C, 100));
  };
  return RGB(channel(&GetRValue), channel(&GetGValue), channel(&GetBValue));
}

}  // namespace

// Derives the flat style's palette from four system colours. A shadow channel of 128 gives a
// border of 102, and a face channel of 192 gives a background of 192 + 63 * 16 / 100 = 202.
TdxBarFlatColors CalcFlatColors(COLORREF BtnFace, COLORREF BtnShadow, COLORREF Highlight, COLORREF Window) {
  auto lighten = [](int c) { return c + (255 - c) * 16 / 100; };
  TdxBarFlatColors colors;
  colors.Border = RGB(GetRValue(BtnShadow) * 8 / 10, GetGValue(BtnShadow) * 8 / 10, GetBValue(BtnShadow) * 8 / 10);
  colors.Background = RGB(lighten(GetRValue(BtnFace)), lighten(GetGValue(BtnFace)), lighten(GetBValue(BtnFace)));
  colors.Down = MixFlatColor(BtnFace, Highlight, Window, 11, 9, 73);
  colors.Selected = MixFlatColor(BtnFace, Highlight, Window, 14, 44, 40);
  // The face is subtracted here. With red at 240 in the face, 0 in the highlight and 255 in the
  // window, the shares are -5, 0 and 184, so red becomes 179.
  colors.Highlight = MixFlatColor(BtnFace, Highlight, Window, -2, 30, 72);
  return colors;
}

// Finds the smallest use count of which the remaining percentage makes at least one whole use. For
// 95 percent that is 20, as 20 * 5 / 100 = 1 while 19 * 5 / 100 is still 0; for 0 percent it is 1.
int CalcRecentUseThreshold(int MostRecentItemsPercents) {
  // At 100 percent the product below stays 0 and the loop would never end.
  if (MostRecentItemsPercents >= 100) return 0;
  int n = 1;
  while (n * (100 - MostRecentItemsPercents) / 100 <= 0) ++n;
  return n;
}

// The static cast is sound because CheckedManagerOwner has already proved the owner to be a form.
// The bars, the font and its handler must exist before SetUseSystemFont, since applying the menu
// font can run FontChanged, which walks the bars.
TdxBarManager::TdxBarManager(TComponent* AOwner)
    : TComponent(CheckedManagerOwner(AOwner)), parentForm_(static_cast<TCustomForm*>(Owner())) {
  RegisterManager();
  categories_ = std::make_unique<TdxBarManagerCategories>(this);
  categories_->Add(u"Default");
  bars_ = std::make_unique<TdxBars>(this);
  popupMenuLinks_ = std::make_unique<TdxBarPopupMenuLinks>(this);
  font_ = std::make_unique<TFont>();
  font_->OnChange = [this](TObject*) { FontChanged(); };
  helpButtonGlyph_ = std::make_unique<TBitmap>();
  helpButtonGlyph_->OnChange = [](TObject*) { CustomizingFormHelpButtonChanged(); };
  recentUseThreshold_ = CalcRecentUseThreshold(mostRecentItemsPercents_);
  UpdateButtonMetrics();
  SetStyle(bmsEnhanced);
  SetUseSystemFont(true);
  UpdateFlatBrushes();
}

TdxBarManager::~TdxBarManager() {
  // Sets the destroying state before anything is taken down. DesignerModified and
  // DoHideCustomizingForm test it, so the steps below neither mark the manager modified nor call
  // the form's hide handler.
  Destroying();
  // A menu of this manager still open (the toolbars menu on a dock) is owned by it and would be
  // freed after this body, asking the manager gone by then whether it is customizing.
  if (TCustomdxBarControl* open = ActiveBarControl(); open && open->BarManager() == this) HideAll();
  ItemLinkDragLoses(nullptr, nullptr);
  // Closed while the bars and items it works with still exist.
  if (isCustomizing_) ShowCustomizingForm(this, false);
  UpdateBarHint(this, false);
  DeleteFlatBrushes();
  // Groups belong to the form but live for the manager, as its items do; each leaves the list.
  while (!groups_.empty()) delete groups_.back();
  // The handler walks bars_, which is about to go, so the font must not call it any more.
  font_->OnChange = nullptr;
  if (fontHandle_) DeleteObject(fontHandle_);
  // From here on bars_ is null. RemoveDockControl tests for that, so a dock leaving the manager
  // below does not reach into freed bars. The loop over the docks runs on a copy because they can
  // leave the list while it goes on.
  bars_.reset();
  // Placed dock controls belong to the form; they only forget this manager.
  for (TdxBarDockControl* dock : std::vector<TdxBarDockControl*>(dockControls_)) dock->SetBarManager(nullptr);
  // Popup menus are bound to this manager for their whole life; they free themselves out of the
  // list, before the items their links show.
  while (!popupMenus_.empty()) delete popupMenus_.back();
  // Items free themselves out of the list, last first.
  while (!items_.empty()) delete items_.back();
  // Last, because the items, menus and bars freed above may still need the shared hooks and hint
  // window, which go with the last manager.
  UnregisterManager();
}

void TdxBarManager::SetKeyboardBarControl(TCustomdxBarControl* Value) { keyboardBarControl_ = Value; }

// The manager keeps its own collection and passes Value to Assign; it does not take over the
// caller's object.
void TdxBarManager::SetPopupMenuLinks(TdxBarPopupMenuLinks* Value) { popupMenuLinks_->Assign(Value); }

// The hint window and hooks are requested for each manager, although UnregisterManager frees them
// once, when the list becomes empty.
void TdxBarManager::RegisterManager() {
  BarManagers()->Add(this);
  dxbars_internal::CreateHintWindow();
  dxbars_internal::InstallBarHooks();
}

void TdxBarManager::UnregisterManager() {
  // The list may be gone already at shutdown, when it is the list that frees its managers.
  if (!BarManagers()) return;
  BarManagers()->Remove(this);
  if (BarManagers()->Count() == 0) {
    dxbars_internal::RemoveBarHooks();
    dxbars_internal::FreeHintWindow();
  }
}

// An index out of range gives null instead of an error.
TdxBarItem* TdxBarManager::Items(int Index) const {
  if (Index < 0 || Index >= ItemCount()) return nullptr;
  return items_[Index];
}

// Upper and lower case are treated alike, and the first match in list order is returned.
TdxBarItem* TdxBarManager::ItemByName(const String& Name) const {
  for (TdxBarItem* item : items_)
    if (SameText(item->Name(), Name)) return item;
  return nullptr;
}

// NewIndex is the place the item has afterwards, in either direction. Moving 0 to 2 in A, B, C, D
// first leaves B, C, D and then gives B, C, A, D. An index out of range changes nothing.
void TdxBarManager::MoveItem(int CurIndex, int NewIndex) {
  if (CurIndex < 0 || CurIndex >= ItemCount() || NewIndex < 0 || NewIndex >= ItemCount()) return;
  TdxBarItem* item = items_[CurIndex];
  items_.erase(items_.begin() + CurIndex);
  items_.insert(items_.begin() + NewIndex, item);
  DesignerModified();
}

void TdxBarManager::ExchangeItems(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= ItemCount() || Index2 < 0 || Index2 >= ItemCount()) return;
  std::swap(items_[Index1], items_[Index2]);
  DesignerModified();
}

void TdxBarManager::ExchangeGroups(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= GroupCount() || Index2 < 0 || Index2 >= GroupCount()) return;
  std::swap(groups_[Index1], groups_[Index2]);
  DesignerModified();
}

// The items come in the order of the manager's list, so MoveItem and ExchangeItems also change
// their order within a category.
std::vector<TdxBarItem*> TdxBarManager::GetItemsByCategory(int Category) const {
  std::vector<TdxBarItem*> result;
  for (TdxBarItem* item : items_)
    if (item->Category() == Category) result.push_back(item);
  return result;
}

bool TdxBarManager::IsItemShortCut(TShortCut ShortCut) const {
  return std::ranges::any_of(items_, [ShortCut](const TdxBarItem* item) { return item->ShortCut() == ShortCut; });
}

// Does not look for duplicates, so an item must be added once. The manager owns what is in this
// list: its destructor deletes the items one by one and counts on each to take itself out.
void TdxBarManager::AddItem(TdxBarItem* Item) {
  items_.push_back(Item);
  CustomizingFormItemsChanged();
}

// The list's own operations do the work, so the two ways in cannot differ.
void TdxBarManager::DeleteCategory(int Index) { categories_->Delete(Index); }

void TdxBarManager::InsertCategory(int Index, const String& Name) { categories_->Insert(Index, Name); }

void TdxBarManager::ExchangeCategories(int Index1, int Index2) { categories_->Exchange(Index1, Index2); }

void TdxBarManager::MoveCategory(int CurIndex, int NewIndex) { categories_->Move(CurIndex, NewIndex); }

void TdxBarManager::RemoveItem(TdxBarItem* Item) {
  std::erase(items_, Item);
  CustomizingFormItemsChanged();
}

void TdxBarManager::SetCustomizing(bool Value) {
  // Turning customizing on is refused while a customizing form is open, even if it was opened for
  // another manager. Turning it off is not held up by the form.
  if (Value == isCustomizing_ || (Value && GetCustomizingForm())) return;
  for (int i = 0; i < bars_->Count(); ++i)
    if (TdxBarControl* control = bars_->Items(i)->Control()) control->Close();
  SetSelectedItem(nullptr);
  isCustomizing_ = Value;
  // What the links show depends on the items' visibility in customizing mode.
  std::vector<TdxBarItemLinks*> collections;
  // Collects each set of links once, however many of its links lead to this manager's items, so no
  // list is rebuilt twice. Going through the items also reaches links in menus, not only those on
  // bars.
  for (TdxBarItem* item : items_)
    for (int i = 0; i < item->LinkCount(); ++i) {
      auto* links = item->Links(i)->Owner();
      if (links && std::find(collections.begin(), collections.end(), links) == collections.end())
        collections.push_back(links);
    }
  for (TdxBarItemLinks* links : collections) links->RebuildLists();
  // Comes after the flag and the lists have changed, so that the form and the bars rebuilt below
  // already see the new mode.
  ShowCustomizingForm(this, Value);
  for (int i = 0; i < bars_->Count(); ++i)
    if (TdxBarControl* control = bars_->Items(i)->Control()) control->Rebuild();
}

// In automatic mode the form's colour is read at each call and the stored colour is kept
// untouched, ready for when the mode is turned off.
TColor TdxBarManager::DockColor() const {
  if (autoDockColor_ && parentForm_) return parentForm_->Color();
  return dockColor_;
}

void TdxBarManager::SetDockColor(TColor Value) {
  dockColor_ = Value;
  // Choosing a colour ends automatic mode, as DockColor would otherwise go on returning the form's
  // colour.
  autoDockColor_ = false;
  for (TdxBarDockControl* dock : dockControls_) dock->UpdateDockColor();
}

void TdxBarManager::SetAutoDockColor(bool Value) {
  if (autoDockColor_ == Value) return;
  autoDockColor_ = Value;
  for (TdxBarDockControl* dock : dockControls_) dock->UpdateDockColor();
}

// A dock that is already listed is not added again.
void TdxBarManager::AddDockControl(TdxBarDockControl* Dock) {
  if (std::find(dockControls_.begin(), dockControls_.end(), Dock) == dockControls_.end())
    dockControls_.push_back(Dock);
}

void TdxBarManager::RemoveDockControl(TdxBarDockControl* Dock) {
  std::erase(dockControls_, Dock);
  // Bars may remember a dock they last stood on, so each is told to forget it. The test covers the
  // destructor, where the bars are freed before the docks let go.
  if (bars_)
    for (int i = 0; i < bars_->Count(); ++i) bars_->Items(i)->ForgetDockControl(Dock);
}

void TdxBarManager::SetSunkenBorder(bool Value) {
  if (sunkenBorder_ == Value) return;
  sunkenBorder_ = Value;
  for (TdxBarDockControl* dock : dockControls_) dock->RefreshBars();
}

void TdxBarManager::SetButtonArrowWidth(int Value) {
  // Widths below 2 are ignored and the old value stays. The width is an input to
  // UpdateButtonMetrics, so the metrics must be recomputed before the bars are rebuilt.
  if (Value < 2 || Value == buttonArrowWidth_) return;
  buttonArrowWidth_ = Value;
  UpdateButtonMetrics();
  RebuildBarControls();
}

void TdxBarManager::SetLargeButtonArrowWidth(int Value) {
  if (Value < 2) return;
  // Needs no UpdateButtonMetrics, because the metrics computed there do not use this width.
  largeButtonArrowWidth_ = Value;
  RebuildBarControls();
}

void TdxBarManager::SetLargeIcons(bool Value) {
  if (largeIcons_ == Value) return;
  largeIcons_ = Value;
  // Sizes first, then the bars: the rebuilt controls measure themselves with the new glyph and
  // button sizes.
  UpdateButtonMetrics();
  DesignerModified();
  RebuildBarControls();
  CustomizingFormOptionsChanged();
}

void TdxBarManager::RebuildBarControls() {
  for (int i = 0; i < bars_->Count(); ++i)
    if (TdxBarControl* control = bars_->Items(i)->Control()) control->Rebuild();
}

void TdxBarManager::SetMenuAnimations(TdxBarMenuAnimations Value) {
  menuAnimations_ = Value;
  DesignerModified();
  CustomizingFormOptionsChanged();
}

void TdxBarManager::SetMenusShowRecentItemsFirst(bool Value) {
  menusShowRecentItemsFirst_ = Value;
  DesignerModified();
  CustomizingFormOptionsChanged();
}

void TdxBarManager::SetMostRecentItemsPercents(int Value) {
  // Out-of-range values are clamped, not refused: 150 becomes 100, which makes the threshold 0.
  // The threshold is derived data and has to be recomputed with each change.
  mostRecentItemsPercents_ = std::clamp(Value, 0, 100);
  recentUseThreshold_ = CalcRecentUseThreshold(mostRecentItemsPercents_);
}

void TdxBarManager::SetScaled(bool Value) {
  if (scaled_ == Value) return;
  scaled_ = Value;
  // A font of the user's own takes on the menu font's height when scaling is turned on. With the
  // system font in use it already has it.
  if (scaled_ && !useSystemFont_) ApplySystemFont();
  // The handle follows the other rule even when the font itself kept its height.
  TValueScope remaking(applyingSystemFont_, true);
  // Because the flag above is set, this call neither clears useSystemFont_ nor applies the system
  // font again; it only remakes the handle and passes the font on.
  FontChanged();
}

void TdxBarManager::SetShowFullMenusAfterDelay(bool Value) {
  showFullMenusAfterDelay_ = Value;
  DesignerModified();
  CustomizingFormOptionsChanged();
}

void TdxBarManager::SetShowHint(bool Value) {
  showHint_ = Value;
  DesignerModified();
  CustomizingFormOptionsChanged();
}

void TdxBarManager::SetShowShortCutInHint(bool Value) {
  showShortCutInHint_ = Value;
  DesignerModified();
  CustomizingFormOptionsChanged();
}

void TdxBarManager::SetStyle(TdxBarManagerStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  struct TStyleMetrics {
    int gripOffset, gripSize, separatorIndent;
  };
  // Indexed by the style's value, so the rows must stay in the order of the enumeration and a new
  // style needs a row of its own.
  static constexpr TStyleMetrics kMetrics[] = {{2, 9, 2}, {1, 6, 12}, {1, 6, 8}};
  gripOffset_ = kMetrics[style_].gripOffset;
  gripSize_ = kMetrics[style_].gripSize;
  separatorIndent_ = kMetrics[style_].separatorIndent;
  // The arrow width depends on the style, so this has to run before the bars hear of the change.
  UpdateButtonMetrics();
  if (bars_)
    for (int i = 0; i < bars_->Count(); ++i) bars_->Items(i)->StyleChanged();
  CustomizingFormStyleChanged();
}

// Computes the sizes from the icon size, the arrow width and the style. Small icons give a glyph
// of 16 in a button of 23 by 22, large ones a glyph of 32 in 39 by 38. Setters of those three
// inputs must call it.
void TdxBarManager::UpdateButtonMetrics() {
  int f = largeIcons_ ? 2 : 1;
  glyphSize_ = 16 * f;
  buttonWidth_ = 16 * f + 7;
  buttonHeight_ = 16 * f + 6;
  arrowWidth_ = f * buttonArrowWidth_;
  // The arrow width is made odd and, in the flat style, then one less and so even. A setting of 11
  // gives 11, or 10 when flat; with large icons 22 becomes 23, or 22 when flat.
  if (arrowWidth_ % 2 == 0) ++arrowWidth_;
  if (style_ == bmsFlat) --arrowWidth_;
}

// Turning the switch off leaves the font as it stands; turning it on fetches the menu font at
// once.
void TdxBarManager::SetUseSystemFont(bool Value) {
  if (useSystemFont_ == Value) return;
  useSystemFont_ = Value;
  if (useSystemFont_) ApplySystemFont();
}

void TdxBarManager::SetWaitForDockingTime(int Value) {
  if (Value >= 0) waitForDockingTime_ = Value;
}

int TdxBarManager::FrameWidth() { return GetSystemMetrics(SM_CXFRAME); }

int TdxBarManager::FrameHeight() { return GetSystemMetrics(SM_CYFRAME); }

void TdxBarManager::ApplySystemFont() {
  NONCLIENTMETRICS metrics;
  if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return;
  // Marks the font changes below as the manager's own. FontChanged would otherwise take them for a
  // choice of the user, clear useSystemFont_ and call back in here.
  TValueScope applying(applyingSystemFont_, true);
  // A notice that leaves the menu font as it is changes nothing: every bar and open menu would be
  // built anew for it, the open ones closing.
  if (useSystemFont_ && !IsMenuFont(font_->LogFont(), metrics.lfMenuFont))
    font_->SetHandle(CreateFontIndirect(&metrics.lfMenuFont));
  else if (!useSystemFont_ && scaled_)
    font_->SetHeight(metrics.lfMenuFont.lfHeight);
}

// Runs on every change of the font object, from the user or from ApplySystemFont, and brings the
// handle, the bars, the popup menus and the open windows into line with it.
void TdxBarManager::FontChanged() {
  if (!applyingSystemFont_) {
    // A change from outside means the user has chosen a font. With the switch cleared first,
    // ApplySystemFont adjusts only the height and leaves the chosen face alone.
    useSystemFont_ = false;
    if (scaled_) ApplySystemFont();
  }
  // Must precede the steps below, which measure with the new handle.
  CreateBarFont(font_.get(), fontHandle_, scaled_);
  {
    // Marks the span in which bars and popup menus take over the manager's font, as opposed to
    // being given one of their own.
    TValueScope following(followingFont_, true);
    for (int i = 0; i < bars_->Count(); ++i) bars_->Items(i)->OwnFont()->ManagerFontChanged();
    for (TdxBarPopupMenu* menu : popupMenus_) menu->OwnFont()->ManagerFontChanged();
  }
  // Every bar measured anew, a menu open from one of them hangs from where its entry stands now.
  for (int i = 0; i < bars_->Count(); ++i)
    if (TdxBarControl* control = bars_->Items(i)->Control(); control && control->HandleAllocated())
      if (TdxBarSubItemControl* opener = TdxBarSubItemControl::OpenIn(control)) opener->KeepMenuAtOpener();
  // A menu opened from no bar (the toolbars and customizing menus, the sub-menu editor's) takes
  // the font by itself, the menus open from it with it.
  for (TCustomdxBarControl* control : LiveBarControls()) {
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(control);
    if (menu && IsBarControlAlive(menu) && menu->BarManager() == this && menu->HandleAllocated() &&
        !IsBarControlAlive(menu->ParentBarControl()))
      menu->UpdateFont();
  }
  if (TdxBarSubMenuEditor* editor = GetSubMenuEditor(); editor && editor->MenuControl()) editor->ShowMenu();
  CustomizingFormManagerFontChanged(this);
}

// Clears each entry after deleting it, so calling this again, as both UpdateFlatBrushes and the
// destructor do, never deletes a brush twice.
void TdxBarManager::DeleteFlatBrushes() {
  for (HBRUSH& brush : flatBrushes_) {
    if (brush) DeleteObject(brush);
    brush = nullptr;
  }
}

void TdxBarManager::UpdateFlatBrushes() {
  DeleteFlatBrushes();
  TdxBarFlatColors colors = CalcFlatColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
                                           GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW));
  HDC dc = GetDC(nullptr);
  // The position in this array is the position in flatBrushes_, so the order must match what the
  // brush getters expect.
  const COLORREF ordered[] = {colors.Border, colors.Background, colors.Down, colors.Selected, colors.Highlight};
  // On a display with few colours the nearest one it can show is taken, which keeps the brush
  // solid instead of dithered.
  for (int i = 0; i < 5; ++i) flatBrushes_[i] = CreateSolidBrush(GetNearestColor(dc, ordered[i]));
  ReleaseDC(nullptr, dc);
}

void TdxBarManager::SetLockUpdate(bool Value) {
  if (lockUpdate_ == Value) return;
  lockUpdate_ = Value;
  // Turning the lock on only sets the flag; the catching up happens when it is released.
  if (Value || !bars_ || IsDestroying()) return;
  // Docks lay out nothing while locked: what changed meanwhile (bars put back by a stored layout)
  // is laid out and shown now.
  std::vector<TdxDockControl*> docks(dockControls_.begin(), dockControls_.end());
  // The docks at the form's four edges belong to the bars and are not in dockControls_, so they
  // are added here. A side may have none.
  for (TdxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom})
    if (TdxDockControl* dock = bars_->DockControls(side)) docks.push_back(dock);
  for (TdxDockControl* dock : docks) {
    if (!dock->Visible()) continue;
    dock->UpdateDock();
    if (dock->HandleAllocated()) RedrawWindow(dock->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
  for (int i = 0; i < bars_->Count(); ++i) {
    TdxBarControl* control = bars_->Items(i)->Control();
    // Floating bars stand on no dock and were not held back with them, and a bar without a window
    // has nothing to lay out yet.
    if (!control || control->Floating() || !control->HandleAllocated()) continue;
    control->CalcItemRects();
    control->Invalidate();
  }
}

void TdxBarManager::HideAll() {
  if (TCustomdxBarControl* active = ActiveBarControl()) active->Close();
}

HWND TdxBarManager::GetWindowForCapture() const {
  // While customizing the owner form is disabled.
  if (TdxBarCustomizingForm* customizing = GetCustomizingForm(); isCustomizing_ && customizing)
    return customizing->Handle();
  // The application's window is used only if it is visible; otherwise the owner form's window
  // serves. With neither an application window nor a form the result is null.
  if (Application) {
    HWND app = Application->Handle();
    if (app && IsWindowVisible(app)) return app;
  }
  return parentForm_ ? parentForm_->Handle() : nullptr;
}

void TdxBarManager::DesignerModified() {
  // Setters also run while properties are being loaded and objects freed, and such changes are not
  // edits to be saved.
  if (IsLoading() || IsDestroying()) return;
  modified_ = true;
}

void TdxBarManager::HandleOwnerFormMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // While the form itself is going, the only thing left to do is save the layout when its window
  // is destroyed. WM_DESTROY without that state means the window is being recreated, and is
  // handled below by hiding the bars.
  if (parentForm_->ComponentState().Contains(csDestroying)) {
    if (Msg == WM_DESTROY) SaveStoredLayout();
    return;
  }
  switch (Msg) {
    case WM_SYSCOLORCHANGE:
      // The shared colours and the checker brush are renewed before the flat brushes and before
      // other managers are told.
      RefreshDeviceConsts();
      CreateCheckerBrush();
      UpdateFlatBrushes();
      // The MDI children's windows hear of it only through their parent.
      if (parentForm_ && parentForm_->FormStyle() == fsMDIForm)
        for (int i = 0; i < BarManagers()->Count(); ++i) {
          // The recursion ends after one level, since a child form is not itself an MDI parent.
          TdxBarManager* other = BarManagers()->Items(i);
          if (other->ParentForm() && other->ParentForm()->FormStyle() == fsMDIChild)
            other->HandleOwnerFormMessage(Msg, WParam, LParam);
        }
      break;
    case WM_SETTINGCHANGE:
      // WParam names the setting that changed, so unrelated settings cause no work.
      if (WParam == SPI_SETNONCLIENTMETRICS) {
        ApplySystemFont();
        BarHintFontChanged(this);
      }
      if (WParam == SPI_SETWORKAREA) KeepFloatingBarsOnScreen();
      break;
    case WM_DISPLAYCHANGE:
      KeepFloatingBarsOnScreen();
      break;
    case WM_HELP:
      HandleHelp(*reinterpret_cast<const HELPINFO*>(LParam));
      break;
    case WM_DESTROY:
      HideBarsForRecreation();
      break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_WINDOWPOSCHANGING:
    case WM_MDIACTIVATE:
      FloatingBarsFollowForm(Msg, WParam, LParam);
      break;
    case WM_WINDOWPOSCHANGED:
      CustomizingFormFollowOwnerForm(this, reinterpret_cast<const WINDOWPOS*>(LParam)->flags);
      SubMenuEditorFollowOwnerForm(this, reinterpret_cast<const WINDOWPOS*>(LParam)->flags);
      break;
    default:
      break;
  }
}

void TdxBarManager::SetBars(TdxBars* Value) { bars_->Assign(Value); }

TdxBar* TdxBarManager::BarByCaption(const String& Caption) const { return bars_->BarByCaption(Caption); }

TdxBar* TdxBarManager::BarByName(const String& Name) const { return bars_->BarByName(Name); }

bool TdxBarManager::CanDock(TdxBar* Bar, TdxBarDockingStyle Style) {
  // A side is open only if neither the bar nor the manager rules it out. The handler gets this as
  // its starting value and has the last word, so it can also allow a side both had refused.
  bool canDocking = !Bar->NotDocking().Contains(Style) && !notDocking_.Contains(Style);
  if (OnDocking) OnDocking(Bar, Style, canDocking);
  return canDocking;
}

void TdxBarManager::DoBarDockingStyleChange(TdxBar* Bar) {
  // Bars being loaded get their docking style from the stored data, which is neither an event for
  // the form nor a modification.
  if (bars_->Loading()) return;
  if (OnBarDockingStyleChange) {
    // The handler may free the form, and this manager with it.
    TWeakComponent<TdxBarManager> self(this);
    OnBarDockingStyleChange(this, Bar);
    // Without this check the call below would run on a freed manager.
    if (!self.Get()) return;
  }
  DesignerModified();
}

void TdxBarManager::DoClickItem(TdxBarItem* Item) {
  if (OnClickItem) OnClickItem(this, Item);
}

void TdxBarManager::DoBarClose(TdxBar* Bar) {
  if (OnBarClose) OnBarClose(this, Bar);
}

void TdxBarManager::DoCloseButtonClick() {
  if (OnCloseButtonClick) OnCloseButtonClick(this);
}

void TdxBarManager::DoShowToolbarsPopup(TdxBarItemLinks* Links) {
  if (OnShowToolbarsPopup) OnShowToolbarsPopup(this, Links);
}

void TdxBarManager::DoShowCustomizingPopup(TdxBarItemLinks* Links) {
  if (OnShowCustomizingPopup) OnShowCustomizingPopup(this, Links);
}

void TdxBarManager::DoShowCustomizingForm() {
  if (OnShowCustomizingForm) OnShowCustomizingForm(this);
}

void TdxBarManager::DoHideCustomizingForm() {
  // Not while the manager goes with its form: the handler's form may be half gone.
  if (OnHideCustomizingForm && !IsDestroying()) OnHideCustomizingForm(this);
}

void TdxBarManager::SetShowCloseButton(bool Value) {
  if (showCloseButton_ == Value) return;
  showCloseButton_ = Value;
  // Only the main menu bar can show this button, so no other bar needs a new layout.
  if (mainMenuBar_) mainMenuBar_->Relayout();
}

void TdxBarManager::SetFlatCloseButton(bool Value) {
  if (flatCloseButton_ == Value) return;
  flatCloseButton_ = Value;
  if (mainMenuBar_) mainMenuBar_->Relayout();
}

TdxBarManagerList::~TdxBarManagerList() {
  // Each manager leaves the list before it is freed: while the process-wide list itself is being
  // freed a dying manager can no longer find it to remove itself.
  while (!managers_.empty()) {
    TdxBarManager* manager = managers_.back();
    managers_.pop_back();
    delete manager;
  }
}

// Like the manager's Items, gives null for an index out of range.
TdxBarManager* TdxBarManagerList::Items(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return managers_[Index];
}

// A manager being designed counts as customizing too. If several qualify, the one registered first
// is returned, and null if none does.
TdxBarManager* TdxBarManagerList::CustomizingManager() const {
  for (TdxBarManager* m : managers_)
    if (m->IsCustomizing() || m->IsDesigning()) return m;
  return nullptr;
}

void TdxBarManagerList::Add(TdxBarManager* Manager) {
  // Adding a manager twice has no effect, which matters because the destructor deletes every entry
  // and a second one would be freed again.
  if (std::find(managers_.begin(), managers_.end(), Manager) == managers_.end()) managers_.push_back(Manager);
}

void TdxBarManagerList::Remove(TdxBarManager* Manager) { std::erase(managers_, Manager); }

TRENVIK_IMPLEMENT_CLASS(TdxBarManagerList)
