// The filter in the grid's stored layout: in the registry only, as the component stream of a carrier
// whose one published property is the filter.
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxFilterWrapper.h"
#include "dx/editors/dxRegIniWrapper.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TFilterWrapper) {
  P.Property("Filter", &TFilterWrapper::Filter, &TFilterWrapper::SetFilter);
}

TFilterWrapper::TFilterWrapper(TComponent* AOwner)
    : TComponent(AOwner), ownFilter_(std::make_unique<TdxDBGridFilter>(nullptr)), filter_(ownFilter_.get()) {}

TFilterWrapper::TFilterWrapper(TdxDBGridFilter* Filter) : TComponent(nullptr), filter_(Filter) {}

TFilterWrapper::~TFilterWrapper() = default;

void TCustomdxDBGrid::LoadFilterLayout(TdxRegIniWrapper* Wrapper, const String& Path) {
  const int size = Wrapper->ReadBinaryData(Path, u"Filter", 0, nullptr);
  if (size <= 0) return;
  std::vector<Byte> bytes(static_cast<size_t>(size));
  if (Wrapper->ReadBinaryData(Path, u"Filter", size, bytes.data()) != size) return;
  // Read into a copy first: a damaged value raises its stream error to the layout's loader with the
  // grid's filter left whole, not half replaced.
  TdxDBGridFilter loaded(nullptr);
  loaded.Assign(Filter());
  {
    TCustomMemoryStream stream(bytes.data(), size);
    TFilterWrapper carrier(&loaded);
    TReader(&stream).ReadRootComponent(&carrier);
  }
  Filter()->Assign(&loaded);
}

void TCustomdxDBGrid::SaveFilterLayout(TdxRegIniWrapper* Wrapper, const String& Path) {
  TMemoryStream stream;
  TFilterWrapper carrier(Filter());
  TWriter(&stream).WriteRootComponent(&carrier);
  Wrapper->WriteBinaryData(Path, u"Filter", static_cast<int>(stream.Size()), stream.Memory());
}
