// The windows and parts only an owner shows (a bar's sub-menu and its shadow, the customizing
// window and its lists, a hint window, a grid's customization form, filter pop-ups and dialogs),
// opened through the owner as a user opens them, on a shown form of their own; the edges check
// sizes what an opening shows and gives the owner's own values at their edges.
//
//   for (const TEdgeOpening& opening : EdgeOpenings())
//     RunEdgeOpening(opening, {}, [](TEdgeSteps& steps, const TOpenedState& state) {
//       steps.push_back([&state] { if (state.Reached) ...; });  // inside the loop it opened
//     });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "conformance/FreeStates.h"
#include "platform/win/Windows.h"

struct TEdgeOpening {
  std::string Name;  // "TdxBarManager customizing"
  TClass Owner = nullptr;
  TStateOpener Open;
};

// Registered by the families' files (their headers cannot share a translation unit).
void RegisterEdgeOpening(std::string Name, const char16_t* OwnerClassName, TStateOpener Open);
void RegisterCxEdgeOpenings();
void RegisterDxEdgeOpenings();
void RegisterDxBarsEdgeOpenings();
// Everything the openings need: the component makers, the free-state check's openers and the
// families' openings; once, however often called.
void RegisterEdgeOpeners();

// The registered openings, and the free-state check's openers of the states a class opens its own
// way (a bar's nested sub-menu, the customizing, a dialog in a modal loop, the quick-customizing
// window's pending hover), each on the first owner class it serves.
std::vector<TEdgeOpening> EdgeOpenings();

struct TOpenedState {
  std::vector<HWND> Before;  // the top-level windows before the owner's steps
  bool Reached = false;      // set once the owner's steps have run
  TComponent* Owner = nullptr;
  // The windows the opening put on the screen, topmost last.
  std::vector<HWND> Opened() const;
};
using TEdgeSteps = std::vector<std::function<void()>>;

// The owner made on a fresh shown form (Prepare may set its values first), the opening's steps
// run, then the steps AddSteps gives, each at a look at the message queue (inside a loop the opening
// started), then what is still open closed as a user closes it. False when the owner cannot be made
// or opened the way the opening asks; what the steps raise passes on.
bool RunEdgeOpening(const TEdgeOpening& Opening, const std::function<void(TComponent*)>& Prepare,
                    const std::function<void(TEdgeSteps&, const TOpenedState&)>& AddSteps);
