// A small picture the window shows until the title screen exists.
#pragma once

#include <cstdint>

constexpr int kTestPictureWidth = 16, kTestPictureHeight = 12, kTestPictureScale = 8;
// The colour (0x00RRGGBB) of the picture's cell, x from the left, y from the top.
uint32_t TestPictureColor(int x, int y);
void ShowTestPicture();
