#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// The two kinds of database file the program expects: the company database and the general
// (shared tables) database.
enum class TipoBanco { Empresa, Geral };

// The newest revision of the schema of a kind.
int RevisaoMaisRecente(TipoBanco tipo);

// What applying the schema asks of the engine that holds the files: run a statement of its
// own dialect, read a whole number. The revisions are written in SQLite's dialect; on a
// PostgreSQL server they run converted, and the revision counter is a table of the schema.
class AlvoDoEsquema {
public:
    virtual ~AlvoDoEsquema() = default;
    virtual void executar(const QString &sql) = 0;
    virtual qint64 inteiro(const QString &sql) = 0;  // the first value of the first row, 0 when none
    // Every row of a statement, each value as text (the catalogue reads of the change log).
    virtual std::vector<QStringList> linhas(const QString &sql);
    virtual bool postgres() const { return false; }
    // A savepoint around each revision; outside a transaction it opens one.
    virtual void marcar(const QString &nome) { executar(QStringLiteral("SAVEPOINT ") + nome); }
    virtual void liberar(const QString &nome) { executar(QStringLiteral("RELEASE ") + nome); }
    virtual void voltar(const QString &nome) { executar(QStringLiteral("ROLLBACK TO ") + nome + QStringLiteral("; RELEASE ") + nome); }
    // The rights the server gives the operators in this database (see Direitos.h); a target
    // that is no connection to a server has none to give.
    virtual void direitosDosOperadores(TipoBanco) {}
    // The rights' column triggers (SQLite), which would stop a revision changing those columns:
    // away while the revisions run, back at the end.
    virtual void vigiasDasInsercoes(TipoBanco, bool) {}
};

// The schema revision a database has reached (0 for a file never prepared). `banco` is the
// SQLite schema name: "main" or the name a file is attached under.
int RevisaoDoEsquema(AlvoDoEsquema &alvo, const QString &banco = QStringLiteral("main"));

// Brings the database `banco` to revision `ate` (the newest when -1), each revision in a
// savepoint of its own with the counter it reached. The engine must carry the accent-folding
// collation. Raises db::Error when a revision fails or the file is of the other kind.
void AplicarEsquema(AlvoDoEsquema &alvo, const QString &banco, TipoBanco tipo, int ate = -1);

// The same on the database `banco` of a connection's session (the connection's own when
// empty; attached when not yet). Meant for the administrator connection.
void AplicarEsquema(db::Connection &conexao, TipoBanco tipo, const QString &banco = {}, int ate = -1);
int RevisaoDoEsquema(db::Connection &conexao, const QString &banco = {});

}
