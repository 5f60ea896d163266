#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace varnholt::x11 {

// The application's X connection, or null on another platform (such as offscreen).
xcb_connection_t* connection();

// The atom of this name, or XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>;

// A window's property of this type, up to `length` 32-bit units; null where it cannot be read.
PropertyReply property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                       xcb_atom_t type, uint32_t length);

} // namespace varnholt::x11
