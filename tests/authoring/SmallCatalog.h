#pragma once
// A small authoring catalogue holding every kind of item once, and helpers
// to find records in the record-level document compiled from it.

#include <string>

#include <nlohmann/json.hpp>

namespace pevo::catalog::test {

// One discipline with a category tree two deep, three properties (one a
// value list with standard codes on a value), two units.
inline nlohmann::json SmallCatalog() {
  return nlohmann::json::parse(R"({
    "format": "pevo-catalog-authoring/1",
    "disciplines": [
      { "code": "HVAC", "name": "Heating, ventilation and air conditioning",
        "description": "Heizung, Lüftung, Klima", "order": 1, "standardCode": "23-30 00 00",
        "categories": [
          { "code": "DUCT", "name": "Duct", "description": "风管", "standardCode": "23-30 10 00",
            "mappedName": "Duct", "computeSpecification": true,
            "properties": [
              "width",
              { "property": "material", "allowed": [3, 1], "instance": true, "visible": false,
                "editable": true, "basic": false } ],
            "categories": [
              { "id": "C-ROUND", "code": "ROUND", "name": "Round duct", "technicalCurve": true,
                "properties": [ "diameter" ] } ] } ] }
    ],
    "properties": [
      { "key": "width", "name": "Width", "group": "Dimensions", "description": "Clear width",
        "parameterType": "Length", "storageType": 3, "unitType": "mm",
        "standardCode": "23-90 10 10" },
      { "key": "diameter", "id": "P-DIA", "name": "Ø Diameter", "parameterType": "Length",
        "unitType": 7 },
      { "key": "material", "name": "Material", "parameterType": "ValueList", "mappedName": "MAT",
        "values": [ { "number": 1, "text": "Steel", "standardCode": "23-90 20 01" },
                    { "number": 2, "text": "Aluminium" },
                    { "number": 3, "text": "PVC-U" } ] }
    ],
    "units": [ { "text": "mm", "number": 2 }, { "text": "m³/h", "number": 5 } ]
  })");
}

// The records of `store` ("category", "property", "mapping") of class
// `recordClass` whose attribute `attribute` equals `value`.
inline nlohmann::json RecordsWhere(const nlohmann::json& records, const std::string& store,
                                   const std::string& recordClass, const std::string& attribute,
                                   const nlohmann::json& value) {
  nlohmann::json found = nlohmann::json::array();
  for (const auto& record : records.at("stores").at(store)) {
    const auto& attrs = record.at("attrs");
    if (record.at("class") == recordClass && attrs.contains(attribute) && attrs.at(attribute) == value) {
      found.push_back(record);
    }
  }
  return found;
}

// The one record that RecordsWhere finds; throws when there is not exactly one.
inline nlohmann::json OnlyRecordWhere(const nlohmann::json& records, const std::string& store,
                                      const std::string& recordClass, const std::string& attribute,
                                      const nlohmann::json& value) {
  nlohmann::json found = RecordsWhere(records, store, recordClass, attribute, value);
  if (found.size() != 1) {
    throw std::runtime_error(std::to_string(found.size()) + " records where " + attribute + " = " + value.dump());
  }
  return found[0];
}

}  // namespace pevo::catalog::test
