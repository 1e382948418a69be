// Loads and saves the progress files (one per category) and the audio switches file, in the
// persistent data directory. Nothing is cached: every load reads the file again and every save
// rewrites it whole (atomically, through Storage). Saves and the defaults a load writes may finish
// behind the frames (Storage::WriteTextBehind, when the program turns it on); a clear always
// finishes before it returns, since its outcome is shown. The class-level operations need no
// instance; the component exists only so that a scene may carry one, and does nothing.
//
// Every load returns a record, never nothing:
//  - a missing, empty or unparsable file gets the default record, which is written at once
//    (empty and unparsable files are logged as warnings first);
//  - a file that exists but cannot be read (no permission, a FIFO, larger than 1 MiB) is logged
//    as an error and the default is returned without touching the file; until a later load reads
//    it, no save replaces it (each refused save is logged), so a read fault never wipes progress;
//  - a save that the disk refuses (full, read-only) is logged once, shown to the player once
//    (SaveNotice), and kept in memory until a save works again; one that fails while finishing
//    behind the frames is treated the same when its failure comes (the next frame or so);
//  - the audio switches of a save that could not be written (or was refused as above) are held in
//    memory: later loads return them until a save succeeds or the game quits (one warning for the
//    run), so a read-only data directory does not bring stale switches back;
//  - a category name that cannot safely name a file (IsSafeCategoryName) is logged as an error
//    and gets the default record with no file access at all; saving under it writes nothing.
#pragma once

#include <string>

#include "game/progress/Audio_Data.h"
#include "game/progress/Level_Data.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class DataManager : public Component {
  WH_COMPONENT(DataManager)
 public:
  // `json` plays no part (callers pass the category name again). The record as the file holds
  // it, even when its own categoryName differs; (categoryName, -1, 0) when there was no file.
  static Level_Data Load_LevelData(const std::string& json, const std::string& categoryName);
  // Writes the record to the file named after `categoryName`, not after the record's field.
  // When the disk refuses the write (full, read-only), the record is kept in memory: loads return
  // it for the run, so the game goes on, and the next save that works writes it too.
  static void Save_LevelData(const Level_Data& _levelData, const std::string& categoryName);
  // Same file text as the form above: the stored score is the record's own levelScore.
  static void Save_LevelData(const Level_Data& _levelData, const std::string& categoryName, int levelScore);

  // Writes the record and nothing else: false, with the reason in why (in words for the player),
  // when it did not reach the
  // disk, and then nothing is kept in memory either (clearing progress that failed must not look
  // done). A record kept in memory for that category is dropped once the write worked.
  static bool Reset_LevelData(const Level_Data& _levelData, const std::string& categoryName, std::string* why);
  // Writes the progress kept in memory after failed saves, as far as the disk takes it (on quit).
  static void SaveUnsaved();

  // Both switches on when there was no file; the held switches after a failed save.
  static Audio_Data Load_AudioData();
  static void Save_AudioData(bool _playMusic, bool _playSfx);

  // "<data directory>/<categoryName>_SaveData.json" and "<data directory>/AudioData.json".
  static std::string LevelDataPath(const std::string& categoryName);
  static std::string AudioDataPath();

  // The content check's rule too (IsUsableCategoryName): false for a name that could leave the
  // data directory or is no file name: empty, ".", containing "..", "/", "\", a control character
  // or a NUL, a leading or trailing space, longer than kMaxCategoryNameBytes.
  static bool IsSafeCategoryName(const std::string& categoryName);
};
