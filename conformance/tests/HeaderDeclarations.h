// What the libraries declare in their headers, read as text: the classes (from the line opening
// each, "TRENVIK_CLASS(Class, Parent);") and the data members of every class and struct that hold
// raw pointers to components. Read from the sources, so a class or member added later is seen
// without a list here; the headers of the tests' own folders are left out.
#pragma once

#include <map>
#include <string>
#include <vector>

// Class name -> parent names; a parent made by a template ("TcxInnerEditControl<TCustomEdit>")
// counts as the template and as its argument, which it derives from.
using TDeclaredParents = std::map<std::string, std::vector<std::string>>;

// Folders relative to the source root.
TDeclaredParents DeclaredClassParents(const std::vector<std::string>& Folders);
bool DescendsFrom(const TDeclaredParents& Parents, const std::string& Name, const std::string& Base);

// A data member of a header's class that holds a raw pointer to a component (alone or in a
// standard container): "platform/forms/Forms.h", "TCustomForm::activeControl_", "TWinControl".
struct TRawComponentMember {
  std::string Header;
  std::string Member;  // Class::name
  std::string PointeeClass;
};
std::vector<TRawComponentMember> RawComponentMembers(const std::vector<std::string>& Folders,
                                                     const TDeclaredParents& Parents);
