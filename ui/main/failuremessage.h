#pragma once

#include <QString>

namespace varnholt {

struct CalculationFailure;

// The user's message for a failed calculation. textFound is the failing field's text;
// rowDisabled tells a tick left over from an earlier building kind from a mistyped field.
QString failureMessage(const CalculationFailure& failure, const QString& textFound,
                       bool rowDisabled);

} // namespace varnholt
