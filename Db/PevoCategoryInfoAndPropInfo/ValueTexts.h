#pragma once
// A property's value list (value number to text) or its value codes
// (standard code to value number), held as two blocks, the numbers with
// where their texts lie and the texts one after another, instead of a map
// node and a string for every value: a tree read gives hundreds of
// thousands of categories a property's list or a narrowed copy of it.
// Hosts still see both as maps (IPevoPropertyInfo).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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
  // A value list, in number order.
  explicit ValueTexts(const std::map<int, std::wstring>& values);
  // Value codes, in text order.
  explicit ValueTexts(const std::map<std::wstring, int>& codes);

  // Room for that many values of that many characters in all, so that
  // adding them allocates nothing more.
  void Reserve(std::size_t values, std::size_t characters);
  // Adds a value whose text is the characters from first to last (wide or
  // 8-bit, each widened as it is); values may come in any order until
  // finished.
  template <class Chars>
  void Add(int number, Chars first, Chars last) {
    const std::size_t offset = m_texts.size();
    m_texts.append(first, last);
    m_entries.push_back({number, static_cast<std::uint32_t>(offset),
                         static_cast<std::uint32_t>(m_texts.size() - offset)});
  }
  // Orders a value list by number, or value codes by text; of values with
  // one number (codes with one text) the first added stays, as a map's
  // try_emplace keeps it.
  void FinishByNumber();
  void FinishByText();

  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }
  // Of a value list: whether it has the number; the map hosts get; the
  // values whose numbers allowed lists, in number order.
  bool contains(int number) const;
  std::map<int, std::wstring> ToMap() const;
  ValueTexts Kept(const std::vector<short>& allowed) const;
  // Of value codes: the map hosts get.
  std::map<std::wstring, int> ToCodeMap() const;

private:
  struct Entry {
    int number;
    std::uint32_t offset;  // in m_texts
    std::uint32_t length;
  };
  std::wstring_view TextOf(const Entry& entry) const {
    return std::wstring_view(m_texts).substr(entry.offset, entry.length);
  }
  template <class Less, class Same>
  void Finish(Less less, Same same);

  std::vector<Entry> m_entries;  // in the order finished
  std::wstring m_texts;
};

}  // namespace pevo

#if defined(_MSC_VER)
#  pragma warning(pop)
#endif
