#pragma once

#include <xcb/xcb.h>

namespace varnholt::x11 {

// The application's X connection, or null on another platform (such as offscreen).
xcb_connection_t* connection();

// The atom of this name, or XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

} // namespace varnholt::x11
