#pragma once

#include <httplib.h>

namespace orvanta {

class Faults;

// GET /cgu.html: the terms of use.
void installTermsPage(httplib::Server& server, Faults& faults);

}  // namespace orvanta
