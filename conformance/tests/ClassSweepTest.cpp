// The class sweep's own workings: what it walks, the values it chooses and what it reports as
// differing, on a plain edit.
#include <gtest/gtest.h>

#include <algorithm>

#include "conformance/ClassSweep.h"
#include "platform/classes/ClassRegistry.h"

namespace {

bool HasPath(const std::vector<TSweptProperty>& properties, const char16_t* path) {
  return std::any_of(properties.begin(), properties.end(),
                     [&](const TSweptProperty& p) { return p.Path == path; });
}

}  // namespace

TEST(ClassSweep, WalksSimplePropertiesAndOneLevelIntoOwnedSubObjects) {
  TSweepForm form;
  TControl* edit = form.Make(FindClass(u"TEdit"));
  auto properties = SweptProperties(edit);
  for (const char16_t* path : {u"TabStop", u"Width", u"Color", u"Anchors", u"Font.Size", u"Font.Style",
                               u"Font.Name", u"Constraints.MaxWidth"})
    EXPECT_TRUE(HasPath(properties, path)) << StringToUtf8(path);
  // Events, component references and the sub-objects themselves are not values to set.
  for (const char16_t* path : {u"OnClick", u"PopupMenu", u"Font"}) EXPECT_FALSE(HasPath(properties, path));
  for (const TSweptProperty& p : properties)
    EXPECT_NE(p.Get(edit), SampleValue(edit, p)) << StringToUtf8(p.Path);
}

TEST(ClassSweep, ReportsExactlyTheValuesThatDiffer) {
  TSweepForm form;
  TClass edit = FindClass(u"TEdit");
  TPropertyValues created = PublishedValues(form.Make(edit));
  TControl* changed = form.Make(edit);
  EXPECT_TRUE(DifferingValues(created, PublishedValues(changed)).empty());
  auto properties = SweptProperties(changed);
  auto hint = std::find_if(properties.begin(), properties.end(), [](auto& p) { return p.Path == u"Hint"; });
  ASSERT_NE(hint, properties.end());
  ASSERT_TRUE(hint->Set(changed, SampleValue(changed, *hint)));
  auto differing = DifferingValues(created, PublishedValues(changed));
  ASSERT_EQ(differing.size(), 1u);
  EXPECT_EQ(differing[0].Text, "Hint: '' -> 'x'");
}

TEST(ClassSweep, ReadBackKeepsTheClassAndThePixelsOfAnEditAsCreated) {
  TSweepForm form;
  form.Make(FindClass(u"TEdit"));
  form.Settle();
  TFormPixels painted = form.Capture();
  EXPECT_GT(std::count(painted.Pixels.begin(), painted.Pixels.end(), ColorToPixel(RGB(255, 255, 255))), 1000);
  // The original is freed before its copy is read (which may take its very address): one control stays.
  const int components = form.Form()->ComponentCount();
  TControl* copy = form.ReadBack();
  EXPECT_EQ(form.Form()->ComponentCount(), components);
  EXPECT_EQ(copy->ClassName(), u"TEdit");
  form.Settle();
  EXPECT_EQ(CountDifferingPixels(painted, form.Capture()), 0);
  form.KeepScreen("read-back");
}

TEST(ClassSweep, TakesEveryClassAUserPlacesAndLeavesOutBasesAndParts) {
  TSweepForm form;
  const std::vector<TClass> swept = SweptClasses(form);
  auto isSwept = [&](const char16_t* name) {
    return std::find(swept.begin(), swept.end(), FindClass(name)) != swept.end();
  };
  // Concrete classes that only inherit what they publish are placed and streamed as well.
  for (const char16_t* name : {u"TEdit", u"TdxCheckEdit", u"TdxInplaceDateEdit", u"TdxInspectorDateEdit",
                               u"TcxRadioButton", u"TcxTextEdit"})
    EXPECT_TRUE(isSwept(name)) << StringToUtf8(name);
  // An abstract base, a part its grid view makes, a part its owner shows, a pop-up window, a sheet.
  for (const char16_t* name : {u"TCustomEdit", u"TcxCustomTextEdit", u"TcxGridSite", u"TcxSizeGrip",
                               u"THintWindow", u"TdxPopupPickListBox", u"TTabSheet"})
    EXPECT_FALSE(isSwept(name)) << StringToUtf8(name);
  // The shares take every class once.
  size_t shared = 0;
  for (int share = 0; share < kSweepShares; ++share) shared += SweptClassShare(swept, share).size();
  EXPECT_EQ(shared, swept.size());
}
