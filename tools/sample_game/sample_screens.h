#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vyk::sample {

// VYK.ANS: every key of the main menu with what it does. It clears the
// screen itself, stays inside 80x25, leaves row 25 free for the notice line
// and ends with the cursor above it.
std::string SampleMenuScreen();

// The picture an editor shows before it starts.
struct SamplePicture {
  std::string_view fileName;
  std::string_view title;
  std::string_view subtitle;
};

std::span<const SamplePicture> SamplePictures();
std::string SamplePictureScreen(const SamplePicture& picture);

}  // namespace vyk::sample
