// The property lines of a component's form-file text put in the other orders a designer's file may
// hold them in: reversed, and each one moved after all the others. A property is its line with the
// lines it runs on over (a list's strings, a collection's items, binary data); the components under
// the component stay where they are, after its properties.
#pragma once

#include <string>
#include <vector>

struct TFormTextProperties {
  std::string Head;                     // the "object Name: TClass" line
  std::vector<std::string> Properties;  // as written, each with its own lines
  std::string Tail;                     // the components under it and the closing "end"

  // The property's name as its first line gives it ("Items.Strings", "Font.Height").
  std::string Name(size_t index) const;
  // Whether its value runs over several lines.
  bool Long(size_t index) const;
};

// Splits a text the form writer's text form gives for one component.
TFormTextProperties SplitFormText(const std::string& text);

struct TFormTextOrder {
  std::string Name;           // "reversed", or "Max moved last"
  std::vector<size_t> Order;  // indexes into Properties
};

// The text in reverse order.
TFormTextOrder ReversedFormText(const TFormTextProperties& text);
// Each property but the last moved after the others (the last one is already there); only those
// that run over several lines (lists and collections) unless `every`.
std::vector<TFormTextOrder> EachMovedLast(const TFormTextProperties& text, bool every);

// The text with its properties in the order given.
std::string JoinFormText(const TFormTextProperties& text, const std::vector<size_t>& order);
