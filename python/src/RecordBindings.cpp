// The records as Python objects: read-only attributes named as the tool's
// JSON members in snake case, a repr, and to_dict(), the very dictionary of
// the tool's --json (members in its order).

#include <pybind11/stl.h>

#include <string>

#include "python/src/Bindings.h"
#include "python/src/Records.h"
#include "tools/pevo-catalog/common/Counted.h"

namespace pevo::python {
namespace py = pybind11;
using catalog::Counted;
namespace {

// Gives the text as a Python literal, with quotes and escapes chosen by Python: an empty text
// shows as '' rather than vanishing from a repr. Unlike Utf8Text, py::str decodes strictly, so
// bytes that are not UTF-8 raise an error here.
py::str Quoted(const std::string& text) { return py::repr(py::str(text)); }

// Python dictionaries keep insertion order, so the order of the assignments below is the order of
// the members in the output. The keys are in camel case, while the attributes bound in BindRecords
// are in snake case; a new field needs both.
py::dict PropertyDict(const PropertyValues& property) {
  py::list values;
  // The map becomes a list of small dictionaries in ascending number order: {3: "B", 1: "A"} gives
  // number 1 with "A", then number 3 with "B". The attribute "values" shows the same map as a
  // dictionary instead.
  for (const auto& [number, text] : property.values) {
    py::dict value;
    value["number"] = number;
    value["text"] = text;
    values.append(std::move(value));
  }
  // The codes are sorted as strings, so "E10" comes before "E2". Several codes may name one
  // number; each keeps its own entry.
  py::list codes;
  for (const auto& [code, number] : property.valueCodes) {
    py::dict value;
    value["code"] = code;
    value["number"] = number;
    codes.append(std::move(value));
  }
  py::dict dict;
  dict["id"] = property.id;
  dict["name"] = property.name;
  dict["groupName"] = property.groupName;
  dict["desc"] = property.desc;
  dict["storageType"] = property.storageType;
  dict["unitType"] = property.unitType;
  dict["displayType"] = property.displayType;
  dict["parameterType"] = property.parameterType;
  dict["editableInPP"] = property.editableInPP;
  dict["visibleInPP"] = property.visibleInPP;
  dict["instanceParam"] = property.instanceParam;
  dict["basicProperty"] = property.basicProperty;
  dict["standardCode"] = property.standardCode;
  dict["mappedId"] = property.mappedId;
  dict["order"] = property.order;
  // The move hands over the list's reference without copying the list; neither local may be used
  // after this.
  dict["enumValues"] = std::move(values);
  dict["enumValueStandardCodes"] = std::move(codes);
  return dict;
}

// Declared ahead because CategoryDicts and CategoryDict call each other.
py::dict CategoryDict(const CategoryValues& category);

// Keeps the vector's order and gives an empty list for an empty vector. The pointers are
// dereferenced unchecked, which relies on CopyCategories in Records.cpp leaving out null records.
py::list CategoryDicts(const std::vector<std::shared_ptr<CategoryValues>>& categories) {
  py::list list;
  for (const auto& category : categories) list.append(CategoryDict(*category));
  return list;
}

// Builds the whole sub-tree at once, recursing through CategoryDicts until a category has no
// sub-categories. A property used by several categories is written out in full under each of them,
// so the result can be much larger than the number of distinct properties.
py::dict CategoryDict(const CategoryValues& category) {
  py::list properties;
  for (const auto& property : category.properties) properties.append(PropertyDict(*property));
  py::dict dict;
  dict["id"] = category.id;
  dict["parentId"] = category.parentId;
  dict["code"] = category.code;
  dict["name"] = category.name;
  dict["desc"] = category.desc;
  dict["mappedId"] = category.mappedId;
  dict["standardCode"] = category.standardCode;
  dict["order"] = category.order;
  dict["technicalCurve"] = category.technicalCurve;
  dict["computeSpecification"] = category.computeSpecification;
  dict["categories"] = CategoryDicts(category.categories);
  dict["properties"] = std::move(properties);
  return dict;
}

// Converts every category below the discipline too, so the cost grows with the whole tree and not
// just with these few fields.
py::dict DisciplineDict(const DisciplineValues& discipline) {
  py::dict dict;
  dict["id"] = discipline.id;
  dict["code"] = discipline.code;
  dict["name"] = discipline.name;
  dict["desc"] = discipline.desc;
  dict["standardCode"] = discipline.standardCode;
  dict["order"] = discipline.order;
  dict["categories"] = CategoryDicts(discipline.categories);
  return dict;
}

}  // namespace

// Property is registered before Category and Category before Discipline, so that the signatures
// pybind11 generates for the getters can name the Python classes of their elements. No constructor
// is bound: Python code cannot create these objects and receives them from C++ only.
void BindRecords(py::module_& module) {
  // The holder must be shared_ptr, as the records keep their children in shared_ptr: a property
  // taken from a category then stays valid after the category's own object is gone. The two map
  // attributes are converted to a new dictionary at each read, so changing that dictionary leaves
  // the record as it was.
  py::class_<PropertyValues, std::shared_ptr<PropertyValues>>(
      module, "Property", "A property: its texts, parameter type, unit number, value list and flags.")
      .def_readonly("id", &PropertyValues::id)
      .def_readonly("name", &PropertyValues::name)
      .def_readonly("group_name", &PropertyValues::groupName)
      .def_readonly("desc", &PropertyValues::desc)
      .def_readonly("storage_type", &PropertyValues::storageType)
      .def_readonly("unit_type", &PropertyValues::unitType, "the unit's number in the unit table (Catalog.units())")
      .def_readonly("display_type", &PropertyValues::displayType)
      .def_readonly("parameter_type", &PropertyValues::parameterType)
      .def_readonly("editable_in_pp", &PropertyValues::editableInPP)
      .def_readonly("visible_in_pp", &PropertyValues::visibleInPP)
      .def_readonly("instance_param", &PropertyValues::instanceParam)
      .def_readonly("basic_property", &PropertyValues::basicProperty)
      .def_readonly("standard_code", &PropertyValues::standardCode)
      .def_readonly("mapped_id", &PropertyValues::mappedId)
      .def_readonly("order", &PropertyValues::order)
      .def_readonly("values", &PropertyValues::values, "value number to text, in number order")
      .def_readonly("value_codes", &PropertyValues::valueCodes, "standard code to value number, in code order")
      .def("to_dict", &PropertyDict, "The property as the tool's --json prints it.")
      .def("__repr__", [](const PropertyValues& property) {
        // Each piece is converted from py::str to std::string so that the parts can be joined; the
        // result reads like Property(standard_code='P1', name='Width', parameter_type='Length',
        // id='7').
        return "Property(standard_code=" + std::string(Quoted(property.standardCode)) +
               ", name=" + std::string(Quoted(property.name)) +
               ", parameter_type=" + std::string(Quoted(property.parameterType)) +
               ", id=" + std::string(Quoted(property.id)) + ")";
      });

  // Reading "categories" or "properties" builds a new Python list each time, though its elements
  // still share the records held here. Appending to such a list does not change the category, and
  // a loop does better to read the attribute once.
  py::class_<CategoryValues, std::shared_ptr<CategoryValues>>(
      module, "Category", "A category with its whole sub-tree and the properties it uses.")
      .def_readonly("id", &CategoryValues::id)
      .def_readonly("parent_id", &CategoryValues::parentId)
      .def_readonly("code", &CategoryValues::code)
      .def_readonly("name", &CategoryValues::name)
      .def_readonly("desc", &CategoryValues::desc)
      .def_readonly("mapped_id", &CategoryValues::mappedId)
      .def_readonly("standard_code", &CategoryValues::standardCode)
      .def_readonly("order", &CategoryValues::order)
      .def_readonly("technical_curve", &CategoryValues::technicalCurve)
      .def_readonly("compute_specification", &CategoryValues::computeSpecification)
      .def_property_readonly(
          "categories", [](const CategoryValues& category) { return category.categories; },
          "the sub-categories (a list), in id order")
      .def_property_readonly(
          "properties", [](const CategoryValues& category) { return category.properties; },
          "the properties the category uses (a list), in id order")
      .def("to_dict", &CategoryDict, "The category as the tool's --json prints it, sub-tree included.")
      .def("__repr__", [](const CategoryValues& category) {
        // The counts cover direct children only: a category with 2 sub-categories that have 5 each
        // still reports 2. The repr therefore stays short and never walks the sub-tree.
        return "Category(code=" + std::string(Quoted(category.code)) + ", name=" + std::string(Quoted(category.name)) +
               ", standard_code=" + std::string(Quoted(category.standardCode)) +
               ", id=" + std::string(Quoted(category.id)) + "; " +
               Counted(category.categories.size(), "sub-category", "sub-categories") + ", " +
               Counted(category.properties.size(), "property", "properties") + ")";
      });

  // Shares ownership as Category does, so a category taken from a discipline keeps its own branch
  // alive without the discipline.
  py::class_<DisciplineValues, std::shared_ptr<DisciplineValues>>(module, "Discipline",
                                                                  "A discipline with its categories.")
      .def_readonly("id", &DisciplineValues::id)
      .def_readonly("code", &DisciplineValues::code)
      .def_readonly("name", &DisciplineValues::name)
      .def_readonly("desc", &DisciplineValues::desc)
      .def_readonly("standard_code", &DisciplineValues::standardCode)
      .def_readonly("order", &DisciplineValues::order)
      .def_property_readonly(
          "categories", [](const DisciplineValues& discipline) { return discipline.categories; },
          "its categories (a list), in id order")
      .def("to_dict", &DisciplineDict, "The discipline as the tool's --json prints it.")
      .def("__repr__", [](const DisciplineValues& discipline) {
        // Counts the top-level categories only, not those nested below them.
        return "Discipline(code=" + std::string(Quoted(discipline.code)) +
               ", name=" + std::string(Quoted(discipline.name)) + ", id=" + std::string(Quoted(discipline.id)) + "; " +
               Counted(discipline.categories.size(), "category", "categories") + ")";
      });
}

}  // namespace pevo::python
