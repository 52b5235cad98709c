// The toolbar window: the window of one bar, docked in a dock control or floating as a small tool
// window with its own caption; lays out its item controls in one line or in several, and enters
// menu mode when a click or a key activates it.
#pragma once

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarDockControl.h"
#include "platform/classes/WeakComponent.h"

class TdxBarEditControl;

class TdxBarControl : public TCustomdxBarControl {
  TRENVIK_CLASS(TdxBarControl, TCustomdxBarControl);
  TRENVIK_MESSAGES(TdxBarControl);

 public:
  TdxBarControl(TdxBarManager* AOwner, TdxBar* ABar);
  ~TdxBarControl() override;

  TdxBar* Bar() const { return bar_; }
  bool Floating() const { return DockingStyle() == dsNone; }
  // The window the bar docks into (none while floating).
  TdxDockControl* DockControl() const { return dockControl_; }
  void SetDock(TdxBarDockingStyle Style, TdxDockControl* DockControl);
  // The dock goes away (and takes this window along as its child).
  void ForgetDock() { dockControl_ = nullptr; }
  bool HasMark() const;
  // Found at every non-client size calculation: the bar is a status bar with its size grip.
  bool SizeGripShown() const { return sizeGripShown_; }
  // The frame is measured and drawn again (a size grip comes or goes).
  void FrameChanged();
  // Measures the frame again when the size grip is to come or go; true when it did.
  bool UpdateSizeGrip();
    bool HasHiddenLinks() const { return hasHiddenLinks_; }
  void SetHasHiddenLinks(bool Value) { hasHiddenLinks_ = Value; }
  // Along the dock: the shortest the bar may be (its first control, or its longest when it wraps),
  // and its whole line; the mark of a docked bar included.
  int GetMinLength();
  int GetFullLength();
  // The mark at the end of a docked bar, in client coordinates.
  RECT GetMarkRect() const;
  // 0 normal, 1 hot (under the mouse), 2 open: the quick-customizing window shows.
  int MarkState() const { return markState_; }
  void SetMarkState(int Value);
  bool Wraps() const { return Floating() || bar_->MultiLine(); }
  // A main menu bar shows the minimize, restore and close buttons of the maximized MDI child at
  // its end (dxBarMDIButtons.cpp).
  bool HasMDIButtons() const;
  // Index 0 minimize, 1 restore, 2 close, in client coordinates (empty without the buttons); with
  // the manager's ShowCloseButton and no MDI buttons, index 0 is the close button shown alone.
  RECT GetMDIButtonRect(int Index) const;
  // The close button of its floating caption, or one of its MDI caption buttons, is held pressed:
  // every key is kept from the windows meanwhile. A press whose window went out of sight or lost
  // the capture holds nothing.
  bool CaptionButtonHeld() const;

  int GetSeparatorSize() const override { return IsFlat() ? 5 : 6; }
  int PaintKind() const override;
  bool CanAlignControl(const TdxBarItemControl* Control) const override;
  HBRUSH GetBackgroundBrush() const override;
  bool AllowsCustomizing() const override;
  // Also the free room beside a line's last link (after it, or before a centred or right-aligned
  // one) takes a drop next to that link.
  TdxBarDropTarget GetDropTarget(POINT P) const override;
  HFONT GetFontHandle() const override;
  void UpdateFont() override;

  // Places every shown link's control (rectangles in the links).
  void CalcItemRects();
  // The client size the bar takes at that client width (wrapping where it floats or is multi-line);
  // sets the controls' line breaks.
  SIZE GetSizeForWidth(int Width);
  // The size at the widest width whose height reaches Height (a floating bar sized by its top or
  // bottom edge).
  SIZE GetSizeForHeight(int Height);
  // Without wrapping: the whole line, and the largest thickness.
  SIZE GetFullSize();
  void Rebuild() override;
  // The window sized (floating) or its dock laid out for the controls as they measure now, and
  // the controls placed.
  void FitToItems();
  void SetActive(bool Value) override;
  void SelectItem(TdxBarItemControl* Control) override;
  void Close() override;
  // Menu mode: the toolbar takes the keyboard with Control selected (the first one for none).
  void EnterMenuMode(TdxBarItemControl* Control);
  void LeaveMenuMode();
  // Moves a floating bar so that its client area has the given size at its float position.
  void PlaceFloating();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void DrawItemControl(TdxBarItemControl* Control) override;
  void PressControl(TdxBarItemControl* Control) override;
  void FontMetricsChanged() override;
  // A docked bar also leaves the mouse alone while its form is not the one the user works in.
  bool IgnoresMouseMove(POINT ScreenPoint) const override;

 private:
  struct TLine {
    int first;  // index into the shown links
    int count;
    int length;
    int thickness;
    bool groupBreak;  // the line starts with a group whose separator lies between the lines
  };
  // Breaks the shown links into lines no longer than Length (never before a line's first link).
  std::vector<TLine> WrapLines(int Length);
  int LinkLength(TdxBarItemControl* Control) const;
  int LinkThickness(TdxBarItemControl* Control) const;
  void DrawSeparators();
  void DrawMark();
  void NCPaintFloating();
  void NCPaintDocked();
  // The client area in window coordinates: a frame painted through the window's DC leaves it out,
  // since the client's own paint may redraw only part of it.
  RECT ClientInWindow();
  // The strip above a status bar and its size grip (dxBarStatusBar.cpp).
  void NCPaintStatusBar();

  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  bool OverSizeGrip(POINT Screen, const RECT& Window) const;
  static RECT SizeGripRect(int WindowWidth, int WindowHeight);
  void WMNCLButtonDown(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMGetMinMaxInfo(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  // Over no enabled control and not on the mark: a press there moves the bar.
  bool IsDragPlace(POINT ClientPoint) const;
  // What the mark and the MDI buttons take at the end of a docked bar.
  int EndReserve() const;
  int MDIButtonsLength() const;
  bool HasLoneCloseButton() const;
  int MDIButtonCount() const;
  // Which of minimize, restore and close the button at Index is.
  int MDIButtonKind(int Index) const;
  int MDIButtonAt(POINT ClientPoint) const;
  bool MDIButtonEnabled(int Index) const;
  void DrawMDIButtons();
  // A press on an MDI button is tracked until the release, which sends the child the command.
  bool StartMDIButtonPress(POINT ClientPoint);
  void WMMouseMove(TMessage& Message);
  // The mark is hot while the mouse is over it and no chain is active (dxBarQuickCustomizing.cpp).
  void TrackMarkHover(POINT ClientPoint);
  void WMMouseLeave(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMCancelMode(TMessage& Message);
  // The close button of a floating bar's caption (dxBarFloatingClose.cpp), in window coordinates
  // (empty when the bar does not float or may not be closed).
  RECT FloatingCaptionRect() const;
  RECT CloseButtonRect() const;
  // The mark in a floating bar's caption, in window coordinates (empty without a mark).
  RECT CaptionMarkRect() const;
  void DrawCaptionMark(HDC DC, const RECT& Mark);
  bool OverCloseButton(POINT Screen) const;
  // A press on it is tracked until the release, which hides the bar; true when the message was the
  // press's.
  bool StartCloseButtonPress(POINT Screen);
  bool TrackCloseButton(const TMessage& Message);
  void EndCloseButtonPress();
  // In the flat look the close button is hot while the mouse is over it.
  void TrackCloseButtonHover(POINT Screen);
  void SetCloseButtonHot(bool Value);
  void SetCloseButtonDown(bool Value);
  // Customizing mode: the selected edit item's width dragged at either end (dxBarEditSizing.cpp).
  // Over an end the cursor says so; the press captures the mouse, a frame inverted on the screen
  // shows the new width, and the release gives it to the link.
  TdxBarEditControl* SizableEdit() const;
  void TrackEditSizingHover(POINT ClientPoint);
  bool StartEditSizing();
  // True when the move belongs to a width being dragged.
  bool TrackEditSizing(const TMessage& Message);
  // Ends the drag: the frame is erased, and with Apply the link takes the width.
  void EndEditSizing(bool Apply);
  int EditSizingWidthAt(POINT ClientPoint) const;
  RECT EditSizingFrame(int Width);
  void InvertEditSizingFrame();
  void WMCaptureChanged(TMessage& Message);
  // Where a press moves a docked bar with a frame: the strip before its client area, in window
  // coordinates (empty otherwise).
  RECT GetGripRect();
  // Over the grip the cursor is the move cursor; else the window's own (the edit-sizing one).
  void WMSetCursor(TMessage& Message);
  // A floating bar clicked while under another comes to the top, still without activation.
  void WMMouseActivate(TMessage& Message);
  // Where floating bars stay up beside an inactive form, a press on a bar brings its form forward.
  void ActivateOwnerFormForPress();
  // Sizing a floating bar by its frame (dxBarFloatingSizing.cpp).
  static LRESULT FloatingSizingHit(LRESULT Hit, POINT Screen, const RECT& Window);
  void WMSizing(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  // A floating bar never leaves the work area at the cursor entirely (dxBarFloatingOnScreen.cpp).
  void WMWindowPosChanging(TMessage& Message);

  TdxBar* bar_;
  TWeakComponent<TdxDockControl> dockControl_;
  bool hasHiddenLinks_ = false;
  bool sizeGripShown_ = false;
  int markState_ = 0;
  HWND focusedWindow_ = nullptr;
  int pressedMDIButton_ = -1;
  bool closeButtonPressed_ = false;
  bool closeButtonDown_ = false;  // the button held down, -1 for none
  bool closeButtonHot_ = false;
  bool mdiButtonDown_ = false;  // the cursor is over the held button
  bool editSizing_ = false;  // the cursor is over an end of the selected edit item
  bool editSizingFromLeft_ = false;
  bool editSizingHeld_ = false;  // the press holds the mouse
  int editSizingWidth_ = 0;
  RECT editSizingShown_{};  // the frame inverted on the screen, empty for none
};
