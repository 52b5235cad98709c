// What tests of MDI forms read off the parent's main menu bar: the entries shown, the child's icon
// entry and its menu, the caption buttons; and a one-colour icon to tell children apart on pixels.
#pragma once

#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarSystemMenu.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Objects.h"

// A 16 x 16 icon of one colour; the caller destroys it.
inline HICON SolidIcon(COLORREF Color) {
  std::vector<uint32_t> pixels(16 * 16, (GetRValue(Color) << 16) | (GetGValue(Color) << 8) | GetBValue(Color));
  std::vector<uint8_t> mask(2 * 16, 0);
  ICONINFO info;
  info.hbmColor = CreateBitmap(16, 16, 1, 32, pixels.data());
  info.hbmMask = CreateBitmap(16, 16, 1, 1, mask.data());
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return icon;
}

// The main menu bar's entries as shown: "[icon]" for a child's system-menu entry.
inline std::vector<String> ShownMainMenu(TdxBarManager* Manager) {
  std::vector<String> captions;
  for (TdxBarItemLink* link : Manager->MainMenuBar()->ItemLinks()->CanVisibleItems())
    captions.push_back(IsSystemMenuItem(link->Item()) ? String(u"[icon]") : link->Item()->Caption());
  return captions;
}

inline TdxBarItemLink* IconLink(TdxBarManager* Manager) { return Manager->MainMenuBar()->ItemLinks()->Items(0); }
inline TSystemMenuSubItem* IconItem(TdxBarManager* Manager) {
  return dynamic_cast<TSystemMenuSubItem*>(IconLink(Manager)->Item());
}

// The link of the icon's (open) menu with the caption, or none.
inline TdxBarItemLink* SystemMenuEntry(TdxBarManager* Manager, const String& Caption) {
  for (TdxBarItemLink* link : IconItem(Manager)->ItemLinks()->CanVisibleItems())
    if (link->Item()->Caption() == Caption) return link;
  return nullptr;
}

// The screen rectangle of one of the main menu bar's MDI caption buttons (minimize, restore, close).
inline RECT MDICaptionButton(TdxBarManager* Manager, int Index) {
  auto* bar = static_cast<TdxBarControl*>(Manager->MainMenuBar()->Control());
  RECT r = bar->GetMDIButtonRect(Index);
  const POINT origin = bar->ClientToScreen(POINT{0, 0});
  OffsetRect(&r, origin.x, origin.y);
  return r;
}
