/*
 * Copies the catalogue's rated flows into the caller's table by row.
 */
#include "catalogue.h"

namespace varnholt {

void fillRatedFlowTable(RatedFlowTable& table) {
    for (const Fixture& fixture : fixtureCatalogue)
        table[fixture.row] = fixture.ratedFlowLps;
}

} // namespace varnholt
