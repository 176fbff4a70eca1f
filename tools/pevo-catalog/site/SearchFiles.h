#pragma once
// The search index of a site, written as script files that the page loads
// when a search needs them (a page opened from a file may load scripts but
// not fetch data). The index is the one the search command ranks over
// (search/SearchIndex.h), split so that no file grows past a bound and a
// query loads only the parts that can hold its words:
//
//   search/manifest.js  pevoSearch.manifest({unicode, items, itemChunk, shards: [[key, exact, parts, file], ...]})
//   search/<file>-<n>.js pevoSearch.shard(file, n, [[entry, item, field, "normalized text"], ...])
//   search/items-<n>.js  pevoSearch.items(n, [[kind, "title", "code path", "link"], ...])
//
// Shards divide the index's words by their beginnings: a shard with key K
// holds every entry with a word that begins with K (an exact shard: a word
// that is K), and a shard that would grow too large is divided by the next
// character. A query word W needs the shards whose key begins with W, and
// the one (not exact) whose key W begins with. site.js ranks what they hold
// as Search() does, folding the query as the index was folded (`unicode`:
// NormalizationFoldsUnicode() of the tool that wrote it).

#include <cstddef>

#include "tools/pevo-catalog/site/SiteContext.h"

namespace pevo::catalog::site {

// The bound on a shard's size before it is divided, and on one part of a
// shard that cannot be divided (its words are all one word).
inline constexpr std::size_t kShardBytes = 200 * 1024;
inline constexpr std::size_t kPartBytes = 512 * 1024;

// The longest key a shard is divided to: many long words that share their
// beginning (which only a contrived catalogue has) stay in one shard, in
// parts, rather than dividing it a character at a time.
inline constexpr std::size_t kMaxKeyLength = 24;

// How many items one items file holds.
inline constexpr std::size_t kItemChunk = 1000;

// Writes the search index of the site's catalogue.
void WriteSearchFiles(const SiteContext& site);

}  // namespace pevo::catalog::site
