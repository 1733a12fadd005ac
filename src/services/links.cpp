/*
 * Each behaviour answers its button's click by passing an address to Opener, a web one or a mailto
 * one.
 */
#include "services/links.h"

#include "core/messages.h"
#include "platform/outside/opener.h"

namespace vandrell {

const Operations& OpenURL::Answers() const {
    // Built on the first call and shared by all instances, so it names methods and holds no
    // instance.
    static const Operations table{On(msg::OnClick, &OpenURL::OnClick)};
    return table;
}

void OpenURL::OnClick() {
    Use<Opener>().Open(URLAddress);
}

const Operations& OpenEmailComposer::Answers() const {
    static const Operations table{On(msg::OnClick, &OpenEmailComposer::OnClick)};
    return table;
}

void OpenEmailComposer::OnClick() {
    Use<Opener>().Open("mailto:" + EmailAddress +
                       "?subject=Tell us what you think&body=I <b>really</b> like this App!");
}

}  // namespace vandrell
