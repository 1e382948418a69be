#include "GridSceneFixture.h"

#include <sstream>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Storage.h"

namespace {
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The square template of the fixtures: a 100 × 100 pixel sprite (one world unit at scale 1)
// and a collider smaller than the square, so that straight drags between squares cross gaps.
const char* kFixtureTemplate = R"({"name": "Square", "components": [
  {"type": "SpriteRenderer", "fields": {"sprite": "pictures/normal.svg"}},
  {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}},
  {"type": "GridSquare", "fields": {"colorlist": ["#E69F00", "#56B4E9", "#009E73"]}}]})";
}  // namespace

void BusRecorder::Attach() {
  if (_attached) return;
  _attached = true;
  GameEvents::OnCheckSquare.Subscribe(this, &BusRecorder::OnCheck);
  GameEvents::OnClearSelection.Subscribe(this, &BusRecorder::OnClear);
  GameEvents::OnSelectSquare.Subscribe(this, &BusRecorder::OnSelect);
  GameEvents::OnCorrectWord.Subscribe(this, &BusRecorder::OnCorrect);
  GameEvents::OnBoardCompleted.Subscribe(this, &BusRecorder::OnCompleted);
}

void BusRecorder::Detach() {
  if (!_attached) return;
  _attached = false;
  GameEvents::OnCheckSquare.Unsubscribe(this, &BusRecorder::OnCheck);
  GameEvents::OnClearSelection.Unsubscribe(this, &BusRecorder::OnClear);
  GameEvents::OnSelectSquare.Unsubscribe(this, &BusRecorder::OnSelect);
  GameEvents::OnCorrectWord.Unsubscribe(this, &BusRecorder::OnCorrect);
  GameEvents::OnBoardCompleted.Unsubscribe(this, &BusRecorder::OnCompleted);
}

int BusRecorder::Count(const std::string& prefix) const {
  int n = 0;
  for (auto& e : events)
    if (e.rfind(prefix, 0) == 0) ++n;
  return n;
}

void BusRecorder::OnCheck(const std::string& letter, const Vector3&, int index) {
  events.push_back("check " + letter + " " + std::to_string(index));
}
void BusRecorder::OnClear() { events.push_back("clear"); }
void BusRecorder::OnSelect(const Vector3& p) { events.push_back("select " + Num(p.x) + "," + Num(p.y)); }
void BusRecorder::OnCorrect(const std::string& word, const std::vector<int>& indexes) {
  std::string list;
  for (int i : indexes) list += std::string(list.empty() ? "" : ",") + std::to_string(i);
  events.push_back("correct " + word + " " + list);
}
void BusRecorder::OnCompleted() { events.push_back("completed"); }

void GridScene::SetUp() {
  EngineTest::SetUp();
  bus.events.clear();
  _contentBefore = Storage::ContentDirectory();
  Storage::SetContentDirectory(std::string(WORDHUNT_TEST_DIR) + "/game/puzzle/fixtures");
  // The class-level state as the program starts.
  WordChecker::color_randomInteger = 0;
  WordChecker::boardCompleted = false;
  WordChecker::lastBoardCompleted = false;
  WordChecker::unlockNextCategory = false;
  GridSquare::color_length = 0;
}

void GridScene::TearDown() {
  bus.Detach();
  EngineTest::TearDown();
  Storage::SetContentDirectory(_contentBefore);
  WordChecker::boardCompleted = false;
  WordChecker::lastBoardCompleted = false;
  WordChecker::unlockNextCategory = false;
}

void GridScene::Build(const GridSceneOptions& o) {
  if (o.realContent) Storage::SetContentDirectory(_contentBefore);
  Camera::SetScreenSize(o.screen);
  const std::string catalogue = o.realContent ? "catalogues/Casual.json" : "catalogues/FourCategories.json";
  auto gameData = Assets::Load<GameData>("gamedata/GameData.json");
  ASSERT_TRUE(gameData);
  gameData->selectedCategoryName = o.category;
  gameData->selectedBoardData = Assets::Load<BoardData>(o.board);
  ASSERT_TRUE(gameData->selectedBoardData) << o.board;

  std::string templates = o.realContent ? "" : std::string(R"("templates": {"Square": )") + kFixtureTemplate + "},";
  std::string squareTemplate = o.realContent ? "GridSquare" : "Square";
  std::string text =
      "{" + templates + R"("objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": )" +
      Num(o.orthographicSize) + R"(}}]},
    {"name": "AdCounter", "components": [{"type": "AdCounter"}]},
    {"name": "ScoreManager", "tag": "ScoreManager", "components": [
      {"type": "ScoreManager", "fields": {"currentGameData": "gamedata/GameData.json"}}]},
    {"name": "WordsGrid", "tag": "WordsGrid", "position": [)" +
      Num(o.gridPosition.x) + "," + Num(o.gridPosition.y) + "," + Num(o.gridPosition.z) +
      R"(], "components": [
      {"type": "WordsGrid", "fields": {"currentGameData": "gamedata/GameData.json", "gridSquareTemplate": ")" +
      squareTemplate + R"(", "alphabetData": "alphabet.json", "squareOffset": )" + Num(o.squareOffset) +
      R"(, "topPosition": )" + Num(o.topPosition) + R"(}},
      {"type": "WordChecker", "fields": {"currentGameData": "gamedata/GameData.json", "gameLevelData": ")" +
      catalogue + R"("}})" +
      (o.bands ? R"(, {"type": "FoundWordBands", "fields": {"bandPictures": [
                        "pictures/band_short.svg", "pictures/band_long.svg"]}})"
               : "") +
      (o.hint ? R"(, {"type": "FirstLetterHint"})" : "") + (o.statistics ? R"(, {"type": "PlayStatistics"})" : "") +
      (o.demo ? R"(, {"type": "FirstBoardDemo", "fields": {"handPicture": "pictures/normal.svg"}})" : "") + "]}]}";
  EnterScene("GameCasual", text);
  GameObject* gridObject = GameObject::FindWithTag("WordsGrid");
  ASSERT_TRUE(gridObject);
  grid = gridObject->GetComponent<WordsGrid>();
  checker = gridObject->GetComponent<WordChecker>();
  Frames(2);
  bus.Attach();
}

GridSquare* GridScene::Square(int index) const {
  auto& list = grid->squareList();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)]->GetComponent<GridSquare>();
}

Vector2 GridScene::World(int index) const {
  GridSquare* s = Square(index);
  return s ? s->transform().position().xy() : Vector2{-1000, -1000};
}

void GridScene::Down(Vector2 world) {
  Input::PushPointer(PointerPhase::Down, Camera::main()->WorldToScreenPoint(world));
  Frames(1);
}
void GridScene::Move(Vector2 world) {
  Input::PushPointer(PointerPhase::Move, Camera::main()->WorldToScreenPoint(world));
  Frames(1);
}
void GridScene::Up(Vector2 world) {
  Input::PushPointer(PointerPhase::Up, Camera::main()->WorldToScreenPoint(world));
  Frames(1);
}

void GridScene::Drag(const std::vector<int>& indexes) {
  if (indexes.empty()) return;
  Press(indexes.front());
  for (size_t i = 1; i < indexes.size(); ++i) Enter(indexes[i]);
  Up(World(indexes.back()));
}

std::string GridScene::Look(int index) const {
  GridSquare* s = Square(index);
  if (!s) return "none";
  auto* r = s->GetComponent<SpriteRenderer>();
  if (!r || !r->sprite) return "no sprite";
  const std::string& p = r->sprite->picture;
  for (const char* look : {"normal", "selected", "found"})
    if (p.find(look) != std::string::npos) return look;
  return p;
}

Color GridScene::Tint(int index) const {
  GridSquare* s = Square(index);
  auto* r = s ? s->GetComponent<SpriteRenderer>() : nullptr;
  return r ? r->color : Color::clear();
}
