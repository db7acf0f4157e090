/*
 * Builds the HTML that the payment pages send. escapeHtml turns the five markup characters into
 * entities, and formatFcfa renders a rounded amount with its currency suffix. htmlPage wraps a
 * body in a fixed French document with inline dark styles. htmlPage escapes only the title and
 * inserts the body verbatim, so callers escape their own text before passing it in.
 */
#include "html.h"

#include <cmath>

namespace orvanta {

std::string escapeHtml(std::string_view text) {
    std::string out;
    // Reserving the input length covers text with nothing to escape; each escape makes the output
    // longer, so such text can still reallocate.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // The single quote is escaped too, so the result can sit inside a single-quoted
            // attribute value without closing it.
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string formatFcfa(double amount) {
    // llround rounds halves away from zero before the cast: 2499.5 gives "2500 FCFA" and -0.5
    // gives "-1 FCFA".
    return std::to_string(static_cast<long long>(std::llround(amount))) + " FCFA";
}

std::string htmlPage(std::string_view title, std::string_view body) {
    std::string page = R"(<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";
    page += escapeHtml(title);
    page += R"(</title>
<style>
  :root { color-scheme: dark; }
  * { box-sizing: border-box; }
  button, select { font-family: inherit; }
  body { margin: 0; background: #141414; color: #f2f2f2;
         font: 16px/1.5 "DejaVu Sans", "Segoe UI", Roboto, Arial, sans-serif; }
  header { padding: 18px 24px; border-bottom: 1px solid #2a2a2a; }
  header .logo { color: #E50914; font-weight: 800; letter-spacing: 3px; font-size: 22px; }
  main { max-width: 640px; margin: 32px auto; padding: 0 20px 40px; }
  h1 { font-size: 26px; margin: 0 0 18px; }
  h2 { font-size: 19px; margin: 28px 0 8px; color: #ffffff; }
  .card { background: #1f1f1f; border: 1px solid #2c2c2c; border-radius: 12px; padding: 20px 22px; }
  dl { display: grid; grid-template-columns: max-content 1fr; gap: 10px 18px; margin: 0; }
  dt { color: #a3a3a3; }
  dd { margin: 0; font-weight: 600; }
  .total { font-size: 22px; color: #ffffff; }
  label { display: block; color: #a3a3a3; margin: 22px 0 8px; }
  select { width: 100%; padding: 12px; border-radius: 8px; border: 1px solid #3a3a3a;
           background: #262626; color: #f2f2f2; font-size: 16px; }
  .actions { display: flex; gap: 12px; margin-top: 26px; }
  button, .button { flex: 1; padding: 14px 18px; border-radius: 8px; font-size: 17px;
           font-weight: 700; cursor: pointer; text-align: center; text-decoration: none; }
  .pay { background: #E50914; color: #ffffff; border: none; }
  .pay:hover { background: #f6121d; }
  .cancel { background: transparent; color: #e0e0e0; border: 1px solid #555555; }
  .notice { color: #a3a3a3; font-size: 14px; margin-top: 18px; }
  .ok { color: #46d369; }
  .ko { color: #ff6b6b; }
  p { color: #d6d6d6; }
  a { color: #E50914; }
</style>
</head>
<body>
<header><span class="logo">ORVANTA</span></header>
<main>
)";
    // The body is appended as is, with no escaping, and the closing tags that follow match the
    // main and body opened above.
    page += body;
    page += "\n</main>\n</body>\n</html>\n";
    return page;
}

}  // namespace orvanta
