#pragma once

#include "twips.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace varnholt {

// A control of a window's design: made in `parent` with `arguments` before the parent, named,
// and at its box of the design, laid out at the window's scale.
template <typename Control, typename... Arguments>
Control* place(QWidget* parent, const QString& name, const TwipsBox& twips, double scale,
               Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(name);
    control->setGeometry(toPixels(twips, scale));
    return control;
}

} // namespace varnholt
