/*
 * Maps HRESULT values to fixed English message texts through one constant table kept in an
 * anonymous namespace. SystemMessageText walks the table from the start and returns the text of
 * the first entry whose code equals its argument, or null when no entry matches, so callers must
 * supply their own fallback. Nothing is allocated and no state changes, so calls need no setup and
 * no particular order.
 */
#include "com/SystemMessages.h"

#include <winerror.h>

namespace standin::com {

namespace {

// Pairs one code with its text; the text points to a string literal, so it lives as long as the
// program and must never be freed.
struct MessageEntry {
  HRESULT code;
  const wchar_t* text;
};

// Lookup follows array order, so if a code appeared twice the earlier text would win, and the
// entries need no sorting. Win32 errors are stored already wrapped by HRESULT_FROM_WIN32, so
// passing a raw Win32 code such as ERROR_FILE_NOT_FOUND finds nothing.
constexpr MessageEntry kMessages[] = {
    {E_NOTIMPL, L"Not implemented"},
    {E_NOINTERFACE, L"No such interface supported"},
    {E_POINTER, L"Invalid pointer"},
    {E_ABORT, L"Operation aborted"},
    {E_FAIL, L"Unspecified error"},
    {E_UNEXPECTED, L"Catastrophic failure"},
    {E_ACCESSDENIED, L"Access is denied."},
    {E_HANDLE, L"The handle is invalid."},
    {E_OUTOFMEMORY, L"Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, L"The parameter is incorrect."},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L"The system cannot find the file specified."},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), L"The system cannot find the path specified."},
    {HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY),
     L"Not enough memory resources are available to process this command."},
    {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), L"The specified module could not be found."},
    {HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), L"The specified procedure could not be found."},
    {HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS), L"Cannot create a file when that file already exists."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE), L"Invalid window handle."},
    {HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), L"The RPC server is unavailable."},
    {CLASS_E_NOAGGREGATION, L"Class does not support aggregation (or class object is remote)"},
    {CLASS_E_CLASSNOTAVAILABLE, L"ClassFactory cannot supply requested class"},
    {REGDB_E_READREGDB, L"Could not read key from registry"},
    {REGDB_E_CLASSNOTREG, L"Class not registered"},
    {CO_E_NOTINITIALIZED, L"CoInitialize has not been called."},
    {CO_E_CLASSSTRING, L"Invalid class string"},
    {MK_E_UNAVAILABLE, L"Operation unavailable"},
    {CO_E_SERVER_EXEC_FAILURE, L"Server execution failed"},
    {RPC_E_CALL_REJECTED, L"Call was rejected by callee."},
    {RPC_E_SERVER_DIED,
     L"The callee (server [not server application]) is not available and disappeared; all connections are "
     L"invalid. "
     L"The call may have executed."},
    {RPC_E_SERVERFAULT, L"The server threw an exception."},
    {RPC_E_CHANGED_MODE, L"Cannot change thread mode after it is set."},
    {RPC_E_DISCONNECTED, L"The object invoked has disconnected from its clients."},
    {RPC_E_SERVERCALL_RETRYLATER, L"The message filter indicated that the application is busy."},
    {RPC_E_WRONG_THREAD, L"The application called an interface that was marshalled for a different thread."},
    {DISP_E_UNKNOWNINTERFACE, L"Unknown interface."},
    {DISP_E_MEMBERNOTFOUND, L"Member not found."},
    {DISP_E_PARAMNOTFOUND, L"Parameter not found."},
    {DISP_E_TYPEMISMATCH, L"Type mismatch."},
    {DISP_E_UNKNOWNNAME, L"Unknown name."},
    {DISP_E_NONAMEDARGS, L"No named arguments."},
    {DISP_E_BADVARTYPE, L"Bad variable type."},
    {DISP_E_EXCEPTION, L"Exception occurred."},
    {DISP_E_OVERFLOW, L"Out of present range."},
    {DISP_E_BADINDEX, L"Invalid index."},
    {DISP_E_UNKNOWNLCID, L"Unknown language."},
    {DISP_E_ARRAYISLOCKED, L"Memory is locked."},
    {DISP_E_BADPARAMCOUNT, L"Invalid number of parameters."},
    {DISP_E_PARAMNOTOPTIONAL, L"Parameter not optional."},
    {DISP_E_BADCALLEE, L"Invalid callee."},
    {DISP_E_NOTACOLLECTION, L"Does not support a collection."},
    {DISP_E_DIVBYZERO, L"Division by zero."},
    {TYPE_E_ELEMENTNOTFOUND, L"Element not found."},
};

}  // namespace

// Compares the whole HRESULT for equality, so severity and facility bits must match exactly;
// anything absent gives null rather than a generic text.
const wchar_t* SystemMessageText(HRESULT hr) {
  for (const MessageEntry& entry : kMessages)
    if (entry.code == hr) return entry.text;
  return nullptr;
}

}  // namespace standin::com
