// Values a form file holds that the class-wide stream sweep does not reach on its own: a list that
// has no window yet, a check list box in each style, and the pop-up parts (not swept, as they stand
// on the screen) written hidden.
#include <gtest/gtest.h>

#include "conformance/ClassSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/StdCtrls.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/Backend.h"

namespace {

// The value of a path in the published values ("(none)" when there is none).
std::string ValueOf(const TPropertyValues& values, const char16_t* path) {
  for (const auto& [name, text] : values)
    if (name == path) return text;
  return "(none)";
}

}  // namespace

// A list's items are as high as the font's line whether its window exists or not: a hidden list
// (no window yet) reads, writes and reads back the height a shown one shows.
TEST(ReadBack, AHiddenListReadsTheItemHeightItsWindowWillHave) {
  TSweepForm form;
  for (const char16_t* name : {u"TComboBox", u"TListBox", u"TCheckListBox"}) {
    SCOPED_TRACE(StringToUtf8(name));
    auto* hidden = dynamic_cast<TWinControl*>(FindClass(name)->NewInstance(form.Form()));
    hidden->SetVisible(false);
    hidden->SetParent(form.Form());
    form.Settle();
    ASSERT_FALSE(hidden->HandleAllocated());
    const TPropertyValues written = PublishedValues(hidden);
    TMemoryStream stream;
    WriteComponent(&stream, hidden);
    hidden->HandleNeeded();
    EXPECT_EQ(ValueOf(PublishedValues(hidden), u"ItemHeight"), ValueOf(written, u"ItemHeight"))
        << "the window made";
    delete hidden;
    auto* copy = dynamic_cast<TWinControl*>(FindClass(name)->NewInstance(form.Form()));
    copy->SetParent(form.Form());
    stream.SetPosition(0);
    ReadComponent(&stream, copy);
    form.Settle();
    EXPECT_EQ(ValueOf(PublishedValues(copy), u"ItemHeight"), ValueOf(written, u"ItemHeight")) << "read back";
    delete copy;
  }
}

// A check list box draws its check boxes in every style and keeps the style it was given, shown and
// read back.
TEST(ReadBack, ACheckListBoxKeepsItsStyleShownAndReadBack) {
  TSweepForm form;
  for (TListBoxStyle style : {lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable}) {
    SCOPED_TRACE(static_cast<int>(style));
    auto* list = static_cast<TCheckListBox*>(form.Make(TCheckListBox::StaticClass(), [&](TControl* control) {
      static_cast<TCheckListBox*>(control)->SetStyle(style);
    }));
    form.Settle();
    EXPECT_EQ(list->Style(), style) << "shown";
    const TPropertyValues shown = PublishedValues(list);
    const TFormPixels painted = form.Capture();
    auto* copy = static_cast<TCheckListBox*>(form.ReadBack());
    form.Settle();
    EXPECT_EQ(copy->Style(), style) << "read back";
    EXPECT_TRUE(DifferingValues(shown, PublishedValues(copy)).empty());
    EXPECT_EQ(CountDifferingPixels(painted, form.Capture()), 0);
  }
}

// The pop-up parts are made hidden: written hidden and read back, they stay off the screen.
TEST(ReadBack, APopupPartWrittenHiddenIsNotDrawnReadBack) {
  TSweepForm form;
  form.Settle();
  const TFormPixels empty = form.Capture();
  for (const char16_t* name : {u"TAMonthListBox", u"TCustomdxBlobPopup", u"TPopupDBLookupListBox", u"TPopupDataList",
                               u"TcxControlScrollBar"}) {
    SCOPED_TRACE(StringToUtf8(name));
    TClass cls = FindClass(name);
    ASSERT_NE(cls, nullptr);
    form.Make(cls, [](TControl* control) { control->SetVisible(false); });
    form.Settle();
    EXPECT_EQ(CountDifferingPixels(empty, form.Capture()), 0) << "made hidden";
    TControl* copy = form.ReadBack();
    form.Settle();
    EXPECT_FALSE(copy->Visible());
    EXPECT_EQ(CountDifferingPixels(empty, form.Capture()), 0) << "read back";
    form.KeepScreen(StringToUtf8(name) + "-hidden-read-back");
  }
}

namespace {

// Every pixel of the screen: a pop-up part stands on the screen, not within its form.
std::vector<Pixel> ScreenPixels() {
  const TSurface& screen = *ScreenSurface();
  std::vector<Pixel> pixels;
  for (int y = 0; y < screen.Height(); ++y) pixels.insert(pixels.end(), screen.Row(y), screen.Row(y) + screen.Width());
  return pixels;
}

int CountDiffering(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  int differing = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i];
  return differing;
}

// The screen with a form read from `stream` shown (an empty form when the stream is empty), kept as
// `step` for people to look at.
std::vector<Pixel> ShownFormPixels(TSweepForm& sweep, TMemoryStream& stream, const std::string& step) {
  std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(500, 300, 300, 200);
  if (stream.Size() > 0) {
    stream.SetPosition(0);
    ReadComponent(&stream, form.get());
  }
  form->Show();
  sweep.Settle();
  std::vector<Pixel> pixels = ScreenPixels();
  KeepCheckedScreen(step);
  form.reset();
  sweep.Settle();
  return pixels;
}

}  // namespace

// A form file that holds a pop-up part written hidden: the form read from it and shown shows no part.
TEST(ReadBack, APopupPartInAFormFileWrittenHiddenIsNotDrawnOnceTheFormShows) {
  TSweepForm sweep;
  TMemoryStream none;
  const std::vector<Pixel> empty = ShownFormPixels(sweep, none, "empty-form");
  for (const char16_t* name : {u"TAMonthListBox", u"TCustomdxBlobPopup", u"TPopupDBLookupListBox", u"TPopupDataList",
                               u"TcxControlScrollBar"}) {
    SCOPED_TRACE(StringToUtf8(name));
    TMemoryStream stream;
    {
      std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
      form->SetBounds(500, 300, 300, 200);
      auto* part = dynamic_cast<TControl*>(FindClass(name)->NewInstance(form.get()));
      part->SetName(DesignerName(part->ClassType()));
      part->SetBounds(8, 8, 120, 90);
      part->SetVisible(false);
      part->SetParent(form.get());
      WriteComponent(&stream, form.get());
    }
    sweep.Settle();
    EXPECT_EQ(CountDiffering(empty, ShownFormPixels(sweep, stream, StringToUtf8(name) + "-in-a-form-file")), 0);
  }
}
