#include "addin/export/OptionsButton.h"

// The options sheet is not built yet: the Options button shows nothing.
void ShowOptionsSheet(const wchar_t*, int) {}
