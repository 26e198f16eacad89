#pragma once
// The one save-and-load object: the settings record "gameSet" (what belongs
// to the installation: sound switches, slot labels and summaries, purse,
// daily-reward state, a few canvas tables) and the three slot files
// "gameSave1" to "gameSave3" (everything needed to rebuild a level).
//
// Every file goes out whole through RVX::OutputStream (temporary file, sync,
// rename), so a failed write keeps the old file. Loading reads and checks a
// whole file before it changes anything: a file of the wrong size, a fixed
// count that differs, a read past the block, a map outside the map list, an
// id past the table it indexes or a hero outside its map is refused and
// leaves the Game, the canvas and the files as they were.
//
// Owns: its input stream. The labels below are globals of their own.
// Code by concern: SaveManager.cpp (the object, labels, file checks),
// SaveSettings.cpp, SaveSlotWrite.cpp (slot save, the autosave entry),
// SaveSlotLoad.cpp, SaveSlotChecks.cpp (a slot against the content).
#include <cstdint>
#include <string>

#include "game/runtime/InputStream.h"

class Game;
class GameCanvas;

// The caption of each slot: text line 81 of the Game's textLines for an
// empty slot, line 82 + slot for a used one.
extern std::string saveSlotLabels[3];

class SaveManager {
 public:
  // The text lines of the slot captions.
  static constexpr int kEmptySlotLine = 81;
  static constexpr int kUsedSlotLine = 82;

  // The one instance, made on first use for that Game; later calls answer
  // it whatever Game they pass.
  static SaveManager* shared(Game* game);
  // Deletes the instance when it was made for this Game (the Game is going
  // away); nothing otherwise.
  static void releaseFor(const Game* game);

  explicit SaveManager(Game* game);
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  // All three labels become the empty-slot caption.
  void resetSlotLabels();

  // ---- The settings record (SaveSettings.cpp) ----
  // Writes "gameSet"; answers whether the file now holds it. A record that
  // was refused when last read is kept aside first (keepRefusedFile), and
  // not written over when it cannot be.
  bool saveSettings();
  // Reads "gameSet" when it is there and sound; otherwise nothing of the
  // record changes and the slot labels are rebuilt from the slot files. A
  // record that is there but refused or unreadable is noted for
  // saveSettings. Answers whether it was taken.
  bool loadSettings();

  // ---- Slots (SaveSlotWrite.cpp, SaveSlotLoad.cpp); n = slot + 1 ----
  // Writes "gameSave" n. Only a written slot updates the slot's summary;
  // the caller writes the settings record after it. Answers whether the
  // slot file was written.
  bool saveGame(int n);
  // Rebuilds the level from "gameSave" n; the game then saves to slot n - 1,
  // whatever slot number the file stores. False, with nothing changed, for
  // a missing or unsound file; false after the change when its map cannot
  // be loaded or has no pictures for the hero's class (said as such; the
  // level is then marked as none: it ends at its first tick).
  bool loadGame(int n);
  // Reads "gameSave" n whole, with the checks of loadGame, without changing
  // anything; when it is sound, answers true with the summary the slot's
  // last save made (hero level, hero class, map).
  bool readSlotSummary(int n, int16_t* level, int16_t* heroClass, int16_t* map);
  // With no sound settings record the slot labels and summaries are
  // unknown: each slot whose file reads whole is labelled used again and
  // its summary is taken from the file. A slot file that is there but
  // refused is noted, so the first save over it keeps it aside (below).
  // Answers how many were labelled used.
  int rebuildSlotsFromFiles();

  GameCanvas* pCanvas = nullptr;  // the canvas of the Game it was made for
  Game* pGame = nullptr;          // the level controller
  RVX::InputStream inStream;      // kept for slot loading, reused every time

 private:
  // The empty-slot caption of each language's pack, read on first use.
  std::string emptyCaptions_[2];
  bool captionsRead_ = false;
  // Files that are there but were refused, to be kept aside before the
  // first write over them; kNotKept once keeping one aside failed and was
  // said.
  enum class RefusedFile { kNone, kRefused, kNotKept };
  // Slots whose file was refused while no sound settings record said what
  // the slots hold.
  RefusedFile refusedSlot_[3] = {};
  // The settings record itself, refused or unreadable when last read.
  RefusedFile refusedSettings_ = RefusedFile::kNone;
  // A failed write has been said on standard error; cleared by the next
  // write that works, so a lasting fault is said once.
  bool writeFailureSaid_ = false;

  // Before the first save over a refused file of the data folder: renames
  // it to name ".damaged" (replacing an older one) and says so once, on
  // standard error and in the log, naming what is saved there instead.
  // False, said too, when it cannot be kept: the file is then not written.
  bool keepRefusedFile(const std::string& name, RefusedFile& state, const char* savedThere);
  // keepRefusedFile for slot file "gameSave" n.
  bool keepRefusedSlot(int n);
  // A sound settings record says what the slots hold: no slot is refused.
  void forgetRefusedSlots();
  // Notes how a write of the stream ended: the first failure of a run of
  // them is said on standard error (the log has every one).
  bool noteWrite(bool written, const std::string& failure);

 public:

  // The text of a caption line of the Game's textLines; "" when absent.
  std::string captionLine(int line) const;
  // Whether a slot label is the empty-slot caption. Labels are stored as
  // text in the language of the run that wrote them, so the caption of
  // either language counts.
  bool isEmptyLabel(const std::string& label);
  // Whether a save file in the data folder is exactly one save block long.
  static bool hasBlockSize(const char* name);
  // Whether anything at all goes by that name in the data folder (a
  // dangling link included).
  static bool nameTaken(const std::string& name);
};
