// Laying out a windowed control's children: Align (top, bottom, left, right, client) and anchors.
#include <algorithm>
#include <limits>

#include "platform/forms/ControlsInternal.h"

void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
  if (--alignLevel_ > 0) return;
  alignLevel_ = 0;
  if (ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::LoadedPassBegins() { DisableAlign(); }

void TWinControl::LoadedPassEnded() { EnableAlign(); }

void TWinControl::AdjustClientRect(RECT& Rect) { InflateRect(&Rect, -borderWidth_, -borderWidth_); }

void TWinControl::AlignControl(TControl* AControl) {
  if (ComponentState().Contains(csDestroying)) return;
  if (alignLevel_ > 0 || ComponentState().Contains(csLoading)) {
    SetControlState(ControlState() + TControlState{csAlignmentNeeded});
    return;
  }
  DisableAlign();
  try {
    RECT r = ClientRect();
    AdjustClientRect(r);
    AlignControls(AControl, r);
  } catch (...) {
    SetControlState(ControlState() - TControlState{csAlignmentNeeded});
    --alignLevel_;
    throw;
  }
  SetControlState(ControlState() - TControlState{csAlignmentNeeded});
  --alignLevel_;
}

namespace {

// Children may be as large as bounds allow (half the int range each): the edges and sizes a layout
// works out from several of them are summed wide and held to the range bounds take.
int WithinBounds(long long Value) {
  return static_cast<int>(std::clamp<long long>(Value, std::numeric_limits<int>::min() / 2,
                                                std::numeric_limits<int>::max() / 2));
}

bool InsertBefore(TControl* C1, TControl* C2, TAlign AAlign) {
  switch (AAlign) {
    case alTop:
      return C1->Top() < C2->Top();
    case alBottom:
      return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft:
      return C1->Left() < C2->Left();
    case alRight:
      return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default:
      return false;
  }
}

}  // namespace

void TWinControl::DoAlign(TAlign AAlign, RECT& Rect, TControl* AControl) {
  auto shown = [](TControl* c) { return c->Visible() || c->ComponentState().Contains(csDesigning); };
  std::vector<TControl*> list;
  if (AControl && AControl->Align() == AAlign && (AAlign == alNone || shown(AControl)))
    list.push_back(AControl);
  // Only the sides order their controls by position; the others keep the z-order, and a parent of
  // many such children (a dock of toolbars) must not pay a search for each.
  const bool ordered = AAlign == alTop || AAlign == alBottom || AAlign == alLeft || AAlign == alRight;
  for (TControl* c : controls_) {
    if (c == AControl || c->Align() != AAlign || (AAlign != alNone && !shown(c))) continue;
    if (!ordered) {
      list.push_back(c);
      continue;
    }
    size_t j = 0;
    while (j < list.size() && !InsertBefore(c, list[j], AAlign)) ++j;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
  }
  // Asked once: a form without a window works its client area out from its styles.
  const RECT pr = AAlign == alNone && !list.empty() ? ClientRect() : RECT{};
  for (TControl* c : list) {
    if (AAlign == alNone) {
      // Anchored to the right or bottom: keep the distance to that side of the client area.
      int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
      const TAnchors a = c->Anchors();
      if (c->AnchorRightDistance() >= 0) {
        const long long right = static_cast<long long>(pr.right) - c->AnchorRightDistance();
        if (a.Contains(akLeft))
          w = std::max(0, WithinBounds(right - l));
        else
          l = WithinBounds(right - w);
      }
      if (c->AnchorBottomDistance() >= 0) {
        const long long bottom = static_cast<long long>(pr.bottom) - c->AnchorBottomDistance();
        if (a.Contains(akTop))
          h = std::max(0, WithinBounds(bottom - t));
        else
          t = WithinBounds(bottom - h);
      }
      if (l != c->Left() || t != c->Top() || w != c->Width() || h != c->Height()) c->SetBounds(l, t, w, h);
      continue;
    }
    int nl = Rect.left, nt = Rect.top;
    int nw = Rect.right - Rect.left, nh = Rect.bottom - Rect.top;
    // A negative size (a form file may hold one) is placed as the empty size it is given.
    switch (AAlign) {
      case alTop:
        nh = std::max(0, c->Height());
        break;
      case alBottom:
        nh = std::max(0, c->Height());
        nt = Rect.bottom - nh;
        break;
      case alLeft:
        nw = std::max(0, c->Width());
        break;
      case alRight:
        nw = std::max(0, c->Width());
        nl = Rect.right - nw;
        break;
      default:
        break;
    }
    c->SetBounds(nl, nt, std::max(0, nw), std::max(0, nh));
    // The control may have refused part of the size (constraints): take the room it has.
    switch (AAlign) {
      case alTop:
        Rect.top = WithinBounds(static_cast<long long>(Rect.top) + c->Height());
        break;
      case alBottom:
        Rect.bottom = WithinBounds(static_cast<long long>(Rect.bottom) - c->Height());
        break;
      case alLeft:
        Rect.left = WithinBounds(static_cast<long long>(Rect.left) + c->Width());
        break;
      case alRight:
        Rect.right = WithinBounds(static_cast<long long>(Rect.right) - c->Width());
        break;
      default:
        break;
    }
  }
}

void TWinControl::AlignControls(TControl* AControl, RECT& Rect) {
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alNone}) DoAlign(a, Rect, AControl);
}
