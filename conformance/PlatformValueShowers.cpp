// The platform's controls that show a value: the data-aware text, grid and lookup list, and the
// date-time picker.
// The other platform controls show a text as it was set; a combo box is given one and a tree view a
// root with a child, texts a locale does not change, so that their font and lines show; a label and a
// static text a caption with an accelerator, longer than the width they are given; a panel an inner
// bevel, which its border's width moves; the glyph buttons a glyph of two images and such a caption; a
// memo a line longer than its width; a list view a column and an item in its report view; a page
// control a captioned sheet; a tool bar a captioned button, its captions shown.
#include "conformance/EnvironmentSweep.h"
#include "platform/data/DataSource.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/Bars.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TreeView.h"

namespace {

constexpr const char16_t* kLongCaption = u"&Shown text of more words than a line holds";

// A caption sized by hand rather than by its text, so that its alignment and wrapping show.
template <class TCaptioned>
bool ShowCaption(TControl* control, TShownKind kind, TShownValues&) {
  if (kind != TShownKind::Date) return false;
  auto* captioned = static_cast<TCaptioned*>(control);
  captioned->SetAutoSize(false);
  captioned->SetBounds(captioned->Left(), captioned->Top(), 150, 40);
  captioned->SetCaption(kLongCaption);
  return true;
}

template <class TGlyphButton>
bool ShowGlyphAndCaption(TControl* control, TShownKind kind, TShownValues&) {
  if (kind != TShownKind::Date) return false;
  auto* button = static_cast<TGlyphButton*>(control);
  button->SetGlyph(MakeKindGlyph(bkOK).get());
  button->SetCaption(kLongCaption);
  return true;
}

}  // namespace

void RegisterPlatformValueShowers() {
  RegisterContentShower(TLabel::StaticClass(), ShowCaption<TLabel>);
  RegisterContentShower(TStaticText::StaticClass(), ShowCaption<TStaticText>);
  RegisterContentShower(TSpeedButton::StaticClass(), ShowGlyphAndCaption<TSpeedButton>);
  RegisterContentShower(TBitBtn::StaticClass(), ShowGlyphAndCaption<TBitBtn>);
  RegisterContentShower(TMemo::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    static_cast<TMemo*>(control)->Lines()->SetText(kLongCaption);
    return true;
  });
  RegisterContentShower(TListView::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    auto* list = static_cast<TListView*>(control);
    list->SetViewStyle(vsReport);
    TListColumn* column = list->Columns()->Add();
    column->SetCaption(u"Column");
    column->SetWidth(120);
    list->Items()->Add()->SetCaption(u"Item");
    return true;
  });
  RegisterContentShower(TPageControl::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    auto* sheet = new TTabSheet(control);
    sheet->SetPageControl(static_cast<TPageControl*>(control));
    sheet->SetCaption(u"Sheet");
    return true;
  });
  RegisterContentShower(TToolBar::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    auto* bar = static_cast<TToolBar*>(control);
    auto* button = new TToolButton(bar);
    button->SetCaption(u"Button");
    button->SetParent(bar);
    bar->SetShowCaptions(true);
    return true;
  });
  RegisterContentShower(TPanel::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    static_cast<TPanel*>(control)->SetBevelInner(bvLowered);
    return true;
  });
  RegisterValueShower(TDBText::StaticClass(), [](TControl* control, TShownKind kind, TShownValues& values) {
    auto* text = static_cast<TDBText*>(control);
    text->SetDataSource(values.Source());
    text->SetDataField(TShownValues::FieldName(kind));
    return true;
  });
  // The grid shows every field of the record at once: one case for all kinds.
  RegisterValueShower(TCustomDBGrid::StaticClass(),
                      [](TControl* control, TShownKind kind, TShownValues& values) {
                        if (kind != TShownKind::Date) return false;
                        static_cast<TCustomDBGrid*>(control)->SetDataSource(values.Source());
                        return true;
                      });
  // The lookup list shows the list field of the records of the tree table, the one of its key selected.
  RegisterValueShower(TDBLookupListBox::StaticClass(), [](TControl* control, TShownKind kind, TShownValues& values) {
    auto* list = static_cast<TDBLookupListBox*>(control);
    list->SetListSource(values.TreeSource());
    list->SetKeyField(u"ID");
    list->SetListField(TShownValues::FieldName(kind));
    list->SetKeyValue(Variant(1));
    return true;
  });
  RegisterContentShower(TCustomComboBox::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    static_cast<TCustomComboBox*>(control)->SetText(u"Shown text");
    return true;
  });
  RegisterContentShower(TCustomTreeView::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date) return false;
    TTreeNodes* nodes = static_cast<TCustomTreeView*>(control)->Items();
    nodes->AddChild(nodes->Add(nullptr, u"Root"), u"Child")->Parent()->Expand(false);
    return true;
  });
  RegisterValueShower(TDateTimePicker::StaticClass(), [](TControl* control, TShownKind kind, TShownValues&) {
    if (kind != TShownKind::Date && kind != TShownKind::Time) return false;
    auto* picker = static_cast<TDateTimePicker*>(control);
    picker->SetKind(kind == TShownKind::Date ? dtkDate : dtkTime);
    picker->SetDateTime(TShownValues::Value(kind).AsDateTime());
    return true;
  });
}
