#pragma once
// The workstation a scenario runs on: Excel installed (or not) with the add-in registered as
// setup registers it, MicroStation with a design file open and Tessarine loaded, and the user's
// hands on both. Everything the user saw goes to the transcript.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "DgnPlatform/DgnFile.h"

namespace tsim::host {

struct WorkstationSetup {
  bool model3d = false;               // the active model of the design file is a 3D one
  bool excelInstalled = true;         // Excel is installed
  bool addinRegistered = true;        // Tessarine's setup registered the add-in
  bool projectWiseInstalled = false;  // the component "Tessarine for ProjectWise" is installed
};

class Workstation {
 public:
  // `deliverables` is the folder holding Tessarine.so and TessarineMSCE.so.
  explicit Workstation(std::filesystem::path deliverables);
  ~Workstation();
  Workstation(const Workstation&) = delete;
  Workstation& operator=(const Workstation&) = delete;

  // Installs what the setup says, opens a new design file and loads Tessarine into MicroStation;
  // false, with the reason in `error`, when something cannot be installed or loaded.
  bool Start(const WorkstationSetup& setup, std::string& error);
  bool Started() const { return m_started; }

  // The user's actions in MicroStation; false, with the reason, when MicroStation refuses them.
  bool KeyIn(const std::wstring& keyin, std::string& error);
  bool DataPoint(double x, double y, std::string& error);
  bool Reset(std::string& error);
  void MoveCursor(double x, double y);
  // A data point on the n-th table (from 1, in model order), with Ctrl held when asked.
  bool PickTable(std::size_t n, bool ctrl, std::string& error);
  // The user saves the design file and opens it again, as after a restart.
  bool ReopenDesignFile(std::string& error);
  // The user saves a copy of the design file (the stand-in's JSON form) and keeps working on it.
  bool SaveDesignFileCopy(const std::filesystem::path& path, std::string& error);
  // The user opens a saved design file (the stand-in's JSON form).
  bool OpenDesignFile(const std::filesystem::path& path, std::string& error);
  // How many elements the last dynamic frame drew.
  std::size_t FrameSize() const;
  // What MicroStation's active tool waits for: "a data point", or "an element to be picked" while a
  // tool that picks has none; empty when no tool is active.
  std::wstring AwaitedInput() const;

  // Runs the messages posted to windows, as the message loop does between user actions.
  void Pump();

  // How many tables ("Cell_Tessarine" cells) the active model holds.
  std::size_t TableCount() const;

  // Writes drawing.dgn.json, drawing.svg and transcript.txt into `folder` and prints the paths of
  // those written; false, with the reason for each one that could not be, or once for the folder.
  bool WriteOutputs(const std::filesystem::path& folder, std::ostream& out,
                    std::vector<std::string>& errors) const;

 private:
  bool LoadApplication(std::string& error);

  std::filesystem::path m_deliverables;
  bool m_started = false;
};

}  // namespace tsim::host
