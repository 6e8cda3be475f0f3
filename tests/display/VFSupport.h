// Vector frames for the display tests: sets loaded from VFSET.dat text, and
// images read back as rows of colour letters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "display/VFrame.h"
#include "framework/BArray.h"

namespace vftest {

// The text as <dir>\VFSET.dat, loaded with the folder as the image folder.
// Call it with the dir as the working folder.
std::unique_ptr<CVFrameSet> LoadText(const testsupport::TempDir& dir, const std::string& text);

// A black 32-bit image.
std::unique_ptr<CBArray> BlackImage(int width, int height);

// Row 0 first: '.' black, 'W' white, 'R' red, 'G' green, 'B' blue, '?' any other.
std::vector<std::string> Rows(const CBArray& image);

// Saves an image grid made from rows of those letters in the working folder.
void SaveImage(const std::string& name, const std::vector<std::string>& rows);

}  // namespace vftest
