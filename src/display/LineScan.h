// A cursor over one line of the tile-set and map-set files, which are read
// line by line with their own small grammars rather than by the token reader.
// Blanks are spaces and tabs; nothing here looks past the end of the line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

class CLineScan {
 public:
  explicit CLineScan(std::string text) : text_(std::move(text)) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The character at the cursor, 0 at the end.
  char Peek() const { return AtEnd() ? 0 : text_[pos_]; }
  void Advance() {
    if (!AtEnd()) ++pos_;
  }
  // Passes over the next word only when it is this one.
  bool TakeWord(const char* word);
  // Past the next occurrence of c, or to the end.
  void SkipPast(char c);
  // How many blanks were passed over.
  size_t SkipBlanks();
  // Passes over blanks and every character in the set.
  void SkipBlanksAnd(const char* set);
  // After the blanks: the characters up to a blank, one of stops or the end
  // of the line; empty when there are none.
  std::string Word(const char* stops = "");
  // After the blanks: a decimal number with an optional sign, as formatted
  // input reads it. Nothing is consumed when there is no number.
  bool Number(long* out);
  // The 16-bit forms keep the low bits ("-1" reads as 65535).
  bool UShort(uint16_t* out);
  bool Short(int16_t* out);
  // After at least one blank: a text between double quotes on this line.
  // False for none and for one that is not closed.
  bool Quoted(std::string* out);
  // What is left of the line.
  std::string Rest() const { return AtEnd() ? std::string() : text_.substr(pos_); }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// One line of an open file without its line end (cut to the value buffer of
// the data-file scanners); false at the end of the file.
bool ReadFileLine(FILE* file, std::string* out);
