// Asks the X server for the keyboard as another client would, to see from
// outside whether a program holds it.
// Usage: x_hold_keyboard probe   prints "free" (the keyboard could be taken and
//                                is given back at once) or "taken"
//        x_hold_keyboard hold    takes it, prints "held", keeps it until
//                                standard input ends (as a window manager's
//                                open menu does); "taken" when it cannot
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    const bool hold = argc == 2 && std::strcmp(argv[1], "hold") == 0;
    if (argc != 2 || (!hold && std::strcmp(argv[1], "probe") != 0)) {
        std::fprintf(stderr, "usage: x_hold_keyboard probe|hold\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x_hold_keyboard: no X display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_grab_keyboard_reply_t *reply = xcb_grab_keyboard_reply(
        connection,
        xcb_grab_keyboard(connection, 0, screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool got = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    std::printf("%s\n", got ? (hold ? "held" : "free") : "taken");
    std::fflush(stdout);
    if (got && hold) {
        char buffer[64];
        while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
    }
    xcb_disconnect(connection);
    return 0;
}
