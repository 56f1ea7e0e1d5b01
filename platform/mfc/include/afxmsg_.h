#pragma once
// Message maps. A class declares DECLARE_MESSAGE_MAP() and lists its handlers between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; each entry names the message (and for commands and
// notifications the code and control id) and a handler of the member-function shape the macro
// expects. Handlers are named as &Class::Handler. A window searches its own map, then its base
// class's, up to CCmdTarget.

#include <windef.h>

class CCmdTarget;

// Calls the entry's handler on the target with the message's parameters.
typedef LRESULT (*AFX_PMSG_THUNK)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // the window message (WM_COMMAND, WM_NOTIFY, ... or a reflected one)
  UINT nCode;     // the command's notification code or the notification's code
  UINT nID;       // the first control id the entry takes
  UINT nLastID;   // the last control id the entry takes
  AFX_PMSG_THUNK pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Messages reflected back to the control that sent them are the message plus this base.
#define WM_REFLECT_BASE 0xBC00

#define afx_msg

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                       \
  }                                                   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
    using ThisClass [[maybe_unused]] = theClass;      \
    using TheBaseClass = baseClass;                   \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr }                                                                       \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

#define TESSARINE_AFX_SELF static_cast<ThisClass*>(pTarget)

// Window messages with fixed handler names.
#define ON_WM_DESTROY()                                                      \
  {WM_DESTROY, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
     TESSARINE_AFX_SELF->OnDestroy();                                        \
     return 0;                                                               \
   }},
#define ON_WM_CLOSE()                                                      \
  {WM_CLOSE, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
     TESSARINE_AFX_SELF->OnClose();                                        \
     return 0;                                                             \
   }},
#define ON_WM_SETFOCUS()                                                               \
  {WM_SETFOCUS, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM) -> LRESULT {   \
     TESSARINE_AFX_SELF->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); \
     return 0;                                                                         \
   }},
#define ON_WM_KILLFOCUS()                                                               \
  {WM_KILLFOCUS, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM) -> LRESULT {   \
     TESSARINE_AFX_SELF->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); \
     return 0;                                                                          \
   }},
#define ON_WM_TIMER()                                                             \
  {WM_TIMER, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM) -> LRESULT { \
     TESSARINE_AFX_SELF->OnTimer(static_cast<UINT_PTR>(wParam));                  \
     return 0;                                                                    \
   }},
#define ON_WM_COPYDATA()                                                                     \
  {WM_COPYDATA, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {  \
     return TESSARINE_AFX_SELF->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                           reinterpret_cast<COPYDATASTRUCT*>(lParam));       \
   }},

// Any message, to a handler LRESULT Handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                                     \
  {static_cast<UINT>(message), 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     return (TESSARINE_AFX_SELF->*(memberFxn))(wParam, lParam);                                            \
   }},

// Commands and control notifications, to a handler void Handler().
#define ON_CONTROL(notifyCode, id, memberFxn)                                               \
  {WM_COMMAND, static_cast<UINT>(notifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT {                                     \
     (TESSARINE_AFX_SELF->*(memberFxn))();                                                  \
     return 0;                                                                              \
   }},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// Notifications (WM_NOTIFY), to a handler void Handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(notifyCode, id, memberFxn)                                               \
  {WM_NOTIFY, static_cast<UINT>(notifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* pTarget, WPARAM, LPARAM lParam) -> LRESULT {                             \
     LRESULT result = 0;                                                                   \
     (TESSARINE_AFX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result);        \
     return result;                                                                        \
   }},
// A notification the control sent to its parent, handled by the control itself.
#define ON_NOTIFY_REFLECT(notifyCode, memberFxn)                                    \
  {WM_NOTIFY + WM_REFLECT_BASE, static_cast<UINT>(notifyCode), 0, 0,                \
   [](CCmdTarget* pTarget, WPARAM, LPARAM lParam) -> LRESULT {                      \
     LRESULT result = 0;                                                            \
     (TESSARINE_AFX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result); \
     return result;                                                                 \
   }},
