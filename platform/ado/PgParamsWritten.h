// A prepared statement's $N parameters written in as literals, for COPY (select) TO STDOUT, which
// takes no parameters. Only the parameter marks are replaced: nothing inside a string, a quoted name,
// a comment or a dollar-quoted body is touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Literals[N - 1] stands for $N, already quoted for the server ("NULL" for a null); a mark with no
// literal is kept as written.
std::string WritePgParamsIn(std::string_view Sql, const std::vector<std::string>& Literals);
