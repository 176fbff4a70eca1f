/*
 * Turns the raw bytes of one packed entry into a CategoryPropertyEntry, taking each value from the
 * place its field constant names.
 */
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryPropertyEntry.h"

#include <algorithm>

#include "schema/AllowedValues.h"

namespace pevo {

CategoryPropertyEntry DecodeCategoryPropertyEntry(std::span<const unsigned char> entry) {
  namespace field = schema::categoryentry;
  CategoryPropertyEntry decoded;
  const std::string_view id = schema::ReadText(entry, field::kPropertyId);
  // The target is zero-filled and one character longer than the field, so an id of full width
  // still ends in a terminator.
  std::copy(id.begin(), id.end(), decoded.propertyId.begin());
  decoded.allowedValues = schema::ParseAllowedValues(schema::ReadText(entry, field::kAllowedValues));
  decoded.instance = schema::ReadNumber(entry, field::kInstance) != 0;
  decoded.visible = schema::ReadNumber(entry, field::kVisible) != 0;
  decoded.editable = schema::ReadNumber(entry, field::kEditable) != 0;
  // Stored the other way round: 0 gives basic = true, any other number gives false.
  decoded.basic = schema::ReadNumber(entry, field::kNonBasic) == 0;
  return decoded;
}

}  // namespace pevo
