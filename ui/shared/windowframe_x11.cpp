#include "windowframe.h"
#include "x11.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace varnholt {
namespace {

using x11::property;

bool supportedByWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint) {
    const x11::PropertyReply supported =
        property(connection, root, x11::atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, hint) != atoms + count;
}

} // namespace

// Before a window is mapped, only the window manager knows its frame: asked with
// _NET_REQUEST_FRAME_EXTENTS, it writes _NET_FRAME_EXTENTS on the window, soon.
QMargins expectedFrameMargins(QWidget& window) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_connection_t* connection = x11::connection();
    if (!connection)
        return window.windowHandle()->frameMargins(); // another platform, such as offscreen
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = x11::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = x11::atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !supportedByWindowManager(connection, root, request))
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 200ms;
    do {
        const x11::PropertyReply reply = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            const qreal ratio = window.devicePixelRatioF();
            const auto pixels = [ratio](uint32_t device) {
                return static_cast<int>(std::lround(device / ratio));
            };
            // left, right, top, bottom
            return {pixels(sides[0]), pixels(sides[2]), pixels(sides[1]), pixels(sides[3])};
        }
        std::this_thread::sleep_for(1ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

} // namespace varnholt
