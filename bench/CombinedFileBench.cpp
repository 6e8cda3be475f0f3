// Packing and unpacking a save-sized folder as one combined file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "framework/CombinedFile.h"
#include "framework/FolderTree.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 64;

// A temporary folder holding src\ with kFiles files of the given size.
class SaveFolder {
 public:
  // Leaves src holding map0.dat to map63.dat, each made of fileSize letters x; a size of 0 gives
  // empty files.
  explicit SaveFolder(size_t fileSize) {
    fs::create_directory(folder_.Path() + "/src");
    std::string bytes(fileSize, 'x');
    for (int i = 0; i < kFiles; ++i)
      std::ofstream(folder_.Path() + "/src/map" + std::to_string(i) + ".dat", std::ios::binary)
          << bytes;
  }
  // Backslash form, used for the paths handed to the CF functions and ADeleteDir; Native gives the
  // same place with a slash for the standard library.
  std::string Path(const char* name) const { return folder_.Path() + "\\" + name; }
  std::string Native(const char* name) const { return folder_.Path() + "/" + name; }

 private:
  benchdemo::BenchFolder folder_;
};

void BM_CombineFolder(benchmark::State& state) {
  SaveFolder folder(size_t(state.range(0)));
  // The archive lies beside src, not in it, so a pass does not pack the result of the one before.
  std::string src = folder.Path("src"), archive = folder.Path("save.cf");
  for (auto _ : state) benchmark::DoNotOptimize(CFCombineDirFiles(src.c_str(), archive.c_str()));
  // Counts file contents only, without names or headers: with 256 it is 64 * 256 = 16384 bytes a
  // pass.
  state.SetBytesProcessed(state.iterations() * kFiles * state.range(0));
}
BENCHMARK(BM_CombineFolder)->Arg(256)->Arg(16 << 10);

void BM_UncombineFolder(benchmark::State& state) {
  SaveFolder folder(size_t(state.range(0)));
  std::string src = folder.Path("src"), archive = folder.Path("save.cf"), out = folder.Path("out");
  // Packed once before the loop, so only the unpacking is timed.
  CFCombineDirFiles(src.c_str(), archive.c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(CFUncombineDirFiles(archive.c_str(), out.c_str()));
    // The output folder is removed off the clock, so that each pass unpacks into a folder that is
    // not there yet.
    state.PauseTiming();
    ADeleteDir(out.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kFiles * state.range(0));
}
BENCHMARK(BM_UncombineFolder)->Arg(256)->Arg(16 << 10);

// A save of many small files unpacked: each file is made under its own name, the folder not
// searched through for it.
void BM_UncombineManyFiles(benchmark::State& state) {
  // Only the folder itself is wanted here; the empty files under src are not packed.
  SaveFolder folder(0);
  const std::string out = folder.Path("out"), archive = folder.Path("many.cf");
  // The archive is written by hand: a signature closed by a zero byte, then for each file its name
  // and five zero bytes. The zeros are added as a char and a counted string because appending a
  // plain literal would stop at its first zero.
  std::string bytes = std::string("QUENDALIRAFILE CF1") + '\0';
  for (int64_t i = 0; i < state.range(0); ++i)
    bytes += "f" + std::to_string(i) + std::string(5, '\0');
  // The temporary stream closes at the end of this statement, so the archive is complete before
  // the loop opens it.
  std::ofstream(folder.Native("many.cf"), std::ios::binary) << bytes;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CFUncombineDirFiles(archive.c_str(), out.c_str()));
    state.PauseTiming();
    ADeleteDir(out.c_str());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UncombineManyFiles)->Arg(1000)->Arg(8000);

// The same empty files made straight through the system.
void BM_UncombineManyFiles_Reference(benchmark::State& state) {
  SaveFolder folder(0);
  const std::string native = folder.Native("out");
  for (auto _ : state) {
    // Making the folder is timed along with the files, while removing it is not.
    fs::create_directory(native);
    for (int64_t i = 0; i < state.range(0); ++i)
      if (FILE* f = std::fopen((native + "/f" + std::to_string(i)).c_str(), "wb")) std::fclose(f);
    state.PauseTiming();
    fs::remove_all(native);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UncombineManyFiles_Reference)->Arg(1000)->Arg(8000);

}  // namespace
