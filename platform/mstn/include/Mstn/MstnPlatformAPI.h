#pragma once
// The MicroStation application API: session, active parameters and the mdl functions.

#include "Mstn/ActiveParams.h"
#include "Mstn/ISessionMgr.h"
#include "Mstn/MdlApi/MdlApi.h"
#include "Mstn/SystemCallback.h"
