// TPageControl and TTabSheet: the tab row is drawn by the page control; the sheets are child
// windows of it, only the active one visible.
#include "platform/forms/PageControl.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/ImageListLink.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TTabSheet) {
  P.Property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption);
  P.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(-1);
  // Not stored: GetChildren hands out the sheets in page order and InsertPage appends them, so
  // their order in the form already carries the index.
  P.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
  P.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  P.Event("OnHide", &TTabSheet::OnHide);
  P.Event("OnShow", &TTabSheet::OnShow);
}

TRENVIK_PUBLISHED(TPageControl) {
  P.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  P.Property("Images", &TPageControl::Images, &TPageControl::SetImages);
  P.Property("Style", &TPageControl::Style, &TPageControl::SetStyle).Default(tsTabs);
  P.Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0);
  P.Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0);
  P.Event("OnChange", &TPageControl::OnChange);
  P.Event("OnChanging", &TPageControl::OnChanging);
}

namespace {
constexpr int kTabPadding = 6;  // text to tab side
constexpr int kImageGap = 3;    // image to text
constexpr int kRaise = 2;       // how far the selected tab stands out
}  // namespace

// --- TTabSheet ---

TRENVIK_MESSAGE_MAP(TTabSheet) { M.On(CM_TEXTCHANGED, &TTabSheet::CMTextChanged); }

// A sheet starts hidden and fills the area that AdjustClientRect leaves below the tabs; ShowOnly
// makes it visible when it becomes the active page.
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetAlign(alClient);
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // Takes the sheet out of the page list, which holds plain pointers. A page control destroyed
  // earlier has already set pageControl_ to null.
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (pageControl_ == Value) return;
  if (pageControl_) pageControl_->RemovePage(this);
  // The parent is set before InsertPage, because that may activate the sheet and show it at once.
  // RemovePage has cleared pageControl_ by now, and InsertPage sets it again.
  SetParent(Value);
  if (Value) Value->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& pages = pageControl_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (pageControl_) pageControl_->MovePage(this, Value);
}

// Counts only sheets with visible tabs. With pages A, B and C and the tab of B hidden, C has
// PageIndex 2 but TabIndex 1.
int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  auto tabs = pageControl_->VisibleTabs();
  return static_cast<int>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

// Only the tab row changes. An active sheet whose tab is hidden stays the active page, and Paint
// then draws no selected tab.
void TTabSheet::SetTabVisible(bool Value) {
  if (tabVisible_ == Value) return;
  tabVisible_ = Value;
  if (pageControl_) pageControl_->TabsChanged();
}

void TTabSheet::SetImageIndex(int Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  if (pageControl_) pageControl_->TabsChanged();
}

void TTabSheet::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  // Setting the parent alone would not enter the sheet in the page list, so a page control as
  // parent goes through SetPageControl. Doing so again from SetParentComponent has no effect, as
  // the value is then unchanged.
  if (auto* pc = dynamic_cast<TPageControl*>(Reader->Parent())) SetPageControl(pc);
}

void TTabSheet::SetParentComponent(TComponent* Value) {
  if (auto* pc = dynamic_cast<TPageControl*>(Value))
    SetPageControl(pc);
  else
    inherited::SetParentComponent(Value);
}

// Without a fixed TabWidth the caption decides the tab's width, so a new text can move the tabs
// after it.
void TTabSheet::CMTextChanged(TMessage&) {
  if (pageControl_) pageControl_->TabsChanged();
}

// --- TPageControl ---

TRENVIK_MESSAGE_MAP(TPageControl) {
  M.On(CM_DIALOGKEY, &TPageControl::CMDialogKey);
  M.On(CM_FONTCHANGED, &TPageControl::CMFontChanged);
  M.On(WM_GETDLGCODE, &TPageControl::WMGetDlgCode);
  M.On(WM_SETFOCUS, &TPageControl::WMFocusChanged);
  M.On(WM_KILLFOCUS, &TPageControl::WMFocusChanged);
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csDoubleClicks, csOpaque});
  SetBounds(Left(), Top(), 289, 193);
  SetTabStop(true);
  imageLink_ = std::make_unique<TChangeLink>();
  // Images take part in both the row height and the tab widths, so a changed list needs a new
  // layout as well as a repaint; the same holds when the list is freed.
  imageLink_->OnChange = [this](TObject*) { TabsChanged(); };
  images_.SetOnFreed([this] { TabsChanged(); });
}

TPageControl::~TPageControl() {
  // Done first, while the change link and the other members that SetImages and TabsChanged use
  // still exist.
  SetImages(nullptr);
  // The sheets are freed by their owner; they must not call back into a page control that is gone.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

// Appends the sheet. pageControl_ has to be set before SetActivePage, which ignores sheets that
// belong to another page control.
void TPageControl::InsertPage(TTabSheet* Page) {
  pages_.push_back(Page);
  Page->pageControl_ = this;
  Page->SetVisible(false);
  // The first sheet becomes the active page. During loading the choice waits for Loaded, when the
  // stored ActivePage is known.
  if (!activePage_ && !ComponentState().Contains(csLoading)) SetActivePage(Page);
  TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(pages_.begin(), pages_.end(), Page);
  if (it == pages_.end()) return;
  if (Page == activePage_) {
    // Looked up before the erase, since the search starts from the sheet's own index. Removing the
    // active B from A, B, C selects C; removing an active C wraps round to A. The search returns
    // the sheet itself when no other tab is visible, and then no page stays active.
    TTabSheet* next = FindNextPage(Page, true, true);
    if (next == Page) next = nullptr;
    // Cleared first so that ShowOnly sees no old page and neither hides the leaving sheet nor
    // raises its OnHide.
    activePage_ = nullptr;
    pages_.erase(it);
    Page->pageControl_ = nullptr;
    if (next) SetActivePage(next);
  } else {
    pages_.erase(it);
    Page->pageControl_ = nullptr;
  }
  TabsChanged();
}

void TPageControl::MovePage(TTabSheet* Page, int Index) {
  auto it = std::find(pages_.begin(), pages_.end(), Page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  // Clamped against the count after the removal. With three pages two are left, so an index of 9
  // becomes 2 and the sheet goes last. The active page is held by pointer and is not affected by
  // the move.
  Index = std::clamp(Index, 0, PageCount());
  pages_.insert(pages_.begin() + Index, Page);
  TabsChanged();
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
  std::vector<TTabSheet*> tabs;
  for (TTabSheet* p : pages_)
    if (p->TabVisible()) tabs.push_back(p);
  return tabs;
}

// Switches sheets without asking OnChanging or raising OnChange; those belong to ChangeActivePage.
// A null page hides the current sheet and shows none.
void TPageControl::ShowOnly(TTabSheet* Page) {
  TTabSheet* old = activePage_;
  // Set before any handler runs, so OnShow and OnHide already see the new active page.
  activePage_ = Page;
  if (Page) {
    // The new sheet is raised and shown before the old one is hidden, so the area is not left bare
    // in between.
    Page->BringToFront();
    Page->SetVisible(true);
    if (Page->OnShow) Page->OnShow(Page);
  }
  if (old && old != Page) {
    // Focus inside the sheet that goes would be left in a hidden window.
    HWND focus = GetFocus();
    if (old->HandleAllocated() && focus && (focus == old->Handle() || IsChild(old->Handle(), focus)) && CanFocus())
      SetFocus();
    old->SetVisible(false);
    if (old->OnHide) old->OnHide(old);
  }
  TabsChanged();
}

// The setter for program code: it raises OnShow and OnHide but not OnChanging or OnChange. A sheet
// of another page control is ignored without an error.
void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value && Value->PageControl() != this) return;
  if (ComponentState().Contains(csLoading)) {  // shown once the whole form is read (Loaded)
    activePage_ = Value;
    return;
  }
  if (Value == activePage_) return;
  ShowOnly(Value);
}

void TPageControl::Loaded() {
  inherited::Loaded();
  TTabSheet* active = activePage_;
  // The value noted during loading was never shown. Clearing it keeps ShowOnly from taking it for
  // the old page, and all sheets are hidden so that just one appears.
  activePage_ = nullptr;
  for (TTabSheet* p : pages_) p->SetVisible(false);
  // With no stored page the first sheet with a visible tab is taken; if no tab is visible, no
  // sheet is shown.
  if (!active && !pages_.empty()) active = FindNextPage(nullptr, true, true);
  if (active) ShowOnly(active);
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

// An index out of range, such as -1, leaves no page active.
void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? Pages(Value) : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
  const int count = PageCount();
  if (count == 0) return nullptr;
  int start = CurPage ? CurPage->PageIndex() : -1;
  // Without a current page the start is chosen so that the first step lands on page 0 going
  // forward, or on the last page going back.
  if (start < 0) start = GoForward ? count - 1 : 0;
  int i = start;
  for (int step = 0; step < count; ++step) {
    // Adding count before subtracting keeps the remainder from going negative: with three pages,
    // going back from 0 gives (0 + 3 - 1) % 3 = 2.
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* p = pages_[static_cast<size_t>(i)];
    // The last of the count steps comes back to CurPage, so CurPage itself is returned when it is
    // the only match. Callers have to allow for that.
    if (!CheckTabVisible || p->TabVisible()) return p;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* next = FindNextPage(activePage_, GoForward, true);
  if (next && next != activePage_) ChangeActivePage(next);
}

bool TPageControl::CanChange() {
  // The change is allowed unless a handler clears the flag.
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

// The path for clicks and keys: OnChanging may refuse, then the sheets are switched, then OnChange
// follows. Choosing the page already active counts as success and raises no event.
bool TPageControl::ChangeActivePage(TTabSheet* Page) {
  if (Page == activePage_) return true;
  if (!CanChange()) return false;
  SetActivePage(Page);
  Change();
  return true;
}

void TPageControl::SetStyle(TTabStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  TabsChanged();
}

void TPageControl::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  LinkImageList(images_, Value, imageLink_.get());
  TabsChanged();
}

namespace {

// No tab is seen past the window system's coordinates; a form file's 2^31 would overflow the rows.
constexpr int kLargestTabExtent = 32767;

}  // namespace

void TPageControl::SetTabHeight(int Value) {
  if (tabHeight_ == Value) return;
  // A negative height becomes 0, which means automatic, and 100000 becomes 32767.
  tabHeight_ = std::clamp(Value, 0, kLargestTabExtent);
  TabsChanged();
}

void TPageControl::SetTabWidth(int Value) {
  if (tabWidth_ == Value) return;
  tabWidth_ = std::clamp(Value, 0, kLargestTabExtent);
  TabsChanged();
}

void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Page order matters here, since the sheets are appended in the order they are read back. Sheets
  // owned by something other than Root are left out.
  for (TTabSheet* p : pages_)
    if (p->Owner() == Root) Proc(p);
}

void TPageControl::TabsChanged() {
  // The row height may have changed, and with it the area of the sheets, so a repaint alone would
  // not be enough.
  Realign();
  Invalidate();
}

int TPageControl::RowHeight() {
  if (tabHeight_ > 0) return tabHeight_;
  // Measured without the window, which may not exist yet.
  int h = FontLineHeight(Font()->Handle()) + 4;
  // The row fits the taller of text and image, each with 4 pixels added: a 13 pixel font gives 17,
  // and 16 pixel images raise it to 20.
  if (images_) h = std::max(h, images_->Height() + 4);
  return h;
}

// The width of caption and image without the side padding, which TabRect adds.
int TPageControl::TabTextWidth(TTabSheet* Page) {
  TMeasureDC measure;
  measure.SetFont(Font()->Handle());
  int w = measure.Width(Page->Caption());
  if (images_ && Page->ImageIndex() >= 0) w += images_->Width() + kImageGap;
  return w;
}

RECT TPageControl::TabRect(int TabIndex) {
  auto tabs = VisibleTabs();
  if (TabIndex < 0 || TabIndex >= static_cast<int>(tabs.size())) return RECT{};
  // In the tsTabs style the row starts kRaise pixels in from the left and top, leaving room for
  // the selected tab to grow.
  const int rowTop = style_ == tsTabs ? kRaise : 0;
  const int gap = style_ == tsTabs ? 0 : 3;
  int x = style_ == tsTabs ? kRaise : 0;
  // Adds up the widths of the tabs before the one asked for; the range check above guarantees that
  // the loop ends. With a TabWidth of 80, tab 2 spans 162 to 242 as a tab, and 166 to 246 as a
  // button because of the gaps.
  for (int i = 0;; ++i) {
    int w = tabWidth_ > 0 ? tabWidth_ : TabTextWidth(tabs[static_cast<size_t>(i)]) + 2 * kTabPadding;
    if (i == TabIndex) return RECT{x, rowTop, x + w, rowTop + RowHeight()};
    x += w + gap;
  }
}

int TPageControl::IndexOfTabAt(int X, int Y) {
  POINT p{X, Y};
  const int count = static_cast<int>(VisibleTabs().size());
  for (int i = 0; i < count; ++i) {
    RECT r = TabRect(i);
    // The selected tab is enlarged here because it is drawn larger. Where it overlaps a neighbour,
    // the tab with the lower index wins.
    if (style_ == tsTabs && VisibleTabs()[static_cast<size_t>(i)] == activePage_) InflateRect(&r, kRaise, kRaise);
    if (PtInRect(&r, p)) return i;
  }
  return -1;
}

void TPageControl::AdjustClientRect(RECT& Rect) {
  inherited::AdjustClientRect(Rect);
  if (style_ == tsTabs) {
    // Leaves room for the raise, the row and 2 pixels of frame: a row of 17 moves the top down by
    // 21.
    Rect.top += kRaise + RowHeight() + 2;
    InflateRect(&Rect, -4, 0);
    Rect.bottom -= 4;
  } else {
    Rect.top += RowHeight() + 3;
  }
  // A control lower than its tab row would otherwise give a rectangle of negative height.
  if (Rect.bottom < Rect.top) Rect.bottom = Rect.top;
}

void TPageControl::DrawTab(TTabSheet* Page, RECT R, bool Selected) {
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  if (style_ == tsTabs) {
    // Grows over the neighbours at the sides and one pixel down over the top line of the frame, so
    // the tab joins the area below it.
    if (Selected) InflateRect(&R, kRaise, 0), R.top -= kRaise, R.bottom += 1;
    c->Brush()->SetColor(Color());
    c->FillRect(R);
    // Light left and top with a cut corner, dark and darker right side; no bottom line.
    RECT edge = R;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
  } else {
    c->Brush()->SetColor(Color());
    c->FillRect(R);
    RECT edge = R;
    if (Selected)
      DrawEdge(dc, &edge, style_ == tsButtons ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    else if (style_ == tsButtons)
      DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
  int x = R.left + kTabPadding, y = R.top + 2;
  if (style_ != tsTabs && Selected) ++x, ++y;  // pressed buttons move their face
  if (images_ && Page->ImageIndex() >= 0) {
    images_->Draw(c, x, R.top + (R.bottom - R.top - images_->Height()) / 2, Page->ImageIndex(), Page->Enabled());
    x += images_->Width() + kImageGap;
  }
  c->Font()->Assign(Font());
  // A clear brush keeps the text from painting its own background over the tab; the solid style is
  // put back for later fills.
  c->Brush()->SetStyle(bsClear);
  // Centres the text between margins of 2 pixels: with a row of 20 and text 13 high it starts (16
  // - 13) / 2 = 1 pixel below the upper margin.
  c->TextOut(x, y + (RowHeight() - 4 - c->TextHeight(u"Wg")) / 2, Page->Caption());
  c->Brush()->SetStyle(bsSolid);
  if (Selected && Focused()) {
    RECT focus = R;
    InflateRect(&focus, -3, -3);
    c->DrawFocusRect(focus);
  }
}

void TPageControl::Paint() {
  TCanvas* c = Canvas();
  RECT client = ClientRect();
  c->Brush()->SetColor(Color());
  c->FillRect(client);
  if (style_ == tsTabs) {
    RECT frame = client;
    // The frame begins right below the unselected tabs.
    frame.top = kRaise + RowHeight();
    DrawEdge(c->Handle(), &frame, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  auto tabs = VisibleTabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
    if (tabs[static_cast<size_t>(i)] != activePage_) DrawTab(tabs[static_cast<size_t>(i)], TabRect(i), false);
  // The selected tab last: it overlaps its neighbours and the frame below it.
  if (activePage_ && activePage_->TabIndex() >= 0) DrawTab(activePage_, TabRect(activePage_->TabIndex()), true);
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  int i = IndexOfTabAt(X, Y);
  if (i < 0) return;
  if (CanFocus()) SetFocus();
  // A click on the tab already active only takes the focus, since ChangeActivePage then raises no
  // events.
  ChangeActivePage(VisibleTabs()[static_cast<size_t>(i)]);
}

void TPageControl::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // Tested after the inherited call, which gets Key by reference and may change it. Setting it to
  // 0 marks the key as used.
  if (Key == VK_LEFT || Key == VK_RIGHT) {
    SelectNextPage(Key == VK_RIGHT);
    Key = 0;
  }
}

// Asks for the arrow keys, which dialog navigation would otherwise use to move the focus, so that
// KeyDown receives them.
void TPageControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// The selected tab draws the focus rectangle only while focused.
void TPageControl::WMFocusChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (HandleAllocated()) Invalidate();
}

void TPageControl::CMDialogKey(TWMKey& Message) {
  // Ctrl+Tab and Ctrl+Shift+Tab turn the pages from anywhere inside the control.
  HWND focus = GetFocus();
  bool inside = HandleAllocated() && focus && (focus == WindowHandle() || IsChild(WindowHandle(), focus));
  if (inside && Message.CharCode() == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    // GetKeyState is negative while a key is down, so the pages go forward unless Shift is held.
    SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TPageControl::CMFontChanged(TMessage& Message) {
  DefaultHandler(Message);
  // Row height and tab widths are measured with the font, so the sheets may have to move too.
  TabsChanged();
}
