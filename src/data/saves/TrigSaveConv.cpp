#include "data/saves/TrigSaveConv.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

namespace {

// A VERLSIZE or INSERT command with its numbers; a command without them fails the conversion
// once it is used.
struct Step {
  uint16_t kind = 0;
  bool valid = false;
  int size = 0;                // VERLSIZE
  uint16_t id = 0, fired = 0;  // INSERT
};

Step ReadStep(const CSaveConvCommand& command) {
  Step step{command.kind};
  CLineScan text(command.text, CLineScan::kFormatted);
  if (command.kind == kSaveConvVerLSize) {
    step.valid = text.Int(&step.size);
  } else {
    step.valid = text.Short(&step.id);
    text.Short(&step.fired);
  }
  return step;
}

// The commands from position up to the next TYPE; position becomes that TYPE's.
std::vector<Step> ReadBlock(const CSaveConvList& list, int* position) {
  std::vector<Step> block;
  int at = *position;
  for (; at <= list.GetSize(); ++at) {
    const CSaveConvCommand* command = list.Get(at);
    if (!command) continue;
    if (command->kind == kSaveConvType) break;
    block.push_back(ReadStep(*command));
  }
  *position = at;
  return block;
}

// The cells of the scenario's trigger list, laid out on a grid of the saved size; null without
// the list.
std::unique_ptr<CQMap> LoadListCells(int scenario, uint16_t listNumber, int width, int height) {
  if (!AFileExists(TriggerListPath(scenario, listNumber).c_str())) return nullptr;
  auto cells = std::make_unique<CQMap>();
  if (!cells->Init(width, height, 1)) return nullptr;
  std::unique_ptr<CTriggerZoneList> zones;
  if (!LoadTriggerListByID(scenario, listNumber, cells.get(), &zones)) return nullptr;
  return cells;
}

class TrigSaveWriter {
 public:
  TrigSaveWriter(FILE* out, const std::vector<Step>& block, int scenario, uint16_t listNumber)
      : out_(out), block_(block), scenario_(scenario), listNumber_(listNumber) {}

  // false for a line whose numbers, or whose block's, are missing.
  bool Convert(const std::string& line) {
    CLineScan scan(line, CLineScan::kFormatted);
    const std::string word = scan.Word();
    if (word.empty()) {
      ++emptyLines_;
      return true;
    }
    if (mismatch_) return Write(line);
    if (word == "TRIGGERS:") return Triggers(scan);
    if (word == "T:") return Trigger(scan);
    if (word == "P:") return Position(scan);
    if (word == "POSITIONS:") return Write(line) && InsertedCells(scan);
    return Write(line);
  }
  bool Mismatch() const { return mismatch_; }

 private:
  // An empty line is written before the next line that is.
  bool Write(const std::string& text) {
    for (; emptyLines_; --emptyLines_) std::fputc('\n', out_);
    std::fprintf(out_, "%s\n", text.c_str());
    return true;
  }
  bool WriteTrigger(int index, uint16_t id, uint16_t fired) {
    return Write("T: " + std::to_string(index) + " " + std::to_string(id) + " " +
                 std::to_string(fired));
  }

  // The list grows by the block's inserts, as long as it has the size each VERLSIZE names.
  bool Triggers(CLineScan& scan) {
    int count = 0;
    if (!scan.Int(&count)) return false;
    for (const Step& step : block_) {
      if (!step.valid) return false;
      if (step.kind == kSaveConvInsert) {
        ++count;
      } else if (step.size != count) {
        mismatch_ = true;
        break;
      }
    }
    return Write("TRIGGERS: " + std::to_string(count));
  }

  // Inserts come before the trigger that has their id now; every later index moves with them.
  bool Trigger(CLineScan& scan) {
    int index = 0;
    uint16_t id = 0, fired = 0;
    if (!scan.Int(&index) || !scan.Short(&id) || !scan.Short(&fired)) return false;
    index += inserted_;
    for (const Step& step : block_) {
      if (step.kind != kSaveConvInsert) continue;
      if (!step.valid) return false;
      if (step.id == id) {
        WriteTrigger(index++, step.id, step.fired);
        ++id;
        ++inserted_;
      } else if (step.id < id) {
        ++id;
      }
    }
    return WriteTrigger(index, id, fired);
  }

  bool Position(CLineScan& scan) {
    int x = 0, y = 0;
    uint16_t id = 0;
    if (!scan.Int(&x) || !scan.Int(&y) || !scan.Short(&id)) return false;
    for (const Step& step : block_) {
      if (step.kind != kSaveConvInsert) continue;
      if (!step.valid) return false;
      if (step.id <= id) ++id;
    }
    return WriteCell(x, y, id);
  }

  bool WriteCell(int x, int y, uint16_t id) {
    return Write("P: " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
  }

  // The save holds cells only of the triggers it knew: those inserted get theirs from the
  // scenario's list, or they could never fire.
  bool InsertedCells(CLineScan& scan) {
    int width = 0, height = 0;
    if (!scan.Int(&width) || !scan.Int(&height)) return true;  // the load refuses the file
    std::unique_ptr<CQMap> cells;
    for (const Step& step : block_) {
      if (step.kind != kSaveConvInsert) continue;
      if (!step.valid) return false;
      if (!cells) cells = LoadListCells(scenario_, listNumber_, width, height);
      if (!cells) return true;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (cells->GetTriggerIDUnchecked(x, y) == step.id && !WriteCell(x, y, step.id))
            return false;
    }
    return true;
  }

  FILE* out_;
  const std::vector<Step>& block_;
  int scenario_;
  uint16_t listNumber_;
  int emptyLines_ = 0;
  int inserted_ = 0;
  bool mismatch_ = false;
};

int Failed(const char* text = nullptr) {
  if (text) PrintLine("ERROR (ConvertTrigSave): %s", text);
  PrintLine("ERROR (ConvertTrigSave): Failed");
  return 0;
}

std::string TrigSavePath(const char* folder, uint16_t listNumber) {
  return std::string(folder) + "\\trigsave" + std::to_string(listNumber) + ".dat";
}

}  // namespace

int ConvertTrigSave(const CSaveConvList& list, const SaveConvFolders& folders, uint16_t listNumber,
                    int* position) {
  const std::vector<Step> block = ReadBlock(list, position);
  const std::string from = TrigSavePath(folders.source, listNumber);
  FilePtr in(AOpenFile(from.c_str(), "r"));
  if (!in) return 1;
  if (!list.CountUsed()) return Failed("No commands defined");
  PrintLine("Converting %s",
            TrigSavePath(folders.shown ? folders.shown : folders.source, listNumber).c_str());
  const std::string to = TrigSavePath(folders.destination, listNumber);
  FilePtr out(AOpenFile(to.c_str(), "w"));
  if (!out) {
    PrintLine("ERROR (ConvertTrigSave): Could not open %s", to.c_str());
    return Failed();
  }
  TrigSaveWriter writer(out.get(), block, folders.scenario, listNumber);
  for (std::string line; ReadFileLine(in.get(), &line);) {
    if (!writer.Convert(line)) {
      out.reset();
      return Failed();
    }
  }
  return writer.Mismatch() ? 2 : 1;
}
