/*
 * Resumes a coroutine through its nesting: the innermost sequence runs first, and when it ends the
 * one around it goes on within the same call.
 */
#include "platform/scene/sequence.h"

namespace vandrell {

bool Sequence::Resume(Pause& next) {
    promise_type& promise = handle_.promise();
    while (true) {
        if (promise.inner.handle_) {
            if (promise.inner.Resume(next)) return true;
            promise.inner = Sequence(Handle{});
        }
        handle_.resume();
        if (handle_.done()) return false;
        if (!promise.inner.handle_) {
            next = promise.pause;
            return true;
        }
    }
}

}  // namespace vandrell
