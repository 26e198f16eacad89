#pragma once
// Where the program finds its resources and where it may write.
//
// The resource root stands in for the read-only application bundle: the
// folder that holds res_En/, res_Chs/ and the other shipped files. The data
// folder stands in for the per-user documents folder: saves and settings go
// there. Both are process-wide settings with these sources, first match wins:
//   1. a value set with setResourceRoot / setDataFolder (command-line flags),
//   2. the environment: ZARN_RESOURCE_ROOT, ZARN_DATA_DIR,
//   3. the defaults: the built demo content for the resource root, and
//      $XDG_DATA_HOME/zarn (else $HOME/.local/share/zarn) for the data folder.
// Returned paths always end with '/'.
#include <string>

namespace host {

// The compiled-in default resource root; programs set it once at start-up.
void setDefaultResourceRoot(const std::string& path);

std::string resourceRoot();
void setResourceRoot(const std::string& path);

// The data folder is created (with its parents) on first use.
std::string dataFolder();
void setDataFolder(const std::string& path);

// Forgets every setting made above; tests use it between cases.
void resetPaths();

// Whether saves can be kept: "" when the data folder exists (or can be
// made) and a file can be written in it; otherwise what is wrong, with the
// system's reason.
std::string dataFolderProblem();

// Creates a folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

}  // namespace host
