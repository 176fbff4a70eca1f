#pragma once
// The catalogue the tool's benchmarks work on: generated in the authoring
// model from a fixed seed, with the shape of a large real catalogue (eight
// disciplines, trees three to six levels deep, about seventeen property
// uses per category from a shared pool, a quarter of the properties value
// lists with coded values, standard codes and mapped names on most items,
// descriptions in words of the trade), and built once into the build tree.

#include <cstddef>
#include <filesystem>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::bench {

// About `categories` categories (exactly, when it is at least the number of
// disciplines), the same for the same count on every platform. Every item
// has its id.
catalog::authoring::CatalogDef GenerateToolCatalog(std::size_t categories);

// The generated catalogue of `categories` categories, its authoring source
// and its built directory, under the build tree's bench-catalogs/tool/.
// Built on the first call of a run that finds no current build there.
struct ToolCatalog {
  catalog::authoring::CatalogDef model;
  std::filesystem::path source;     // the authoring document
  std::filesystem::path directory;  // the catalogue directory built from it
};

// The catalogue of `categories` categories, made once per process.
const ToolCatalog& ToolCatalogOf(std::size_t categories);

}  // namespace pevo::bench
