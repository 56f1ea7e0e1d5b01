/*
 * Checks _com_error. ErrorMessage gives system text for known codes and otherwise a fallback built
 * from the code. WCode and WCodeToHRESULT convert between the dispatch range and small numbers.
 * Description and Source come from an attached error object. It also checks that GetErrorInfo
 * hands over the thread's error object only once. Last, _com_issue_errorex attaches that object
 * only when the object reports error support for the given interface.
 */
#include <comdef.h>
#include <gtest/gtest.h>
#include <standin/ComObject.h>

#include <string>

namespace {

struct MessageCase {
  HRESULT hr;
  const wchar_t* text;
};

TEST(ComErrorTest, ErrorMessageGivesTheSystemTextOrTheCompilerFallback) {
  // Codes without system text fall back. Inside 0x80040200 to 0x8004FFFF the text is "IDispatch
  // error #" followed by the code minus 0x80040200; for example, 0x80040300 gives 256 and
  // 0x8004FFFF gives 65023. 0x80040200 itself yields 0, which counts as no code. That code and
  // codes outside the range give "Unknown error" with the code in hex, without leading zeros.
  const MessageCase cases[] = {
      {E_FAIL, L"Unspecified error"},
      {E_NOINTERFACE, L"No such interface supported"},
      {E_INVALIDARG, L"The parameter is incorrect."},
      {E_POINTER, L"Invalid pointer"},
      {E_OUTOFMEMORY, L"Not enough memory resources are available to complete this operation."},
      {REGDB_E_CLASSNOTREG, L"Class not registered"},
      {CO_E_CLASSSTRING, L"Invalid class string"},
      {MK_E_UNAVAILABLE, L"Operation unavailable"},
      {DISP_E_EXCEPTION, L"Exception occurred."},
      {DISP_E_TYPEMISMATCH, L"Type mismatch."},
      {DISP_E_MEMBERNOTFOUND, L"Member not found."},
      {DISP_E_PARAMNOTFOUND, L"Parameter not found."},
      {DISP_E_BADPARAMCOUNT, L"Invalid number of parameters."},
      {RPC_E_DISCONNECTED, L"The object invoked has disconnected from its clients."},
      {RPC_E_SERVERCALL_RETRYLATER, L"The message filter indicated that the application is busy."},
      {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L"The system cannot find the file specified."},
      {(HRESULT)0x80040201L, L"IDispatch error #1"},
      {(HRESULT)0x80040300L, L"IDispatch error #256"},
      {(HRESULT)0x8004FFFFL, L"IDispatch error #65023"},
      {(HRESULT)0x80040200L, L"Unknown error 0x80040200"},
      {(HRESULT)0x80050000L, L"Unknown error 0x80050000"},
      {(HRESULT)0x800A03ECL, L"Unknown error 0x800A03EC"},
      {(HRESULT)0x00000005L, L"Unknown error 0x5"},
  };
  for (const MessageCase& c : cases)
    EXPECT_STREQ(_com_error(c.hr).ErrorMessage(), c.text) << std::hex << c.hr;
}

TEST(ComErrorTest, WCodeCoversTheDispatchRange) {
  // WCode is the code minus 0x80040200 inside the dispatch range and 0 outside it. WCodeToHRESULT
  // adds the offset back.
  EXPECT_EQ(_com_error((HRESULT)0x80040205L).WCode(), 5);
  EXPECT_EQ(_com_error(E_FAIL).WCode(), 0);
  EXPECT_EQ(_com_error::WCodeToHRESULT(5), (HRESULT)0x80040205L);
}

// Builds an error object with the given texts and releases the creator; the caller owns the
// returned reference. const_cast is needed because the setters take non-const strings.
IErrorInfo* MakeErrorInfo(const wchar_t* description, const wchar_t* source) {
  ICreateErrorInfo* create = nullptr;
  EXPECT_EQ(CreateErrorInfo(&create), S_OK);
  create->SetDescription(const_cast<LPOLESTR>(description));
  create->SetSource(const_cast<LPOLESTR>(source));
  IErrorInfo* info = nullptr;
  EXPECT_EQ(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
  create->Release();
  return info;
}

TEST(ComErrorTest, DescriptionComesFromTheErrorObject) {
  IErrorInfo* info = MakeErrorInfo(L"Cell is locked", L"Excel");
  // The true argument makes the error take its own reference, so releasing info right after still
  // leaves the description reachable.
  const _com_error error(DISP_E_EXCEPTION, info, true);
  info->Release();
  EXPECT_STREQ(static_cast<const wchar_t*>(error.Description()), L"Cell is locked");
  EXPECT_STREQ(static_cast<const wchar_t*>(error.Source()), L"Excel");
  // A copy reads the same description as the original.
  const _com_error copy = error;
  EXPECT_STREQ(static_cast<const wchar_t*>(copy.Description()), L"Cell is locked");
  EXPECT_EQ(copy.Error(), DISP_E_EXCEPTION);
  // With no error object, Description is a null string.
  EXPECT_EQ(static_cast<const wchar_t*>(_com_error(E_FAIL).Description()), nullptr);
}

TEST(ComErrorTest, ThreadErrorObjectIsTakenOnce) {
  IErrorInfo* info = MakeErrorInfo(L"once", L"");
  ASSERT_EQ(SetErrorInfo(0, info), S_OK);
  info->Release();
  IErrorInfo* taken = nullptr;
  // GetErrorInfo hands over the thread's object and clears it. The second call therefore finds
  // none and sets the pointer to null.
  ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
  ASSERT_NE(taken, nullptr);
  taken->Release();
  EXPECT_EQ(GetErrorInfo(0, &taken), S_FALSE);
  EXPECT_EQ(taken, nullptr);
}

// An object that says it leaves error objects for IDispatch calls only.
class ReportingObject final : public standin::StaticComObject<ISupportErrorInfo> {
 public:
  // Reports error support only for IDispatch, which decides what _com_issue_errorex does with the
  // thread's error object.
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == IID_IDispatch ? S_OK : S_FALSE;
  }
};

TEST(ComErrorTest, IssueErrorExTakesTheErrorObjectOnlyForSupportedInterfaces) {
  ReportingObject object;
  IErrorInfo* info = MakeErrorInfo(L"from the server", L"");
  SetErrorInfo(0, info);
  info->Release();
  try {
    // The object refuses IUnknown, so the thread's error object is not taken and the description
    // is null.
    _com_issue_errorex(E_FAIL, &object, IID_IUnknown);
    FAIL() << "no error raised";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_FAIL);
    EXPECT_EQ(static_cast<const wchar_t*>(error.Description()), nullptr);
  }
  try {
    // The refused call left the thread's error object in place, so this call, for a supported
    // interface, takes it.
    _com_issue_errorex(E_FAIL, &object, IID_IDispatch);
    FAIL() << "no error raised";
  } catch (const _com_error& error) {
    EXPECT_STREQ(static_cast<const wchar_t*>(error.Description()), L"from the server");
  }
}

TEST(ComErrorTest, IssueErrorRaisesTheCode) {
  try {
    // _com_issue_error throws, so reaching FAIL means no exception was raised.
    _com_issue_error(RPC_E_DISCONNECTED);
    FAIL() << "no error raised";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), RPC_E_DISCONNECTED);
  }
}

}  // namespace
