#pragma once
// What the connected start's floor does, shared with the program's probes: the login's
// password derived by the program's own routine with the salt and count the server's file
// keeps, that file and the company's database opened with one query each, then the window.
#include "platform/db/LibCrypto.h"
#include "platform/db/PasswordHash.h"

#include "bench/Exposicao.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>
#include <sqlite3.h>

namespace piso {

inline sqlite3 *abrir(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

inline bool conectar(const QString &pasta, const QString &login, const QString &senha, const QString &banco)
{
    sqlite3 *servidor = abrir(QDir(pasta).filePath(QStringLiteral("servidor.db")));
    if (!servidor)
        return false;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(servidor, "SELECT salt, hash, iterations FROM logins WHERE key = ?", -1, &s, nullptr);
    const QByteArray chave = login.trimmed().toCaseFolded().toUtf8();
    sqlite3_bind_text(s, 1, chave.constData(), int(chave.size()), SQLITE_TRANSIENT);
    bool certa = false;
    if (s && sqlite3_step(s) == SQLITE_ROW) {
        const QByteArray sal(static_cast<const char *>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
        const QByteArray hash(static_cast<const char *>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1));
        const QByteArray derivada = db::derivePassword(senha, sal, int(sqlite3_column_int64(s, 2)));
        certa = derivada.size() == hash.size() && CRYPTO_memcmp(derivada.constData(), hash.constData(), size_t(hash.size())) == 0;
    }
    sqlite3_finalize(s);
    sqlite3_close(servidor);
    // the company's database stays open, as the program keeps it
    sqlite3 *empresa = abrir(QDir(pasta).filePath(banco + QStringLiteral(".db")));
    if (!empresa)
        return false;
    const bool lida = sqlite3_exec(empresa, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    return certa && lida;
}

// The floor's window with one label, said on standard output as soon as it is exposed.
inline int mostrarJanela()
{
    QMainWindow janela;
    janela.setCentralWidget(new QLabel(QStringLiteral("Tessela Duzad")));
    const bool exposta = MostrarAteExpor(janela, [] {
        std::fputs("exposta\n", stdout);
        std::fflush(stdout);
    });
    return exposta ? 0 : 1;
}

}
