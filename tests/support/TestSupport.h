#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testsupport {
// A private folder that disappears with the test.
class PastaTemporaria {
public:
    PastaTemporaria();
    QString caminho(const QString &nome = {}) const;
private:
    QTemporaryDir dir_;
};
}
