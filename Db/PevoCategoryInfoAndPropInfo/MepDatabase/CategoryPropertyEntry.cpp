#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryPropertyEntry.h"

#include <algorithm>

#include "schema/AllowedValues.h"

namespace pevo {

void DecodeCategoryPropertyEntry(std::span<const unsigned char> entry, CategoryPropertyEntry& decoded) {
  namespace field = schema::categoryentry;
  const std::string_view id = schema::ReadText(entry, field::kPropertyId);
  decoded.propertyId.fill('\0');
  std::copy(id.begin(), id.end(), decoded.propertyId.begin());
  schema::ParseAllowedValues(schema::ReadText(entry, field::kAllowedValues), decoded.allowedValues);
  decoded.instance = schema::ReadNumber(entry, field::kInstance) != 0;
  decoded.visible = schema::ReadNumber(entry, field::kVisible) != 0;
  decoded.editable = schema::ReadNumber(entry, field::kEditable) != 0;
  decoded.basic = schema::ReadNumber(entry, field::kNonBasic) == 0;
}

}  // namespace pevo
