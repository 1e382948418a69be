// Fuzz target: the content checker, handed the input as a board and a catalogue next to the real
// alphabet, and as the alphabet next to a real board. It must report findings, never crash or
// hang, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/puzzle/ContentChecker.h"
#include "platform/storage/Storage.h"

namespace {
const std::string& ContentFile(const char* relative) {
  static std::string alphabet = Storage::ReadText(Storage::ContentPath("alphabet.json")).value_or("");
  static std::string board = Storage::ReadText(Storage::ContentPath("boards/Bird/Bird_0.json")).value_or("");
  return std::string(relative) == "alphabet.json" ? alphabet : board;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ContentChecker asBoard;
  asBoard.AddAlphabet("alphabet.json", ContentFile("alphabet.json"));
  asBoard.AddBoard("boards/Fuzz/Fuzz_0.json", text);
  asBoard.AddCatalogue("catalogues/Fuzz.json", text);
  for (const ContentFinding& f : asBoard.Check()) (void)FormatContentFinding(f);

  ContentChecker asAlphabet;
  asAlphabet.AddAlphabet("alphabet.json", text);
  asAlphabet.AddBoard("boards/Bird/Bird_0.json", ContentFile("boards/Bird/Bird_0.json"));
  for (const ContentFinding& f : asAlphabet.Check()) (void)FormatContentFinding(f);
  return 0;
}
