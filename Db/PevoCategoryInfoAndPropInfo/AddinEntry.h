#pragma once
// The add-in's exported entry points, under plain (undecorated) names. All
// set-up happens when the library is loaded; these exist for hosts that call
// every add-in's entry points, and do nothing.

#include "Db/PevoCategoryInfoAndPropInfo/PevoExport.h"

extern "C" {

// Returns at once; nothing depends on it being called.
PEVO_API void InitializeAddin();
// Returns at once; the factory is withdrawn when the library is unloaded.
PEVO_API void UnInitializeAddin();

}  // extern "C"
