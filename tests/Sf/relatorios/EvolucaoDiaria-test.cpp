// The daily evolution of the cash flow on a real company: payables and receivables, documents
// and instalments, pending (a blank one too), settled at some hour of the day, cancelled and
// transferred, and one due at midnight of the day after the period. Each day's figures and the
// running balance equal the sums the test makes of the fixture, for every choice of situations.
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "Sf/relatorios/MembrosFinanceiros.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"
#include "support/ModeloGuardado.h"
#include "support/PreviaPdfEPlanilha.h"
#include "Sf/relatorios/FormaDosRelatorios.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <cmath>
#include <map>

using namespace sf;

namespace evolucao_diaria_teste {

struct Linha {
    bool receber, parcela;
    int numint;
    const char *situacao;
    QDateTime vencimento, pagamento;
    double valor, pago;
};

QDateTime D(int d, int h = 0, int m = 3) { return QDateTime(QDate(2026, m, d), QTime(h, 0)); }

const QDate kDe(2026, 3, 1), kAte(2026, 3, 7);

// The documents 903 and 805 are split in instalments: they move by them, never again by their
// own pending total.
const std::vector<Linha> kLinhas{
    {false, false, 901, "P", D(2), {}, 100, 0},
    {false, false, 902, "Q", D(25, 0, 2), D(3, 15), 70, 72},
    {false, false, 903, "P", D(4), {}, 98, 0},
    {false, true, 903, "P", D(4), {}, 50, 0},
    {false, true, 903, "Q", D(1), D(5, 23), 48, 48},
    {false, false, 904, "C", D(2), {}, 500, 0},
    {true, false, 801, "P", D(2), {}, 200, 0},
    {true, false, 802, "Q", D(20, 0, 2), D(6), 250, 250},
    {true, false, 803, " ", D(3, 10), {}, 30, 0},
    {true, false, 804, "P", D(8), {}, 999, 0},
    {true, false, 805, "P", D(5), {}, 50, 0},
    {true, true, 805, "P", D(5), {}, 40, 0},
    {true, true, 805, "Q", D(28, 0, 2), D(28, 0, 2), 10, 10},
};

class EvolucaoDiariaNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        for (const Linha &l : kLinhas) {
            const QString doc = l.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&e);
            ins.setSql(l.parcela ? QStringLiteral("insert into %1VC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values (:N, :V, :VAL, :S, :P, :VP)").arg(doc)
                                 : QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO, CODCONTA) "
                                                  "values (:N, 'Comum', 7, :V, :V, :VAL, :S, :P, :VP, 1)")
                                       .arg(doc, l.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(l.numint);
            ins.paramByName(QStringLiteral("V")).setValue(l.vencimento);
            ins.paramByName(QStringLiteral("VAL")).setValue(l.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(l.situacao));
            ins.paramByName(QStringLiteral("P")).setValue(l.pagamento.isValid() ? QVariant(l.pagamento) : QVariant());
            ins.paramByName(QStringLiteral("VP")).setValue(l.pagamento.isValid() ? QVariant(l.pago) : QVariant());
            ins.execSQL();
        }
    }

    // What the fixture moves on each day: settled rows at their payment day and paid value,
    // pending ones (blank is pending) at their due day and value; payables negative.
    static std::map<QDate, std::pair<double, double>> Somas(bool quitados, bool pendentes)
    {
        std::map<QDate, std::pair<double, double>> r;
        for (QDate d = kDe; d <= kAte; d = d.addDays(1))
            r[d] = {0, 0};
        for (const Linha &l : kLinhas) {
            if (!l.parcela && (l.numint == 903 || l.numint == 805))
                continue;
            const QString s = QString::fromLatin1(l.situacao).trimmed();
            const bool quitado = quitados && s == u"Q", pendente = pendentes && (s.isEmpty() || s == u"P");
            if (!quitado && !pendente)
                continue;
            const QDate dia = (quitado ? l.pagamento : l.vencimento).date();
            if (dia < kDe || dia > kAte)
                continue;
            const double v = quitado ? l.pago : l.valor;
            (l.receber ? r[dia].first : r[dia].second) += l.receber ? v : -v;
        }
        return r;
    }

    static QString Valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v) < 0.005 ? 0 : v, 'f', 2); }
};

// Every day of the period has its row, in order, with the day's receipts and payments as the
// fixture sums them, for each choice of situations; with none, every day is 0.
TEST_F(EvolucaoDiariaNoBanco, CadaDiaIgualASoma)
{
    if (!ModuloDados)
        return;
    for (const auto &[quitados, pendentes] : {std::pair{false, true}, std::pair{true, false}, std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(testing::Message() << "quitados " << quitados << " pendentes " << pendentes);
        TOpcoesEvolucao o;
        o.DataInicial = kDe;
        o.DataFinal = kAte;
        o.Quitados = quitados;
        o.Pendentes = pendentes;
        const auto dias = LerEvolucaoDiaria(ModuloDados->Empresa, o);
        const auto somas = Somas(quitados, pendentes);
        ASSERT_EQ(dias.size(), somas.size());
        auto it = somas.begin();
        for (const TDiaDoFluxo &d : dias) {
            EXPECT_EQ(d.Dia, it->first);
            EXPECT_NEAR(d.Entradas, it->second.first, 0.001) << d.Dia.toString().toStdString();
            EXPECT_NEAR(d.Saidas, it->second.second, 0.001) << d.Dia.toString().toStdString();
            ++it;
        }
    }
    // a day of the period that nothing moves: 0 in, 0 out
    TOpcoesEvolucao o;
    o.DataInicial = kDe;
    o.DataFinal = kAte;
    o.Quitados = true;
    const auto dias = LerEvolucaoDiaria(ModuloDados->Empresa, o);
    EXPECT_EQ(dias.back().Dia, kAte);
    EXPECT_EQ(dias.back().Entradas, 0);
    EXPECT_EQ(dias.back().Saidas, 0);
    // an initial date after the final one, or a missing one, gives no day
    o.DataInicial = kAte.addDays(1);
    EXPECT_TRUE(LerEvolucaoDiaria(ModuloDados->Empresa, o).empty());
    o.DataInicial = QDate();
    EXPECT_TRUE(LerEvolucaoDiaria(ModuloDados->Empresa, o).empty());
}

// The window's report: the typed opening balance, each day's total and the running balance
// that the layout prints, the last one the opening balance plus every movement of the period;
// a day without movement keeps the balance; the options text.
TEST_F(EvolucaoDiariaNoBanco, SaldoAcumuladoDaJanela)
{
    if (!ModuloDados)
        return;
    const TMembroFinanceiro &membro = *MembroFinanceiro(QStringLiteral("TRelatorioEvolucaoDiariaFluxo"));
    TRelatorioEvolucaoDiaria janela(membro, nullptr, {});
    janela.edtDataInicial->setDate(kDe);
    janela.edtDataFinal->setDate(kAte);
    janela.ckbQuitados->setChecked(true);
    janela.ckbPendentes->setChecked(true);
    janela.rdbInformarSaldo->setChecked(true);
    janela.edtSaldoInicial->setText(QStringLiteral("1.000,00"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
    auto *v = qobject_cast<TRelatorioEvolucaoDiariaVisualizacao *>(tela.get());
    ASSERT_TRUE(v);
    double saldo = 1000;
    int n = 0;
    for (v->Linhas.first(); !v->Linhas.eof(); v->Linhas.next(), ++n) {
        const QDate dia = kDe.addDays(n);
        const auto [entradas, saidas] = Somas(true, true).at(dia);
        saldo += entradas + saidas;
        const QString esperado[] = {dia.toString(QStringLiteral("dd/MM/yyyy")), Valor(entradas), Valor(saidas), Valor(entradas + saidas), Valor(saldo)};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(v->Linhas.field(i).asString(), esperado[i]) << n << " " << i;
    }
    EXPECT_EQ(n, 7);
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Período: De 01/03/2026 Até 07/03/2026\r\nSituação: Pendentes e quitados"));
    // "Informado:" takes the typed value and leaves the accounts off
    EXPECT_FALSE(janela.clbContas->isEnabled());
    EXPECT_FALSE(janela.chkSTicado->isEnabled());
    janela.rdbEscolherContas->setChecked(true);
    EXPECT_TRUE(janela.clbContas->isEnabled());
    EXPECT_FALSE(janela.edtSaldoInicial->isEnabled());
}

// "Considerar contas inativas" refills the accounts with the inactive ones added, unticking it
// with the active ones alone; the ticks made before are lost.
TEST_F(EvolucaoDiariaNoBanco, ContasInativasNaLista)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, INATIVA) values (1, 'Banco Um', 'N'), (2, 'Banco Dois', 'S'), "
                                                "(3, 'Banco Tres', null)"));
    const TMembroFinanceiro &membro = *MembroFinanceiro(QStringLiteral("TRelatorioEvolucaoDiariaFluxo"));
    TRelatorioEvolucaoDiaria janela(membro, nullptr, {});
    const auto lista = [&janela] {
        QStringList r;
        for (int i = 0; i < janela.clbContas->count(); ++i)
            r << janela.clbContas->item(i)->text() + (janela.clbContas->item(i)->checkState() == Qt::Checked ? QStringLiteral(" *") : QString());
        return r;
    };
    janela.rdbEscolherContas->setChecked(true);
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("3 Banco Tres"), QStringLiteral("1 Banco Um")}));
    janela.clbContas->item(0)->setCheckState(Qt::Checked);
    janela.cbxInativas->click();
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("2 Banco Dois"), QStringLiteral("3 Banco Tres"), QStringLiteral("1 Banco Um")}));
    janela.clbContas->item(1)->setCheckState(Qt::Checked);
    janela.cbxInativas->click();
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("3 Banco Tres"), QStringLiteral("1 Banco Um")}));
}

// By account: only the documents of the account chosen (their instalments through them), and
// forecasts only when asked, pending ones.
TEST_F(EvolucaoDiariaNoBanco, PorContaCorrente)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    e.execute(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO, CODCONTA) values "
                                "(950, 'Comum', 7, '2026-03-02', '2026-03-02', 1234, 'P', 2), "
                                "(951, 'Previsão', 7, '2026-03-07', '2026-03-07', 60, 'P', 1)"));
    TOpcoesEvolucao o;
    o.DataInicial = kDe;
    o.DataFinal = kAte;
    o.Quitados = o.Pendentes = true;
    o.Conta = 1;
    const auto semPrevisao = LerEvolucaoDiaria(e, o);
    o.Previsoes = true;
    const auto comPrevisao = LerEvolucaoDiaria(e, o);
    const auto somas = Somas(true, true);
    ASSERT_EQ(semPrevisao.size(), 7u);
    ASSERT_EQ(comPrevisao.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const auto &s = somas.at(kDe.addDays(int(i)));
        EXPECT_NEAR(semPrevisao[i].Entradas, s.first, 0.001) << i;
        EXPECT_NEAR(semPrevisao[i].Saidas, s.second, 0.001) << i;
        EXPECT_NEAR(comPrevisao[i].Saidas, s.second - (i == 6 ? 60 : 0), 0.001) << i;
    }

    // its page names the account, by code and name, under its title
    e.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')"));
    TRelatorioEvolucaoDiaria janela(*MembroFinanceiro(QStringLiteral("TRelatorioEvolucaoDiariaPorContaCorrente")), nullptr, {});
    janela.edtDataInicial->setDate(kDe);
    janela.edtDataFinal->setDate(kAte);
    janela.ckbQuitados->setChecked(true);
    janela.ckbPendentes->setChecked(true);
    janela.cbxConta->setCurrentIndex(janela.cbxConta->findText(QStringLiteral("Banco Um")));
    janela.edtConta->setText(QStringLiteral("1"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memTitulo")),
              QStringList{QString::fromUtf8("Evolução diária prevista por conta corrente")});
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memConta")), QStringList{QStringLiteral(" Conta: 1 - Banco Um")});
}

// The analytic report: pending lines, day by day, sum to the daily report's figures; a day
// without movement has no line; a forecast enters, as one, only when asked.
TEST_F(EvolucaoDiariaNoBanco, AnaliticoPorDia)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    e.execute(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                                "(860, 'Previsão', 7, '2026-03-07', '2026-03-07', 75, 'P')"));
    TOpcoesEvolucao o;
    o.DataInicial = kDe;
    o.DataFinal = kAte;
    const auto somas = Somas(false, true);
    const auto linhas = LerEvolucaoAnalitica(e, o);
    std::map<QDate, std::pair<double, double>> lidas;
    for (const TMovimentoAnalitico &m : linhas) {
        EXPECT_EQ(m.Tipo, QStringLiteral("Realizado"));
        lidas[m.Vencimento].first += m.Receber;
        lidas[m.Vencimento].second -= m.Pagar;
    }
    for (const auto &[dia, valores] : somas) {
        if (valores.first == 0 && valores.second == 0) {
            EXPECT_FALSE(lidas.count(dia)) << dia.toString().toStdString();
            continue;
        }
        EXPECT_NEAR(lidas[dia].first, valores.first, 0.001) << dia.toString().toStdString();
        EXPECT_NEAR(lidas[dia].second, valores.second, 0.001) << dia.toString().toStdString();
    }
    o.Previsoes = true;
    const auto comPrevisao = LerEvolucaoAnalitica(e, o);
    ASSERT_EQ(comPrevisao.size(), linhas.size() + 1);
    EXPECT_EQ(comPrevisao.back().Tipo, QString::fromUtf8("Previsão"));
    EXPECT_EQ(comPrevisao.back().Receber, 75);
}

// A stored model reads `Movimento` by the statement's names, the amounts as numbers: a day's
// `Entradas` and `Saídas`, whose sums are the period's movements; the analytic lines' `Receber`
// and `Pagar`, whose sums are the printed "Total geral:". The per-account lookup lists the bank and the code.
namespace {
class TEvolucaoComModelo : public TRelatorioEvolucaoDiaria {
public:
    using TRelatorioEvolucaoDiaria::TRelatorioEvolucaoDiaria;
    testsupport::TPaginaDoModelo Modelo;
    void AbrirDataSets() override
    {
        TRelatorioEvolucaoDiaria::AbrirDataSets();
        testsupport::AcrescentarPaginaDoModelo(ObterTelaDeVisualizacao()->Relatorio, Modelo);
    }
};
} // namespace

TEST_F(EvolucaoDiariaNoBanco, CamposDaConsultaParaOModelo)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um'), (12, 'Banco Doze')"));
    double entradas = 0, saidas = 0;
    for (const auto &[dia, valores] : Somas(true, true)) {
        entradas += valores.first;
        saidas += valores.second;
    }
    for (const char *membro : {"TRelatorioEvolucaoDiariaFluxo", "TRelatorioEvolucaoAnaliticaDiariaFluxo"}) {
        SCOPED_TRACE(membro);
        const bool analitico = QLatin1String(membro).contains(QLatin1String("Analitica"));
        TEvolucaoComModelo janela(*MembroFinanceiro(QLatin1String(membro)), nullptr, {});
        janela.edtDataInicial->setDate(kDe);
        janela.edtDataFinal->setDate(kAte);
        janela.ckbQuitados->setChecked(true);
        janela.ckbPendentes->setChecked(true);
        janela.Modelo = analitico ? testsupport::TPaginaDoModelo{QStringLiteral("Movimento"),
                                                                 {QStringLiteral("Vencimento"), QString::fromUtf8("Indentificação"), QStringLiteral("Tipo"),
                                                                  QStringLiteral("Pagar")},
                                                                 QStringLiteral("Receber")}
                                  : testsupport::TPaginaDoModelo{QStringLiteral("Movimento"),
                                                                 {QStringLiteral("Vencimento"), QString::fromUtf8("Saídas")},
                                                                 QStringLiteral("Entradas")};
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        const auto &p = tela->Preparado();
        const QStringList dias = testsupport::textos(p, QStringLiteral("mdlCampo0"));
        ASSERT_FALSE(dias.isEmpty());
        if (analitico) {
            // the lines' sums are the built-in layout's "Total geral:", its last row
            const QStringList receber = testsupport::textos(p, QStringLiteral("mdt4")), pagar = testsupport::textos(p, QStringLiteral("mdt5"));
            ASSERT_FALSE(receber.isEmpty());
            ASSERT_FALSE(pagar.isEmpty());
            EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlSoma")), QStringList{receber.back()});
            EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo2")), QStringList(dias.size(), QStringLiteral("Realizado")));
            double soma = 0;
            for (const QString &t : testsupport::textos(p, QStringLiteral("mdlCampo3")))
                soma += QString(t).replace(u',', u'.').toDouble();
            EXPECT_EQ(Valor(soma), pagar.back());
            EXPECT_GT(soma, 0);
        } else {
            EXPECT_EQ(dias.front().left(10), QStringLiteral("01/03/2026"));
            EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlSoma")), QStringList{Valor(entradas)});
            EXPECT_EQ(dias.size(), kAte.day());
            double soma = 0;
            for (const QString &t : testsupport::textos(p, QStringLiteral("mdlCampo1")))
                soma += QString(t).replace(u',', u'.').toDouble();
            EXPECT_NEAR(soma, saidas, 0.001);
        }
    }
    TRelatorioEvolucaoDiaria porConta(*MembroFinanceiro(QStringLiteral("TRelatorioEvolucaoDiariaPorContaCorrente")), nullptr, {});
    const auto *contas = qobject_cast<const QStandardItemModel *>(porConta.cbxConta->model());
    ASSERT_TRUE(contas);
    QStringList lista;
    for (int i = 0; i < contas->rowCount(); ++i)
        lista << contas->item(i, 0)->text() + u'|' + contas->item(i, 1)->text();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Banco Doze|12"), QStringLiteral("Banco Um|1")}));
    porConta.edtConta->setText(QStringLiteral("12"));
    emit porConta.edtConta->editingFinished();
    EXPECT_EQ(porConta.cbxConta->currentText(), QStringLiteral("Banco Doze"));
}

// Preview, PDF and workbook give the same figures, for each of the three daily reports over the
// fixture: every amount of the days' rows (the analytic one with a forecast among them).
TEST_F(EvolucaoDiariaNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                                                   "(860, 'Previsão', 7, '2026-03-07', '2026-03-07', 75, 'P')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')"));
    for (const char *membro : {"TRelatorioEvolucaoDiariaFluxo", "TRelatorioEvolucaoDiariaPorContaCorrente", "TRelatorioEvolucaoAnaliticaDiariaFluxo"}) {
        SCOPED_TRACE(membro);
        const TMembroFinanceiro &m = *MembroFinanceiro(QLatin1String(membro));
        TRelatorioEvolucaoDiaria janela(m, nullptr, {});
        janela.edtDataInicial->setDate(kDe);
        janela.edtDataFinal->setDate(kAte);
        janela.ckbQuitados->setChecked(true);
        janela.ckbPendentes->setChecked(true);
        if (janela.ckbPrevisoes)
            janela.ckbPrevisoes->setChecked(true);
        if (janela.cbxConta) {
            janela.cbxConta->setCurrentIndex(janela.cbxConta->findText(QStringLiteral("Banco Um")));
            janela.edtConta->setText(QStringLiteral("1"));
        }
        // the day and every amount column (the fixture's parties have no name nor document)
        QStringList valores{QStringLiteral("mdt0")};
        for (int i = 1; i < m.Titulos.size(); ++i)
            if (m.Titulos.at(i).startsWith(QStringLiteral("Entradas")) || m.Titulos.at(i).startsWith(QString::fromUtf8("Saídas"))
                || m.Titulos.at(i).startsWith(QStringLiteral("Saldo")) || m.Titulos.at(i).startsWith(QStringLiteral("Total"))
                || m.Titulos.at(i) == u"Tipo")
                valores << QStringLiteral("mdt%1").arg(i);
        EXPECT_GE(valores.size(), 3);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, valores);
    }
}

// Each member stands on its menu row: the row's opener is the member's, and opening the member
// by its row gives its window with its caption.
TEST(MembrosFinanceiros, CadaUmNoSeuItemDoMenu)
{
    ASSERT_FALSE(MembrosFinanceiros().empty());
    for (const TMembroFinanceiro &m : MembrosFinanceiros()) {
        const TItemDeMenu &item = ItemDoMenu(m.Item);
        EXPECT_STREQ(item.Acao, m.Abertura) << m.Classe;
        EXPECT_STREQ(item.Modulo, "Sf") << m.Classe;
        EXPECT_EQ(MembroFinanceiro(QString::fromLatin1(m.Classe)), &m);
        EXPECT_FALSE(m.Titulos.isEmpty());
        for (const QString &marcador : m.Marcadores) {
            ASSERT_TRUE(m.Modelo) << m.Classe;
            EXPECT_TRUE(m.Modelo().contains(marcador, Qt::CaseInsensitive)) << m.Classe << " " << marcador.toStdString();
        }
    }
}

} // namespace evolucao_diaria_teste
