/*
 * Keeps one control at a time on a fixed form, streams it out and back into a new instance, and
 * copies the form's pixels from the screen surface so that two pictures can be compared. Make
 * creates the control that the writing and reading methods work on, and a later Make or Read frees
 * it, so pointers returned earlier go stale. Capture takes the screen as it stands; messages still
 * waiting are handled only when Settle runs.
 */
#include <algorithm>
#include <cstring>

#include "conformance/ClassSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/StringList.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/Font.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Backend.h"
#include "platform/win/Windows.h"

namespace {

constexpr int kSweepFormWidth = 480;
constexpr int kSweepFormHeight = 400;
// The strip at the bottom of the client area that holds the focus edit and is not captured.
constexpr int kFocusStripHeight = 40;
constexpr POINT kControlPlace{16, 16};

}  // namespace

// Built before the constructor body makes the form and destroyed after the destructor body has
// deleted it, so the scope spans the form's whole life.
struct TSweepForm::TState {
  VirtualClockScope Clock;
};

// Drops one leading T and appends 1: TEdit gives Edit1, while a name without the T is kept whole.
String DesignerName(TClass cls) {
  String name = cls->ClassName();
  if (!name.empty() && name[0] == u'T') name.erase(0, 1);
  return name + u"1";
}

TSweepForm::TSweepForm() : state_(std::make_unique<TState>()) {
  SetFixedTestFontForAllFaces(true);
  SetScreenSize(1024, 768);
  // Well outside the 480 by 400 form at the origin, so the pointer does not rest over a control.
  SetCursorPos(1020, 760);
  form_ = NewForm<TForm>(nullptr);
  form_->SetBounds(0, 0, kSweepFormWidth, kSweepFormHeight);
  auto* focusEdit = dynamic_cast<TWinControl*>(FindClass(u"TEdit")->NewInstance(form_));
  focusEdit->SetParent(form_);
  // With a client height of 360 the edit starts at 330, below the captured part, which ends at
  // 320.
  focusEdit->SetBounds(8, form_->ClientHeight() - kFocusStripHeight + 10, 80, 21);
  form_->Show();
  focusEdit->SetFocus();
  Settle();
}

TSweepForm::~TSweepForm() {
  // The control goes before the form it was created on, while control_ still points to a live
  // object.
  delete control_;
  delete form_;
  Settle();
  SetFixedTestFontForAllFaces(false);
}

TControl* TSweepForm::Make(TClass cls, const std::function<void(TControl*)>& beforeShown) {
  FreeAndNil(control_);
  control_ = dynamic_cast<TControl*>(cls->NewInstance(form_));
  control_->SetName(DesignerName(cls));
  control_->SetLeft(kControlPlace.x);
  control_->SetTop(kControlPlace.y);
  // Parented as the form reader parents a control it reads: no window is made until it is done.
  if (beforeShown) control_->SetControlState(control_->ControlState() + TControlState{csReadingState});
  control_->SetParent(form_);
  // Lists are filled before beforeShown runs, so the callback can still change them; a null
  // property fails the cast and is skipped.
  for (const auto& prop : GetPropList(cls).Properties())
    if (prop->Kind == tkClass)
      if (auto* lines = dynamic_cast<TStrings*>(prop->GetObject(control_))) lines->Add(u"Line");
  if (!beforeShown) return control_;
  beforeShown(control_);
  control_->SetControlState(control_->ControlState() - TControlState{csReadingState});
  // Sent once the reading state is cleared, with Visible as the callback left it.
  control_->Perform(CM_VISIBLECHANGED, control_->Visible(), 0);
  return control_;
}

void TSweepForm::FreeControl() {
  FreeAndNil(control_);
  Settle();
}

std::string TSweepForm::Write() const {
  TMemoryStream stream;
  WriteComponent(&stream, control_);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TControl* TSweepForm::ReadBack() {
  std::string written;
  return ReadBack(written);
}

TControl* TSweepForm::ReadBack(std::string& written) {
  written = Write();
  return Read(written);
}

TControl* TSweepForm::Read(const std::string& written) {
  TMemoryStream stream;
  stream.WriteBuffer(written.data(), static_cast<Int64>(written.size()));
  // The class comes from the current control, so one must exist, and it must be fetched before
  // that control is freed.
  TClass cls = control_->ClassType();
  FreeAndNil(control_);
  control_ = dynamic_cast<TControl*>(cls->NewInstance(form_));
  control_->SetParent(form_);
  // Writing left the position at the end; reading has to start from the first byte.
  stream.SetPosition(0);
  ReadComponent(&stream, control_);
  return control_;
}

void TSweepForm::Settle() { Application->ProcessMessages(); }

TFormPixels TSweepForm::Capture() const {
  TFormPixels shot;
  Capture(shot);
  return shot;
}

void TSweepForm::Capture(TFormPixels& shot) const {
  const TSurface& screen = *ScreenSurface();
  POINT origin = form_->ClientToScreen(POINT{0, 0});
  // Clipped at the screen's right edge: a client origin at x 700 on a 1024 wide screen leaves at
  // most 324 columns.
  shot.Width = std::min(form_->ClientWidth(), screen.Width() - origin.x);
  shot.Height = std::min(form_->ClientHeight() - kFocusStripHeight, screen.Height() - origin.y);
  shot.Pixels.resize(static_cast<size_t>(shot.Width) * shot.Height);
  // Row by row with memcpy: under AddressSanitizer a copy the compiler turns into memmove runs a
  // byte at a time, and the sweeps capture the form thousands of times.
  if (shot.Width <= 0) return;
  for (int y = 0; y < shot.Height; ++y) {
    const Pixel* row = screen.Row(origin.y + y) + origin.x;
    std::memcpy(shot.Pixels.data() + static_cast<std::ptrdiff_t>(y) * shot.Width, row,
                sizeof(Pixel) * static_cast<size_t>(shot.Width));
  }
}

void TSweepForm::KeepScreen(const std::string& step) const { KeepCheckedWindow(form_->Handle(), step); }

namespace {

// Rows alike are passed over whole: most rows of two pictures of one control are.
int CountDifferingInRows(const Pixel* A, int AStride, const Pixel* B, int BStride, int Width, int Height) {
  int differing = 0;
  if (Width <= 0) return differing;
  // Strides count pixels, not bytes, and may exceed Width when only part of a picture is compared.
  for (int y = 0; y < Height; ++y, A += AStride, B += BStride) {
    if (std::memcmp(A, B, sizeof(Pixel) * static_cast<size_t>(Width)) == 0) continue;
    for (int x = 0; x < Width; ++x) differing += A[x] != B[x];
  }
  return differing;
}

}  // namespace

int CountDifferingPixels(const TFormPixels& a, const TFormPixels& b) {
  // Pictures of unequal size count as wholly different: 10x10 against 10x12 gives 220.
  if (a.Width != b.Width || a.Height != b.Height) return a.Width * a.Height + b.Width * b.Height;
  return CountDifferingInRows(a.Pixels.data(), a.Width, b.Pixels.data(), b.Width, a.Width, a.Height);
}

// Compares only the top left part, cut to each picture. For a 50x20 part, pictures of 100x30 and
// 80x20 both yield 50x20 and are compared using their full widths as strides; a 40x20 picture
// against the first gives 1000 + 800 = 1800.
int CountDifferingPixelsWithin(const TFormPixels& a, const TFormPixels& b, SIZE part) {
  const int aWidth = std::min<int>(part.cx, a.Width), aHeight = std::min<int>(part.cy, a.Height);
  const int bWidth = std::min<int>(part.cx, b.Width), bHeight = std::min<int>(part.cy, b.Height);
  if (aWidth != bWidth || aHeight != bHeight) return aWidth * aHeight + bWidth * bHeight;
  return CountDifferingInRows(a.Pixels.data(), a.Width, b.Pixels.data(), b.Width, aWidth, aHeight);
}
