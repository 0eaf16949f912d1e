// Builds the update command file from its readable source. Each command begins with a line
// "-- comando revisao=<n> sequencia=<n> data=<yyyy-mm-dd>"; the lines up to the next such line
// are the command: its description, its heading and its batches separated by "GO".
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <sqlite3.h>

namespace {
// Returns the exit code 1, so main can report and leave in one statement.
int falhar(const QString &texto)
{
    std::fprintf(stderr, "tessela-comandos: %s\n", texto.toLocal8Bit().constData());
    return 1;
}

struct Comando {
    int revisao = 0, sequencia = 0;
    QString data;
    QStringList linhas;
};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return falhar(QStringLiteral("uso: tessela-comandos <fonte> <dbupd.db>"));
    QFile fonte(args[1]);
    if (!fonte.open(QIODevice::ReadOnly | QIODevice::Text))
        return falhar(QStringLiteral("não foi possível ler %1").arg(args[1]));
    const QRegularExpression marca(QStringLiteral("^-- comando revisao=(\\d+) sequencia=(\\d+) data=(\\S+)\\s*$"));
    std::vector<Comando> comandos;
    QTextStream in(&fonte);
    int numeroDaLinha = 0;
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        ++numeroDaLinha;
        const QRegularExpressionMatch m = marca.match(linha);
        if (m.hasMatch()) {
            comandos.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3), {}});
        } else if (!comandos.empty()) {
            // After the first header every line is kept as it stands, blank and '#' lines
            // included. Only before that header are such lines skipped, and other text there is an
            // error.
            comandos.back().linhas << linha;
        } else if (!linha.trimmed().isEmpty() && !linha.startsWith(QLatin1String("#"))) {
            return falhar(QStringLiteral("linha %1 fora de um comando").arg(numeroDaLinha));
        }
    }
    // A file left from an earlier run would make "create table" fail, since cmds would already
    // exist.
    QFile::remove(args[2]);
    sqlite3 *db = nullptr;
    if (sqlite3_open(args[2].toUtf8().constData(), &db) != SQLITE_OK)
        return falhar(QStringLiteral("não foi possível criar %1").arg(args[2]));
    // double quotes name only identifiers, as on every handle of the program
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    char *erro = nullptr;
    const char *ddl = "create table cmds (id integer primary key, comando text, revisao integer, sequencia integer,"
                      " data date)";
    if (sqlite3_exec(db, ddl, nullptr, nullptr, &erro) != SQLITE_OK)
        return falhar(QString::fromUtf8(erro));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "insert into cmds (comando, revisao, sequencia, data) values (?1, ?2, ?3, ?4)", -1, &st,
                       nullptr);
    // One transaction holds all the inserts, which spares a disk sync per row. A failed step
    // returns before the commit, so none of the commands is kept.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    for (Comando &c : comandos) {
        // Blank lines between a command and the next header are dropped; those inside the command
        // stay.
        while (!c.linhas.isEmpty() && c.linhas.last().trimmed().isEmpty())
            c.linhas.removeLast();
        const QByteArray texto = c.linhas.join(u'\n').toUtf8();
        const QByteArray data = c.data.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on the
        // life of texto. The length is in UTF-8 bytes, not characters.
        sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, c.revisao);
        sqlite3_bind_int(st, 3, c.sequencia);
        sqlite3_bind_text(st, 4, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            return falhar(QString::fromUtf8(sqlite3_errmsg(db)));
        // A statement that has been stepped must be reset before it takes new bindings. All four
        // are bound again on each pass.
        sqlite3_reset(st);
    }
    // sqlite3_close refuses to close a connection that still has an open statement, so this comes
    // first.
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
