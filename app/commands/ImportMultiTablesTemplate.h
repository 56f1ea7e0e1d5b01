#pragma once

// Registers the template of the Import Multiple Ranges dialog under the application's resource
// module, once.
void RegisterImportMultiTablesTemplate();
