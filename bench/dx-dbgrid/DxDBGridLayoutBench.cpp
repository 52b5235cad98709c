// The people grid's stored layout (its columns, one of them grouped, and an active filter) saved
// and loaded through an INI file and through the registry, each in a folder of its own. Both stores
// are files: the registry path must cost what the INI file costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "bench/BenchPeople.h"
#include "bench/dx-dbgrid/PeopleGridFixture.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/classes/RegistryStore.h"

void RegisterDxDbGridModules();
void RegisterAdoModules();

void RegisterDxDBGridLayoutBenchModules() {
  RegisterDxDbGridModules();
  RegisterAdoModules();
}

namespace {

const int kPeople = BenchPeopleCount(1000);

struct TLayoutBenchFixture : TPeopleGridFixture {
  TLayoutBenchFixture() : TPeopleGridFixture(kPeople, kBenchPeopleList, true) {
    char pattern[] = "/tmp/bench-grid-layout-XXXXXX";
    folder = ::mkdtemp(pattern);
    SetRegistryStoreFileName(Utf8ToString(folder + "/registry"));
    iniFile = Utf8ToString(folder + "/edu.ini");
    list->Open();
    grid->Filter()->SetActive(true);
    grid->Columns(2)->SetGroupIndex(0);
    Application->ProcessMessages();
  }
  ~TLayoutBenchFixture() { SetRegistryStoreFileName(String()); }
  std::string folder;
  String iniFile;
};

const char16_t* const kRegistryPath = u"Software\\Trenvik\\Bench\\PeopleGrid";

void BM_SaveLayoutToIniFile(benchmark::State& state) {
  TLayoutBenchFixture f;
  for (auto _ : state) f.grid->SaveToIniFile(f.iniFile);
}

void BM_LoadLayoutFromIniFile(benchmark::State& state) {
  TLayoutBenchFixture f;
  f.grid->SaveToIniFile(f.iniFile);
  for (auto _ : state) f.grid->LoadFromIniFile(f.iniFile);
}

void BM_SaveLayoutToRegistry(benchmark::State& state) {
  TLayoutBenchFixture f;
  for (auto _ : state) f.grid->SaveToRegistry(kRegistryPath);
}

void BM_LoadLayoutFromRegistry(benchmark::State& state) {
  TLayoutBenchFixture f;
  f.grid->SaveToRegistry(kRegistryPath);
  for (auto _ : state) f.grid->LoadFromRegistry(kRegistryPath);
}

}  // namespace

BENCHMARK(BM_SaveLayoutToIniFile)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadLayoutFromIniFile)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveLayoutToRegistry)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadLayoutFromRegistry)->Unit(benchmark::kMillisecond)->Iterations(10);
