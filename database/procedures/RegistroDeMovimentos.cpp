#include "database/procedures/RegistroDeMovimentos.h"

#include "database/procedures/ServidorPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QStringList>
#include <mutex>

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

// One line of the operations log. The operators may not write RegMov themselves: this is the
// program's own way in, which on PostgreSQL goes through the function that runs as the log's
// owner.
void registrarMovimento(db::ProcedureCall &c)
{
    db::Connection &conexao = postgres::Conexao(c);
    const QString schema = c.session.schemaOf(c.database, conexao).value_or(QStringLiteral("main"));
    const QVariant hora = c.input(QStringLiteral("Hora"));
    QVariantList valores{c.input(QStringLiteral("Operador")), c.input(QStringLiteral("Tipo")), c.input(QStringLiteral("Tabela")),
                         c.input(QStringLiteral("Complemento"))};
    for (QVariant &v : valores)
        if (!v.isNull())
            v = v.toString();
    if (postgres::NoPostgres(c.session)) {
        valores.prepend(hora.isNull() ? QVariant() : QVariant(hora.toDateTime()));
        c.session.queryNative(conexao, QStringLiteral("SELECT %1.\"RegistrarMovimento\"($1::timestamp, $2::text, $3::text, $4::text, $5::text)")
                                           .arg(quotado(schema)), valores);
        return;
    }
    // a line that cannot be kept fails the work it logs
    const auto tabela = c.session.findObject(schema, QStringLiteral("RegMov"));
    if (!tabela)
        throw db::Error(QStringLiteral("A tabela RegMov não existe no banco de dados"), db::ErrorCategory::MissingObject, 0, 208);
    QString colunas = QStringLiteral("Operador, Tipo, Tabela, Complemento"), marcas = QStringLiteral("?, ?, ?, ?");
    if (!hora.isNull()) {
        colunas.prepend(QStringLiteral("Hora, "));
        marcas.prepend(QStringLiteral("?, "));
        valores.prepend(hora);
    }
    c.session.executeNative(conexao, QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)").arg(quotado(schema), quotado(*tabela), colunas, marcas),
                            valores);
}

// One line of the authorisations' log, the operators' only way in as for the operations log.
void registrarAutorizacao(db::ProcedureCall &c)
{
    db::Connection &conexao = postgres::Conexao(c);
    const QString schema = c.session.schemaOf(c.database, conexao).value_or(QStringLiteral("main"));
    const QVariant hora = c.input(QStringLiteral("Hora"));
    QVariantList valores{c.input(QStringLiteral("Operador")), c.input(QStringLiteral("Autorizador")),
                         c.input(QStringLiteral("Direito")), c.input(QStringLiteral("Autorizado")), c.input(QStringLiteral("Motivo"))};
    for (QVariant &v : valores)
        if (!v.isNull())
            v = v.toString();
    if (postgres::NoPostgres(c.session)) {
        // the window passes the moment as text, which the server reads as it stands
        valores.prepend(hora.isNull() ? QVariant() : hora.userType() == QMetaType::QDateTime ? hora : QVariant(hora.toString()));
        c.session.queryNative(conexao,
                              QStringLiteral("SELECT %1.\"RegistrarAutorizacao\"($1::timestamp, $2::text, $3::text, $4::text, $5::text, $6::text)")
                                  .arg(quotado(schema)),
                              valores);
        return;
    }
    const auto tabela = c.session.findObject(schema, QStringLiteral("RegAutorizacao"));
    if (!tabela)
        throw db::Error(QStringLiteral("A tabela do registro das autorizações não existe no banco de dados"), db::ErrorCategory::MissingObject, 0, 208);
    QString colunas = QStringLiteral("Operador, Autorizador, Direito, Autorizado, Motivo"), marcas = QStringLiteral("?, ?, ?, ?, ?");
    if (!hora.isNull()) {
        colunas.prepend(QStringLiteral("Hora, "));
        marcas.prepend(QStringLiteral("?, "));
        valores.prepend(hora);
    }
    c.session.executeNative(conexao, QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)").arg(quotado(schema), quotado(*tabela), colunas, marcas),
                            valores);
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
        // The works keep no budgets yet: nothing to compare a release with.
        for (const QString &funcao : {QStringLiteral("ObterQtdeInsumoObra"), QStringLiteral("ObterValorOrçadoInsumoObra"),
                                      QStringLiteral("ObterSaldoInsumoObra"), QStringLiteral("ObterSaldoPedidoInsumoObra")})
            db::registerScalarFunction(funcao, 2, [](db::FunctionCall &) { return QVariant(); });
    });
}

}
