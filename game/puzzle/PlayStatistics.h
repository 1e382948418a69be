// The player's statistics: boards won, stars earned, words found, the fastest board of each
// category, the days in a row the game was played and the total play time. Kept in
// "Statistics.json" in the data folder, written atomically like the progress files and apart from
// them; a damaged file is started afresh with a warning, never touching any other file:
//   {"boardsWon":N,"starsEarned":N,"wordsFound":N,"playSeconds":S,"lastDay":"YYYY-MM-DD",
//    "daysInARow":N,"fastestBoards":{"Bird":S,...}}
// (seconds as numbers; lastDay the local date of the last day played, "" before the first).
// The component sits on the game screen's grid: it counts while the play area is shown (its
// time stops while a popup hides the grid) and listens to CorrectWord and BoardCompleted, raising
// nothing. The options panel shows the record (Settings).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/ComponentRegistry.h"

struct Statistics_Data {
  int boardsWon = 0;
  int starsEarned = 0;
  int wordsFound = 0;
  double playSeconds = 0;
  std::string lastDay;  // "YYYY-MM-DD", local time
  int daysInARow = 0;
  // In the order the categories were first won.
  std::vector<std::pair<std::string, double>> fastestBoards;
};

class PlayStatistics : public Component {
  WH_COMPONENT(PlayStatistics)
 public:
  static constexpr const char* kFileName = "Statistics.json";

  // Today's local date as "YYYY-MM-DD"; tests and automation may replace it.
  static std::function<std::string()> today;

  // The record as saved; a fresh one when there is no file or it is damaged (warned).
  static Statistics_Data Load();
  // Play's own saves: they may finish behind the frames (PlayerFile::SaveBehind).
  static bool Save(const Statistics_Data& data);
  // Writes a fresh record, whole before it returns; false when the disk refused it.
  static bool Clear();

  // A day of play: the run of days grows when the last day played was the day before, stays on
  // the same day, and starts again at 1 after a gap (or a date that cannot be read).
  static void MarkPlayed(Statistics_Data& data, const std::string& day);
  // The run of days as it stands on `day`: 0 once a whole day has passed without play.
  static int DaysInARow(const Statistics_Data& data, const std::string& day);
  // A won board: one more board, its stars, and the category's fastest time if it beat it.
  static void RecordBoard(Statistics_Data& data, const std::string& category, double seconds, int stars);
  // "45 s", "12 min 05 s", "3 h 07 min".
  static std::string FormatDuration(double seconds);

  const Statistics_Data& data() const { return _data; }
  double boardSeconds() const { return _boardSeconds; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnCorrectWord(const std::string& word, const std::vector<int>& squareIndexes);
  void OnBoardCompleted();

  Statistics_Data _data;
  bool _loaded = false;
  double _boardSeconds = 0;  // the play area shown on this board, until it was won
  bool _won = false;
};
