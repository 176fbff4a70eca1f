#pragma once
// A full text rendering of an answer, one field a line, for comparing the
// answers that the query service, the construction floor and the SQLite peer
// give to the same key.

#include <map>
#include <string>

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo::bench {

class AnswerText {
public:
  void operator()(const std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines);
  void operator()(const dral::OwnerPtr<IPevoDisciplineInfo>& discipline);
  void operator()(const dral::OwnerPtr<IPevoCategoryInfo>& category);
  void operator()(const dral::OwnerPtr<IPevoPropertyInfo>& property);
  void operator()(const std::wstring& code);
  void operator()(const std::map<std::wstring, short>& units);

  const std::wstring& text() const { return m_text; }

private:
  void Line(int depth, const wchar_t* field, const std::wstring& value);
  void Discipline(const IPevoDisciplineInfo& discipline, int depth);
  void Category(const IPevoCategoryInfo& category, int depth);
  void Property(const IPevoPropertyInfo& property, int depth);

  std::wstring m_text;
};

}  // namespace pevo::bench
