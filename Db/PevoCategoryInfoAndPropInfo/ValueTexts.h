#pragma once
// A property's value list, value number to text, held as two blocks (the
// numbers with where their texts lie, and the texts one after another)
// instead of a map node and a string for every value: a tree read gives
// hundreds of thousands of categories a property's list or a narrowed copy
// of it. Hosts still see the list as a map (IPevoPropertyInfo).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/PevoExport.h"

#if defined(_MSC_VER)
#  pragma warning(push)
#  pragma warning(disable : 4251)  // standard-library members of an exported class
#endif

namespace pevo {

class PEVO_API ValueTexts {
public:
  ValueTexts() = default;
  explicit ValueTexts(const std::map<int, std::wstring>& values);

  // Room for that many values of that many characters in all, so that
  // adding them allocates nothing more.
  void Reserve(std::size_t values, std::size_t characters);
  // Adds a value whose text is the characters from first to last (wide or
  // 8-bit, each widened as it is); values may come in any order until
  // Finish.
  template <class Chars>
  void Add(int number, Chars first, Chars last) {
    const std::size_t offset = m_texts.size();
    m_texts.append(first, last);
    m_entries.push_back({number, static_cast<std::uint32_t>(offset),
                         static_cast<std::uint32_t>(m_texts.size() - offset)});
  }
  // Orders the values by number; of values with one number the first added
  // stays, as a map's try_emplace keeps it.
  void Finish();

  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }
  bool contains(int number) const;
  std::map<int, std::wstring> ToMap() const;
  // The values whose numbers allowed lists, in number order.
  ValueTexts Kept(const std::vector<short>& allowed) const;

  friend bool operator==(const ValueTexts& a, const ValueTexts& b) { return a.ToMap() == b.ToMap(); }

private:
  struct Entry {
    int number;
    std::uint32_t offset;  // in m_texts
    std::uint32_t length;
  };
  std::wstring TextOf(const Entry& entry) const { return m_texts.substr(entry.offset, entry.length); }

  std::vector<Entry> m_entries;  // ascending by number once finished
  std::wstring m_texts;
};

}  // namespace pevo

#if defined(_MSC_VER)
#  pragma warning(pop)
#endif
