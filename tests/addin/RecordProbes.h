#pragma once
// Test helpers for the records: records that log their own destruction, and
// a debug-warning sink that captures what it is given.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"
#include "platform/dral/DebugMessageMgr.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo::test {

// Names of destroyed records ("category X", "property Y"), in order.
using DestructionLog = std::vector<std::wstring>;

// Position of an entry in the log, or the log's size when absent.
inline std::size_t PositionIn(const DestructionLog& log, const std::wstring& entry) {
  return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

class ProbeCategory : public PevoCategoryInfo {
public:
  ProbeCategory(const std::wstring& id, DestructionLog& log) : m_log(log) { SetId(id); }
  ~ProbeCategory() override { m_log.push_back(L"category " + GetId()); }

private:
  DestructionLog& m_log;
};

class ProbeProperty : public PevoPropertyInfo {
public:
  ProbeProperty(const std::wstring& id, DestructionLog& log) : m_log(log) { SetId(id); }
  ProbeProperty(const ProbeProperty&) = delete;
  ProbeProperty& operator=(const ProbeProperty&) = delete;
  ~ProbeProperty() override { m_log.push_back(L"property " + GetId()); }

private:
  DestructionLog& m_log;
};

// A probe in the interface-typed owner that the records take.
inline dral::OwnerPtr<IPevoCategoryInfo> MakeProbeCategory(const std::wstring& id, DestructionLog& log) {
  return dral::MakeOwner<ProbeCategory>(id, log);
}

inline dral::OwnerPtr<IPevoPropertyInfo> MakeProbeProperty(const std::wstring& id, DestructionLog& log) {
  return dral::MakeOwner<ProbeProperty>(id, log);
}

// A plain category or property with the given identifier.
inline dral::OwnerPtr<IPevoCategoryInfo> MakeCategory(const std::wstring& id) {
  auto category = PevoCategoryInfo::Create();
  category->SetId(id);
  return category;
}

inline dral::OwnerPtr<IPevoPropertyInfo> MakeProperty(const std::wstring& id, const std::wstring& standardCode = {}) {
  auto property = PevoPropertyInfo::Create();
  property->SetId(id);
  property->SetStandardCode(standardCode);
  return property;
}

// The keys of a map, in its order.
template <class Map>
std::vector<std::wstring> KeysOf(const Map& map) {
  std::vector<std::wstring> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// Captures debug warnings while it lives, then restores the previous sink.
class CapturedWarnings {
public:
  CapturedWarnings()
      : m_previous(dral::DebugMessageMgr::SetSink([this](const dral::DebugWarning& w) { m_seen.push_back(w); })) {}
  CapturedWarnings(const CapturedWarnings&) = delete;
  CapturedWarnings& operator=(const CapturedWarnings&) = delete;
  ~CapturedWarnings() { dral::DebugMessageMgr::SetSink(std::move(m_previous)); }

  const std::vector<dral::DebugWarning>& Seen() const { return m_seen; }

private:
  std::vector<dral::DebugWarning> m_seen;
  dral::DebugWarningSink m_previous;
};

}  // namespace pevo::test
