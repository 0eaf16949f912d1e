#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Texts read in a failing test's output.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {
// A private folder that disappears with the test.
class PastaTemporaria {
public:
    PastaTemporaria();
    QString caminho(const QString &nome = {}) const;
private:
    QTemporaryDir dir_;
};

// A file's bytes, or none when it can't be read.
QByteArray LerArquivo(const QString &arquivo);

// A disk that holds only `bytes` of any file while the scope lasts: the process's own file
// size limit (RLIMIT_FSIZE), with SIGXFSZ ignored, so a write past it fails (EFBIG) as one on
// a full disk fails with ENOSPC, whatever the machine's disks.
class DiscoCheio {
public:
    explicit DiscoCheio(long long bytes);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio &) = delete;
    DiscoCheio &operator=(const DiscoCheio &) = delete;

private:
    unsigned long long limiteAntes_ = 0;
    void (*sinalAntes_)(int) = nullptr;
};
}
