// Makes the binary files of the demo scenario: the tile frames (<id>.til,
// 32 x 32 pixels drawn by rule, the same on every build), the view map's
// frames (VM<id>.til, small cells of one colour) and the map grids (<id>.map,
// drawn below as text), the sound set's short sounds (<id>.wav), the notice on
// the village's board as a picture grid (notice.grd) and the village crest as a
// bitmap (art\crest.bmp) and as a picture grid (crest.til).
// Usage: MakeDemoData <DATA1 folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TextMap.h"
#include "framework/BArray.h"
#include "framework/FileOps.h"
#include "platform/Platform.h"

namespace {

constexpr int kSize = 32;

struct Color {
  int r, g, b;
};

// A fixed pseudo-random value 0..255 per pixel and seed.
int Noise(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 0xFF);
}

uint8_t Channel(int value) { return uint8_t(value < 1 ? 1 : value > 255 ? 255 : value); }

class Picture {
 public:
  Picture() {
    if (grid_.Init(kSize, kSize, 4)) grid_.FillBytes(0);
  }
  // y counts from the top; grids keep the bottom row first. A figure's frame
  // replaces the ground's on the map, so figures are drawn on their ground;
  // pure black is see-through only where pictures are laid over others.
  void Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    uint8_t cell[4];
    PackRGB(cell, Channel(c.r), Channel(c.g), Channel(c.b));
    grid_.SetCell(cell, x, kSize - 1 - y);
  }
  void Box(int x1, int y1, int x2, int y2, Color c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, c);
  }
  void Disc(double cx, double cy, double rx, double ry, Color c) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
      }
  }
  // Every pixel: the base colour shifted by up to +-spread.
  void Ground(Color base, int spread, int seed) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        int d = Noise(x, y, seed) * 2 * spread / 255 - spread;
        Set(x, y, {base.r + d, base.g + d, base.b + d});
      }
  }
  bool Save(const std::string& path) const { return grid_.Save(path.c_str()); }

 private:
  CBArray grid_;
};

void Grass(Picture* p) {
  p->Ground({58, 138, 52}, 14, 1);
  for (int i = 0; i < 40; ++i) {  // blades
    int x = Noise(i, 0, 2) % kSize, y = Noise(i, 1, 2) % (kSize - 3);
    for (int k = 0; k < 3; ++k) p->Set(x, y + k, {34, 104, 30});
  }
}

void Wall(Picture* p) {
  p->Box(0, 0, kSize - 1, kSize - 1, {96, 92, 88});  // mortar
  for (int row = 0; row < 4; ++row) {
    int offset = row % 2 ? 8 : 0;
    for (int brick = -1; brick < 3; ++brick) {
      int x1 = brick * 16 + offset, y1 = row * 8;
      for (int y = y1 + 1; y < y1 + 8; ++y)
        for (int x = x1 + 1; x < x1 + 16; ++x) {
          int d = Noise(x, y, 3) / 16;
          p->Set(x, y, {150 + d, 140 + d, 128 + d});
        }
    }
  }
}

// The two frames differ in where the wave crests run.
void Water(Picture* p, int phase) {
  p->Ground({40, 84, 170}, 8, 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      double wave = std::sin((x + phase * 4) * 0.4 + (y / 8) * 2.0);
      if (y % 8 == 3 && wave > 0.5) p->Set(x, y, {150, 190, 235});
    }
}

void Path(Picture* p) {
  p->Ground({176, 148, 100}, 12, 5);
  for (int i = 0; i < 14; ++i)  // pebbles
    p->Disc(Noise(i, 0, 6) % kSize, Noise(i, 1, 6) % kSize, 1.2, 1.0, {132, 120, 104});
}

void Hero(Picture* p) {
  p->Box(12, 22, 14, 29, {60, 48, 96});  // legs
  p->Box(17, 22, 19, 29, {60, 48, 96});
  p->Box(10, 12, 21, 22, {40, 96, 200});  // tunic
  p->Box(7, 13, 9, 20, {232, 190, 150});  // arms
  p->Box(22, 13, 24, 20, {232, 190, 150});
  p->Disc(16, 7, 5, 5, {232, 190, 150});  // head
  p->Box(11, 2, 20, 4, {120, 72, 32});    // hair
  p->Set(14, 7, {30, 30, 60});
  p->Set(18, 7, {30, 30, 60});
}

void Rat(Picture* p) {
  for (int x = 2; x < 10; ++x) p->Set(x, 22 - (x % 3 == 0), {200, 150, 150});  // tail
  p->Disc(16, 20, 8, 5, {122, 98, 76});                                        // body
  p->Disc(25, 17, 4, 3.5, {132, 106, 82});                                     // head
  p->Disc(24, 13, 1.6, 1.6, {200, 150, 150});                                  // ear
  p->Set(27, 16, {220, 30, 30});                                               // eye
  p->Box(11, 25, 12, 27, {100, 80, 62});                                       // feet
  p->Box(20, 25, 21, 27, {100, 80, 62});
}

void Coins(Picture* p) {
  for (const auto& [x, y] : {std::pair{11.0, 20.0}, {20.0, 22.0}, {16.0, 14.0}}) {
    p->Disc(x, y, 5, 3.5, {150, 110, 20});
    p->Disc(x, y - 0.8, 4, 2.6, {236, 196, 60});
  }
}

// A plank door in a stone frame, its knob on the right.
void Door(Picture* p) {
  Wall(p);
  p->Box(7, 4, 24, 31, {70, 44, 24});  // frame
  p->Box(9, 6, 22, 31, {126, 78, 38});
  for (int x = 12; x < 22; x += 4)
    for (int y = 7; y < 31; ++y) p->Set(x, y, {98, 60, 28});  // planks
  p->Box(19, 18, 20, 19, {222, 190, 70});
}

// The village guard: a leather coat, a helmet and a spear held upright.
void Guard(Picture* p) {
  p->Box(12, 22, 14, 29, {70, 56, 40});  // legs
  p->Box(17, 22, 19, 29, {70, 56, 40});
  p->Box(10, 12, 21, 22, {124, 84, 44});  // coat
  p->Box(7, 13, 9, 20, {232, 190, 150});  // arms
  p->Box(22, 13, 24, 20, {232, 190, 150});
  p->Disc(16, 7, 5, 5, {232, 190, 150});  // head
  p->Box(11, 1, 20, 4, {130, 134, 140});  // helmet
  p->Set(14, 7, {30, 30, 60});
  p->Set(18, 7, {30, 30, 60});
  p->Box(26, 2, 26, 30, {110, 74, 40});  // spear shaft
  p->Box(25, 0, 27, 2, {190, 194, 200});
}

// A villager: a stout woman in a long dress and a floured apron, her hair tied up.
void Villager(Picture* p) {
  p->Box(10, 14, 21, 30, {96, 70, 120});    // dress
  p->Box(12, 16, 19, 28, {236, 230, 214});  // apron
  p->Box(7, 15, 9, 22, {232, 190, 150});    // arms
  p->Box(22, 15, 24, 22, {232, 190, 150});
  p->Box(7, 14, 9, 16, {244, 240, 232});  // flour on her sleeves
  p->Box(22, 14, 24, 16, {244, 240, 232});
  p->Disc(16, 8, 5, 5, {232, 190, 150});  // head
  p->Disc(16, 3, 4, 2.5, {120, 80, 40});  // hair
  p->Set(14, 8, {30, 30, 60});
  p->Set(18, 8, {30, 30, 60});
}

// Mara the innkeeper: a wine-red dress under a white shawl, her dark hair in a bun, the inn's
// keys at her belt and a tankard of ale in her hand.
void Mara(Picture* p) {
  p->Box(10, 14, 21, 30, {140, 30, 44});    // dress
  p->Box(10, 12, 21, 16, {236, 232, 220});  // shawl
  p->Box(7, 14, 9, 22, {232, 190, 150});    // arms
  p->Box(22, 14, 24, 20, {232, 190, 150});
  p->Box(12, 20, 19, 21, {60, 40, 30});    // belt
  p->Box(14, 22, 15, 25, {200, 170, 60});  // keys
  p->Disc(16, 8, 5, 5, {232, 190, 150});   // head
  p->Box(11, 3, 20, 5, {50, 34, 28});      // hair
  p->Box(13, 1, 18, 2, {50, 34, 28});      // the bun
  p->Set(14, 8, {30, 30, 60});
  p->Set(18, 8, {30, 30, 60});
  p->Box(24, 16, 28, 23, {200, 160, 60});   // tankard
  p->Box(25, 15, 27, 16, {248, 244, 230});  // froth
  p->Box(29, 18, 29, 21, {170, 130, 40});   // handle
}

// The smith: broad and bald with a black beard, bare arms, a leather apron down to his boots and
// a hammer in his fist.
void Smith(Picture* p) {
  p->Box(12, 24, 14, 30, {50, 44, 40});  // legs
  p->Box(17, 24, 19, 30, {50, 44, 40});
  p->Box(9, 12, 22, 24, {96, 92, 88});    // shirt
  p->Box(11, 13, 20, 28, {120, 78, 40});  // apron
  p->Box(5, 12, 8, 21, {214, 164, 120});  // arms
  p->Box(23, 12, 26, 21, {214, 164, 120});
  p->Disc(16, 6, 5.5, 5, {214, 164, 120});  // head
  p->Disc(14, 3, 1.5, 1, {236, 200, 166});  // the shine of his pate
  p->Box(12, 8, 20, 13, {30, 26, 24});      // beard
  p->Set(14, 6, {30, 30, 60});
  p->Set(18, 6, {30, 30, 60});
  p->Box(27, 7, 28, 22, {110, 74, 40});   // hammer's haft
  p->Box(25, 3, 30, 7, {120, 124, 130});  // its head
}

// Tamsin of the village wall: a green cloak over her mail, a long braid and a spear, so that she
// is told from the hero beside her.
void Tamsin(Picture* p) {
  p->Box(12, 22, 14, 29, {64, 60, 56});  // legs
  p->Box(17, 22, 19, 29, {64, 60, 56});
  p->Box(9, 11, 22, 23, {46, 110, 58});     // cloak
  p->Box(12, 12, 19, 21, {150, 154, 160});  // mail
  p->Box(6, 13, 8, 20, {222, 178, 140});    // arms
  p->Box(23, 13, 25, 20, {222, 178, 140});
  p->Disc(16, 7, 5, 5, {222, 178, 140});  // head
  p->Box(11, 1, 20, 3, {200, 160, 60});   // fair hair
  p->Box(10, 3, 11, 16, {200, 160, 60});  // the braid down her left side
  p->Set(14, 7, {40, 70, 40});
  p->Set(18, 7, {40, 70, 40});
  p->Box(27, 3, 27, 30, {110, 74, 40});  // spear shaft
  p->Box(26, 0, 28, 3, {190, 194, 200});
}

// The mine's warden: a hunched grey hulk on all fours, long pale claws and dim eyes, far bigger
// than a rat.
void MineWarden(Picture* p) {
  p->Disc(15, 17, 12, 8, {96, 96, 100});     // back
  p->Disc(15, 19, 10, 6, {118, 116, 118});   // flank
  p->Disc(25, 20, 5, 4.5, {110, 108, 112});  // head, low
  p->Set(26, 19, {230, 220, 140});           // eyes
  p->Set(28, 19, {230, 220, 140});
  for (int claw = 0; claw < 3; ++claw) {  // fore and hind claws
    p->Box(22 + 2 * claw, 26, 22 + 2 * claw, 29, {226, 222, 210});
    p->Box(6 + 2 * claw, 25, 6 + 2 * claw, 28, {226, 222, 210});
  }
}

// The marsh wisp: a pale glow with a bright core, floating over nothing.
void Wisp(Picture* p) {
  p->Disc(16, 14, 9, 9, {120, 170, 150});
  p->Disc(16, 14, 6, 6, {180, 225, 205});
  p->Disc(16, 14, 3, 3, {245, 255, 250});
  for (int i = 0; i < 6; ++i)  // trailing motes
    p->Set(10 + Noise(i, 0, 12) % 12, 24 + Noise(i, 1, 12) % 6, {160, 210, 190});
}

// A torch: a wrapped wooden haft with a flame on top.
void Torch(Picture* p) {
  p->Box(14, 12, 17, 30, {110, 74, 40});    // haft
  p->Box(13, 10, 18, 14, {170, 150, 110});  // wrapping
  p->Disc(15.5, 6, 4, 5, {236, 120, 30});   // flame
  p->Disc(15.5, 7, 2, 3, {252, 220, 90});
}

// The reed charm: a knot of plaited reeds on a cord.
void ReedCharm(Picture* p) {
  for (int x = 11; x <= 20; ++x) p->Set(x, 6 + (x - 11) / 3, {150, 120, 80});  // cord
  p->Disc(16, 19, 7, 7, {120, 132, 60});
  p->Disc(16, 19, 4, 4, {170, 140, 80});
  p->Disc(16, 19, 1.5, 1.5, {90, 100, 44});
}

// The smithy's dagger: a grey blade with a leather grip and a brass guard, point up.
void Dagger(Picture* p) {
  for (int y = 4; y <= 19; ++y) p->Box(15, y, 16, y, {200, 204, 212});  // blade
  p->Set(15, 3, {220, 224, 230});
  p->Box(11, 20, 20, 21, {200, 170, 60});  // guard
  p->Box(15, 22, 16, 27, {110, 74, 40});   // grip
  p->Box(14, 28, 17, 29, {200, 170, 60});  // pommel
}

// A short bow of yew with its string, drawn upright.
void Bow(Picture* p) {
  for (int y = 3; y <= 28; ++y) {
    const int bend = int(std::lround(6 * std::sin((y - 3) * 3.14159 / 25)));
    p->Box(10 + bend, y, 11 + bend, y, {140, 92, 46});  // the limbs
  }
  for (int y = 3; y <= 28; ++y) p->Set(10, y, {222, 214, 190});  // the string
}

// A sheaf of arrows: three shafts with iron heads and grey fletching.
void Arrows(Picture* p) {
  for (int i = 0; i < 3; ++i) {
    const int x = 11 + 5 * i;
    p->Box(x, 7, x, 26, {150, 110, 66});            // shaft
    p->Box(x - 1, 4, x + 1, 6, {170, 174, 182});    // head
    p->Box(x - 2, 24, x + 2, 28, {200, 200, 196});  // fletching
  }
  p->Box(9, 16, 23, 17, {110, 74, 40});  // the band round the sheaf
}

// A small round buckler with a boss of hammered iron.
void Buckler(Picture* p) {
  p->Disc(16, 16, 12, 12, {110, 110, 118});
  p->Disc(16, 16, 10, 10, {140, 92, 46});
  p->Disc(16, 16, 4, 4, {190, 194, 200});
}

// A leather jerkin: a sleeveless coat laced down the front.
void Jerkin(Picture* p) {
  p->Box(9, 8, 22, 28, {124, 84, 44});  // body
  p->Box(6, 8, 9, 14, {124, 84, 44});   // shoulders
  p->Box(22, 8, 25, 14, {124, 84, 44});
  p->Box(13, 6, 18, 9, {90, 60, 30});                                       // collar
  for (int y = 11; y <= 26; y += 3) p->Box(15, y, 16, y, {222, 190, 120});  // lacing
}

void Sign(Picture* p) {
  p->Box(14, 14, 17, 30, {110, 74, 40});  // post
  p->Box(4, 5, 27, 14, {150, 104, 58});   // board
  for (int y : {8, 11})
    for (int x = 7; x < 25; x += 1 + Noise(x, y, 7) % 2) p->Set(x, y, {70, 44, 24});
}

// An oak chest with iron bands and a lock plate, seen from the front.
void Chest(Picture* p) {
  p->Box(4, 12, 27, 28, {120, 76, 36});  // body
  p->Box(4, 8, 27, 12, {140, 92, 46});   // lid
  for (int y = 8; y <= 28; ++y)
    for (int x = 5; x < 27; x += 5) p->Set(x, y, {96, 60, 28});    // planks
  for (int x : {7, 24}) p->Box(x, 8, x + 1, 28, {110, 110, 118});  // bands
  p->Box(4, 12, 27, 13, {110, 110, 118});
  p->Box(14, 14, 17, 18, {200, 170, 60});  // lock
  p->Set(15, 16, {40, 30, 20});
  p->Set(16, 16, {40, 30, 20});
}

// An iron key lying on its side: the bow on the left, the bit on the right.
void Key(Picture* p) {
  const Color iron{112, 108, 104}, rust{150, 84, 40};
  p->Disc(9, 16, 5, 5, iron);
  p->Disc(9, 16, 2.2, 2.2, {60, 58, 56});  // the bow's hole
  p->Box(13, 15, 27, 17, iron);            // shank
  p->Box(22, 18, 23, 21, iron);            // bit
  p->Box(26, 18, 27, 22, iron);
  p->Set(24, 16, rust);
  p->Set(17, 15, rust);
}

// Swamp: dark, wet ground with pools of standing water and tufts of reed.
void Swamp(Picture* p) {
  p->Ground({74, 92, 50}, 10, 8);
  for (int i = 0; i < 4; ++i)  // pools
    p->Disc(4 + Noise(i, 0, 9) % 24, 4 + Noise(i, 1, 9) % 24, 4.5, 2.5, {58, 82, 92});
  for (int i = 0; i < 9; ++i) {  // reeds
    int x = Noise(i, 2, 9) % kSize, y = 4 + Noise(i, 3, 9) % (kSize - 8);
    for (int k = 0; k < 4; ++k) p->Set(x + (k == 0 && i % 2), y + k, {120, 132, 60});
  }
}

// Reeds: tall stalks with pale seed heads over wet ground, too dense to see past.
void Reeds(Picture* p) {
  p->Ground({52, 70, 60}, 6, 10);
  for (int i = 0; i < 14; ++i) {
    const int x = 1 + Noise(i, 0, 11) % (kSize - 2), top = Noise(i, 1, 11) % 8;
    for (int y = top; y < kSize; ++y) p->Set(x, y, {118 + y * 2, 120 + y, 58});
    p->Box(x - 1, top, x + 1, top + 3, {170, 140, 80});  // the seed head
  }
}

// Stagnant pool: still water under green scum in a rim of mud, marsh gas rising in bubbles.
void StagnantPool(Picture* p) {
  p->Ground({96, 84, 56}, 8, 19);  // the mud
  p->Disc(16, 16, 13.5, 11.5, {60, 86, 60});
  for (int i = 0; i < 12; ++i)  // scum
    p->Disc(7 + Noise(i, 0, 19) % 18, 8 + Noise(i, 1, 19) % 16, 2.5, 1.5, {104, 132, 56});
  for (int i = 0; i < 4; ++i)  // bubbles
    p->Disc(9 + Noise(i, 2, 19) % 14, 9 + Noise(i, 3, 19) % 14, 1.3, 1.3, {170, 176, 128});
}

// The mine entrance: a timbered shaft mouth in the grass, dark below, a ladder's top showing.
void MineEntrance(Picture* p) {
  Grass(p);
  p->Box(5, 6, 26, 27, {92, 62, 34});  // the timber frame
  p->Box(8, 9, 23, 24, {28, 24, 22});  // the shaft
  for (int x : {5, 25}) p->Box(x, 6, x + 1, 27, {122, 84, 46});
  for (int x : {12, 19}) p->Box(x, 9, x, 24, {150, 110, 60});  // the ladder's rails
  for (int y = 11; y < 24; y += 4) p->Box(12, y, 19, y, {150, 110, 60});
}

// A wooden ladder standing on the mine floor.
void Ladder(Picture* p) {
  Path(p);
  for (int x : {9, 21}) p->Box(x, 1, x + 1, 30, {120, 80, 40});  // rails
  for (int y = 4; y < 30; y += 5) p->Box(11, y, 20, y + 1, {150, 104, 56});
}

// The smith's counter: a plank top on a panelled front, seen from above; the front faces north,
// towards the path, where his customers come from.
void Counter(Picture* p) {
  p->Ground({58, 138, 52}, 12, 1);
  // The front and its panels, the top.
  p->Box(1, 4, 30, 17, {118, 76, 38});
  for (int x = 6; x < 30; x += 8) p->Box(x, 6, x + 4, 15, {100, 64, 30});
  p->Box(1, 18, 30, 23, {168, 118, 64});
}

// Still water under a moored boat.
void Lake(Picture* p) { Water(p, 0); }

// The boat: a flat-bottomed punt seen from above, its planks and a pole across the thwarts.
void Boat(Picture* p) {
  p->Disc(16, 16, 7, 14, {112, 72, 36});  // the hull
  p->Disc(16, 16, 5, 12, {150, 104, 58});
  for (int y = 7; y < 26; y += 3) p->Box(12, y, 20, y, {126, 84, 44});  // planks
  p->Box(9, 10, 23, 11, {96, 60, 28});                                  // the pole
}

// The great heron: a grey wading bird, wings folded, its long neck and bill to the north.
void Heron(Picture* p) {
  p->Disc(16, 19, 6, 8, {150, 156, 166});                     // body
  p->Disc(16, 19, 4, 6, {186, 190, 198});                     // folded wings
  p->Box(15, 6, 17, 12, {186, 190, 198});                     // neck
  p->Disc(16, 6, 2.5, 2.5, {206, 208, 214});                  // head
  p->Box(16, 1, 16, 4, {212, 176, 60});                       // bill
  for (int x : {13, 19}) p->Box(x, 26, x, 30, {90, 84, 70});  // legs
}

// The village well: a ring of stones round dark water, seen from above.
void Well(Picture* p) {
  Grass(p);
  p->Disc(16, 16, 13, 13, {140, 132, 124});
  for (int i = 0; i < 10; ++i)  // the stones' joints
    p->Disc(16 + 11 * std::cos(i * 0.628), 16 + 11 * std::sin(i * 0.628), 1.2, 1.2, {100, 94, 88});
  p->Disc(16, 16, 8.5, 8.5, {30, 50, 96});
  p->Disc(13, 13, 2, 1.2, {120, 150, 200});  // a glint on the water
}

// The notice board by the well: a roofed board on two posts with sheets pinned to it.
void NoticeBoard(Picture* p) {
  for (int x : {6, 24}) p->Box(x, 8, x + 1, 30, {110, 74, 40});  // posts
  p->Box(3, 4, 28, 7, {96, 60, 28});                             // roof
  p->Box(5, 8, 26, 22, {150, 104, 58});                          // board
  p->Box(8, 10, 14, 19, {236, 226, 196});                        // sheets
  p->Box(17, 11, 23, 17, {236, 226, 196});
  for (int x : {11, 20}) p->Set(x, 10 + (x > 15), {200, 40, 40});  // pins
}

// The scrying crystal: a pale blue prism on a little stand.
void Crystal(Picture* p) {
  for (int y = 6; y <= 22; ++y) {
    const int half = y < 12 ? y - 5 : 7 - (y - 12) / 2;
    p->Box(16 - half, y, 15 + half, y, {150 + y * 3, 200 + y, 240});
  }
  p->Box(12, 23, 19, 26, {110, 74, 40});  // the stand
  p->Set(14, 10, {250, 255, 255});
}

// The weathered scroll: a roll of yellowed parchment tied with a cord.
void Scroll(Picture* p) {
  p->Box(6, 12, 25, 20, {214, 196, 150});
  p->Disc(6, 16, 3, 4.5, {190, 170, 120});  // the rolled ends
  p->Disc(25, 16, 3, 4.5, {190, 170, 120});
  p->Box(15, 11, 16, 21, {150, 40, 40});  // the cord
  for (int x = 9; x < 23; x += 3) p->Set(x, 14 + Noise(x, 0, 20) % 5, {120, 100, 70});
}

// Planks laid across the lake: boards from shore to shore with the water showing between.
void Planks(Picture* p) {
  Water(p, 0);
  for (int x = 1; x < kSize - 4; x += 7) {
    p->Box(x, 0, x + 5, kSize - 1, {150, 104, 58});
    // The grain.
    for (int y = 0; y < kSize; y += 9) p->Box(x + 1, y + 3, x + 4, y + 3, {112, 74, 36});
    // Nails at both ends.
    p->Set(x + 2, 1, {70, 44, 24});
    p->Set(x + 2, kSize - 2, {70, 44, 24});
  }
}

// A view-map frame: one colour, kViewMapSize pixels a side.
constexpr int kViewMapSize = 4;

bool SaveViewMapFrame(const std::string& path, Color c) {
  CBArray grid;
  uint8_t cell[4];
  return grid.Init(kViewMapSize, kViewMapSize, 4) &&
         grid.FillPattern(PackRGB(cell, Channel(c.r), Channel(c.g), Channel(c.b)), 4) &&
         grid.Save(path.c_str());
}

// Map cells: '.' grass, '#' wall (the mine's rock), '~' water, '=' path (the mine's floor), 'D'
// door, '%' swamp, '|' reeds, 'o' a stagnant pool, 'C' the smith's counter, 'W' the well, 'N'
// the notice board.
const TileLegend kTiles = {{'.', 1},  {'#', 2},  {'~', 3},  {'=', 5},  {'D', 10}, {'%', 17},
                           {'|', 18}, {'o', 19}, {'C', 23}, {'W', 30}, {'N', 34}};

// Brindlemoor: the walled village; its path leaves through the east wall. The gap in the
// north wall of the middle house south of the path holds a locked door (an item of map1.dat),
// and so does the one in its south wall; the room between them holds a scrying crystal. East
// of that house the smith stands behind his counter. The well stands north of the path west of
// the crossroads, the notice board north of it.
// clang-format off
const std::vector<std::string> kBrindlemoor = {
    "########################",
    "#......................#",
    "#.~~~~.....###...###...#",
    "#.~~~~~....D##...D##...#",
    "#..~~~.....=.....=.....#",
    "#........N.=.....=.....#",
    "#..###...W.=.....=.....#",
    "#..###==================",
    "#........=.............#",
    "#..###...=...#.#..###..#",
    "#..###...=...#.#..###..#",
    "#........=......C......#",
    "#...###..=...~.........#",
    "#...###......~~....###.#",
    "#..................###.#",
    "########################",
};

// The old mine: a corridor from the foot of the ladder (1 8) north and east to a chamber. A
// side corridor runs south from it to the foot of the well's rope (4 7), and a side passage
// leaves that corridor eastward at 5 6.
const std::vector<std::string> kOldMine = {
    "############",
    "#######====#",
    "#######====#",
    "#==========#",
    "#=##=##====#",
    "#=##=#######",
    "#=##===#####",
    "#=##=#######",
    "#=##########",
    "############",
};

// The Sedge Marsh: pools, swamp and a causeway east of the village, reed beds beside it.
const std::vector<std::string> kSedgeMarsh = {
    "~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~..~~~.....~~~~...~~~~~",
    "~.%%.~~..~~..~~.%%..~~~~",
    "~..~~.%%...~~~...~~..~~~",
    "~.~~~~..~.....~~.~~~..~~",
    "~..~~..~~~..~.%%..~.%%.~",
    "~..%%||.~..~~~||~...~~.~",
    "=======.....====......~~",
    "~.~~||====.||.~=====..~~",
    "~.~~~.%%.=..~~~~.%.=..~~",
    "~..~~~...===..~~...==.~~",
    "~~%%~~.....=.%%..~~.=.~~",
    "~~~..%%...~===.~~~~.=.~~",
    "~~~~..~~....~=====..=~~~",
    "~~~~~~~~~~..%%%..~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~",
};
// clang-format on

// The zoom maps of the marsh's fights (zoommapdef0.dat). The enemies come in along the top,
// the party along the bottom.
// Map 4: a patch of marsh grass with two pools, where the marsh's creatures are fought. Six rows
// keep the pack, lined up on the second row, inside the view around the party on the fifth.
std::vector<std::string> MarshPatch() {
  // clang-format off
  return {
      "..............",
      "..............",
      "..~~~.....%...",
      ".~~~~~.....~~.",
      "..~~~.....~~~.",
      "...%......~~..",
  };
  // clang-format on
}

// Map 5: the black pool ringed by a causeway, where the wisp is met. Six rows deep, as the marsh
// patch is, so that the wisp on the far side of the pool is in the party's view from the start.
std::vector<std::string> BlackPool() {
  // clang-format off
  return {
      "%%............",
      "..==========..",
      "..=~~~~~~~~=..",
      "..=~~~~~~~~=..",
      "..==========.%",
      "..............",
  };
  // clang-format on
}

// The Sedge Marsh's stagnant pools beside the causeway, where the marsh fever rises: effect 1
// of their tile.
constexpr struct { int x, y; } kMarshPools[] = {{1, 6}, {2, 6}, {1, 8}};

std::vector<std::string> WithMarshPools(std::vector<std::string> rows) {
  for (const auto& pool : kMarshPools) rows[size_t(pool.y)][size_t(pool.x)] = 'o';
  return rows;
}

bool SaveMap(const std::string& path, const std::vector<std::string>& rows) {
  return SaveTextMap(path, rows, kTiles);
}

}  // namespace

// An object's tile is shown in place of the ground's, so a figure carries ground of its own:
// ---- the sound set: 8-bit mono PCM at 8000 Hz, each sound a fraction of a second

constexpr int kSampleRate = 8000;

void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(char((value >> (8 * i)) & 0xFF));
}

// A tone that slides from one pitch to another and fades out; noise mixes in a rustle.
std::string Tone(int ms, double fromHz, double toHz, int noise, int seed) {
  const int count = kSampleRate * ms / 1000;
  std::string samples;
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / count;
    phase += (fromHz + (toHz - fromHz) * t) / kSampleRate;
    const double wave = std::sin(6.283185307179586 * phase) * (100 - noise) +
                        (Noise(i, 0, seed) - 128) * noise / 128.0;
    samples.push_back(char(128 + int(wave * (1.0 - t))));
  }
  return samples;
}

bool SaveWav(const std::string& path, const std::string& samples) {
  std::string file = "RIFF";
  PutLe(&file, uint32_t(36 + samples.size()), 4);
  file += "WAVEfmt ";
  PutLe(&file, 16, 4);
  PutLe(&file, 1, 2);  // PCM
  PutLe(&file, 1, 2);  // mono
  PutLe(&file, kSampleRate, 4);
  PutLe(&file, kSampleRate, 4);  // bytes a second
  PutLe(&file, 1, 2);            // block
  PutLe(&file, 8, 2);            // bits
  file += "data";
  PutLe(&file, uint32_t(samples.size()), 4);
  file += samples;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && written;
}

// ---- the notice on the board: a parchment sheet with lines of writing and a red seal

constexpr int kNoticeWidth = 192, kNoticeHeight = 128;

Color NoticePixel(int x, int y) {
  const Color edge = {150, 120, 70}, parchment = {228, 212, 168}, ink = {70, 50, 30},
              seal = {176, 30, 30};
  if (x < 4 || y < 4 || x >= kNoticeWidth - 4 || y >= kNoticeHeight - 4) return edge;
  const int dx = x - 160, dy = y - 100;
  if (dx * dx + dy * dy <= 100) return seal;
  // Eight lines of writing, each word a run of ink broken where the noise says.
  const int line = (y - 16) / 12;
  if (y >= 16 && line < 8 && (y - 16) % 12 < 3 && x >= 16 && x < 176 - (line % 3) * 20 &&
      Noise(x / 6, line, 30) > 48)
    return ink;
  return parchment;
}

bool SaveNotice(const std::string& path) {
  CBArray grid;
  if (!grid.Init(kNoticeWidth, kNoticeHeight, 4)) return false;
  for (int y = 0; y < kNoticeHeight; ++y)
    for (int x = 0; x < kNoticeWidth; ++x) {
      const Color c = NoticePixel(x, y);
      uint8_t cell[4];
      PackRGB(cell, Channel(c.r), Channel(c.g), Channel(c.b));
      grid.SetCell(cell, x, kNoticeHeight - 1 - y);  // bottom row first
    }
  return grid.Save(path.c_str());
}

// ---- the village crest: a blue shield with a golden reed, bordered in dark gold

constexpr int kCrestWidth = 16, kCrestHeight = 20;

Color CrestPixel(int x, int y) {
  const Color outside = {24, 24, 32}, rim = {120, 92, 30}, field = {36, 70, 160},
              reed = {224, 184, 64};
  // The shield narrows below its middle to a point at the foot.
  const int half = y < 11 ? 8 : 8 - (y - 10) * 8 / 9;
  const int dx = x < 8 ? 7 - x : x - 8;
  if (dx >= half) return outside;
  if (dx == half - 1 || y == 0) return rim;
  const bool stalk = (x == 7 || x == 8) && y >= 3 && y <= 15;
  const bool head = (x >= 6 && x <= 9) && y >= 3 && y <= 6;
  const bool leaves =
      (y == 10 && (x == 5 || x == 6 || x == 9 || x == 10)) || (y == 9 && (x == 4 || x == 11));
  return stalk || head || leaves ? reed : field;
}

// Bottom row first, blue, green, red, 0: the engine's picture cells.
std::vector<uint8_t> CrestCells() {
  std::vector<uint8_t> cells(size_t(kCrestWidth) * kCrestHeight * 4);
  for (int y = 0; y < kCrestHeight; ++y)
    for (int x = 0; x < kCrestWidth; ++x) {
      const Color c = CrestPixel(x, y);
      PackRGB(&cells[(size_t(kCrestHeight - 1 - y) * kCrestWidth + size_t(x)) * 4], Channel(c.r),
              Channel(c.g), Channel(c.b));
    }
  return cells;
}

bool SaveCrest(const std::string& folder) {
  const std::vector<uint8_t> cells = CrestCells();
  const std::string art = folder + "/art";
  if (!plat::IsFolder(art) && !AMakeDir(art.c_str())) return false;
  CBArray grid;
  return plat::SaveBitmapFile(art + "/crest.bmp", cells.data(), kCrestWidth, kCrestHeight) &&
         grid.Init(kCrestWidth, kCrestHeight, 4) && grid.CopyFromBuffer(cells.data()) &&
         grid.Save((folder + "/crest.til").c_str());
}

// grass for the village's people and things, swamp for the marsh's creatures.
template <void (*Ground)(Picture*), void (*Figure)(Picture*)>
void On(Picture* p) {
  Ground(p);
  Figure(p);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeDemoData <DATA1 folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    int id;
    void (*draw)(Picture*);
  } frames[] = {{1, Grass},
                {2, Wall},
                {3, [](Picture* p) { Water(p, 0); }},
                {4, [](Picture* p) { Water(p, 1); }},
                {5, Path},
                {6, On<Grass, Hero>},
                {7, On<Swamp, Rat>},
                {8, On<Grass, Coins>},
                {9, On<Grass, Sign>},
                {10, Door},
                {11, On<Grass, Guard>},
                {12, On<Grass, Torch>},
                {13, On<Lake, Boat>},
                {14, On<Swamp, Wisp>},
                {15, On<Grass, ReedCharm>},
                {16, On<Grass, Chest>},
                {17, Swamp},
                {18, Reeds},
                {19, StagnantPool},
                {20, On<Grass, Key>},
                {21, MineEntrance},
                {22, Ladder},
                {23, Counter},
                {24, On<Grass, Dagger>},
                {25, On<Grass, Bow>},
                {26, On<Grass, Arrows>},
                {27, On<Grass, Buckler>},
                {28, On<Grass, Jerkin>},
                {29, On<Path, Heron>},
                {30, Well},
                {31, On<Grass, Crystal>},
                {32, On<Grass, Scroll>},
                {33, On<Grass, Villager>},
                {34, On<Grass, NoticeBoard>},
                {35, On<Grass, Tamsin>},
                {36, On<Path, MineWarden>},
                {37, On<Grass, Mara>},
                {38, On<Grass, Smith>},
                {45, Planks}};
  for (const auto& f : frames) {
    const std::string path = folder + "/" + std::to_string(f.id) + ".til";
    Picture picture;
    f.draw(&picture);
    if (!picture.Save(path)) {
      std::fprintf(stderr, "MakeDemoData: could not write %s\n", path.c_str());
      return 1;
    }
  }
  // The kinds of ground in the colours of their overhead frames, and the party in red.
  const struct {
    int id;
    Color color;
  } viewMapFrames[] = {{1, {58, 138, 52}},   {2, {150, 140, 128}}, {3, {40, 84, 170}},
                       {4, {176, 148, 100}}, {5, {126, 78, 38}},   {6, {236, 36, 36}},
                       {7, {74, 92, 50}},    {8, {150, 136, 72}}};
  for (const auto& f : viewMapFrames) {
    const std::string path = folder + "/VM" + std::to_string(f.id) + ".til";
    if (!SaveViewMapFrame(path, f.color)) {
      std::fprintf(stderr, "MakeDemoData: could not write %s\n", path.c_str());
      return 1;
    }
  }
  const std::vector<std::string> sedgeMarsh = WithMarshPools(kSedgeMarsh);
  const struct {
    int id;
    const std::vector<std::string>& rows;
  } maps[] = {{1, kBrindlemoor}, {2, sedgeMarsh}, {3, kOldMine}};
  for (const auto& m : maps) {
    const std::string path = folder + "/" + std::to_string(m.id) + ".map";
    if (!SaveMap(path, m.rows)) {
      std::fprintf(stderr, "MakeDemoData: could not write %s\n", path.c_str());
      return 1;
    }
  }
  const struct {
    int id;
    std::vector<std::string> (*rows)();
  } zoomMaps[] = {{4, MarshPatch}, {5, BlackPool}};
  for (const auto& m : zoomMaps) {
    const std::string path = folder + "/" + std::to_string(m.id) + ".map";
    if (!SaveMap(path, m.rows())) {
      std::fprintf(stderr, "MakeDemoData: could not write %s\n", path.c_str());
      return 1;
    }
  }
  // SSET.dat's sounds: 1 a spell, 2 a step, 3 a bump against what blocks, 4 a hit. A step ends
  // within a key's repeat.
  const struct {
    int id;
    std::string samples;
  } sounds[] = {{1, Tone(240, 520, 1040, 10, 1)},
                {2, Tone(40, 90, 70, 70, 2)},
                {3, Tone(70, 140, 60, 30, 3)},
                {4, Tone(90, 220, 110, 60, 4)}};
  for (const auto& sound : sounds) {
    const std::string path = folder + "/" + std::to_string(sound.id) + ".wav";
    if (!SaveWav(path, sound.samples)) {
      std::fprintf(stderr, "MakeDemoData: could not write %s\n", path.c_str());
      return 1;
    }
  }
  // The squelch of the marsh pools, which script55.dat puts in place of the step sound while the
  // water glows: a soft, low burble, as short as the step so that held keys don't pile it up.
  if (!SaveWav(folder + "/squelch.wav", Tone(40, 75, 40, 45, 5))) {
    std::fprintf(stderr, "MakeDemoData: could not write squelch.wav\n");
    return 1;
  }
  if (!SaveNotice(folder + "/notice.grd")) {
    std::fprintf(stderr, "MakeDemoData: could not write the notice\n");
    return 1;
  }
  if (!SaveCrest(folder)) {
    std::fprintf(stderr, "MakeDemoData: could not write the crest\n");
    return 1;
  }
  return 0;
}
