#include "Db/PevoCategoryInfoAndPropInfo/ValueTexts.h"

#include <algorithm>

namespace pevo {

ValueTexts::ValueTexts(const std::map<int, std::wstring>& values) {
  std::size_t characters = 0;
  for (const auto& value : values) characters += value.second.size();
  Reserve(values.size(), characters);
  for (const auto& [number, text] : values) Add(number, text.begin(), text.end());
}

void ValueTexts::Reserve(std::size_t values, std::size_t characters) {
  m_entries.reserve(values);
  m_texts.reserve(characters);
}

void ValueTexts::Finish() {
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const Entry& a, const Entry& b) { return a.number < b.number; });
  m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                              [](const Entry& a, const Entry& b) { return a.number == b.number; }),
                  m_entries.end());
}

bool ValueTexts::contains(int number) const {
  const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), number,
                                   [](const Entry& entry, int n) { return entry.number < n; });
  return it != m_entries.end() && it->number == number;
}

std::map<int, std::wstring> ValueTexts::ToMap() const {
  std::map<int, std::wstring> values;
  for (const Entry& entry : m_entries) values.emplace_hint(values.end(), entry.number, TextOf(entry));
  return values;
}

ValueTexts ValueTexts::Kept(const std::vector<short>& allowed) const {
  const auto isAllowed = [&](const Entry& entry) {
    return std::find(allowed.begin(), allowed.end(), entry.number) != allowed.end();
  };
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
    const auto text = m_texts.begin() + entry.offset;
    kept.Add(entry.number, text, text + entry.length);
  }
  return kept;
}

}  // namespace pevo
