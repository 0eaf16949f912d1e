/*
 * Guards the closed accounting period and logs what is written into it.
 * VerificarFechamentoContabil rereads the company parameters and asks for an authoriser when the
 * entry's day is not after the closing day. RegistrarLancamentoEmPeriodoFechado is to be called
 * after it, because it reads the closing day from the parameters as that check left them. Its row
 * goes to a SQLite file or, through a stored procedure, to the server's log, and
 * LerRegistroDoFechamento picks its store by the same test.
 */
#include "Cb/motor/Fechamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFileInfo>

namespace ctb {

namespace {

// Written into each log row and used as the filter when the server's log is read back. Rows logged
// under another text would drop out of that reading.
constexpr const char *kTipo = "Contabilidade fechada";

TModuloDados &ModuloDoRegistro()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    return *ModuloDados;
}

// The closing day as the parameter set holds it; invalid while no period is closed.
QDate DiaDoFechamento()
{
    db::Dataset &p = ModuloDoRegistro().ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    // A missing column counts like a NULL date: the day returned is invalid and nothing is treated
    // as closed.
    const db::Field *f = p.findField(QStringLiteral("DatFecContabil"));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

QString DiaDoRegistro(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The company connection alone decides the store, for writing and for reading, so both sides meet
// at the same place.
bool NoSqlite()
{
    return ModuloDoRegistro().Empresa.parsed().isSqlite();
}

// IF NOT EXISTS lets the statement run again on a file that already holds the table.
const char *const kTabelaDoRegistro = "CREATE TABLE IF NOT EXISTS RegMov (Hora DATETIME NOT NULL, Operador VARCHAR(128), "
                                     "Tipo VARCHAR(60), Tabela VARCHAR(30), Complemento TEXT)";

QString FalhaDoRegistro(const QString &erro)
{
    return QStringLiteral("O registro dos lançamentos em período contábil fechado não pôde ser gravado: ") + erro;
}

}

// Only the last suffix of the database file is replaced: "loja.sul.db" gives
// "loja.sul.fechamento-contabil" in the same folder.
QString ArquivoDoRegistroDoFechamento()
{
    if (!NoSqlite())
        return {};
    const db::Connection &empresa = ModuloDoRegistro().Empresa;
    const QString banco = db::sqlite::Server(empresa.parsed().dataSource().trimmed()).databaseFile(empresa.database());
    const QFileInfo f(banco);
    // Not "*.db": the folder's databases are its *.db files, and this is none of them.
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".fechamento-contabil"));
}

// `autorizador` is assigned only after the dialog ends with Ok. For a day after the closing, or
// with none set, the caller's value stays as it was.
void VerificarFechamentoContabil(const QDateTime &data, QString &autorizador)
{
    // A closing date set meanwhile at another desk counts.
    ModuloDoRegistro().ReabrirParametrosEmpresa();
    const QDate fechamento = DiaDoFechamento();
    // The time of day is dropped first. With a closing on the 31st, an entry of the 31st at 23:59
    // still needs the authoriser and one of the 1st at 00:00 does not.
    if (!fechamento.isValid() || data.date() > fechamento)
        return;
    TPedeAutorizadorCtb pedido;
    pedido.PrepararFechamentoContabil(fechamento, data.date());
    if (ui::runModal(&pedido) != int(ui::ModalResult::Ok))
        throw EAbort();
    autorizador = pedido.NomeAutorizador;
}

void RegistrarLancamentoEmPeriodoFechado(const QDateTime &data, const QString &autorizador, const QString &tabela, int chave)
{
    // The parameters are not reread here, so the guard and the log judge by the same closing day.
    const QDate fechamento = DiaDoFechamento();
    // Days, as the guard compares them: an authorised entry of the closing day at 15:00 is logged.
    if (!fechamento.isValid() || data.date() > fechamento)
        return;
    // Name=value pairs joined by semicolons in a fixed order. An empty authoriser still leaves its
    // "Autorizador=" in place.
    const QString complemento = QStringLiteral("Autorizador=") + autorizador + QStringLiteral(";Fechamento=") + DiaDoRegistro(fechamento)
                                + QStringLiteral(";Data=") + DiaDoRegistro(data.date()) + QStringLiteral(";Chave=") + QString::number(chave);
    TModuloDados &m = ModuloDoRegistro();
    const QString operador = m.ObterNomeOperador();
    if (NoSqlite()) {
        const QDateTime hora = m.ObterDataHoraServidor();
        try {
            // Hora is stored as text with year first and fixed widths, so ordering by it is
            // ordering by time. LerRegistroDoFechamento parses this same format; the two have to
            // change together.
            db::sqlite::writeFile(ArquivoDoRegistroDoFechamento(), QString::fromLatin1(kTabelaDoRegistro),
                                  QStringLiteral("INSERT INTO RegMov (Hora, Operador, Tipo, Tabela, Complemento) VALUES (?1, ?2, ?3, ?4, ?5)"),
                                  {hora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), operador, QString::fromUtf8(kTipo), tabela,
                                   complemento});
        } catch (const db::Error &e) {
            // The failure is passed on, not swallowed, so the caller can still give up an entry
            // that could not be logged.
            throw EErro(FalhaDoRegistro(e.message()));
        }
        return;
    }
    db::Params p;
    p.add(db::Param(QStringLiteral("Operador"))).setValue(operador);
    p.add(db::Param(QStringLiteral("Tipo"))).setValue(QString::fromUtf8(kTipo));
    p.add(db::Param(QStringLiteral("Tabela"))).setValue(tabela);
    p.add(db::Param(QStringLiteral("Complemento"))).setValue(complemento);
    // A session of its own: an operator who logs in as the administrator shares one session with
    // the company connection, and the row would roll back with the entry.
    db::Connection registro(QStringLiteral("RegistroDoFechamento"));
    // The separator is added only where it is missing: "a=b" becomes "a=b;Pooling=False". Without
    // it the option would run into the last value.
    QString conexao = m.EmpresaAdm.connectionString();
    if (!conexao.trimmed().endsWith(u';'))
        conexao += u';';
    registro.setConnectionString(conexao + QStringLiteral("Pooling=False"));
    try {
        registro.open();
        registro.execute(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, "
                                        "@Complemento = :Complemento"),
                         p);
    } catch (const db::Error &e) {
        throw EErro(FalhaDoRegistro(e.message()));
    }
}

std::vector<TRegistroDoFechamento> LerRegistroDoFechamento()
{
    std::vector<TRegistroDoFechamento> v;
    if (NoSqlite()) {
        const QString caminho = ArquivoDoRegistroDoFechamento();
        // The file comes into being with the first logged entry, so its absence means an empty
        // log, not an error.
        if (!QFileInfo::exists(caminho))
            return v;
        const db::Rowset linhas =
            db::sqlite::readFile(caminho, QStringLiteral("SELECT Hora, Operador, Tipo, Tabela, Complemento FROM RegMov ORDER BY Hora"));
        for (const QVariantList &l : linhas.rows)
            v.push_back({QDateTime::fromString(l.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), l.value(1).toString(),
                         l.value(2).toString(), l.value(3).toString(), l.value(4).toString()});
        return v;
    }
    db::Dataset d(QStringLiteral("qryRegistroDoFechamento"));
    d.setConnection(&ModuloDoRegistro().EmpresaAdm);
    // The server's log also holds other operations, hence the filter on Tipo, which the SQLite
    // file does without. The column order has to match the members of TRegistroDoFechamento, which
    // are filled by position.
    d.setSql(QStringLiteral("select Hora, Operador, Tipo, Tabela, Complemento from RegMov where Tipo = :Tipo order by Hora"));
    d.paramByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(kTipo));
    d.open();
    for (d.first(); !d.eof(); d.next())
        v.push_back({d.field(0).asDateTime(), d.field(1).asString(), d.field(2).asString(), d.field(3).asString(), d.field(4).asString()});
    return v;
}

}
