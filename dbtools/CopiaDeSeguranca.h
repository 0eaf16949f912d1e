#pragma once
// The company's backup by the engine's own means, into the installation's backup folder: on
// SQLite a consistent copy of the company file taken while others work (VACUUM INTO), on
// PostgreSQL pg_dump of the company's schema in its custom format, run by argument list with
// the password in its environment. The file is a bare name in that folder, never a path; only
// an administrator makes one.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace dbtools {

// The folder the backups go to: "Copias" beside the SQLite server's files, or in the
// program's data folder for a PostgreSQL company.
QString PastaDasCopias(db::Connection &adm);
// A bare file name: letters, digits, blanks, "-", "_" and "."; no folder, not "." nor "..".
bool NomeDeCopiaValido(const QString &nome);
// Writes the backup, replacing a former one of that name; returns its full path.
QString FazerCopiaDeSeguranca(db::Connection &adm, const QString &quem, const QString &nome);

void RegistrarCopiaDeSeguranca();

}

class TCopiaDeSeguranca : public QDialog {
    Q_OBJECT
public:
    explicit TCopiaDeSeguranca(QWidget *dono = nullptr);
    QLineEdit *edtArquivoEmpresa = nullptr;
    QPushButton *btnExecutar = nullptr, *btnCancelar = nullptr;
    QString ArquivoGravado;

private:
    void Executar();
};
