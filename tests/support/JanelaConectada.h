/*
 * Builds a test fixture around the program's own window. SetUp makes a server folder with the
 * databases Empresa and TabelasQVR and hooks the connection arguments, abrir fills in those
 * arguments and shows the window, and TearDown drops the window and the hook. The helpers
 * operador, executar and valor reach the databases apart from the window, so they work before
 * abrir, while item and peloMenu need the window it creates.
 */
#pragma once
// A real main window connected to a new server folder, as the administrator or as an
// operator of a group.
#include "Repositorio/core/Conexao.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/Formularios.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/PeloMenu.h"
#include "support/PrimeiroValor.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class JanelaConectada : public ::testing::Test {
protected:
    static inline const QString kAdmin = QStringLiteral("admin");
    static inline const QString kSenha = QStringLiteral("s3nha-Secreta");

    static void SetUpTestSuite()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        RegistrarFormularios();
    }
    void SetUp() override
    {
        pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), kAdmin, kSenha,
                                 QStringLiteral("Construtora Exemplo"));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
        // The lambda returns the member as it stands at the call, not a copy taken in SetUp, so
        // abrir can choose the user later. It holds this, which is why TearDown clears it.
        GanchosConexao().argumentos = [this] { return argumentos; };
        TRegistro registro;
        registro.Abrir(QStringLiteral("MenuPrincipalSF"));
        registro.GravarTexto(QStringLiteral("Info"), QString());
    }
    void TearDown() override
    {
        // The window goes while the hook, the folder and the presenter still exist.
        janela.reset();
        GanchosConexao().argumentos = nullptr;
    }

    QString conexao(const QString &usuario, const QString &senha) const
    {
        // One arg call with three values replaces them in a single pass, so a %1 inside a password
        // stays as typed.
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
            .arg(pasta, usuario, senha);
    }
    void executar(const QString &sql) const
    {
        db::Connection c;
        c.setConnectionString(conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
        c.close();
    }
    QVariant valor(const QString &sql) const { return testsupport::PrimeiroValor(conexao(kAdmin, kSenha), sql); }
    // Makes an operator who logs in as nome with the password "senha-" + nome: a server login, a
    // member of Operadores in both databases, then the program's own rows for group, permissions
    // and operator. Pass the same name and password to abrir.
    void operador(const QString &nome, const QString &grupo, const QStringList &permissoes)
    {
        db::sqlite::Server servidor(pasta);
        servidor.addLogin(nome, QStringLiteral("senha-") + nome);
        servidor.addUser(QStringLiteral("Empresa"), nome, nome);
        servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), nome);
        servidor.addUser(QStringLiteral("TabelasQVR"), nome, nome);
        servidor.addRoleMember(QStringLiteral("TabelasQVR"), QStringLiteral("Operadores"), nome);
        executar(QStringLiteral("insert into GRPOPD (CODIGO, NOME, SUSPENSO) values ('%1', 'Grupo %1', 'N')").arg(grupo));
        for (const QString &p : permissoes)
            executar(QStringLiteral("insert into PERMISS (Grupo, Sistema, Nome) values ('%1', 'SF', '%2')").arg(grupo, p));
        // numero starts at 1 and is raised before use, so the first operator gets 2 and the next
        // 3.
        executar(QStringLiteral("insert into OPERADOR (Numero, NOME, GRUPO, SUSPENSO) values (%1, '%2', '%3', 'N')")
                     .arg(++numero)
                     .arg(nome, grupo));
    }
    // Types into a control as an operator does, over what it held.
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        // Only a line edit is selected first; in another control the keys go to what it already
        // holds.
        if (auto *edit = qobject_cast<QLineEdit *>(controle))
            edit->selectAll();
        QTest::keyClicks(controle, texto);
    }

    void abrir(const QString &usuario = kAdmin, const QString &senha = kSenha)
    {
        argumentos = {conexao(usuario, senha)};
        // A dictionary still started by an earlier window is ended before the new one is built.
        if (DicionarioIniciado())
            FinalizarDicionario();
        RegistrarJanelaPrincipal();
        janela = std::make_unique<TMenuPrincipalSF>();
        janela->show();
    }
    QAction *item(const QString &nome) const { return janela->ObterItemDoMenuPrincipal(nome); }
    // Runs the menu item, which must be enabled, and returns the last window of class T it
    // opened, kept when it closes and made the active one.
    template <class T>
    T *peloMenu(const char *nome)
    {
        return testsupport::PeloMenu<T>(*janela, nome, mostrado());
    }
    QString mostrado() const { return presenter.texts().join(u'\n'); }

    testsupport::PastaTemporaria tmp;
    QString pasta;
    QStringList argumentos;
    int numero = 1;
    ui::RecordingPresenter presenter;
    // Answers a modal window with Cancel at once, as no user is there to close it.
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Cancel); }};
    std::unique_ptr<TMenuPrincipalSF> janela;
};
