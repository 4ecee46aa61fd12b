#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/file_slot.h"

namespace vyk::sample {

inline constexpr int kSampleLooksCount = 101;

// Where the sample VORN.OVR keeps looks text k: its length byte, then the
// characters.
extern const std::array<std::uint32_t, kSampleLooksCount> kSampleLooksOffsets;

// Looks text k as the sample holds it; its length is its length byte.
std::string SampleLooksText(int number);

// The byte of the sample VORN.OVR at every offset outside the looks texts.
std::uint8_t OverlayFillerByte(std::uint64_t offset);

// A VORN.OVR of exactly the length of release 3.26a.
Bytes SampleOverlayFile();

}  // namespace vyk::sample
