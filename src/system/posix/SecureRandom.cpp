/*
 * Calls getrandom() until the buffer is full, since one call may deliver less than asked or be
 * interrupted by a signal.
 */
#include "SecureRandom.h"

#include <cerrno>
#include <sys/random.h>

bool FillSecureRandom(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // Never wait for the entropy pool on the user-interface thread.
        const ssize_t got = ::getrandom(bytes + done, size - done, GRND_NONBLOCK);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // A pool that is not ready yet (EAGAIN) ends here too.
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}
