#pragma once

// Registers the templates of the font map dialog, the font map editor and the About box under the
// application's resource module, once.
void RegisterFontMapDialogTemplates();
void RegisterAboutDialogTemplate();
