/*
 * Answers GetIDsOfNames and Invoke from a table of DispatchMember entries, and lets a caller plan
 * one call of a named member to fail. GetIDsOfNames matches only the first name, ignoring case.
 * Invoke finds the member by id, checks the requested kind against the member's kinds, then hands
 * a DispatchCall to the caller's handler. A DispatchFailure thrown by the handler becomes the
 * returned HRESULT, and fills EXCEPINFO when it is DISP_E_EXCEPTION. The planned failure is one
 * process-wide record, used up when it fires.
 */
#include "com/DispatchObject.h"
#include <standin/NoCase.h>

#include <cwctype>
#include <new>

#include "excelcom/Excel.h"

namespace excelcom {
namespace {

bool SameName(const wchar_t* a, const wchar_t* b) {
  return standin::EqualNoCase(a, b);
}

// Does nothing without an EXCEPINFO. Otherwise it zeroes the whole struct first, so no field keeps
// an earlier value, then sets the source, description and scode.
void FillException(EXCEPINFO* info, const DispatchFailure& failure) {
  if (!info) return;
  *info = EXCEPINFO{};
  info->bstrSource = SysAllocString(L"Microsoft Excel");
  info->bstrDescription = SysAllocString(failure.description.c_str());
  info->scode = failure.scode;
}

// The one planned failure: the member's name (empty means none planned), how many matching calls
// still succeed, and how the failing call fails.
struct PlannedFailure {
  std::wstring member;
  int callsBefore = 0;
  CallFailure how = CallFailure::kDisconnected;
};

// A function-local static shared by PlanCallFailure, CallFailurePending and FailsNow.
PlannedFailure& Planned() {
  static PlannedFailure planned;
  return planned;
}

// True when this call of the member is the one planned to fail.
bool FailsNow(const wchar_t* member) {
  PlannedFailure& planned = Planned();
  if (planned.member.empty() || !SameName(planned.member.c_str(), member)) return false;
  // Post-decrement means callsBefore matching calls pass. With 2, the first call leaves 1, the
  // second leaves 0, and the third fails.
  if (planned.callsBefore-- > 0) return false;
  // Clearing the name makes the plan fire once; CallFailurePending then reports false.
  planned.member.clear();
  return true;
}

}  // namespace

void PlanCallFailure(const std::wstring& member, int callsBefore, CallFailure how) {
  Planned() = PlannedFailure{member, callsBefore, how};
}

bool CallFailurePending() {
  return !Planned().member.empty();
}

HRESULT DispatchGetIDsOfNames(const std::vector<DispatchMember>& members, LPOLESTR* names, UINT count,
                              DISPID* ids) {
  // A zero count is refused like a null pointer.
  if (!names || !ids || count == 0) return E_POINTER;
  // Every slot starts unknown, so argument names and an unmatched member name come back as
  // DISPID_UNKNOWN.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (const auto& member : members)
    if (names[0] && SameName(member.name, names[0])) {
      ids[0] = member.id;
      break;
    }
  // Names of arguments are not known: callers of this model pass arguments by position.
  return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT DispatchInvoke(const std::vector<DispatchMember>& members,
                       const std::function<void(DISPID, DispatchCall&)>& call, DISPID id, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception) {
  const DispatchMember* member = nullptr;
  for (const auto& m : members)
    if (m.id == id) member = &m;
  if (!member) return DISP_E_MEMBERNOTFOUND;
  // A get may be asked for as a method and a method as a get, as Excel accepts both.
  const WORD readKinds = DISPATCH_PROPERTYGET | DISPATCH_METHOD;
  bool wantsRead = (flags & readKinds) != 0;
  bool wantsPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // A put bit wins over any read bit given with it.
  if (wantsPut) wantsRead = false;
  // Flags with neither a read nor a put bit, such as 0, are refused too.
  if ((wantsRead && !(member->kinds & readKinds)) || (wantsPut && !(member->kinds & DISPATCH_PROPERTYPUT)) ||
      (!wantsRead && !wantsPut))
    return DISP_E_MEMBERNOTFOUND;
  // The result is initialised before the planned-failure check, so a planned failure returns with
  // an empty result.
  if (result) VariantInit(result);
  if (FailsNow(member->name)) {
    // Out of memory leaves Invoke as a C++ exception, not as an HRESULT.
    if (Planned().how == CallFailure::kOutOfMemory) throw std::bad_alloc();
    return RPC_E_DISCONNECTED;
  }
  // Used when params is null, so the handler always sees a DISPPARAMS, here with no arguments.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  try {
    // Both put kinds, including DISPATCH_PROPERTYPUTREF, reach the handler as
    // DISPATCH_PROPERTYPUT.
    DispatchCall dispatchCall(wantsPut ? static_cast<WORD>(DISPATCH_PROPERTYPUT) : flags,
                              params ? *params : none, result);
    call(id, dispatchCall);
    return S_OK;
  } catch (const DispatchFailure& failure) {
    // Drops any value the handler stored before it threw.
    if (result) VariantClear(result);
    if (failure.hr == DISP_E_EXCEPTION) FillException(exception, failure);
    return failure.hr;
  }
}

}  // namespace excelcom
