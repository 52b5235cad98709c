// The program's string table: resource texts by id. The modules that own the texts register them at
// start-up; reading an id nobody registered gives the empty string.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// A second registration of an id replaces the text (a translation loaded over the defaults).
void RegisterResourceString(int id, String text);
String LoadResString(int id);

// Every registration made, in order (an id registered again appears again): what the check that no
// two libraries gave one id different texts reads.
struct TResourceStringRegistration {
  int Id = 0;
  String Text;
};
std::vector<TResourceStringRegistration> ResourceStringRegistrations();
