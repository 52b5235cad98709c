/*
 * Runs the customizing window of a bar manager: its pages list the toolbars and commands and edit
 * the display options. ShowCustomizingForm opens and closes the one form there can be at a time
 * and keeps the managers' parent forms disabled meanwhile. User actions go from the controls'
 * handlers straight to the manager or its bars. Changes come back through the CustomizingForm...
 * functions, which do nothing while no form is open. List entries carry their bar, command or
 * category number as the entry's object, so the lists have to be kept in step with what exists.
 */
#include "dx/bars/dxBarCustomizingForm.h"

#include <algorithm>

#include "dx/bars/dxBarAllCommandsListBox.h"
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemAddEditor.h"
#include "dx/bars/dxBarNameEditor.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuEditor.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/gdi/Controls.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/Shell.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarToolbarsListBox)
TRENVIK_IMPLEMENT_CLASS(TdxBarCommandsListBox)
TRENVIK_IMPLEMENT_CLASS(TdxBarCustomizingForm)

TRENVIK_MESSAGE_MAP(TdxBarCustomizingForm) {
  // Activation is handled by hand because the disabled owner form and this form would otherwise
  // compete for it.
  M.On(WM_ACTIVATE, &TdxBarCustomizingForm::WMActivate);
  M.On(CM_SYSCOLORCHANGE, &TdxBarCustomizingForm::CMSysColorChange);
}

namespace {

// Null whenever no form is open. It is shared by all managers, so code acting for one manager has
// to compare BarManager() first.
TdxBarCustomizingForm* g_customizingForm = nullptr;
// Owner forms disabled while the form is open.
std::vector<HWND> g_disabledForms;

// In the flat style this height also serves as the width of the glyph cell, which makes that cell
// square; kGlyphCellWidth is for the other styles.
constexpr int kCommandHeight = 22;
constexpr int kGlyphCellWidth = 23;

// Despite the name, true gives the forms back and false disables them. Only windows recorded by
// the disabling call are enabled again, and one destroyed in the meantime is passed over.
void DisableManagerForms(bool Enable) {
  if (Enable) {
    for (HWND window : g_disabledForms)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    g_disabledForms.clear();
    return;
  }
  for (int i = 0; i < BarManagers()->Count(); ++i) {
    TCustomForm* form = BarManagers()->Items(i)->ParentForm();
    // A form that is already disabled is not recorded, so closing does not enable what something
    // else had disabled. It also means that two managers on the same form record its window once.
    if (!form || !form->HandleAllocated() || !IsWindowEnabled(form->Handle())) continue;
    EnableWindow(form->Handle(), FALSE);
    g_disabledForms.push_back(form->Handle());
  }
}

// Puts a check box at the left margin with a fixed width of 330, so callers choose only the row
// and the text resource.
TCheckBox* NewCheckBox(TComponent* Owner, TWinControl* Parent, int Top, int TextId) {
  return TdxBarCustomizingForm::Place(new TCheckBox(Owner), Parent, 8, Top, 330, 17, LoadResString(TextId));
}

}  // namespace

// --- Toolbar list ---

TdxBarToolbarsListBox::TdxBarToolbarsListBox(TComponent* AOwner, TdxBarManager* Manager)
    : TCustomListBox(AOwner), manager_(Manager) {
  SetStyle(lbOwnerDrawFixed);
}

// The cast relies on RefreshBars, BarChanged and NewToolbar storing a TdxBar as the object of the
// entry.
TdxBar* TdxBarToolbarsListBox::Bars(int Index) { return static_cast<TdxBar*>(Items()->Objects(Index)); }

void TdxBarToolbarsListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  TdxBar* bar = Bars(Index);
  HDC dc = Canvas()->Handle();
  bool selected = State.Contains(odSelected);
  FillRect(dc, &Rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  RECT box{Rect.left, Rect.top, Rect.left + BoxWidth(), Rect.bottom};
  // The check box column keeps the window colour in a selected entry too, so the highlight starts
  // to the right of it.
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  InflateRect(&box, -2, -2);
  // The check mark shows whether the bar is visible. A bar that cannot be listed gets a greyed
  // box, matching ToggleEntry, which refuses to switch it.
  UINT state = DFCS_BUTTONCHECK | (bar->Visible() ? DFCS_CHECKED : 0) | (bar->CanBeListed() ? 0 : DFCS_INACTIVE);
  DrawFrameControl(dc, &box, DFC_BUTTON, state);
  RECT text{Rect.left + BoxWidth() + 2, Rect.top, Rect.right, Rect.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  String caption = Items()->Strings(Index);
  DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Common end of the mouse and keyboard paths. The index may be -1, from a click below the last
// entry or from an empty selection, and is then ignored.
void TdxBarToolbarsListBox::ToggleEntry(int Index) {
  if (Index < 0 || Index >= Count()) return;
  TdxBar* bar = Bars(Index);
  if (!bar->CanBeListed()) {
    MessageBeep(0);
    return;
  }
  bar->SetVisible(!bar->Visible());
  // Only the toggled row is repainted, and without erasing, since DrawItem fills the whole
  // rectangle itself.
  RECT r = ItemRect(Index);
  InvalidateRect(Handle(), &r, FALSE);
}

void TdxBarToolbarsListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // A press switches the bar only inside the check box column; further right it just selects the
  // entry.
  if (Button != mbLeft || X >= BoxWidth()) return;
  ToggleEntry(ItemAtPos(POINT{X, Y}, true));
}

void TdxBarToolbarsListBox::DblClick() {
  inherited::DblClick();
  ToggleEntry(ItemIndex());
}

void TdxBarToolbarsListBox::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (Key == VK_SPACE) ToggleEntry(ItemIndex());
}

// --- Commands list ---

TdxBarCommandsListBox::TdxBarCommandsListBox(TComponent* AOwner, TdxBarManager* Manager)
    : TCustomListBox(AOwner), manager_(Manager) {
  // Variable owner drawing makes the list ask MeasureItem for the row height, which answers the
  // same height for every command.
  SetStyle(lbOwnerDrawVariable);
}

TdxBarItem* TdxBarCommandsListBox::Commands(int Index) {
  return static_cast<TdxBarItem*>(Items()->Objects(Index));
}

void TdxBarCommandsListBox::MeasureItem(int, int& Height) { Height = kCommandHeight; }

void TdxBarCommandsListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  TdxBarItem* item = Commands(Index);
  HDC dc = Canvas()->Handle();
  const bool selected = State.Contains(odSelected);
  const bool flat = manager_->Style() == bmsFlat;
  // Flat selection uses the manager's own brush and keeps the normal text colour below; the other
  // styles use the system highlight colours for both.
  FillRect(dc, &Rect, selected ? (flat ? manager_->FlatSelectedBrush() : GetSysColorBrush(COLOR_HIGHLIGHT))
                               : GetSysColorBrush(flat ? COLOR_WINDOW : COLOR_BTNFACE));
  const bool window = dynamic_cast<TdxBarWindowItem*>(item) != nullptr;
  // Flat text starts at 22 + 10 = 32. Otherwise it starts at 26: the 23 pixel glyph cell, the one
  // pixel line beside it and a gap of two.
  int textLeft = Rect.left + (flat ? kCommandHeight + 10 : 26);
  if (!window) {
    RECT cell{Rect.left, Rect.top, Rect.left + (flat ? kCommandHeight : kGlyphCellWidth), Rect.bottom};
    // In a selected entry the cell is left as it is, so the selection colour runs through it.
    if (!selected) FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
    if (!flat) {
      RECT line{cell.right, cell.top, cell.right + 1, cell.bottom};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    }
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected && !flat ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  String caption = StripAccelerators(item->Caption());
  // The 13 pixels kept free at the right hold the submenu arrow, which starts 9 pixels from the
  // edge.
  RECT text{textLeft, Rect.top, Rect.right - 13, Rect.bottom};
  DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (window) {
    SIZE extent{};
    GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    // The sample edit field begins 6 pixels after the measured caption: flat, with a caption 60
    // wide, at 32 + 60 + 6 = 98 from the left. It ends 4 pixels before the right edge.
    RECT edit{textLeft + extent.cx + 6, Rect.top + 3, Rect.right - 4, Rect.bottom - 3};
    FillRect(dc, &edit, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &edit, GetSysColorBrush(COLOR_BTNSHADOW));
  } else if (item->ItemLinks()) {
    // Sub-items open a menu: the arrow at the right.
    int x = Rect.right - 9, y = Rect.top + 7;
    for (int i = 0; i < 4; ++i) {
      // Four one pixel columns of heights 8, 6, 4 and 2, each starting one pixel lower, make a
      // triangle pointing right.
      RECT column{x + i, y + i, x + i + 1, y + 8 - i};
      FillRect(dc, &column, GetSysColorBrush(COLOR_BTNTEXT));
    }
  }
  // Drawn last, because the fills above would cover the frame.
  if (selected && flat) FrameHighlight(dc, Rect);
  if (State.Contains(odFocused) && !flat) {
    RECT focus = Rect;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}

void TdxBarCommandsListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  int index = ItemAtPos(POINT{X, Y}, true);
  if (index < 0) return;
  // Setting the index from code raises no click, so OnClick is called by hand to bring the
  // description up to date before a drag may start.
  SetItemIndex(index);
  if (OnClick) OnClick(this);
  POINT press = ClientToScreen(POINT{X, Y});
  // DragDetect waits until the mouse has left the drag rectangle or the button is released, and
  // takes screen coordinates. The null link marks a command taken from the list rather than from a
  // bar, so there is no link to move.
  if (DragDetect(Handle(), press)) manager_->DragItemLink(Commands(index), nullptr, &press);
}

// --- The form ---

TdxBarCustomizingForm::TdxBarCustomizingForm(TdxBarManager* Manager) : TForm(nullptr), manager_(Manager) {
  Font()->SetName(Manager->Font()->Name());
  Font()->SetCharset(Manager->Font()->Charset());
  // The captions are measured in the font the controls draw them in, not the canvas's default.
  Canvas()->Font()->Assign(Font());
  // The size and the positions below are fixed client coordinates, which the dialog border keeps
  // valid because the user cannot resize the form.
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientSize(366, 310);
  SetCaption(LoadResString(dxSBAR_CAPTION));

  PageControl = Place(new TPageControl(this), this, 6, 6, 354, 264);
  TabSheet1 = AddPage(LoadResString(dxSBAR_TABSHEET1));
  TabSheet2 = AddPage(LoadResString(dxSBAR_TABSHEET2));
  TabSheet3 = AddPage(LoadResString(dxSBAR_TABSHEET3));
  PageControl->SetActivePage(TabSheet1);
  PageControl->OnChange = [this](TObject*) { RefreshPage(); };

  String close = LoadResString(dxSBAR_CLOSE);
  // The button grows with its translated text and stays aligned at 360, the right edge of the page
  // control (6 + 354). A text 31 wide gives a width of 80 and a left edge of 280.
  int closeWidth = Canvas()->TextWidth(StripAccelerators(close)) + 49;
  BClose = Place(new TButton(this), this, 360 - closeWidth, 278, closeWidth, 25, close);
  // Escape and Enter both press Close, as there is nothing to confirm or cancel: changes are
  // applied at once.
  BClose->SetCancel(true);
  BClose->SetDefault(true);
  BClose->OnClick = [this](TObject*) { Close(); };
  BHelp = Place(new TBitBtn(this), this, 6, 278, 24, 23);
  BHelp->OnClick = [this](TObject*) {
    if (!manager_->IsDesigning()) manager_->HelpButtonClick();
  };
  RefreshHelpButton();
  OnClose = [this](TObject*, TCloseAction& Action) {
    // The close itself neither hides nor frees the form. It asks the manager to leave customizing
    // mode instead, and closing_ keeps that from happening once destruction has begun.
    Action = caNone;
    if (!closing_) manager_->SetCustomizing(false);
  };

  // The pages have to be built before anything is refreshed, because the refresh methods use their
  // controls without checking for null.
  BuildToolbarsPage();
  BuildCommandsPage();
  BuildOptionsPage();
  BuildAllCommandsPage();
  BuildGroupsPage();
  RefreshBars();
  RefreshCategories();
  StyleChanged();
  RefreshAllCommands();
  if (manager_->IsDesigning()) RefreshGroups();
}

TdxBarCustomizingForm::~TdxBarCustomizingForm() {
  // Set first, so that activation and close events arriving during destruction no longer reach the
  // manager.
  closing_ = true;
  // Needed when the form is deleted directly; ShowCustomizingForm has already cleared the pointer
  // on its own path.
  if (g_customizingForm == this) g_customizingForm = nullptr;
  // Its entries act on this form.
  if (TdxBarDesignMenu* menu = OpenDesignMenu()) menu->CloseMenu();
  BeforeDestruction();
}

TTabSheet* TdxBarCustomizingForm::AddPage(const String& Caption) {
  auto* page = new TTabSheet(this);
  page->SetCaption(Caption);
  page->SetPageControl(PageControl);
  return page;
}

void TdxBarCustomizingForm::WMActivate(TMessage& Message) {
  const bool active = LOWORD(Message.WParam) != WA_INACTIVE;
  // Handed on by the disabled owner form, which stays the active window: taking the focus here
  // would activate this form, and the owner would take it back, again and again.
  const bool handedOn = active && HandleAllocated() && GetActiveWindow() != Handle();
  if (!handedOn) inherited::Dispatch(Message);
  if (closing_ || manager_->IsDestroying()) return;
  // The owner's caption is painted active or inactive together with this form, although the owner
  // is disabled.
  TCustomForm* owner = manager_->ParentForm();
  // The owner form may be on its way out, its window part gone.
  if (owner && !owner->ComponentState().Contains(csDestroying) && owner->HandleAllocated())
    SendMessage(owner->Handle(), WM_NCACTIVATE, active, 0);
  // Bars may have changed while the user was elsewhere, so the page in front is brought up to
  // date, but not while a bar control is active.
  if (active && !ActiveBarControl()) RefreshPage();
}

// Handles only the pages whose state can go stale unnoticed; the command and option pages are
// refreshed through ItemsChanged and RefreshOptions.
void TdxBarCustomizingForm::RefreshPage() {
  TTabSheet* page = PageControl->ActivePage();
  if (page == TabSheet1)
    UpdateBarButtons();
  else if (page == TabSheet4)
    RefreshAllCommands();
  else if (page == TabSheet5)
    UpdateGroupButtons();
}

void TdxBarCustomizingForm::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Replaces the inherited styles instead of adding to them, so style bits set by the base class
  // are lost here.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU;
  Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  TCustomForm* owner = manager_->ParentForm();
  // As an owned window the form stays above the manager's form and is destroyed with it, which is
  // why ShowCustomizingForm may find it without a handle.
  if (owner && !owner->ComponentState().Contains(csDestroying) && owner->HandleAllocated())
    Params.WndParent = owner->Handle();
}

void TdxBarCustomizingForm::BuildToolbarsPage() {
  LabelToobars = Place(new TLabel(this), TabSheet1, 8, 8, 200, 16, LoadResString(dxSBAR_TOOLBARS));
  BarsListBox = Place(new TdxBarToolbarsListBox(this, manager_), TabSheet1, 8, 26, 220, 200);
  BarsListBox->SetItemHeight(Canvas()->TextHeight(u"0") + 2);
  LabelToobars->SetFocusControl(BarsListBox);
  BarsListBox->OnClick = [this](TObject*) { UpdateBarButtons(); };
  BBarNew = Place(new TButton(this), TabSheet1, 238, 26, 100, 23, LoadResString(dxSBAR_TNEW));
  BBarRename = Place(new TButton(this), TabSheet1, 238, 55, 100, 23, LoadResString(dxSBAR_TRENAME));
  BBarDelete = Place(new TButton(this), TabSheet1, 238, 84, 100, 23, LoadResString(dxSBAR_TDELETE));
  BBarReset = Place(new TButton(this), TabSheet1, 238, 113, 100, 23, LoadResString(dxSBAR_TRESET));
  BBarNew->OnClick = [this](TObject*) { NewToolbar(); };
  BBarRename->OnClick = [this](TObject*) { RenameToolbar(); };
  BBarDelete->OnClick = [this](TObject*) { DeleteToolbar(); };
  BBarReset->OnClick = [this](TObject*) {
    if (TdxBar* bar = SelectedBar()) manager_->ConfirmBarReset(bar);
  };
  // Resetting is offered only at run time, and only if the manager is able to reset.
  BBarReset->SetVisible(!manager_->IsDesigning() && manager_->CanReset());
}

void TdxBarCustomizingForm::BuildCommandsPage() {
  LabelCategories = Place(new TLabel(this), TabSheet2, 8, 8, 120, 16, LoadResString(dxSBAR_CATEGORIES));
  LCategories = Place(new TListBox(this), TabSheet2, 8, 26, 120, 170);
  LabelCategories->SetFocusControl(LCategories);
  LabelCommands = Place(new TLabel(this), TabSheet2, 136, 8, 200, 16, LoadResString(dxSBAR_COMMANDS));
  LCommands = Place(new TdxBarCommandsListBox(this, manager_), TabSheet2, 136, 26, 202, 170);
  LabelCommands->SetFocusControl(LCommands);
  LabelDescription = Place(new TLabel(this), TabSheet2, 8, 202, 330, 16, LoadResString(dxSBAR_DESCRIPTION));
  DescriptionLabel = Place(new TLabel(this), TabSheet2, 8, 218, 330, 16);
  DescriptionLabel->SetWordWrap(true);
  LCategories->OnClick = [this](TObject*) { RefreshCommands(); };
  BuildDesignTimeCommands();
  // Entering the list by keyboard selects the first command if none is selected. The click handler
  // is then called directly, since setting the index does not raise it.
  LCommands->OnEnter = [this](TObject*) {
    if (LCommands->ItemIndex() >= 0 || LCommands->Count() == 0) return;
    LCommands->SetItemIndex(0);
    LCommands->OnClick(LCommands);
  };
  LCommands->OnClick = [this](TObject*) {
    int index = LCommands->ItemIndex();
    DescriptionLabel->SetCaption(index >= 0 ? LCommands->Commands(index)->Description() : String());
    // Selecting in this list takes the selection away from whatever the manager had selected.
    manager_->SetSelectedItem(nullptr);
  };
}

// The items are measured in the manager's font, and the form's font is put back afterwards because
// the other measurements use the same canvas. The four text resources must have consecutive ids.
int TdxBarCustomizingForm::AnimationBoxWidth() {
  int widest = 0;
  Canvas()->Font()->Assign(manager_->Font());
  for (int i = 0; i < 4; ++i) widest = std::max(widest, Canvas()->TextWidth(LoadResString(dxSBAR_MENUANIM1 + i)));
  Canvas()->Font()->Assign(Font());
  return widest + 54;
}

void TdxBarCustomizingForm::ManagerFontChanged() {
  if (!manager_) return;
  const int width = AnimationBoxWidth();
  // The Build methods create these boxes one after the other, so either can still be null when the
  // font changes.
  for (TComboBox* box : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx})
    if (box) box->SetWidth(width);
}

// Called once for each option panel, so the form holds two sets of the same controls;
// RefreshOptions writes the manager's values to both.
TdxBarCustomizingForm::TDisplayOptions TdxBarCustomizingForm::AddDisplayOptions(TPanel* Panel, int Top) {
  TDisplayOptions options{};
  options.LargeIcons = NewCheckBox(this, Panel, Top, dxSBAR_LARGEICONS);
  options.Hint1 = NewCheckBox(this, Panel, Top + 22, dxSBAR_HINTOPT1);
  options.Hint2 = NewCheckBox(this, Panel, Top + 44, dxSBAR_HINTOPT2);
  String label = LoadResString(dxSBAR_MENUANIMATIONS);
  auto* animationsLabel = Place(new TLabel(this), Panel, 8, Top + 70, 150, 16, label);
  // The box is placed right of the label, but not left of 120: a label 100 wide gives 118 and so
  // 120, one 150 wide gives 168.
  int left = std::max(8 + Canvas()->TextWidth(StripAccelerators(label)) + 10, 120);
  options.Animations = Place(new TComboBox(this), Panel, left, Top + 66, AnimationBoxWidth(), 21);
  options.Animations->SetStyle(csDropDownList);
  for (int i = 0; i < 4; ++i) options.Animations->Items()->Add(LoadResString(dxSBAR_MENUANIM1 + i));
  animationsLabel->SetFocusControl(options.Animations);
  // The handlers capture a copy of the struct, so they may be assigned only after all four
  // pointers are set. The refreshingOptions_ test keeps values written by RefreshOptions from
  // being sent back to the manager.
  options.LargeIcons->OnClick = [this, options](TObject*) {
    if (!refreshingOptions_) manager_->SetLargeIcons(options.LargeIcons->Checked());
  };
  options.Hint1->OnClick = [this, options](TObject*) {
    if (refreshingOptions_) return;
    manager_->SetShowHint(options.Hint1->Checked());
    // Whether the shortcut hint can be chosen depends on this value, and the twin check box on the
    // other panel has to follow.
    RefreshOptions();
  };
  options.Hint2->OnClick = [this, options](TObject*) {
    if (!refreshingOptions_) manager_->SetShowShortCutInHint(options.Hint2->Checked());
  };
  options.Animations->OnChange = [this, options](TObject*) {
    // The position in the list is used as the enumeration value, so the order of the texts must
    // match TdxBarMenuAnimations. An index of -1 is not passed on.
    if (!refreshingOptions_ && options.Animations->ItemIndex() >= 0)
      manager_->SetMenuAnimations(static_cast<TdxBarMenuAnimations>(options.Animations->ItemIndex()));
  };
  return options;
}

void TdxBarCustomizingForm::BuildOptionsPage() {
  // Both panels cover the same area of the page; RefreshOptions shows the one that fits the
  // manager's style.
  StandardOptionsPanel = Place(new TPanel(this), TabSheet3, 0, 0, 346, 236);
  EnhancedOptionsPanel = Place(new TPanel(this), TabSheet3, 0, 0, 346, 236);
  for (TPanel* panel : {StandardOptionsPanel, EnhancedOptionsPanel}) panel->SetBevelOuter(bvNone);
  TDisplayOptions standard = AddDisplayOptions(StandardOptionsPanel, 8);
  CBLargeIcons = standard.LargeIcons;
  CBHint1 = standard.Hint1;
  CBHint2 = standard.Hint2;
  ComboBoxMenuAnimations = standard.Animations;

  Place(new TLabel(this), EnhancedOptionsPanel, 8, 4, 330, 16, LoadResString(dxSBAR_PERSMENUSANDTOOLBARS));
  CBMenusShowRecentItemsFirst = NewCheckBox(this, EnhancedOptionsPanel, 24, dxSBAR_MENUSSHOWRECENTITEMS);
  CBShowFullMenusAfterDelay = NewCheckBox(this, EnhancedOptionsPanel, 46, dxSBAR_SHOWFULLMENUSAFTERDELAY);
  String reset = LoadResString(dxSBAR_RESETUSAGEDATA);
  BResetUsageData = Place(new TButton(this), EnhancedOptionsPanel, 8, 70,
                          Canvas()->TextWidth(StripAccelerators(reset)) + 17, 23, reset);
  Place(new TLabel(this), EnhancedOptionsPanel, 8, 100, 330, 16, LoadResString(dxSBAR_OTHEROPTIONS));
  TDisplayOptions enhanced = AddDisplayOptions(EnhancedOptionsPanel, 120);
  CBLargeIconsEx = enhanced.LargeIcons;
  CBHint1Ex = enhanced.Hint1;
  CBHint2Ex = enhanced.Hint2;
  ComboBoxMenuAnimationsEx = enhanced.Animations;
  CBMenusShowRecentItemsFirst->OnClick = [this](TObject*) {
    if (refreshingOptions_) return;
    manager_->SetMenusShowRecentItemsFirst(CBMenusShowRecentItemsFirst->Checked());
    // Refreshes the enabled state of the delay option, which applies only while recent items are
    // shown first.
    RefreshOptions();
  };
  CBShowFullMenusAfterDelay->OnClick = [this](TObject*) {
    if (!refreshingOptions_) manager_->SetShowFullMenusAfterDelay(CBShowFullMenusAfterDelay->Checked());
  };
  BResetUsageData->OnClick = [this](TObject*) { manager_->ConfirmResetUsageData(); };
}

// --- Refreshing ---

void TdxBarCustomizingForm::RefreshBars() {
  TStrings* items = BarsListBox->Items();
  items->BeginUpdate();
  items->Clear();
  int firstVisible = -1;
  for (int i = 0; i < manager_->Bars()->Count(); ++i) {
    TdxBar* bar = manager_->Bars()->Items(i);
    // Hidden bars are offered at design time only, so a position in this list need not equal the
    // bar's index in the manager.
    if (bar->Hidden() && !manager_->IsDesigning()) continue;
    items->AddObject(bar->Caption(), bar);
    if (firstVisible < 0 && bar->Visible()) firstVisible = items->Count() - 1;
  }
  items->EndUpdate();
  // Selects the first visible bar, otherwise the first entry, and nothing if the list is empty.
  BarsListBox->SetItemIndex(firstVisible >= 0 ? firstVisible : (items->Count() > 0 ? 0 : -1));
  UpdateBarButtons();
}

TdxBar* TdxBarCustomizingForm::SelectedBar() {
  int index = BarsListBox->ItemIndex();
  return index >= 0 ? BarsListBox->Bars(index) : nullptr;
}

void TdxBarCustomizingForm::UpdateBarButtons() {
  TdxBar* bar = SelectedBar();
  bool designing = manager_->IsDesigning();
  // At run time predefined bars can be neither renamed nor deleted; at design time every selected
  // bar can be.
  bool renamable = bar && (designing || !bar->IsPredefined());
  BBarRename->SetEnabled(renamable);
  BBarDelete->SetEnabled(renamable && (designing || bar->CanBeListed()));
  BBarReset->SetEnabled(bar && bar->IsPredefined() && bar->AllowReset());
}

// Called for new bars as well as changed ones. A bar found in the list is updated in place; an
// unlisted one is inserted if it belongs to this manager and may be shown.
void TdxBarCustomizingForm::BarChanged(TdxBar* Bar) {
  TStrings* items = BarsListBox->Items();
  const int index = items->IndexOfObject(Bar);
  if (index >= 0) {
    if (items->Strings(index) != Bar->Caption()) {
      // The list box puts a new text in by deleting and inserting the entry, which drops the selection.
      const int selected = BarsListBox->ItemIndex();
      items->SetStrings(index, Bar->Caption());
      BarsListBox->SetItemIndex(selected);
    }
    BarsListBox->Invalidate();
  } else if (Bar->BarManager() == manager_ && (!Bar->Hidden() || manager_->IsDesigning())) {
    // A bar the program or a loaded layout added while the form is open: listed in the manager's
    // order, so that the user can switch it off here like the others.
    int position = 0;
    // Counts only the earlier bars that are listed. For a bar with index 3 and one unlisted bar
    // before it, the position is 2.
    for (int i = 0; i < Bar->Index(); ++i)
      if (items->IndexOfObject(manager_->Bars()->Items(i)) >= 0) ++position;
    const int selected = BarsListBox->ItemIndex();
    items->InsertObject(position, Bar->Caption(), Bar);
    // An insertion at or before the selected entry moves that entry down by one, so the index
    // follows to keep the same bar selected.
    if (selected >= position) BarsListBox->SetItemIndex(selected + 1);
  }
  UpdateBarButtons();
}

void TdxBarCustomizingForm::BarFreed(TdxBar* Bar) {
  TStrings* items = BarsListBox->Items();
  const int index = items->IndexOfObject(Bar);
  // A bar without an entry, such as one DeleteToolbar has already taken out of the list, needs
  // nothing done.
  if (index < 0) return;
  const int selected = BarsListBox->ItemIndex();
  items->Delete(index);
  // If the last entry goes, the selection falls back to the new last one, or to -1 when the list
  // is now empty.
  if (selected >= index) BarsListBox->SetItemIndex(std::min(selected, items->Count() - 1));
  UpdateBarButtons();
}

int TdxBarCustomizingForm::SelectedCategory() {
  int index = LCategories->ItemIndex();
  // The object is the category number itself stored in the pointer, not an address, and must not
  // be dereferenced. Without a selection the result is -1.
  return index >= 0 ? static_cast<int>(reinterpret_cast<intptr_t>(LCategories->Items()->Objects(index))) : -1;
}

void TdxBarCustomizingForm::RefreshCategories() { FillCategories(0); }

void TdxBarCustomizingForm::RefreshCommands() {
  // The position is kept, not the command: after the refill a different command may be selected.
  int keep = LCommands->ItemIndex();
  TStrings* items = LCommands->Items();
  items->BeginUpdate();
  items->Clear();
  int category = SelectedCategory();
  if (category >= 0)
    for (TdxBarItem* item : manager_->GetItemsByCategory(category))
      if (manager_->IsDesigning() || (item->IsVisible() && !item->HiddenInCustomizing()))
        items->AddObject(item->Caption(), item);
  items->EndUpdate();
  // With position 7 kept and 5 commands left, the selection becomes 4; with none left it becomes
  // -1.
  if (keep >= items->Count()) keep = items->Count() - 1;
  LCommands->SetItemIndex(keep);
  DescriptionLabel->SetCaption(String());
}

void TdxBarCustomizingForm::RefreshOptions() {
  bool standard = manager_->Style() == bmsStandard;
  StandardOptionsPanel->SetVisible(standard);
  EnhancedOptionsPanel->SetVisible(!standard);
  // Set while the controls are written, because changing a check box from code raises its click
  // handler, which would call the manager again.
  refreshingOptions_ = true;
  for (TCheckBox* box : {CBLargeIcons, CBLargeIconsEx}) box->SetChecked(manager_->LargeIcons());
  for (TCheckBox* box : {CBHint1, CBHint1Ex}) box->SetChecked(manager_->ShowHint());
  for (TCheckBox* box : {CBHint2, CBHint2Ex}) box->SetChecked(manager_->ShowShortCutInHint());
  for (TComboBox* box : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx})
    box->SetItemIndex(static_cast<int>(manager_->MenuAnimations()));
  CBMenusShowRecentItemsFirst->SetChecked(manager_->MenusShowRecentItemsFirst());
  CBShowFullMenusAfterDelay->SetChecked(manager_->ShowFullMenusAfterDelay());
  CBShowFullMenusAfterDelay->SetEnabled(manager_->MenusShowRecentItemsFirst());
  CBHint2Ex->SetEnabled(manager_->ShowHint());
  refreshingOptions_ = false;
}

// --- Toolbar commands ---

String TdxBarCustomizingForm::ProposeToolbarName(const TdxBarManager* Manager) {
  // Takes the lowest free number: with 1 and 3 in use the result ends in 2. The search ends
  // because the manager has a finite number of bars.
  String prefix = LoadResString(dxSBAR_NEWTOOLBARNAME);
  for (int n = 1;; ++n) {
    String name = prefix + IntToStr(n);
    if (!Manager->BarByName(name)) return name;
  }
}

void TdxBarCustomizingForm::NewToolbar() {
  String name = ProposeToolbarName(manager_);
  // Nothing has been created yet, so cancelling the name editor leaves no trace.
  if (!ExecuteNameEditor(name, nkToolbar, nmNew, nullptr, manager_, Font())) return;
  RECT form;
  GetWindowRect(Handle(), &form);
  RECT work = GetWorkAreaAt(POINT{form.left, form.top});
  TdxBar* bar = manager_->Bars()->Add();
  bar->SetBarName(name);
  bar->SetCaption(name);
  bar->SetDockingStyle(dsNone);
  // The new bar floats 50 pixels left of the form's left edge. With the work area starting at 0, a
  // form at 300 gives 250; one at 30 would give -20, so the bar goes 10 pixels right of the form
  // instead.
  bar->SetFloatLeft(form.left - 50 < work.left ? form.right + 10 : form.left - 50);
  bar->SetFloatTop(form.top < work.top ? work.top + 10 : form.top);
  // Shown last, when its name, docking style and position are set, so that it does not appear
  // elsewhere first.
  bar->SetVisible(true);
  // Its caption has listed it already.
  if (BarsListBox->Items()->IndexOfObject(bar) < 0) BarsListBox->Items()->AddObject(name, bar);
  BarsListBox->SetItemIndex(BarsListBox->Items()->IndexOfObject(bar));
  UpdateBarButtons();
}

void TdxBarCustomizingForm::RenameToolbar() {
  TdxBar* bar = SelectedBar();
  if (!bar) return;
  String name = bar->Caption();
  if (!ExecuteNameEditor(name, nkToolbar, nmRename, bar, manager_, Font())) return;
  bar->SetCaption(name);
  BarChanged(bar);
}

void TdxBarCustomizingForm::DeleteToolbar() {
  int index = BarsListBox->ItemIndex();
  if (index < 0) return;
  String question = Format(LoadResString(dxSBAR_WANTTODELETETOOLBAR), {BarsListBox->Items()->Strings(index)});
  if (Application->MessageBox(question, Application->Title(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  // The bar is fetched before its entry is deleted, since the entry is what leads to it. The entry
  // goes before the bar does, so the list does not hold a pointer to a freed bar.
  TdxBar* bar = BarsListBox->Bars(index);
  BarsListBox->Items()->Delete(index);
  BarsListBox->SetItemIndex(std::min(index, BarsListBox->Count() - 1));
  bar->SetIndex(manager_->Bars()->Count() - 1);
  delete bar;
  UpdateBarButtons();
}

void TdxBarCustomizingForm::AddCommand() {
  TdxBarItem* item = ExecuteItemAddEditor(manager_, SelectedCategory(), Font());
  if (!item) return;
  // The editor may have put the command into another category than the selected one. That category
  // is selected first, so that the refill below lists the new command and it can be found.
  for (int i = 0; i < LCategories->Count(); ++i)
    if (reinterpret_cast<intptr_t>(LCategories->Items()->Objects(i)) == item->Category()) LCategories->SetItemIndex(i);
  ItemsChanged();
  LCommands->SetItemIndex(LCommands->Items()->IndexOfObject(item));
}

// --- Entry points ---

TdxBarCustomizingForm* GetCustomizingForm() { return g_customizingForm; }

// Opening while a form exists does nothing, even for another manager, and closing is ignored
// unless the form belongs to the given manager.
void ShowCustomizingForm(TdxBarManager* Manager, bool Show) {
  if (Show) {
    if (g_customizingForm) return;
    Manager->DoShowCustomizingForm();
    DisableManagerForms(false);
    g_customizingForm = new TdxBarCustomizingForm(Manager);
    g_customizingForm->Show();
    return;
  }
  TdxBarCustomizingForm* form = g_customizingForm;
  if (!form || form->BarManager() != Manager) return;
  // Cleared before anything is torn down, so that change notifications arriving from here on no
  // longer reach the form.
  g_customizingForm = nullptr;
  // The owner forms are enabled before this form is hidden; otherwise Windows would find no
  // enabled window of theirs to activate and could bring another application to the front.
  DisableManagerForms(true);
  FreeSubMenuEditor();
  // The form may be closing from one of its own handlers: it goes once they have returned. Its
  // window is gone when the owner form's went first.
  if (!form->HandleAllocated()) {
    delete form;
  } else {
    form->Hide();
    // Release defers the deletion through a posted message, which needs a window handle; without
    // one the form is deleted directly above.
    form->Release();
  }
  Manager->DoHideCustomizingForm();
}

void CustomizingFormOptionsChanged() {
  if (g_customizingForm) g_customizingForm->RefreshOptions();
}

void TdxBarCustomizingForm::StyleChanged() {
  RefreshOptions();
  // Below the last command the list shows the colour the entries are drawn on.
  LCommands->SetColor(manager_->Style() == bmsFlat ? clWindow : clBtnFace);
  LCommands->Invalidate();
}

// For a change within one command a repaint is enough, because DrawItem reads the caption from the
// command and not from the list's text. Changes to the set of commands go through ItemsChanged.
void TdxBarCustomizingForm::ItemChanged() {
  LCommands->Invalidate();
  TdxBarItem* selected = SelectedCommand();
  DescriptionLabel->SetCaption(selected ? selected->Description() : String());
  if (manager_->IsDesigning()) LAllCommands->RefreshWidths();
}

void CustomizingFormStyleChanged() {
  if (g_customizingForm) g_customizingForm->StyleChanged();
}

void CustomizingFormItemChanged() {
  if (g_customizingForm) g_customizingForm->ItemChanged();
}

void CustomizingFormBarChanged(TdxBar* Bar) {
  if (g_customizingForm) g_customizingForm->BarChanged(Bar);
}

void CustomizingFormBarFreed(TdxBar* Bar) {
  if (g_customizingForm) g_customizingForm->BarFreed(Bar);
}

void CustomizingFormManagerFontChanged(TdxBarManager* Manager) {
  // The animation boxes are measured in the font of the form's own manager, so other managers'
  // fonts do not matter.
  if (g_customizingForm && g_customizingForm->BarManager() == Manager) g_customizingForm->ManagerFontChanged();
}

void TdxBarCustomizingForm::ItemsChanged() {
  // While commands are being deleted the refresh is held back, so the lists are not refilled in
  // the middle of it.
  if (deletingCommands_) return;
  RefreshCommands();
  // The command still selected keeps its description.
  TdxBarItem* selected = SelectedCommand();
  DescriptionLabel->SetCaption(selected ? selected->Description() : String());
  RefreshAllCommands();
}

void CustomizingFormFollowOwnerForm(TdxBarManager* Manager, UINT Flags) {
  TdxBarCustomizingForm* form = g_customizingForm;
  if (!form || form->BarManager() != Manager || !Manager->IsCustomizing() || !form->HandleAllocated()) return;
  // Shown without activation, so that the form reappearing with its owner does not take the focus.
  // The flags are the SWP_ bits of the owner's position change; without a show or hide bit nothing
  // happens.
  if (Flags & SWP_SHOWWINDOW) ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  if (Flags & SWP_HIDEWINDOW) ShowWindow(form->Handle(), SW_HIDE);
}

void CustomizingFormItemsChanged() {
  if (g_customizingForm) g_customizingForm->ItemsChanged();
}
