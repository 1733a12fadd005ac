#include "platform/ui/widgets.h"

namespace vandrell {

const Operations& Button::Answers() const {
    static const Operations table{On(Clicked, &Button::Click)};
    return table;
}

void Button::Click() {
    if (IsEnabled() && !handler.empty()) Deliver(target, handler, argument, Form::Reporting);
}

}  // namespace vandrell
