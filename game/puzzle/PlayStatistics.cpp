#include "game/puzzle/PlayStatistics.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/events/GameEvents.h"
#include "game/progress/PlayerFile.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/ScoreManager.h"
#include "game/puzzle/WordChecker.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace {
std::string LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

// Days since 1970-01-01 of a "YYYY-MM-DD" date; false when it is no date.
bool DayNumber(const std::string& text, long& days) {
  int y, m, d;
  char tail;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
  std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                   std::chrono::day{static_cast<unsigned>(d)}};
  if (!date.ok()) return false;
  days = std::chrono::sys_days{date}.time_since_epoch().count();
  return true;
}

double Seconds(const ordered_json& object, const char* field) {
  auto it = object.find(field);
  if (it == object.end() || !it->is_number()) return 0;
  double v = it->get<double>();
  return std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

std::function<std::string()> PlayStatistics::today = LocalToday;

Statistics_Data PlayStatistics::Load() {
  ordered_json saved;
  PlayerFile::Load(kFileName, saved);
  Statistics_Data data;
  data.boardsWon = PlayerFile::Count(saved, "boardsWon");
  data.starsEarned = PlayerFile::Count(saved, "starsEarned");
  data.wordsFound = PlayerFile::Count(saved, "wordsFound");
  data.playSeconds = Seconds(saved, "playSeconds");
  data.daysInARow = PlayerFile::Count(saved, "daysInARow");
  if (auto it = saved.find("lastDay"); it != saved.end() && it->is_string()) data.lastDay = it->get<std::string>();
  if (auto it = saved.find("fastestBoards"); it != saved.end() && it->is_object())
    for (auto& [category, seconds] : it->items())
      if (seconds.is_number() && std::isfinite(seconds.get<double>()) && seconds.get<double>() > 0)
        data.fastestBoards.emplace_back(category, seconds.get<double>());
  return data;
}

namespace {
ordered_json ToJson(const Statistics_Data& data) {
  ordered_json fastest = ordered_json::object();
  for (auto& [category, seconds] : data.fastestBoards) fastest[category] = seconds;
  return {{"boardsWon", data.boardsWon},     {"starsEarned", data.starsEarned}, {"wordsFound", data.wordsFound},
          {"playSeconds", data.playSeconds}, {"lastDay", data.lastDay},         {"daysInARow", data.daysInARow},
          {"fastestBoards", fastest}};
}
}  // namespace

bool PlayStatistics::Save(const Statistics_Data& data) { return PlayerFile::SaveBehind(kFileName, ToJson(data)); }

bool PlayStatistics::Clear() { return PlayerFile::Save(kFileName, ToJson(Statistics_Data{})); }

void PlayStatistics::MarkPlayed(Statistics_Data& data, const std::string& day) {
  long last = 0, now = 0;
  const bool known = DayNumber(data.lastDay, last) && DayNumber(day, now);
  if (known && now == last && data.daysInARow > 0) return;
  data.daysInARow = known && now == last + 1 && data.daysInARow > 0 ? data.daysInARow + 1 : 1;
  data.lastDay = day;
}

int PlayStatistics::DaysInARow(const Statistics_Data& data, const std::string& day) {
  long last = 0, now = 0;
  if (!DayNumber(data.lastDay, last) || !DayNumber(day, now)) return 0;
  return now - last <= 1 && now >= last ? data.daysInARow : 0;
}

void PlayStatistics::RecordBoard(Statistics_Data& data, const std::string& category, double seconds, int stars) {
  ++data.boardsWon;
  data.starsEarned += stars > 0 ? stars : 0;
  for (auto& [name, best] : data.fastestBoards)
    if (name == category) {
      if (seconds < best) best = seconds;
      return;
    }
  data.fastestBoards.emplace_back(category, seconds);
}

std::string PlayStatistics::FormatDuration(double seconds) {
  long total = std::lround(std::max(0.0, seconds));
  char text[32];
  if (total < 60) std::snprintf(text, sizeof text, "%ld s", total);
  else if (total < 3600) std::snprintf(text, sizeof text, "%ld min %02ld s", total / 60, total % 60);
  else std::snprintf(text, sizeof text, "%ld h %02ld min", total / 3600, total / 60 % 60);
  return text;
}

void PlayStatistics::Start() {
  _data = Load();
  _loaded = true;
  MarkPlayed(_data, today());
  Save(_data);
}

void PlayStatistics::OnEnable() {
  GameEvents::OnCorrectWord.Subscribe(this, &PlayStatistics::OnCorrectWord);
  GameEvents::OnBoardCompleted.Subscribe(this, &PlayStatistics::OnBoardCompleted);
}

// The play area is hidden (a popup) or the scene ends: what was counted reaches the file.
void PlayStatistics::OnDisable() {
  GameEvents::OnCorrectWord.Unsubscribe(this, &PlayStatistics::OnCorrectWord);
  GameEvents::OnBoardCompleted.Unsubscribe(this, &PlayStatistics::OnBoardCompleted);
  if (_loaded) Save(_data);
}

void PlayStatistics::Update() {
  if (!_loaded) return;
  if (!_won) _boardSeconds += Time::deltaTime();
  _data.playSeconds += Time::deltaTime();
}

void PlayStatistics::OnCorrectWord(const std::string&, const std::vector<int>&) {
  if (_loaded) ++_data.wordsFound;
}

void PlayStatistics::OnBoardCompleted() {
  if (!_loaded || _won) return;
  _won = true;
  auto* checker = GetComponent<WordChecker>();
  std::string category = checker && checker->currentGameData ? checker->currentGameData->selectedCategoryName : "";
  ScoreManager* score = checker ? checker->scoreManager : nullptr;
  int stars = ScoreManager::StarsFor(score ? score->Percentage() : 0);
  RecordBoard(_data, category, _boardSeconds, stars);
  Save(_data);
}

WH_REGISTER_COMPONENT(PlayStatistics) {}
