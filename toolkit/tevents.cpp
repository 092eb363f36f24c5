#include "tevents.h"

#include "tapplication.h"

void DeliverEvent(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        TApplication::HandleException(std::current_exception());
    }
}
