// Script files: a "SCRIPT:" header with the line capacity, then one command per line, "tag
// Command arguments...", with comments, block comments and one level of INCLUDE:.
#include "script/ScriptFile.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/KeywordSearch.h"
#include "framework/Print.h"
#include "framework/ValueBuffer.h"
#include "script/CommandNames.h"
#include "script/RunningScripts.h"
#include "script/ScriptLine.h"

namespace {

constexpr int kMaxArgs = 256;
// Tokens and arguments are what the shared value buffer can hold.
constexpr size_t kMaxTokenLength = kValueBufferSize - 1;
// Far beyond any real script; keeps a hostile header from sizing the list at will.
constexpr int kMaxLines = 65535;

// Words and arguments are split by the space character only; a tab belongs to the word.
bool EndsWord(int c) { return c == ' ' || c == '\n' || c == '\r' || c == EOF; }

int Peek(FILE* file) {
  const int c = std::getc(file);
  if (c != EOF) std::ungetc(c, file);
  return c;
}

enum class Read { kOk, kNone, kFailed };

Read TooLong() {
  PrintLine("ERROR (SCRIPT LOADER): Token longer than %d characters", int(kMaxTokenLength));
  return Read::kFailed;
}

// The first token of a line, whitespace and empty lines before it skipped.
Read ReadFirstToken(FILE* file, std::string& out) {
  const size_t length = FReadToken(file, g_valueBuffer, kValueBufferSize);
  if (length > kMaxTokenLength) return TooLong();
  out = g_valueBuffer;
  return length ? Read::kOk : Read::kNone;
}

// Characters up to a blank or the line end (not taken).
Read ReadBare(FILE* file, std::string& out) {
  out.clear();
  while (!EndsWord(Peek(file))) {
    if (out.size() == kMaxTokenLength) return TooLong();
    out.push_back(char(std::getc(file)));
  }
  return out.empty() ? Read::kNone : Read::kOk;
}

// Blanks, then a word; kNone when the line ends first.
Read ReadWord(FILE* file, std::string& out) {
  FSkipBlanks(file);
  return ReadBare(file, out);
}

// After the opening quote: everything up to the closing one, line ends included.
Read ReadQuoted(FILE* file, std::string& out) {
  out.clear();
  for (int c = std::getc(file); c != '"'; c = std::getc(file)) {
    if (c == EOF) {
      PrintLine("ERROR (SCRIPT LOADER): Unterminated quoted argument");
      return Read::kFailed;
    }
    if (c == '\r' && Peek(file) == '\n') continue;
    if (out.size() == kMaxTokenLength) return TooLong();
    out.push_back(char(c));
  }
  return Read::kOk;
}

// The 1-based number of the line the file is in; for a message, as it counts from the start.
int LineNumber(FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_SET) != 0) return 0;
  int line = 1;
  for (long i = 0; i < here; ++i) {
    const int c = std::getc(file);
    if (c == EOF) break;
    line += c == '\n';
  }
  std::fseek(file, here, SEEK_SET);
  return line;
}

class ScriptLoader {
 public:
  explicit ScriptLoader(int scenario) : scenario_(scenario) {}

  CScript* Load(FILE* file) {
    int capacity = 0;
    if (!FReadInt(file, &capacity)) return nullptr;
    if (capacity < 0 || capacity > kMaxLines) {
      PrintLine("ERROR (SCRIPT LOADER): Invalid buffer size %d", capacity);
      return nullptr;
    }
    script_.reset(new (std::nothrow) CScript);
    if (!script_ || !script_->Init(capacity, 0)) return nullptr;
    if (!ReadBody(file, false)) return nullptr;
    return script_.release();
  }

 private:
  // Lines up to END or the end of the file; false when the load fails.
  bool ReadBody(FILE* in, bool inInclude) {
    std::string token;
    for (;;) {
      const Read first = ReadFirstToken(in, token);
      if (first == Read::kFailed) return false;
      if (first == Read::kNone || token == "END") return true;
      if (token == "/*") {
        if (!SkipBlockComment(in)) return false;
      } else if (token == "INCLUDE:") {
        if (!Include(in, inInclude)) return false;
      } else if (token[0] >= '0' && token[0] <= '9') {
        if (!ReadCommandLine(in, uint16_t(ParseDecimal(token.c_str())))) return false;
      } else {
        FSkipLine(in);  // "#" comments and anything else
      }
    }
  }

  bool SkipBlockComment(FILE* in) {
    std::string token;
    for (;;) {
      FSkipLine(in);
      const Read first = ReadFirstToken(in, token);
      if (first == Read::kFailed) return false;
      if (first == Read::kNone) return true;
      if (token == "*/") {
        FSkipLine(in);
        return true;
      }
    }
  }

  bool ReadCommandLine(FILE* in, uint16_t tag) {
    std::string word;
    // Only a space parts the tag from its command: name the line an author cannot see wrong.
    // Tags repeat and go in any order, so the line is named by its place in the file.
    if (Peek(in) == '\t') {
      PrintLine("ERROR (SCRIPT LOADER): %s: a tab after the tag, where a space must be",
                Where(in, tag).c_str());
      return false;
    }
    const Read command = Peek(in) == ' ' ? ReadWord(in, word) : Read::kNone;
    if (command == Read::kFailed) return false;
    if (command == Read::kNone) {
      PrintLine("ERROR (SCRIPT LOADER): %s: no command after the tag", Where(in, tag).c_str());
      return false;
    }
    const uint16_t commandID = GetScriptCommandID(word.c_str());
    if (!commandID) {
      PrintLine("ERROR (SCRIPT LOADER): Invalid command \"%s\"", word.c_str());
      SayWhereInInclude(in, tag);
      return false;
    }
    if (lines_ == script_->GetCapacity()) {
      PrintLine("ERROR (SCRIPT LOADER): Too few lines (%d)", script_->GetCapacity());
      return false;
    }
    std::vector<std::string> args;
    while (int(args.size()) < kMaxArgs && Peek(in) == ' ') {
      FSkipBlanks(in);
      std::string arg;
      Read got = Read::kNone;
      if (Peek(in) == '"') {
        std::getc(in);
        got = ReadQuoted(in, arg);
      } else {
        got = ReadBare(in, arg);
      }
      if (got == Read::kFailed) return false;
      if (got == Read::kNone) break;  // blanks at the end of the line
      args.push_back(std::move(arg));
    }
    FSkipLine(in);
    return StoreLine(tag, commandID, args);
  }

  // "Line <n> (tag <t>)", the line counted in the file being read: an included file's line
  // number means nothing without that file's name.
  std::string Where(FILE* in, std::optional<uint16_t> tag) const {
    std::string where = "Line " + std::to_string(LineNumber(in));
    if (!including_.empty()) where += " of include file " + including_;
    if (tag) where += " (tag " + std::to_string(*tag) + ")";
    return where;
  }

  // For a fault whose line names no place: in an included file, a line that says where it is.
  void SayWhereInInclude(FILE* in, std::optional<uint16_t> tag = std::nullopt) const {
    if (!including_.empty()) PrintLine("ERROR (SCRIPT LOADER): %s", Where(in, tag).c_str());
  }

  bool StoreLine(uint16_t tag, uint16_t commandID, const std::vector<std::string>& args) {
    std::unique_ptr<CScriptLine> line(new (std::nothrow) CScriptLine);
    if (!line || !line->Init(int(args.size()))) return false;
    line->commandID = commandID;
    for (size_t i = 0; i < args.size(); ++i) {
      if (!line->SetArgCopy(int(i), args[i].c_str())) return false;
    }
    if (!script_->AppendIDSlot(tag, line.get())) {
      PrintLine("ERROR (SCRIPT LOADER): Could not add line ID %d", tag);
      return false;
    }
    line.release();
    ++lines_;
    return true;
  }

  bool Include(FILE* in, bool inInclude) {
    if (inInclude) {
      PrintLine("ERROR (SCRIPT LOADER): Cannot include from an include");
      SayWhereInInclude(in);
      return false;
    }
    std::string name, option;
    const Read named = ReadWord(in, name);
    if (named == Read::kFailed) return false;
    if (named == Read::kNone) {
      PrintLine("ERROR (SCRIPT LOADER): Include filename missing");
      return false;
    }
    if (ReadWord(in, option) == Read::kFailed) return false;
    FSkipLine(in);
    const std::string path = "DATA" + std::to_string(scenario_) + "\\" + name;
    // An include names a file of the scenario folder, never one outside it.
    FilePtr file(StaysInsideFolder(name.c_str()) ? AOpenFile(path.c_str(), "r") : nullptr);
    if (!file) {
      PrintLine("ERROR (SCRIPT LOADER): Could not open include file %s", path.c_str());
      return false;
    }
    if (option == "-SCRIPT" && !GrowForInclude(file.get(), path.c_str())) return false;
    including_ = path;
    const bool read = ReadBody(file.get(), true);
    including_.clear();
    return read;
  }

  // An include with its own header brings its own capacity.
  bool GrowForInclude(FILE* file, const char* path) {
    if (!FFindKeyword(file, "SCRIPT:")) {
      PrintLine("ERROR (SCRIPT LOADER): SCRIPT command missing in include file %s", path);
      return false;
    }
    int size = 0;
    if (!FReadInt(file, &size) || size < 1 || size > kMaxLines - script_->GetCapacity()) {
      PrintLine("ERROR (SCRIPT LOADER): Missing or invalid buffer size in include file %s", path);
      return false;
    }
    if (!script_->Grow(size)) {
      PrintLine("ERROR (SCRIPT LOADER): Could not increase buffers by %d for include file %s", size,
                path);
      return false;
    }
    return true;
  }

  int scenario_;
  int lines_ = 0;
  std::string including_;  // the include file being read; empty in the script's own file
  ScriptPtr script_;
};

}  // namespace

CScript* LoadScriptOpenFile(FILE* file, int scenario) {
  if (!file) return nullptr;
  return ScriptLoader(scenario).Load(file);
}

CScript* LoadScriptFile(const char* path, int scenario) {
  FilePtr file(AOpenFile(path, "r"));
  if (!file || !FFindKeyword(file.get(), "SCRIPT:")) return nullptr;
  return LoadScriptOpenFile(file.get(), scenario);
}

CScript* LoadScriptByID(int scenario, uint16_t id) {
  char path[64];
  std::snprintf(path, sizeof path, "DATA%d\\script%d.dat", scenario, id);
  return LoadScriptFile(path, scenario);
}

void DeleteScript(CScript* script) {
  if (!script || DeferScriptDelete(script)) return;
  for (int slot = 0; slot < script->GetCapacity(); ++slot) delete script->GetAt(slot);
  delete script;
}
