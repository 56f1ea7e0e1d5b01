#include "addin/export/AreaImport.h"

// Shapes, pictures and charts are not exported yet: an area sends its cells only.
void ExportDrawingObjects(AreaImport&, const RangeAreaState&) {}
