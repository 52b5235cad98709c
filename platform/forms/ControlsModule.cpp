// Start-up of the controls, the mouse object, the cursor names, and what TControl publishes.
#include "platform/classes/BasicAction.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ControlsInternal.h"
#include "platform/win/Windows.h"

// Keeps the global mouse object and the hook table the controls share, translates cursor and
// colour values to and from their identifiers, and lists what a control's form resource can hold.
// InitControlsModule creates the mouse object and registers the four base control classes;
// FinalizeControlsModule deletes it, so Mouse is null before the first and after the second. The
// published list hands the translators to Color, Cursor and DragCursor. What an event handler
// raises comes to HandleEventException, which passes it to the exception hook in the shared table.
TMouse* Mouse = nullptr;

// The table is built on the first call, so a caller gets a usable one however early in start-up it
// asks. It is returned by reference: a hook assigned through it is seen by every later caller.
forms_internal::TApplicationHooks& forms_internal::ApplicationHooks() {
  static TApplicationHooks hooks;
  return hooks;
}

void forms_internal::HandleEventException(TObject* Sender) {
  auto& handler = ApplicationHooks().HandleException;
  // A bare throw raises again the exception now being handled, which is why callers must be inside
  // a catch block; with none in progress it would end the program.
  if (!handler) throw;
  handler(Sender);
}

namespace {
// One table serves both directions, so a cursor added here can be both written by name and read
// back.
const TIdentMapEntry kCursors[] = {
    {crDefault, "crDefault"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
    {crNone, "crNone"},
};
// Taken from the table's size, now 22 entries, so adding a cursor needs no second change.
constexpr int kCursorCount = static_cast<int>(sizeof(kCursors) / sizeof(kCursors[0]));

// Int is written only when the name is known; on failure the caller's value stays as it was.
bool ColorIdentToInt(const String& Ident, Integer& Int) {
  TColor c;
  if (!IdentToColor(Ident, c)) return false;
  Int = c;
  return true;
}
bool ColorIntToIdent(Integer Int, String& Ident) { return ColorToIdent(Int, Ident); }
}  // namespace

bool CursorToIdent(Integer Cursor, String& Ident) {
  return IntToIdent(Cursor, Ident, kCursors, kCursorCount);
}
bool IdentToCursor(const String& Ident, Integer& Cursor) {
  return IdentToInt(Ident, Cursor, kCursors, kCursorCount);
}

// --- What TControl publishes: the properties and events every control's form resource may hold ---

void PublishControlProperties(TPublisher<TControl>& P);
void PublishControlProperties(TPublisher<TControl>& P) {
  P.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  P.Property("Constraints", &TControl::Constraints, &TControl::SetConstraints);
  // Has no fixed default: IsVisibleStored is asked whether the value belongs in the resource.
  P.Property("Visible", &TControl::Visible, &TControl::SetVisible).NoDefault().Stored(&TControl::IsVisibleStored);
  P.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  // The two translators let the resource hold a colour by its identifier instead of a bare number.
  P.Property("Color", &TControl::Color, &TControl::SetColor)
      .Idents(&ColorIdentToInt, &ColorIntToIdent)
      .Stored(&TControl::IsColorStored);
  P.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .NoDefault()
      .Stored(&TControl::IsParentColorStored);
  P.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
  // Before ParentFont: the desktop font turns the parent's off, which ParentFont read after it may
  // turn on again.
  P.Property("DesktopFont", &TControl::DesktopFont, &TControl::SetDesktopFont).Default(false);
  P.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
      .NoDefault()
      .Stored(&TControl::IsParentFontStored);
  P.Property("Cursor", &TControl::Cursor, &TControl::SetCursor)
      .Default(crDefault)
      .Idents(&IdentToCursor, &CursorToIdent);
  P.Property("Hint", &TControl::Hint, &TControl::SetHint);
  P.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
  P.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  P.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  P.Property("Action", &TControl::Action, &TControl::SetAction);
  P.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  P.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  P.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
      .Default(crDrag)
      .Idents(&IdentToCursor, &CursorToIdent);
  P.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Default(bdLeftToRight);
  P.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
  P.Event("OnClick", &TControl::OnClick);
  P.Event("OnDblClick", &TControl::OnDblClick);
  P.Event("OnMouseDown", &TControl::OnMouseDown);
  P.Event("OnMouseMove", &TControl::OnMouseMove);
  P.Event("OnMouseUp", &TControl::OnMouseUp);
  P.Event("OnMouseWheel", &TControl::OnMouseWheel);
  P.Event("OnMouseWheelDown", &TControl::OnMouseWheelDown);
  P.Event("OnMouseWheelUp", &TControl::OnMouseWheelUp);
  P.Event("OnResize", &TControl::OnResize);
  P.Event("OnCanResize", &TControl::OnCanResize);
  P.Event("OnContextPopup", &TControl::OnContextPopup);
  P.Event("OnStartDrag", &TControl::OnStartDrag);
  P.Event("OnDragOver", &TControl::OnDragOver);
  P.Event("OnDragDrop", &TControl::OnDragDrop);
  P.Event("OnEndDrag", &TControl::OnEndDrag);
}

// --- TMouse ---

HWND TMouse::Capture() const { return GetCapture(); }

void TMouse::SetCapture(HWND Value) {
  // Null means letting the capture go, which the window system does through a call of its own.
  if (Value)
    ::SetCapture(Value);
  else
    ReleaseCapture();
}

POINT TMouse::CursorPos() const {
  POINT p;
  GetCursorPos(&p);
  return p;
}

void TMouse::SetCursorPos(POINT Value) { ::SetCursorPos(Value.x, Value.y); }

int TMouse::WheelScrollLines() const {
  // The 3 stands when the system call fails, since its result is not looked at.
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // The system's setting for scrolling a page at a time is WHEEL_PAGESCROLL, the largest UINT,
  // which comes out of this cast as -1. Callers must test for it before multiplying by the line
  // count.
  return static_cast<int>(lines);
}

void InitControlsModule() {
  Mouse = new TMouse;
  const int dx = GetSystemMetrics(SM_CXDRAG);
  // A metric of zero leaves the threshold the mouse object was made with. The horizontal metric
  // alone sets it.
  if (dx > 0) Mouse->SetDragThreshold(dx);
  RegisterClasses({TControl::StaticClass(), TWinControl::StaticClass(), TCustomControl::StaticClass(),
                   TGraphicControl::StaticClass()});
}

void FinalizeControlsModule() {
  delete Mouse;
  // Cleared so that later code can test the pointer, and so that a second call deletes null, which
  // does nothing.
  Mouse = nullptr;
}
