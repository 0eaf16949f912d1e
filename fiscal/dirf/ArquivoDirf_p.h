#pragma once
// The reads the DIRF generations share.
#include <QString>
#include <QVariantMap>

#include <memory>

namespace db {
class Connection;
class Dataset;
}

namespace fiscal::dirf::detalhe {

// A read-only dataset of the statement, every parameter by name, without a time-out.
std::unique_ptr<db::Dataset> Abrir(db::Connection &conexao, const QString &sql, const QVariantMap &parametros);
QString Texto(const db::Dataset &d, const char *campo);

// The registration of the declarant's responsible people.
struct TPessoaDaDirf {
    QString CgcCpf, Nome, Telefone, Fax, Email;
};
TPessoaDaDirf Cadastro(db::Connection &conexao, qint64 numcad);

}
