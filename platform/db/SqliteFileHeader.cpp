#include "platform/db/SqliteFileHeader_p.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#if defined(__unix__)
#include <csetjmp>
#include <csignal>
#endif

namespace db::sqlite {

namespace {

#if defined(__unix__)
// A mapped file cut short (emptied by hand, restored over) faults where it was read: the read
// is abandoned and told as failed, any other fault goes to whoever handled it before.
thread_local sigjmp_buf *headerFault = nullptr;
struct sigaction busBefore;
std::once_flag busInstalled;

void onHeaderFault(int signal, siginfo_t *info, void *context)
{
    if (sigjmp_buf *guard = headerFault) {
        headerFault = nullptr;
        siglongjmp(*guard, 1);
    }
    // not a header's read: for the handler there was before
    if ((busBefore.sa_flags & SA_SIGINFO) && busBefore.sa_sigaction) {
        busBefore.sa_sigaction(signal, info, context);
        return;
    }
    if (!(busBefore.sa_flags & SA_SIGINFO) && busBefore.sa_handler != SIG_DFL && busBefore.sa_handler != SIG_IGN) {
        busBefore.sa_handler(signal);
        return;
    }
    // the default: put back, and the fault comes again under it (a signal sent, raised again)
    sigaction(signal, &busBefore, nullptr);
    if (info && info->si_code <= 0)
        raise(signal);
}

bool copyGuarded(const volatile unsigned char *from, unsigned char *to, int n)
{
    sigjmp_buf guard;
    if (sigsetjmp(guard, 0) != 0)
        return false;
    headerFault = &guard;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (int i = 0; i < n; ++i)
        to[i] = from[i];
    std::atomic_signal_fence(std::memory_order_seq_cst);
    headerFault = nullptr;
    return true;
}

void installFaultHandler()
{
    std::call_once(busInstalled, [] {
        struct sigaction action = {};
        action.sa_sigaction = onHeaderFault;
        // not blocked inside: the jump out of the handler leaves the mask as it was
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &busBefore);
    });
}
#endif

quint32 headerNumber(const unsigned char *b)
{
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

}

std::unique_ptr<FileHeader> FileHeader::open(const char *path, bool *tooShort)
{
    if (tooShort)
        *tooShort = false;
#if defined(__unix__)
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || !path || !*path)
        return nullptr;
    std::unique_ptr<FileHeader> h(new FileHeader);
    h->path_ = QByteArray(path);
    h->file_ = static_cast<sqlite3_file *>(sqlite3_malloc(vfs->szOsFile));
    if (!h->file_)
        return nullptr;
    std::memset(h->file_, 0, size_t(vfs->szOsFile));
    int flags = 0;
    if (vfs->xOpen(vfs, h->path_.constData(), h->file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK
        || !h->file_->pMethods || h->file_->pMethods->iVersion < 3)
        return nullptr;
    // the header's page alone, whatever the size of the file
    sqlite3_int64 limit = 4096;
    h->file_->pMethods->xFileControl(h->file_, SQLITE_FCNTL_MMAP_SIZE, &limit);
    limit = -1;
    h->file_->pMethods->xFileControl(h->file_, SQLITE_FCNTL_MMAP_SIZE, &limit);
    if (limit < 100)
        return nullptr;  // the engine maps nothing here
    sqlite3_int64 size = 0;
    if (h->file_->pMethods->xFileSize(h->file_, &size) != SQLITE_OK)
        return nullptr;
    if (size < 100) {
        if (tooShort)
            *tooShort = true;
        return nullptr;
    }
    void *bytes = nullptr;
    if (h->file_->pMethods->xFetch(h->file_, 0, 100, &bytes) != SQLITE_OK || !bytes)
        return nullptr;
    h->bytes_ = static_cast<const unsigned char *>(bytes);
    installFaultHandler();
    return h;
#else
    (void)path;
    return nullptr;
#endif
}

FileHeader::~FileHeader()
{
    if (!file_)
        return;
    if (file_->pMethods) {
        if (bytes_)
            file_->pMethods->xUnfetch(file_, 0, const_cast<unsigned char *>(bytes_));
        file_->pMethods->xClose(file_);
    }
    sqlite3_free(file_);
}

bool FileHeader::read(int offset, unsigned char *out, int n) const
{
#if defined(__unix__)
    if (!bytes_ || offset < 0 || n < 0 || offset + n > 100)
        return false;
    return copyGuarded(bytes_ + offset, out, n);
#else
    (void)offset, (void)out, (void)n;
    return false;
#endif
}

FileHeader::Answer FileHeader::rollbackNumber(int offset, quint32 *number) const
{
    // bytes 18 and 19: 1 with a rollback journal; with a write-ahead log the header in the
    // file may be behind the log's
    unsigned char b[100];
    const int n = offset + 4 - 18;
    if (!read(18, b, n))
        return Answer::CutShort;
    if (b[0] != 1 || b[1] != 1)
        return Answer::OtherJournal;
    *number = headerNumber(b + offset - 18);
    return Answer::Read;
}

FileHeader::Answer FileHeader::schemaVersion(int *version) const
{
    quint32 number = 0;
    const Answer answer = rollbackNumber(40, &number);
    if (answer == Answer::Read)
        *version = int(number);
    return answer;
}

FileHeader::Answer FileHeader::changeCounter(quint32 *counter) const
{
    return rollbackNumber(24, counter);
}

}
