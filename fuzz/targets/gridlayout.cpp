// The cx grid's stored layout, kept as an INI file: the section [View] holds the table view's
// stored properties, every other section a stored child of that name (a section with a ClassName
// makes the child afresh, as a storage service restores one). The values go through the view's
// stored-properties protocol, then the grid paints with a few rows.
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "fuzz/FuzzSupport.h"
#include "platform/classes/IniFiles.h"
#include "platform/rtl/ScopeExit.h"

void RegisterCxGridModules();

namespace {

void SetStoredValues(TMemIniFile& Ini, const String& Section, IcxStoredPropertiesObject* AObject) {
  TStringList names;
  Ini.ReadSection(Section, &names);
  for (int i = 0; i < names.Count(); ++i)
    if (names.Strings(i) != u"ClassName")
      AObject->SetStoredPropertyValue(names.Strings(i), Variant(Ini.ReadString(Section, names.Strings(i), String())));
}

// Inside the view's update bracket, as a storage service restores: the grid is laid out once at its
// end, not once a value.
void RestoreLayout(TMemIniFile& Ini, TcxGridTableView* View) {
  View->BeginUpdate();
  TScopeExit ending([View] { View->EndUpdate(); });
  SetStoredValues(Ini, u"View", View);
  TStringList children;
  View->GetStoredChildren(&children);
  TStringList sections;
  Ini.ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    const String& name = sections.Strings(i);
    if (name == u"View") continue;
    TObject* child = nullptr;
    const String className = Ini.ReadString(name, u"ClassName", String());
    if (!className.empty()) {
      child = View->CreateStoredChild(name, className);
    } else if (const int index = children.IndexOf(name); index >= 0) {
      child = children.Objects(index);
    }
    if (auto* stored = dynamic_cast<IcxStoredPropertiesObject*>(child)) SetStoredValues(Ini, name, stored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterCxGridModules);
  TFuzzForm form;
  auto* grid = new TcxGrid(form.get());
  grid->SetName(u"Grid1");
  grid->SetParent(form.get());
  grid->SetBounds(0, 0, 340, 280);
  auto* view = new TcxGridTableView(form.get());
  view->SetName(u"Grid1TableView1");
  grid->RootLevel()->AddLevel()->SetGridView(view);
  for (const char16_t* caption : {u"Surname", u"City", u"Year"}) {
    TcxGridColumn* column = view->CreateColumn();
    column->SetName(u"Grid1TableView1" + String(caption));
    column->SetCaption(caption);
  }
  TcxCustomDataController* data = view->DataController();
  data->SetRecordCount(3);
  for (int record = 0; record < 3; ++record)
    for (int item = 0; item < 3; ++item) data->SetValue(record, item, Variant(u"v" + IntToStr(record * 3 + item)));
  const TInputFile file(Data, Size, "ini");
  try {
    TMemIniFile ini(file.Name());
    RestoreLayout(ini, view);
  } catch (const Exception&) {
  }
  form.ShowAndPaint();
  return 0;
}
