#pragma once
// The session: the active design file and its active model.

#include "DgnPlatform/DgnFile.h"

BEGIN_BENTLEY_MSTNPLATFORM_NAMESPACE

class ISessionMgr {
 public:
  static ISessionMgr& GetManager();
  // The active design file; the session starts with a new one named "Untitled.dgn" in the
  // simulator's home folder.
  static DgnPlatform::DgnFileP GetActiveDgnFile();
  static DgnPlatform::DgnModelP GetActiveDgnModelP();
  static DgnPlatform::DgnModelRefP GetActiveDgnModelRefP();

  // Makes a design file active (its default model, or `model` when given); the simulator
  // opens files this way.
  static void SetActiveDgnFile(DgnPlatform::DgnFilePtr file, DgnPlatform::DgnModelP model = nullptr);
  // A fresh session: a new untitled design file, no configuration variables, the installed
  // fonts and capabilities back to their start, the default command, and nothing registered by
  // code outside applications.
  static void ResetSession();
};

END_BENTLEY_MSTNPLATFORM_NAMESPACE
