// The accounting "Relatório" menu: the trial balance, the general ledger and the general journal
// of a period typed by the operator, and the balance sheet of its last day, each previewed with
// the figures of the company's entries.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QApplication>
#include <QDateEdit>

using namespace operador;

namespace {

// Both tests seed a small chart of accounts and its entries, open accounting reports from the menu
// and compare the amounts in the prepared pages with figures worked out from those rows. Previsto
// drives one report from menu to texts and uses Previa to wait for its preview. Previa takes
// whichever preview is visible with pages, so a preview has to be closed before the next report is
// asked for. The second test drives its first report by hand, because it presses "Visualizar"
// twice on the same window.
class RelatoriosContabeisPeloMenu : public SuiteConectada {
protected:
    // Polls all widgets until a visible preview has at least one page, since a window can be on
    // screen before its report is prepared. Returns null when the wait ends without one, and if
    // several match, the last one found wins.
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
    // Opens the report by its menu item, types its dates and previews it.
    QStringList Previsto(const QString &item, const QString &titulo, const QString &objeto,
                         const QList<std::pair<QString, QString>> &datas = {{QStringLiteral("De"), QStringLiteral("01/02/2025")},
                                                                            {QString::fromUtf8("Até"), QStringLiteral("28/02/2025")}},
                         const QString &subitem = {})
    {
        // An empty subitem gives a menu path of one step; otherwise the item is a submenu and the
        // path has two.
        QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), subitem.isEmpty() ? QStringList{item} : QStringList{item, subitem}, titulo);
        // A failure comes back as a one-element list holding the messages shown, so the caller's
        // comparison fails and prints the reason. ASSERT macros cannot be used here because the
        // function returns a value.
        if (!janela)
            return {QStringLiteral("sem janela: ") + respostas.TextosMostrados().join(u'\n')};
        for (const auto &[rotulo, texto] : datas) {
            auto *data = qobject_cast<QDateEdit *>(Campo(janela, rotulo));
            if (!data)
                return {QStringLiteral("sem o campo ") + rotulo};
            // the day's digits selected from the start, then day, month and year
            ClicarEm(data);
            // Home and two Shift+Right select the two digits of the day, so typing replaces the
            // old date instead of adding to it.
            Tecla(Qt::Key_Home);
            Tecla(Qt::Key_Right, Qt::ShiftModifier);
            Tecla(Qt::Key_Right, Qt::ShiftModifier);
            Digitar(texto);
            // Leaving the field commits the typed date before "Visualizar" is clicked.
            Tecla(Qt::Key_Tab);
        }
        Clicar(janela, QStringLiteral("Visualizar"));
        TVisualizacaoDeRelatorio *previa = Previa();
        if (!previa)
            return {QString::fromUtf8("sem prévia: ") + respostas.TextosMostrados().join(u'\n')};
        // The texts are taken while the preview is still open. Preview and window are then closed
        // in turn, so the next call does not pick up this preview.
        const QStringList r = testsupport::textos(previa->Preparado(), objeto);
        previa->close();
        respostas.Concluir();
        janela->close();
        respostas.Concluir();
        return r;
    }
};

TEST_F(RelatoriosContabeisPeloMenu, BalanceteRazaoDiarioEBalanco)
{
    // The mask fits codes of one, two and four digits: 1, then 11, then 1101.
    Executar(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX'"));
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', 'X.X.XX')"));
    // Only 1101 has an opening balance, 500. The entries post to the two 'A' accounts, and the 'S'
    // accounts above them get their figures by summing.
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, A01_SDOINI) values "
                            "(1, '1', 'Ativo', 'S', 'D', null), (1, '11', 'Circulante', 'S', 'D', null), "
                            "(1, '1101', 'Caixa', 'A', 'D', 500), (1, '3', 'Resultado', 'S', 'C', null), "
                            "(1, '31', 'Receitas', 'S', 'C', null), (1, '3101', 'Vendas', 'A', 'C', null)"));
    // One entry falls before the February period and one inside it, which separates the balance
    // brought forward from the movement.
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2025-01-10 00:00:00', 'Comum'), "
                            "(2, '2025-02-05 00:00:00', 'Comum')"));
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR) values "
                            "(1, '1101', 'D', 100, 1, 'Venda'), (1, '3101', 'C', 100, 1, 'Venda'), "
                            "(2, '1101', 'D', 40, 1, 'Venda'), (2, '3101', 'C', 40, 1, 'Venda')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    const QStringList balancete =
        Previsto(QString::fromUtf8("Balancete de verificação..."), QString::fromUtf8("Balancete de verificação"), QStringLiteral("mdtSaldoFinal"));
    // Caixa is 500 + 100 + 40 = 640 and Vendas is 100 + 40 = 140. Each figure appears three times,
    // for the account and the two levels above it.
    EXPECT_EQ(balancete, (QStringList{"640,00", "640,00", "640,00", "140,00", "140,00", "140,00"})) << balancete.join(u'|').toStdString();
    const QStringList razao = Previsto(QString::fromUtf8("Razão..."), QString::fromUtf8("Razão"), QStringLiteral("mdtSaldo"));
    // For each account, the balance before the period and then after February's entry: 500 + 100 =
    // 600 and 640, then 100 and 140.
    EXPECT_EQ(razao, (QStringList{"600,00", "640,00", "100,00", "140,00"})) << razao.join(u'|').toStdString();
    const QStringList diario = Previsto(QString::fromUtf8("Diário geral..."), QString::fromUtf8("Diário geral"), QStringLiteral("detDebito"));
    // The first two texts are the debit and credit lines of February's entry. January's 100 must
    // not appear.
    EXPECT_EQ(diario, (QStringList{"40,00", "0,00", "40,00", "40,00", "40,00"})) << diario.join(u'|').toStdString();
    // This window takes a single date, so the default pair is replaced. At 28/02 the balances
    // equal those of the trial balance.
    const QStringList balanco = Previsto(QString::fromUtf8("Balanço patrimonial..."), QString::fromUtf8("Balanço patrimonial"), QStringLiteral("mdtSaldo"),
                                         {{QStringLiteral("Data"), QStringLiteral("28/02/2025")}});
    EXPECT_EQ(balanco, (QStringList{"640,00", "640,00", "640,00", "140,00", "140,00", "140,00"})) << balanco.join(u'|').toStdString();
}

// The trial balance over a cost centre typed in its own box, and the trial balance by person, each
// from its submenu, previewed with the company's figures.
TEST_F(RelatoriosContabeisPeloMenu, BalancetesPorCentroDeCustoEPorCadastro)
{
    Executar(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX', UsarCadastroNaCtb = 'S'"));
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', 'X.X.XX')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1', 'Ativo', 'S', 'D'), (1, '11', 'Circulante', 'S', 'D'), (1, '1101', 'Caixa', 'A', 'D'), "
                            "(1, '1102', 'Bancos', 'A', 'D')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração')"));
    // The opening balance of 20 is held per cost centre here, and the accounts above are inserted
    // without one.
    Executar(QStringLiteral("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values ('1102', '01', 20, 1)"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Ana')"));
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2025-02-05 00:00:00', 'Comum')"));
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, NUMCAD, CONTACC, A02_HISTOR) values "
                            "(1, '1102', 'D', 50, 1, 7, '01', 'Depósito'), (1, '1101', 'C', 50, 1, 7, '01', 'Depósito')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"),
                                  {QStringLiteral("Distribuido por centro de custo"), QString::fromUtf8("Balancete de verificação"),
                                   QString::fromUtf8("Conta contábil por centro de custo agrupado...")},
                                  QString::fromUtf8("Balancete Conta Contábil por Centro de Custo"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The dates are typed as in Previsto, but the window stays open because it is used twice.
    for (const auto &[rotulo, texto] : {std::pair{QStringLiteral("De"), QStringLiteral("01/02/2025")}, std::pair{QString::fromUtf8("Até"), QStringLiteral("28/02/2025")}}) {
        auto *data = qobject_cast<QDateEdit *>(Campo(janela, rotulo));
        ASSERT_NE(data, nullptr) << rotulo.toStdString();
        ClicarEm(data);
        Tecla(Qt::Key_Home);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
    }
    // without the centre (one kept from an earlier run cleared): refused with the system's message
    Preencher(janela, QStringLiteral("Centros de custo"), QString());
    // The expected message and its answer are registered before the click that raises it.
    respostas.Mensagem(QStringLiteral("Deve ser informado o filtro por centro de custo."), QStringLiteral("OK"));
    Clicar(janela, QStringLiteral("Visualizar"));
    respostas.Concluir();
    Preencher(janela, QStringLiteral("Centros de custo"), QStringLiteral("01"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = Previa();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Bancos is 20 + 50 = 70 debit and Caixa is 50 credit, so the two levels above show 70 - 50 =
    // 20 debit. The asterisk appears on the one row whose credit balance goes against its 'D'
    // nature.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtSaldoFinal")), (QStringList{"20,00 DB", "20,00 DB", "50,00 CR*", "70,00 DB"}));
    // Closed before Previsto runs, or Previa could return this preview instead of the new one.
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();

    const QStringList porCadastro = Previsto(QStringLiteral("Distribuido por cadastro"), QStringLiteral("Balancete por cadastro"), QStringLiteral("mdtCadastro"),
                                             {{QStringLiteral("De"), QStringLiteral("01/02/2025")}, {QString::fromUtf8("Até"), QStringLiteral("28/02/2025")}},
                                             QStringLiteral("Balancete..."));
    // Both lines of the entry carry NUMCAD 7, so no other person may appear.
    EXPECT_EQ(porCadastro, (QStringList{"7 - Ana", "7 - Ana"})) << porCadastro.join(u'|').toStdString();
}

}
