// Levels: the tree of a grid's views. The root's children are the top levels (tabs); a child of a
// level with a view is a detail level whose view is the pattern of one clone per master record.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cx/grid/cxGridCommon.h"

class TcxCustomGrid;
class TcxCustomGridView;
class TcxGridLevel;
class TcxCustomDataRelation;
class TcxCustomGridRecord;

// dtpNone is the initial position and the one value that is not stored.
TRENVIK_ENUM(TcxGridDetailTabsPosition, dtpNone, dtpLeft, dtpTop);

// Display settings of one level. Setters ignore an unchanged value and otherwise report to the
// level: a colour needs only a new layout, a width or tab position a resize.
class TcxGridLevelOptions : public TPersistent {
  TRENVIK_CLASS(TcxGridLevelOptions, TPersistent);

 public:
  using TCreateArg = TcxGridLevel;
  explicit TcxGridLevelOptions(TcxGridLevel* ALevel);

  TcxGridLevel* Level() const { return level_; }
  TColor DetailFrameColor() const { return detailFrameColor_; }
  void SetDetailFrameColor(TColor Value);
  int DetailFrameWidth() const { return detailFrameWidth_; }
  void SetDetailFrameWidth(int Value);
  TcxGridDetailTabsPosition DetailTabsPosition() const { return detailTabsPosition_; }
  void SetDetailTabsPosition(TcxGridDetailTabsPosition Value);
  bool IsDetailFrameColorStored() const { return detailFrameColor_ != clDefault; }
  bool IsDetailFrameWidthStored() const;
  bool IsDetailTabsPositionStored() const { return detailTabsPosition_ != dtpNone; }
  // DetailFrameColor, or the look and feel's colour while it is clDefault.
  TColor GetDetailFrameColor() const;

  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

 private:
  // Not owned: the level holds these options in a unique_ptr and so outlives them.
  TcxGridLevel* level_;
  // clDefault stands for a colour chosen by the painter. DetailFrameColor returns it as it is;
  // drawing code needs GetDetailFrameColor to get a real colour.
  TColor detailFrameColor_ = clDefault;
  int detailFrameWidth_ = 1;
  TcxGridDetailTabsPosition detailTabsPosition_ = dtpNone;
};

// Slot numbers shared by the accessors, GetDefaultViewParams and Assign. A new slot needs a branch
// in the second and an entry in the list of the third.
enum { lsTab = 0, lsTabsBackground = 1 };

using TcxGridLevelGetTabStyleEvent =
    std::function<void(TcxGridLevel* Sender, TcxGridLevel* ATabLevel, TcxStyle*& AStyle)>;

// Styles for the tabs of a level's children and the area behind them. A tab's style can also come
// from OnGetTabStyle, asked anew on each GetTabParams call.
class TcxGridLevelStyles : public TcxStyles {
  TRENVIK_CLASS(TcxGridLevelStyles, TcxStyles);

 public:
  explicit TcxGridLevelStyles(TPersistent* AOwner) : TcxStyles(AOwner) {}

  // Null when the owner is not a level, so callers check it before use.
  TcxGridLevel* Level() const;
  TcxStyle* Tab() { return GetValue(lsTab); }
  void SetTab(TcxStyle* Value) { SetStyle(lsTab, Value); }
  TcxStyle* TabsBackground() { return GetValue(lsTabsBackground); }
  void SetTabsBackground(TcxStyle* Value) { SetStyle(lsTabsBackground, Value); }
  void GetTabParams(TcxGridLevel* ATabLevel, TcxStyleParams& AParams);
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override;
  void Assign(TPersistent* Source) override;

  TcxGridLevelGetTabStyleEvent OnGetTabStyle;
  void SetOnGetTabStyle(TcxGridLevelGetTabStyleEvent Value) { SetStyleEvent(OnGetTabStyle, std::move(Value), lsTab); }

 protected:
  void DoChanged(int AIndex) override;
};

using TcxGridLevelGetGridViewEvent =
    std::function<void(TcxGridLevel* Sender, TcxCustomGridRecord* AMasterRecord, TcxCustomGridView*& AGridView)>;

// One node of the tree. A level deletes its child levels but not its view, and its relation is
// created and freed through the parent, whose view's data controller holds it.
class TcxGridLevel : public TComponent {
  TRENVIK_CLASS(TcxGridLevel, TComponent);

 public:
  explicit TcxGridLevel(TComponent* AOwner);
  ~TcxGridLevel() override;

  TcxCustomGrid* Grid() const { return grid_; }
  // Sets only this level's pointer. Neither its view nor its children follow, as they do in
  // JoinGrid.
  void SetGrid(TcxCustomGrid* Value) { grid_ = Value; }
  TcxGridLevel* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // An index out of range throws, and so does -1, which turns into a huge size_t.
  TcxGridLevel* Items(int AIndex) const { return items_.at(static_cast<size_t>(AIndex)); }
  int Index() const;
  int VisibleCount() const { return static_cast<int>(visibleItems_.size()); }
  TcxGridLevel* VisibleItems(int AIndex) const { return visibleItems_.at(static_cast<size_t>(AIndex)); }
  int VisibleIndex() const;

  const String& Caption() const { return caption_; }
  void SetCaption(const String& Value);
  TcxCustomGridView* GridView() const { return gridView_; }
  void SetGridView(TcxCustomGridView* Value);
  int MaxDetailHeight() const { return maxDetailHeight_; }
  void SetMaxDetailHeight(int Value);
  TcxGridLevelOptions* Options() const { return options_.get(); }
  // Copies the values into the level's own options, so the caller keeps its object.
  void SetOptions(TcxGridLevelOptions* Value) { options_->Assign(Value); }
  TcxGridLevelStyles* Styles();
  void SetStyles(TcxGridLevelStyles* Value) { Styles()->Assign(Value); }
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  TcxCustomDataRelation* DataRelation() const { return relation_; }

  bool IsRoot() const;
  // False for the root itself, which has no parent, and for a child whose parent is not yet the
  // root of a grid.
  bool IsTop() const { return parent_ && parent_->IsRoot(); }
  bool IsActive() const;
  // Looks only at the list, so it can be true while FirstVisibleChild gives null in a grid being
  // destroyed.
  bool HasVisibleChildren() const { return !visibleItems_.empty(); }
  bool IsVisibleChain() const;
  bool IsVisibleInGrid() const;
  TcxGridLevel* FirstVisibleChild() const;

  TcxGridLevel* AddLevel();
  void AddChild(TcxGridLevel* ALevel);
  void RemoveChild(TcxGridLevel* ALevel);
  void SetActive(bool AValue);
  virtual TcxCustomGridView* CreateLinkedView(TcxCustomDataRelation* ARelation, int AMasterRecordIndex);
  virtual void Changed(bool ASizeChanged);
  virtual void CheckHeight(int& AHeight);
  // A descendant that overrides this must name a class derived from TcxGridLevel, or AddLevel
  // throws EInvalidCast.
  virtual TClass GetLevelClass() const { return TcxGridLevel::StaticClass(); }
  virtual TClass GetStylesClass() const { return TcxGridLevelStyles::StaticClass(); }
  virtual void ChildVisibilityChanged(TcxGridLevel* ALevel);

  TcxGridLevelGetGridViewEvent OnGetGridView;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;

 private:
  static TcxCustomGridRecord* MasterRecord(TcxCustomDataRelation* ARelation, int AMasterRecordIndex);
  void JoinGrid(TcxCustomGrid* AGrid);
  void CreateRelation(TcxGridLevel* AChild);
  void FreeRelation();
  void LinkView(bool AVisible, bool APattern);
  void RebuildVisibleItems();

  // Passed down the tree by JoinGrid when a level is added. RemoveChild does not clear it, so a
  // level without a parent may still have a grid.
  TcxCustomGrid* grid_ = nullptr;
  TcxGridLevel* parent_ = nullptr;
  std::vector<TcxGridLevel*> items_;
  // The visible members of items_ in the same order. It is a cache: after a change to visible_ or
  // items_ it must be rebuilt or trimmed too.
  std::vector<TcxGridLevel*> visibleItems_;
  String caption_;
  // Not owned; the destructor only detaches it through SetGridView.
  TcxCustomGridView* gridView_ = nullptr;
  int maxDetailHeight_ = 0;
  std::unique_ptr<TcxGridLevelOptions> options_;
  // Empty until Styles() is first called; SetStyles creates it as well.
  std::unique_ptr<TcxGridLevelStyles> styles_;
  bool visible_ = true;
  // Null while the parent has no view, as with top levels under a root that has none.
  TcxCustomDataRelation* relation_ = nullptr;
};
