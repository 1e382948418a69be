#include "game/events/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> journal;

// A listener that records its calls; optionally unsubscribes itself (or another) when called.
struct Ear {
  std::string name;
  GameEvent<>* dropSelfFrom = nullptr;
  Ear* alsoDrop = nullptr;
  void Heard() {
    journal.push_back(name);
    if (dropSelfFrom) dropSelfFrom->Unsubscribe(this, &Ear::Heard);
    if (alsoDrop) GameEvents::OnBoardCompleted.Unsubscribe(alsoDrop, &Ear::Heard);
  }
  void Other() { journal.push_back(name + ".other"); }
  const std::string* seenWord = nullptr;
  const std::vector<int>* seenIndexes = nullptr;
  void Correct(const std::string& word, const std::vector<int>& indexes) {
    seenWord = &word;
    seenIndexes = &indexes;
    journal.push_back(name + ":" + word + ":" + std::to_string(indexes.size()));
  }
  void Check(const std::string& letter, Vector3 position, int index) {
    journal.push_back(name + ":" + letter + ":" + std::to_string(static_cast<int>(position.x)) + ":" +
                      std::to_string(index));
  }
};

class Bus : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(Bus, RaisingWithNoListenerDoesNothing) {
  EXPECT_EQ(GameEvents::OnToggleSFX.Count(), 0u);
  GameEvents::OnToggleSFXMethod();
  GameEvents::GameOverMethod();
  EXPECT_TRUE(journal.empty());
}

TEST_F(Bus, ListenersRunInSubscriptionOrder) {
  Ear a{"a"}, b{"b"}, c{"c"};
  auto& e = GameEvents::OnBoardCompleted;
  e.Subscribe(&b, &Ear::Heard);
  e.Subscribe(&a, &Ear::Heard);
  e.Subscribe(&c, &Ear::Heard);
  GameEvents::BoardCompletedMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
  e.Unsubscribe(&a, &Ear::Heard);
  e.Unsubscribe(&b, &Ear::Heard);
  e.Unsubscribe(&c, &Ear::Heard);
  EXPECT_EQ(e.Count(), 0u);
}

TEST_F(Bus, IdentityIsTheObjectAndHandlerPair) {
  // Same object, other handler, and other object, same handler, are different listeners.
  Ear a{"a"}, b{"b"};
  auto& e = GameEvents::OnLoadNextLevel;
  e.Subscribe(&a, &Ear::Heard);
  e.Subscribe(&a, &Ear::Other);
  e.Subscribe(&b, &Ear::Heard);
  e.Unsubscribe(&a, &Ear::Heard);
  GameEvents::LoadNextLevelMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.other", "b"}));
  e.Unsubscribe(&a, &Ear::Other);
  e.Unsubscribe(&b, &Ear::Heard);
  EXPECT_EQ(e.Count(), 0u);
}

TEST_F(Bus, SubscribedTwiceUnsubscribedOnceIsCalledOncePerRaise) {
  Ear a{"a"}, b{"b"};
  auto& e = GameEvents::OnGameOver;
  e.Subscribe(&a, &Ear::Heard);
  e.Subscribe(&b, &Ear::Heard);
  e.Subscribe(&a, &Ear::Heard);
  GameEvents::GameOverMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
  journal.clear();
  // The LAST equal entry goes, so a keeps its place before b.
  e.Unsubscribe(&a, &Ear::Heard);
  GameEvents::GameOverMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  e.Unsubscribe(&a, &Ear::Heard);
  e.Unsubscribe(&b, &Ear::Heard);
  EXPECT_EQ(e.Count(), 0u);
}

TEST_F(Bus, UnsubscribingAStrangerLeavesTheListUnchanged) {
  Ear a{"a"}, stranger{"x"};
  auto& e = GameEvents::OnClearSelection;
  e.Subscribe(&a, &Ear::Heard);
  e.Unsubscribe(&stranger, &Ear::Heard);
  e.Unsubscribe(&a, &Ear::Other);
  EXPECT_EQ(e.Count(), 1u);
  GameEvents::ClearSelectionMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  e.Unsubscribe(&a, &Ear::Heard);
  e.Unsubscribe(&a, &Ear::Heard);
  EXPECT_EQ(e.Count(), 0u);
}

TEST_F(Bus, ChangesDuringARaiseAffectOnlyLaterRaises) {
  auto& e = GameEvents::OnBoardCompleted;
  struct Case {
    const char* what;
    int actor;  // index of the listener that acts when called
    bool dropSelf;
    int dropOther;  // -1: none
    std::vector<std::string> first, second;
  };
  std::vector<Case> cases = {
      {"first drops itself", 0, true, -1, {"a", "b", "c"}, {"b", "c"}},
      {"middle drops itself", 1, true, -1, {"a", "b", "c"}, {"a", "c"}},
      {"last drops itself", 2, true, -1, {"a", "b", "c"}, {"a", "b"}},
      {"first drops a later one", 0, false, 2, {"a", "b", "c"}, {"a", "b"}},
      {"last drops an earlier one", 2, false, 0, {"a", "b", "c"}, {"b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    Ear ears[3] = {{"a"}, {"b"}, {"c"}};
    if (c.dropSelf) ears[c.actor].dropSelfFrom = &e;
    if (c.dropOther >= 0) ears[c.actor].alsoDrop = &ears[c.dropOther];
    for (auto& ear : ears) e.Subscribe(&ear, &Ear::Heard);
    GameEvents::BoardCompletedMethod();
    EXPECT_EQ(journal, c.first);
    journal.clear();
    for (auto& ear : ears) ear.dropSelfFrom = nullptr, ear.alsoDrop = nullptr;
    GameEvents::BoardCompletedMethod();
    EXPECT_EQ(journal, c.second);
    for (auto& ear : ears) e.Unsubscribe(&ear, &Ear::Heard);
    EXPECT_EQ(e.Count(), 0u);
  }
}

TEST_F(Bus, ASubscriptionMadeDuringARaiseWaitsForTheNextRaise) {
  auto& e = GameEvents::OnUnlockNextCategory;
  struct Recruiter {
    Ear* recruit;
    void Heard() {
      journal.push_back("recruiter");
      GameEvents::OnUnlockNextCategory.Subscribe(recruit, &Ear::Heard);
    }
  };
  Ear late{"late"};
  Recruiter r{&late};
  e.Subscribe(&r, &Recruiter::Heard);
  GameEvents::UnlockNextCategoryMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"recruiter"}));
  e.Unsubscribe(&r, &Recruiter::Heard);
  journal.clear();
  GameEvents::UnlockNextCategoryMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
  e.Unsubscribe(&late, &Ear::Heard);
}

TEST_F(Bus, PayloadsAreTheRaisersObjectsNotCopies) {
  Ear a{"a"}, b{"b"};
  GameEvents::OnCorrectWord.Subscribe(&a, &Ear::Correct);
  GameEvents::OnCorrectWord.Subscribe(&b, &Ear::Correct);
  std::string word = "OWL";
  std::vector<int> indexes = {4, 5, 6};
  GameEvents::CorrectWordMethod(word, indexes);
  EXPECT_EQ(a.seenWord, &word);
  EXPECT_EQ(a.seenIndexes, &indexes);
  EXPECT_EQ(b.seenIndexes, &indexes);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OWL:3", "b:OWL:3"}));
  GameEvents::OnCorrectWord.Unsubscribe(&a, &Ear::Correct);
  GameEvents::OnCorrectWord.Unsubscribe(&b, &Ear::Correct);

  // A handler may take a payload by value where it wants a copy.
  GameEvents::OnCheckSquare.Subscribe(&a, &Ear::Check);
  GameEvents::CheckSquareMethod("Q", Vector3(3, 0, 0), 12);
  EXPECT_EQ(journal.back(), "a:Q:3:12");
  GameEvents::OnCheckSquare.Unsubscribe(&a, &Ear::Check);
  EXPECT_EQ(GameEvents::OnCheckSquare.Count(), 0u);
}

void FreeListener() { journal.push_back("free"); }

TEST_F(Bus, AFreeFunctionIsAListenerToo) {
  GameEvents::OnEnableSquareSelection.Subscribe(&FreeListener);
  GameEvents::EnableSquareSelectionMethod();
  GameEvents::OnEnableSquareSelection.Unsubscribe(&FreeListener);
  GameEvents::EnableSquareSelectionMethod();
  EXPECT_EQ(journal, (std::vector<std::string>{"free"}));
}
}  // namespace
