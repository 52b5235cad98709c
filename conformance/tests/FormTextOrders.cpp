/*
 * Cuts a form's text into a head line, its top-level properties and a tail, and builds other
 * orders of those properties. The orders are index lists into the split, so a caller splits once
 * and joins once per order. Each piece keeps its own line breaks, so joining in ascending index
 * order gives the original text back.
 */
#include "conformance/tests/FormTextOrders.h"

#include <numeric>
#include <string_view>

namespace {

constexpr size_t kPropertyIndent = 2;

size_t IndentOf(const std::string& line) {
  const size_t at = line.find_first_not_of(' ');
  return at == std::string::npos ? line.size() : at;
}

bool StartsComponent(const std::string& line) {
  const std::string_view rest = std::string_view(line).substr(IndentOf(line));
  return rest.starts_with("object ") || rest.starts_with("inherited ") || rest.starts_with("inline ");
}

}  // namespace

std::string TFormTextProperties::Name(size_t index) const {
  const std::string& first = Properties[index];
  const size_t begin = IndentOf(first), equals = first.find(" = ");
  return first.substr(begin, equals == std::string::npos ? std::string::npos : equals - begin);
}

// A one-line value has its line break last: in "  A = 1\n" it is at 7 and the size is 8, so 8 < 8
// is false. Text after the first break makes it long.
bool TFormTextProperties::Long(size_t index) const {
  const std::string& value = Properties[index];
  return value.find('\n') + 1 < value.size();
}

TFormTextProperties SplitFormText(const std::string& text) {
  TFormTextProperties split;
  size_t at = 0;
  auto nextLine = [&] {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(at, end - at);
    at = end;
    return line;
  };
  split.Head = nextLine();
  while (at < text.size()) {
    const size_t lineStart = at;
    std::string line = nextLine();
    // The first line that is no property ends the list; it and everything after it stay in the
    // tail, unmoved.
    if (IndentOf(line) != kPropertyIndent || StartsComponent(line) || line.find(" = ") == std::string::npos) {
      split.Tail = text.substr(lineStart);
      break;
    }
    split.Properties.push_back(line);
    // The lines a value runs on over are indented deeper than the property's own.
    while (at < text.size()) {
      const size_t next = at;
      std::string more = nextLine();
      if (IndentOf(more) <= kPropertyIndent) {
        // Steps back so that the outer loop reads this line again as a property or as the tail's
        // start.
        at = next;
        break;
      }
      split.Properties.back() += more;
    }
  }
  return split;
}

TFormTextOrder ReversedFormText(const TFormTextProperties& text) {
  TFormTextOrder reversed{"reversed", std::vector<size_t>(text.Properties.size())};
  // Filled from the back: three properties give 2, 1, 0.
  std::iota(reversed.Order.rbegin(), reversed.Order.rend(), size_t{0});
  return reversed;
}

std::vector<TFormTextOrder> EachMovedLast(const TFormTextProperties& text, bool every) {
  const size_t count = text.Properties.size();
  std::vector<TFormTextOrder> orders;
  // The last property is skipped, as moving it changes nothing; adding to moved instead of
  // subtracting from count keeps an empty list from wrapping round.
  for (size_t moved = 0; moved + 1 < count; ++moved) {
    if (!every && !text.Long(moved)) continue;
    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i)
      if (i != moved) order.push_back(i);
    order.push_back(moved);
    orders.push_back({text.Name(moved) + " moved last", std::move(order)});
  }
  return orders;
}

// Indexes must lie within Properties; one left out drops its property.
std::string JoinFormText(const TFormTextProperties& text, const std::vector<size_t>& order) {
  std::string joined = text.Head;
  for (size_t index : order) joined += text.Properties[index];
  return joined + text.Tail;
}
