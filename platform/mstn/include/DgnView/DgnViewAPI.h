#pragma once
// Tools, locate, AccuSnap, views and dynamics.

#include "DgnPlatform/HitPath.h"
#include "DgnView/AccuSnap.h"
#include "DgnView/DgnElementSetTool.h"
#include "DgnView/DgnTool.h"
#include "DgnView/IRedraw.h"
#include "DgnView/IViewManager.h"
