/*
 * Holds the shared factory pointer, which starts null, so Get returns null until a factory is
 * published.
 */
#include "interface/IPevoCategoryInfoFactory.h"

namespace pevo {

IPevoCategoryInfoFactory* IPevoCategoryInfoFactory::m_pFactory = nullptr;

IPevoCategoryInfoFactory::~IPevoCategoryInfoFactory() = default;

IPevoCategoryInfoFactory* IPevoCategoryInfoFactory::Get() { return m_pFactory; }

}  // namespace pevo
