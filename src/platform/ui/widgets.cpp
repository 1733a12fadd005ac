#include "platform/ui/widgets.h"

#include <utility>

#include "platform/outside/device.h"
#include "platform/ui/ui.h"

namespace vandrell {

Rect Widget::ScreenRect() const {
    return RectOf(*this, Use<Device>().screenSize, Use<Ui>().bannerMargins);
}

const Operations& Button::Answers() const {
    static const Operations table{On("OnClick", &Button::Click)};
    return table;
}

void Button::Click() {
    // A button may be bound to "OnClick" of its own object, and then hears that message itself.
    if (!IsEnabled() || handler.empty() || std::exchange(clicking_, true)) return;
    Deliver(target, handler, argument, Form::Reporting);
    clicking_ = false;
}

}  // namespace vandrell
