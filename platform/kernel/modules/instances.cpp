// The registry of running instances, through which a second copy of a
// program learns of the first (hPrevInstance, GetInstanceData).
//
// Each running instance that registered holds an exclusive lock on a file
// "<MODULE>.<pid>" in a per-user folder; an entry whose lock can be taken
// belongs to a process that died and is removed. Published instance data
// lives beside it in "<MODULE>.<pid>.data", replaced whole by a rename so
// that a reader never sees half of it.
#include "kernel_module.h"

#include "module_table.h"
#include "platform.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Where a published block lives: the object holding it and its offset
// there, the same in every instance of the program.
struct DataPlace {
    std::string object;
    DWORD offset = 0;
};

struct PublishedBlock {
    DataPlace place;
    const BYTE* data;
    DWORD size;
};

struct Registry {
    bool registered = false;
    std::string folder;
    std::string entry;  // our own entry file, "" when not entered
    HINSTANCE previous = 0;
    std::map<HINSTANCE, pid_t> others;  // instance alias -> its process
    std::vector<PublishedBlock> published;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// The per-user folder, made private to the user; "" when unusable.
std::string RegistryFolder()
{
    std::string folder = PlatformSettingString("InstanceRegistry", "");
    if (folder.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        folder = runtime && *runtime ? std::string(runtime) + "/qvdaubwand-instances"
                                     : "/tmp/qvdaubwand-instances-" + std::to_string(getuid());
    }
    mkdir(folder.c_str(), 0700);
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return "";
    return folder;
}

// The process of a registry entry of `module`, or 0 when the name is not one.
pid_t EntryProcess(const std::string& file, const std::string& module)
{
    if (file.size() <= module.size() + 1 || file.compare(0, module.size(), module) != 0 ||
        file[module.size()] != '.')
        return 0;
    std::string digits = file.substr(module.size() + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::atol(digits.c_str()));
}

// True while the entry's owner holds its lock; a dead owner's entry is removed.
bool EntryAlive(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool alive = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!alive) {
        unlink(path.c_str());
        unlink((path + ".data").c_str());
    }
    close(fd);
    return alive;
}

pid_t FindRunningInstance(const std::string& folder, const std::string& module)
{
    pid_t found = 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    while (dirent* entry = readdir(dir)) {
        pid_t pid = EntryProcess(entry->d_name, module);
        if (pid == 0 || pid == getpid())
            continue;
        if (EntryAlive(folder + "/" + entry->d_name) && found == 0)
            found = pid;
    }
    closedir(dir);
    return found;
}

// Creates our entry under a temporary name and locks it before it gets its
// real name, so that nobody ever sees it unlocked. The lock is held until
// the process ends.
bool EnterSelf(const std::string& entry)
{
    std::string temporary = entry + ".new";
    unlink(temporary.c_str());
    int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX) != 0 || rename(temporary.c_str(), entry.c_str()) != 0) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

void LeaveRegistry()
{
    const Registry& registry = TheRegistry();
    if (registry.entry.empty())
        return;
    unlink((registry.entry + ".data").c_str());
    unlink(registry.entry.c_str());
}

bool PlaceOf(const void* data, DataPlace& place)
{
    Dl_info info;
    link_map* object = nullptr;
    if (!dladdr1(data, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) || !object)
        return false;
    // The program's own name is "" here, however it was started.
    place.object = object->l_name ? object->l_name : "";
    place.offset = static_cast<DWORD>(reinterpret_cast<uintptr_t>(data) - object->l_addr);
    return true;
}

void PutWord32(std::string& out, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

bool TakeWord32(const std::string& in, size_t& at, DWORD& value)
{
    if (at > in.size() || in.size() - at < 4)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<DWORD>(static_cast<BYTE>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

// Records: object name length, name, offset, size, bytes.
void WritePublished(const Registry& registry)
{
    std::string out;
    for (const PublishedBlock& block : registry.published) {
        PutWord32(out, static_cast<DWORD>(block.place.object.size()));
        out += block.place.object;
        PutWord32(out, block.place.offset);
        PutWord32(out, block.size);
        out.append(reinterpret_cast<const char*>(block.data), block.size);
    }
    std::string temporary = registry.entry + ".data.new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file)
            return;
    }
    rename(temporary.c_str(), (registry.entry + ".data").c_str());
}

// Copies the wanted bytes from one instance's published data; false when
// that instance did not publish them.
bool ReadPublished(const std::string& path, const DataPlace& wanted, BYTE* out, DWORD size)
{
    std::ifstream file(path, std::ios::binary);
    std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t at = 0;
    while (at < in.size()) {
        DWORD nameLength = 0, offset = 0, length = 0;
        if (!TakeWord32(in, at, nameLength) || in.size() - at < nameLength)
            return false;
        std::string object = in.substr(at, nameLength);
        at += nameLength;
        if (!TakeWord32(in, at, offset) || !TakeWord32(in, at, length) || in.size() - at < length)
            return false;
        if (object == wanted.object && wanted.offset >= offset && wanted.offset - offset <= length &&
            size <= length - (wanted.offset - offset)) {
            std::memcpy(out, in.data() + at + (wanted.offset - offset), size);
            return true;
        }
        at += length;
    }
    return false;
}

}  // namespace

HINSTANCE PlatformRegisterInstance()
{
    Registry& registry = TheRegistry();
    if (registry.registered)
        return registry.previous;
    registry.registered = true;
    HINSTANCE program = PlatformProgramInstance();
    registry.folder = RegistryFolder();
    LoadedModule* module = FindModule(program);
    if (registry.folder.empty() || !module)
        return 0;
    // One registration at a time, so that of two copies started together
    // exactly one is the first.
    int lock = open((registry.folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            close(lock);
        return 0;
    }
    pid_t other = FindRunningInstance(registry.folder, module->name);
    std::string entry = registry.folder + "/" + module->name + "." + std::to_string(getpid());
    if (EnterSelf(entry)) {
        registry.entry = entry;
        std::atexit(LeaveRegistry);
    }
    close(lock);
    if (other != 0) {
        registry.previous = AddInstanceAlias(program);
        if (registry.previous)
            registry.others[registry.previous] = other;
    }
    return registry.previous;
}

void PublishInstanceData(const void* pData, int cbData)
{
    DataPlace place;
    if (!pData || cbData <= 0 || !PlaceOf(pData, place))
        return;
    PlatformRegisterInstance();
    Registry& registry = TheRegistry();
    if (registry.entry.empty())
        return;
    PublishedBlock block{place, static_cast<const BYTE*>(pData), static_cast<DWORD>(cbData)};
    bool replaced = false;
    for (PublishedBlock& known : registry.published) {
        if (known.place.object == place.object && known.place.offset == place.offset) {
            known = block;
            replaced = true;
        }
    }
    if (!replaced)
        registry.published.push_back(block);
    WritePublished(registry);
}

int GetInstanceData(HINSTANCE hInstance, BYTE* pbData, int cbData)
{
    const Registry& registry = TheRegistry();
    auto other = registry.others.find(hInstance);
    DataPlace place;
    if (other == registry.others.end() || !pbData || cbData <= 0 || !PlaceOf(pbData, place))
        return 0;
    LoadedModule* module = FindModule(hInstance);
    if (!module)
        return 0;
    std::string path = registry.folder + "/" + module->name + "." + std::to_string(other->second) + ".data";
    return ReadPublished(path, place, pbData, static_cast<DWORD>(cbData)) ? cbData : 0;
}
