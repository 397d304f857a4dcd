#include "call_message.h"

#include "call_args.h"

#include <algorithm>
#include <cctype>

namespace parcora {
namespace {

constexpr int kMaxDepth = 256;

// A recursive-descent reader for the structure of the message. Strings and
// numbers other than byte values are handed to nlohmann's reader token by token,
// so escapes, UTF-8 checks and number forms stay exactly its own.
class Reader {
public:
    // Lists that are members of an object at nesting depth byte_run_depth (the
    // document itself being depth 0) are read as byte runs where they can be.
    Reader(std::string_view s, int byte_run_depth) : s_(s), byte_run_depth_(byte_run_depth) {}

    bool document(Json& out) {
        if (!value(out, false, 0)) return false;
        skip_ws();
        return at_end() || fail("unexpected text after the value");
    }

    const std::string& error() const { return error_; }

private:
    bool at_end() const { return i_ >= s_.size(); }
    char peek() const { return s_[i_]; }

    void skip_ws() {
        while (!at_end() && (peek() == ' ' || peek() == '\n' || peek() == '\r' || peek() == '\t')) ++i_;
    }

    bool fail(const char* what) {
        if (error_.empty()) error_ = std::string("malformed call message at offset ") + std::to_string(i_) + ": " + what;
        return false;
    }

    bool token(std::size_t start, Json& out) {
        try {
            out = Json::parse(s_.substr(start, i_ - start));
            return true;
        } catch (const Json::exception&) {
            i_ = start;
            return fail("invalid value");
        }
    }

    bool string(Json& out) {
        std::size_t start = i_++;
        while (!at_end() && peek() != '"') i_ += (peek() == '\\') ? 2 : 1;
        if (at_end()) return fail("unterminated string");
        ++i_;
        return token(start, out);
    }

    bool number(Json& out) {
        std::size_t start = i_;
        while (!at_end() && (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '-' || peek() == '+' ||
                             peek() == '.' || peek() == 'e' || peek() == 'E'))
            ++i_;
        if (i_ == start) return fail("unexpected character");
        return token(start, out);
    }

    bool literal(std::string_view word, Json value, Json& out) {
        if (s_.substr(i_, word.size()) != word) return fail("unexpected character");
        i_ += word.size();
        out = std::move(value);
        return true;
    }

    // A non-empty list of plain integers 0 to 255 becomes one byte run. Anything
    // else (another number form, a larger value) leaves the position unchanged,
    // and the list is read as a general array.
    bool byte_run(Json& out) {
        std::size_t j = i_ + 1;
        auto ws = [&] {
            while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\n' || s_[j] == '\r' || s_[j] == '\t')) ++j;
        };
        ws();
        if (j < s_.size() && s_[j] == ']') return false;
        // Sized from the commas up to the first ']', so a long run is held
        // once and not in a doubling buffer beside the message text.
        auto close = s_.find(']', j);
        Bytes bytes;
        if (close != std::string_view::npos) bytes.reserve(std::count(s_.begin() + j, s_.begin() + close, ',') + 1);
        for (;;) {
            ws();
            std::size_t d = j;
            unsigned v = 0;
            while (j < s_.size() && j - d < 4 && s_[j] >= '0' && s_[j] <= '9') v = v * 10 + (s_[j++] - '0');
            std::size_t len = j - d;
            if (len == 0 || len > 3 || v > 255 || (len > 1 && s_[d] == '0')) return false;
            if (j < s_.size() && (s_[j] == '.' || s_[j] == 'e' || s_[j] == 'E')) return false;
            bytes.push_back(static_cast<std::uint8_t>(v));
            ws();
            if (j >= s_.size()) return false;
            if (s_[j] == ']') break;
            if (s_[j] != ',') return false;
            ++j;
        }
        i_ = j + 1;
        out = Json::binary(std::move(bytes));
        return true;
    }

    bool array(Json& out, bool as_bytes, int depth) {
        if (as_bytes && byte_run(out)) return true;
        ++i_;
        out = Json::array();
        skip_ws();
        if (!at_end() && peek() == ']') return ++i_, true;
        for (;;) {
            Json item;
            if (!value(item, false, depth + 1)) return false;
            out.push_back(std::move(item));
            skip_ws();
            if (at_end()) return fail("unterminated array");
            if (peek() == ']') return ++i_, true;
            if (peek() != ',') return fail("expected ',' or ']'");
            ++i_;
        }
    }

    bool object(Json& out, int depth) {
        ++i_;
        out = Json::object();
        skip_ws();
        if (!at_end() && peek() == '}') return ++i_, true;
        for (;;) {
            skip_ws();
            if (at_end() || peek() != '"') return fail("expected a key");
            Json key;
            if (!string(key)) return false;
            skip_ws();
            if (at_end() || peek() != ':') return fail("expected ':'");
            ++i_;
            Json item;
            if (!value(item, true, depth + 1)) return false;
            out[key.get<std::string>()] = std::move(item);
            skip_ws();
            if (at_end()) return fail("unterminated object");
            if (peek() == '}') return ++i_, true;
            if (peek() != ',') return fail("expected ',' or '}'");
            ++i_;
        }
    }

    bool value(Json& out, bool is_member, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        skip_ws();
        if (at_end()) return fail("unexpected end");
        switch (peek()) {
        case '{': return object(out, depth);
        case '[': return array(out, is_member && depth == byte_run_depth_, depth);
        case '"': return string(out);
        case 't': return literal("true", true, out);
        case 'f': return literal("false", false, out);
        case 'n': return literal("null", nullptr, out);
        default: return number(out);
        }
    }

    std::string_view s_;
    int byte_run_depth_;
    std::size_t i_ = 0;
    std::string error_;
};

}  // namespace

std::variant<Json, std::string> read_call_args(std::string_view text) {
    Reader reader(text, 1);
    Json args;
    if (!reader.document(args)) return reader.error();
    return args;
}

std::variant<CallMessage, std::string> read_call_message(std::string_view text) {
    Reader reader(text, 2);
    Json message;
    if (!reader.document(message)) return reader.error();
    if (!message.is_object()) return std::string("malformed call message: not an object");
    auto cmd = message.find("cmd");
    if (cmd == message.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
        return std::string("malformed call message: no command name");
    CallMessage call;
    call.cmd = cmd->get<std::string>();
    auto args = message.find("args");
    // Arguments are looked up by key, so anything but a record counts as none.
    if (args != message.end() && args->is_object()) call.args = std::move(*args);
    return call;
}

std::string byte_list_json(std::span<const std::uint8_t> bytes) {
    // Sized exactly first: for a file read this text is the largest buffer.
    std::size_t size = bytes.empty() ? 2 : bytes.size() + 1;
    for (unsigned b : bytes) size += b < 10 ? 1 : b < 100 ? 2 : 3;
    std::string out(size, ',');
    char* p = out.data();
    *p++ = '[';
    for (unsigned b : bytes) {
        if (b >= 100) *p++ = static_cast<char>('0' + b / 100);
        if (b >= 10) *p++ = static_cast<char>('0' + b / 10 % 10);
        *p++ = static_cast<char>('0' + b % 10);
        ++p;  // the comma (or, after the last value, the place of the bracket)
    }
    out.back() = ']';
    return out;
}

}  // namespace parcora
