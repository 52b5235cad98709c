// An unbound controller over records of every value kind, with few distinct values, Nulls, case
// variants and letters past ASCII, drawn from a seeded generator.
#pragma once

#include <random>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

// Builds a controller with seven columns of different value types and fills it with random rows
// for comparing and sorting. The options are set before the columns and rows are added. Small
// value ranges make equal values frequent, so ties between records occur, and a failing case can
// be repeated by passing the same seed, count and options.
struct TMixedRecords {
  explicit TMixedRecords(TcxDataControllerOptions AOptions, unsigned ASeed = 7, int ACount = 160) {
    dc = cxCreateDataController<TTestController>(nullptr);
    dc->SetOptions(AOptions);
    columns = {dc->AddColumn("I", TcxIntegerValueType::Class()),
               dc->AddColumn("S", TcxStringValueType::Class()),
               dc->AddColumn("W", TcxWideStringValueType::Class()),
               dc->AddColumn("F", TcxFloatValueType::Class()),
               dc->AddColumn("D", TcxDateTimeValueType::Class()),
               dc->AddColumn("V", TcxVariantValueType::Class()),
               dc->AddColumn("L", TcxLargeIntValueType::Class())};
    std::mt19937 random(ASeed);
    // Takes the remainder of the raw generator output, giving 0 to n - 1; n must be positive.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* texts[] = {"a", "A", "b", "B", "ab", "", "Ёж", "ёж", "z", "\xC3\xA9"};
    std::vector<std::vector<Variant>> rows;
    for (int r = 0; r < ACount; ++r) {
      // The value is drawn before this call decides on Null, about one time in six, so a Null uses
      // up the same draws as a value.
      auto orNull = [&](Variant v) { return pick(6) == 0 ? Null() : v; };
      const char* text = texts[pick(10)];
      // The 8-bit column draws from the first six texts, which are ASCII, because Ansi stores the
      // bytes without conversion. The variant column mixes integers 0 to 2 with the texts a, A, b
      // and B.
      rows.push_back({orNull(Variant(pick(4) - 1)), orNull(Ansi(texts[pick(6)])), orNull(Wide(text)),
                      orNull(Variant(pick(3) * 0.1)), orNull(VarFromDateTime(45000 + pick(3) + pick(2) * 0.5)),
                      orNull(pick(2) ? Variant(pick(3)) : Wide(texts[pick(4)])),
                      orNull(Variant(static_cast<Int64>(pick(3) - 1) << 40))});
    }
    Fill(dc.get(), rows);
  }

  std::unique_ptr<TTestController> dc;
  std::vector<int> columns;
};

// The option sets under which records compare differently.
inline std::vector<TcxDataControllerOptions> MixedRecordsOptionSets() {
  return {TcxDataControllerOptions{}, TcxDataControllerOptions{dcoCaseInsensitive},
          TcxDataControllerOptions{dcoAnsiSort}, TcxDataControllerOptions{dcoAnsiSort, dcoCaseInsensitive}};
}
