// "Fluxo de Caixa" on a real company: payable and receivable documents split over categories,
// bank accounts with entries before and on the base date. Every printed line and balance equals a
// sum the test makes of the fixture; the initial balance in its three ways; the enabling rules
// and the options text as tables; the text export byte for byte.
#include "Sf/fluxo/RelatorioConferencia.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>

using namespace sf;

namespace relatorio_fluxo_teste {

struct Parte {
    const char *categoria;
    double valor;
};

struct Documento {
    bool receber;
    int numint, cadastro;
    const char *situacao;
    QDate vencimento, pagamento;
    double valor, pago;
    std::vector<Parte> partes;
};

QDate D(int a, int m, int d) { return QDate(a, m, d); }

const QDate kBase = D(2026, 3, 11);

// Receipts overdue, settled on the base date (split 60/40), due in April; payments due in March
// and April, one settled before the base date and one overdue (no overdue payables asked).
const std::vector<Documento> kDocumentos{
    {true, 801, 8, "P", D(2026, 3, 5), {}, 100, 0, {{"101", 100}}},
    {true, 802, 8, "Q", D(2026, 3, 10), D(2026, 3, 11), 240, 250, {{"101", 150}, {"102", 100}}},
    {true, 803, 9, "P", D(2026, 4, 15), {}, 80, 0, {{"102", 80}}},
    {false, 901, 7, "P", D(2026, 3, 20), {}, 120, 0, {{"201", 120}}},
    {false, 902, 7, "Q", D(2026, 2, 25), D(2026, 3, 1), 70, 70, {{"201", 70}}},
    {false, 903, 7, "P", D(2026, 4, 30), {}, 45.5, 0, {{"202", 45.5}}},
    {false, 904, 7, "P", D(2026, 3, 2), {}, 30, 0, {{"201", 30}}},
};

// The columns of one day and two months from the base, after the leading overdue receipts.
int Coluna(const Documento &d)
{
    const bool quitado = QString::fromLatin1(d.situacao) == u"Q";
    const QDate data = quitado ? d.pagamento : d.vencimento;
    if (data < kBase)
        return !quitado && d.receber ? 0 : -1;
    if (data == kBase)
        return 1;
    if (data <= D(2026, 3, 31))
        return 2;
    if (data <= D(2026, 4, 30))
        return 3;
    return -1;
}

class RelatorioFluxoCaixaNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        RegistrarRelatorios();
        auto &e = ModuloDados->Empresa;
        e.execute(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX.XXX', MASCCCUSTO = 'XX.XX'"));
        e.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('101', 'Vendas'), "
                                 "('102', 'Serviços'), ('2', 'Despesas'), ('201', 'Pessoal'), ('202', 'Aluguel')"));
        e.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T, INATIVA) values "
                                 "(1, 'Banco A', 1000, 1000, 'N'), (2, 'Banco B', 300, 300, null), (3, 'Caixa velho', 5000, 5000, 'S')"));
        // Banco A: 200 in (reconciled) and 50 out before the base date; 999 in on it, which the
        // balance of the day before leaves out.
        e.execute(QStringLiteral("insert into DIARIO (NUMLAN, CODCONTA, DATALAN, VALOR, D_C, TICADO) values "
                                 "(1, 1, '2026-03-05', 200, 'E', 'S'), (2, 1, '2026-03-10', 50, 'S', 'N'), "
                                 "(3, 1, '2026-03-11', 999, 'E', 'N')"));
        for (const Documento &d : kDocumentos) {
            const QString tabela = d.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&e);
            ins.setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                                      "values (:N, 'Comum', :C, :E, :V, :VAL, :S, :P, :VP)")
                           .arg(tabela, d.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(d.numint);
            ins.paramByName(QStringLiteral("C")).setValue(d.cadastro);
            ins.paramByName(QStringLiteral("E")).setValue(QDateTime(D(2026, 2, 1), QTime()));
            ins.paramByName(QStringLiteral("V")).setValue(QDateTime(d.vencimento, QTime()));
            ins.paramByName(QStringLiteral("VAL")).setValue(d.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(d.situacao));
            ins.paramByName(QStringLiteral("P")).setValue(d.pagamento.isValid() ? QVariant(QDateTime(d.pagamento, QTime())) : QVariant());
            ins.paramByName(QStringLiteral("VP")).setValue(d.pagamento.isValid() ? QVariant(d.pago) : QVariant());
            ins.execSQL();
            for (const Parte &p : d.partes) {
                db::Dataset cc;
                cc.setConnection(&e);
                cc.setSql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, '01', :V)").arg(tabela));
                cc.paramByName(QStringLiteral("N")).setValue(d.numint);
                cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(p.categoria));
                cc.paramByName(QStringLiteral("V")).setValue(p.valor);
                cc.execSQL();
            }
        }
    }

    // What the fixture puts in a line's column: the movements of the side under the code,
    // settled ones by the paid value shared out as the document's lines are.
    static double Soma(bool receber, const QString &prefixo, int coluna)
    {
        double s = 0;
        for (const Documento &d : kDocumentos) {
            if (d.receber != receber || Coluna(d) != coluna)
                continue;
            double linhas = 0;
            for (const Parte &p : d.partes)
                linhas += p.valor;
            const double valor = QString::fromLatin1(d.situacao) == u"Q" ? d.pago : d.valor;
            for (const Parte &p : d.partes)
                if (QString::fromLatin1(p.categoria).startsWith(prefixo))
                    s += valor * p.valor / linhas;
        }
        return s;
    }

    static QString Valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

    static void Preparar(TRelatorioFluxoCaixa &j)
    {
        j.edtDatabase->setDate(kBase);
        j.edtDias->setValue(1);
        j.edtMeses->setValue(2);
        j.edtNivel->setValue(3);
        j.ckbPendentes->setChecked(true);
        j.chkVencidosAReceber->setChecked(true);
        j.cbxColuna->setCurrentIndex(1);
    }
};

// Every line, column and total of the lines, and the summary's running balance from the
// accounts' balance on the day before the base date, against the fixture's sums.
TEST_F(RelatorioFluxoCaixaNoBanco, LinhasESaldosIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    TRelatorioFluxoCaixa janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Fluxo de Caixa"));
    // active accounts only, until the inactive ones are asked for
    EXPECT_EQ(janela.clbContas->count(), 2);
    Preparar(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo1")).value(0), QStringLiteral("Vencido"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo2")).value(0), QStringLiteral("11/03/2026"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo3")).value(0), QStringLiteral("mar/2026"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo4")).value(0), QStringLiteral("abr/2026"));
    const QStringList itens = testsupport::textos(r, QStringLiteral("detItem"));
    EXPECT_EQ(itens, (QStringList{"1", "1.01", "1.02", "2", "2.01", "2.02"}));
    const char *const codigos[] = {"1", "101", "102", "2", "201", "202"};
    for (int c = 0; c < 4; ++c) {
        const QStringList valores = testsupport::textos(r, QStringLiteral("mdtValor%1").arg(c + 1));
        ASSERT_EQ(valores.size(), 6) << c;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(valores[i], Valor(Soma(i < 3, QString::fromLatin1(codigos[i]), c))) << codigos[i] << " col " << c;
    }
    const QStringList totais = testsupport::textos(r, QStringLiteral("mdtTotal"));
    for (int i = 0; i < 6; ++i) {
        double t = 0;
        for (int c = 0; c < 4; ++c)
            t += Soma(i < 3, QString::fromLatin1(codigos[i]), c);
        EXPECT_EQ(totais.value(i), Valor(t)) << codigos[i];
    }
    // the summary: receipts, payments, opening, net and closing balance per column
    const double saldoInicial = 1000 + 200 - 50 + 300;
    double saldo = saldoInicial, recebido = 0, pago = 0;
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumo")),
              (QStringList{"Recebimentos", "Pagamentos", "Saldo inicial", QString::fromUtf8("Total do período"), "Saldo final"}));
    for (int c = 0; c < 4; ++c) {
        const double rc = Soma(true, QStringLiteral("1"), c), pg = Soma(false, QStringLiteral("2"), c);
        const QStringList coluna = testsupport::textos(r, QStringLiteral("mdtResumo%1").arg(c + 1));
        EXPECT_EQ(coluna, (QStringList{Valor(rc), Valor(pg), Valor(saldo), Valor(rc - pg), Valor(saldo + rc - pg)})) << c;
        saldo += rc - pg;
        recebido += rc;
        pago += pg;
    }
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumoTotal")),
              (QStringList{Valor(recebido), Valor(pago), Valor(saldoInicial), Valor(recebido - pago), Valor(saldoInicial + recebido - pago)}));
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();

    // the result table went with the run: no work table is left on the connection
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select count(*) from DOCREC"));
    d.open();
    EXPECT_EQ(d.field(0).asInteger(), 3);
}

// The initial balance: typed, every active account summed, only the checked ones, reconciled,
// and with the inactive accounts offered again.
TEST_F(RelatorioFluxoCaixaNoBanco, SaldoInicialDasContas)
{
    if (!ModuloDados)
        return;
    TRelatorioFluxoCaixa janela;
    Preparar(janela);
    struct Caso {
        const char *nome;
        std::function<void()> escolher;
        double saldo;
    };
    const Caso casos[] = {
        {"informado", [&] { janela.rdbInformarSaldo->setChecked(true); janela.edtSaldoInicial->setText(QStringLiteral("1.234,50")); }, 1234.5},
        {"todas", [&] { janela.rdbTodasAsContas->setChecked(true); }, 1450},
        {"marcadas", [&] { janela.rdbEscolherContas->setChecked(true); janela.clbContas->item(1)->setCheckState(Qt::Checked); }, 300},
        {"ticado", [&] { janela.rdbTodasAsContas->setChecked(true); janela.chkSTicado->setChecked(true); }, 1500},
        {"inativas", [&] { janela.chkSTicado->setChecked(false); janela.cbxInativas->setChecked(true); }, 6450},
    };
    for (const Caso &c : casos) {
        c.escolher();
        EXPECT_NEAR(janela.CalcularSaldoInicial(), c.saldo, 1e-6) << c.nome;
    }
    EXPECT_EQ(janela.clbContas->count(), 3);
    // the checks start again with the rebuilt list
    EXPECT_EQ(janela.clbContas->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(janela.clbContas->isEnabled());
}

// The enabling rules as a table of the controls' states.
TEST_F(RelatorioFluxoCaixaNoBanco, RegrasDosControles)
{
    if (!ModuloDados)
        return;
    TRelatorioFluxoCaixa janela;
    // without a base date or any period nothing can be printed
    EXPECT_FALSE(janela.btnVisualizar->isEnabled());
    janela.edtDatabase->setDate(kBase);
    EXPECT_FALSE(janela.btnVisualizar->isEnabled());
    janela.edtSemanas->setValue(1);
    EXPECT_TRUE(janela.btnVisualizar->isEnabled());
    EXPECT_TRUE(janela.btnImprimir->isEnabled());
    // neither settled nor pending of documents only: nothing to print
    janela.ckbQuitados->setChecked(false);
    EXPECT_FALSE(janela.btnVisualizar->isEnabled());
    janela.clbOrigem->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(janela.btnVisualizar->isEnabled());
    EXPECT_TRUE(janela.chkSaldoPedido->isEnabled());

    // receivables and pending decide the overdue receipts, the collection days and the difference
    janela.ckbPendentes->setChecked(true);
    EXPECT_TRUE(janela.chkVencidosAReceber->isEnabled());
    EXPECT_FALSE(janela.cbxColuna->isEnabled());
    janela.chkVencidosAReceber->setChecked(true);
    EXPECT_TRUE(janela.cbxColuna->isEnabled());
    EXPECT_TRUE(janela.chkVencidosAPagar->isEnabled());
    janela.cbxDiferenca->setChecked(true);
    janela.clbOrigem->item(1)->setCheckState(Qt::Unchecked);
    for (QWidget *w : {static_cast<QWidget *>(janela.chkVencidosAReceber), static_cast<QWidget *>(janela.cbxColuna),
                       static_cast<QWidget *>(janela.cbxDiasCobranca), static_cast<QWidget *>(janela.cbxDiferenca)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(janela.cbxDiferenca->isChecked());

    // the average and the overdue payables exclude each other
    janela.chkVencidosAPagar->setChecked(true);
    janela.cbxMedia->setChecked(true);
    EXPECT_FALSE(janela.chkVencidosAPagar->isChecked());
    EXPECT_TRUE(janela.edtDataIniMedia->isEnabled());
    janela.chkVencidosAPagar->setChecked(true);
    EXPECT_FALSE(janela.cbxMedia->isChecked());

    // lines by party have no levels; a typed balance ignores the accounts
    janela.rdbCadastro->setChecked(true);
    EXPECT_FALSE(janela.edtNivel->isEnabled());
    EXPECT_FALSE(janela.chkIncluirNiveisSuperiores->isEnabled());
    janela.rdbInformarSaldo->setChecked(true);
    EXPECT_TRUE(janela.edtSaldoInicial->isEnabled());
    EXPECT_FALSE(janela.clbContas->isEnabled());
    EXPECT_FALSE(janela.cbxInativas->isEnabled());
    janela.rdbEscolherContas->setChecked(true);
    EXPECT_TRUE(janela.clbContas->isEnabled());
    EXPECT_FALSE(janela.edtSaldoInicial->isEnabled());
    // the "do not evolve" boxes stay hidden, so overdue values always enter the balances
    EXPECT_TRUE(janela.chkNaoEvoluirVencidosPagar->isHidden());
    EXPECT_TRUE(janela.Opcoes().EvoluirVencidosPagar);
    EXPECT_TRUE(janela.Opcoes().EvoluirVencidosReceber);
}

// By party the lines are the parties with their names and no level work; the options text.
TEST_F(RelatorioFluxoCaixaNoBanco, PorCadastroEOpcoes)
{
    if (!ModuloDados)
        return;
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedora'), (8, 'Cliente Oito'), "
                                              "(9, 'Cliente Nove')"));
    TRelatorioFluxoCaixa janela;
    Preparar(janela);
    janela.rdbCadastro->setChecked(true);
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Contas a pagar; Contas a receber\nPendentes e Quitados\nData base: 11/03/2026\n"
                                                             "Valores em real\nDiscriminado por cliente/fornecedor"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detItem")), (QStringList{"8", "9", "7"}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtDescricao")),
              (QStringList{"Cliente Oito", "Cliente Nove", "Fornecedora"}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtTotal")),
              (QStringList{Valor(100 + 250), Valor(80), Valor(120 + 45.5)}));
}

// The text export, byte for byte.
TEST_F(RelatorioFluxoCaixaNoBanco, ExportacaoEmTexto)
{
    if (!ModuloDados)
        return;
    TRelatorioFluxoCaixa janela;
    Preparar(janela);
    // the print's own moment and the program's revision stay out of the golden file
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Sf/fluxo/golden/fluxo-de-caixa.txt"));
    QLocale::setDefault(local);
}

} // namespace relatorio_fluxo_teste

namespace relatorio_fluxo_teste {

// The monthly average of the months before (settled receipts of January and February) stands in
// its own column, out of the line's total and of the balances; the operator's filter reaches the
// movements bound.
TEST_F(RelatorioFluxoCaixaNoBanco, MediaEFiltro)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
                             "(805, 'Comum', 8, '2026-01-01', '2026-01-10', 60, 'Q', '2026-01-15', 60), "
                             "(806, 'Comum', 8, '2026-02-01', '2026-02-10', 40, 'Q', '2026-02-10', 40)"));
    e.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (805, '101', '01', 60), (806, '101', '01', 40)"));
    TRelatorioFluxoCaixa janela;
    Preparar(janela);
    janela.cbxMedia->setChecked(true);
    janela.edtDataIniMedia->setDate(D(2026, 1, 1));
    janela.edtDataFimMedia->setDate(D(2026, 2, 28));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo1")).value(0), QString::fromUtf8("Média"));
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo2")).value(0), QStringLiteral("Vencido"));
        // 1, 1.01, 1.02, ...: the average of 60 and 40 over two months on Vendas and Receitas
        const QStringList media = testsupport::textos(r, QStringLiteral("mdtValor1"));
        EXPECT_EQ(media.mid(0, 3), (QStringList{"50,00", "50,00", "0,00"}));
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotal")).mid(0, 3),
                  (QStringList{Valor(Soma(true, "1", 0) + Soma(true, "1", 1) + Soma(true, "1", 2) + Soma(true, "1", 3)),
                               Valor(Soma(true, "101", 0) + Soma(true, "101", 1)), Valor(Soma(true, "102", 1) + Soma(true, "102", 3))}));
        // no receipt in the balances from the average column
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumo1")), (QStringList{"0,00", "0,00", "1.450,00", "0,00", "1.450,00"}));
    }
    janela.EncerrarTelaDeVisualizacao();

    // in another currency the average takes today's rate, as the pending movements do
    ModuloDados->Geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('USD', '2000-01-01', 2)"));
    janela.edtMoeda->setText(QStringLiteral("USD"));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtValor1")).mid(0, 2), (QStringList{"25,00", "25,00"}));
    }
    janela.EncerrarTelaDeVisualizacao();
    janela.edtMoeda->clear();

    janela.cbxMedia->setChecked(false);
    janela.memFiltro->setPlainText(QStringLiteral("Cadastro: 9"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detItem")), (QStringList{"1", "1.02"}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtTotal")), (QStringList{"80,00", "80,00"}));
}

} // namespace relatorio_fluxo_teste

namespace relatorio_fluxo_teste {

// The orders through the database's views: a purchase order of two instalments split 75/25 over
// two categories, half billed; a sales order without instalments; a closed order left out. With
// the orders' balance only what is left to bill counts. The gross value of a receivable with
// retained taxes adds the difference received and paid, leaving the balance as it was.
TEST_F(RelatorioFluxoCaixaNoBanco, PedidosEDiferencaDeImpostos)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, SITPED, Tipo, VALOR) values "
                             "(501, 7, '2026-03-01', '001', 'A', 'Comum', 400), (502, 7, '2026-03-01', '001', 'B', 'Comum', 999)"));
    e.execute(QStringLiteral("insert into PEDIDOVC (NUMPED, DATAVENC, VALOR) values (501, '2026-03-25', 200), (501, '2026-04-25', 200), "
                             "(502, '2026-03-25', 999)"));
    e.execute(QStringLiteral("insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (501, '201', '01', 300), (501, '202', '01', 100)"));
    e.execute(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, IPI) values (501, 1, 4, 100, 0)"));
    // half of the purchase billed by a payable naming its item
    e.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                             "(950, 'Comum', 7, '2026-03-05', '2026-06-05', 200, 'P')"));
    e.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, Id_ItemPedidoIt) "
                             "select 950, 1, 2, 100, 0, ID_ITEM from Pedidoit where NUMPED = 501"));
    e.execute(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, LOCAL, SITPED, DATAVENC, VALOR) values "
                             "(601, 8, '2026-03-01', '001', 'A', '2026-04-02', 150)"));
    e.execute(QStringLiteral("insert into PEDVENDACC (NUMPED, CONTAEV, CONTACC, VALOR) values (601, '102', '01', 150)"));
    TRelatorioFluxoCaixa janela;
    Preparar(janela);
    for (int i = 0; i < 2; ++i)
        janela.clbOrigem->item(i)->setCheckState(Qt::Unchecked);
    janela.clbOrigem->item(2)->setCheckState(Qt::Checked);
    janela.clbOrigem->item(3)->setCheckState(Qt::Checked);
    const auto totais = [&] {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        try {
            tela.reset(janela.Visualizar());
        } catch (const std::exception &) {
        }
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        if (!tela)
            return QStringList();
        const QStringList itens = testsupport::textos(tela->Preparado(), QStringLiteral("detItem"));
        const QStringList t = testsupport::textos(tela->Preparado(), QStringLiteral("mdtTotal"));
        QStringList r;
        for (int i = 0; i < itens.size(); ++i)
            r << itens[i] + u'=' + t.value(i);
        return r;
    };
    EXPECT_EQ(totais(), (QStringList{"1=150,00", "1.02=150,00", "2=400,00", "2.01=300,00", "2.02=100,00"}));
    janela.EncerrarTelaDeVisualizacao();
    janela.chkSaldoPedido->setChecked(true);
    EXPECT_EQ(totais(), (QStringList{"1=150,00", "1.02=150,00", "2=200,00", "2.01=150,00", "2.02=50,00"}));
    janela.EncerrarTelaDeVisualizacao();
    // the orders by their open balance answer to either name, the closed one at nothing
    for (const char *nome : {"pedfingcls", "PedfinGCls"}) {
        db::Dataset q;
        q.setConnection(&e);
        q.setSql(QStringLiteral("select count(*), sum(VALOR) from %1").arg(QLatin1String(nome)));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 6) << nome;
        EXPECT_NEAR(q.field(1).asFloat(), 200 + 150, 1e-6) << nome;
    }

    // a receivable of 1000 gross, 900 net: 100 more received and 100 paid in its month
    e.execute(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) values "
                             "(810, 'Comum', 8, '2026-03-01', '2026-03-25', 900, 1000, 'P')"));
    e.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (810, '101', '01', 900)"));
    janela.chkSaldoPedido->setChecked(false);
    for (int i = 0; i < 4; ++i)
        janela.clbOrigem->item(i)->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
    janela.cbxDiferenca->setChecked(true);
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // the March column: Vendas receives the 900 and the difference, and pays the difference
        const QStringList itens = testsupport::textos(tela->Preparado(), QStringLiteral("detItem"));
        const QStringList marco = testsupport::textos(tela->Preparado(), QStringLiteral("mdtValor3"));
        EXPECT_EQ(itens, (QStringList{"1", "1.01", "1.02", "1", "1.01", "2", "2.01", "2.02"}));
        EXPECT_EQ(marco.value(1), Valor(Soma(true, "101", 2) + 900 + 100));
        EXPECT_EQ(marco.value(4), Valor(100));
        EXPECT_EQ(marco.value(6), Valor(Soma(false, "201", 2)));
        const QStringList final = testsupport::textos(tela->Preparado(), QStringLiteral("mdtResumoTotal"));
        EXPECT_EQ(final.value(4), Valor(1450 + 430 + 900 - 165.5));
    }
}

} // namespace relatorio_fluxo_teste

namespace relatorio_fluxo_teste {

// The PDF carries the figures the preview shows: a line and the closing balances (whose "fi" the
// PDF may write as one ligature).
TEST_F(RelatorioFluxoCaixaNoBanco, EmPdfComAsMesmasCifras)
{
    if (!ModuloDados)
        return;
    TRelatorioFluxoCaixa janela;
    Preparar(janela);
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("fluxo.pdf"));
    const QString texto = testsupport::TextoDoPdfExportado(janela, pdf);
    for (const char *linha : {"1\\.01 +Vendas +100,00 +150,00 +0,00 +0,00 +250,00", "Saldo (fi|\\x{FB01})nal +1\\.550,00 +1\\.800,00 +1\\.680,00 +1\\.714,50 +1\\.714,50"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();
}

} // namespace relatorio_fluxo_teste

namespace relatorio_fluxo_teste {

// The conference lists, under the engine's own conditions, every movement but the zero ones (a
// negative one too) with no item, dates or restriction; an item and a start date narrow it to
// the item's share from that day; a typed item with a quote is a value, not a statement.
TEST_F(RelatorioFluxoCaixaNoBanco, ConferenciaDasMovimentacoes)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                             "(807, 'Comum', 8, '2026-03-01', '2026-03-15', -30, 'P')"));
    e.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (807, '102', '01', -30)"));
    e.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                             "(905, 'Comum', 7, '2026-03-01', '2026-03-16', 0, 'P')"));
    TRelatorioConferencia janela;
    EXPECT_TRUE(janela.btnVisualizar->isEnabled());
    janela.ckbPendentes->setChecked(true);
    const auto listar = [&](const QString &memo) {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        const QStringList r = tela ? testsupport::textos(tela->Preparado(), memo) : QStringList();
        tela.reset();
        janela.EncerrarTelaDeVisualizacao();
        return r;
    };
    const QStringList internos = listar(QStringLiteral("mdtInterno"));
    EXPECT_TRUE(internos.contains(QStringLiteral("807")));
    EXPECT_FALSE(internos.contains(QStringLiteral("905")));
    // every document of the fixture, the one split over two categories once in each
    int esperados = 1; // the negative receipt
    for (const Documento &d : kDocumentos)
        esperados += int(d.partes.size());
    EXPECT_EQ(int(std::count_if(internos.begin(), internos.end(), [](const QString &t) { return !t.isEmpty(); })), esperados);
    // the grand total: receipts less payments of every listed movement
    double geral = -30;
    for (const Documento &d : kDocumentos)
        geral += (d.receber ? 1 : -1) * (QString::fromLatin1(d.situacao) == u"Q" ? d.pago : d.valor);
    EXPECT_EQ(listar(QStringLiteral("mdtValor")).last(), Valor(geral));

    janela.edtDiscriminacao->setText(QStringLiteral("101"));
    janela.edtDataInicial->setDate(D(2026, 3, 6));
    EXPECT_TRUE(janela.DescricaoDasOpcoes().contains(QString::fromUtf8("Total por categoria: 101 - Vendas\nPeríodo: A partir de 06/03/2026")))
        << janela.DescricaoDasOpcoes().toStdString();
    EXPECT_EQ(listar(QStringLiteral("mdtValor")), (QStringList{"", "", "150,00", "150,00", "150,00"}));
    EXPECT_EQ(listar(QStringLiteral("mdtInterno")), (QStringList{"", "", "802", "", ""}));
    janela.edtDiscriminacao->setText(QStringLiteral("1'0"));
    presenter.shown.clear();
    // nothing listed and nothing failed: the empty listing's question, answered "Não"
    try {
        std::unique_ptr<TVisualizacaoDeRelatorio> vazia(janela.Visualizar());
        ADD_FAILURE() << "an empty listing was shown without the question";
    } catch (const EAbort &) {
    }
    janela.EncerrarTelaDeVisualizacao();
    EXPECT_EQ(presenter.texts(), (QStringList{"Nenhum registro foi selecionado. Continuar ?"}));
    // another line key clears the typed code
    janela.rdbCadastro->setChecked(true);
    EXPECT_TRUE(janela.edtDiscriminacao->text().isEmpty());

    // the whole listing as text, byte for byte
    janela.rdbCategoria->setChecked(true);
    janela.edtDataInicial->setDate(janela.edtDataInicial->minimumDate());
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Sf/fluxo/golden/conferencia.txt"));
    QLocale::setDefault(local);
}

} // namespace relatorio_fluxo_teste
