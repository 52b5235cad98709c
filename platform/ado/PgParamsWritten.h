// A prepared statement's $N parameters written in as literals, for COPY (select) TO STDOUT, which
// takes no parameters. The text is read as the server's scanner reads it (standard strings, as the
// driver's sessions have them): only the parameter marks are replaced, nothing inside a string, an
// E'' string (continued on a later line too), a quoted name, a comment (ended by a line feed or a
// carriage return) or a dollar-quoted body, and a "$" inside a name is part of the name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Literals[N - 1] stands for $N, already quoted for the server ("NULL" for a null). None where the
// writer cannot be sure how the server reads the text: an unterminated string, name, comment or
// body, a mark with no literal or with letters after it, a number run into letters or a "$", a
// vertical tab between the tokens (a blank to some servers, not to others). The statement then
// goes to the server as it is, its values bound, and the server's own reading decides.
std::optional<std::string> WritePgParamsIn(std::string_view Sql, const std::vector<std::string>& Literals);
