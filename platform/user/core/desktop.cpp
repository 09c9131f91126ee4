// The desktop shared by the programs of one user: a folder where each
// program lists its top-level windows (one file per window) and listens on
// a datagram socket, so that EnumWindows sees the windows of the others and
// PostMessage/SendMessage reach them; and the table of registered message
// numbers, so that every program gets the same number for a name.
//
// SendMessage to another program is a request with a reply; the sender
// keeps serving requests sent to it meanwhile, waits a bounded time and
// gives up on a program that has ended.
#include "user_internal.h"

#include "platform.h"
#include "user_host.h"
#include "user_message.h"
#include "user_window.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <strings.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kMagic = 0x51564457;  // "QVDW"
constexpr int kSendTimeoutMs = 5000;

// POST and SHOW are one-way; a SEND is answered by a REPLY that carries the result back.
enum PacketKind : uint32_t { PACKET_POST = 1, PACKET_SEND = 2, PACKET_REPLY = 3, PACKET_SHOW = 4 };

// The struct travels as raw bytes, nine fields of four bytes or 36 in all, and DesktopPoll accepts
// just that size. A change of layout must therefore reach every program that shares the desktop
// folder.
struct Packet {
    uint32_t magic;
    uint32_t kind;
    // Counted separately in each program; a reply repeats the number of its request, so the sender
    // knows which of its calls is answered.
    uint32_t seq;
    int32_t senderPid;
    uint32_t hwnd;
    uint32_t message;
    uint32_t wParam;
    int32_t lParam;
    int32_t result;
};

// A local handle that stands for a window of another program. The value in remote has a meaning
// only inside the process pid.
struct RemoteWindow : UserObject {
    static constexpr UserKind Kind = UserKind::RemoteWindow;
    RemoteWindow() : UserObject(Kind) {}
    int pid = 0;
    HWND remote = 0;
    // Kept from the moment the proxy is made, whereas the title is read from the entry file on
    // each request.
    std::string className;
};

struct DesktopState {
    int socket = -1;
    uint32_t nextSeq = 1;
    // Results by sequence number. A request served during a wait may itself send and wait, and
    // that inner wait can receive the outer call's reply; it stays here until the outer loop looks
    // for it.
    std::map<uint32_t, int32_t> replies;
    // A depth and not a flag, because a handler may wait in RemoteSendMessage and be sent another
    // request meanwhile.
    int remoteSendDepth = 0;
    std::vector<HWND> published;
    std::vector<HWND> proxies;
    std::map<std::string, UINT> registered;  // lower-case name -> number
    std::map<UINT, std::string> names;
    bool exitHook = false;
    std::string dir;  // where this program's entries are, kept for the exit
};

DesktopState& D()
{
    static DesktopState d;
    return d;
}

// The cast through unsigned char is needed because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// Window 40 of process 1200 gets the file win-1200-40. RemoteTopLevelWindows parses both numbers
// back out of the name, so the two places must change together.
std::string EntryPath(int pid, HWND hwnd)
{
    return DesktopDir() + "/win-" + std::to_string(pid) + "-" + std::to_string(hwnd);
}

std::string SocketPath(int pid)
{
    return DesktopDir() + "/sock-" + std::to_string(pid);
}

// Signal 0 delivers nothing and just checks that the process exists; EPERM means that it exists
// but may not be signalled. The pid is tested first because kill takes zero and negative numbers
// as process groups.
bool ProcessAlive(int pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// The text goes to a side file that is then renamed over the real one, so a reader finds either
// the former entry or the complete new one.
bool WriteFileAtomically(const std::string& path, const std::string& text)
{
    std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "w");
    if (f == nullptr)
        return false;
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose writes out what is still buffered, so its failure counts too. It stands first so that
    // the file is closed even when fwrite fell short.
    ok = fclose(f) == 0 && ok;
    return ok && rename(tmp.c_str(), path.c_str()) == 0;
}

// An entry is two lines, the class and then the title. A missing line gives an empty string and
// still counts as success; false means that the file could not be opened. Either pointer may be
// null.
bool ReadEntry(const std::string& path, std::string* cls, std::string* title)
{
    FILE* f = fopen(path.c_str(), "r");
    if (f == nullptr)
        return false;
    char line[512];
    std::string lines[2];
    for (std::string& l : lines) {
        if (fgets(line, sizeof line, f) == nullptr)
            break;
        l = line;
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
    }
    fclose(f);
    if (cls)
        *cls = lines[0];
    if (title)
        *title = lines[1];
    return true;
}

// Runs at exit too, so it works from the remembered folder alone.
void RemoveOwnEntries()
{
    DesktopState& d = D();
    std::string prefix = d.dir + "/win-" + std::to_string(getpid()) + "-";
    for (HWND h : d.published)
        unlink((prefix + std::to_string(h)).c_str());
    d.published.clear();
    // With the socket back at -1 a second run skips this part, and OpenSocket can bind anew after
    // ResetDesktop.
    if (d.socket >= 0) {
        close(d.socket);
        d.socket = -1;
        unlink((d.dir + "/sock-" + std::to_string(getpid())).c_str());
    }
}

bool OpenSocket()
{
    DesktopState& d = D();
    if (d.socket >= 0)
        return true;
    int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = SocketPath(getpid());
    // A path as long as the field would leave no room for the closing zero that strcpy writes.
    if (path.size() >= sizeof addr.sun_path) {
        close(s);
        return false;
    }
    std::strcpy(addr.sun_path, path.c_str());
    // bind fails when the file already exists, as it does after an earlier process with the same
    // pid left its socket behind.
    unlink(path.c_str());
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(s);
        return false;
    }
    d.socket = s;
    d.dir = DesktopDir();
    // Registered once per process, even if the socket is closed and opened again. D() was
    // constructed before this call, so the state still exists when the hook runs.
    if (!d.exitHook) {
        d.exitHook = true;
        atexit(RemoveOwnEntries);
    }
    return true;
}

bool SendPacket(int pid, const Packet& p)
{
    // The sender needs its own socket bound too, because a reply comes back to the path made from
    // its pid.
    if (!OpenSocket())
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = SocketPath(pid);
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::strcpy(addr.sun_path, path.c_str());
    return sendto(D().socket, &p, sizeof p, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr) ==
           static_cast<ssize_t>(sizeof p);
}

Packet MakePacket(PacketKind kind, HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Packet{kMagic, kind, D().nextSeq++, static_cast<int32_t>(getpid()), target, message,
                  wParam, static_cast<int32_t>(lParam), 0};  // values only: a pointer means nothing there
}

bool OwnTopLevel(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    return w != nullptr && IsTopLevel(w);
}

void Serve(const Packet& p)
{
    DesktopState& d = D();
    HWND target = static_cast<HWND>(p.hwnd);
    switch (p.kind) {
    case PACKET_POST:
        if (OwnTopLevel(target))
            PostMessage(target, p.message, static_cast<WPARAM>(p.wParam), p.lParam);
        break;
    case PACKET_SEND: {
        // Copying the request keeps seq, which the sender looks for. The reply goes out even when
        // the window is gone, with result 0, so that the sender does not wait out its time.
        Packet reply = p;
        reply.kind = PACKET_REPLY;
        reply.senderPid = static_cast<int32_t>(getpid());
        reply.result = 0;
        if (OwnTopLevel(target)) {
            d.remoteSendDepth++;
            reply.result = SendMessage(target, p.message, static_cast<WPARAM>(p.wParam), p.lParam);
            d.remoteSendDepth--;
        }
        SendPacket(p.senderPid, reply);
        break;
    }
    case PACKET_REPLY:
        d.replies[p.seq] = p.result;
        break;
    case PACKET_SHOW:
        if (OwnTopLevel(target)) {
            // RemoteShowWindow carries its command in wParam; a negative one, read back as signed,
            // asks for raising the window instead of a show state.
            if (static_cast<int32_t>(p.wParam) < 0)
                BringWindowToTop(target);
            else
                ShowWindow(target, static_cast<int>(p.wParam));
        }
        break;
    default:
        break;
    }
}

RemoteWindow* Proxy(HWND hwnd)
{
    return UserFind<RemoteWindow>(hwnd);
}

// The entry file is tested as well as the process, so a window that was withdrawn stops counting
// while its program runs on.
bool ProxyAlive(const RemoteWindow* r)
{
    struct stat st;
    return ProcessAlive(r->pid) && stat(EntryPath(r->pid, r->remote).c_str(), &st) == 0;
}

// Gives the same handle again for a window already known, so that handles from repeated
// enumerations can be compared.
HWND ProxyFor(int pid, HWND remote, const std::string& cls)
{
    DesktopState& d = D();
    for (HWND h : d.proxies) {
        RemoteWindow* r = Proxy(h);
        if (r && r->pid == pid && r->remote == remote)
            return h;
    }
    auto r = std::make_unique<RemoteWindow>();
    r->pid = pid;
    r->remote = remote;
    r->className = cls;
    HWND h = UserAddObject(std::move(r));
    if (h != 0)
        d.proxies.push_back(h);
    return h;
}

// FNV-1a over the lower-case name, folded into the 0x4000 numbers from 0xC000 to 0xFFFF, the range
// of registered messages in Windows.
UINT HashName(const std::string& lower)
{
    uint32_t h = 2166136261u;
    for (char c : lower) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return 0xC000 + (h % 0x4000);
}

// Reads the shared table, adding the name when it is new; the table is
// locked meanwhile so that two programs never give one number twice.
UINT LookUpShared(const std::string& name)
{
    std::string lower = Lower(name);
    std::string path = DesktopDir() + "/messages";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    flock(fd, LOCK_EX);
    std::map<UINT, std::string> table;
    // The stream gets a duplicate, so fclose leaves fd open. The lock belongs to the open file
    // that both share and holds until the unlock below.
    FILE* f = fdopen(dup(fd), "r");
    if (f != nullptr) {
        unsigned number;
        char buf[300];
        while (fscanf(f, "%x %299[^\n]", &number, buf) == 2)
            table[number] = buf;
        fclose(f);
    }
    UINT found = 0;
    for (const auto& [n, s] : table)
        if (Lower(s) == lower)
            found = n;
    // Fewer than 0x4000 entries leave at least one number free, so the search below comes to an
    // end.
    if (found == 0 && table.size() < 0x4000) {
        UINT n = HashName(lower);
        while (table.count(n))
            n = n == 0xFFFF ? 0xC000 : n + 1;
        char line[320];
        int len = snprintf(line, sizeof line, "%04X %s\n", n, name.c_str());
        // Both descriptors share one file position, which the reading has moved, so it is set to
        // the end before the new line is written.
        lseek(fd, 0, SEEK_END);
        if (len > 0 && write(fd, line, static_cast<size_t>(len)) == len)
            found = n;
    }
    flock(fd, LOCK_UN);
    close(fd);
    return found;
}

}  // namespace

// The Desktop setting wins, then the user's runtime folder, then a folder under /tmp with the user
// id in its name. Programs that arrive at different folders do not see each other.
std::string DesktopDir()
{
    std::string dir = PlatformSettingString("Desktop", "");
    if (dir.empty()) {
        const char* runtime = getenv("XDG_RUNTIME_DIR");
        if (runtime && *runtime)
            dir = std::string(runtime) + "/qvdaubwand-desktop";
        else
            dir = "/tmp/qvdaubwand-desktop-" + std::to_string(getuid());
    }
    mkdir(dir.c_str(), 0700);
    return dir;
}

std::string UserDesktopDir()
{
    return DesktopDir();
}

// Calling it again for the same window rewrites the entry, for example with a new title, while the
// handle stays in the list once.
void DesktopPublish(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || !IsTopLevel(w))
        return;
    std::string cls = w->cls ? w->cls->name : "";
    // Windows of the system's own classes ("#32768", pop-up menus) stay private.
    if ((!cls.empty() && cls[0] == '#') || !OpenSocket())
        return;
    if (WriteFileAtomically(EntryPath(getpid(), hwnd), cls + "\n" + w->text + "\n")) {
        auto& p = D().published;
        if (std::find(p.begin(), p.end(), hwnd) == p.end())
            p.push_back(hwnd);
    }
}

void DesktopWithdraw(HWND hwnd)
{
    auto& p = D().published;
    auto it = std::find(p.begin(), p.end(), hwnd);
    if (it == p.end())
        return;
    p.erase(it);
    unlink(EntryPath(getpid(), hwnd).c_str());
}

void DesktopPoll(int timeoutMs)
{
    DesktopState& d = D();
    // Without a socket nothing can arrive, so the wait is a plain sleep that keeps a polling
    // caller from spinning.
    if (d.socket < 0) {
        if (timeoutMs > 0)
            usleep(static_cast<useconds_t>(timeoutMs) * 1000);
        return;
    }
    pollfd pfd{d.socket, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0)
        return;
    Packet p;
    // The socket is tested on each round because a served message may run code that ends in
    // ResetDesktop. It does not block, so recv fails and ends the loop once the queue is empty.
    while (d.socket >= 0 && recv(d.socket, &p, sizeof p, 0) == static_cast<ssize_t>(sizeof p)) {
        if (p.magic == kMagic)
            Serve(p);
    }
}

bool IsRemoteWindow(HWND hwnd)
{
    RemoteWindow* r = Proxy(hwnd);
    return r != nullptr && ProxyAlive(r);
}

std::vector<HWND> RemoteTopLevelWindows()
{
    std::vector<HWND> out;
    DIR* dir = opendir(DesktopDir().c_str());
    if (dir == nullptr)
        return out;
    int me = getpid();
    while (dirent* e = readdir(dir)) {
        int pid = 0;
        unsigned remote = 0;
        if (sscanf(e->d_name, "win-%d-%u", &pid, &remote) != 2 || pid == me)
            continue;
        // sscanf stops after the second number, so win-1200-40.tmp also passes the pattern above;
        // it is the side file of WriteFileAtomically.
        if (std::strstr(e->d_name, ".tmp") != nullptr)
            continue;
        std::string path = EntryPath(pid, static_cast<HWND>(remote));
        if (!ProcessAlive(pid)) {
            unlink(path.c_str());  // left behind by a program that ended
            continue;
        }
        std::string cls;
        if (!ReadEntry(path, &cls, nullptr))
            continue;
        HWND h = ProxyFor(pid, static_cast<HWND>(remote), cls);
        if (h != 0)
            out.push_back(h);
    }
    closedir(dir);
    return out;
}

int RemoteClassName(HWND hwnd, LPSTR buffer, int size)
{
    RemoteWindow* r = Proxy(hwnd);
    if (r == nullptr || buffer == nullptr || size <= 0)
        return 0;
    // One place is kept for the closing zero: "Notepad" in a buffer of 4 gives "Not" and returns
    // 3.
    int n = std::min(static_cast<int>(r->className.size()), size - 1);
    std::memcpy(buffer, r->className.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

// The title comes from the entry file and not from a message, so the other program need not
// respond; it is the text as last published.
int RemoteWindowText(HWND hwnd, LPSTR buffer, int size)
{
    RemoteWindow* r = Proxy(hwnd);
    std::string title;
    if (r == nullptr || buffer == nullptr || size <= 0 ||
        !ReadEntry(EntryPath(r->pid, r->remote), nullptr, &title))
        return 0;
    int n = std::min(static_cast<int>(title.size()), size - 1);
    std::memcpy(buffer, title.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

// TRUE means that the packet was handed over; the receiver still drops it if the window has gone
// by then.
BOOL RemotePostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RemoteWindow* r = Proxy(hwnd);
    if (r == nullptr || !ProxyAlive(r))
        return FALSE;
    return SendPacket(r->pid, MakePacket(PACKET_POST, r->remote, message, wParam, lParam)) ? TRUE
                                                                                         : FALSE;
}

// handled tells a result of 0 from no answer: it stays false when the window is gone, the packet
// cannot be sent, the time runs out or the other program ends.
LRESULT RemoteSendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = false;
    RemoteWindow* r = Proxy(hwnd);
    if (r == nullptr || !ProxyAlive(r))
        return 0;
    // Copied so that the loop does not touch r, which a message served by DesktopPoll may have
    // deleted.
    int pid = r->pid;
    Packet p = MakePacket(PACKET_SEND, r->remote, message, wParam, lParam);
    if (!SendPacket(pid, p))
        return 0;
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    DesktopState& d = D();
    while (Clock::now() < deadline) {
        DesktopPoll(20);
        auto it = d.replies.find(p.seq);
        if (it != d.replies.end()) {
            LRESULT result = it->second;
            d.replies.erase(it);
            *handled = true;
            return result;
        }
        if (!ProcessAlive(pid))
            break;
    }
    return 0;
}

bool RemoteShowWindow(HWND hwnd, int cmd)
{
    RemoteWindow* r = Proxy(hwnd);
    if (r == nullptr || !ProxyAlive(r))
        return false;
    return SendPacket(r->pid, MakePacket(PACKET_SHOW, r->remote, 0, static_cast<WPARAM>(cmd), 0));
}

bool InRemoteSend()
{
    return D().remoteSendDepth > 0;
}

// Names compare without regard to case. A number found is remembered here, so the shared file is
// read once per name; a failure is not, so the next call tries again.
UINT RegisterWindowMessage(LPCSTR name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    DesktopState& d = D();
    std::string lower = Lower(name);
    auto it = d.registered.find(lower);
    if (it != d.registered.end())
        return it->second;
    UINT n = LookUpShared(name);
    if (n != 0) {
        d.registered[lower] = n;
        d.names[n] = name;
    }
    return n;
}

bool RegisteredMessageName(UINT number, std::string* name)
{
    auto it = D().names.find(number);
    if (it == D().names.end())
        return false;
    *name = it->second;
    return true;
}

// The shared messages file stays, so a name registered again afterwards gets its number from
// there.
void ResetDesktop()
{
    DesktopState& d = D();
    RemoveOwnEntries();
    for (HWND h : d.proxies)
        UserDeleteObject(h);
    d.proxies.clear();
    d.replies.clear();
    d.registered.clear();
    d.names.clear();
}
