/*
 * Opens an SQLite file, installs the SQL functions on its handle and offers it as a target for
 * schema statements and queries, closing the handle on destruction.
 */
#pragma once
// A loose database file on a handle of its own, outside any server, that the schema's
// revisions can be run on one by one.
#include "database/BancoDeTeste.h"
#include "database/Esquema.h"
#include "platform/db/tsql/Functions.h"

#include <QFile>
#include <sqlite3.h>

namespace testdb {

class ArquivoSolto final : public database::AlvoDoEsquema {
public:
    explicit ArquivoSolto(const QString &caminho)
    {
        sqlite3_open(QFile::encodeName(caminho).constData(), &h_);
        db::tsql::installFunctions(h_);
    }
    ~ArquivoSolto() override { sqlite3_close(h_); }
    // Two copies would close the same handle twice.
    ArquivoSolto(const ArquivoSolto &) = delete;
    ArquivoSolto &operator=(const ArquivoSolto &) = delete;
    sqlite3 *h() const { return h_; }
    void executar(const QString &sql) override { testdb::executar(h_, sql); }
    qint64 inteiro(const QString &sql) override
    {
        const auto r = testdb::linhas(h_, sql);
        // No row gives 0, the same answer as a stored zero or null.
        return r.empty() ? 0 : r.front().value(0).toLongLong();
    }
    std::vector<QStringList> linhas(const QString &sql) override
    {
        std::vector<QStringList> resultado;
        for (const QVariantList &l : testdb::linhas(h_, sql)) {
            QStringList textos;
            for (const QVariant &v : l)
                textos << v.toString();
            // Values are handed over as text, so a null arrives as an empty string.
            resultado.push_back(textos);
        }
        return resultado;
    }

private:
    sqlite3 *h_ = nullptr;
};

}
