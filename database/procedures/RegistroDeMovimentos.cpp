#include "database/procedures/RegistroDeMovimentos.h"

#include "database/procedures/ServidorPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"

#include <QStringList>
#include <mutex>
#include <vector>

namespace database {

namespace {

// One line's items, split at the commas outside double quotes.
QStringList itensDaLinha(const QString &linha)
{
    QStringList itens;
    QString atual;
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (c == u'"') {
            if (entreAspas && i + 1 < linha.size() && linha.at(i + 1) == u'"') {
                atual += u'"';
                ++i;
            } else {
                entreAspas = !entreAspas;
            }
        } else if (c == u',' && !entreAspas) {
            itens << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    itens << atual;
    return itens;
}

}

std::optional<QString> ExtrairValor(const QString &nome, const QString &texto)
{
    const QString procurado = nome.trimmed();
    QString normalizado = texto;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString &linha : normalizado.split(u'\n', Qt::SkipEmptyParts))
        for (const QString &item : itensDaLinha(linha)) {
            const qsizetype igual = item.indexOf(u'=');
            if (igual < 0)
                continue;
            if (item.left(igual).trimmed().compare(procurado, Qt::CaseInsensitive) == 0)
                return item.mid(igual + 1).trimmed();
        }
    return std::nullopt;
}

namespace {

QString quotado(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A log the operators may not write themselves, and the program's own way into it: on
// PostgreSQL the schema's function of the same name, which runs as the log's owner.
struct Registro {
    const char *procedimento;       // the procedure's and the server function's name
    const char *tabela;
    const char *semTabela;          // the refusal when the table is missing
    std::vector<const char *> colunas;  // after Hora, each one a parameter of the same name
};

void registrarLinha(db::ProcedureCall &c, const Registro &r)
{
    db::Connection &conexao = postgres::Conexao(c);
    const QString schema = c.session.schemaOf(c.database, conexao).value_or(QStringLiteral("main"));
    const QVariant hora = c.input(QStringLiteral("Hora"));
    QVariantList valores;
    QStringList colunas, marcas;
    for (const char *coluna : r.colunas) {
        const QVariant v = c.input(QString::fromLatin1(coluna));
        valores << (v.isNull() ? v : QVariant(v.toString()));
        colunas << QString::fromLatin1(coluna);
    }
    if (postgres::NoPostgres(c.session)) {
        // a moment passed as text is read by the server as it stands
        valores.prepend(hora.isNull() ? QVariant() : hora.userType() == QMetaType::QString ? hora : QVariant(hora.toDateTime()));
        QStringList argumentos{QStringLiteral("$1::timestamp")};
        for (qsizetype i = 0; i < colunas.size(); ++i)
            argumentos << QStringLiteral("$%1::text").arg(i + 2);
        c.session.queryNative(conexao, QStringLiteral("SELECT %1.%2(%3)")
                                           .arg(quotado(schema), quotado(QString::fromLatin1(r.procedimento)), argumentos.join(QStringLiteral(", "))),
                              valores);
        return;
    }
    // a line that cannot be kept fails the work it logs
    const auto tabela = c.session.findObject(schema, QString::fromLatin1(r.tabela));
    if (!tabela)
        throw db::Error(QString::fromUtf8(r.semTabela), db::ErrorCategory::MissingObject, 0, 208);
    QVariant horaDaLinha = hora;
    // An operator's line is his own and of this moment, whatever his SQL passes; the database's
    // owners log for the operator the program names, at the time it gives.
    if (!db::sqlite::Server(c.session.server()).permissionsOf(c.database, c.login).owner) {
        const db::Rowset operador = c.session.queryNative(
            conexao, QStringLiteral("SELECT NOME FROM %1.OPERADOR WHERE NOME = ?1 COLLATE NOCASE").arg(quotado(schema)), {c.login});
        valores[0] = operador.rows.empty() || operador.rows.front().isEmpty() ? QVariant(c.login) : operador.rows.front().front();
        horaDaLinha = QVariant();
    }
    if (!horaDaLinha.isNull()) {
        colunas.prepend(QStringLiteral("Hora"));
        valores.prepend(horaDaLinha);
    }
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    c.session.executeNative(conexao,
                            QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                                .arg(quotado(schema), quotado(*tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                            valores);
}

// One line of the operations log.
void registrarMovimento(db::ProcedureCall &c)
{
    registrarLinha(c, {"RegistrarMovimento", "RegMov", "A tabela RegMov não existe no banco de dados",
                       {"Operador", "Tipo", "Tabela", "Complemento"}});
}

// One line of the authorisations' log.
void registrarAutorizacao(db::ProcedureCall &c)
{
    registrarLinha(c, {"RegistrarAutorizacao", "RegAutorizacao", "A tabela do registro das autorizações não existe no banco de dados",
                       {"Operador", "Autorizador", "Direito", "Autorizado", "Motivo"}});
}
}

void RegistrarFuncoesDoRegistroDeMovimentos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("RegistrarMovimento"), registrarMovimento);
        db::registerProcedure(QStringLiteral("RegistrarAutorizacao"), registrarAutorizacao);
        db::registerScalarFunction(QStringLiteral("ExtrairValor"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant nome = c.arguments.value(0), texto = c.arguments.value(1);
            if (nome.isNull() || texto.isNull())
                return {};
            const std::optional<QString> valor = ExtrairValor(nome.toString(), texto.toString());
            return valor ? QVariant(*valor) : QVariant();
        });
    });
}

}
