// "Movimento" > "Conciliação ": the account and date typed, the statement balance typed, two
// entries ticked, reconciled with the button, and the search run again finding none pending.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QTreeWidget>

using namespace operador;

namespace {

// Takes two ledger entries from pending to reconciled through the window and checks the database
// after each change. The rows go in by SQL, the search lists them, the space bar turns TICADO from
// 'N' to 'P', and the button turns 'P' to 'S' and fills DATACONC. The order matters, since a step
// works on the state the one before it left.
class ConciliacaoPeloMenu : public SuiteConectada {
protected:
};

TEST_F(ConciliacaoPeloMenu, DoisLancamentosConciliados)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (7, 'Banco da Praça', 1000, 1000)"));
    for (const char *linha : {"'E', 100", "'S', 30"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values ('2026-03-03', 7, 'DEP', %1, 'Movimento', 'N')")
                     .arg(QString::fromLatin1(linha)));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Conciliação")}, QString::fromUtf8("Conciliação "));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Conta"), QStringLiteral("7"));
    Preencher(janela, QStringLiteral("Data"), QStringLiteral("10032026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *lista = janela->findChild<QTreeWidget *>(QStringLiteral("lstLancamentos"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Space acts on the current item, so the row is set after the click, which could itself move
    // the current item.
    for (int i = 0; i < 2; ++i) {
        ClicarEm(lista);
        lista->setCurrentItem(lista->topLevelItem(i));
        Tecla(Qt::Key_Space);
    }
    respostas.Concluir(200);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where TICADO = 'P'")).toInt(), 2);
    // The account's 1000 plus the 'E' entry of 100 less the 'S' entry of 30: 1000 + 100 - 30 =
    // 1070.
    Preencher(janela, QStringLiteral("A conciliar"), QStringLiteral("1070"));
    Clicar(janela, QStringLiteral("Conciliar"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where TICADO = 'S' and DATACONC is not null")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // An empty result is shown as a row of its own, so the check reads the text of item 0 and not
    // a count of zero.
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QString::fromUtf8("Não há documentos a exibir"));
}

} // namespace
