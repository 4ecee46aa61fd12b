#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vyk::sample {

// VYK.ANS: VYK's menu screen, with a hint on the keys below it.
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
