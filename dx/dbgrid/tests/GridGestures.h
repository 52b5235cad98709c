// Test support: the grid worked with the mouse as a user works it, each point found by the grid's
// own hit test.
#pragma once

#include <gtest/gtest.h>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

// The client point of Column's header X pixels in from its left end (nullopt-like {-1,-1}: no header).
inline POINT HeaderPointOf(TCustomdxTreeList* Grid, int Column, int X = 20) {
  RECT rows{};
  Grid->GetRowsRect(rows);
  for (int y = 0; y < rows.top; ++y)
    for (int x = 0; x < Grid->ClientWidth(); ++x) {
      TdxTreeListHitInfo hit;
      Grid->GetHitInfo(POINT{x, y}, hit);
      if (hit.HitKind == tlhHeader && hit.Column == Column) return POINT{x + X, y + 4};
    }
  ADD_FAILURE() << "no header for column " << Column;
  return POINT{-1, -1};
}

// The screen point of Column's header filter button: the right end of the header.
inline POINT FilterButtonOf(TCustomdxTreeList* Grid, int Column) {
  RECT rows{};
  Grid->GetRowsRect(rows);
  for (int y = 0; y < rows.top; ++y)
    for (int x = Grid->ClientWidth() - 1; x >= 0; --x) {
      TdxTreeListHitInfo hit;
      Grid->GetHitInfo(POINT{x, y}, hit);
      if (hit.HitKind == tlhHeader && hit.Column == Column) return Grid->ClientToScreen(POINT{x - 8, y + 4});
    }
  ADD_FAILURE() << "no header for column " << Column;
  return POINT{};
}

inline void ClickAt(POINT Screen) {
  SimulateClick(TSimButton::Left, Screen);
  Application->ProcessMessages();
}

// A left-button drag in four steps between two client points of Control.
inline void DragIn(TWinControl* Control, POINT From, POINT To) {
  SimulateMouseMove(Control->ClientToScreen(From));
  SimulateMouseDown(TSimButton::Left, Control->ClientToScreen(From));
  Application->ProcessMessages();
  for (int step = 1; step <= 4; ++step) {
    SimulateMouseMove(Control->ClientToScreen(
        POINT{From.x + (To.x - From.x) * step / 4, From.y + (To.y - From.y) * step / 4}));
    Application->ProcessMessages();
  }
  SimulateMouseUp(TSimButton::Left, Control->ClientToScreen(To));
  Application->ProcessMessages();
}
