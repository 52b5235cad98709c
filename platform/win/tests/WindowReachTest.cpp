// The cut-off watch: which hiding or disabling puts a window out of reach, and that the watch hears
// of it while the hidden window is still the active one.
#include "platform/win/WindowReach.h"
#include "platform/win/tests/WinTestSupport.h"

class WindowReachTest : public WinTest {};

TEST_F(WindowReachTest, HidingOrDisablingTheWindowOrOneItLiesInCutsItOff) {
  struct Case {
    const char* Name;
    int Target;  // 0 the form, 1 the panel, 2 the field, 3 a sibling of the panel, 4 another form
    bool Hide;
    bool CutOff;
  };
  const Case cases[] = {
      {"form hidden", 0, true, true},        {"form disabled", 0, false, true},
      {"panel hidden", 1, true, true},       {"panel disabled", 1, false, true},
      {"field hidden", 2, true, true},       {"field disabled", 2, false, true},
      {"sibling hidden", 3, true, false},    {"other form disabled", 4, false, false},
      {"owner of the form disabled", 5, false, false},
  };
  for (const Case& c : cases) {
    HWND owner = Top(300, 300, 200, 100);
    HWND form = Top(10, 10, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, owner);
    HWND panel = Child(form, 10, 10, 200, 100);
    HWND field = Child(panel, 5, 5, 100, 20);
    HWND sibling = Child(form, 10, 120, 50, 20);
    HWND other = Top(400, 10, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED);
    EnableWindow(other, TRUE);
    SetActiveWindow(form);
    const HWND targets[] = {form, panel, field, sibling, other, owner};
    std::vector<HWND> heard;
    bool cutOff = false, formActiveWhenHeard = false;
    {
      TWindowCutOffWatch watch([&](HWND Changed) {
        heard.push_back(Changed);
        cutOff = cutOff || WindowCutOffBy(Changed, field);
        formActiveWhenHeard = GetActiveWindow() == form;
      });
      const HWND target = targets[c.Target];
      if (c.Hide)
        ShowWindow(target, SW_HIDE);
      else
        EnableWindow(target, FALSE);
      // Already hidden or disabled: nothing changes, nothing is heard.
      if (c.Hide)
        ShowWindow(target, SW_HIDE);
      else
        EnableWindow(target, FALSE);
      EXPECT_EQ(heard, std::vector<HWND>{target}) << c.Name;
      EXPECT_EQ(cutOff, c.CutOff) << c.Name;
      EXPECT_EQ(WindowTakesInput(field), !c.CutOff) << c.Name;
      if (c.Target == 0 && c.Hide) {
        EXPECT_TRUE(formActiveWhenHeard) << "heard before the activation moves on";
      }
      // Shown and enabled again: nothing is cut off.
      if (c.Hide)
        ShowWindow(target, SW_SHOWNA);
      else
        EnableWindow(target, TRUE);
      EXPECT_EQ(heard.size(), 1u) << c.Name;
    }
    for (HWND w : {other, form, owner}) DestroyWindow(w);
    Pump();
  }
}
