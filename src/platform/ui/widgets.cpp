/*
 * Finds a widget's rectangle on the screen, and passes a button's click on to the operation it is
 * bound to.
 */
#include "platform/ui/widgets.h"

#include "platform/outside/device.h"
#include "platform/ui/ui.h"

namespace vandrell {

Rect Widget::ScreenRect() const {
    return RectOf(*this, Use<Device>().screenSize, Use<Ui>().bannerMargins);
}

const Operations& Button::Answers() const {
    static const Operations table{On(kClick, &Button::Click)};
    return table;
}

void Button::Click() {
    // Delivering "OnClick" to the button's own object again would call Click without end.
    const bool heardAlready = handler.empty() || (handler == kClick.name && target == Owner());
    if (IsEnabled() && !heardAlready) Deliver(target, handler, argument, Form::Reporting);
}

}  // namespace vandrell
