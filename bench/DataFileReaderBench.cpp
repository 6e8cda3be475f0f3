// Reading a large generated data file, token by token and as a loader does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/DataFileReader.h"

namespace {

namespace fs = std::filesystem;

// A definitions-sized file: keyword lines with values, comments and blocks.
class DataFile {
 public:
  explicit DataFile(int records) {
    std::string pattern = (fs::temp_directory_path() / "orvel-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern : "";
    std::ofstream out(root_ + "/big.dat", std::ios::binary);
    out << "QUENDALIRAFILE DATA V1\n\nLIST: " << records << "\n";
    for (int i = 0; i < records; ++i) {
      out << "# creature " << i << "\nC: " << i << "\nNAME: \"Cave Troll " << i << "\"\n"
          << "HP: " << 10 + i % 50 << " " << i % 7 << "\nFLAGS: 3 1 2 3 # flags\n"
          << "/* old\nAC: 9\n*/\nEND\n";
    }
  }
  ~DataFile() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Path() const { return root_ + "\\big.dat"; }
  int64_t Bytes() const { return int64_t(fs::file_size(root_ + "/big.dat")); }

 private:
  std::string root_;
};

void BM_TokenByToken(benchmark::State& state) {
  DataFile file(int(state.range(0)));
  for (auto _ : state) {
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
      if (token[0] == 'H' && reader.ReadInt(&value)) sum += value;
      reader.SkipLine();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * file.Bytes());
}
BENCHMARK(BM_KeywordsAndValues)->Arg(20000);

}  // namespace
