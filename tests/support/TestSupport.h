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
}
