/*
 * Makes one CSV field: a user's formula-like text is guarded first, then the text is quoted when
 * needed.
 */
#include "csv.h"

namespace kalvora {

std::string csvField(std::string field, bool typedByUser)
{
    if (typedByUser && !field.empty() &&
        std::string_view("=+-@\t").find(field.front()) != std::string_view::npos)
        field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        // Each quote is doubled inside the quotes, so a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

} // namespace kalvora
