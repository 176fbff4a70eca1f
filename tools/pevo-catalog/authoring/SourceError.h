#pragma once
// A catalogue source that is refused, with a message that names the place
// ("stores.category[3].attrs.1108: expected an integer from -32768 to 32767").

#include <string>

#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog {

class SourceError : public Failure {
public:
  // A refusal whose message names no place of its own (or has it written in).
  explicit SourceError(const std::string& message) : Failure(FailureKind::Refused, message), m_detail(message) {}

  // A refusal at `place` (a path into the document; empty for the document
  // itself): the message is "PLACE: DETAIL", or DETAIL alone.
  SourceError(std::string place, std::string detail)
      : Failure(FailureKind::Refused, place.empty() ? detail : place + ": " + detail),
        m_place(std::move(place)),
        m_detail(std::move(detail)) {}

  // The place, when the refusal was made with one; else empty.
  const std::string& place() const { return m_place; }
  // The message without its place.
  const std::string& detail() const { return m_detail; }

private:
  std::string m_place;
  std::string m_detail;
};

}  // namespace pevo::catalog
