#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The one table of the theme's colours, each key with its dark and its light colour (ARGB), and
// the checked name of a key: a key written in the code is looked up in the table while it
// compiles, so a misspelt one stops the build instead of painting black.
namespace ColorKeys {

struct Entry {
    std::string_view key;
    std::uint32_t dark;
    std::uint32_t light;
};

// clang-format off
inline constexpr Entry kTable[] = {
    {"COLOR_1E1F22_FFFFFF", 0xFF1E1F22, 0xFFFFFFFF},
    {"COLOR_FFFFFF_2222222", 0xFFFFFFFF, 0xFF222222},
    {"COLOR_1E1F22_F7F9FB", 0xFF1E1F22, 0xFFF7F9FB},
    {"COLOR_111111_EAEEF0", 0xFF111111, 0xFFEAEEF0},
    {"COLOR_2A2E34_EAEEF0", 0xFF2A2E34, 0xFFEAEEF0},
    {"COLOR_67737D_ADB5BE", 0xFF67737D, 0xFFADB5BE},
    {"COLOR_2A2E34_F7F9FB", 0xFF2A2E34, 0xFFF7F9FB},
    {"COLOR_A0ABB5_7A8590", 0xFFA0ABB5, 0xFF7A8590},
    {"COLOR_F4B019_DD8A06", 0xFFF4B019, 0xFFDD8A06},
    {"COLOR_111111_EEF1F3", 0xFF111111, 0xFFEEF1F3},
    {"COLOR_C5CDD8_888888", 0xFFC5CDD8, 0xFF888888},
    {"COLOR_2A2E34_F1F6FB", 0xFF2A2E34, 0xFFF1F6FB},
    {"COLOR_111111_F1F3F4", 0xFF111111, 0xFFF1F3F4},
    {"COLOR_283139_EFF6FC", 0xFF283139, 0xFFEFF6FC},
    {"COLOR_3D5573_CFE3EB", 0xFF3D5573, 0xFFCFE3EB},
    {"COLOR_2A2E34_DDE1E6", 0xFF2A2E34, 0xFFDDE1E6},
    {"COLOR_393F48_E3EDF5", 0xFF393F48, 0xFFE3EDF5},
    {"COLOR_67737D_8D9CAC", 0xFF67737D, 0xFF8D9CAC},
    {"COLOR_3A3529_F9F0E5", 0xFF3A3529, 0xFFF9F0E5},
    {"COLOR_FB5B51_E14137", 0xFFFB5B51, 0xFFE14137},
    {"COLOR_8D9CAC_666666", 0xFF8D9CAC, 0xFF666666},
    {"COLOR_D4E8FF_212326", 0xFFD4E8FF, 0xFF212326},
    {"COLOR_EEEEEE_555555", 0xFFEEEEEE, 0xFF555555},
    {"COLOR_FFB535_F4B019", 0xFFFFB535, 0xFFF4B019},
    {"COLOR_FFFFFF_67737D", 0xFFFFFFFF, 0xFF67737D},
    {"#COLOR_393F48_FFF6E2", 0xFF393F48, 0xFFFFF6E2},
    {"#COLOR_111111_F9F0E5", 0xFF111111, 0xFFF9F0E5},
    {"#COLOR_292623_FDF8F2", 0xFF292623, 0xFFFDF8F2},
    {"COLOR_8D9CAC_555555", 0xFF8D9CAC, 0xFF555555},
    {"#COLOR_5C5034_EDD5A1", 0xFF5C5034, 0xFFEDD5A1},
    {"#COLOR_284B66_C9E0F6", 0xFF284B66, 0xFFC9E0F6},
    {"#COLOR_7C3C38_F7DBDA", 0xFF7C3C38, 0xFFF7DBDA},
    {"#COLOR_C5CDD8_222222", 0xFFC5CDD8, 0xFF222222},
    {"#COLOR_FFFFFF_222222", 0xFFFFFFFF, 0xFF222222},
    {"#COLOR_2A2E34_F9F0E5", 0xFF2A2E34, 0xFFF9F0E5},
    {"COLOR_FFFFFF_555555", 0xFFFFFFFF, 0xFF555555},
    {"COLOR_A1ADBA_818B95", 0xFFA1ADBA, 0xFF818B95},
    {"#COLOR_C5CDD8_555555", 0xFFC5CDD8, 0xFF555555},
    {"COLOR_292D32_EEF1F3", 0xFF292D32, 0xFFEEF1F3},
    {"COLOR_EEEEEE_222222", 0xFFEEEEEE, 0xFF222222},
    {"COLOR_1E6FAF_2992E4", 0xFF1E6FAF, 0xFF2992E4},
    {"COLOR_323436_B9B9B9", 0xFF323436, 0xFFB9B9B9},
    {"#COLOR_F4B019_F2BE49", 0xFFF4B019, 0xFFF2BE49},
    {"#COLOR_FCBD31_DD8A06", 0xFFFCBD31, 0xFFDD8A06},
    {"#COLOR_67737D_A5ADB5", 0xFF67737D, 0xFFA5ADB5},
    {"#COLOR_4F535A_B9B9B9", 0xFF4F535A, 0xFFB9B9B9},
    {"#COLOR_323436_DCDCDC", 0xFF323436, 0xFFDCDCDC},
    {"#COLOR_34393F_AAADB3", 0xFF34393F, 0xFFAAADB3},
    {"#COLOR_4F535A_EEF1F3", 0xFF4F535A, 0xFFEEF1F3},
    {"#COLOR_2A2E34_EEF1F3", 0xFF2A2E34, 0xFFEEF1F3},
};
// clang-format on

inline constexpr int kCount = int(std::size(kTable));

// Never defined: reached only while compiling a key that the table lacks, where it stops the build
// with its name in the message.
void notAKeyOfTheColourTable();

consteval int indexOf(std::string_view name)
{
    for (int i = 0; i < kCount; ++i) {
        if (kTable[i].key == name)
            return i;
    }
    notAKeyOfTheColourTable();
    return -1;
}

}  // namespace ColorKeys

// A key of the colour table, checked when the code compiles: `ColorKey("COLOR_2A2E34_DDE1E6")`
// builds, `ColorKey("COLOR_2A2E34_DDE1E7")` does not. The leading "#" is part of a key.
class ColorKey final {
public:
    template <std::size_t N>
    consteval ColorKey(const char (&name)[N]) : m_index(ColorKeys::indexOf(std::string_view(name, N - 1)))
    {
    }

    constexpr int index() const { return m_index; }
    constexpr std::string_view name() const { return ColorKeys::kTable[m_index].key; }
    constexpr bool operator==(const ColorKey&) const = default;

    // The key of the table at `index` (0 to ColorKeys::kCount - 1), for code that walks the table.
    static constexpr ColorKey at(int index) { return ColorKey(index, 0); }

private:
    constexpr ColorKey(int index, int) : m_index(index) {}

    int m_index;
};
