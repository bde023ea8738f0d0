/*
 * Writes a log line as the whole notice of no internet.
 */
#include "framework/ui/PopupNoInternet.h"

#include "engine/core/Debug.h"

void PopupNoInternet::Show() {
    engine::Debug::Log("popup: no internet");
}
