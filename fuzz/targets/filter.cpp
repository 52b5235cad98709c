// The cx filter-criteria stream: read, its texts built, a record tested against it, written back.
// Criteria that read are written, read into second criteria and written again: the two streams must
// be equal, or a value of the stream (a display text, a bound) was lost or changed on the way.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cx/data/tests/FilterFixture.h"
#include "fuzz/FuzzSupport.h"

void RegisterCxDataModules();

namespace {

std::string Written(TTestCriteria& Criteria) {
  TMemoryStream written;
  Criteria.WriteData(&written);
  return std::string(static_cast<const char*>(written.Memory()), static_cast<size_t>(written.Size()));
}

std::string ReadAndWritten(const std::string& Bytes) {
  TTestCriteria criteria;
  TCustomMemoryStream stream(Bytes.data(), static_cast<Int64>(Bytes.size()));
  criteria.ReadData(&stream);
  return Written(criteria);
}

[[noreturn]] void RoundTripFailed(const char* What) {
  std::fprintf(stderr, "filter round trip: %s\n", What);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  StartFuzzing(RegisterCxDataModules);
  TTestCriteria criteria;
  criteria.SetRecord(criteria.Age(), Variant(42));
  criteria.SetRecord(criteria.Name(), Variant(String(u"Иванов")));
  TCustomMemoryStream stream(Data, static_cast<Int64>(Size));
  bool read = true;
  try {
    criteria.ReadData(&stream);
  } catch (const Exception&) {
    read = false;
  }
  std::string first;
  try {
    String text;
    criteria.BuildFilterText(true, text);
    criteria.BuildFilterText(false, text);
    criteria.Satisfies();
    first = Written(criteria);
  } catch (const Exception&) {
    return 0;
  }
  if (!read) return 0;
  std::string second;
  try {
    second = ReadAndWritten(first);
  } catch (const Exception& e) {
    RoundTripFailed(e.what());
  }
  if (second != first) RoundTripFailed("the streams differ");
  return 0;
}
