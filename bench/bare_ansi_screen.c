/* The start-up reference: a bare ncursesw program, written in C without any
 * of VYK's code, that draws an ANSI screen file in an 80x25 terminal and waits
 * for a key, as VYK does when it starts at its menu. It understands the
 * sequences a DOS menu screen uses: colours, cursor moves, clears. */
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

/* Loads the art file into memory before curses takes over the terminal, then walks its bytes once.
   Escape sequences change a small drawing state of colours, bold, blink, row and column; printable
   bytes are looked up in the glyph table and drawn with that state. Colour pairs are made at first
   use, with numbers from one shared counter. The picture appears at the final refresh, before the
   wait for a key. */
static const unsigned short kGlyphs[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

/* The ANSI order of the colours. */
static int pairOf[8][8];
/* Pair 0 is curses' fixed default, so numbering starts at 1 and a 0 in a pair table can mean not
   made yet. The bright pairs in main draw on this counter too, which keeps the numbers distinct. */
static int nextPair = 1;

/* Gives the pair number for two colours of 0 to 7, making the pair on first use. Once COLOR_PAIRS
   is reached, a new combination gets 0, the default colours, and drawing goes on. */
static int pair(int foreground, int background) {
  if (!has_colors()) return 0;
  if (pairOf[foreground][background] == 0 && nextPair < COLOR_PAIRS) {
    init_pair((short)nextPair, (short)foreground, (short)background);
    pairOf[foreground][background] = nextPair++;
  }
  return pairOf[foreground][background];
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bare_ansi_screen FILE.ANS\n");
    return 2;
  }
  FILE* file = fopen(argv[1], "rb");
  if (file == NULL) return 1;
  static unsigned char art[1 << 20];
  const size_t size = fread(art, 1, sizeof art, file);
  fclose(file);
  /* The locale has to be set before initscr, or ncursesw can't write the wide glyphs in the
     terminal's encoding. */
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  if (has_colors()) start_color();
  int foreground = 7, background = 0, bold = 0, blink = 0, row = 0, column = 0;
  for (size_t i = 0; i < size && art[i] != 0x1A; ++i) {
    const unsigned char byte = art[i];
    if (byte == 27 && i + 1 < size && art[i + 1] == '[') {
      /* While digits are read, count is the index of the current parameter; it stops at 15 to stay
         inside the array. */
      int parameters[16] = {0}, count = 0;
      i += 2;
      while (i < size && ((art[i] >= '0' && art[i] <= '9') || art[i] == ';')) {
        if (art[i] == ';') {
          if (count < 15) ++count;
        } else {
          parameters[count] = parameters[count] * 10 + (art[i] - '0');
        }
        ++i;
      }
      /* The index becomes a number: ESC[1;33m has 2 parameters, and ESC[m has one, 0, which resets
         colours and attributes. */
      ++count;
      if (i >= size) break;
      switch (art[i]) {
        case 'm':
          for (int k = 0; k < count; ++k) {
            const int p = parameters[k];
            if (p == 0) foreground = 7, background = 0, bold = 0, blink = 0;
            else if (p == 1) bold = 1;
            else if (p == 5) blink = 1;
            else if (p == 22) bold = 0;
            else if (p == 25) blink = 0;
            else if (p >= 30 && p <= 37) foreground = p - 30;
            else if (p >= 40 && p <= 47) background = p - 40;
          }
          break;
        case 'H': case 'f':
          /* Positions in the file start at 1, and a missing or zero one counts as 1: ESC[5;10H
             gives row 4, column 9. */
          row = (parameters[0] > 0 ? parameters[0] : 1) - 1;
          column = (count > 1 && parameters[1] > 0 ? parameters[1] : 1) - 1;
          break;
        case 'A': row -= parameters[0] > 0 ? parameters[0] : 1; break;
        case 'B': row += parameters[0] > 0 ? parameters[0] : 1; break;
        case 'C': column += parameters[0] > 0 ? parameters[0] : 1; break;
        case 'D': column -= parameters[0] > 0 ? parameters[0] : 1; break;
        case 'J': erase(); row = column = 0; break;
        /* Cursor sequences change only row and column, so curses' own cursor has to be moved there
           before clearing. */
        case 'K': move(row, column); clrtoeol(); break;
        default: break;
      }
      /* Moves past an edge stop at it: ESC[99C from column 10 ends at 79. */
      if (row < 0) row = 0;
      if (row > 24) row = 24;
      if (column < 0) column = 0;
      if (column > 79) column = 79;
      continue;
    }
    if (byte == '\r') { column = 0; continue; }
    if (byte == '\n') { if (row < 24) ++row; continue; }
    const wchar_t glyph[2] = {(wchar_t)kGlyphs[byte], 0};
    cchar_t cell;
    attr_t attributes = (bold ? A_BOLD : 0) | (blink ? A_BLINK : 0);
    short colour = (short)pair(foreground, background);
    /* With 16 colours or more, bold is shown as the colour 8 higher, 3 becoming 11, and A_BOLD is
       left out. With fewer, the attribute stands for it. */
    if (has_colors() && COLORS >= 16 && bold) {
      colour = 0;
      attributes = blink ? A_BLINK : 0;
      static int brightPairOf[8][8];
      if (brightPairOf[foreground][background] == 0 && nextPair < COLOR_PAIRS) {
        init_pair((short)nextPair, (short)(foreground + 8), (short)background);
        brightPairOf[foreground][background] = nextPair++;
      }
      colour = (short)brightPairOf[foreground][background];
    }
    setcchar(&cell, glyph, attributes, colour, NULL);
    mvadd_wch(row, column, &cell);
    /* A glyph in column 79 wraps at once. On row 24 nothing scrolls: later glyphs overwrite that
       row from its start. */
    if (++column == 80) {
      column = 0;
      if (row < 24) ++row;
    }
  }
  refresh();
  getch();
  endwin();
  return 0;
}
