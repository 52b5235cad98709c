// Which field changes an editor bound to a field has to show.
#pragma once

class TField;

// Whether a change of AChanged changes what AShown holds: the field itself, or a key field of a
// lookup field, which names the record whose value the lookup shows.
bool FieldChangeReaches(TField* AShown, const TField* AChanged);
