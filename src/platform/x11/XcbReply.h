#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// xcb hands replies, errors and lists over to be freed with free().
struct TXcbFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <class T> using TXcbReply = std::unique_ptr<T, TXcbFree>;

// The atom of name, or XCB_ATOM_NONE when the server does not answer.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
