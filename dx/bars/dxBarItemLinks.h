// Item links: one placement of an item in a bar, sub-menu or popup menu, and the ordered
// collection of one owner's links with its derived lists and recent-use order.
#pragma once

#include <memory>
#include <vector>

#include "dx/bars/dxBarServices.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Set.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Menus.h"

class TBitmap;
class TdxBarItem;
class TCustomdxBarControl;
class TdxBarItemControl;
class TdxBarItemLinks;
class TdxBarManager;

TRENVIK_ENUM(TdxBarUserDefine, udCaption, udGlyph, udPaintStyle, udWidth);
using TdxBarUserDefines = Set<TdxBarUserDefine>;

class TdxBarItemLink : public TCollectionItem {
  TRENVIK_CLASS(TdxBarItemLink, TCollectionItem);

 public:
  explicit TdxBarItemLink(TCollection* Collection);
  ~TdxBarItemLink() override;
  void Assign(TPersistent* Source) override;

  TdxBarItemLinks* Owner() const;
  TdxBarManager* BarManager() const;
  // Reads the link until it is freed, none after: for handlers that outlive the menu they came
  // from (a customizing menu's entries, quick-customizing entries).
  std::shared_ptr<TdxBarItemLink* const> LifeRef();

  // The first shown link never begins a group; a hidden link's separator moves to the next shown one.
  bool BeginGroup() const;
  void SetBeginGroup(bool Value);
  TdxBarItem* Item() const { return item_; }
  // Frees the link for none; raises 39009 for an item that contains the sub item owning the links.
  void SetItem(TdxBarItem* Value);
  bool MostRecentlyUsed() const { return mostRecentlyUsed_; }
  void SetMostRecentlyUsed(bool Value);
  const String& UserCaption() const { return userCaption_; }
  void SetUserCaption(const String& Value);
  TdxBarUserDefines UserDefine() const { return userDefine_; }
  // Removing a flag clears the user value it marks.
  void SetUserDefine(TdxBarUserDefines Value);
  // The link's own glyph; assigning it (or drawing on it) adds udGlyph.
  TBitmap* UserGlyph() const { return userGlyph_.get(); }
  void SetUserGlyph(TBitmap* Value);
  TdxBarPaintStyle UserPaintStyle() const { return userPaintStyle_; }
  void SetUserPaintStyle(TdxBarPaintStyle Value);
  int UserWidth() const { return userWidth_; }
  void SetUserWidth(int Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);

  // What the controls show.
  String Caption() const;
  TBitmap* Glyph() const;
  TdxBarPaintStyle PaintStyle() const;

  TdxBarItemControl* Control() const { return control_; }
  // Where the bar window put the control (empty while not laid out).
  const RECT& ItemRect() const { return itemRect_; }
  void SetItemRect(const RECT& Value) { itemRect_ = Value; }
  // Makes the control of the class registered for the item's class (none when unregistered).
  void CreateControl();
  void DestroyControl();
  int UseCount() const { return useCount_; }
  void SetUseCount(int Value) { useCount_ = Value; }
  // Usage read from a stored layout, settled by SettleLoadedUsage.
  void SetLoadedUseCount(int Value) { loadedUseCount_ = Value; }
  void SetLoadedRecentIndex(int Value) { recentIndex_ = Value; }
  // The position in the recency list (kept aside while outside a collection).
  int RecentIndex() const;
  void SetRecentIndex(int Value);
  bool LoadedVisible() const { return loadedVisible_; }
  void SetLoadedVisible(bool Value) { loadedVisible_ = Value; }
  // None once that link is freed (a toolbar link the program frees while its copy is shown).
  TdxBarItemLink* ContainerLink() const { return containerLink_ ? *containerLink_ : nullptr; }
  void SetContainerLink(TdxBarItemLink* Value) { containerLink_ = Value ? Value->LifeRef() : nullptr; }
  // A container item's link stands aside while its menu shows the entries it generated.
  bool Replaced() const { return replaced_; }
  void SetReplaced(bool Value);
  int AvailableIndex() const;
  int CanVisibleIndex() const;
  int VisibleIndex() const;

  void MoveToFront(bool IncrementUse);
  // Moves a shown link of a visible item to the front, and its parent's link after it.
  void BringToFront(bool IncrementUse);
  void SendToBack();
  void ResetUsage();
  // A click counts a use on the container's link (and the link itself).
  void CountClick();

 private:
  friend class TdxBarItemLinks;
  void Changed();
  // A user value changed how the link shows: the window showing it lays its links out again.
  void LookChanged();
  void UserGlyphChanged();

  TdxBarItem* item_ = nullptr;
  bool beginGroup_ = false;
  bool mostRecentlyUsed_ = true;
  String userCaption_;
  TdxBarUserDefines userDefine_;
  std::unique_ptr<TBitmap> userGlyph_;
  // Set while the user glyph changes without the link defining it (cleared, or copied raw).
  bool settingUserGlyphRaw_ = false;
  TdxBarPaintStyle userPaintStyle_ = psStandard;
  int userWidth_ = 0;
  bool visible_ = true;
  TdxBarItemControl* control_ = nullptr;
  RECT itemRect_{};
  int useCount_ = 0;
  int loadedUseCount_ = 0;
  int recentIndex_ = -1;
  bool loadedVisible_ = true;
  std::shared_ptr<TdxBarItemLink* const> containerLink_;
  std::shared_ptr<TdxBarItemLink*> lifeRef_;
  int savedRecentIndex_ = -1;
  bool replaced_ = false;
  // Where the link was at the last build of its collection's lists, checked before it is trusted:
  // the link's place is then found without searching the lists.
  int availableHint_ = -1;
  int canVisibleHint_ = -1;
  int visibleHint_ = -1;
  // The collection whose recency list holds the link, and whether its item lists it: a collection
  // freeing all its links takes them out of both at once.
  TdxBarItemLinks* recencyOwner_ = nullptr;
  bool listedByItem_ = false;
};

class TdxBarItemLinks : public TCollection {
  TRENVIK_CLASS(TdxBarItemLinks, TCollection);

 public:
  // Owner is the bar, sub item or popup menu the links belong to.
  TdxBarItemLinks(TdxBarManager* BarManager, TPersistent* Owner);
  ~TdxBarItemLinks() override;

  TdxBarManager* BarManager() const { return barManager_; }
  TPersistent* GetOwner() override { return owner_; }
  TPersistent* LinksOwner() const { return owner_; }
  // The window that shows the links while they are shown.
  TCustomdxBarControl* BarControl() const { return barControl_; }
  void SetBarControl(TCustomdxBarControl* Value) { barControl_ = Value; }
  TdxBarItemLink* Items(int Index) const { return static_cast<TdxBarItemLink*>(TCollection::Items(Index)); }
  TdxBarItemLink* Add() { return static_cast<TdxBarItemLink*>(TCollection::Add()); }
  // Frees every link, in time in proportion to their number however many the collection holds.
  void FreeAll();
  void Assign(TPersistent* Source) override;

  const std::vector<TdxBarItemLink*>& AvailableItems() const { return availableItems_; }
  const std::vector<TdxBarItemLink*>& CanVisibleItems() const { return canVisibleItems_; }
  const std::vector<TdxBarItemLink*>& VisibleItems() const { return visibleItems_; }
  const std::vector<TdxBarItemLink*>& RecencyList() const {
    ApplyRecencyMoves();
    return recencyList_;
  }
  void RebuildLists();
  // Many links changing at once (a stored layout read, an item freed with all its links): the
  // derived lists and the bar window wait for the last EndListsUpdate, which builds the lists once
  // and, with RebuildWindow, lays a shown bar window out again. Links sent to the front or the back
  // of the recency list meanwhile are put there together, in the order the moves would give.
  void BeginListsUpdate() { ++listsUpdate_; }
  void EndListsUpdate(bool RebuildWindow);
  bool ListsUpdating() const { return listsUpdate_ > 0; }
  // The links every build of the lists has gone through so far: what a load of many links cost.
  long long ListEntriesVisited() const { return listEntriesVisited_; }

  int RecentItemCount() const { return recentItemCount_; }
  void SetRecentItemCount(int Value);
  void RestoreRecentItemCount();
  // The length of the short menu, -1 when nothing would be hidden.
  int CalcRecentItemCount() const;
  void CompactRecencyList();
  void SettleLoadedUsage(bool ApplyVisible);
  // Gives each link the visibility read for it, which reading (or assigning) only noted.
  void ApplyLoadedVisible();
  void CopyUsageFrom(TdxBarItemLinks* Other);
  bool UseRecentItems() const { return useRecentItems_; }
  void SetUseRecentItems(bool Value) { useRecentItems_ = Value; }
  bool UsesRecentItems() const;
  bool Assigning() const { return assigning_; }
  // The links of a toolbar (a bar), not of a menu.
  bool IsToolbarLinks() const;
  // True when a link's item is Item or opens links that contain it at any depth (a sub item's own,
  // a drop-down button's menu).
  bool ContainsItem(const TdxBarItem* Item) const;

  // Clicks the first enabled item with that shortcut, searching sub items' links too.
  bool FindShortCut(TShortCut ShortCut);
  // The next link after StartLink (cyclically) whose caption's accelerator matches the key.
  TdxBarItemLink* FindAccelerated(WORD Key, TShiftState Shift, TdxBarItemLink* StartLink);
  static bool MatchesAccelerator(const TdxBarItemLink* Link, WORD Key, TShiftState Shift);

  // How many shown links fit in the bar window (every one outside toolbars).
  int LastFullyVisibleIndex() const;
  // Links whose controls can be selected, among those that fit; Next and Prev wrap around.
  TdxBarItemLink* FirstSelectable() const;
  TdxBarItemLink* LastSelectable() const;
  TdxBarItemLink* NextSelectable(TdxBarItemLink* Link) const;
  TdxBarItemLink* PrevSelectable(TdxBarItemLink* Link) const;

  TNotifyEvent OnChange;

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  friend class TdxBarItemLink;
  int RecencyPosition(const TdxBarItemLink* Link) const;
  void MoveInRecency(TdxBarItemLink* Link, int Position);
  void ApplyRecencyMoves() const;
  void LeaveRecency(TdxBarItemLink* Link);
  // Takes every link out of its item's links and out of the recency list, in one pass each.
  void LeaveItemsAndRecency();
  bool DesignMode() const;
  TdxBarItemLink* StepSelectable(TdxBarItemLink* Link, int Direction) const;

  TdxBarManager* barManager_;
  TPersistent* owner_;
  TCustomdxBarControl* barControl_ = nullptr;
  std::vector<TdxBarItemLink*> availableItems_;
  std::vector<TdxBarItemLink*> canVisibleItems_;
  std::vector<TdxBarItemLink*> visibleItems_;
  // Mutable: moves waiting in recencyMoves_ are applied when the order is first looked at.
  mutable std::vector<TdxBarItemLink*> recencyList_;
  // Links sent to the front (true) or the back while the lists update, in the order sent.
  mutable std::vector<std::pair<TdxBarItemLink*, bool>> recencyMoves_;
  int recentItemCount_ = -1;
  int savedRecentItemCount_ = -1;
  bool useRecentItems_ = true;
  bool assigning_ = false;
  int listsUpdate_ = 0;
  long long listEntriesVisited_ = 0;
};

// False when Item is the sub item owning Links or reaches it at any depth through sub items' links
// and drop-down buttons' menus (a recursive menu).
bool ItemMayJoinLinks(const TdxBarItem* Item, TdxBarItemLinks* Links);
