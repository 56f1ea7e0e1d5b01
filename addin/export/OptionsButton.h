#pragma once
// The Options button's sheet: shown modally, without parent, with the caption, page 0 first and the
// function state as its mode.

void ShowOptionsSheet(const wchar_t* caption, int mode);
