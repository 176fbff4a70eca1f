/*
 * Builds a version 5 UUID from the SHA-1 of a namespace followed by a name, and writes it as
 * lowercase hexadecimal in the usual 8-4-4-4-12 grouping.
 */
#include "tools/pevo-catalog/authoring/NameBasedUuid.h"

#include "tools/pevo-catalog/authoring/Sha1.h"

namespace pevo::catalog {

std::string NameBasedUuid(const UuidBytes& space, std::string_view name) {
  std::string input(space.begin(), space.end());
  input.append(name);
  const auto digest = Sha1(input);

  UuidBytes uuid{};
  // The digest has 20 bytes; the last four are left out.
  for (std::size_t i = 0; i < uuid.size(); ++i) {
    uuid[i] = digest[i];
  }
  // Sets the version and keeps the low half: 0xA7 becomes 0x57.
  uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x50);
  // Sets the variant in the top two bits: 0xC3 becomes 0x83.
  uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);

  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < uuid.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      text += '-';
    }
    text += kHexDigits[uuid[i] >> 4];
    text += kHexDigits[uuid[i] & 0x0F];
  }
  return text;
}

const UuidBytes& AuthoringNamespace() {
  // 3d0f6a52-8c1e-4b7a-9f25-6e4c1b8a7d30, chosen once for this format.
  static constexpr UuidBytes kNamespace = {0x3d, 0x0f, 0x6a, 0x52, 0x8c, 0x1e, 0x4b, 0x7a,
                                           0x9f, 0x25, 0x6e, 0x4c, 0x1b, 0x8a, 0x7d, 0x30};
  return kNamespace;
}

}  // namespace pevo::catalog
