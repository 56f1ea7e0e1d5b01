#pragma once

// Brings MicroStation's main window back to the user after Excel had the screen.
void BringMainWindowToFront();
