#pragma once
// Units of length: a model's master and sub units, and the standard units of the unit table.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum class StandardUnit : Int32 {
  None = 0,
  MetricMeters = 300,
  MetricCentimeters = 500,
  MetricMillimeters = 525,
  EnglishFeet = 1100,
  EnglishInches = 1200,
};

// numerator / denominator units of this kind make one metre.
class UnitDefinition {
 public:
  UnitDefinition() = default;
  UnitDefinition(double numerator, double denominator, WCharCP label)
      : m_numerator(numerator), m_denominator(denominator), m_label(label) {}

  // Invalid for a number the unit table does not know.
  static UnitDefinition GetStandardUnit(StandardUnit unit);

  bool IsValid() const { return m_numerator > 0 && m_denominator > 0; }
  double GetNumerator() const { return m_numerator; }
  double GetDenominator() const { return m_denominator; }
  double GetMetersPerUnit() const { return m_denominator / m_numerator; }
  WCharCP GetLabel() const { return m_label.c_str(); }
  // The factor that turns a length in this unit into one in `target`; 0 when either is invalid.
  double GetConversionFactorTo(UnitDefinition const& target) const;
  bool operator==(UnitDefinition const&) const = default;

 private:
  double m_numerator = 0;
  double m_denominator = 0;
  WString m_label;
};

typedef UnitDefinition const& UnitDefinitionCR;
typedef UnitDefinition const* UnitDefinitionCP;
typedef UnitDefinition* UnitDefinitionP;

// The units of a model: master and sub units and the units of resolution (UORs) per master
// unit. New models use metres, millimetres and 10000 UORs per metre.
class ModelInfo {
 public:
  ModelInfo();

  UnitDefinition const& GetMasterUnit() const { return m_masterUnit; }
  UnitDefinition const& GetSubUnit() const { return m_subUnit; }
  double GetUorPerMaster() const { return m_uorPerMaster; }
  double GetSubPerMaster() const;

  void SetMasterUnit(UnitDefinition const& unit) { m_masterUnit = unit; }
  void SetSubUnit(UnitDefinition const& unit) { m_subUnit = unit; }
  void SetUorPerMaster(double uors) { m_uorPerMaster = uors; }
  bool operator==(ModelInfo const&) const = default;

 private:
  UnitDefinition m_masterUnit;
  UnitDefinition m_subUnit;
  double m_uorPerMaster = 10000;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
