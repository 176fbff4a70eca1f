#pragma once
// The JSON form of a query answer: one object {"result": true|false, KEY:
// VALUE}, the record printed as the operation left it.

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/query/QueryAnswer.h"

namespace pevo::catalog {

// Members keep the documented order; lists keep the order of their maps.
nlohmann::ordered_json AnswerJson(const QueryAnswer& answer);

}  // namespace pevo::catalog
