#pragma once

#include "framework/json/JToken.hpp"

#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace server {

/// Header set by the server when it took a DEFLATE body off the HTTP library's hands
/// (the game sends raw DEFLATE, which the library's own decoder would refuse).
inline constexpr const char* RawDeflateHeader = "X-Sudoku-Raw-Deflate";

/// The body parsed as a JSON object, or null (not JSON, or not an object).
fw::JObjectPtr ParseObject(std::string_view text);
void SendJson(httplib::Response& res, int status, const fw::JTokenPtr& body);
void SendHtml(httplib::Response& res, int status, const std::string& title, const std::string& body);
std::string HtmlEscape(std::string_view text);
/// Where clients fetch what the server hands out by address (advert pictures, patch files):
/// `configured` when set, else the scheme and the request's Host header (when it is a plain
/// host name or address), else the loopback address.
std::string PublicBase(const std::string& configured, bool tls, const std::string& hostHeader);
/// A form or query value, empty when absent.
std::string Param(const httplib::Request& req, const char* name);

} // namespace server
