// The About box and the register's birthdays as an operator opens them after logging in: the
// help menu's box with its status text and its log, closed with OK; then the birthdays list of
// the coming year, its end stepped with the keyboard, previewed.
#include "operador/Operador.h"

#include "../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/SobreEsteSistema.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>

using namespace operador;

class Sobre : public SuiteConectada {};

TEST_F(Sobre, AboutBoxThenTheBirthdaysOfTheComingYear)
{
    QString status;
    bool comLog = false;
    respostas.Quando(
        [&](QWidget *janela) {
            auto *sobre = qobject_cast<TSobreEsteSistema *>(janela);
            ASSERT_NE(sobre, nullptr) << janela->windowTitle().toStdString();
            EXPECT_EQ(janela->windowTitle(), QStringLiteral("Informações sobre este sistema"));
            status = sobre->edtSisInfo->toPlainText();
            Aba(janela, QStringLiteral("Log"));
            comLog = sobre->qryRegmov.isActive();
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("Informações sobre este sistema"));
    Menu(*principal, QStringLiteral("Ajuda"), {QStringLiteral("Sobre este sistema")});
    respostas.Concluir();
    EXPECT_TRUE(status.contains(QStringLiteral("Revisão do banco de dados: "))) << status.toStdString();
    EXPECT_TRUE(comLog);

    {
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, DATNASC) values "
                                 "(41, 'Natalina', '1980-12-25'), (42, 'Janeiro Reis', '1975-01-06'), "
                                 "(43, 'Julia Meio do Ano', '1990-07-10'), (44, 'Sem Data', null)"));
    }
    QWidget *janela = Abrir(*principal, QStringLiteral("Cadastro"),
                            {QStringLiteral("Pessoa"), QStringLiteral("Listagem"), QStringLiteral("Aniversários...")},
                            QStringLiteral("Relatório - Aniversários"));
    ASSERT_NE(janela, nullptr);
    // "Até:" a year on: its year section reached with Tab and stepped with the arrow key.
    auto *de = janela->findChild<QDateEdit *>(QStringLiteral("edtDataIni"));
    auto *ate = janela->findChild<QDateEdit *>(QStringLiteral("edtDataFim"));
    ASSERT_TRUE(de && ate);
    const QDate hoje = de->date();
    ClicarEm(ate);
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Up);
    ASSERT_EQ(ate->date().year(), hoje.year() + 1) << ate->text().toStdString();
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    }));
    QStringList nomes = testsupport::textos(previa->Preparado(), QStringLiteral("memEtiqueta2"));
    nomes.sort();
    // A year from today holds every birthday, across the new year; one without a date is left out.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Janeiro Reis"), QStringLiteral("Julia Meio do Ano"), QStringLiteral("Natalina")}));
    previa->close();
    respostas.Concluir();
}
