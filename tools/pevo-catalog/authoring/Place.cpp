#include "tools/pevo-catalog/authoring/Place.h"

namespace pevo::catalog::authoring {
namespace {

// A place that is a text: every row named alike.
class FixedText final : public Place::RowNames {
public:
  explicit FixedText(std::string text) : text_(std::move(text)) {}
  std::string Name(std::uint64_t /*row*/) const override { return text_; }

private:
  std::string text_;
};

}  // namespace

Place::Place(std::string text) : names_(text.empty() ? nullptr : std::make_shared<FixedText>(std::move(text))) {}

Place::Place(const char* text) : Place(std::string(text)) {}

}  // namespace pevo::catalog::authoring
