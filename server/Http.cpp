/*
 * Turns request text into JSON objects and parameters, and writes JSON and HTML answers onto the
 * HTTP library's response. SendHtml runs its title through HtmlEscape but inserts the body as
 * given, so whoever builds the body escapes the values in it. PublicBase uses the Host header only
 * after PlainHost has accepted it.
 */
#include "server/Http.hpp"

#include "framework/json/Json.hpp"

#include <httplib.h>

namespace server {

fw::JObjectPtr ParseObject(std::string_view text)
{
    fw::JTokenPtr token = fw::JToken::OptParse(text, nullptr);
    return token && token->Type() == fw::JType::Object ? token->AsObject() : nullptr;
}

void SendJson(httplib::Response& res, int status, const fw::JTokenPtr& body)
{
    res.status = status;
    res.set_content(body->ToString(), "application/json; charset=utf-8");
}

// Reads the input one character at a time, so the ampersand of an inserted entity is not escaped a
// second time. Both kinds of quote are covered, so the result also fits inside a quoted attribute.
std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

void SendHtml(httplib::Response& res, int status, const std::string& title, const std::string& body)
{
    res.status = status;
    // Nothing may load except the inline style block; form-action is named because default-src
    // does not cover it.
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    res.set_content("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
            HtmlEscape(title) +
            "</title><style>body{font-family:sans-serif;max-width:40em;margin:2em auto;padding:0 1em;"
            "color:#1f2937;background:#f7f5f0}textarea,input{width:100%;box-sizing:border-box;margin:.3em 0;"
            "padding:.5em}button{padding:.6em 1.4em}</style></head><body><h1>" +
            HtmlEscape(title) + "</h1>" + body + "</body></html>\n",
        "text/html; charset=utf-8");
}

namespace {

// Accepts letters, digits, dots and hyphens, plus the colon and brackets that ports and IPv6
// addresses need: [::1]:8080 passes, while a slash, space or quote fails.
bool PlainHost(const std::string& host)
{
    if (host.empty() || host.size() > 255) {
        return false;
    }
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == ':' || c == '[' || c == ']';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string PublicBase(const std::string& configured, bool tls, const std::string& hostHeader)
{
    if (!configured.empty()) {
        return configured;
    }
    return std::string(tls ? "https://" : "http://") + (PlainHost(hostHeader) ? hostHeader : "127.0.0.1");
}

std::string Param(const httplib::Request& req, const char* name)
{
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

} // namespace server
