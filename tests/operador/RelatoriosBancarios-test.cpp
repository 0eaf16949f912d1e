// The treasury's "Relatório" menu: the statement of an account typed by its code and previewed
// with its running and daily balances, and the reconciliation report, the synthetic and
// analytic movement and the funds bulletin each previewed with its closing figure.
#include "operador/Operador.h"
#include "Repositorio/forms/edicao/HistoricoDoRegistro.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/consultas/SelecaoDesconto.h"
#include "support/PlanoDeTeste.h"

#include <QApplication>
#include <QDateEdit>
#include <QTreeWidget>

using namespace operador;

namespace {

// Fixture for the treasury menu. Previsto runs one report from menu to closed window and hands
// back the texts of a single report object, so a test can preview several reports in a row on the
// same main window; Previa does the waiting for it.
class RelatoriosBancariosPeloMenu : public SuiteConectada {
protected:
    // Polls through Esperar until a visible preview holds at least one prepared page, and gives
    // back null if none turned up. With several visible, the last one met in allWidgets wins, so
    // an earlier preview has to be closed before the next report is asked for, as Previsto does.
    TVisualizacaoDeRelatorio *Previa()
    {
        TVisualizacaoDeRelatorio *previa = nullptr;
        Esperar([&] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                    previa = v;
            return previa != nullptr;
        });
        return previa;
    }
    // Opens the report by its menu path, types the options and previews it.
    QStringList Previsto(const QStringList &caminho, const QString &titulo, const QList<std::pair<QString, QString>> &campos,
                         const QString &objeto)
    {
        // A failure at this step or at the preview doesn't stop the test: it comes back as a
        // one-element list holding a prefix and the texts shown so far. No expected figure matches
        // it, so the caller's own check fails and prints the reason.
        QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), caminho, titulo);
        if (!janela)
            return {QStringLiteral("sem janela: ") + respostas.TextosMostrados().join(u'\n')};
        // Fields are filled in the order given, each found by the label it has in the window. A
        // date field is recognised by its widget type, so callers pass dates as plain dd/mm/yyyy
        // text like the rest.
        for (const auto &[rotulo, texto] : campos) {
            if (auto *data = qobject_cast<QDateEdit *>(Campo(janela, rotulo))) {
                // the day's digits selected from the start, then day, month and year
                ClicarEm(data);
                Tecla(Qt::Key_Home);
                Tecla(Qt::Key_Right, Qt::ShiftModifier);
                Tecla(Qt::Key_Right, Qt::ShiftModifier);
                Digitar(texto);
            } else {
                Preencher(janela, rotulo, texto);
            }
            // Leaves the field, so that whatever its window does on losing focus happens before
            // the next field is typed or the preview is asked for.
            Tecla(Qt::Key_Tab);
        }
        Clicar(janela, QStringLiteral("Visualizar"));
        TVisualizacaoDeRelatorio *previa = Previa();
        if (!previa)
            return {QStringLiteral("sem prévia: ") + respostas.TextosMostrados().join(u'\n')};
        // The texts are taken while the preview is still open, since the prepared report is
        // reached through it; the list returned no longer depends on either window.
        const QStringList r = testsupport::textos(previa->Preparado(), objeto);
        // The preview goes first and then the options window, with pending answers settled after
        // each. A preview left visible could be picked up by Previa in the next call.
        previa->close();
        respostas.Concluir();
        janela->close();
        respostas.Concluir();
        return r;
    }
};

// The five reports read the same account and the same three entries, so each has to arrive at the
// same closing figure, 1.075,00, by its own route.
TEST_F(RelatoriosBancariosPeloMenu, ExtratoEMovimentacao)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CONTA, SALDO_N, SALDO_T, Inativa, TIPOCONTA) values "
                            "(5, 'Banco Cinco', '55-5', 1000, 1000, 'N', '1')"));
    // From the opening 1000 the day runs 1000 + 100 = 1100, then 1100 - 30 = 1070, then 1070 + 5 =
    // 1075. All three fall on one day, which gives three running balances but a single daily one.
    Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                            "('2026-03-02 00:00:00', 5, 'DEP', 'E', 100, 'Entrada', 'S'), ('2026-03-02 00:00:00', 5, 'CHQ', 'S', 30, 'Saída', 'S'), "
                            "('2026-03-02 00:00:00', 5, 'DEP', 'E', 5, 'Outra', 'S')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    const QList<std::pair<QString, QString>> periodo{{QStringLiteral("Conta"), QStringLiteral("5")},
                                                     {QString::fromUtf8("Início"), QStringLiteral("01/03/2026")},
                                                     {QStringLiteral("Fim"), QStringLiteral("31/03/2026")}};
    const QStringList saldos = Previsto({QStringLiteral("Extrato...")}, QString::fromUtf8("Extrato Bancário"), periodo, QStringLiteral("detSaldo"));
    // Three running balances, then the day's balance, which repeats the last of them. mid keeps
    // texts after the fourth out of the comparison and doesn't fail on a shorter list, so an error
    // message from Previsto simply compares unequal.
    EXPECT_EQ(saldos.mid(0, 4), (QStringList{"1.100,00", "1.070,00", "1.075,00", "1.075,00"})) << saldos.join(u'|').toStdString();

    const QStringList conciliacao = Previsto({QString::fromUtf8("Conciliação")}, QString::fromUtf8("Relatório de conciliação"),
                                             {{QStringLiteral("Conta"), QStringLiteral("5")},
                                              {QStringLiteral("de"), QStringLiteral("01/03/2026")},
                                              {QString::fromUtf8("até"), QStringLiteral("31/03/2026")}},
                                             QStringLiteral("detSaldo"));
    // Only the presence of the figure is required, wherever it stands among the detSaldo texts.
    EXPECT_TRUE(conciliacao.contains(QStringLiteral("1.075,00"))) << conciliacao.join(u'|').toStdString();

    const QStringList sintetico = Previsto({QString::fromUtf8("Movimentação"), QString::fromUtf8("Sintético...")},
                                           QString::fromUtf8("Movimentação bancária sintética"),
                                           {{QStringLiteral("De"), QStringLiteral("01/03/2026")}, {QString::fromUtf8("Até"), QStringLiteral("31/03/2026")}},
                                           QStringLiteral("detSaldoFinal"));
    // value(0) yields an empty string for an empty list, where indexing would assert, so a report
    // without the object fails the comparison and nothing more.
    EXPECT_EQ(sintetico.value(0), QStringLiteral("1.075,00")) << sintetico.join(u'|').toStdString();

    // 10,00 is typed under "Vales", yet saiSaldoatual is still expected at 1.075,00: the amount
    // must not be added to or taken from this figure. The whole list is compared, so the object
    // has to appear exactly once.
    const QStringList analitico = Previsto({QString::fromUtf8("Movimentação"), QString::fromUtf8("Analítico...")},
                                           QString::fromUtf8("Movimentação bancária analítica"),
                                           {{QStringLiteral("Data"), QStringLiteral("02/03/2026")}, {QStringLiteral("Conta"), QStringLiteral("5")},
                                            {QStringLiteral("Vales"), QStringLiteral("10,00")}},
                                           QStringLiteral("saiSaldoatual"));
    EXPECT_EQ(analitico, QStringList{QStringLiteral("1.075,00")}) << analitico.join(u'|').toStdString();

    // No account is typed here, only the day, so the figure of account 5 is looked for among
    // whatever balances are listed.
    const QStringList boletim = Previsto({QString::fromUtf8("Movimentação"), QStringLiteral("Boletim...")},
                                         QString::fromUtf8("Boletim de fundos bancários"),
                                         {{QStringLiteral("Data do movimento"), QStringLiteral("02/03/2026")}}, QStringLiteral("resSaldoAtual"));
    EXPECT_TRUE(boletim.contains(QStringLiteral("1.075,00"))) << boletim.join(u'|').toStdString();
}

// "Banco de Dados" > "Registro" > "Consulta Lançamentos Bancários...": an entry's changes found by
// its number, each opening into the fields it touched.
TEST_F(RelatoriosBancariosPeloMenu, HistoricoDeUmLancamento)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (6, 'Banco Seis')"));
    Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                            "('2026-03-02 00:00:00', 6, 'DEP', 'E', 100, 'Entrada', 'N')"));
    // The number isn't set by the insert, so it is read back as the highest one; this holds as
    // long as no other entry is added in between.
    const QString numlan = Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toString();
    // Belongs between the insert and the update: without a where clause it redates every RegTab
    // row present at this point, and a row added by the update below keeps its own time.
    Executar(QStringLiteral("update RegTab set Data = '2026-03-02 10:00:00'"));
    // VALOR is the only column changed, from 100 to 150, which is why the detail grid further down
    // must have exactly one row.
    Executar(QStringLiteral("update DIARIO set VALOR = 150 where NUMLAN = ") + numlan);
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"),
                                  {QStringLiteral("Registro"), QString::fromUtf8("Consulta Lançamentos Bancários...")},
                                  QString::fromUtf8("Histórico de um registro do movimento bancário"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Lançamento"), numlan);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *grade = janela->findChild<QTreeWidget *>(QStringLiteral("grdRegistros"));
    ASSERT_NE(grade, nullptr);
    // One row for the insert and one for the update. The count is asserted because item 1 is
    // dereferenced right after.
    ASSERT_EQ(grade->topLevelItemCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(grade->topLevelItem(1)->text(3), QString::fromUtf8("Alteração"));
    // the change opens under the keys into the grid of its fields
    ClicarNaCelula(grade, 1, QStringLiteral("Data"));
    // Right expands the current item of a tree view, so the click on row 1 has to come first to
    // make it current.
    Tecla(Qt::Key_Right);
    // The grid was found by name as a plain QTreeWidget; the detail of a row is reached only
    // through its own type.
    auto *arvore = qobject_cast<TArvoreDoRegistro *>(grade);
    ASSERT_NE(arvore, nullptr);
    QTreeWidget *campos = arvore->DetalheDe(grade->topLevelItem(1));
    ASSERT_NE(campos, nullptr);
    ASSERT_EQ(campos->topLevelItemCount(), 1);
    EXPECT_EQ(TextoDaCelula(campos, 0, QStringLiteral("Valor anterior")).toDouble(), 100);
    EXPECT_EQ(TextoDaCelula(campos, 0, QStringLiteral("Valor novo")).toDouble(), 150);
}

// "Relatório" > "Cheques" > "Emitidos...": the cheques of a document code listed with the total
// of each; "Movimento" > "Cheques" > "Cópia" > "Em duas colunas...": the copy of a grouping.
TEST_F(RelatoriosBancariosPeloMenu, ChequesEmitidosECopia)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CONTA) values (7, 'Banco Sete', '77-7')"));
    // Two entries share document 0000300 and cheque number 4, so the report has to join them into
    // one cheque of 30 + 20 = 50.
    Executar(QStringLiteral("insert into DIARIO (DATALAN, DATAEMI, CODCONTA, CODDOC, NUMDOC, NUMCHQ, D_C, VALOR, HISTORICO, FAVORECIDO) values "
                            "('2026-03-02 00:00:00', '2026-03-02 00:00:00', 7, 'CHQ', '0000300', 4, 'S', 30, 'Aluguel', 'Fulano'), "
                            "('2026-03-02 00:00:00', '2026-03-02 00:00:00', 7, 'CHQ', '0000300', 4, 'S', 20, 'Luz', 'Fulano')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    const QStringList emitidos = Previsto({QStringLiteral("Cheques"), QString::fromUtf8("Emitidos...")}, QString::fromUtf8("Relação de cheques emitidos"),
                                          {{QString::fromUtf8("Código do cheque"), QStringLiteral("CHQ")}}, QStringLiteral("detFavorecido"));
    EXPECT_TRUE(emitidos.contains(QStringLiteral("Valor total do cheque 0000300 : 50,00"))) << emitidos.join(u'|').toStdString();

    // For the copy, the check ends at the window opening from its menu path under the expected
    // title.
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QString::fromUtf8("Cópia"), QString::fromUtf8("Em duas colunas...")},
                                  QString::fromUtf8("Cópia de cheques em duas colunas"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    janela->close();
    respostas.Concluir();
}

// "Movimento" > "Desconto - Antecipação de recebíveis": a receivable discounted from
// "Recebimento..." after the review of its entry, and its receipt cancelled from "Cancelamento"
// > "Recebimento...", the entry with it.
TEST_F(RelatoriosBancariosPeloMenu, DescontoRecebidoECancelado)
{
    const QString hoje = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    Executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'S', UsarAutorizacaoPgto = 'N'"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (901, 'Banco do desconto'), (71, 'Cliente')"));
    // CODCTA and CtbDescDup name the two ledger accounts that the count on LCBA2 looks for later;
    // both are also put in the test chart of accounts. NUMCAD 901 is the register row inserted
    // just before.
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL, NUMCAD, CtbDescDup) "
                            "values (8, 'Banco Oito', '1.1.02', 0, 'N', 901, '1.3.01')"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01")});
    // The document starts at SITPGTO 'P' on account 8. One arg call fills both %1 places, so issue
    // and due date are both today.
    Executar(QStringLiteral("insert into DOCREC (Tipo, LOCAL, FILIAL, CLIENTE, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                            "values ('Comum', '001', '001', 71, 'A descontar', 300, 300, '%1', '%1', 'P', '8')")
                 .arg(hoje));
    const auto pedir = TSelecaoDesconto::PedirDadosDoPasso;
    // Puts the original function back when the test ends, also when a failed ASSERT returns from
    // the middle of the loop; otherwise the replacement would stay in place for later tests.
    struct TDevolver {
        decltype(TSelecaoDesconto::PedirDadosDoPasso) antes;
        ~TDevolver() { TSelecaoDesconto::PedirDadosDoPasso = antes; }
    } devolver{pedir};
    // Answers in place of the step's prompt: account 8 and document CH, accepted. The date is left
    // as the caller passed it.
    TSelecaoDesconto::PedirDadosDoPasso = [](QWidget *, TModoDesconto, QDate &, int &conta, QString &documento) {
        conta = 8;
        documento = QStringLiteral("CH");
        return true;
    };
    // The order of the passes matters: the first takes the document from 'P' to 'S', and the
    // second needs that 'S' to have something to cancel. Each tuple holds the menu path, the
    // window title, the button and the SITPGTO expected afterwards.
    for (const auto &[caminho, titulo, botao, situacao] :
         {std::tuple{QStringList{QString::fromUtf8("Desconto - Antecipação de recebíveis"), QString::fromUtf8("Recebimento...")},
                     QStringLiteral("Desconto: Recebimento"), QStringLiteral("Receber..."), "S"},
          std::tuple{QStringList{QString::fromUtf8("Desconto - Antecipação de recebíveis"), QStringLiteral("Cancelamento"), QString::fromUtf8("Recebimento...")},
                     QStringLiteral("Desconto: Cancelar recebimento"), QStringLiteral("Executar"), "P"}}) {
        QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, titulo);
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        Clicar(janela, QStringLiteral("Pesquisar"));
        respostas.Concluir(300);
        auto *grade = janela->findChild<QTreeWidget *>(QStringLiteral("grdDocumentos"));
        ASSERT_NE(grade, nullptr);
        ASSERT_EQ(grade->topLevelItemCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
        ClicarNoItem(grade, {grade->topLevelItem(0)->text(0)});
        QString revisao;
        // situacao is a bare C string, so it is wrapped before comparing; == on the pointers would
        // compare addresses. The handler is set before the button is clicked, because the review
        // dialog comes up as a result of that click, and only the receipt is expected to show one.
        if (QLatin1String(situacao) == QLatin1String("S"))
            respostas.Quando(
                [&revisao](QWidget *dialogo) {
                    revisao = dialogo->windowTitle();
                    Clicar(dialogo, QStringLiteral("OK"));
                },
                QString::fromUtf8("a revisão do lançamento do recebimento"));
        Clicar(janela, botao);
        respostas.Concluir(500);
        // With no handler set on the cancelling pass, the title stays empty, which is what is
        // expected there.
        EXPECT_EQ(revisao, QLatin1String(situacao) == QLatin1String("S") ? QString::fromUtf8("Contabilização") : QString());
        // One row for each of the two accounts after the receipt, none after the cancellation. The
        // codes are listed with and without dots, so the count holds whichever form is stored.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_CODCTA in ('1102', '1.1.02', '1301', '1.3.01')")).toInt(),
                  QLatin1String(situacao) == QLatin1String("S") ? 2 : 0)
            << respostas.TextosMostrados().join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where HISTORICO = 'A descontar'")).toString(), QLatin1String(situacao))
            << respostas.TextosMostrados().join(u'\n').toStdString();
        janela->close();
        respostas.Concluir();
    }
    // Once both passes are through, no bank entry of account 8 may remain: undoing the receipt has
    // to clear DIARIO as well as the ledger rows.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where CODCONTA = 8")).toInt(), 0);
}

} // namespace
