/*
 * Defines standard units as ratios of units per meter, converts distances between units by those
 * ratios, and answers a model's unit and resolution queries. Null model references resolve to the
 * active model. Unit conversions check both definitions with IsValid, and model queries give ERROR
 * or 0 when no model resolves.
 */
#include "DgnPlatform/UnitDefinition.h"
#include "Mstn/MdlApi/mscnv.fdf"
#include "Mstn/MdlApi/msmodel.fdf"
#include "Mstn/MdlApi/msunits.fdf"
#include "Session.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

UnitDefinition UnitDefinition::GetStandardUnit(StandardUnit unit) {
  // Each unit is a ratio of units per meter: 100/1 for centimeters, 10000/3048 for feet (about
  // 3.2808 feet per meter), 120000/3048 for inches.
  switch (unit) {
    case StandardUnit::MetricMeters:
      return UnitDefinition(1, 1, L"m");
    case StandardUnit::MetricCentimeters:
      return UnitDefinition(100, 1, L"cm");
    case StandardUnit::MetricMillimeters:
      return UnitDefinition(1000, 1, L"mm");
    case StandardUnit::EnglishFeet:
      return UnitDefinition(10000, 3048, L"'");
    case StandardUnit::EnglishInches:
      return UnitDefinition(120000, 3048, L"\"");
    case StandardUnit::None:
      break;
  }
  // None and any other value give a default-constructed definition.
  return UnitDefinition();
}

double UnitDefinition::GetConversionFactorTo(UnitDefinition const& target) const {
  // Gives target units per this unit: meters to millimeters is (1000*1)/(1*1) = 1000; an invalid
  // side gives 0.
  if (!IsValid() || !target.IsValid()) return 0;
  // Products before the division keep exact ratios exact (a foot is 12 inches, not 11.999...).
  return (target.m_numerator * m_denominator) / (target.m_denominator * m_numerator);
}

// A default model measures in meters with millimeter sub-units, so GetSubPerMaster gives 1000.
ModelInfo::ModelInfo()
    : m_masterUnit(UnitDefinition::GetStandardUnit(StandardUnit::MetricMeters)),
      m_subUnit(UnitDefinition::GetStandardUnit(StandardUnit::MetricMillimeters)) {}

double ModelInfo::GetSubPerMaster() const {
  return m_masterUnit.GetConversionFactorTo(m_subUnit);
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

using namespace Bentley;
using namespace Bentley::DgnPlatform;

StatusInt mdlUnits_convertDistance(double* outDistance, double inDistance, UnitDefinitionCP fromUnit,
                                   UnitDefinitionCP toUnit) {
  // Scales by the factor from the source unit to the target unit: 2 feet to inches gives 24.
  if (!outDistance || !fromUnit || !toUnit || !fromUnit->IsValid() || !toUnit->IsValid()) return ERROR;
  *outDistance = inDistance * fromUnit->GetConversionFactorTo(*toUnit);
  return SUCCESS;
}

StatusInt mdlUnits_convertDistanceFromStandard(double* outDistance, double inDistance, int fromStandardUnit,
                                               UnitDefinitionCP toUnit) {
  // An out-of-range code falls to the default definition, which convertDistance checks with
  // IsValid.
  UnitDefinition from = UnitDefinition::GetStandardUnit(static_cast<StandardUnit>(fromStandardUnit));
  return mdlUnits_convertDistance(outDistance, inDistance, &from, toUnit);
}

StatusInt mdlCnv_masterUnitsToUors(double* uors, double masterUnits, DgnModelRefP modelRef) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  if (!uors || !model) return ERROR;
  *uors = masterUnits * model->GetModelInfo().GetUorPerMaster();
  return SUCCESS;
}

StatusInt mdlCnv_uorsToMasterUnits(double* masterUnits, double uors, DgnModelRefP modelRef) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  // A zero resolution is refused rather than divided by.
  if (!masterUnits || !model || model->GetModelInfo().GetUorPerMaster() == 0) return ERROR;
  *masterUnits = uors / model->GetModelInfo().GetUorPerMaster();
  return SUCCESS;
}

bool mdlModelRef_is3D(DgnModelRefP modelRef) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  return model && model->Is3d();
}

double mdlModelRef_getSubPerMaster(DgnModelRefP modelRef) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  // When no model resolves this gives 0 rather than an error.
  return model ? model->GetModelInfo().GetSubPerMaster() : 0;
}

double mdlModelRef_getUorPerMaster(DgnModelRefP modelRef) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  return model ? model->GetModelInfo().GetUorPerMaster() : 0;
}

StatusInt mdlModelRef_getMasterUnit(DgnModelRefP modelRef, UnitDefinitionP masterUnit) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  if (!model || !masterUnit) return ERROR;
  *masterUnit = model->GetModelInfo().GetMasterUnit();
  return SUCCESS;
}

StatusInt mdlModelRef_getSubUnit(DgnModelRefP modelRef, UnitDefinitionP subUnit) {
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  if (!model || !subUnit) return ERROR;
  *subUnit = model->GetModelInfo().GetSubUnit();
  return SUCCESS;
}
