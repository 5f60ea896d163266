// Prints where the controls of both windows lie, one line each: window, control, left, top,
// width and height in pixels of the window's client area at scale 1, as the windows place them
// from their layout tables (a control in a frame at the frame's place plus its own). The setup
// test clicks where this says, so a changed table moves its clicks too.
#include "ui/about/aboutlayout.h"
#include "ui/main/layout.h"

#include <cstdio>
#include <string_view>

namespace {

using varnholt::toPixels;
using varnholt::TwipsBox;

// A control of the window at LEFT, TOP (a frame's place); NAME, then INDEX where it has one.
void print(const char* window, std::string_view name, const TwipsBox& box, int index = -1,
           int left = 0, int top = 0) {
    std::printf("%s %.*s", window, static_cast<int>(name.size()), name.data());
    if (index >= 0)
        std::printf("%d", index);
    std::printf(" %d %d %d %d\n", left + toPixels(box.left), top + toPixels(box.top),
                toPixels(box.width), toPixels(box.height));
}

TwipsBox topLevel(std::string_view name) {
    for (const auto& control : varnholt::layout::topLevelControls) {
        if (control.name == name)
            return control.twips;
    }
    return {};
}

} // namespace

int main() {
    namespace layout = varnholt::layout;
    for (const auto& control : layout::topLevelControls)
        print("qarn", control.name, control.twips);

    const TwipsBox frame1 = topLevel("Frame1");
    for (std::size_t i = 0; i < layout::optionBoxes.size(); ++i)
        print("qarn", "Option", layout::optionBoxes[i], static_cast<int>(i) + 1,
              toPixels(frame1.left), toPixels(frame1.top));

    const TwipsBox frame2 = topLevel("Frame2");
    for (int row = 0; row < varnholt::fixtureCount; ++row) {
        const layout::Cell cell = layout::cellTwips(row);
        for (const auto& [name, box] :
             {std::pair{"Check1_", cell.check}, std::pair{"xishu_", cell.coefficient},
              std::pair{"shulih_", cell.quantity}})
            print("qarn", name, box, row, toPixels(frame2.left), toPixels(frame2.top));
    }

    for (const auto& control : varnholt::aboutlayout::controls)
        print("frmAbout", control.name, control.twips);
}
