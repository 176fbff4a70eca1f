#pragma once
// A catalogue source that is refused, with a message that names the place
// ("stores.category[3].attrs.1108: expected an integer from -32768 to 32767").

#include <stdexcept>

namespace pevo::catalog {

class SourceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace pevo::catalog
