#pragma once

#include <cstdint>
#include <string>

#include "platform/files/file_slot.h"

namespace vyk::sample {

// Looks text k (0-100) as the sample holds it at kLooksTextOffsets[k]; its
// length is its length byte.
std::string SampleLooksText(int number);

// The byte of the sample VORN.OVR at every offset outside the looks texts.
std::uint8_t OverlayFillerByte(std::uint64_t offset);

// A VORN.OVR of exactly the length of release 3.26a.
Bytes SampleOverlayFile();

}  // namespace vyk::sample
