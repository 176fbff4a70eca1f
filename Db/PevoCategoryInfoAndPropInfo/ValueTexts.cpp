/*
 * Packs number-and-text pairs into one entry array and one character buffer, and turns them back
 * into maps. Entries refer to their text by offset and length, so sorting or dropping entries
 * never moves characters. Lists built from a map are already ordered; lists filled through Add
 * need the matching Finish call before lookups by number.
 */
#include "Db/PevoCategoryInfoAndPropInfo/ValueTexts.h"

#include <algorithm>

namespace pevo {
namespace {

template <class Map>
std::size_t CharactersOf(const Map& map, auto text) {
  std::size_t characters = 0;
  for (const auto& entry : map) characters += text(entry).size();
  return characters;
}

}  // namespace

ValueTexts::ValueTexts(const std::map<int, std::wstring>& values) {
  // Both totals are known up front, so the loop below fills each buffer without regrowing it. No
  // Finish is needed, as a map iterates in key order without duplicates.
  Reserve(values.size(), CharactersOf(values, [](const auto& value) -> const std::wstring& { return value.second; }));
  for (const auto& [number, text] : values) Add(number, text.begin(), text.end());
}

ValueTexts::ValueTexts(const std::map<std::wstring, int>& codes) {
  Reserve(codes.size(), CharactersOf(codes, [](const auto& code) -> const std::wstring& { return code.first; }));
  for (const auto& [text, number] : codes) Add(number, text.begin(), text.end());
}

void ValueTexts::Reserve(std::size_t values, std::size_t characters) {
  m_entries.reserve(values);
  m_texts.reserve(characters);
}

template <class Less, class Same>
void ValueTexts::Finish(Less less, Same same) {
  // The sort must be stable so that the first added of equal entries comes first and survives
  // unique. Adding (2, b), (1, a), (2, c) sorts to (1, a), (2, b), (2, c) and leaves (1, a), (2,
  // b); the characters of c stay in the buffer, unreferenced.
  std::stable_sort(m_entries.begin(), m_entries.end(), less);
  m_entries.erase(std::unique(m_entries.begin(), m_entries.end(), same), m_entries.end());
}

void ValueTexts::FinishByNumber() {
  Finish([](const Entry& a, const Entry& b) { return a.number < b.number; },
         [](const Entry& a, const Entry& b) { return a.number == b.number; });
}

void ValueTexts::FinishByText() {
  Finish([this](const Entry& a, const Entry& b) { return TextOf(a) < TextOf(b); },
         [this](const Entry& a, const Entry& b) { return TextOf(a) == TextOf(b); });
}

bool ValueTexts::contains(int number) const {
  // Binary search, valid only while the entries are in number order.
  const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), number,
                                   [](const Entry& entry, int n) { return entry.number < n; });
  return it != m_entries.end() && it->number == number;
}

std::map<int, std::wstring> ValueTexts::ToMap() const {
  std::map<int, std::wstring> values;
  // With ordered entries the end hint is always right, so each insertion takes constant time.
  for (const Entry& entry : m_entries) values.emplace_hint(values.end(), entry.number, TextOf(entry));
  return values;
}

std::map<std::wstring, int> ValueTexts::ToCodeMap() const {
  std::map<std::wstring, int> codes;
  for (const Entry& entry : m_entries) codes.emplace_hint(codes.end(), TextOf(entry), entry.number);
  return codes;
}

ValueTexts ValueTexts::Kept(const std::vector<short>& allowed) const {
  const auto isAllowed = [&](const Entry& entry) {
    return std::find(allowed.begin(), allowed.end(), entry.number) != allowed.end();
  };
  // The first pass only measures, so that the copy reserves exactly what it keeps. Results follow
  // this list's order, not that of allowed: 1, 2, 5 with allowed 5, 1, 5 gives 1, 5.
  std::size_t values = 0;
  std::size_t characters = 0;
  for (const Entry& entry : m_entries) {
    if (!isAllowed(entry)) continue;
    ++values;
    characters += entry.length;
  }
  ValueTexts kept;
  kept.Reserve(values, characters);
  for (const Entry& entry : m_entries) {
    if (!isAllowed(entry)) continue;
    const std::wstring_view text = TextOf(entry);
    kept.Add(entry.number, text.begin(), text.end());
  }
  return kept;
}

}  // namespace pevo
