#pragma once

// Brings MicroStation's main window back to the user after Excel had the screen, restored when
// the user had minimised it.
void BringMainWindowToFront();
