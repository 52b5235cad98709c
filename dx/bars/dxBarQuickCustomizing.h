// Quick customizing: a click on a toolbar's mark opens a small floating window with the links that
// did not fit and "&Add or Remove Buttons", whose menu switches each link of the toolbar on or off.
#pragma once

#include <memory>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/classes/WeakComponent.h"

class TdxBarSubItem;

// One entry of "&Add or Remove Buttons": checked while the toolbar link it stands for is shown;
// a click shows or hides that link and leaves the menu open.
class TdxBarQuickCustItem : public TdxBarButton {
  TRENVIK_CLASS(TdxBarQuickCustItem, TdxBarButton);

 public:
  TdxBarQuickCustItem(TComponent* AOwner, TdxBarItemLink* CustomizedLink);
  // None once the program has freed the toolbar's link.
  TdxBarItemLink* CustomizedLink() const { return *customizedLink_; }

 private:
  std::shared_ptr<TdxBarItemLink* const> customizedLink_;
};

// "&Reset Toolbar" and "&Customize..." at the end of "&Add or Remove Buttons".
class TdxBarQuickCustExtButton : public TdxBarButton {
  TRENVIK_CLASS(TdxBarQuickCustExtButton, TdxBarButton);

 public:
  explicit TdxBarQuickCustExtButton(TComponent* AOwner) : TdxBarButton(AOwner) {}
};

class TdxBarQuickControl : public TdxBarControl {
  TRENVIK_CLASS(TdxBarQuickControl, TdxBarControl);
  TRENVIK_MESSAGES(TdxBarQuickControl);

 public:
  // Shows the links of the toolbar window's bar that it has no room for, on a bar of its own.
  TdxBarQuickControl(TdxBarManager* Manager, TdxBarControl* BarControl);
  ~TdxBarQuickControl() override;

  TdxBarSubItem* AddRemoveItem() const { return addRemoveItem_; }
  TdxBarControl* BarControl() const { return barControl_; }
  // Places the window beside the mark (screen coordinates) on the work area and shows it.
  void ShowAt(const RECT& MarkScreenRect);
  // Listing anew what the toolbar has no room for and measured anew beside the mark where it
  // stands now (the bars' font changed); its open menu hangs from it again while its entry is
  // still listed.
  void FollowMark();
  bool IsPopupWindow() const override { return true; }
  HBRUSH GetBackgroundBrush() const override;
  // Closing from the keyboard chain closes the mark too; a press on the mark that closed the
  // window does not open it again.
  void Close() override;
  // Another bar window selected a control while this one was open but not active: unless it is
  // still selected a moment later, the window closes.
  static constexpr UINT_PTR kCloseTimerId = 1;
  static constexpr UINT kCloseDelay = 200;
  void ScheduleClose(TCustomdxBarControl* SelectingWindow);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void FontMetricsChanged() override { FollowMark(); }

 private:
  // The toolbar's links it has no room for, in its order, then "&Add or Remove Buttons"; an entry
  // still listed keeps its control (and the menu open from it).
  void ListLinksOutOfRoom();
  void FillAddRemoveMenu();
  // Sized for its links beside the mark on the work area; shown on top of all when Show.
  void PlaceBesideMark(const RECT& MarkScreenRect, bool Show);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void WMTimer(TMessage& Message);

  TWeakComponent<TdxBarControl> barControl_;
  TdxBarSubItem* addRemoveItem_ = nullptr;
  bool closing_ = false;
  bool closeScheduled_ = false;
  TWeakComponent<TCustomdxBarControl> selectingWindow_;
};

TdxBarQuickControl* OpenQuickControl();
