#pragma once

// What the running session does with a table. The registry value "FuncState" tells the add-in;
// the application keeps its own copy here and never reads the value back.
enum FunctionState : int { kFuncCreate = 0, kFuncEdit = 1, kFuncUpdate = 2 };

int GetFunctionState();
void SetFunctionState(int state);
