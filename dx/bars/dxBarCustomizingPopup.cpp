/*
 * Builds and runs the menu that edits one item link while its bar is being customized: reset,
 * delete, caption, paint style, group start and, at design time, visibility and recent use.
 * ShowCustomizingPopup closes an open menu, creates a new one, has Prepare load the link's state
 * into the entries and only then shows it. The constructor creates the entries, and a table
 * indexed by tag lets Prepare find them again. The handlers write the choices straight to the
 * link, which they reach through a shared life reference.
 */
#include "dx/bars/dxBarCustomizingPopup.h"

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarEdit.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/StringTable.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarCustomizingPopup)

namespace {

// Set by the constructor and cleared by the destructor; null while no menu is open.
TdxBarCustomizingPopup* g_openCustomizingPopup = nullptr;
// The paint-style entries share one check group.
constexpr int kPaintStyleGroup = -1000;

bool CanChangePaintStyle(const TdxBarItem* Item) { return dynamic_cast<const TdxBarButton*>(Item) != nullptr; }

}  // namespace

TdxBarCustomizingPopup* OpenCustomizingPopup() { return g_openCustomizingPopup; }

TdxBarCustomizingPopup::TdxBarCustomizingPopup(TdxBarManager* Manager) : TdxBarLinksPopup(Manager) {
  SetAnimate(false);
  AddEntryButton(ceReset, dxSBAR_POPUPMENUEDITOR_RESET, false, false);
  AddEntryButton(ceDelete, dxSBAR_POPUPMENUEDITOR_DELETE, false, false);
  auto* name = new TdxBarEdit(Manager->ParentForm());
  name->SetCaption(LoadResString(dxSBAR_POPUPMENUEDITOR_NAME));
  name->SetTag(ceName);
  AddEntry(name, true);
  entries_[ceName] = name;
  // The order is fixed: entry i gets the tag ceDefaultStyle + i, and Prepare checks the entry
  // whose position equals the link's paint style value.
  static constexpr int kStyleTexts[] = {dxSBAR_POPUPMENUEDITOR_DEFAULTSTYLE, dxSBAR_POPUPMENUEDITOR_TEXTONLYALWAYS,
                                        dxSBAR_POPUPMENUEDITOR_TEXTONLYINMENUS, dxSBAR_POPUPMENUEDITOR_IMAGEANDTEXT};
  for (int i = 0; i < 4; ++i)
    AddEntryButton(static_cast<TEntry>(ceDefaultStyle + i), kStyleTexts[i], i == 0, true)
        ->SetGroupIndex(kPaintStyleGroup);
  AddEntryButton(ceBeginGroup, dxSBAR_POPUPMENUEDITOR_BEGINGROUP, true, true);
  // Entries not created here have no button in the table, so Prepare tests these two for null
  // before using them.
  if (Manager->IsDesigning()) {
    AddEntryButton(ceVisible, dxSBAR_POPUPMENUEDITOR_VISIBLE, false, true);
    if (Manager->Style() != bmsStandard)
      AddEntryButton(ceMostRecentlyUsed, dxSBAR_POPUPMENUEDITOR_MOSTRECENTLYUSED, false, true);
  }
  g_openCustomizingPopup = this;
}

TdxBarCustomizingPopup::~TdxBarCustomizingPopup() {
  // A menu destroyed after a newer one has registered leaves the newer one's pointer alone.
  if (g_openCustomizingPopup == this) g_openCustomizingPopup = nullptr;
  // At design time the right click that opened the menu selected the link on its bar: closing the
  // menu gives that selection up (the designer's own selection takes over).
  TdxBarItemLink* link = Link();
  TdxBarManager* manager = link ? link->BarManager() : nullptr;
  if (!manager || manager->IsDestroying() || !manager->IsDesigning()) return;
  TCustomdxBarControl* bar = link->Owner() ? link->Owner()->BarControl() : nullptr;
  // If another control has been selected on the bar in the meantime, that selection is kept.
  if (!bar || !link->Control() || bar->SelectedControl() != link->Control()) return;
  manager->SetSelectedItem(nullptr);
  bar->SetSelectedControl(nullptr);
}

TdxBarButton* TdxBarCustomizingPopup::AddEntryButton(TEntry Tag, int TextId, bool BeginGroup, bool Check) {
  TdxBarButton* button = AddButton(LoadResString(TextId), BeginGroup);
  button->SetTag(Tag);
  if (Check) button->SetButtonStyle(bsChecked);
  entries_[Tag] = button;
  return button;
}

TdxBarItem* TdxBarCustomizingPopup::Entry(TEntry Tag) const { return entries_[Tag]; }

// Link must not be null. Call this before the menu is shown, as it sets both the entries' states
// and their handlers.
void TdxBarCustomizingPopup::Prepare(TdxBarItemLink* Link) {
  link_ = Link->LifeRef();
  auto* name = static_cast<TdxBarEdit*>(entries_[ceName]);
  name->SetText(Link->Caption());
  // The handlers run after the menu has closed and freed this window: they hold the link only,
  // and do nothing once the program has freed it.
  auto life = link_;
  name->OnChange = [life](TObject* Sender) {
    TdxBarItemLink* link = *life;
    if (!link) return;
    const String& text = static_cast<TdxBarEdit*>(Sender)->Text();
    if (!text.empty()) {
      link->SetUserCaption(text);
      return;
    }
    // A blank caption is refused: the link keeps its old one, and an open menu is closed before
    // the message box appears.
    if (TdxBarCustomizingPopup* open = OpenCustomizingPopup()) open->CloseMenu();
    Application->MessageBox(LoadResString(dxSBAR_COMMANDNAMECANNOTBEBLANK), Application->Title(),
                            MB_OK | MB_ICONERROR);
  };
  bool styled = CanChangePaintStyle(Link->Item());
  // An item that is not a button shows the default style checked, with all four style entries
  // disabled.
  TdxBarPaintStyle style = styled ? Link->PaintStyle() : psStandard;
  for (int i = 0; i < 4; ++i) {
    auto* entry = static_cast<TdxBarButton*>(entries_[ceDefaultStyle + i]);
    entry->SetEnabled(styled);
    if (static_cast<int>(style) == i) entry->SetDown(true);
  }
  auto* beginGroup = static_cast<TdxBarButton*>(entries_[ceBeginGroup]);
  // The first link on a bar has nothing before it to be separated from.
  beginGroup->SetEnabled(Link->Index() > 0);
  beginGroup->SetDown(Link->BeginGroup());
  if (auto* visible = static_cast<TdxBarButton*>(entries_[ceVisible])) visible->SetDown(Link->Visible());
  if (auto* recent = static_cast<TdxBarButton*>(entries_[ceMostRecentlyUsed])) recent->SetDown(Link->MostRecentlyUsed());
  // One handler serves every entry except the name edit, which has OnChange, and tells them apart
  // by the tag from AddEntryButton.
  for (TdxBarItem* entry : entries_) {
    if (!entry || entry == name) continue;
    entry->OnClick = [life](TObject* Sender) {
      TdxBarItemLink* Link = *life;
      if (!Link) return;
      switch (static_cast<TEntry>(static_cast<TdxBarItem*>(Sender)->Tag())) {
        case ceReset: Link->SetUserDefine({}); break;
        // Nothing may use the link after this; the handler ends right after the switch.
        case ceDelete: delete Link; break;
        case ceDefaultStyle: Link->SetUserPaintStyle(psStandard); break;
        case ceTextOnly: Link->SetUserPaintStyle(psCaption); break;
        case ceTextInMenus: Link->SetUserPaintStyle(psCaptionInMenu); break;
        case ceImageAndText: Link->SetUserPaintStyle(psCaptionGlyph); break;
        // The new value is the opposite of the link's own state, not read from the button.
        case ceBeginGroup: Link->SetBeginGroup(!Link->BeginGroup()); break;
        case ceVisible: Link->SetVisible(!Link->Visible()); break;
        case ceMostRecentlyUsed: Link->SetMostRecentlyUsed(!Link->MostRecentlyUsed()); break;
        case ceName: break;
      }
    };
  }
}

void ShowCustomizingPopup(TdxBarItemLink* Link, POINT ScreenPoint) {
  if (TdxBarCustomizingPopup* open = OpenCustomizingPopup()) open->CloseMenu();
  auto* popup = new TdxBarCustomizingPopup(Link->BarManager());
  popup->SetBounds(ScreenPoint.x, ScreenPoint.y, 0, 0);
  popup->Prepare(Link);
  // Called after Prepare and before Show, so the manager receives the links of a fully set up menu
  // that is not yet on screen.
  Link->BarManager()->DoShowCustomizingPopup(popup->ItemLinks());
  popup->Show();
}
