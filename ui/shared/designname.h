#pragma once

#include <cstddef>
#include <string_view>

namespace varnholt {

// Called only where a name is missing from its table, so that the lookup is then no constant
// expression: the compiler names this function in its error.
void noControlOfThisNameInTheDesign();

// The row of a design table (an array of rows with a `name`) that a string literal names,
// found while compiling: a mistyped name does not build, rather than give an empty box or
// undefined behaviour when the window is made.
template <const auto& table> class DesignName {
public:
    consteval DesignName(const char* name)
        : m_index(indexOf(name)) {}

    constexpr const auto& operator*() const { return table[m_index]; }
    constexpr const auto* operator->() const { return &table[m_index]; }

private:
    static consteval std::size_t indexOf(std::string_view name) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].name == name)
                return i;
        }
        noControlOfThisNameInTheDesign();
        return 0;
    }

    std::size_t m_index;
};

} // namespace varnholt
