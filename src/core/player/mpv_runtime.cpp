#include "mpv_runtime.h"

#include <mpv/client.h>
#include <clocale>

bool MpvRuntime::initialise() {
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* probe = mpv_create();
    if (!probe) return false;
    mpv_set_option_string(probe, "vo", "null");
    mpv_set_option_string(probe, "ao", "null");
    mpv_set_option_string(probe, "terminal", "no");
    const bool ok = mpv_initialize(probe) >= 0;
    mpv_terminate_destroy(probe);
    return ok;
}
