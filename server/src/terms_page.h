#pragma once

#include <httplib.h>

namespace orvanta {

// GET /cgu.html: the terms of use.
void installTermsPage(httplib::Server& server);

}  // namespace orvanta
