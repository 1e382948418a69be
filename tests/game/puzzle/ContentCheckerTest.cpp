// Tests of the content checker: each broken board, alphabet or catalogue gives the finding that
// names its fault, good content gives none, and the board generator's output always passes.
#include "game/puzzle/ContentChecker.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/boardgen/BoardGen.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The good catalogue refers to this very path, which is how the board counts as both found and
// played. A case that changes either side breaks that link.
constexpr const char* kBoardPath = "boards/Bird/Bird_0.json";
constexpr const char* kAlphabetPath = "alphabet.json";
constexpr const char* kCataloguePath = "catalogues/Casual.json";

OrderedJson GoodAlphabet() {
  const char* looks[4] = {"plain", "normal", "found", "selected"};
  const char* lists[4] = {"AlphabetPlain", "AlphabetNormal", "AlphabetHighlighted", "AlphabetIncorrect"};
  OrderedJson alphabet;
  for (int list = 0; list < 4; ++list) {
    alphabet[lists[list]] = OrderedJson::array();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      alphabet[lists[list]].push_back(
          {{"letter", std::string(1, letter)},
           {"image",
            {{"picture", std::string("pictures/tiles/") + looks[list] + ".svg"}, {"glyph", std::string(1, letter)}}}});
    }
  }
  return alphabet;
}

// Rows as seen on screen; the asset stores them column by column.
//   C A T S
//   O W L X
//   D O G E
//   Z Q R K
// The words run in all eight directions: CAT right, TAC left, COD down, EX up, KGWC up-left,
// ZOL up-right, OWL and DOG right.
OrderedJson GoodBoard() {
  const char* rows[4] = {"CATS", "OWLX", "DOGE", "ZQRK"};
  OrderedJson board;
  board["timeInSeconds"] = 120.0;
  board["Columns"] = 4;
  board["Rows"] = 4;
  board["Board"] = OrderedJson::array();
  for (int c = 0; c < 4; ++c) {
    OrderedJson cells = OrderedJson::array();
    // Row and column change places here: the first stored column reads C, O, D, Z. A finding at
    // column 1 row 3 therefore means the Q in the bottom line.
    for (int r = 0; r < 4; ++r) cells.push_back(std::string(1, rows[r][c]));
    board["Board"].push_back({{"Size", 4}, {"Row", cells}});
  }
  board["SearchWords"] = OrderedJson::array();
  for (const char* word : {"CAT", "OWL", "DOG", "COD", "TAC", "KGWC", "ZOL", "EX"}) {
    board["SearchWords"].push_back({{"Found", false}, {"Word", word}});
  }
  return board;
}

OrderedJson GoodCatalogue() { return {{"data", {{{"categoryName", "Bird"}, {"boardData", {kBoardPath}}}}}}; }

// Holds the three inputs as text and not as parsed JSON, so that a case can also supply text that
// does not parse. A new Content starts out good and a case damages one part of it.
struct Content {
  std::string alphabet = GoodAlphabet().dump();
  std::string board = GoodBoard().dump(2);
  std::string catalogue = GoodCatalogue().dump();

  // Uses a new checker for each call, so findings of one case cannot reach the next. The checks
  // across files, such as letters against alphabet and boards against catalogue, have all three
  // inputs by the time Check runs.
  std::vector<ContentFinding> Check() const {
    ContentChecker checker;
    checker.AddAlphabet(kAlphabetPath, alphabet);
    checker.AddBoard(kBoardPath, board);
    checker.AddCatalogue(kCataloguePath, catalogue);
    return checker.Check();
  }
};

// Joins the findings one to a line. Comparing with an empty string then prints the unexpected
// findings themselves when a test fails.
std::string Lines(const std::vector<ContentFinding>& findings) {
  std::string text;
  for (const ContentFinding& finding : findings) text += FormatContentFinding(finding) + "\n";
  return text;
}

// The ground for the fault cases: since the undamaged content gives nothing, whatever they report
// comes from the seeded fault.
TEST(ContentChecker, GoodContentHasNoFindings) {
  const Content content;
  EXPECT_EQ(Lines(content.Check()), "");
}

// One way to damage the good content and the finding it must give. Severity, file and place have
// to match exactly, while messagePart need only occur somewhere in the message.
struct FaultCase {
  const char* name;
  std::function<void(Content&)> seed;
  ContentSeverity severity;
  const char* file;
  const char* where;
  const char* messagePart;
  // The total, with the named finding included. A catalogue that cannot serve also leaves the
  // board unplayed, which makes 2. Without AlphabetHighlighted there is 1 for the list and 1 for
  // each of the 16 cells, so 17. An unreadable alphabet gives 1 + 16 * 3 = 49, as each cell is
  // looked up in three lists.
  size_t findings = 1;
};

// Applies the change to a fresh good board and writes the result back as text, replacing whatever
// board the content had. The Alphabet and Catalogue helpers work the same way on their parts.
void Board(Content& content, const std::function<void(OrderedJson&)>& change) {
  OrderedJson board = GoodBoard();
  change(board);
  content.board = board.dump(2);
}

void Alphabet(Content& content, const std::function<void(OrderedJson&)>& change) {
  OrderedJson alphabet = GoodAlphabet();
  change(alphabet);
  content.alphabet = alphabet.dump();
}

void Catalogue(Content& content, const std::function<void(OrderedJson&)>& change) {
  OrderedJson catalogue = GoodCatalogue();
  change(catalogue);
  content.catalogue = catalogue.dump();
}

// Removes the first entry with the letter and returns at once, because erasing shifts the later
// entries and the loop index would no longer fit. A letter that is not listed leaves the list as
// it was.
void EraseLetter(OrderedJson& list, const std::string& letter) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]["letter"] == letter) {
      list.erase(i);
      return;
    }
  }
}

const ContentSeverity kError = ContentSeverity::Error;
const ContentSeverity kWarning = ContentSeverity::Warning;

const FaultCase kFaults[] = {
    {"trailing comma", [](Content& c) { c.board = "{\n  \"Columns\": 4,\n  \"Rows\": 4,\n}\n"; }, kError, kBoardPath,
     "line 4 column 1", "malformed JSON"},
    {"cut short", [](Content& c) { c.board = "{\"Columns\": 4,\n \"Rows\": [1, 2"; }, kError, kBoardPath,
     "line 2 column 15", "malformed JSON"},
    {"not an object", [](Content& c) { c.board = "[1, 2]"; }, kError, kBoardPath, "", "must be a JSON object"},
    // Too large for a double: the parser's out-of-range error used to escape as an exception.
    // The message names the line, column and key of the number.
    {"board number too large", [](Content& c) { c.board = "{\"Columns\": 4,\n \"timeInSeconds\": 1e400}"; }, kError,
     kBoardPath, "line 2 column 23 timeInSeconds", "malformed JSON: number overflow parsing '1e400'"},
    {"catalogue number too large", [](Content& c) { c.catalogue = "{\"data\": [5E998]}"; }, kError, kCataloguePath,
     "line 1 column 15 data[0]", "malformed JSON: number overflow parsing '5E998'", 2},
    {"alphabet number too large", [](Content& c) { c.alphabet = "{\"AlphabetPlain\": -1e400}"; }, kError, kAlphabetPath,
     "line 1 column 24 AlphabetPlain", "malformed JSON: number overflow parsing '-1e400'", 49},
    {"board wider than a screen", [](Content& c) { Board(c, [](OrderedJson& b) { b["Columns"] = 31; }); }, kError,
     kBoardPath, "Columns", "must be from 1 to 30, not 31"},
    {"board taller than a screen", [](Content& c) { Board(c, [](OrderedJson& b) { b["Rows"] = 400; }); }, kError,
     kBoardPath, "Rows", "must be from 1 to 30, not 400"},
    {"time is text", [](Content& c) { Board(c, [](OrderedJson& b) { b["timeInSeconds"] = "long"; }); }, kError,
     kBoardPath, "timeInSeconds", "must be a number"},
    {"no time", [](Content& c) { Board(c, [](OrderedJson& b) { b["timeInSeconds"] = 0; }); }, kError, kBoardPath,
     "timeInSeconds", "more than 0"},
    {"columns fraction", [](Content& c) { Board(c, [](OrderedJson& b) { b["Columns"] = 4.5; }); }, kError, kBoardPath,
     "Columns", "whole number"},
    {"too many columns said", [](Content& c) { Board(c, [](OrderedJson& b) { b["Columns"] = 5; }); }, kError,
     kBoardPath, "Board", "has 4 columns, but Columns is 5"},
    {"column size", [](Content& c) { Board(c, [](OrderedJson& b) { b["Board"][2]["Size"] = 3; }); }, kError, kBoardPath,
     "column 2", "Size is 3, but Rows is 4"},
    {"short column", [](Content& c) { Board(c, [](OrderedJson& b) { b["Board"][1]["Row"].erase(3); }); }, kError,
     kBoardPath, "column 1", "Row has 3 cells, but Rows is 4"},
    {"column without cells", [](Content& c) { Board(c, [](OrderedJson& b) { b["Board"][3].erase("Row"); }); }, kError,
     kBoardPath, "column 3", "no Row array"},
    {"board not array", [](Content& c) { Board(c, [](OrderedJson& b) { b["Board"] = "CATS"; }); }, kError, kBoardPath,
     "Board", "no array of columns"},
    {"blank cell", [](Content& c) { Board(c, [](OrderedJson& b) { b["Board"][2]["Row"][3] = " "; }); }, kError,
     kBoardPath, "column 2 row 3", "random letters"},
    {"cell not a string", [](Content& c) { Board(c, [](OrderedJson& b) { b["Board"][1]["Row"][3] = 7; }); }, kError,
     kBoardPath, "column 1 row 3", "letter string"},
    {"letter missing from selected look",
     [](Content& c) { Alphabet(c, [](OrderedJson& a) { EraseLetter(a["AlphabetIncorrect"], "K"); }); }, kError,
     kBoardPath, "column 3 row 3", "\"K\" has no entry in AlphabetIncorrect"},
    {"letter missing from found look",
     [](Content& c) { Alphabet(c, [](OrderedJson& a) { EraseLetter(a["AlphabetHighlighted"], "Q"); }); }, kError,
     kBoardPath, "column 1 row 3", "\"Q\" has no entry in AlphabetHighlighted"},
    // A letter whose entry has no picture is reported at the entry and at the cell using it.
    {"letter without sprite",
     [](Content& c) { Alphabet(c, [](OrderedJson& a) { a["AlphabetNormal"][17].erase("image"); }); }, kError,
     kBoardPath, "column 2 row 3", "\"R\" has no sprite in AlphabetNormal", 2},
    {"alphabet entry without sprite",
     [](Content& c) { Alphabet(c, [](OrderedJson& a) { a["AlphabetNormal"][17].erase("image"); }); }, kError,
     kAlphabetPath, "AlphabetNormal[17]", "\"R\" has no image", 2},
    {"picture with backslash",
     [](Content& c) {
       Alphabet(c, [](OrderedJson& a) { a["AlphabetPlain"][0]["image"]["picture"] = "pictures\\a.svg"; });
     },
     kError, kAlphabetPath, "AlphabetPlain[0]", "must be relative to the content root and use /"},
    {"list missing", [](Content& c) { Alphabet(c, [](OrderedJson& a) { a.erase("AlphabetHighlighted"); }); }, kError,
     kAlphabetPath, "AlphabetHighlighted", "missing", 17},
    {"letter listed twice",
     [](Content& c) { Alphabet(c, [](OrderedJson& a) { a["AlphabetNormal"].push_back(a["AlphabetNormal"][0]); }); },
     kWarning, kAlphabetPath, "AlphabetNormal[26]", "listed again"},
    {"word not in grid", [](Content& c) { Board(c, [](OrderedJson& b) { b["SearchWords"][1]["Word"] = "OWLS"; }); },
     kError, kBoardPath, "word \"OWLS\"", "cannot be traced"},
    // TAC also reads inside CATX backwards (a second finding).
    {"word bent round a corner",
     [](Content& c) { Board(c, [](OrderedJson& b) { b["SearchWords"][0]["Word"] = "CATX"; }); }, kError, kBoardPath,
     "word \"CATX\"", "cannot be traced", 2},
    // O also reads inside OWL, DOG, COD and ZOL (four more findings).
    {"word in two places",
     [](Content& c) {
       Board(c, [](OrderedJson& b) { b["SearchWords"].push_back({{"Found", false}, {"Word", "O"}}); });
     },
     kWarning, kBoardPath, "word \"O\"", "can be read 2 times: column 0 row 1 going right, column 1 row 2 going right",
     5},
    // CAT reads inside CATS, and TAC inside it backwards: a drag along CATS would end at CAT.
    {"word inside a longer word",
     [](Content& c) {
       Board(c, [](OrderedJson& b) { b["SearchWords"].push_back({{"Found", false}, {"Word", "CATS"}}); });
     },
     kWarning, kBoardPath, "word \"CAT\"", "reads inside \"CATS\", so it can be found on that word's cells", 2},
    {"word inside a longer word backwards",
     [](Content& c) {
       Board(c, [](OrderedJson& b) { b["SearchWords"].push_back({{"Found", false}, {"Word", "CATS"}}); });
     },
     kWarning, kBoardPath, "word \"TAC\"", "reads inside \"CATS\" backwards", 2},
    // The search for readings stops at five, however large the board.
    {"word read very often",
     [](Content& c) {
       Board(c, [](OrderedJson& b) {
         for (auto& column : b["Board"])
           for (auto& cell : column["Row"]) cell = "A";
         b["SearchWords"] = OrderedJson::array({{{"Found", false}, {"Word", "AA"}}});
       });
     },
     kWarning, kBoardPath, "word \"AA\"", "can be read 5 or more times: "},
    {"no words", [](Content& c) { Board(c, [](OrderedJson& b) { b["SearchWords"] = OrderedJson::array(); }); }, kError,
     kBoardPath, "SearchWords", "can never be completed"},
    {"empty word", [](Content& c) { Board(c, [](OrderedJson& b) { b["SearchWords"][2]["Word"] = ""; }); }, kError,
     kBoardPath, "SearchWords[2]", "the word is empty"},
    {"found not a flag", [](Content& c) { Board(c, [](OrderedJson& b) { b["SearchWords"][3]["Found"] = "no"; }); },
     kError, kBoardPath, "SearchWords[3]", "Found must be true or false"},
    {"catalogue without categories",
     [](Content& c) { Catalogue(c, [](OrderedJson& j) { j["data"] = OrderedJson::array(); }); }, kError, kCataloguePath,
     "data", "no categories", 2},
    {"category without boards",
     [](Content& c) { Catalogue(c, [](OrderedJson& j) { j["data"][0]["boardData"] = OrderedJson::array(); }); }, kError,
     kCataloguePath, "category \"Bird\"", "has no boards", 2},
    {"reference that does not resolve",
     [](Content& c) {
       Catalogue(c, [](OrderedJson& j) { j["data"][0]["boardData"].push_back("boards/Bird/Bird_9.json"); });
     },
     kError, kCataloguePath, "category \"Bird\" boardData[1]", "\"boards/Bird/Bird_9.json\" does not resolve"},
    {"category name with a slash",
     [](Content& c) { Catalogue(c, [](OrderedJson& j) { j["data"][0]["categoryName"] = "Birds/Owls"; }); }, kError,
     kCataloguePath, "category \"Birds/Owls\"", "path separator"},
    {"category listed twice",
     [](Content& c) { Catalogue(c, [](OrderedJson& j) { j["data"].push_back(j["data"][0]); }); }, kWarning,
     kCataloguePath, "category \"Bird\"", "listed again"},
    {"board no catalogue plays",
     [](Content& c) { Catalogue(c, [](OrderedJson& j) { j["data"][0]["boardData"][0] = "boards/Bird/Bird_1.json"; }); },
     kWarning, kBoardPath, "", "no catalogue plays this board", 2},
};

TEST(ContentChecker, EachFaultGivesItsFinding) {
  for (const FaultCase& fault : kFaults) {
    Content content;
    fault.seed(content);
    const std::vector<ContentFinding> findings = content.Check();
    // Searches the whole list, so the order in which the checker reports does not matter.
    const auto match = std::find_if(findings.begin(), findings.end(), [&](const ContentFinding& f) {
      return f.severity == fault.severity && f.file == fault.file && f.where == fault.where &&
             f.message.find(fault.messagePart) != std::string::npos;
    });
    EXPECT_NE(match, findings.end()) << fault.name << " gave:\n" << Lines(findings);
    // The exact count catches side effects too: a fault that began to cause further findings would
    // fail here even though the named one is present.
    EXPECT_EQ(findings.size(), fault.findings) << fault.name << " gave:\n" << Lines(findings);
  }
}

TEST(ContentChecker, CategoryNamesMustNameAFile) {
  struct Case {
    std::string name;
    bool usable;
  };
  const Case cases[] = {
      {"Bird", true},
      {"Vegitable", true},
      {"Daily", true},
      {"Bird Song", true},
      {"Café", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {"Bird\n", false},
      {std::string("Bi\0rd", 5), false},
      {"Tab\tName", false},
      {" Bird", false},
      {"Bird ", false},
      {"...", false},
      {"Bi..rd", false},
      {std::string(kMaxCategoryNameBytes, 'a'), true},
      {std::string(kMaxCategoryNameBytes + 1, 'a'), false},
      {std::string(300, 'a'), false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(IsUsableCategoryName(c.name, &why), c.usable) << Json(c.name).dump();
    EXPECT_EQ(why.empty(), c.usable) << Json(c.name).dump();
    // The catalogue check reports exactly the names that cannot serve.
    Content content;
    Catalogue(content, [&](OrderedJson& j) { j["data"][0]["categoryName"] = c.name; });
    const std::vector<ContentFinding> findings = content.Check();
    EXPECT_EQ(findings.empty(), c.usable) << Json(c.name).dump() << "\n" << Lines(findings);
  }
}

TEST(ContentChecker, MissingAlphabetIsAnError) {
  ContentChecker checker;
  checker.AddBoard(kBoardPath, GoodBoard().dump());
  const std::vector<ContentFinding> findings = checker.Check();
  // Just one finding for 16 cells: a wholly absent alphabet is reported once and not cell by cell.
  // With no catalogue added, the board is not reported as unplayed either.
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_NE(findings[0].message.find("no alphabet"), std::string::npos);
}

TEST(ContentChecker, FindingFormatsAsOneLine) {
  EXPECT_EQ(FormatContentFinding({ContentSeverity::Error, "boards/Bird/Bird_0.json", "column 2 row 3", "bad"}),
            "error: boards/Bird/Bird_0.json: column 2 row 3: bad");
  EXPECT_EQ(FormatContentFinding({ContentSeverity::Warning, "alphabet.json", "", "odd"}),
            "warning: alphabet.json: odd");
}

TEST(ContentChecker, GeneratedBoardsPassForManySizesAndSeeds) {
  const std::vector<std::string> pool = {"EAGLE",   "ROBIN",    "OWL",        "SPARROW",   "HERON", "FALCON", "WREN",
                                         "CRANE",   "GOOSE",    "PARROT",     "RAVEN",     "STORK", "FINCH",  "SWAN",
                                         "DOVE",    "PUFFIN",   "KITE",       "LARK",      "TERN",  "QUAIL",  "PELICAN",
                                         "OSTRICH", "FLAMINGO", "KINGFISHER", "WOODPECKER"};
  boardgen::Generator generator;
  boardgen::Board board;
  const std::string alphabet = GoodAlphabet().dump();
  for (int side = 5; side <= 20; ++side) {
    boardgen::Request request;
    request.category = "Bird";
    request.columns = side;
    request.rows = side + (side % 3 == 0 ? 1 : 0);
    for (const std::string& word : pool) {
      if (static_cast<int>(word.size()) <= side && static_cast<int>(request.words.size()) < side) {
        request.words.push_back(word);
      }
    }
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      request.seed = seed * 7919 + static_cast<uint64_t>(side);
      ASSERT_TRUE(generator.Generate(request, board)) << side << " seed " << seed << ": " << board.unplaced[0].reason;
      ContentChecker checker;
      checker.AddAlphabet(kAlphabetPath, alphabet);
      checker.AddBoard(kBoardPath, boardgen::FormatBoardJson(boardgen::ToJson(board, 100.0)));
      const std::vector<ContentFinding> findings = checker.Check();
      EXPECT_EQ(Lines(findings), "") << side << "x" << request.rows << " seed " << request.seed;
    }
  }
}

TEST(ContentChecker, GeneratorReportsAWordTooLongToFit) {
  boardgen::Request request;
  request.category = "Bird";
  request.columns = 6;
  request.rows = 5;
  // KINGFISHER has 10 letters and the longest straight line on this grid has 6 cells, so no seed
  // could place it. The other two words fit easily.
  request.words = {"OWL", "KINGFISHER", "WREN"};
  boardgen::Generator generator;
  boardgen::Board board;
  // A false result means that some word was left out, not that the board is unusable: the board is
  // still filled and is checked below.
  EXPECT_FALSE(generator.Generate(request, board));
  ASSERT_EQ(board.unplaced.size(), 1u);
  EXPECT_EQ(board.unplaced[0].word, "KINGFISHER");
  // What was hidden still makes a valid board.
  ContentChecker checker;
  checker.AddAlphabet(kAlphabetPath, GoodAlphabet().dump());
  checker.AddBoard(kBoardPath, boardgen::FormatBoardJson(boardgen::ToJson(board, 60.0)));
  // An empty result also shows that the left-out word is not in the board's word list, since a
  // listed word that cannot be traced is an error.
  EXPECT_EQ(Lines(checker.Check()), "");
}

}  // namespace
