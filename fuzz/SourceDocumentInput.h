#pragma once
// The input of the source-parser targets: a document's bytes, written to a
// file and read back as the tool reads a source document (JSON, with
// repeated members refused).

#include <cstdint>
#include <optional>
#include <span>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzDirectory.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace qbase::fuzz {

// The document of the input; nullopt when the reader refuses it. With
// `positions`, where each value stands is recorded there.
inline std::optional<nlohmann::json> ReadFuzzedDocument(std::span<const std::uint8_t> input,
                                                        pevo::catalog::SourcePositions* positions = nullptr) {
  const std::filesystem::path file = WorkDirectory() / "source.json";
  WriteFile(file, input);
  try {
    return pevo::catalog::ReadSourceDocument(file, positions);
  } catch (const pevo::catalog::SourceError&) {
    return std::nullopt;
  }
}

}  // namespace qbase::fuzz
