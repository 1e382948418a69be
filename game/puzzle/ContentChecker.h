// Checks the puzzle content (alphabet, catalogues, boards) against the rules the game relies on
// without validating them at load: board shape, letters with sprites, words that can be traced,
// catalogues whose categories and board references work. Pure code over file texts handed in;
// reading the files is the caller's business.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/CategoryName.h"

enum class ContentSeverity { Error, Warning };

struct ContentFinding {
  ContentSeverity severity = ContentSeverity::Error;
  std::string file;   // content-relative path as handed in; empty for the content as a whole
  std::string where;  // place in the file ("column 2 row 3", "word \"OWL\"", "data[1]"), or empty
  std::string message;
};

// One line: "error: boards/Bird/Bird_0.json: column 2 row 3: message" (empty parts left out).
std::string FormatContentFinding(const ContentFinding& finding);

// Collects the content texts, then checks them together, since a board's letters are judged by
// the alphabet and a catalogue's references by the boards handed in. Paths are relative to the
// content root with "/" (the form catalogues use to name boards, "boards/Bird/Bird_0.json").
// The first alphabet handed in is the one cell letters are looked up in.
class ContentChecker {
 public:
  void AddAlphabet(std::string path, std::string_view text);
  void AddCatalogue(std::string path, std::string_view text);
  void AddBoard(std::string path, std::string_view text);

  // Every finding, file by file in the order handed in: alphabets, boards, then catalogues.
  std::vector<ContentFinding> Check() const;

 private:
  struct Source {
    std::string path;
    std::string text;
  };

  std::vector<Source> _alphabets;
  std::vector<Source> _catalogues;
  std::vector<Source> _boards;
};
