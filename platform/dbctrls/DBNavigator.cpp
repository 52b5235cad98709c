// TDBNavigator: ten speed buttons over a dataset, shown as VisibleButtons says and enabled by the
// dataset's state and position.
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataSet.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"

// Drives the open dataset from ten buttons and keeps their enabled state in step with it. A press
// reaches BtnClick, which calls the matching dataset method between the BeforeAction and OnClick
// events; the link's notifications then lead to UpdateButtons, which works out all ten states
// afresh. Layout is separate: ArrangeButtons runs when the size or the visible set changes and
// after loading. The buttons, their looks, the Russian hints and the enabled flags are parallel
// arrays indexed by TNavigateBtn, so their order must change together.
TRENVIK_IMPLEMENT_CLASS(TNavDataLink)

TRENVIK_PUBLISHED(TDBNavigator) {
  P.Property("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete).Default(true);
  P.Property("DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource);
  P.Property("Flat", &TDBNavigator::Flat, &TDBNavigator::SetFlat).Default(false);
  P.Property("Hints", &TDBNavigator::Hints, &TDBNavigator::SetHints);
  P.Property("VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons);
  P.Event("BeforeAction", &TDBNavigator::BeforeAction);
  P.Event("OnClick", &TDBNavigator::OnClick);
}

namespace {

const TButtonSet kAllButtons{nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                             nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

struct TButtonLook {
  const char16_t* name;
  const char16_t* hint;
  // Seven rows of six characters each. PaintGlyph reads exactly that many, so a shorter string
  // would be read past its end.
  const char* glyph[7];  // '#' ink, '.' background
};

const TButtonLook kLooks[10] = {
    {u"First", u"First record", {"#....#", "#...##", "#..###", "#.####", "#..###", "#...##", "#....#"}},
    {u"Prior", u"Prior record", {"....#.", "...##.", "..###.", ".####.", "..###.", "...##.", "....#."}},
    {u"Next", u"Next record", {".#....", ".##...", ".###..", ".####.", ".###..", ".##...", ".#...."}},
    {u"Last", u"Last record", {"#....#", "##...#", "###..#", "####.#", "###..#", "##...#", "#....#"}},
    {u"Insert", u"Insert record", {"..##..", "..##..", "######", "######", "..##..", "..##..", "......"}},
    {u"Delete", u"Delete record", {"......", "......", "######", "######", "......", "......", "......"}},
    {u"Edit", u"Edit record", {"......", "..##..", ".####.", "######", "......", "......", "......"}},
    {u"Post", u"Post edit", {".....#", "....##", "#..##.", "####..", ".##...", "......", "......"}},
    {u"Cancel", u"Cancel edit", {"#....#", ".#..#.", "..##..", "..##..", ".#..#.", "#....#", "......"}},
    {u"Refresh", u"Refresh data", {".####.", "#....#", "#.....", "#...##", "#....#", ".####.", "......"}},
};

// The default hints under a Russian locale, in the order of kLooks.
const char16_t* const kRussianHints[10] = {u"Первая запись",    u"Предыдущая запись",   u"Следующая запись",
                                           u"Последняя запись", u"Вставить запись",     u"Удалить запись",
                                           u"Изменить запись",  u"Сохранить изменения", u"Отменить изменения",
                                           u"Обновить данные"};

// Two glyphs side by side, enabled (black) and disabled (grey), on a transparent olive background.
void PaintGlyph(TBitmap* bitmap, const TButtonLook& look) {
  constexpr int w = 6, h = 7;
  // The bitmap is 12 by 8. The extra bottom row stays olive, so the bottom-left pixel is
  // background even for a glyph with ink in that corner, such as First.
  bitmap->SetSize(2 * w, h + 1);
  TCanvas* c = bitmap->Canvas();
  c->Brush()->SetColor(clOlive);
  c->FillRect(RECT{0, 0, 2 * w, h + 1});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (look.glyph[y][x] == '#') {
        // Each ink dot is drawn twice, one glyph width apart: column 2 becomes black at x = 2 and
        // grey at x = 8.
        c->SetPixels(x, y, clBlack);
        c->SetPixels(w + x, y, clGray);
      }
}

}  // namespace

void TNavDataLink::ActiveChanged() { navigator_->UpdateButtons(); }
void TNavDataLink::DataSetChanged() { navigator_->UpdateButtons(); }
void TNavDataLink::EditingChanged() { navigator_->UpdateButtons(); }

TDBNavigator::TDBNavigator(TComponent* AOwner)
    : TCustomControl(AOwner),
      link_(std::make_unique<TNavDataLink>(this)),
      hints_(std::make_unique<TStringList>()) {
  SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption} + TControlStyle{csOpaque});
  visibleButtons_ = kAllButtons;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // The navigator owns the buttons, and buttons_ only refers to them. Their handlers may
    // therefore capture this, while the button's index is captured by value.
    auto* b = new TSpeedButton(this);
    b->SetParent(this);
    PaintGlyph(b->Glyph(), kLooks[i]);
    // Splits the 12-pixel bitmap into two 6-pixel pictures; the second is the one drawn while the
    // button is disabled.
    b->SetNumGlyphs(2);
    b->SetShowHint(true);
    auto button = static_cast<TNavigateBtn>(i);
    b->OnClick = [this, button](TObject*) { BtnClick(button); };
    buttons_[i] = b;
  }
  // Edits made directly to the Hints list reach the buttons through this handler, which is also
  // why SetHints has no ApplyHints call. The call below sets the default hints, as nothing has
  // changed the list yet.
  hints_->OnChange = [this](TObject*) { ApplyHints(); };
  ApplyHints();
  // Sizing comes after the loop because a resize leads to ArrangeButtons, which uses every button.
  SetBounds(Left(), Top(), 241, 25);
  UpdateButtons();
}

// Unlinked while the buttons still exist, since the link's notifications lead to UpdateButtons.
TDBNavigator::~TDBNavigator() { link_->SetDataSource(nullptr); }

void TDBNavigator::SetDataSource(TDataSource* Value) {
  link_->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
  UpdateButtons();
}

void TDBNavigator::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The source is going away, so the link lets go of it and the buttons are disabled.
  if (Operation == opRemove && link_ && AComponent == link_->DataSource()) SetDataSource(nullptr);
}

void TDBNavigator::SetVisibleButtons(TButtonSet Value) {
  visibleButtons_ = Value;
  ArrangeButtons();
}

void TDBNavigator::SetHints(TStrings* Value) { hints_->Assign(Value); }

void TDBNavigator::SetFlat(bool Value) {
  flat_ = Value;
  for (TSpeedButton* b : buttons_) b->SetFlat(Value);
}

void TDBNavigator::ApplyHints() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    int index = static_cast<int>(i);
    // Lines match buttons by position, hidden ones included. A missing or empty line means the
    // default: with the lines "Top" and "", First shows "Top" and the other nine keep their own
    // defaults.
    String own = index < hints_->Count() ? hints_->Strings(index) : String();
    buttons_[i]->SetHint(own.empty() ? InUserLanguage(kLooks[i].hint, kRussianHints[i]) : own);
  }
}

void TDBNavigator::Resize() {
  inherited::Resize();
  ArrangeButtons();
}

void TDBNavigator::Loaded() {
  inherited::Loaded();
  // Loading may have set the size, the visible set and the data source in any order, so layout and
  // states are settled once more at the end.
  ArrangeButtons();
  UpdateButtons();
}

// The visible buttons share the width; what does not divide goes to the last ones.
void TDBNavigator::ArrangeButtons() {
  int count = 0;
  for (size_t i = 0; i < buttons_.size(); ++i)
    count += visibleButtons_.Contains(static_cast<TNavigateBtn>(i));
  if (count == 0) return;
  // A width of 240 over 7 visible buttons gives 34 each and 2 left over, so the last two are 35
  // wide: 5 * 34 + 2 * 35 = 240. The return above keeps count from being a zero divisor.
  int width = Width() / count, extra = Width() % count, x = 0, shown = 0;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    TSpeedButton* b = buttons_[i];
    bool visible = visibleButtons_.Contains(static_cast<TNavigateBtn>(i));
    b->SetVisible(visible);
    if (!visible) continue;
    // Only visible buttons advance shown and x, so hidden ones leave no gap.
    int w = width + (shown++ >= count - extra ? 1 : 0);
    b->SetBounds(x, 0, w, Height());
    x += w;
  }
}

void TDBNavigator::UpdateButtons() {
  TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  bool active = ds != nullptr;
  bool editing = link_->Editing();
  bool canModify = active && ds->CanModify();
  bool upEnabled = active && !ds->Bof();
  bool downEnabled = active && !ds->Eof();
  // In TNavigateBtn order. While a record is being edited, Post and Cancel are on and Delete, Edit
  // and Refresh are off, but Insert stays on. Where ds is null, canModify is false and stops the
  // expression before ds->IsEmpty() is reached.
  bool enabled[10] = {upEnabled,
                      upEnabled,
                      downEnabled,
                      downEnabled,
                      canModify,
                      canModify && !ds->IsEmpty() && !editing,
                      canModify && !editing,
                      canModify && editing,
                      canModify && editing,
                      active && !editing};
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetEnabled(enabled[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn Index) {
  TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  if (ds) {
    // Raised only with an open dataset. An exception thrown by the handler leaves the method here,
    // so neither the action nor OnClick follows.
    if (BeforeAction) BeforeAction(this, Index);
    switch (Index) {
      case nbFirst:
        ds->First();
        break;
      case nbPrior:
        ds->Prior();
        break;
      case nbNext:
        ds->Next();
        break;
      case nbLast:
        ds->Last();
        break;
      case nbInsert:
        ds->Insert();
        break;
      case nbDelete: {
        // The question runs a modal loop: the navigator or its dataset may be freed while it is up.
        const TWeakComponent<TDBNavigator> self(this);
        // With ConfirmDelete off, the first operand settles it and no dialog appears.
        const bool confirmed =
            !confirmDelete_ || MessageDlg(DeleteRecordQuestion(), mtConfirmation, mbOKCancel) != mrCancel;
        // When the navigator is gone, its members, OnClick among them, may not be touched.
        if (!self) return;
        // The dataset is fetched from the link again, because the ds taken before the question may
        // have been closed or freed meanwhile.
        if (confirmed && link_->Active()) link_->DataSet()->Delete();
        break;
      }
      case nbEdit:
        ds->Edit();
        break;
      case nbPost:
        ds->Post();
        break;
      case nbCancel:
        ds->Cancel();
        break;
      case nbRefresh:
        ds->Refresh();
        break;
    }
  }
  // Reports the press and not its success: it also comes without an open dataset and after a
  // deletion the user declined.
  if (OnClick) OnClick(this, Index);
}
