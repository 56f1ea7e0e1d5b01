#pragma once

// Registers the Link Manager's template under the application's resource module, once.
void RegisterLinkManDialogTemplate();
