#pragma once
// The check that the ribbon's Finish and Range Import run before importing: whether the active
// workbook is a ProjectWise document, and what the user wants done with it.

#include <CApplication.h>

// IDYES lets the import go on, IDNO stops it. Every failure to reach the ProjectWise component
// lets the import go on.
int CheckProjectWiseDocument(CApplication& application);
