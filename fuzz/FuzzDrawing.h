#pragma once
// Draws a table as a placed table is drawn, into an orphan table cell of the active model, so that
// what a target read reaches the drawing.

#include <DgnPlatform/CellHeaderHandler.h>
#include <Mstn/ISessionMgr.h>

#include "app/model/drawing/DrawTable.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"

namespace tessarine::fuzz {

inline void DrawIntoOrphanCell(CTessarine& table) {
  Bentley::DgnPlatform::EditElementHandle cell;
  if (Bentley::DgnPlatform::NormalCellHeaderHandler::CreateCellElement(
          cell, L"Cell_Tessarine", Bentley::DPoint3d{}, Bentley::RotMatrix{}, false,
          *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP()) != Bentley::SUCCESS)
    return;
  TessarineSetup* previous = GetCurrentSetup();
  SetCurrentSetup(&table.m_setup);
  DrawTable(table, cell, nullptr);
  SetCurrentSetup(previous);
}

}  // namespace tessarine::fuzz
