// A value of a kind an editor shows (ShowsOnControl), set on an in-place editor while it is open
// (focused, showing its text), paints as the same value set before the editor opened, and otherwise
// than the editor as opened. Each family opens its editors in its own way.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

// The pixels of a rectangle of a control's client area, as the screen shows them.
inline std::vector<COLORREF> ReadClientPixels(TControl* control, RECT bounds) {
  const POINT origin = control->ClientToScreen(POINT{0, 0});
  OffsetRect(&bounds, origin.x, origin.y);
  return ReadScreenPixels(bounds);
}

// End pressed as a user presses it, the caret then after the text, and the messages handled.
inline void PressEnd() {
  SimulateKeyPress(VK_END, 0);
  Application->ProcessMessages();
}

struct TOpenEditor {
  std::string Where;  // how the editor is opened ("in place", "on its own"), for the faults found
  // A fresh editor of the class, `beforeOpen` run on it before it opens, then opened; the editor.
  std::function<TControl*(const std::function<void(TControl*)>& beforeOpen)> Open;
  // Puts the caret after the text, as a user leaves it: a selection shows colours of its own, and a
  // value that makes the editor's window anew leaves the caret elsewhere.
  std::function<void()> CaretToEnd;
  // The editor's place on the screen as it shows now, once the pending messages are handled.
  std::function<std::vector<COLORREF>()> Capture;
};

// What a known fault names: a value that changes nothing on an open editor, or that paints otherwise
// set while the editor is open than set before it opened.
inline constexpr const char16_t* kOpenEditorPixels = u"(pixels on an open editor)";
inline constexpr const char16_t* kSetWhileOpen = u"(pixels set while open)";

struct TOpenEditorTally {
  int Cases = 0;
  std::vector<std::string> Faults;
  std::set<std::string> ClassNames;
  std::set<const TAllowedDifference*> KnownSeen;

  // A difference the lists allow (what the class sweep allows as well) or know, a known fault named for
  // the class itself; false when it is a fault found.
  bool Listed(TClass cls, const String& path, const char16_t* differs) {
    if (String(differs) == kOpenEditorPixels && (FindAllowedDifference(TSweepCheck::Shows, cls, path, kPixels) ||
                                                 FindAllowedDifference(TSweepCheck::Shows, cls, path, differs)))
      return true;
    const std::string className = StringToUtf8(cls->ClassName());
    for (const TAllowedDifference& fault : KnownFaults())
      if (fault.Check == TSweepCheck::Shows && className == fault.ClassName && Utf8ToString(fault.Property) == path &&
          Utf8ToString(fault.Differs) == differs) {
        KnownSeen.insert(&fault);
        return true;
      }
    return false;
  }
  // Fails on the faults found and on the known ones no longer met.
  void ExpectNoFaults() {
    ReportKnownFaults();
    std::string report;
    for (const std::string& fault : Faults) report += "\n  " + fault;
    EXPECT_GT(Cases, 0);
    EXPECT_TRUE(Faults.empty()) << Faults.size() << " values:" << report;
  }
  // The known faults of open editors no longer met on a class checked, as faults.
  void ReportKnownFaults() {
    for (const TAllowedDifference& fault : KnownFaults()) {
      const String differs = Utf8ToString(fault.Differs);
      if (fault.Check != TSweepCheck::Shows || (differs != kOpenEditorPixels && differs != kSetWhileOpen)) continue;
      if (KnownSeen.count(&fault))
        std::printf("  known fault: %s %s -> %s: %s\n", fault.ClassName, fault.Property, fault.Differs, fault.Reason);
      else if (ClassNames.count(fault.ClassName))
        Faults.push_back(std::string("known fault no longer seen, take it off the list: ") + fault.ClassName + " " +
                         fault.Property + " -> " + fault.Differs);
    }
  }
};

inline void CheckShownOnOpenEditor(const TOpenEditor& editor, TOpenEditorTally& tally) {
  std::vector<TSweptProperty> properties;
  TControl* opened = editor.Open({});
  const TClass cls = opened->ClassType();
  tally.ClassNames.insert(StringToUtf8(cls->ClassName()));
  for (const TSweptProperty& property : SweptProperties(opened, 2))
    if (ShowsOnControl(property)) properties.push_back(property);
  const std::vector<COLORREF> asOpened = editor.Capture();
  for (const TSweptProperty& property : properties) {
    TSweepValue value;
    bool taken = false;
    editor.Open([&](TControl* control) {
      value = SampleValue(control, property);
      taken = property.Set(control, value);
    });
    if (!taken) continue;
    ++tally.Cases;
    const std::vector<COLORREF> setBefore = editor.Capture();
    const std::string where = StringToUtf8(cls->ClassName()) + " " + editor.Where + ", " +
                              StringToUtf8(property.Path) + " = " + property.Text(value);
    if (setBefore == asOpened && !tally.Listed(cls, property.Path, kOpenEditorPixels))
      tally.Faults.push_back(where + ": set before it opened, paints as the editor opened");
    TControl* open = editor.Open({});
    editor.Capture();
    if (!property.Set(open, value)) {
      tally.Faults.push_back(where + ": refused on an open editor, taken before it opened");
      continue;
    }
    editor.CaretToEnd();
    if (editor.Capture() != setBefore && !tally.Listed(cls, property.Path, kSetWhileOpen))
      tally.Faults.push_back(where + ": set while open, paints otherwise than set before");
  }
}
