#include "file_commands.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "path_checks.h"
#include "user_folders.h"
#include "written_files.h"

namespace parcora {
namespace {

// The parent of a path: the text before its last "/" (collapsing a run of
// them), "" for a bare file name, "/" for a file directly under the root.
std::string parent_of(const std::string& path) {
    auto cut = path.rfind('/');
    if (cut == std::string::npos) return {};
    while (cut > 0 && path[cut - 1] == '/') --cut;
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

Result<Unit> write_all(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return AppError::io_errno(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return Unit{};
}

// The file that a write to path writes: a symbolic link is followed to what
// it points to, also when that does not exist yet, as opening the path for
// writing would; the link itself stays. A link that names no file in an
// existing folder fails later as that open would, and a loop of links here.
Result<std::string> write_target(const std::string& path) {
    std::string target = path;
    for (int links = 0; links < 40; ++links) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        char to[PATH_MAX];
        ssize_t n = ::readlink(target.c_str(), to, sizeof to);
        if (n < 0) return AppError::io_errno(errno);
        if (static_cast<std::size_t>(n) == sizeof to) return AppError::io_errno(ENAMETOOLONG);
        std::string next(to, static_cast<std::size_t>(n));
        // A relative link is read from the folder that holds it.
        auto cut = target.rfind('/');
        target = next.starts_with('/') || cut == std::string::npos ? next : target.substr(0, cut + 1) + next;
    }
    return AppError::io_errno(ELOOP);
}

// Ten letters and digits for a temporary file's name: random where the system
// gives random bytes, and different from every earlier name of this run.
std::string unique_suffix() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t r = 0;
    if (::getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r)) r = 0;
    r ^= counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    for (int i = 0; i < 10; ++i, r /= 62) out += kChars[r % 62];
    return out;
}

}  // namespace

Result<Unit> create_folders(const std::string& folder) {
    if (folder.empty() || ::mkdir(folder.c_str(), 0777) == 0) return Unit{};
    int err = errno;
    if (err == ENOENT) {
        std::string parent = parent_of(folder);
        if (!parent.empty() && parent != folder) {
            auto made = create_folders(parent);
            if (!made) return made;
            if (::mkdir(folder.c_str(), 0777) == 0) return Unit{};
            err = errno;
        }
    }
    if (is_folder(folder)) return Unit{};
    return AppError::io_errno(err);
}

namespace {

// A temporary file beside the target, removed again unless it was moved into
// place. It is created with the mode the target is to have: a new file gets
// 0666 less the umask, which the system applies on creation, and an existing
// target keeps its own mode. The umask is never read or changed: it belongs to
// the whole process, and other threads create files meanwhile.
class TempFile {
public:
    explicit TempFile(const std::string& target) {
        auto cut = target.rfind('/');
        std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
        std::string name = target.substr(folder.size());
        const std::string stem = folder + "." + name.substr(0, NAME_MAX - 24) + ".parcora-";
        struct stat st;
        if (::stat(target.c_str(), &st) == 0) kept_mode_ = st.st_mode & 07777;
        for (int tries = 0; tries < 100; ++tries) {
            path_ = stem + unique_suffix();
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kept_mode_.value_or(0666));
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) error_ = errno;
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (error_ == 0 && !placed_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }

    // Makes the content durable and moves the file over the target.
    Result<Unit> place(const std::string& target) {
        // The system took the umask off the kept mode on creation.
        if (kept_mode_ && ::fchmod(fd_, *kept_mode_) != 0) return AppError::io_errno(errno);
        if (::fsync(fd_) != 0) return AppError::io_errno(errno);
        int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 || ::rename(path_.c_str(), target.c_str()) != 0) return AppError::io_errno(errno);
        placed_ = true;
        return Unit{};
    }

private:
    std::string path_;
    std::optional<mode_t> kept_mode_;
    int fd_ = -1;
    int error_ = 0;  // why the file could not be created; 0 once it was
    bool placed_ = false;
};

}  // namespace

Result<std::string> save_pdf(const std::string& path, const Bytes& bytes) {
    if (auto checked = check_no_nul(path); !checked) return checked.error();
    std::string parent = parent_of(path);
    if (!parent.empty()) {
        auto made = create_folders(parent);
        if (!made) return made.error();
    }
    auto resolved = write_target(path);
    if (!resolved) return resolved.error();
    const std::string& target = resolved.value();
    // An existing file the user may not write stays refused, as a direct write would be.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return AppError::io_errno(errno);
    TempFile temp(target);
    if (temp.fd() < 0) return AppError::io_errno(temp.error());
    auto written = write_all(temp.fd(), bytes);
    if (!written) return written.error();
    auto placed = temp.place(target);
    if (!placed) return placed.error();
    note_written_file(path);
    return path;
}

Result<Bytes> read_file_bytes(const std::string& path) {
    if (auto checked = check_no_nul(path); !checked) return checked.error();
    if (auto checked = check_regular_file(path); !checked) return checked.error();
    // Not waiting for a writer, should a named pipe have taken the file's place
    // since; the file is then refused by its descriptor.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return AppError::io_errno(errno);
    struct stat st;
    auto checked = ::fstat(fd, &st) == 0 ? check_regular_file(st) : Result<Unit>(AppError::io_errno(errno));
    if (!checked) {
        ::close(fd);
        return checked.error();
    }
    Bytes bytes;
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    unsigned char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return AppError::io_errno(err);
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return bytes;
}

Result<std::string> downloads_dir() {
    std::optional<std::string> folder = xdg_user_folder("DOWNLOAD");
    if (!folder) {
        auto home = home_folder();
        if (!home) return AppError::app_data_dir_not_found();
        folder = (home->ends_with('/') ? *home : *home + "/") + "Downloads";
    }
    if (!is_folder(*folder)) {
        auto made = create_folders(*folder);
        if (!made) return made.error();
    }
    return *folder;
}

std::string temp_dir() {
    const char* v = std::getenv("TMPDIR");
    std::string dir = (v && *v) ? v : "/tmp";
    if (!dir.ends_with('/')) dir += '/';
    return dir;
}

std::string app_version() { return "0.8.0"; }

}  // namespace parcora
