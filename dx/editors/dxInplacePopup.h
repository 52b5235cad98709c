// The cell hint window (the full text of a cut-off cell) and the base of the editors' drop-down
// windows: a top-level pop-up with a frame and an optional shadow that tells its editor it closed.
#pragma once

#include <memory>

#include "dx/editors/dxDrawUtils.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Controls.h"

class TdxInplaceEdit;
class TWindowCutOffWatch;

// Posted by a closing pop-up to its owner editor (wParam 0, lParam 0).
constexpr UINT WM_DXPOPUPCLOSED = 0x8065;

class TdxContainerHintWindow : public TCustomControl {
  TRENVIK_CLASS(TdxContainerHintWindow, TCustomControl);
  TRENVIK_MESSAGES(TdxContainerHintWindow);

 public:
  explicit TdxContainerHintWindow(TComponent* AOwner);
  void ShowHint(POINT Point, const String& Text, TFont* Font);
  // MaxWidth 0 or less: the screen's width. Font gives the name and character set, and the size
  // only with UseFontSize (otherwise the system's status-bar font size).
  void ActivateHint(POINT Point, int MaxWidth, bool UseFontSize, TFont* Font, const String& Text);
  void HideHint();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

 private:
  void WMNCHitTest(TMessage& Message);
};

class TdxInplacePopupControl : public TCustomControl {
  TRENVIK_CLASS(TdxInplacePopupControl, TCustomControl);
  TRENVIK_MESSAGES(TdxInplacePopupControl);

 public:
  explicit TdxInplacePopupControl(TComponent* AOwner);
  ~TdxInplacePopupControl() override;

  virtual void ClosePopup(bool Accept);
  virtual void ShowPopup();

  TdxInplaceEdit* OwnerControl() const { return ownerControl_; }
  void SetOwnerControl(TdxInplaceEdit* Value);
  TdxPopupBorder PopupBorder() const { return popupBorder_; }
  void SetPopupBorder(TdxPopupBorder Value);
  bool Shadow() const { return shadow_; }
  void SetShadow(bool Value);
  int ShadowSize() const { return shadowSize_; }
  bool DrawFrame() const { return drawFrame_; }
  void SetDrawFrame(bool Value) { drawFrame_ = Value; }
  bool IsPopup() const { return isPopup_; }
  // Its editor is being freed. An idle pop-up answers false and goes with the editor as usual. One
  // in the middle of its own work (a handler heard as it closes freed the editor) forgets the
  // editor, hides and answers true: it frees itself once that work ends, and the editor lets it go.
  bool OutliveEditor();

 protected:
  // Held over the pop-up's own work: an editor freed meanwhile leaves the pop-up to free itself as
  // the outermost hold ends. The window procedure holds one; a subclass holds one in an entry point
  // its editor calls, and in a window procedure that reads the pop-up after the inherited one.
  class TBusyHold {
   public:
    explicit TBusyHold(TdxInplacePopupControl& Popup);
    ~TBusyHold();
    TBusyHold(const TBusyHold&) = delete;
    TBusyHold& operator=(const TBusyHold&) = delete;

   private:
    TWeakComponent<TdxInplacePopupControl> popup_;  // freed some other way, it is not touched again
  };

  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  // Drop-down classes set it in their constructors.
  void SetIsPopup(bool Value) { isPopup_ = Value; }
  // Makes the window again for a setting its styles or frame depend on: an open pop-up stays open
  // (and focused) on the new window, neither closing nor saving as the old one goes.
  void RecreatePopupWnd();

 private:
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMSize(TWMSize& Message);
  void WMKillFocus(TWMKillFocus& Message);
  void WMMouseActivate(TMessage& Message);
  void WMActivate(TMessage& Message);
  HWND OwnerFormHandle() const;
  // A press held by the pop-up's own window ends when the control it stands on (or its form) is
  // hidden or disabled: a top-level window is not hidden with them, so the window system would
  // leave it the mouse.
  void CutPressIfParentCutOff(HWND Changed);

  bool drawFrame_ = true;
  int shadowSize_ = 2;
  bool shadow_ = false;
  TdxPopupBorder popupBorder_ = pbDefault;
  bool isPopup_ = false;
  // A handler heard while the pop-up closes may free the editor: the pop-up then reads nil.
  TWeakComponent<TdxInplaceEdit> ownerControl_;
  int busy_ = 0;
  bool orphaned_ = false;
  // The window is being made again: the old one's focus loss closes nothing.
  bool remaking_ = false;
  std::unique_ptr<TWindowCutOffWatch> cutOffWatch_;
};
