// Built by a test alone: a control name missing from the design's table must not compile. The
// test defines which table's name is mistyped; with neither, the names are right.
#include "ui/about/aboutlayout.h"
#include "ui/main/layout.h"

namespace varnholt {

// Not constant expressions themselves, as where the windows place their controls.
TwipsBox okButton() {
#if defined(VARNHOLT_MISTYPE_ABOUT)
    return aboutlayout::box("cmdOk");
#else
    return aboutlayout::box("cmdOK");
#endif
}

int calculateLeft() {
#if defined(VARNHOLT_MISTYPE_MAIN)
    return layout::TopLevelName("Comand1")->twips.left;
#else
    return layout::TopLevelName("Command1")->twips.left;
#endif
}

} // namespace varnholt
