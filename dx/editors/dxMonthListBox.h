// The calendar's month list: seven consecutive months, opened by a press on the calendar's caption
// and driven by the calendar's mouse while the button is held. Held above or below it, the list
// scrolls on a timer that runs faster the further away the mouse is.
#pragma once

#include "dx/editors/dxDateRoutines.h"
#include "platform/forms/Controls.h"

// The locale's long name of a date's month, a blank and the year.
String CalendarMonthCaption(TDateTime Date);

class TAMonthListBox : public TCustomControl {
  TRENVIK_CLASS(TAMonthListBox, TCustomControl);
  TRENVIK_MESSAGES(TAMonthListBox);

 public:
  explicit TAMonthListBox(TComponent* AOwner);
  ~TAMonthListBox() override;

  // Shows the list with Month in the middle row, centred on a screen point, without activation.
  void Popup(TDateTime Month, POINT ScreenCentre, int ItemWidth, int ItemHeight);
  // The held mouse at a point of the list's client area.
  void TrackMouse(POINT ClientPoint);
  // The first day of the highlighted item's month, or null when no item is highlighted.
  TDateTime ChosenMonth() const;

  TDateTime FirstListMonth() const { return firstListMonth_; }
  int HotMonth() const { return hotMonth_; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

 private:
  void WMTimer(TMessage& Message);
  void WMMouseActivate(TMessage& Message);
  void SetHotMonth(int Value);
  // Direction -1 (up) or +1 (down) at a speed level 1 to 4; level 0 stops the timer.
  void SetScrolling(int Direction, int Level);

  TDateTime firstListMonth_ = dxNullDate;
  int hotMonth_ = -1;
  int monthItemHeight_ = 0;
  int scrollDirection_ = 0;
  int scrollLevel_ = 0;
};
