// Reading a large generated data file, token by token and as a loader does;
// next to reading the same file whole into memory and cutting it into
// blank-separated tokens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "framework/DataFileReader.h"

namespace {

namespace fs = std::filesystem;

// A definitions-sized file: keyword lines with values, comments and blocks.
class DataFile {
 public:
  // Record 57, for example, gets "HP: 17 1", from 10 + 57 % 50 and 57 % 7. The stream closes when
  // the constructor ends, so the file is complete before anyone reads it.
  explicit DataFile(int records) {
    std::ofstream out(folder_.Path() + "/big.dat", std::ios::binary);
    out << "QUENDALIRAFILE DATA V1\n\nLIST: " << records << "\n";
    for (int i = 0; i < records; ++i) {
      out << "# creature " << i << "\nC: " << i << "\nNAME: \"Cave Troll " << i << "\"\n"
          << "HP: " << 10 + i % 50 << " " << i % 7 << "\nFLAGS: 3 1 2 3 # flags\n"
          << "/* old\nAC: 9\n*/\nEND\n";
    }
  }
  std::string Path() const { return folder_.Path() + "\\big.dat"; }
  std::string NativePath() const { return folder_.Path() + "/big.dat"; }
  int64_t Bytes() const { return int64_t(fs::file_size(folder_.Path() + "/big.dat")); }

 private:
  benchdemo::BenchFolder folder_;
};

void BM_TokenByToken(benchmark::State& state) {
  DataFile file(int(state.range(0)));
  for (auto _ : state) {
    // A new reader opens the file on every pass, so opening is part of the measured time.
    CDataFileReader reader;
    reader.Open(file.Path().c_str());
    int tokens = 0;
    while (reader.NextToken()) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(state.iterations() * file.Bytes());
}
BENCHMARK(BM_TokenByToken)->Arg(1000)->Arg(20000);

void BM_KeywordsAndValues(benchmark::State& state) {
  DataFile file(int(state.range(0)));
  for (auto _ : state) {
    CDataFileReader reader;
    reader.Open(file.Path().c_str());
    int sum = 0;
    for (const char* token; (token = reader.NextToken());) {
      int value = 0;
      // Testing the first letter is enough, as HP: is the only line here that starts with H. Only
      // its first number is read: record 57 adds 17, and SkipLine passes over the 1.
      if (token[0] == 'H' && reader.ReadInt(&value)) sum += value;
      reader.SkipLine();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * file.Bytes());
}
BENCHMARK(BM_KeywordsAndValues)->Arg(20000);

// Blanks are the only separators the reference knows. Quotes and comment marks mean nothing to it,
// so the name "Cave Troll 57" counts as three tokens and commented words count too.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Each token copied out as the reader hands it over.
void ScanInMemory(benchmark::State& state) {
  DataFile file(int(state.range(0)));
  char token[kTokenBufferSize];
  for (auto _ : state) {
    std::string text;
    if (FILE* f = std::fopen(file.NativePath().c_str(), "rb")) {
      text.resize(size_t(file.Bytes()));
      // Shrinks the text to what was really read, so a short read leaves no filler to be scanned.
      text.resize(std::fread(text.data(), 1, text.size(), f));
      std::fclose(f);
    }
    int tokens = 0;
    for (size_t at = 0, end = text.size(); at < end;) {
      while (at < end && IsBlank(text[at])) ++at;
      const size_t start = at;
      while (at < end && !IsBlank(text[at])) ++at;
      // Keeps one byte for the closing zero. A longer token is cut in the copy, but the scan has
      // already moved past all of it.
      const size_t length = std::min(at - start, sizeof token - 1);
      std::memcpy(token, text.data() + start, length);
      token[length] = 0;
      // The newline that ends the file leads to one last pass with nothing after the blanks; its
      // length is 0 and it is not counted.
      tokens += length > 0;
    }
    benchmark::DoNotOptimize(tokens);
    benchmark::DoNotOptimize(token);
  }
  state.SetBytesProcessed(state.iterations() * file.Bytes());
}
BENCHMARK(ScanInMemory)->Name("BM_TokenByToken_Reference")->Arg(1000)->Arg(20000);
// The same scan registered again, with the argument of the benchmark it stands next to.
BENCHMARK(ScanInMemory)->Name("BM_KeywordsAndValues_Reference")->Arg(20000);

}  // namespace
