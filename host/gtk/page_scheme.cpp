/*
 * Answers the web view's requests for page files from memory. register_page_scheme ties the scheme
 * to answer_request, so it must run on the context before the first page load. Each request then
 * ends either in a not-found error or in a 200 response that streams the file's bytes.
 */
#include "gtk/page_scheme.h"

#include <string>

#include "config/page_files.h"
#include "gtk/navigation_policy.h"
#include "gtk/main_thread.h"

namespace parcora {
namespace {

void answer_request(WebKitURISchemeRequest* request, gpointer) {
    expect_main_thread("a request for a page file");
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    std::string_view content_type;
    // A foreign origin, a null address or path and an unknown file all give an empty content, and
    // so the same error.
    auto content = is_page_origin(uri ? uri : "") && path ? read_page_file(path, &content_type) : std::nullopt;
    if (!content) {
        GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s not found", path ? path : "");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // The decoded bytes go out as they are kept, without a copy; no policy or
    // script is added to the page.
    GBytes* bytes = g_bytes_new_static(content->data(), content->size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
    // The media type alone; the full type with its charset goes into the header.
    const std::string full_type(content_type);
    // "text/html; charset=utf-8" has its semicolon at 9, which leaves "text/html"; without a
    // semicolon, find gives npos and the whole text stays.
    webkit_uri_scheme_response_set_content_type(response, full_type.substr(0, full_type.find(';')).c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(headers, "Content-Type", full_type.c_str());
    // The response takes over headers, so they are not released here.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_request_finish_with_response(request, response);
    // WebKit holds the response, which holds the stream, which holds the bytes; only the local
    // references end here.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

}  // namespace

void register_page_scheme(WebKitWebContext* context) {
    expect_main_thread("register_page_scheme");
    const std::string scheme(page_scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer_request, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Without this WebKit would not count the page as a secure context, which some web features
    // require.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace parcora
