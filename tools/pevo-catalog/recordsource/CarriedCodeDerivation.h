#pragma once
// The codes that the property records of a catalogue carry of its mapping
// records (schema/CarriedCodes.h): derived from the mapping records as the
// readers walk them, written into the property records by the build, and
// checked against the mapping records by verify.

#include <string>
#include <vector>

#include "platform/qbase/format/StoreModel.h"

namespace pevo::catalog {

// Gives every property record of content's property file the codes it
// carries, derived from content's mapping records (those of its mapping
// file) as the readers walk them; whatever carried attributes a record
// held before are replaced.
void CarryCodes(qbase::StoreContent& content);

// Takes every carried attribute out of content's records: the catalogue as
// a writer that carries no codes writes it.
void DropCarriedCodes(qbase::StoreContent& content);

// Each way in which a property record of content's property file carries
// codes that disagree with content's mapping records, one message a
// problem, naming the property ("property \"ID\": ..."); empty when every
// record that carries codes agrees. Records that carry none are not
// looked at: the readers walk the mapping records for them.
std::vector<std::string> CarriedCodeDisagreements(const qbase::StoreContent& content);

}  // namespace pevo::catalog
