#pragma once

// What the session needs of the tool that owns it: a way to end it. Every tool of the application
// carries this beside its MicroStation tool class, so the session window can end the tool when the
// add-in disconnects without knowing the tool's class.
class TessarinePrimitiveTool {
 public:
  virtual ~TessarinePrimitiveTool() = default;

  // Ends the tool; the base does nothing.
  virtual void EndTool() {}
};
