/*
 * Gathers the characters that the game can show and cuts fonts down to them. ShownCharacters
 * starts from the printable ranges, finds the baked texts through the ledger and the code through
 * ListFiles, and feeds each file to AddText, which looks for raw UTF-8 and for escapes. The shared
 * set keeps the result sorted and free of duplicates. The ledger must be in place by then, as an
 * absent one reads as empty and adds no texts. CutFont passes the characters to pyftsubset in a
 * scratch file.
 */
#include "bake/Fonts.h"

#include <set>

#include "bake/Ledger.h"
#include "bake/Process.h"

namespace pelrook::bake {
namespace {

constexpr char32_t Printable[][2] = {{0x20, 0x7E}, {0xA0, 0xFF}};
constexpr const char* SourceExtensions[] = {".cpp", ".h"};

// The characters of UTF-8 text; a byte that starts no character is skipped.
void AddCharacters(std::string_view text, std::set<char32_t>& characters) {
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte matches no case and gives 0.
        const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : byte >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // The mask strips the length bits, 0x1F for two bytes. 0xC3 0xA9 starts as 3, then 3 << 6
        // | 0x29 makes 0xE9.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool isWhole = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            isWhole = isWhole && next >> 6 == 2;
            code = code << 6 | (next & 0x3F);
        }
        if (isWhole) characters.insert(code);
        // After a broken sequence only one byte is passed, so that a character starting inside it
        // is still found.
        i += isWhole ? length : 1;
    }
}

// The characters that \uXXXX and \UXXXXXXXX escapes stand for, as C++ and JSON write them.
void AddEscapes(std::string_view text, std::set<char32_t>& characters) {
    for (size_t at = text.find('\\'); at != text.npos; at = text.find('\\', at + 1)) {
        if (at + 1 >= text.size() || (text[at + 1] != 'u' && text[at + 1] != 'U')) continue;
        const size_t digits = text[at + 1] == 'u' ? 4 : 8;
        const std::string_view hex = text.substr(at + 2, digits);
        // Near the end of the text `hex` comes out short, and the size check then refuses the
        // escape.
        if (hex.size() == digits && hex.find_first_not_of("0123456789abcdefABCDEF") == hex.npos) {
            characters.insert(static_cast<char32_t>(std::stoul(std::string(hex), nullptr, 16)));
        }
    }
}

// The reverse of AddCharacters: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes 0xC3 0xA9.
std::string EncodeUtf8(const std::u32string& characters) {
    std::string text;
    for (const char32_t code : characters) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            text += {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        } else {
            text += {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
                     static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
        }
    }
    return text;
}

void AddText(std::string_view text, std::set<char32_t>& characters) {
    AddCharacters(text, characters);
    AddEscapes(text, characters);
}

}  // namespace

bool IsFont(const std::string& file) {
    return file.starts_with("Fonts/");
}

std::u32string ShownCharacters(const fs::path& baked, const std::vector<fs::path>& sources) {
    std::set<char32_t> characters;
    for (const auto [first, last] : Printable) {
        for (char32_t code = first; code <= last; ++code) characters.insert(code);
    }
    // A set, as several assets may share one file, which is then read once.
    std::set<std::string> texts;
    for (const auto& [name, record] : ReadLedger(baked)) {
        for (const Asset& asset : record.Assets) {
            // Fonts are binary, and their bytes would pass for chance characters.
            if (asset.Section != "sprites" && asset.Section != "clips" && !IsFont(asset.File)) texts.insert(asset.File);
        }
    }
    for (const std::string& file : texts) AddText(ReadFile(baked / file), characters);
    for (const fs::path& folder : sources) {
        for (const char* extension : SourceExtensions) {
            for (const fs::path& file : ListFiles(folder, extension)) AddText(ReadFile(file), characters);
        }
    }
    // Surrogates and the controls are no characters that a text shows.
    std::erase_if(characters, [](char32_t code) { return code < 0x20 || (code >= 0xD800 && code < 0xE000); });
    return {characters.begin(), characters.end()};
}

void CutFont(const fs::path& whole, const fs::path& cut, const std::u32string& characters) {
    const ScratchFolder scratch;
    WriteFile(scratch / "characters.txt", EncodeUtf8(characters));
    // FreeType's kerning is the kern table's, which the cutter would otherwise drop for the layout features' own.
    RunProgram({"pyftsubset", whole.string(), "--text-file=" + (scratch / "characters.txt").string(),
                "--output-file=" + (scratch / "cut").string(), "--no-hinting", "--legacy-kern",
                "--drop-tables+=GSUB,GPOS,GDEF"},
               {whole});
    // Copied out before the scratch folder goes; WriteFile leaves an unchanged font untouched.
    WriteFile(cut, ReadFile(scratch / "cut"));
}

}  // namespace pelrook::bake
