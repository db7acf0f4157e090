#pragma once

#include <string>
#include <string_view>

namespace orvanta {

std::string escapeHtml(std::string_view text);

// A whole French page in the service's dark style; body is already-escaped HTML.
std::string htmlPage(std::string_view title, std::string_view body);

// 2500 -> "2500 FCFA"; amounts are shown rounded to the franc.
std::string formatFcfa(double amount);

}  // namespace orvanta
