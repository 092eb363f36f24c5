#include "sessionbus.h"

// Only Linux desktops reach Qt's accessibility through the session bus.
void AvoidUnansweringSessionBus() {}
