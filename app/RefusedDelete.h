// A delete the database refused because rows still name the row: the framework's message then says
// which rows, in the user's words, instead of the server's text.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

class TDataModule2;

// Puts the reason into E when rows of the database still name the row of Table whose key is Key;
// leaves E as it is otherwise (another failure, or nothing refers to the row).
void ExplainRefusedDelete(EDatabaseError& E, const String& Table, const Variant& Key);

// The data module's datasets over the tables other rows name explain their refused deletes.
void ExplainRefusedDeletes(TDataModule2* Module);
