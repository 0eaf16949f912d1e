#pragma once
// What the tests of a connected main window do through it.
#include "mainwindow/MenuPrincipalSF.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

// Runs the menu item, which must be enabled, and returns the last window of class T it
// opened, kept when it closes and made the active one. `mostrado` is what the test shows when
// none opened.
template <class T>
T *PeloMenu(TMenuPrincipalSF &janela, const char *nome, const QString &mostrado)
{
    QAction *acao = janela.ObterItemDoMenuPrincipal(QString::fromLatin1(nome));
    EXPECT_NE(acao, nullptr) << nome;
    if (!acao)
        return nullptr;
    EXPECT_TRUE(acao->isEnabled()) << nome;
    acao->trigger();
    T *aberta = nullptr;
    for (T *j : janela.template findChildren<T *>())
        aberta = j;
    EXPECT_NE(aberta, nullptr) << nome << ": " << mostrado.toStdString();
    if (aberta) {
        aberta->LiberarAoFechar = false;
        QApplication::setActiveWindow(aberta);
    }
    return aberta;
}

// A command file of the database update (`arquivo`, "dbupd.db") with one command of a revision.
inline void EscreverArquivoDeComandos(const QString &arquivo, int revisao, const QString &comando)
{
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
    sqlite3_exec(h, "create table cmds (id integer, comando text, revisao integer, sequencia integer, data date)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "insert into cmds values (1, ?1, ?2, 1, '2026-01-01')", -1, &st, nullptr);
    const QByteArray texto = comando.toUtf8();
    sqlite3_bind_text(st, 1, texto.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, revisao);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

}
