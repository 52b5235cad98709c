// A shown main menu bar at the top whose one entry opens a menu of buttons, for tests that need a
// menu open.
#pragma once

#include <initializer_list>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarSubItem.h"

// A sub item with the caption in the first category, owned by Owner, appended to Links.
inline TdxBarSubItem* AddSubItemTo(TdxBarItemLinks* Links, TComponent* Owner, const String& Caption) {
  auto* item = new TdxBarSubItem(Owner);
  item->SetCaption(Caption);
  item->SetCategory(0);
  Links->Add()->SetItem(item);
  return item;
}

// The entry's sub item, owned by Owner, on Bar (shown by the caller).
inline TdxBarSubItem* AddMenuEntry(TdxBar* Bar, TComponent* Owner, const String& Caption,
                                   std::initializer_list<const char16_t*> Entries) {
  auto* entry = new TdxBarSubItem(Owner);
  entry->SetCaption(Caption);
  Bar->ItemLinks()->Add()->SetItem(entry);
  for (const char16_t* caption : Entries) {
    auto* button = new TdxBarButton(Owner);
    button->SetCaption(caption);
    entry->ItemLinks()->Add()->SetItem(button);
  }
  return entry;
}
