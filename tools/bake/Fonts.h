// The compact set's fonts, cut to the characters that the game can show. The game lays out its texts itself and
// draws each glyph's outline unhinted, so a cut font keeps what it reads of a glyph (the outline, the advance and the
// kerning) and drops the hinting and the tables of layout features.
#pragma once

#include <string>
#include <vector>

#include "bake/Files.h"

namespace pelrook::bake {

// Whether the compact set cuts the file, which the baker copied from a font of the system.
bool IsFont(const std::string& file);

// Each once and in order: the printable characters of ASCII and Latin-1, which the player can type and a downloaded
// table can bring, every character of the texts that the baked folder `baked` holds (the templates, the tables, the
// settings), and every character that the code under `sources` writes, as UTF-8 or as a \u escape.
std::u32string ShownCharacters(const fs::path& baked, const std::vector<fs::path>& sources);

// Writes the font `whole` with the glyphs of those of `characters` that it has, and no others.
void CutFont(const fs::path& whole, const fs::path& cut, const std::u32string& characters);

}  // namespace pelrook::bake
