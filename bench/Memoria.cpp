/*
 * Measures what a callback costs in memory and page faults: kernel figures are read before and
 * after it runs, and the differences returned.
 */
#include "bench/Memoria.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace {

QByteArray linhaDeStatus(const char *nome)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nome))
            return l.mid(int(qstrlen(nome))).trimmed();
    return {};
}

double kilobytes(const char *nome)
{
    // After the name the line reads like "20480 kB", so the first word is the number; a name not
    // found gives 0.
    return linhaDeStatus(nome).split(' ').value(0).toDouble();
}

}

TMemoria MemoriaDe(const std::function<void()> &estrada)
{
    malloc_trim(0); // what was freed before is not the road's to reuse unseen
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    const double antes = kilobytes("VmRSS:");
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const long faltasAntes = uso.ru_minflt + uso.ru_majflt;
    estrada();
    getrusage(RUSAGE_SELF, &uso);
    // Both readings of the status file fall outside the two getrusage calls, so their own faults
    // are not counted.
    return TMemoria{(kilobytes("VmHWM:") - antes) / 1024, double(uso.ru_minflt + uso.ru_majflt - faltasAntes)};
}
