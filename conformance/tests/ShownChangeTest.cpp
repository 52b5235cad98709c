// Values that change what a control draws, set on a control of a shown form: once the messages they
// posted are handled the screen shows them as the same values set before the form showed the
// control. Each case also shows that the value is seen at all (it paints otherwise than the control
// as created), so that a change that never reaches the screen cannot pass unseen. And every swept
// class, showing a value where it shows one, disabled and enabled again, or hidden and shown again,
// looks as it was made, and while off as one made off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentMakers.h"
#include "conformance/EnvironmentSweep.h"
#include "platform/classes/ClassRegistry.h"

namespace {

struct TShownChange {
  const char16_t* ClassName;
  const char16_t* Path;
  const char16_t* EnumValue = nullptr;  // the enumeration value set; the sweep's sample value when none
  // What the control needs before it shows to show the value at all (in the shown case as well).
  std::function<void(TControl*)> Prepare = {};
  // The ordinal value set, from the control as made; the sweep's sample value when none.
  std::function<Int64(TControl*)> Ordinal = {};
};

Int64 EnumOrdinal(const TSweptProperty& property, const String& name) {
  for (int i = 0; i < property.Info->Enum->Count(); ++i)
    if (property.Info->Enum->Name(i) == name) return i;
  ADD_FAILURE() << "no value " << StringToUtf8(name);
  return 0;
}

// The property of the path, or nullptr.
const TSweptProperty* FindSwept(const std::vector<TSweptProperty>& properties, const char16_t* path) {
  auto it = std::find_if(properties.begin(), properties.end(), [&](const TSweptProperty& p) { return p.Path == path; });
  return it == properties.end() ? nullptr : &*it;
}

void CheckShownChange(TSweepForm& form, const TShownChange& change) {
  const std::string where = StringToUtf8(change.ClassName) + "." + StringToUtf8(change.Path);
  SCOPED_TRACE(where);
  TClass cls = FindClass(change.ClassName);
  auto prepare = [&](TControl* control) {
    if (change.Prepare) change.Prepare(control);
  };
  const std::vector<TSweptProperty> properties = SweptProperties(form.Make(cls, prepare));
  const TSweptProperty* property = FindSwept(properties, change.Path);
  ASSERT_NE(property, nullptr);
  form.Settle();
  const TFormPixels created = form.Capture();

  TSweepValue value;
  form.Make(cls, [&](TControl* control) {
    prepare(control);
    value = SampleValue(control, *property);
    if (change.EnumValue) value.Ord = EnumOrdinal(*property, change.EnumValue);
    if (change.Ordinal) value.Ord = change.Ordinal(control);
    ASSERT_TRUE(property->Set(control, value));
  });
  form.Settle();
  const TFormPixels setBeforeShown = form.Capture();
  ASSERT_GT(CountDifferingPixels(created, setBeforeShown), 0) << "the value changes nothing on the screen: " << property->Text(value);

  TControl* control = form.Make(cls, prepare);
  form.Settle();
  ASSERT_TRUE(property->Set(control, value));
  form.Settle();
  EXPECT_EQ(CountDifferingPixels(setBeforeShown, form.Capture()), 0) << property->Text(value);
  form.KeepScreen(StringToUtf8(change.ClassName) + "-" + StringToUtf8(change.Path));
}

// A button made by its bar's designer window shows the caption it is given there, at its size.
void ShowCaption(TControl* button) {
  button->SetText(u"Button");
  button->SetBounds(16, 16, 80, 24);
}

Int64 HalfWidth(TControl* control) { return control->Width() / 2; }
Int64 NarrowerThanACaption(TControl*) { return 20; }

}  // namespace

TEST(ShownChange, AFontSetOnAShownGraphicControlIsDrawn) {
  TSweepForm form;
  const TShownChange changes[] = {
      {u"TDBText", u"Font.Color"},
      {u"TDBText", u"Font.Size"},
      {u"TDBText", u"Font.Height"},
      {u"TdxBarCheckableButton", u"Font.Size", nullptr, ShowCaption},
      {u"TdxBarCheckableButton", u"Font.Height", nullptr, ShowCaption},
  };
  for (const TShownChange& change : changes) CheckShownChange(form, change);
}

TEST(ShownChange, AStatusBarTextAndAGridFilterStatusSetWhileShownAreDrawn) {
  TSweepForm form;
  const TShownChange changes[] = {
      {u"TStatusBar", u"SimpleText", nullptr, [](TControl* bar) {
         bar->SetAlign(alNone);  // off the bottom strip, which holds the focus and is not captured
         bar->SetBounds(16, 16, 200, 19);
       }},
      {u"TdxDBGrid", u"Filter.FilterStatus", u"fsAlways"},
  };
  for (const TShownChange& change : changes) CheckShownChange(form, change);
}

TEST(ShownChange, AMaximumWidthSetWhileShownLeavesNoStalePixels) {
  TSweepForm form;
  const TShownChange changes[] = {
      {u"TdxCheckEdit", u"Constraints.MaxWidth"},
      {u"TcxCustomCalendar", u"Constraints.MaxWidth"},
      {u"TdxCheckEdit", u"Constraints.MaxWidth", nullptr, {}, HalfWidth},
      {u"TcxCustomCalendar", u"Constraints.MaxWidth", nullptr, {}, HalfWidth},
      {u"TdxCheckEdit", u"Constraints.MaxWidth", nullptr, {}, NarrowerThanACaption},
      {u"TcxCustomCalendar", u"Constraints.MaxWidth", nullptr, {}, NarrowerThanACaption},
  };
  for (const TShownChange& change : changes) CheckShownChange(form, change);
}

TEST(ShownChange, ASunkenBorderSetOnAShownDockWithABarIsDrawn) {
  TSweepForm form;
  CheckShownChange(form, {u"TdxBarDockControl", u"SunkenBorder", nullptr, DockABarIn});
}

TEST(ShownChange, EveryClassEnabledOrShownAgainLooksAsMade) {
  TSweepForm form;
  TShownValues values(form.Form());
  RegisterValueShowers();
  struct TToggle {
    const char* Name;
    std::function<void(TControl*, bool)> Set;
  };
  const TToggle toggles[] = {{"enabled again", [](TControl* c, bool on) { c->SetEnabled(on); }},
                             {"shown again", [](TControl* c, bool on) { c->SetVisible(on); }}};
  int classes = 0, cases = 0;
  std::string faults;
  TFormPixels made, madeOff, toggled;
  auto compare = [&](const TFormPixels& expected, TClass cls, const std::string& how) {
    form.Capture(toggled);
    ++cases;
    if (int n = CountDifferingPixels(expected, toggled)) {
      const std::string where = StringToUtf8(cls->ClassName()) + " " + how;
      faults += where + ": " + std::to_string(n) + " pixels differ\n";
      form.KeepScreen(where);
    }
  };
  for (TClass cls : SweptClasses(form)) {
    const TValueShowing* showing = FindValueShowing(cls);
    auto show = [&](TControl* control) {
      if (showing) showing->Show(control, TShownKind::Date, values);
    };
    form.Make(cls, show);
    form.Settle();
    form.Capture(made);
    ++classes;
    // Turned off while shown, or made off (as a form file makes it) and turned on once shown; turned
    // off, it looks as one made off.
    for (const TToggle& toggle : toggles) {
      form.Make(cls, [&](TControl* c) {
        show(c);
        toggle.Set(c, false);
      });
      form.Settle();
      form.Capture(madeOff);
      for (const bool offWhenMade : {false, true}) {
        TControl* control = form.Make(cls, [&](TControl* c) {
          show(c);
          if (offWhenMade) toggle.Set(c, false);
        });
        form.Settle();
        if (!offWhenMade) {
          toggle.Set(control, false);
          form.Settle();
          compare(madeOff, cls, std::string(toggle.Name) + " (turned off)");
        }
        toggle.Set(control, true);
        form.Settle();
        compare(made, cls, std::string(toggle.Name) + (offWhenMade ? " (made off)" : ""));
      }
    }
  }
  std::printf("enabled or shown again: %d classes, %d cases\n", classes, cases);
  EXPECT_GT(classes, 100);
  EXPECT_TRUE(faults.empty()) << faults;
}

// Shown with a value: a grid's font changes its columns' widths, a filter control's colour the
// background of its values, set while shown as set before.
TEST(ShownChange, AGridFontAndAFilterControlColourSetWhileShownAreLaidOutAsSetBeforeShow) {
  TSweepForm form;
  TShownValues values(form.Form());
  RegisterValueShowers();
  auto show = [&](TControl* control) { ShowAnyValue(control, values); };
  const TShownChange changes[] = {
      {u"TDBGrid", u"Font.Size", nullptr, show},
      {u"TDBGrid", u"Font.Height", nullptr, show},
      {u"TcxFilterControl", u"Color", nullptr, show},
  };
  for (const TShownChange& change : changes) CheckShownChange(form, change);
}
