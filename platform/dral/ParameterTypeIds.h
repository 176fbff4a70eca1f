/*
 * Offers the identities through functions instead of exported variables, so a caller that runs
 * during static initialization still gets a constructed value. The references point to objects the
 * library keeps, so callers must not delete them and may hold them while the program runs.
 * UniIdentity's == compares values, so a copy of an identity matches as well as the reference
 * does.
 */
#pragma once
// Identities of the platform's parameter types. Each function returns the
// same object on every call; the nineteen identities are distinct.

#include "platform/dral/DralExport.h"
#include "platform/dral/UniIdentity.h"

namespace dral {

DRAL_API const UniIdentity& GetParameterTypeId_Invalid();
DRAL_API const UniIdentity& GetParameterTypeId_None();
DRAL_API const UniIdentity& GetParameterTypeId_Custom();
DRAL_API const UniIdentity& GetParameterTypeId_Length();
DRAL_API const UniIdentity& GetParameterTypeId_Area();
DRAL_API const UniIdentity& GetParameterTypeId_Volume();
DRAL_API const UniIdentity& GetParameterTypeId_Angle();
DRAL_API const UniIdentity& GetParameterTypeId_Slope();
DRAL_API const UniIdentity& GetParameterTypeId_Number();
DRAL_API const UniIdentity& GetParameterTypeId_Text();
DRAL_API const UniIdentity& GetParameterTypeId_Geometry();
DRAL_API const UniIdentity& GetParameterTypeId_Density();
DRAL_API const UniIdentity& GetParameterTypeId_YesNo();
DRAL_API const UniIdentity& GetParameterTypeId_Float();
DRAL_API const UniIdentity& GetParameterTypeId_Material();
DRAL_API const UniIdentity& GetParameterTypeId_ValueList();
DRAL_API const UniIdentity& GetParameterTypeId_StandardCodeReference();
DRAL_API const UniIdentity& GetParameterTypeId_Color();
DRAL_API const UniIdentity& GetParameterTypeId_TextStyle();

}  // namespace dral
