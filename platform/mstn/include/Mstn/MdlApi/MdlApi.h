#pragma once
// The mdl functions of the MicroStation API.

#include "Mstn/MdlApi/mscnv.fdf"
#include "Mstn/MdlApi/mscolor.fdf"
#include "Mstn/MdlApi/mscons.h"
#include "Mstn/MdlApi/msdefs.h"
#include "Mstn/MdlApi/msdialog.fdf"
#include "Mstn/MdlApi/mslevel.fdf"
#include "Mstn/MdlApi/mslinkge.fdf"
#include "Mstn/MdlApi/msmodel.fdf"
#include "Mstn/MdlApi/msnativewindow.fdf"
#include "Mstn/MdlApi/msoutput.fdf"
#include "Mstn/MdlApi/msrmatrx.fdf"
#include "Mstn/MdlApi/msstring.fdf"
#include "Mstn/MdlApi/mssystem.fdf"
#include "Mstn/MdlApi/mstmatrx.fdf"
#include "Mstn/MdlApi/msunits.fdf"
