// The platform's controls that show a value: the data-aware text, grid and lookup list, and the
// date-time picker.
// The other platform controls show a text as it was set.
#include "conformance/EnvironmentSweep.h"
#include "platform/data/DataSource.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/forms/DateTimePicker.h"

void RegisterPlatformValueShowers() {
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
  // The lookup list shows the list field of the record of its key.
  RegisterValueShower(TDBLookupListBox::StaticClass(), [](TControl* control, TShownKind kind, TShownValues& values) {
    auto* list = static_cast<TDBLookupListBox*>(control);
    list->SetListSource(values.Source());
    list->SetKeyField(u"ID");
    list->SetListField(TShownValues::FieldName(kind));
    list->SetKeyValue(Variant(1));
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
