/*
 * Brings a company or general database up to a wanted schema revision and keeps its change-log
 * triggers, operator rights and insert triggers in step with the tables. AplicarEsquema works
 * through the AlvoDoEsquema interface, and AlvoDaConexao carries its statements to a connection's
 * session, so one run serves SQLite and PostgreSQL. The run checks the stored kind and revision,
 * takes the triggers away, applies each revision with its counter in one savepoint, then restores
 * rights, insert triggers and change log in that order. When a revision fails it is rolled back
 * and reported, while the ones released before it stay. The functions at the end that take a
 * connection resolve the database name to the session's schema name and hand over to the versions
 * that take a target.
 */
#include "database/Esquema.h"

#include "platform/db/Catalog.h"
#include "database/Direitos.h"
#include "database/EsquemaPostgres.h"
#include "database/RegistroDeAlteracoes.h"
#include "database/schema/Revisoes.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <algorithm>
#include "database/Citacao_p.h"


namespace database {

namespace {

// Marks the kind of a file so that a company file is never taken for a general one.
constexpr int kIdEmpresa = 0x54534c45;  // "TSLE"
// Both values are stored in the databases themselves, so changing one would make AplicarEsquema
// refuse the databases already marked with it.
constexpr int kIdGeral = 0x54534c47;    // "TSLG"

// The stored revision is a count of applied entries: entry i of the list takes a database from
// revision i to i + 1. An entry inserted in the middle or removed would shift the meaning of the
// counters already stored, so new revisions belong at the end.
const std::vector<esquema::Revisao> &revisoes(TipoBanco tipo)
{
    return tipo == TipoBanco::Empresa ? esquema::RevisoesEmpresa() : esquema::RevisoesGeral();
}

using citacao::citado;
using citacao::literal;

// The schema, table and column go in as plain names, since they become string literals in a
// catalogue query. A missing table simply counts zero, the same answer as a missing column.
bool colunaExiste(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela, const QString &coluna)
{
    // PostgreSQL keeps a row for a dropped column and gives system columns negative numbers; the
    // last two conditions leave both out, so a dropped column can be added again.
    if (alvo.postgres())
        // the catalogue itself: information_schema's view costs a thousand times more; the names
        // given are compared as names, so both sides lower alike ("DataÚltimaApuração")
        return alvo.inteiro(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_attribute a "
                                           "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE n.nspname = %1 AND lower(c.relname) = lower(%2::name) "
                                           "AND lower(a.attname) = lower(%3::name) AND a.attnum > 0 AND NOT a.attisdropped")
                                .arg(literal(schema), literal(tabela), literal(coluna))) > 0;
    return alvo.inteiro(QStringLiteral("SELECT count(*) FROM pragma_table_info(%1, %2) WHERE name = %3 COLLATE NOCASE")
                            .arg(literal(tabela), literal(schema), literal(coluna))) > 0;
}

// The statements of a connection's session, for the connection.
class AlvoDaConexao final : public AlvoDoEsquema {
public:
    AlvoDaConexao(db::Connection &c, const QString &banco) : c_(c), banco_(banco) {}
    void executar(const QString &sql) override { c_.session().executeNative(c_, sql); }
    qint64 inteiro(const QString &sql) override
    {
        const db::Rowset r = c_.session().queryNative(c_, sql);
        // A null value reads as 0 as well, so callers can't tell it from a missing row or a real
        // zero; the counts and counters read here need no such distinction.
        return r.rows.empty() || r.rows.front().isEmpty() ? 0 : r.rows.front().front().toLongLong();
    }
    std::vector<QStringList> linhas(const QString &sql) override
    {
        std::vector<QStringList> resultado;
        for (const auto &linha : c_.session().queryNative(c_, sql).rows) {
            QStringList textos;
            for (const QVariant &v : linha)
                textos << v.toString();
            resultado.push_back(textos);
        }
        return resultado;
    }
    bool postgres() const override { return NoPostgres(c_); }
    // PostgreSQL accepts SAVEPOINT only inside a transaction block, and there the mark goes
    // through the session's own call. On SQLite the base class's plain statement is enough. The
    // three methods must choose the same way, or a mark made by one route would be closed by the
    // other.
    void marcar(const QString &nome) override
    {
        if (postgres())
            c_.session().savepoint(nome);
        else
            AlvoDoEsquema::marcar(nome);
    }
    void liberar(const QString &nome) override
    {
        if (postgres())
            c_.session().release(nome);
        else
            AlvoDoEsquema::liberar(nome);
    }
    void voltar(const QString &nome) override
    {
        if (postgres()) {
            // Rolling back to a savepoint undoes the work but leaves the savepoint standing. The
            // release removes it, so that the next mark of the same name does not pile up on an
            // old one.
            c_.session().rollbackTo(nome);
            c_.session().release(nome);
        } else {
            AlvoDoEsquema::voltar(nome);
        }
    }

    // Passes false for the insert triggers: AplicarEsquema makes them once at the end of the run,
    // through the method below.
    void direitosDosOperadores(TipoBanco tipo) override { AplicarDireitosDosOperadores(c_, banco_, tipo, false); }
    void vigiasDasInsercoes(TipoBanco tipo, bool criar) override { VigiasDasInsercoes(c_, banco_, tipo, criar); }

private:
    db::Connection &c_;
    QString banco_;  // the database's name on the server
};

// Turns a database name into the schema name the session knows it by; an empty name means the
// connection's own database. Raises db::Error when the session gives no schema for it, so callers
// never go on with an empty name.
QString schemaDa(db::Connection &conexao, const QString &banco)
{
    const QString alvo = banco.isEmpty() ? conexao.database() : banco;
    const std::optional<QString> nome = conexao.session().schemaOf(alvo, conexao);
    if (!nome)
        throw db::Error(QStringLiteral("O banco '%1' não está ao alcance da conexão '%2'").arg(alvo, conexao.name()));
    return *nome;
}

// The characters a text column holds as the catalogue declares it; 0 when it has no size.
int larguraDaColuna(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela, const QString &coluna)
{
    // The server stores the size of a varchar plus 4, so a stored 64 gives 60 characters. With no
    // matching column max yields null, which coalesce turns into 0.
    if (alvo.postgres())
        return int(alvo.inteiro(QStringLiteral("SELECT coalesce(max(a.atttypmod - 4), 0) FROM pg_catalog.pg_attribute a "
                                               "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                               "WHERE n.nspname = %1 AND lower(c.relname) = lower(%2) "
                                               "AND lower(a.attname) = lower(%3) AND a.attnum > 0 AND NOT a.attisdropped")
                                    .arg(literal(schema), literal(tabela), literal(coluna))));
    const auto linhas = alvo.linhas(QStringLiteral("SELECT type FROM pragma_table_info(%1, %2) WHERE name = %3 COLLATE NOCASE")
                                        .arg(literal(tabela), literal(schema), literal(coluna)));
    return linhas.empty() || linhas.front().isEmpty() ? 0 : db::describeDeclaredType(linhas.front().front()).definedSize;
}

// Runs one step of a revision. The two guards come first and may skip it; then the first form
// found decides, in the order routine, change-log list, rights, SQL, added column, and the rest of
// the step is ignored. `banco` is the plain name for catalogue lookups and `schema` the same name
// quoted for statement text, so they must not be swapped.
void aplicarPasso(AlvoDoEsquema &alvo, const QString &banco, const QString &schema, const esquema::Passo &passo, TipoBanco tipo,
                  QStringList &registradas, bool direitos)
{
    if (passo.enquantoEstreita) {
        const QStringList partes = QString::fromUtf8(passo.enquantoEstreita).split(u'.');
        // With largura 60, a column already 60 or wider skips the step, while one of 40 lets it
        // run. A missing column measures 0 and does not stop a step that asks for a positive
        // width. A guard that is not of the form table.column is ignored.
        if (partes.size() == 2 && larguraDaColuna(alvo, banco, partes[0], partes[1]) >= passo.largura)
            return;
    }
    if (passo.enquantoExistir) {
        const QStringList partes = QString::fromUtf8(passo.enquantoExistir).split(u'.');
        // The step runs while the column is still there, so one that removes or renames it does
        // nothing on a database where that has already happened.
        if (partes.size() == 2 && !colunaExiste(alvo, banco, partes[0], partes[1]))
            return;
    }
    if (passo.rotina) {
        passo.rotina(alvo, schema);
        return;
    }
    // Nothing is installed here: the names join the list that AplicarEsquema installs after the
    // last revision, when the columns are final. Case and surrounding spaces don't make a new
    // entry, so "A, b ,a" adds A and b.
    if (passo.registroDeAlteracoes) {
        for (const QString &t : QString::fromUtf8(passo.registroDeAlteracoes).split(u',', Qt::SkipEmptyParts))
            if (!registradas.contains(t.trimmed(), Qt::CaseInsensitive))
                registradas << t.trimmed();
        return;
    }
    if (passo.direitosDosOperadores) {
        // When a later revision of the same run also asks for the rights, this step does nothing
        // and the revision still counts as applied.
        if (direitos)
            alvo.direitosDosOperadores(tipo);
        return;
    }
    if (alvo.postgres()) {
        // Text written for PostgreSQL wins over the converted SQLite text. With neither, the step
        // describes a column, added when the table lacks it.
        if (passo.postgres)
            alvo.executar(QString::fromUtf8(passo.postgres).replace(QStringLiteral("{s}"), schema));
        else if (passo.sql)
            alvo.executar(ParaPostgres(QString::fromUtf8(passo.sql), schema));
        else if (!colunaExiste(alvo, banco, QString::fromUtf8(passo.tabela), QString::fromUtf8(passo.coluna)))
            alvo.executar(ColunaParaPostgres(schema, QString::fromUtf8(passo.tabela), QString::fromUtf8(passo.coluna),
                                             QString::fromUtf8(passo.definicao)));
        return;
    }
    if (passo.sql) {
        alvo.executar(QString::fromUtf8(passo.sql).replace(QStringLiteral("{s}."), schema + QLatin1Char('.')));
        return;
    }
    const QString tabela = QString::fromUtf8(passo.tabela);
    const QString coluna = QString::fromUtf8(passo.coluna);
    // SQLite's ADD COLUMN has no IF NOT EXISTS and fails on a duplicate, so the catalogue is asked
    // first and a column already present counts as done.
    if (!colunaExiste(alvo, banco, tabela, coluna))
        alvo.executar(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                        .arg(schema, citado(tabela), citado(coluna), QString::fromUtf8(passo.definicao)));
}

}

int RevisaoMaisRecente(TipoBanco tipo)
{
    return int(revisoes(tipo).size());
}

namespace {

// On PostgreSQL the kind and the revision of a schema are a row of a table of its own.
bool temContador(AlvoDoEsquema &alvo, const QString &banco)
{
    return alvo.inteiro(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = %1 "
                                       "AND tablename = 'tessela_esquema'").arg(literal(banco))) > 0;
}

qint64 doContador(AlvoDoEsquema &alvo, const QString &banco, const char *coluna)
{
    if (!temContador(alvo, banco))
        return 0;
    return alvo.inteiro(QStringLiteral("SELECT %1 FROM %2.tessela_esquema").arg(QLatin1String(coluna), citado(banco)));
}

// Creates the table and its one row on first use, then updates the named column. The UPDATE has no
// WHERE because the table holds a single row for the whole schema. Both come into being inside the
// caller's savepoint, so a first revision that fails takes them away again.
void gravarContador(AlvoDoEsquema &alvo, const QString &banco, const char *coluna, qint64 valor)
{
    const QString schema = citado(banco);
    if (!temContador(alvo, banco))
        alvo.executar(QStringLiteral("CREATE TABLE %1.tessela_esquema (tipo INTEGER NOT NULL DEFAULT 0, "
                                     "revisao INTEGER NOT NULL DEFAULT 0)").arg(schema));
    if (alvo.inteiro(QStringLiteral("SELECT count(*) FROM %1.tessela_esquema").arg(schema)) == 0)
        alvo.executar(QStringLiteral("INSERT INTO %1.tessela_esquema DEFAULT VALUES").arg(schema));
    alvo.executar(QStringLiteral("UPDATE %1.tessela_esquema SET %2 = %3").arg(schema, QLatin1String(coluna)).arg(valor));
}

}

int RevisaoDoEsquema(AlvoDoEsquema &alvo, const QString &banco)
{
    if (alvo.postgres())
        return int(doContador(alvo, banco, "revisao"));
    return int(alvo.inteiro(QStringLiteral("PRAGMA %1.user_version").arg(citado(banco))));
}

void AplicarEsquema(AlvoDoEsquema &alvo, const QString &banco, TipoBanco tipo, int ate)
{
    const auto &lista = revisoes(tipo);
    // A negative `ate` means the whole list, and a larger one is cut to its length: with 40
    // revisions, -1 and 50 both give 40, and 10 gives 10. A database already past the target is
    // left at its revision, since the run never goes backwards.
    const int revisaoFinal = ate < 0 ? int(lista.size()) : std::min(ate, int(lista.size()));
    const QString schema = citado(banco);
    const int id = tipo == TipoBanco::Empresa ? kIdEmpresa : kIdGeral;

    const bool postgres = alvo.postgres();
    const int idAtual = postgres ? int(doContador(alvo, banco, "tipo"))
                                 : int(alvo.inteiro(QStringLiteral("PRAGMA %1.application_id").arg(schema)));
    // Zero is a database not yet marked and passes as either kind; a value other than zero must
    // match. The check comes before the first write, so a database of the other kind is left
    // untouched.
    if (idAtual != 0 && idAtual != id)
        throw db::Error(tipo == TipoBanco::Empresa
                            ? QStringLiteral("O banco '%1' não é um banco de dados de empresa").arg(banco)
                            : QStringLiteral("O banco '%1' não é um banco de dados geral").arg(banco));

    int atual = RevisaoDoEsquema(alvo, banco);
    // The list has no entries for revisions beyond its end, so a database from a newer program is
    // refused even when `ate` asks for an older one.
    if (atual > int(lista.size()))
        throw db::Error(QStringLiteral("O esquema do banco '%1' está na revisão %2, mais nova que a deste programa (%3)")
                            .arg(banco).arg(atual).arg(lista.size()));

    if (postgres && atual < revisaoFinal) {
        // the collation and the functions the statements call, before the first table needs them
        alvo.marcar(QStringLiteral("tessela_esquema"));
        try {
            alvo.executar(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
            alvo.executar(PreambuloPostgres());
            alvo.liberar(QStringLiteral("tessela_esquema"));
        } catch (const db::Error &e) {
            try {
                alvo.voltar(QStringLiteral("tessela_esquema"));
            } catch (const db::Error &) {
                // the preamble's own error is the one to report
            }
            throw db::Error(QStringLiteral("Erro ao preparar o banco '%1' no servidor: %2").arg(banco, e.message()));
        }
    }

    // The change-log triggers name the columns of their tables: they leave while the revisions
    // change those tables and come back afterwards, following the columns as they then are.
    QStringList registradas;
    // With nothing to apply the triggers stay in place and the list stays empty, so the blocks at
    // the end have nothing to put back.
    if (atual < revisaoFinal) {
        registradas = TabelasComRegistroDeAlteracoes(alvo, schema);
        for (const QString &t : registradas)
            RemoverRegistroDeAlteracoes(alvo, schema, t);
        alvo.vigiasDasInsercoes(tipo, false);
    }

    // The rights follow the tables' classes over the columns and tables as the revisions leave
    // them: a run that ends past a revision that applies them applies them once more at its end,
    // unless its last revision just did. Within a run only its last revision that asks for them
    // applies them (each application reads every table of the catalogue: once per revision
    // would cost a new company's schema most of its time on the server).
    int primeiraComDireitos = 0;
    // Holds a revision number, not an index: a rights step in entry 6 gives 7, and 0 means that no
    // revision has one. A database at this revision or later is one whose operators have rights to
    // refresh.
    for (size_t i = 0; i < lista.size() && primeiraComDireitos == 0; ++i)
        for (const esquema::Passo &passo : lista[i])
            if (passo.direitosDosOperadores)
                primeiraComDireitos = int(i) + 1;
    const int inicio = atual;
    int ultimaComDireitos = -1;
    // This one is an index. Going from revision 3 to 10 with rights steps in entries 4 and 7,
    // entry 7 alone applies them; as it is not the last entry, 9, the rights are applied again
    // after the loop. Going to 8 instead, entry 7 is the last and the second pass is skipped.
    for (int i = atual; i < revisaoFinal; ++i)
        if (std::any_of(lista[size_t(i)].cbegin(), lista[size_t(i)].cend(), [](const esquema::Passo &p) { return p.direitosDosOperadores; }))
            ultimaComDireitos = i;
    const bool direitosAoFim = ultimaComDireitos >= 0 && ultimaComDireitos == revisaoFinal - 1;
    // Copied before the steps can add names: after a failure, the full list could name tables
    // whose creation was just rolled back.
    const QStringList registradasAntes = registradas;

    while (atual < revisaoFinal) {
        const int proxima = atual + 1;
        // The steps and the new counter share this savepoint, so the database never keeps one
        // without the other, and a later run resumes at the revision that failed.
        alvo.marcar(QStringLiteral("tessela_esquema"));
        try {
            // idAtual is not read again, so a run that starts unmarked writes the same kind with
            // each of its revisions. It lies inside the savepoint, so a failed first revision
            // leaves the database unmarked.
            if (idAtual == 0) {
                if (postgres)
                    gravarContador(alvo, banco, "tipo", id);
                else
                    alvo.executar(QStringLiteral("PRAGMA %1.application_id = %2").arg(schema).arg(id));
            }
            for (const esquema::Passo &passo : lista[size_t(atual)])
                aplicarPasso(alvo, banco, schema, passo, tipo, registradas, atual == ultimaComDireitos);
            if (postgres)
                gravarContador(alvo, banco, "revisao", proxima);
            else
                alvo.executar(QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(proxima));
            alvo.liberar(QStringLiteral("tessela_esquema"));
        } catch (const db::Error &e) {
            try {
                alvo.voltar(QStringLiteral("tessela_esquema"));
            } catch (const db::Error &) {
                // the revision's own error is the one to report
            }
            // what left for the run comes back over the tables as the last good revision left
            // them: a failed run must not leave the company without its change log
            try {
                if (!registradasAntes.isEmpty())
                    InstalarRegistroDeAlteracoes(alvo, schema, registradasAntes);
                // the revisions this run did keep get the rights their tables wait for
                if (atual > inicio && primeiraComDireitos > 0 && atual >= primeiraComDireitos) {
                    // `atual` moves on only after a release, so here it is the last revision kept:
                    // a run from 3 that fails on 6 finds 5. The rights get a savepoint of their
                    // own, so that their failure does not undo the change log just reinstalled.
                    alvo.marcar(QStringLiteral("tessela_direitos"));
                    try {
                        alvo.direitosDosOperadores(tipo);
                        alvo.liberar(QStringLiteral("tessela_direitos"));
                    } catch (const db::Error &) {
                        alvo.voltar(QStringLiteral("tessela_direitos"));
                    }
                }
                // A database that began the run at or past the first revision with rights had its
                // insert triggers taken away above, and gets them back here.
                if (primeiraComDireitos > 0 && inicio >= primeiraComDireitos)
                    alvo.vigiasDasInsercoes(tipo, true);
            } catch (const db::Error &) {
                // the revision's own error is the one to report
            }
            throw db::Error(QStringLiteral("Erro ao aplicar a revisão %1 do esquema do banco '%2': %3")
                                .arg(proxima).arg(banco, e.message()));
        }
        atual = proxima;
    }

    // Applies when the run moved the database and it now stands at or past the first revision with
    // rights. This also covers a run whose own revisions never ask for them, since tables they
    // added would otherwise lack the operators' rights.
    if (atual > inicio && primeiraComDireitos > 0 && atual >= primeiraComDireitos && !direitosAoFim) {
        alvo.marcar(QStringLiteral("tessela_direitos"));
        try {
            alvo.direitosDosOperadores(tipo);
            alvo.liberar(QStringLiteral("tessela_direitos"));
        } catch (const db::Error &e) {
            try {
                alvo.voltar(QStringLiteral("tessela_direitos"));
            } catch (const db::Error &) {
                // the rights' own error is the one to report
            }
            throw db::Error(QString::fromUtf8("Erro ao refazer os direitos dos operadores do banco '%1': %2").arg(banco, e.message()));
        }
    }
    // the column triggers, over the columns as the run leaves them
    if (atual > inicio && primeiraComDireitos > 0 && atual >= primeiraComDireitos) {
        alvo.marcar(QStringLiteral("tessela_direitos"));
        try {
            alvo.vigiasDasInsercoes(tipo, true);
            alvo.liberar(QStringLiteral("tessela_direitos"));
        } catch (const db::Error &e) {
            try {
                alvo.voltar(QStringLiteral("tessela_direitos"));
            } catch (const db::Error &) {
                // the triggers' own error is the one to report
            }
            throw db::Error(QString::fromUtf8("Erro ao refazer os direitos dos operadores do banco '%1': %2").arg(banco, e.message()));
        }
    }

    // Covers the tables that had the change log before the run and those the revisions registered
    // during it.
    if (!registradas.isEmpty()) {
        alvo.marcar(QStringLiteral("tessela_registro"));
        try {
            InstalarRegistroDeAlteracoes(alvo, schema, registradas);
            alvo.liberar(QStringLiteral("tessela_registro"));
        } catch (const db::Error &e) {
            try {
                alvo.voltar(QStringLiteral("tessela_registro"));
            } catch (const db::Error &) {
                // the triggers' own error is the one to report
            }
            throw db::Error(QString::fromUtf8("Erro ao refazer o registro de alterações do banco '%1': %2").arg(banco, e.message()));
        }
    }
}

// A target may leave this method out. Reads that need rows, such as larguraDaColuna on SQLite,
// then raise an error instead of taking an empty answer for a column without size.
std::vector<QStringList> AlvoDoEsquema::linhas(const QString &)
{
    throw db::Error(QString::fromUtf8("Este alvo do esquema não lê linhas"));
}

void AplicarEsquema(db::Connection &conexao, TipoBanco tipo, const QString &banco, int ate)
{
    // Two names are in play: the target keeps the database's name on the server, which the rights
    // functions take, while the run itself works with the schema name found by schemaDa.
    AlvoDaConexao alvo(conexao, banco.isEmpty() ? conexao.database() : banco);
    AplicarEsquema(alvo, schemaDa(conexao, banco), tipo, ate);
}

void InstalarRegistroDeAlteracoes(db::Connection &conexao, const QStringList &tabelas, const QString &banco)
{
    AlvoDaConexao alvo(conexao, banco.isEmpty() ? conexao.database() : banco);
    // The change-log functions take the schema already quoted, whereas AplicarEsquema and
    // RevisaoDoEsquema take the plain name and quote it themselves.
    InstalarRegistroDeAlteracoes(alvo, citado(schemaDa(conexao, banco)), tabelas);
}

TChaveDoRegistro ChaveDoRegistro(db::Connection &conexao, const QString &tabela)
{
    AlvoDaConexao alvo(conexao, conexao.database());
    // The empty name makes schemaDa resolve the connection's own database, the same one given to
    // the target.
    return ChaveDoRegistro(alvo, citado(schemaDa(conexao, {})), tabela);
}

bool TabelaDoRegTab(const QString &tabela, db::Connection &conexao)
{
    AlvoDaConexao alvo(conexao, conexao.database());
    return TabelaDoRegTab(alvo, citado(schemaDa(conexao, {})), tabela);
}

std::vector<TResultadoDoRegistro> AtualizarTriggersRegistro(db::Connection &conexao, QChar modo,
                                                            const std::function<void(const QString &)> &aoInstalar)
{
    AlvoDaConexao alvo(conexao, conexao.database());
    return AtualizarTriggersRegistro(alvo, citado(schemaDa(conexao, {})), modo, aoInstalar);
}

int RevisaoDoEsquema(db::Connection &conexao, const QString &banco)
{
    AlvoDaConexao alvo(conexao, banco.isEmpty() ? conexao.database() : banco);
    return RevisaoDoEsquema(alvo, schemaDa(conexao, banco));
}

}
