// The console's hot paths: drawing a whole screen of colour-coded text, and
// interpreting a 32 KB art file through the console device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/art/ansi_conversion.h"
#include "console/colour_text.h"
#include "console/console_device.h"
#include "console/screen.h"

namespace {

constexpr const char* kSelectors = "123456789!@#$%0";

// 25 rows of 80 visible characters, a colour code every 5 characters.
std::vector<std::string> ColourCodedRows() {
  std::vector<std::string> rows;
  for (int row = 0; row < vyk::kScreenRows; ++row) {
    std::string text;
    for (int column = 0; column < vyk::kScreenColumns; ++column) {
      if (column % 5 == 0) {
        text.push_back('`');
        text.push_back(kSelectors[(row + column / 5) % 15]);
      }
      text.push_back(static_cast<char>('A' + (row * 7 + column) % 26));
    }
    if (row == vyk::kScreenRows - 1) text.push_back(';');  // no scroll after the last row
    rows.push_back(text);
  }
  return rows;
}

void BM_RenderFullScreenOfColourCodes(benchmark::State& state) {
  const std::vector<std::string> rows = ColourCodedRows();
  vyk::Screen screen;
  for (auto _ : state) {
    screen.Clear();
    for (const std::string& row : rows) vyk::RenderColourText(screen, row);
    benchmark::DoNotOptimize(screen.CellAt(12, 40));
  }
}
BENCHMARK(BM_RenderFullScreenOfColourCodes);

// Art as the drawing programs write it: colour changes, runs of blocks,
// cursor-forward gaps, rows that wrap at column 80 and CR LF line ends, taller
// than the screen so that it scrolls, then a SUB and a SAUCE record.
std::string GeneratedArt(std::size_t size) {
  std::string art = "\x1b[0m\x1b[2J";
  std::uint32_t n = 12345;
  auto next = [&n] {
    n = n * 1103515245u + 12345u;
    return (n >> 16) & 0x7FFF;
  };
  const char blocks[] = {'\xdb', '\xdc', '\xdf', '\xb0', '\xb1', '\xb2', '\xdd', '\xde'};
  while (art.size() + 160 < size) {
    switch (next() % 8) {
      case 0: art += "\x1b[" + std::to_string(next() % 2) + ";" + std::to_string(30 + next() % 8) + "m"; break;
      case 1: art += "\x1b[" + std::to_string(40 + next() % 8) + "m"; break;
      case 2: art += "\x1b[" + std::to_string(1 + next() % 12) + "C"; break;
      case 3: art += "\r\n"; break;
      default: art.append(1 + next() % 12, blocks[next() % 8]); break;
    }
  }
  art += "\x1a" "SAUCE00";
  art.resize(size, ' ');
  return art;
}

void BM_InterpretArtFile32K(benchmark::State& state) {
  const std::string art = GeneratedArt(32 * 1024);
  vyk::Screen screen;
  vyk::ConsoleDevice device(screen);
  for (auto _ : state) {
    device.Write(art);
    benchmark::DoNotOptimize(screen.CellAt(12, 40));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(art.size()));
}
BENCHMARK(BM_InterpretArtFile32K);

void BM_ConvertAndShowColourCodes(benchmark::State& state) {
  std::string text;
  for (const std::string& row : ColourCodedRows()) text += row + "\r\n";
  vyk::Screen screen;
  vyk::ConsoleDevice device(screen);
  for (auto _ : state) {
    device.Write(vyk::ColourCodesToAnsi(text));
    benchmark::DoNotOptimize(screen.CellAt(12, 40));
  }
}
BENCHMARK(BM_ConvertAndShowColourCodes);

}  // namespace
