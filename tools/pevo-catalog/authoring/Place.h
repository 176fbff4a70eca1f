#pragma once
// Where an item of the model was read, held compactly: the place of one
// row of a table is its table's way of naming rows and the row's number,
// its text made only when a message asks for it, so that a catalogue of
// millions of rows does not hold millions of texts that no message uses.
// Any other place is its text.

#include <cstdint>
#include <memory>
#include <string>

namespace pevo::catalog::authoring {

class Place {
public:
  // How the rows of one table are named ("values.csv, row 7").
  class RowNames {
  public:
    virtual ~RowNames() = default;
    virtual std::string Name(std::uint64_t row) const = 0;
  };

  // No place: an empty text.
  Place() = default;

  // The place `text`.
  Place(std::string text);  // NOLINT: a text is a place
  Place(const char* text);  // NOLINT
  // Row `row` of the table that `names` names.
  Place(std::shared_ptr<const RowNames> names, std::uint64_t row) : names_(std::move(names)), row_(row) {}

  // The place as messages name it.
  std::string Text() const { return names_ ? names_->Name(row_) : std::string(); }

private:
  std::shared_ptr<const RowNames> names_;  // for a text place, one that names every row by that text
  std::uint64_t row_ = 0;
};

// A place held elsewhere, a text or a Place, that must outlive the
// reference: what the tables of keys given twice keep of each key's first
// holder.
class PlaceRef {
public:
  PlaceRef(const std::string& text) : text_(&text) {}  // NOLINT: either kind of place refers alike
  PlaceRef(const Place& place) : place_(&place) {}     // NOLINT
  PlaceRef(const std::string&&) = delete;
  PlaceRef(const Place&&) = delete;

  std::string Text() const { return text_ ? *text_ : place_->Text(); }

private:
  const std::string* text_ = nullptr;
  const Place* place_ = nullptr;
};

}  // namespace pevo::catalog::authoring
