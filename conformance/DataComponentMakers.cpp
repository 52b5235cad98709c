// Datasets made open with rows, and data sources made with such a dataset: their links then carry
// records, so a freed grid or editor that stayed linked would be reached by the next scroll.
#include "conformance/ComponentMakers.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

namespace {

TMemoryDataSet* MakeFilledDataSet(TComponent* Owner) {
  auto* data = new TMemoryDataSet(Owner);
  data->AddFieldDef(u"ID", ftInteger);
  data->AddFieldDef(u"NAME", ftString, 20);
  data->AddRow({Variant(1), Variant(u"Анна")});
  data->AddRow({Variant(2), Variant(u"Борис")});
  data->Open();
  return data;
}

}  // namespace

void RegisterDataComponentMakers() {
  RegisterComponentMaker(TMemoryDataSet::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    if (Class != TMemoryDataSet::StaticClass()) return MakePlainComponent(Class, Owner, Parent);
    return static_cast<TComponent*>(MakeFilledDataSet(Owner));
  });
  RegisterComponentMaker(TDataSource::StaticClass(), [](TClass Class, TComponent* Owner, TWinControl* Parent) {
    auto* source = static_cast<TDataSource*>(MakePlainComponent(Class, Owner, Parent));
    source->SetDataSet(MakeFilledDataSet(Owner));
    return static_cast<TComponent*>(source);
  });
}
