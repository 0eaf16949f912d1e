#pragma once
// A server folder made by CriarBancoNovo, and the administrator's connections to it.
#include "database/BancoNovo.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <QVariantList>
#include <memory>

struct sqlite3;

namespace testdb {

inline const QString kEmpresa = QStringLiteral("Empresa");
inline const QString kGeral = QStringLiteral("TabelasQVR");

// The stored XML's table as companies made before it held the file's bytes had it: the text in
// XML, the date in "Importação" ("{s}." the schema).
inline const char *const kDocXMLDeAntes = R"sql(
CREATE TABLE {s}.DocXML (
    ID_DocXML       INTEGER      PRIMARY KEY AUTOINCREMENT,
    ChaveNFe        VARCHAR(44)  COLLATE PTBR_CI_AI,
    Arquivo         VARCHAR(255) COLLATE PTBR_CI_AI,
    "Importação"    DATETIME,
    XML             TEXT         COLLATE PTBR_CI_AI,
    "Título"        VARCHAR(100) COLLATE PTBR_CI_AI,
    "Descrição"     TEXT         COLLATE PTBR_CI_AI
);
)sql";
inline const QString kAdministrador = QStringLiteral("admin");
inline const QString kSenha = QStringLiteral("s3nha-Secreta");

QString conexao(const QString &pasta, const QString &banco, const QString &login = kAdministrador,
                const QString &senha = kSenha);

class BancoDeTeste {
public:
    explicit BancoDeTeste(const QString &razaoSocial = QStringLiteral("Construtora Exemplo Ltda"));
    QString pasta() const { return pasta_; }
    // The administrator connection to a database of the server, opened on first use.
    db::Connection &empresa();
    db::Connection &geral();

private:
    testsupport::PastaTemporaria tmp_;
    QString pasta_;
    std::unique_ptr<db::Connection> empresa_, geral_;
};

// Rows of a statement run on a handle, every value as QVariant.
std::vector<QVariantList> linhas(sqlite3 *h, const QString &sql, const QVariantList &valores = {});
// Column names of a statement's result.
QStringList colunas(sqlite3 *h, const QString &sql);
void executar(sqlite3 *h, const QString &sql);

}
