#pragma once
// One operation on one catalogue, in its four variants: through the query
// service (ours), the I/O floor, the construction floor and the SQLite peer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/queries/BenchCatalog.h"
#include "bench/queries/ConstructionFloor.h"
#include "bench/queries/IoFloor.h"
#include "bench/queries/Operation.h"
#include "bench/queries/QueryKeys.h"
#include "bench/queries/SqlitePeer.h"
#include "interface/IPevoCategoryInfoUtils.h"

namespace pevo::bench {

enum class Variant { Ours, IoFloor, ConstructionFloor, Sqlite };

inline constexpr Variant kVariants[] = {Variant::Ours, Variant::IoFloor, Variant::ConstructionFloor, Variant::Sqlite};

std::string_view NameOf(Variant variant);

class OperationRunner {
public:
  OperationRunner(const BenchCatalog& catalog, Operation operation);

  Operation operation() const { return m_operation; }
  const BenchCatalog& catalog() const { return m_catalog; }
  const std::vector<QueryKey>& keys() const { return m_keys; }

  // One call on the key, its answer destroyed before it returns; true when
  // the answer was found (the I/O floor: when the key names something).
  bool Call(Variant variant, IPevoCategoryInfoUtils& service, const QueryKey& key) const;
  // The same call, its answer rendered as text (AnswerText) behind a line
  // that says whether it was found; none for the I/O floor.
  std::optional<std::wstring> Describe(Variant variant, IPevoCategoryInfoUtils& service, const QueryKey& key) const;

private:
  static std::vector<IoFloor::FileUse> FilesOpened(const BenchCatalog& catalog, Operation operation);
  template <class Sink>
  bool Run(Variant variant, IPevoCategoryInfoUtils& service, const QueryKey& key, Sink& sink) const;
  template <class Sink>
  bool Build(const QueryKey& key, Sink& sink) const;

  const BenchCatalog& m_catalog;
  Operation m_operation;
  std::vector<QueryKey> m_keys;
  IoFloor m_ioFloor;
  ConstructionFloor m_constructionFloor;
  SqlitePeer m_peer;
};

}  // namespace pevo::bench
