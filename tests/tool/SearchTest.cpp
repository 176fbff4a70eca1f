// Text search: how texts are folded into words, how hits are ranked on a
// small catalogue made for it, and what the sample catalogue answers.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {
namespace {

TEST(SearchNormalization, AsciiIsLoweredAndEverythingButLettersAndDigitsSeparatesWords) {
  const struct {
    std::string text, normalized;
  } cases[] = {
      {"HVAC.AIR.DUCT", "hvac air duct"},
      {"23-30 10 11", "23 30 10 11"},
      {"  ISO ePM2.5 65 %  ", "iso epm2 5 65"},
      {"fan_speed", "fan speed"},
      {"AZ@[`{ZONE", "az zone"},  // the letters at either end, and the characters beside them
      {"-- / --", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeForSearch(c.text), c.normalized) << c.text;
}

TEST(SearchNormalization, CaseDiacriticsAndWidthDoNotCount) {
  if (!NormalizationFoldsUnicode()) GTEST_SKIP() << "this build folds ASCII only";
  const struct {
    std::string text, normalized;
  } cases[] = {
      {"Luftkanäle", "luftkanale"},
      {"LUFTKANÄLE", "luftkanale"},
      {"Straße", "strasse"},
      {"ＤＵＣＴ １２", "duct 12"},              // full width
      {"ﬁlter", "filter"},                       // ligature
      {"Ab\u00ADc", "abc"},                      // soft hyphen
      {"Čerpadlo · Ølkjel", "cerpadlo ølkjel"},  // Ø has no decomposition: it stays a letter of its own
      {"Formstücke · 风管管件", "formstucke 风 管 管 件"},
      {"a\xff"
       "b",
       "a b"},  // not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeForSearch(c.text), c.normalized) << c.text;
}

// A catalogue whose texts place each rank once or more, in an order that
// differs from the ranking.
authoring::CatalogDef RankingCatalog() {
  const auto category = [](std::string id, std::string code, std::string name, std::string description) {
    authoring::CategoryDef made;
    made.id = std::move(id);
    made.code = std::move(code);
    made.name = std::move(name);
    made.description = std::move(description);
    return made;
  };
  authoring::DisciplineDef discipline;
  discipline.code = "D";
  discipline.categories = {
      category("c-desc", "X1", "Other", "A fan inside"), category("c-word", "X2", "Axial fan", ""),
      category("c-long", "X3", "Fan coil unit", ""),     category("c-short", "X4", "Fan", ""),
      category("c-code", "FAN", "Ventilators", "fan"),
  };
  authoring::PropertyDef property;
  property.key = "speed";
  property.id = "p-speed";
  property.name = "Speed";
  property.mapping.standardCode = "FAN 01";
  property.values = {{1, "Fan off", {}, ""}, {2, "High", {}, ""}};
  authoring::CatalogDef catalog;
  catalog.disciplines.push_back(discipline);
  catalog.properties.push_back(property);
  return catalog;
}

struct Shown {
  std::string path;
  std::string field;
  std::string rank;
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.path << " " << shown.field << " " << shown.rank;
  }
};

std::vector<Shown> Hits(const SearchIndex& index, const std::string& query, SearchOptions options = {}) {
  std::vector<Shown> shown;
  for (const SearchHit& hit : Search(index, query, options).hits)
    shown.push_back({index.items()[hit.item].codePath, std::string(FieldName(index.entries()[hit.entry].field)),
                     std::string(RankName(hit.rank))});
  return shown;
}

TEST(SearchRanking, ExactCodeThenPrefixThenWordThenDescription) {
  const SearchIndex index = BuildSearchIndex(RankingCatalog());
  // Within a rank, texts of fewer words first, then the index's order
  // (categories, properties, values).
  const std::vector<Shown> expected = {
      {"D/FAN", "code", "exactCode"},       // its name and description match too, less well
      {"D/X4", "name", "prefix"},           // "fan": one word; a name is never an exact code
      {"speed", "standardCode", "prefix"},  // "fan 01": two words
      {"speed#1", "text", "prefix"},        // "fan off": two words, a value after a property
      {"D/X3", "name", "prefix"},           // three words
      {"D/X2", "name", "word"},             // the word is not the first
      {"D/X1", "description", "description"},
  };
  EXPECT_EQ(Hits(index, "FAN"), expected);
  // Words match in any order, each by its beginning, and all must match.
  EXPECT_EQ(Hits(index, "un co"), (std::vector<Shown>{{"D/X3", "name", "word"}}));
  EXPECT_EQ(Hits(index, "fan coil"), (std::vector<Shown>{{"D/X3", "name", "prefix"}}));
  EXPECT_EQ(Hits(index, "fan coil x"), std::vector<Shown>{});
  // A word must begin a word of the text, not stand inside one.
  EXPECT_EQ(Hits(index, "xial"), std::vector<Shown>{});
  EXPECT_EQ(Hits(index, " -- "), std::vector<Shown>{});
}

TEST(SearchRanking, KindAndLimitChooseAmongTheRankedHits) {
  const SearchIndex index = BuildSearchIndex(RankingCatalog());
  EXPECT_EQ(Hits(index, "fan", {SearchKind::kValue, 0}), (std::vector<Shown>{{"speed#1", "text", "prefix"}}));
  const SearchResult limited = Search(index, "fan", {std::nullopt, 2});
  EXPECT_EQ(limited.total, 7u);
  ASSERT_EQ(limited.hits.size(), 2u);
  EXPECT_EQ(index.items()[limited.hits[1].item].codePath, "D/X4");
  EXPECT_EQ(Search(index, "fan", {std::nullopt, 0}).hits.size(), 7u);
}

// The sample catalogue, read from its source, where properties have keys.
const SearchIndex& SampleIndex() {
  static const SearchIndex index = [] {
    std::istringstream none;
    return BuildSearchIndex(LoadCatalogModel(PEVO_SAMPLE_SOURCE, none).catalog);
  }();
  return index;
}

TEST(SearchSample, FirstHitOfEachQuery) {
  const struct {
    std::string query;
    Shown first;
    bool needsUnicode;
  } cases[] = {
      {"duct", {"HVAC/AIR/DUCT", "code", "exactCode"}, false},
      {"DuCt", {"HVAC/AIR/DUCT", "code", "exactCode"}, false},
      {"rect", {"HVAC/AIR/DUCT/RECT", "code", "exactCode"}, false},
      {"rectangular d", {"HVAC/AIR/DUCT/RECT", "name", "prefix"}, false},
      {"23-30 10 11 11", {"HVAC/AIR/DUCT/RECT", "standardCode", "exactCode"}, false},
      {"hvac.air.duct.rect", {"HVAC/AIR/DUCT/RECT", "mappedName", "exactCode"}, false},
      {"tee duct", {"HVAC/AIR/DFIT/TEE", "name", "word"}, false},
      {"filter cl", {"filter_class", "code", "prefix"}, false},
      {"epm10", {"filter_class#2", "text", "word"}, false},
      {"luftkanale", {"HVAC/AIR/DUCT", "description", "description"}, true},
      {"luftkanaele", {"HVAC/AIR/DUCT", "description", "description"}, true},
      {"waermepumpe", {"HVAC/HEAT/GEN/HPGW", "description", "description"}, true},
      {"LUFTKANÄLE", {"HVAC/AIR/DUCT", "description", "description"}, true},
      {"ｄｕｃｔ", {"HVAC/AIR/DUCT", "code", "exactCode"}, true},
      {"管件", {"HVAC/AIR/DFIT", "description", "description"}, true},
  };
  for (const auto& c : cases) {
    if (c.needsUnicode && !NormalizationFoldsUnicode()) continue;
    const std::vector<Shown> hits = Hits(SampleIndex(), c.query);
    ASSERT_FALSE(hits.empty()) << c.query;
    EXPECT_EQ(hits.front(), c.first) << c.query;
  }
}

TEST(SearchSample, HitsComeInRankOrderAndUnmatchedWordsFindNothing) {
  const SearchResult all = Search(SampleIndex(), "duct", {std::nullopt, 0});
  ASSERT_GT(all.hits.size(), 3u);
  for (std::size_t i = 1; i < all.hits.size(); ++i) EXPECT_LE(all.hits[i - 1].rank, all.hits[i].rank);
  for (const std::string query : {"xyzzy", "duct xyzzy", "%"}) {
    const SearchResult none = Search(SampleIndex(), query, {});
    EXPECT_EQ(none.total, 0u) << query;
    EXPECT_TRUE(none.hits.empty()) << query;
  }
}

// A query of several words that each hold a digit is a code: it matches
// code fields by their beginning only, never a scatter of its numbers.
TEST(SearchSample, ACodeMatchesCodesByTheirBeginning) {
  EXPECT_EQ(Search(SampleIndex(), "23-30 10 11 11", {std::nullopt, 0}).total, 1u);
  const SearchResult duct = Search(SampleIndex(), "23-30 10 11", {std::nullopt, 0});
  ASSERT_GT(duct.total, 1u);
  for (const SearchHit& hit : duct.hits) {
    const EntryView entry = SampleIndex().Entry(hit.entry);
    EXPECT_TRUE(IsCodeField(entry.field) && entry.normalized.starts_with("23 30 10 11")) << entry.display;
  }
}

// A word spelled with ae, oe or ue inside it is read with its umlaut only
// when the index holds no word beginning with it as typed; at a word's end
// the letters stay.
TEST(SearchSample, SpelledUmlautsAreReadOnlyInsideWordsThatAreUnknownAsTyped) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"fuel", Search(SampleIndex(), "fuel", {std::nullopt, 0}).total},  // known as typed: never "ful"
      {"flue", 0},                                                        // not "flu" (flush, flux)
  };
  for (const auto& [query, total] : cases) {
    const SearchResult result = Search(SampleIndex(), query, {std::nullopt, 0});
    EXPECT_EQ(result.total, total) << query;
    for (const SearchHit& hit : result.hits)
      EXPECT_NE(SampleIndex().Entry(hit.entry).normalized.find(query), std::string::npos) << query;
  }
}

TEST(SearchSample, AQueryThatMissesSuggestsTheNearestIndexedWords) {
  EXPECT_EQ(NearestQuery(SampleIndex(), "ductt"), "duct");
  EXPECT_EQ(NearestQuery(SampleIndex(), "Rectangulr duct"), "rectangular duct");
  EXPECT_EQ(NearestQuery(SampleIndex(), "zzzzqqq"), std::nullopt);
  EXPECT_EQ(NearestQuery(SampleIndex(), "duct"), std::nullopt);
}

}  // namespace
}  // namespace pevo::catalog::search
