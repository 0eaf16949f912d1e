// Faturas: the billing rows proposed from the grouped instalments (one per due date, series A, B,
// ... up to 'Z', the rest on the last date), the bar code's value and its refusals, and the
// generation in one transaction: the fatura, the marks on its origins and the register the
// database keeps of them, the billing documents with categories, cost centres and withholdings
// apportioned; a failure, a cancel or a desk that billed the documents first leaves every
// table as it was. On either engine.
#include "Sf/faturas/EdicaoFaturas.h"
#include "Sf/faturas/MontarFaturamento.h"
#include "Sf/faturas/FaturaConsulta.h"
#include "Sf/faturas/CobrancaEmLote.h"
#include "Sf/faturas/GeracaoCobranca.h"
#include "Sf/faturas/EdicaoFatCadastro.h"
#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include "Sf/faturas/Mensalidades.h"
#include "Sf/faturas/FaturamentoTerceirizado.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include <QPlainTextEdit>
#include <QTabWidget>

#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"
#include "../ParametroDaEmpresa.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTableWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include "platform/ui/Modal.h"

#include <memory>

namespace faturas_teste {

using namespace sf::faturas;

QString Moeda(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toCurrencyString(valor, QStringLiteral("R$"), 2); }

// --- The proposal, as data.

TPendente P(int numint, const char *data, double valor, int numdoc = 0)
{
    return {numint, QDate::fromString(QString::fromLatin1(data), Qt::ISODate), valor, numdoc};
}

TEST(PropostaDeCobrancas, UmaLinhaPorVencimentoEmOrdemComSuaNumeracao)
{
    struct Caso {
        const char *nome, *numeracao;
        bool receber;
        std::vector<TPendente> cabecalhos, parcelas;
        std::vector<std::tuple<const char *, double, QString, int>> linhas;  // due date, value, series, number
    };
    const std::vector<Caso> casos{
        {"the same due date is one row", "D", true, {P(1, "2026-03-10", 100, 55)}, {P(1, "2026-03-10", 50), P(2, "2026-03-10", 25)},
         {{"2026-03-10", 175, QStringLiteral("A"), 0}}},
        {"series by due date, the own row first on a tie", "D", true, {P(2, "2026-03-10", 20), P(1, "2026-05-10", 10)},
         {P(2, "2026-03-10", 40), P(1, "2026-04-10", 30)},
         {{"2026-03-10", 60, QStringLiteral("A"), 0}, {"2026-04-10", 30, QStringLiteral("B"), 0}, {"2026-05-10", 10, QStringLiteral("C"), 0}}},
        {"sequential numbers", "S", false, {P(1, "2026-03-10", 10)}, {P(1, "2026-04-10", 10), P(1, "2026-05-10", 10)},
         {{"2026-03-10", 10, QString(), 1}, {"2026-04-10", 10, QString(), 2}, {"2026-05-10", 10, QString(), 3}}},
        {"no numbering", "N", false, {P(1, "2026-03-10", 10)}, {P(1, "2026-04-10", 10)},
         {{"2026-03-10", 10, QString(), 0}, {"2026-04-10", 10, QString(), 0}}},
        {"a value below the tolerance is no row", "D", false, {P(1, "2026-03-10", 0)}, {P(1, "2026-04-10", 10)},
         {{"2026-04-10", 10, QStringLiteral("A"), 0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TProposta r = MontarCobrancasPorVencimento(c.receber, c.cabecalhos, c.parcelas, {QStringLiteral("COB"), QString::fromLatin1(c.numeracao), {}});
        ASSERT_EQ(r.Linhas.size(), c.linhas.size());
        double total = 0;
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            const auto &[data, valor, serie, numero] = c.linhas[i];
            EXPECT_EQ(r.Linhas[i].DATAVENC, QDate::fromString(QString::fromLatin1(data), Qt::ISODate));
            EXPECT_DOUBLE_EQ(r.Linhas[i].VALOR, valor);
            EXPECT_EQ(r.Linhas[i].SERDOC, serie);
            EXPECT_EQ(r.Linhas[i].NUMDOC, numero);
            EXPECT_EQ(r.Linhas[i].CODDOC, QStringLiteral("COB"));
            total += valor;
        }
        EXPECT_DOUBLE_EQ(r.Total, total);
        EXPECT_FALSE(r.SeriesEsgotadas);
    }
}

TEST(PropostaDeCobrancas, OVigesimoSetimoVencimentoVaiParaAUltimaLinha)
{
    std::vector<TPendente> parcelas;
    for (int i = 0; i < 28; ++i)
        parcelas.push_back({1, QDate(2026, 1, 1).addMonths(i), 10, 0});
    const TProposta r = MontarCobrancasPorVencimento(true, {}, parcelas, {QStringLiteral("COB"), QStringLiteral("D"), QStringLiteral("2")});
    ASSERT_EQ(r.Linhas.size(), 26u);
    EXPECT_EQ(r.Linhas.back().SERDOC, QStringLiteral("Z"));
    EXPECT_DOUBLE_EQ(r.Linhas.back().VALOR, 30);
    EXPECT_EQ(r.Linhas.back().DATAVENC, QDate(2028, 2, 1));
    EXPECT_TRUE(r.SeriesEsgotadas);
    EXPECT_DOUBLE_EQ(r.Total, 280);
}

TEST(PropostaDeCobrancas, UmaDataFixaDaUmaLinhaComOTotal)
{
    const TProposta r = MontarCobrancaUnica(true, QDate(2026, 9, 1), {P(1, "2026-03-10", 100, 77)}, {P(1, "2026-04-10", 50)},
                                            {QStringLiteral("COB"), QStringLiteral("D"), QStringLiteral("2")});
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(r.Linhas[0].VALOR, 150);
    EXPECT_EQ(r.Linhas[0].SERDOC, QStringLiteral("A"));
    EXPECT_EQ(r.Linhas[0].NUMDOC, 77);
    EXPECT_EQ(MontarCobrancaUnica(false, QDate(2026, 9, 1), {}, {}, {}).Linhas.size(), 1u);
}

TEST(RateioDaFatura, CategoriasECentrosAoCentavoComORestoNaUltima)
{
    // 100 over 1/3 each: 33.33 × 3 leaves 0.01 for the last line; 0.009 or less is dropped
    const auto r = Ratear(100, 300, {{QStringLiteral("1"), {}, 100}, {QStringLiteral("2"), {}, 100}, {QStringLiteral("3"), {}, 100}});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[0].Valor, 33.33);
    EXPECT_DOUBLE_EQ(r[1].Valor, 33.33);
    EXPECT_DOUBLE_EQ(r[2].Valor, 33.34);
    const auto s = Ratear(10, 30.003, {{QStringLiteral("1"), {}, 30.003}});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0].Valor, 10);
}

TEST(RateioDaFatura, RetencoesTruncadasComORestoNoUltimoOuTodasNaPrimeira)
{
    TRateioDeRetencoes proporcional({10, 0, 1}, 300, false);
    std::vector<double> csll, cofins;
    for (int i = 0; i < 3; ++i) {
        const TRetencoes r = proporcional.Proximo(100, i == 0, i == 2);
        csll.push_back(r.CSLL);
        cofins.push_back(r.COFINS);
        EXPECT_DOUBLE_EQ(r.PIS, 0);
    }
    EXPECT_EQ(csll, (std::vector<double>{3.33, 3.33, 3.34}));
    EXPECT_EQ(cofins, (std::vector<double>{0.33, 0.33, 0.34}));
    TRateioDeRetencoes naPrimeira({10.009, 0, 0}, 300, true);
    EXPECT_DOUBLE_EQ(naPrimeira.Proximo(100, true, false).CSLL, 10);
    EXPECT_DOUBLE_EQ(naPrimeira.Proximo(100, false, false).CSLL, 0);
    EXPECT_DOUBLE_EQ(naPrimeira.Proximo(100, false, true).CSLL, 0);
}

TEST(CodigoDeBarrasDaFatura, OValorPeloTamanhoEPeloTipo)
{
    // a bank bill scanned (44) and typed (47), a utility bill scanned (44) and typed (48)
    const QString boleto = QStringLiteral("2379") + QStringLiteral("1") + QStringLiteral("1234") + QStringLiteral("0000012345")
                           + QStringLiteral("1234567890123456789012345");
    const QString linha = QStringLiteral("23790123456012345678901234567890") + QStringLiteral("1") + QStringLiteral("1234")
                          + QStringLiteral("0000098765");
    const QString convenio = QStringLiteral("8260") + QStringLiteral("00000123456") + QStringLiteral("12345678901234567890123456789");
    const QString linhaConvenio = QStringLiteral("8260") + QStringLiteral("0000123") + QStringLiteral("4") + QStringLiteral("4567")
                                  + QStringLiteral("12345678901234567890123456789012");
    ASSERT_EQ(boleto.size(), 44);
    ASSERT_EQ(linha.size(), 47);
    ASSERT_EQ(convenio.size(), 44);
    ASSERT_EQ(linhaConvenio.size(), 48);
    struct Caso {
        const QString &codigo;
        const char *tipo, *digitado;
        double valor;
    };
    for (const Caso &c : std::vector<Caso>{{boleto, "B", "N", 123.45}, {linha, "", "S", 987.65}, {convenio, "C", "N", 1234.56},
                                           {linhaConvenio, "C", "S", 12345.67}}) {
        SCOPED_TRACE(c.codigo.toStdString());
        const TLeituraDoCodigo r = LerCodigoDeBarras(c.codigo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(r.CodBarraDigitado, QString::fromLatin1(c.digitado));
        EXPECT_NEAR(r.Valor, c.valor, 0.0001);
    }
    for (const QString &errado : {QStringLiteral("123"), boleto.left(43), linhaConvenio + QStringLiteral("9")}) {
        try {
            LerCodigoDeBarras(errado, QStringLiteral("B"));
            ADD_FAILURE() << errado.toStdString();
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(TamanhoDoCodigo));
        }
    }
}

// --- On the database.

class FaturasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        Geral(QStringLiteral("delete from DOCUMENT where CODDOC in ('FAT', 'COB')"));
        Geral(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, CODDOCGER) values ('FAT', 'Fatura', 'Conta a pagar/receber', 'COB')"));
        Geral(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, NUMERACAO) values ('COB', 'Cobrança', 'Cobrança', 'D')"));
    }
    void TearDown() override
    {
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }
    QString login;
    static void Geral(const QString &sql) { ModuloDados->Geral.execute(sql); }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static QStringList Coluna(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asString();
        return r;
    }
    static std::vector<double> Numeros(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        std::vector<double> r;
        for (d.first(); !d.eof(); d.next())
            r.push_back(d.field(0).asFloat());
        return r;
    }
    static QDate Data(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QDate() : d.field(0).asDateTime().date();
    }
    // A payable of the supplier: its own row pending on `vencimento`, instalments after it, one
    // category line and one cost-centre line of its whole value.
    static int Documento(int fornecedor, const char *vencimento, double valor, const std::vector<std::pair<const char *, double>> &parcelas = {},
                         double csll = 0, const char *conta = "3.1", bool classificado = true)
    {
        double total = valor;
        for (const auto &p : parcelas)
            total += p.second;
        Sql(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO, "
                           "FILIAL, LOCAL, CSLLRetida) values ('Comum', %1, 'FAT', 10, '2026-01-05', '%2', %3, %4, 'P', 'Serviços de janeiro', "
                           "'001', '001', %5)")
                .arg(fornecedor)
                .arg(QLatin1String(vencimento))
                .arg(valor)
                .arg(total)
                .arg(csll));
        const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
        for (const auto &p : parcelas)
            Sql(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '%2', %3, 'P')")
                    .arg(numint)
                    .arg(QLatin1String(p.first))
                    .arg(p.second));
        if (classificado) {
            Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '%2', %3)").arg(numint).arg(QLatin1String(conta)).arg(total));
            Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, 'ADM', '%2', %3)")
                    .arg(numint)
                    .arg(QLatin1String(conta))
                    .arg(total));
        }
        return numint;
    }
    // What the tables a fatura touches hold, as one digest.
    static QByteArray Digest()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char *t : {"DOCPAG", "DOCPAGVC", "DOCPAGEV", "DOCPAGCC", "DOCPAGOF", "FATURAPG"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(t)));
            d.open();
            h.addData(QByteArray(t));
            for (d.first(); !d.eof(); d.next())
                for (int i = 0; i < d.fieldCount(); ++i)
                    h.addData((d.field(i).asString() + u'|').toUtf8());
        }
        return h.result();
    }
    static std::unique_ptr<TEdicaoFaturas> Editor(const QList<int> &numeros, bool receber = false)
    {
        QStringList textos;
        for (int n : numeros)
            textos << QString::number(n);
        return std::make_unique<TEdicaoFaturas>(nullptr, receber, textos, QStringLiteral("FAT"), QDate(), false, false);
    }
};

// A run that fails as the given billing document is written, or is cancelled before it.
class Interrupcao : public TAcompanhamento {
public:
    Interrupcao(int falharNo, int cancelarNo) : falharNo_(falharNo), cancelarNo_(cancelarNo) {}
    bool Cancelado() override { return ++pedidos_ == cancelarNo_; }
    void Documento(int, const QDate &, double) override
    {
        if (++escritos_ == falharNo_)
            throw EErro(QStringLiteral("falha no terceiro documento"));
    }
    int escritos_ = 0;

private:
    int falharNo_, cancelarNo_, pedidos_ = 0;
};

TEST_F(FaturasNoBanco, GeraAFaturaMarcaAsOrigensERateiaCategoriasERetencoes)
{
    // three documents of 100.00 due on three dates, CSLL 10.00 on the fatura's 300.00
    const int a = Documento(7, "2026-03-10", 100, {}, 10.0 / 3, "3.1");
    const int b = Documento(7, "2026-02-10", 50, {{"2026-04-10", 100}, {"2026-02-10", 50}}, 10.0 / 3 * 2, "3.2");
    const auto editor = Editor({a, b});
    ASSERT_FALSE(editor->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(editor->TotalAgrupado(), 300);
    ASSERT_EQ(editor->Cobrancas().size(), 3u);
    EXPECT_EQ(editor->Cobrancas()[0].SERDOC, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(editor->Cobrancas()[0].VALOR, 100);
    EXPECT_EQ(editor->Cobrancas()[2].DATAVENC, QDate(2026, 4, 10));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Fatura a Pagar: Edição"));
    editor->edtDataEmi->setDate(QDate(2026, 1, 20));
    // a due date moved later makes the fatura's
    editor->Cobrancas()[2].DATAVENC = QDate(2026, 4, 20);
    editor->MostrarCobrancas();
    ASSERT_TRUE(editor->Validar()) << presenter.texts().join(u'\n').toStdString();
    Interrupcao nada(0, 0);
    editor->Acompanhamento = &nada;
    ASSERT_TRUE(editor->GerarFatura()) << presenter.texts().join(u'\n').toStdString();
    const TResultadoDaFatura &r = editor->Resultado();
    ASSERT_EQ(r.Documentos.size(), 3);
    EXPECT_EQ(r.Fatura, 1);
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from FATURAPG")), std::vector<double>{300});
    EXPECT_EQ(Data(QStringLiteral("select DATAVENC from FATURAPG")), QDate(2026, 4, 20));
    EXPECT_EQ(Valor(QStringLiteral("select FORNECEDOR from FATURAPG")).toInt(), 7);
    // the origins: every pending row 'T', the fatura number on both, in the register
    EXPECT_EQ(Coluna(QStringLiteral("select distinct SITPGTO from DOCPAGVC")), QStringList{QStringLiteral("T")});
    EXPECT_EQ(Coluna(QStringLiteral("select NUMINT from DOCPAGOF where FATURA = 1 order by NUMINT")),
              (QStringList{QString::number(a), QString::number(b)}));
    // the billing documents: pending, in no register (what EhDestinoDeFatura asks), withholdings 3.33, 3.33, 3.34
    const QString destinos = QStringLiteral("from DOCPAG where FATURA = 1 and NUMINT not in (select NUMINT from DOCPAGOF)");
    EXPECT_EQ(Coluna(QStringLiteral("select SERDOC ") + destinos + QStringLiteral(" order by NUMINT")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(Numeros(QStringLiteral("select CSLLRetida ") + destinos + QStringLiteral(" order by NUMINT")), (std::vector<double>{3.33, 3.33, 3.34}));
    EXPECT_EQ(Coluna(QStringLiteral("select distinct SITPGTO ") + destinos), QStringList{QStringLiteral("P")});
    EXPECT_EQ(Coluna(QStringLiteral("select distinct HISTORICO ") + destinos), QStringList{QStringLiteral("Serviços de janeiro")});
    // each billing document's categories and cost centres add up to its value, in the origins' proportion
    for (int d : r.Documentos) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(Valor(QStringLiteral("select sum(VALOR) from DOCPAGEV where NUMDOC = %1").arg(d)).toDouble(), 100, 1e-9);
        EXPECT_NEAR(Valor(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMDOC = %1").arg(d)).toDouble(), 100, 1e-9);
        EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCPAGEV where NUMDOC = %1 order by CONTAEV").arg(d)), (std::vector<double>{33.33, 66.67}));
    }
}

TEST_F(FaturasNoBanco, AsRecusasDoEditor)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 200}});
    const int outro = Documento(8, "2026-03-10", 100);
    // another party's document is refused, not grouped under the first
    {
        const auto e = Editor({a, outro});
        EXPECT_TRUE(e->NaoInicializado());
        EXPECT_EQ(presenter.texts().value(0), QStringLiteral("Os documentos a faturar não são do mesmo fornecedor: fature cada fornecedor em separado"));
    }
    presenter.shown.clear();
    const auto e = Editor({a});
    ASSERT_FALSE(e->NaoInicializado());
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    // a cent more on the billing rows
    e->Cobrancas()[1].VALOR = 200.01;
    e->MostrarCobrancas();
    EXPECT_FALSE(e->Validar());
    EXPECT_EQ(presenter.texts().value(0), QStringLiteral("Valor total de cobrança é de ") + Moeda(300.01)
                                              + QStringLiteral(" e está diferente do valor total a faturar que é de ") + Moeda(300));
    e->Cobrancas()[1].VALOR = 200;
    // an issue date after a billing due date
    presenter.shown.clear();
    e->edtDataEmi->setDate(QDate(2026, 3, 11));
    e->MostrarCobrancas();
    EXPECT_FALSE(e->Validar());
    EXPECT_EQ(presenter.texts().value(0),
              QStringLiteral("Data de emissão da fatura não pode ser posterior a nenhum vencimento dos documentos de cobrança"));
}

// Enter in the header goes to the next control and never presses "Faturar"; in the grid it goes
// on cell by cell, and on an empty first cell it leaves the grid, which comes back on column 0.
TEST_F(FaturasNoBanco, EnterPassaDeControleEmControle)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 200}});
    const auto e = Editor({a});
    ASSERT_FALSE(e->NaoInicializado());
    e->show();
    QApplication::setActiveWindow(e.get());
    bool faturou = false;
    QObject::connect(e->btnFaturar, &QPushButton::clicked, [&] { faturou = true; });
    for (QWidget *w : std::initializer_list<QWidget *>{e->edtParte, e->cbxParte, e->edtFaturaFor, e->cbxTipoTitulo, e->edtDataEmi, e->edtFilial,
                                                       e->edtConta, e->cbxConta, e->edtHistorico}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()), true);
        QWidget *antes = QApplication::focusWidget();
        QTest::keyClick(antes, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), antes);
        EXPECT_FALSE(w->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_FALSE(faturou);
    EXPECT_TRUE(e->isVisible());
    // the grid: the next cell, then off the grid from an empty first cell
    e->grdCobrancas->setFocus();
    e->grdCobrancas->setCurrentCell(0, 0);
    QTest::keyClick(e->grdCobrancas, Qt::Key_Return);
    EXPECT_EQ(e->grdCobrancas->currentColumn(), 1);
    EXPECT_TRUE(e->grdCobrancas->hasFocus());
    e->grdCobrancas->item(1, 0)->setText(QString());
    e->grdCobrancas->setCurrentCell(1, 0);
    QTest::keyClick(e->grdCobrancas, Qt::Key_Return);
    EXPECT_FALSE(e->grdCobrancas->hasFocus());
    EXPECT_FALSE(faturou);
    e->grdCobrancas->setFocus();
    e->grdCobrancas->setCurrentCell(0, 2);
    e->btnCancelar->setFocus();
    EXPECT_EQ(e->grdCobrancas->currentColumn(), 0);
}

// The billing grid: "Descrição" beside "Documento", both picked among the billing codes only;
// Down past the last row adds one (once), Insert adds one before the current, Ctrl+Delete asks
// first; a row left blank is dropped by "Faturar", the others count in the total.
TEST_F(FaturasNoBanco, AsLinhasDeCobrancaPelaGrade)
{
    Geral(QStringLiteral("delete from DOCUMENT where CODDOC in ('BOL', 'NFX')"));
    Geral(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('BOL', 'Boleto bancário', 'Cobrança')"));
    Geral(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('NFX', 'Antes de todos', 'Nota de serviço')"));
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 50}});
    const auto e = Editor({a});
    ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    e->show();
    QApplication::setActiveWindow(e.get());
    QTableWidget *g = e->grdCobrancas;
    const auto coluna = [g](const QString &titulo) {
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == titulo)
                return c;
        return -1;
    };
    const int documento = coluna(QStringLiteral("Documento")), descricao = coluna(QString::fromUtf8("Descrição"));
    ASSERT_GE(documento, 0);
    EXPECT_EQ(descricao, documento + 1);
    const auto texto = [g](int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(texto(0, descricao), QString::fromUtf8("Cobrança"));
    // the list of each column: the billing codes by description
    g->setFocus();
    g->setCurrentCell(0, documento);
    g->edit(g->currentIndex());
    auto *codigos = g->findChild<QComboBox *>(QStringLiteral("cbxCoddoc"));
    ASSERT_TRUE(codigos);
    QStringList lista;
    for (int i = 0; i < codigos->count(); ++i)
        lista << codigos->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("BOL"), QStringLiteral("COB")}));
    codigos->setEditText(QStringLiteral("bol"));
    QTest::keyClick(codigos->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(texto(0, documento), QStringLiteral("BOL"));
    EXPECT_EQ(texto(0, descricao), QString::fromUtf8("Boleto bancário"));
    g->setCurrentCell(1, descricao);
    g->edit(g->currentIndex());
    auto *descricoes = g->findChild<QComboBox *>(QStringLiteral("cbxDescdoc"));
    ASSERT_TRUE(descricoes);
    ASSERT_EQ(descricoes->currentText(), QString::fromUtf8("Cobrança"));
    QTest::keyClick(descricoes, Qt::Key_Up);
    EXPECT_EQ(texto(1, documento), QStringLiteral("BOL"));
    EXPECT_EQ(e->Cobrancas().at(1).CODDOC, QStringLiteral("BOL"));
    // Down past the last row: one new row with the billing code, not two
    g->setFocus();
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(texto(2, documento), QStringLiteral("COB"));
    EXPECT_EQ(texto(2, descricao), QString::fromUtf8("Cobrança"));
    g->item(2, coluna(QStringLiteral("Vencimento")))->setText(QStringLiteral("10/06/2026"));
    g->item(2, coluna(QStringLiteral("Valor")))->setText(QStringLiteral("10,00"));
    presenter.shown.clear();
    EXPECT_FALSE(e->Validar());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Valor total de cobrança é de ") + Moeda(160)
                                             + QStringLiteral(" e está diferente do valor total a faturar que é de ") + Moeda(150)});
    // Ctrl+Delete asks; "Não" keeps the row, "Sim" deletes it
    for (const ui::ModalResult resposta : {ui::ModalResult::No, ui::ModalResult::Yes}) {
        presenter.shown.clear();
        presenter.answers = {resposta};
        g->setCurrentCell(2, 0);
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Excluir o registro?")});
        EXPECT_EQ(g->rowCount(), resposta == ui::ModalResult::Yes ? 2 : 3);
    }
    // Insert: a blank row before the current, dropped by "Faturar"
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_TRUE(texto(1, 0).isEmpty());
    presenter.shown.clear();
    EXPECT_TRUE(e->Validar()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(e->Cobrancas().size(), 2u);
}

// "Tipo de título" lists the dictionary's value list of the column; "Fornecedor" and "Conta"
// show the names of the codes, and a name picked gives its code.
TEST_F(FaturasNoBanco, OCabecalhoPeloDicionarioEPelasListas)
{
    TInfoCampoDicionario *info = ObterInfoCampo(QString::fromUtf8("TipoTítulo"), QStringLiteral("FATURAPG"));
    ASSERT_TRUE(info);
    const QString antes = info->ValoresAssumidos;
    info->ValoresAssumidos = QStringLiteral("Duplicata=DM,Outros=99");
    Geral(QStringLiteral("delete from CADASTRO where NUMCAD in (7, 8)"));
    Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor sete')"));
    Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Fornecedor oito')"));
    Sql(QStringLiteral("delete from FORNEC where FORNECEDOR in (7, 8)"));
    Sql(QStringLiteral("insert into FORNEC (FORNECEDOR) values (7)"));
    Sql(QStringLiteral("insert into FORNEC (FORNECEDOR) values (8)"));
    Sql(QStringLiteral("delete from CONTA where CODCONTA in (41, 42)"));
    Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (41, 'Banco quarenta e um')"));
    Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (42, 'Banco quarenta e dois')"));
    const int a = Documento(7, "2026-03-10", 100);
    Sql(QStringLiteral("update DOCPAG set CODCONTA = 41 where NUMINT = %1").arg(a));
    const auto e = Editor({a});
    info->ValoresAssumidos = antes;
    ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    QStringList tipos, codigos;
    for (int i = 0; i < e->cbxTipoTitulo->count(); ++i) {
        tipos << e->cbxTipoTitulo->itemText(i);
        codigos << e->cbxTipoTitulo->itemData(i).toString();
    }
    EXPECT_EQ(tipos, (QStringList{QString(), QStringLiteral("Duplicata"), QStringLiteral("Outros")}));
    EXPECT_EQ(codigos, (QStringList{QString(), QStringLiteral("DM"), QStringLiteral("99")}));
    e->cbxTipoTitulo->setCurrentIndex(1);
    EXPECT_EQ(e->Cabecalho().TipoTitulo, QStringLiteral("DM"));
    e->show();
    EXPECT_EQ(e->edtParte->text(), QStringLiteral("7"));
    EXPECT_EQ(e->cbxParte->currentText(), QStringLiteral("Fornecedor sete"));
    EXPECT_EQ(e->edtConta->text(), QStringLiteral("41"));
    EXPECT_EQ(e->cbxConta->currentText(), QStringLiteral("Banco quarenta e um"));
    e->cbxConta->setFocus();
    e->cbxConta->setCurrentIndex(e->cbxConta->findText(QStringLiteral("Banco quarenta e dois")));
    e->btnCancelar->setFocus();
    EXPECT_EQ(e->edtConta->text(), QStringLiteral("42"));
    EXPECT_EQ(e->Cabecalho().Banco, QStringLiteral("42"));
}

TEST_F(FaturasNoBanco, OCodigoDeBarrasDoDocumentoDeCobranca)
{
    const QString boleto = QStringLiteral("2379112340000030000") + QStringLiteral("1234567890123456789012345");
    ASSERT_EQ(boleto.size(), 44);
    const int a = Documento(7, "2026-03-10", 300);
    Sql(QStringLiteral("insert into DOCPAG (FORNECEDOR, VALOR, VALORLCTO, CODBARRAS) values (9, 5, 5, '%1')").arg(boleto.left(43) + u'9'));
    const int repetido = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    const auto e = Editor({a});
    ASSERT_FALSE(e->NaoInicializado());
    e->Cobrancas()[0].TipoCodigoDeBarras = QStringLiteral("B");
    ASSERT_TRUE(e->DefinirCodigoDeBarras(0, boleto)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(e->Cobrancas()[0].CODBARRAS, boleto);
    EXPECT_EQ(e->Cobrancas()[0].CodBarraDigitado, QStringLiteral("N"));
    struct Caso {
        QString codigo, mensagem;
    };
    const std::vector<Caso> recusas{
        {boleto.left(40), QString::fromUtf8(TamanhoDoCodigo)},
        {boleto.left(9) + QStringLiteral("0000020000") + boleto.mid(19),
         QStringLiteral("Valor do código de barras informado, igual a ") + Moeda(200) + QStringLiteral(", não confere com o valor do documento")},
        {boleto.left(43) + u'9', QStringLiteral("O documento número interno %1, pertencente ao fornecedor nº 9 - , possui código de barras igual ao "
                                                "informado neste documento")
                                     .arg(repetido)},
    };
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.codigo.toStdString());
        presenter.shown.clear();
        EXPECT_FALSE(e->DefinirCodigoDeBarras(0, c.codigo));
        EXPECT_EQ(presenter.texts().value(0), c.mensagem);
        EXPECT_EQ(e->Cobrancas()[0].CODBARRAS, boleto);
    }
}

TEST_F(FaturasNoBanco, OAvisoDeSeriesUmaVezPorExecucao)
{
    std::vector<QByteArray> datas;
    for (int i = 1; i <= 27; ++i)
        datas.push_back(QDate(2026, 1, 1).addMonths(i).toString(Qt::ISODate).toLatin1());
    std::vector<std::pair<const char *, double>> parcelas;
    for (const QByteArray &d : datas)
        parcelas.push_back({d.constData(), 10});
    const int a = Documento(7, "2026-01-01", 10, parcelas);
    for (int vez = 0; vez < 2; ++vez) {
        const auto e = Editor({a});
        ASSERT_FALSE(e->NaoInicializado());
        EXPECT_EQ(e->Cobrancas().size(), 26u);
        EXPECT_DOUBLE_EQ(e->Cobrancas().back().VALOR, 30);
    }
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(AvisoDeSeries)});
}

TEST_F(FaturasNoBanco, UmaFalhaOuUmCancelamentoNaoDeixaNada)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 100}, {"2026-05-10", 100}});
    const int semClasses = Documento(5, "2026-03-10", 100, {}, 0, "3.1", false);
    const QByteArray antes = Digest();
    struct Caso {
        const char *nome;
        int falharNo, cancelarNo;
    };
    for (const Caso &c : std::vector<Caso>{{"a failure at the third billing document", 3, 0}, {"a cancel before the third", 0, 3}}) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        const auto e = Editor({a});
        ASSERT_FALSE(e->NaoInicializado());
        Interrupcao interrupcao(c.falharNo, c.cancelarNo);
        e->Acompanhamento = &interrupcao;
        EXPECT_FALSE(e->GerarFatura());
        EXPECT_EQ(interrupcao.escritos_, c.falharNo ? 3 : 2);
        EXPECT_EQ(Digest(), antes);
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    }
    presenter.shown.clear();
    const auto e = Editor({semClasses});
    ASSERT_FALSE(e->NaoInicializado());
    Interrupcao nada(0, 0);
    e->Acompanhamento = &nada;
    EXPECT_FALSE(e->GerarFatura());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(falhas::SemCategorias)});
    EXPECT_EQ(Digest(), antes);
}

TEST_F(FaturasNoBanco, DuasEstacoesFaturandoOsMesmosDocumentos)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 100}});
    // both desks list the documents; the first bills them
    const auto primeira = Editor({a});
    const auto segunda = Editor({a});
    ASSERT_FALSE(primeira->NaoInicializado());
    ASSERT_FALSE(segunda->NaoInicializado());
    const TPedidoDeFatura pedido = segunda->Pedido();
    Interrupcao nada(0, 0);
    primeira->Acompanhamento = &nada;
    primeira->edtDataEmi->setDate(QDate(2026, 1, 20));
    ASSERT_TRUE(primeira->GerarFatura()) << presenter.texts().join(u'\n').toStdString();
    const QByteArray depois = Digest();
    // the other, on a connection of its own, is told and writes nothing
    login = QStringLiteral("fatura_%1").arg(QCoreApplication::applicationPid());
    const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
    ModuloDados->ConcederAcessoBanco(login);
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
    DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
    {
        db::Connection outra(QStringLiteral("OutraEstacao"));
        outra.setConnectionString(conexao);
        outra.open();
        Interrupcao tambem(0, 0);
        try {
            GerarFatura(outra, pedido, tambem);
            ADD_FAILURE() << "billed twice";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(falhas::JaFaturado).arg(a));
        }
        EXPECT_FALSE(outra.inTransaction());
    }
    EXPECT_EQ(Digest(), depois);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FATURAPG")).toInt(), 1);
}

using SelecaoDeFaturamento = FaturasNoBanco;

TEST_F(SelecaoDeFaturamento, ListaOQueAindaSeAgrupaEFaturaOsSelecionados)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 50}});
    const int b = Documento(7, "2026-02-10", 80, {{"2026-05-10", 20}});
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(b));
    const int faturado = Documento(7, "2026-03-10", 10);
    Sql(QStringLiteral("update DOCPAG set FATURA = 99 where NUMINT = %1").arg(faturado));
    const int outro = Documento(8, "2026-03-10", 30);
    Sql(QStringLiteral("insert into DOCPAG (FORNECEDOR, CODDOC, VALOR, VALORLCTO, SITPGTO) values (7, 'XYZ', 5, 5, 'P')"));
    TMontarFaturamento j;
    j.rdbPagar->setChecked(true);
    j.Pesquisar();
    ASSERT_EQ(j.Documentos(), 3) << j.pnlResultado->text().toStdString() << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(j.pnlResultado->text(), QStringLiteral("3 documentos foram encontrados"));
    QStringList numeros, faturaveis, vencimentos;
    for (int i = 0; i < j.lstDocumentos->topLevelItemCount(); ++i) {
        numeros << j.lstDocumentos->topLevelItem(i)->text(1);
        faturaveis << j.lstDocumentos->topLevelItem(i)->text(4);
        vencimentos << j.lstDocumentos->topLevelItem(i)->text(5);
    }
    EXPECT_EQ(numeros, (QStringList{QString::number(a), QString::number(b), QString::number(outro)}));
    // a settled own row: only the pending instalment
    EXPECT_EQ(faturaveis.value(1), QStringLiteral("20,00"));
    EXPECT_EQ(vencimentos.value(1), QStringLiteral("10/05/2026"));
    EXPECT_EQ(vencimentos.value(0), QStringLiteral("10/03/2026, 10/04/2026"));
    // another party's document in the selection is refused
    j.lstDocumentos->topLevelItem(0)->setSelected(true);
    j.lstDocumentos->topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(j.btnFaturar->isEnabled());
    presenter.shown.clear();
    j.Faturar();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Os documentos a faturar não são do mesmo fornecedor; selecione os documentos de um só")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FATURAPG")).toInt(), 0);
    // one party's: the editor confirmed, the fatura generated, the rows leave the list
    j.lstDocumentos->topLevelItem(2)->setSelected(false);
    j.lstDocumentos->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(j.pnlTotal->text(), QStringLiteral("O valor total selecionado é ") + Moeda(170));
    ui::ScopedModalRunner confirmar([](QWidget *w) {
        auto *e = qobject_cast<TEdicaoFaturas *>(w);
        if (!e)
            return int(ui::ModalResult::Cancel);
        e->edtDataEmi->setDate(QDate(2026, 1, 20));
        e->btnFaturar->click();
        return e->result();
    });
    j.Faturar();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TEvolucaoFaturamento *>(w))
            w->close();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FATURAPG")).toInt(), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from FATURAPG")).toDouble(), 170);
    EXPECT_EQ(j.Documentos(), 1);
    EXPECT_EQ(j.pnlResultado->text(), QStringLiteral("Apenas um documento disponível para faturamento"));
    // a filter changed clears the list
    j.edtParte->setText(QStringLiteral("7"));
    j.InvalidarPesquisa();
    EXPECT_EQ(j.Documentos(), 0);
    EXPECT_FALSE(j.btnFaturar->isEnabled());
}

// The list's pop-up: "&Selecionar Tudo" selects every row listed, "&Faturar..." is the button's,
// offered only where the button is.
TEST_F(SelecaoDeFaturamento, OMenuDaListaSelecionaTudoEFatura)
{
    Documento(7, "2026-03-10", 100);
    Documento(7, "2026-04-10", 60);
    TMontarFaturamento j;
    QStringList itens;
    for (const QAction *a : j.lstDocumentos->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("&Faturar..."), QStringLiteral("&Selecionar Tudo")}));
    EXPECT_EQ(j.lstDocumentos->contextMenuPolicy(), Qt::ActionsContextMenu);
    j.rdbPagar->setChecked(true);
    EXPECT_FALSE(j.ppmFaturar->isEnabled());
    j.ppmSelecionarTudo->trigger();
    EXPECT_TRUE(j.lstDocumentos->selectedItems().isEmpty());
    j.btnPesquisar->click();
    ASSERT_EQ(j.Documentos(), 2) << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(j.ppmFaturar->isEnabled());
    j.ppmSelecionarTudo->trigger();
    EXPECT_EQ(j.lstDocumentos->selectedItems().size(), 2);
    EXPECT_EQ(j.pnlTotal->text(), QStringLiteral("O valor total selecionado é ") + Moeda(160));
    EXPECT_TRUE(j.ppmFaturar->isEnabled());
    ui::ScopedModalRunner confirmar([](QWidget *w) {
        auto *e = qobject_cast<TEdicaoFaturas *>(w);
        if (!e)
            return int(ui::ModalResult::Cancel);
        e->edtDataEmi->setDate(QDate(2026, 1, 20));
        e->btnFaturar->click();
        return e->result();
    });
    j.ppmFaturar->trigger();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TEvolucaoFaturamento *>(w))
            w->close();
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from FATURAPG")).toDouble(), 160) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(j.Documentos(), 0);
    EXPECT_EQ(j.pnlResultado->text(), QStringLiteral("Todos os documentos foram faturados"));
}

// The side, the due-date choice, the fixed date and the three filters come back when the window
// opens again.
TEST_F(SelecaoDeFaturamento, AsOpcoesVoltamComAJanela)
{
    {
        TMontarFaturamento j;
        j.rdbPagar->setChecked(true);
        j.rdbFixarData->setChecked(true);
        j.edtDataFixa->setDate(QDate(2026, 7, 15));
        j.edtFilial->setText(QStringLiteral("002"));
        j.edtParte->setText(QStringLiteral("7"));
        j.edtDocumento->setText(QStringLiteral("FAT"));
        j.GravarMemorias();
    }
    TMontarFaturamento j;
    EXPECT_TRUE(j.rdbPagar->isChecked());
    EXPECT_TRUE(j.rdbFixarData->isChecked());
    EXPECT_EQ(j.edtDataFixa->date(), QDate(2026, 7, 15));
    EXPECT_EQ(j.edtFilial->text(), QStringLiteral("002"));
    EXPECT_EQ(j.edtParte->text(), QStringLiteral("7"));
    EXPECT_EQ(j.edtDocumento->text(), QStringLiteral("FAT"));
    EXPECT_EQ(j.lblParte->text(), QStringLiteral("Fornecedor:"));
    // back as a first opening leaves them, for whoever opens it next
    j.rdbReceber->setChecked(true);
    j.rdbConformeDocumento->setChecked(true);
    for (QLineEdit *e : {j.edtFilial, j.edtParte, j.edtDocumento})
        e->clear();
    j.GravarMemorias();
}

// The three filters show the name beside the code; the document lookup offers only the faturable
// codes; a code picked in a lookup clears the list as one typed does.
TEST_F(SelecaoDeFaturamento, OsFiltrosComONomeAoLado)
{
    Geral(QStringLiteral("delete from CADASTRO where NUMCAD = 7"));
    Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Gráfica Central')"));
    Sql(QStringLiteral("delete from FILIAL where FILIAL = '009'"));
    Sql(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('009', 'Filial Norte')"));
    Documento(7, "2026-03-10", 100);
    TMontarFaturamento j;
    QStringList codigos;
    for (int i = 0; i < j.cbxDocumento->count(); ++i)
        codigos << j.cbxDocumento->itemData(i).toString().trimmed();
    EXPECT_TRUE(codigos.contains(QStringLiteral("FAT")));
    EXPECT_FALSE(codigos.contains(QStringLiteral("COB")));
    j.edtFilial->setText(QStringLiteral("009"));
    j.edtParte->setText(QStringLiteral("7"));
    j.edtDocumento->setText(QStringLiteral("FAT"));
    EXPECT_EQ(j.cbxFilial->currentText(), QStringLiteral("Filial Norte"));
    EXPECT_EQ(j.cbxParte->currentText(), QString::fromUtf8("Gráfica Central"));
    EXPECT_EQ(j.cbxDocumento->currentText(), QStringLiteral("Fatura"));
    j.edtFilial->clear();
    j.rdbPagar->setChecked(true);
    j.Pesquisar();
    ASSERT_EQ(j.Documentos(), 1) << j.pnlResultado->text().toStdString();
    // the branch picked in its lookup: the code follows and the search is undone
    j.cbxFilial->setCurrentIndex(j.cbxFilial->findText(QStringLiteral("Filial Norte")));
    EXPECT_EQ(j.edtFilial->text().trimmed(), QStringLiteral("009"));
    EXPECT_EQ(j.Documentos(), 0);
    EXPECT_FALSE(j.btnFaturar->isEnabled());
    for (QLineEdit *e : {j.edtFilial, j.edtParte, j.edtDocumento})
        e->clear();
    j.rdbReceber->setChecked(true);
    j.GravarMemorias();
}

// A withholding payable is listed under the document it was withheld from: its kind, the
// document's kind and side, the party's name, number, code and number.
TEST_F(SelecaoDeFaturamento, ARetencaoMostraODocumentoDeOrigem)
{
    Geral(QStringLiteral("delete from CADASTRO where NUMCAD = 7"));
    Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Gráfica Central')"));
    const int origem = Documento(7, "2026-03-10", 100);
    Sql(QStringLiteral("update DOCPAG set Tipo = 'Nota de serviço' where NUMINT = %1").arg(origem));
    Sql(QStringLiteral("update DOCPAG set FATURA = 99 where NUMINT = %1").arg(origem));
    Sql(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO, DespesaPag) "
                       "values ('ISS', 8, 'FAT', '2026-01-05', '2026-02-10', 5, 5, 'P', 'ISS retido', %1)")
            .arg(origem));
    TMontarFaturamento j;
    j.rdbPagar->setChecked(true);
    j.Pesquisar();
    ASSERT_EQ(j.Documentos(), 1) << j.pnlResultado->text().toStdString() << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(j.lstDocumentos->topLevelItem(0)->text(0),
              QString::fromUtf8("ISS de Nota de serviço a pagar de Gráfica Central nº Interno: %1 FAT 10").arg(origem));
}

TEST(SelecaoDeFaturamentoOrdem, VencimentosVaziosPrimeiroDepoisPelaPrimeiraData)
{
    QTreeWidgetItem semData({QString(), QStringLiteral("3"), {}, {}, {}, QString()});
    QTreeWidgetItem marco({QString(), QStringLiteral("10"), {}, {}, {}, QStringLiteral("10/03/2026, 10/01/2027")});
    QTreeWidgetItem fevereiro({QString(), QStringLiteral("2"), {}, {}, {}, QStringLiteral("10/02/2026")});
    EXPECT_TRUE(CompararDocumentos(semData, fevereiro, 5));
    EXPECT_FALSE(CompararDocumentos(fevereiro, semData, 5));
    EXPECT_FALSE(CompararDocumentos(semData, semData, 5));
    EXPECT_TRUE(CompararDocumentos(fevereiro, marco, 5));
    // the internal number as a number
    EXPECT_TRUE(CompararDocumentos(fevereiro, marco, 1));
    EXPECT_FALSE(CompararDocumentos(semData, fevereiro, 1));
}

using ConsultaDeFaturas = FaturasNoBanco;

TEST_F(ConsultaDeFaturas, MostraOsDocumentosFaturadosEOsDeCobranca)
{
    // one document billed whole, one with only its instalment (its own row was settled)
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 50}});
    const int b = Documento(7, "2026-02-10", 80, {{"2026-05-10", 20}});
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(b));
    const auto e = Editor({a, b});
    ASSERT_FALSE(e->NaoInicializado());
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    Interrupcao nada(0, 0);
    e->Acompanhamento = &nada;
    ASSERT_TRUE(e->GerarFatura()) << presenter.texts().join(u'\n').toStdString();
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(e->Resultado().Documentos.value(0)));
    TFaturaConsulta j(nullptr, 1);
    EXPECT_TRUE(j.windowTitle().startsWith(QStringLiteral("Faturas a Pagar"))) << j.windowTitle().toStdString();
    ASSERT_TRUE(j.tblBase.isActive());
    ASSERT_EQ(j.tblBase.recordCount(), 1);
    ASSERT_TRUE(j.qryOrigem.isActive());
    std::vector<std::pair<int, double>> origens;
    for (j.qryOrigem.first(); !j.qryOrigem.eof(); j.qryOrigem.next())
        origens.push_back({j.qryOrigem.fieldByName(QStringLiteral("Nº Interno")).asInteger(),
                           j.qryOrigem.fieldByName(QStringLiteral("Valor faturado")).asFloat()});
    EXPECT_EQ(origens, (std::vector<std::pair<int, double>>{{a, 150}, {b, 20}}));
    j.pgcDocs->setCurrentIndex(1);
    ASSERT_TRUE(j.qryDestino.isActive());
    EXPECT_FALSE(j.qryOrigem.isActive());
    QStringList situacoes;
    for (j.qryDestino.first(); !j.qryDestino.eof(); j.qryDestino.next())
        situacoes << j.qryDestino.fieldByName(QStringLiteral("Situação")).asString();
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("Quitado"), QStringLiteral("Pendente"), QStringLiteral("Pendente")}));
    // the other side has none
    j.DefinirTipo(0);
    EXPECT_TRUE(j.windowTitle().startsWith(QStringLiteral("Faturas a Receber"))) << j.windowTitle().toStdString();
    EXPECT_EQ(j.tblBase.recordCount(), 0);
    EXPECT_TRUE(j.lblSemOrigem->isVisibleTo(&j) || !j.grdOrigem->isVisibleTo(&j));
}

} // namespace faturas_teste

namespace faturas_teste {

using ExclusaoDeFaturas = FaturasNoBanco;

TEST_F(ExclusaoDeFaturas, DesfazAFaturaOuRecusaSemMudarNada)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 50}});
    const int b = Documento(7, "2026-02-10", 80, {{"2026-05-10", 20}});
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(b));
    const QByteArray antes = Digest();
    const auto gerar = [&] {
        const auto e = Editor({a, b});
        e->edtDataEmi->setDate(QDate(2026, 1, 20));
        Interrupcao nada(0, 0);
        e->Acompanhamento = &nada;
        EXPECT_TRUE(e->GerarFatura()) << presenter.texts().join(u'\n').toStdString();
        return e->Resultado();
    };
    const TResultadoDaFatura r = gerar();
    ASSERT_EQ(r.Documentos.size(), 3);
    // an accounting entry of a billing document goes with it
    Sql(QStringLiteral("insert into LCBA2Hdr (Data, Tipo, ChaveDocpag) values ('2026-01-20', 'Provisão', %1)").arg(r.Documentos[1]));
    // a settled, a banked or a discounted billing document refuses the deletion, changing nothing
    struct Caso {
        const char *nome, *mudanca;
        QString mensagem;
    };
    for (const Caso &c : std::vector<Caso>{
             {"settled", "SITPGTO = 'Q'", QString::fromUtf8(FaturaQuitada)},
             {"banked", "NUMLANBCO = 12", QString::fromUtf8(CobrancaNaoPendente).arg(r.Documentos[2])},
             {"discounted", "SITPGTO = 'S'", QString::fromUtf8(CobrancaNaoPendente).arg(r.Documentos[2])},
         }) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("update DOCPAG set %1 where NUMINT = %2").arg(QLatin1String(c.mudanca)).arg(r.Documentos[2]));
        const QByteArray recusada = Digest();
        try {
            ExcluirFatura(ModuloDados->Empresa, false, r.Fatura);
            ADD_FAILURE() << "deleted";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
        EXPECT_EQ(Digest(), recusada);
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        Sql(QStringLiteral("update DOCPAG set SITPGTO = 'P', NUMLANBCO = null where NUMINT = %1").arg(r.Documentos[2]));
    }
    ExcluirFatura(ModuloDados->Empresa, false, r.Fatura);
    // the origins as they were (the settled own row stays settled), nothing of the billing documents left
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("select SITPGTO from DOCPAG order by NUMINT")), (QStringList{QStringLiteral("P"), QStringLiteral("Q")}));
    EXPECT_EQ(Digest(), antes);
}

} // namespace faturas_teste

namespace faturas_teste {

TEST_F(ExclusaoDeFaturas, AJanelaPerguntaEExclui)
{
    const int a = Documento(7, "2026-03-10", 100, {{"2026-04-10", 50}});
    const auto e = Editor({a});
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    Interrupcao nada(0, 0);
    e->Acompanhamento = &nada;
    ASSERT_TRUE(e->GerarFatura());
    TExclusaoFaturas j(nullptr, 1);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Faturas: Exclusão"));
    ASSERT_EQ(j.tblBase.recordCount(), 1);
    EXPECT_TRUE(j.btnExcluir->isEnabled());
    // a settled billing document is told before the question
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(e->Resultado().Documentos[0]));
    j.btnExcluirClick();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(FaturaQuitada)});
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'P' where NUMINT = %1").arg(e->Resultado().Documentos[0]));
    // "No" changes nothing; "Yes" undoes it and the list is left empty
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::No, ui::ModalResult::Yes};
    j.btnExcluirClick();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FATURAPG")).toInt(), 1);
    j.btnExcluirClick();
    EXPECT_EQ(presenter.texts(), (QStringList{QStringLiteral("Você confirma a exclusão da fatura número 1"),
                                              QStringLiteral("Você confirma a exclusão da fatura número 1")}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FATURAPG")).toInt(), 0);
    EXPECT_EQ(j.tblBase.recordCount(), 0);
    EXPECT_FALSE(j.btnExcluir->isEnabled());
}

} // namespace faturas_teste

namespace faturas_teste {

TEST(SituacoesDaFatura, OsNomesDasLetras)
{
    for (const auto &[sit, nome] : std::vector<std::pair<const char *, const char *>>{
             {"P", "Pendente"}, {"", "Pendente"}, {" ", "Pendente"}, {"Q", "Quitado"}, {"T", "Transferido"}, {"A", "Agrupado"},
             {"R", "Renegociado"}, {"D", "Devolvido"}, {"I", "Interno"}, {"S", "Descontado"}, {"B", "Baixado"}, {"C", "Cancelado"}, {"q", "Quitado"}})
        EXPECT_EQ(NomeDaSituacao(QString::fromLatin1(sit)), QString::fromUtf8(nome)) << sit;
}

TEST_F(FaturasNoBanco, AsColunasDaFaturaNosDoisLados)
{
    for (const bool receber : {false, true}) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select * from %1 where 1 = 0").arg(TabelasDaFatura(receber).Fatura));
        d.open();
        for (const TColunaDaFatura &c : ColunasDaFatura) {
            QString coluna = QString::fromUtf8(c.Coluna);
            if (receber && coluna == u"FORNECEDOR")
                coluna = QStringLiteral("CLIENTE");
            EXPECT_EQ(d.findField(coluna) != nullptr, !(receber && c.SoPagar)) << coluna.toStdString() << receber;
        }
        EXPECT_EQ(d.findField(QString::fromLatin1(ColunaFormaDePagamento)) != nullptr, !receber);
    }
}

TEST_F(FaturasNoBanco, AReceberComNumeracaoDerivadaDaFatura)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("NumeraçãoDerivada", "1"));
    Sql(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO, CSLLRetida) "
                       "values ('Comum', 3, 'FAT', '2026-01-05', '2026-03-10', 60, 100, 'P', 'Mensalidade', 5)"));
    const int a = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    Sql(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-04-10', 40, 'P')").arg(a));
    Sql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '4.1', 100)").arg(a));
    Sql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, 'VEN', '4.1', 100)").arg(a));
    const auto e = Editor({a}, true);
    ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Fatura a Receber: Edição"));
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    Interrupcao nada(0, 0);
    e->Acompanhamento = &nada;
    ASSERT_TRUE(e->GerarFatura()) << presenter.texts().join(u'\n').toStdString();
    // unnumbered billing documents take the fatura's number; no withholding without TratarTributosFederais 'Q'
    const QString destinos = QStringLiteral("from DOCREC where FATURA = 1 and NUMINT not in (select NUMINT from DOCRECOF)");
    EXPECT_EQ(Coluna(QStringLiteral("select SERDOC ") + destinos + QStringLiteral(" order by NUMINT")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(Numeros(QStringLiteral("select NUMDOC ") + destinos), (std::vector<double>{1, 1}));
    EXPECT_EQ(Numeros(QStringLiteral("select coalesce(CSLLRetida, 0) ") + destinos), (std::vector<double>{0, 0}));
    EXPECT_EQ(Valor(QStringLiteral("select CLIENTE from FATURARC")).toInt(), 3);
    EXPECT_EQ(Coluna(QStringLiteral("select NUMINT from DOCRECOF where FATURA = 1")), QStringList{QString::number(a)});
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCRECCC where NUMDOC in (select NUMINT ") + destinos + QStringLiteral(") order by VALOR")),
              (std::vector<double>{40, 60}));
}

} // namespace faturas_teste

namespace faturas_teste {

TEST_F(FaturasNoBanco, ACarteiraDaContaVaiParaOsDocumentosDeCobranca)
{
    Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CodigoCarteira, NumeroCarteira, CodigoRemessa) values (5, 'Banco', '9', '999', '99')"));
    Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CodigoCarteira, NumeroCarteira, CodigoRemessa) values (6, 'Outro', '2', '017', '01')"));
    Sql(QStringLiteral("insert into CartCob (idCartCob, idCONTA, Descricao, CodigoCarteira, NumeroCarteira, CodigoRemessa, Identificacao) "
                       "values (1, 5, 'Simples', '1', '109', '01', 'CX')"));
    Sql(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO, CODCONTA) "
                       "values ('Comum', 3, 'FAT', '2026-01-05', '2026-03-10', 100, 100, 'P', 'Mensalidade', '5')"));
    const int a = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    Sql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '4.1', 100)").arg(a));
    Sql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, 'VEN', '4.1', 100)").arg(a));
    const auto e = Editor({a}, true);
    ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_EQ(e->cbxCarteira->count(), 1);
    EXPECT_EQ(e->cbxCarteira->itemText(0), QStringLiteral("Simples: 1 109 01 CX"));
    EXPECT_EQ(e->edtNumeroCarteira->text(), QStringLiteral("109"));
    // an account without portfolios shows its own codes
    e->edtConta->setText(QStringLiteral("6"));
    e->CarregarCarteiras();
    EXPECT_EQ(e->cbxCarteira->count(), 0);
    EXPECT_EQ(e->edtNumeroCarteira->text(), QStringLiteral("017"));
    e->edtConta->setText(QStringLiteral("5"));
    e->CarregarCarteiras();
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    Interrupcao nada(0, 0);
    e->Acompanhamento = &nada;
    ASSERT_TRUE(e->GerarFatura()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Coluna(QStringLiteral("select CodigoCarteira + '/' + NumeroCarteira + '/' + CodigoRemessa from DOCREC where FATURA = 1 "
                                    "and NUMINT not in (select NUMINT from DOCRECOF)")),
              QStringList{QStringLiteral("1/109/01")});
}

TEST_F(FaturasNoBanco, AFormaDePagamentoPedeOsDadosDoFornecedor)
{
    DefinirPersonalizacaoCliente(17, true);
    Sql(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, CONTABANCO, NUMAGENCIA) values (7, 'F7', '123', '45')"));
    const int a = Documento(7, "2026-03-10", 100);
    const auto e = Editor({a});
    ASSERT_FALSE(e->NaoInicializado());
    for (const auto &[forma, mensagem] : std::vector<std::pair<const char *, const char *>>{
             {"TED", "Os dados bancários do fornecedor não estão preenchidos."}, {"PIX", "A chave de PIX do fornecedor não está preenchida."}}) {
        presenter.shown.clear();
        e->cbxFormaDePagamento->setCurrentText(QString::fromUtf8(forma));
        EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(mensagem)});
        EXPECT_EQ(e->cbxFormaDePagamento->currentText(), QString());
    }
    Sql(QStringLiteral("update FORNEC set CODBANCO = '341', ChavePIX = 'f7@exemplo' where FORNECEDOR = 7"));
    presenter.shown.clear();
    e->cbxFormaDePagamento->setCurrentText(QStringLiteral("PIX"));
    EXPECT_TRUE(presenter.texts().isEmpty());
    // a bank collection wants every bar code
    e->cbxFormaDePagamento->setCurrentText(QStringLiteral("Cobrança bancária"));
    e->edtDataEmi->setDate(QDate(2026, 1, 20));
    EXPECT_FALSE(e->Validar());
    EXPECT_EQ(presenter.texts().value(0), QStringLiteral("O código de barras deve ser preenchido quando a forma de pagamento é Cobrança bancária."));
    DesligarTodasAsPersonalizacoes();
}

} // namespace faturas_teste

#include "Sf/faturas/DialogosDeRenegociacao.h"

namespace faturas_teste {

TParcelaRenegociada L(double valor, const char *vencimento, const char *sit = "P")
{
    TParcelaRenegociada l;
    l.CODDOC = QStringLiteral("COB");
    l.VALOR = valor;
    l.DATAEMI = QDate(2026, 1, 20);
    l.DATAVENC = QDate::fromString(QString::fromLatin1(vencimento), Qt::ISODate);
    l.HISTORICO = QStringLiteral("Renegociada");
    l.SITPGTO = QString::fromLatin1(sit);
    return l;
}

// A fatura of the given origins, its billing documents.
QList<int> Faturar(const QList<int> &origens, int *fatura = nullptr)
{
    QStringList textos;
    for (int n : origens)
        textos << QString::number(n);
    TEdicaoFaturas e(nullptr, false, textos, QStringLiteral("FAT"), QDate(), false, false);
    e.edtDataEmi->setDate(QDate(2026, 1, 20));
    Interrupcao nada(0, 0);
    e.Acompanhamento = &nada;
    EXPECT_TRUE(e.GerarFatura());
    if (fatura)
        *fatura = e.Resultado().Fatura;
    return e.Resultado().Documentos;
}

// Pending billing documents reshaped: a split keeps the document and adds one with only its
// party, branch, place and fatura, the lines following the values; a join deletes the surplus
// with its lines; withholdings apportioned again; a changed total or a settlement in between
// refuses everything.
TEST_F(FaturasNoBanco, RenegociaOsDocumentosDeCobrancaPendentes)
{
    int fatura = 0;
    const QList<int> cobrancas = Faturar({Documento(7, "2026-03-10", 1000)}, &fatura);
    ASSERT_EQ(cobrancas.size(), 1);
    const int cob = cobrancas[0];
    Sql(QStringLiteral("update DOCPAG set CODBARRAS = '8369000000010', OPERACAO = '001' where NUMINT = %1").arg(cob));
    db::Connection &c = ModuloDados->Empresa;
    EXPECT_EQ(LerParcelasFaturadas(c, false, {cob}).size(), 1u);
    struct Recusa {
        const char *nome, *mudanca;
        std::vector<TParcelaRenegociada> linhas;
        QString mensagem;
    };
    for (const Recusa &r : std::vector<Recusa>{
             {"a total 0.01 off", "", {L(600, "2026-03-10"), L(400.01, "2026-04-10")},
              QStringLiteral("Valor total de 1.000,01 após divisão não confere com valor original que é de 1.000,00")},
             {"settled at another desk", "SITPGTO = 'Q'", {L(600, "2026-03-10"), L(400, "2026-04-10")},
              QString::fromUtf8(ParcelaNaoMaisPendente).arg(cob)},
         }) {
        SCOPED_TRACE(r.nome);
        if (*r.mudanca)
            Sql(QStringLiteral("update DOCPAG set %1 where NUMINT = %2").arg(QLatin1String(r.mudanca)).arg(cob));
        const QByteArray antes = Digest();
        try {
            GravarRenegociacao(c, false, {cob}, r.linhas, false, true);
            ADD_FAILURE() << "written";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), r.mensagem);
        }
        EXPECT_EQ(Digest(), antes);
        EXPECT_FALSE(c.inTransaction());
        Sql(QStringLiteral("update DOCPAG set SITPGTO = 'P' where NUMINT = %1").arg(cob));
    }
    GravarRenegociacao(c, false, {cob}, {L(600, "2026-03-10"), L(400, "2026-04-10")}, false, true);
    const int novo = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    ASSERT_GT(novo, cob);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(cob)).toDouble(), 600);
    EXPECT_EQ(Coluna(QStringLiteral("select %1 from DOCPAG where NUMINT = %2")
                         .arg(QStringLiteral("cast(FORNECEDOR as varchar(10)) + '|' + FILIAL + '|' + LOCAL + '|' + cast(FATURA as varchar(10)) + '|' + "
                                             "SITPGTO + '|' + coalesce(CODBARRAS, '-') + '|' + coalesce(OPERACAO, '-')"))
                         .arg(novo)),
              QStringList{QStringLiteral("7|001|001|%1|P|-|-").arg(fatura)});
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(novo)).toDouble(), 400);
    EXPECT_EQ(Data(QStringLiteral("select DATAVENC from DOCPAG where NUMINT = %1").arg(novo)), QDate(2026, 4, 10));
    for (const char *t : {"DOCPAGEV", "DOCPAGCC"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Numeros(QStringLiteral("select sum(VALOR) from %1 where NUMDOC in (%2, %3) group by NUMDOC order by NUMDOC")
                              .arg(QLatin1String(t))
                              .arg(cob)
                              .arg(novo)),
                  (std::vector<double>{600, 400}));
    }
    // the fatura row is not the renegotiation's
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from FATURAPG where FATURA = %1").arg(fatura)).toDouble(), 1000);
    // joined again: the second goes with its lines
    GravarRenegociacao(c, false, {cob, novo}, {L(1000, "2026-05-10")}, false, true);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = %1").arg(novo)).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGEV where NUMDOC = %1").arg(novo)).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGCC where NUMDOC = %1").arg(novo)).toInt(), 0);
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCPAGEV where NUMDOC = %1").arg(cob)), (std::vector<double>{1000}));

    // 10.00 of CSLL over three equal rows
    const QList<int> retida = Faturar({Documento(8, "2026-03-10", 300, {}, 10)});
    ASSERT_EQ(retida.size(), 1);
    GravarRenegociacao(c, false, retida, {L(100, "2026-03-10"), L(100, "2026-04-10"), L(100, "2026-05-10")}, false, true);
    EXPECT_EQ(Numeros(QStringLiteral("select CSLLRetida from DOCPAG where NUMINT >= %1 order by NUMINT").arg(retida[0])),
              (std::vector<double>{3.33, 3.33, 3.34}));
}

// A fatura whose billing documents were all removed still lists its origins; its "Cobrança" tab
// tells that none was found instead of an empty grid.
TEST_F(ConsultaDeFaturas, AFaturaSemDocumentosDeCobrancaDizQueNenhumFoiEncontrado)
{
    int fatura = 0;
    const QList<int> cobrancas = Faturar({Documento(7, "2026-03-10", 1000)}, &fatura);
    ASSERT_EQ(cobrancas.size(), 1);
    for (const char *t : {"DOCPAGEV", "DOCPAGCC"})
        Sql(QStringLiteral("delete from %1 where NUMDOC = %2").arg(QLatin1String(t)).arg(cobrancas[0]));
    Sql(QStringLiteral("delete from DOCPAG where NUMINT = %1").arg(cobrancas[0]));
    TFaturaConsulta j(nullptr, 1);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    ASSERT_EQ(j.tblBase.recordCount(), 1);
    EXPECT_TRUE(j.grdOrigem->isVisible());
    EXPECT_FALSE(j.lblSemOrigem->isVisible());
    j.pgcDocs->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(j.qryDestino.isActive());
    EXPECT_EQ(j.qryDestino.recordCount(), 0);
    EXPECT_TRUE(j.lblSemDestino->isVisible());
    EXPECT_FALSE(j.grdDestino->isVisible());
    EXPECT_EQ(j.lblSemDestino->text(), QString::fromUtf8("Nenhum documento de cobrança foi encontrado"));
}

// A new document's lines go to the document itself: another desk's document saved in between
// with a higher number (here by a trigger) receives none. Changing only a due date rewrites the
// date and leaves the value and its lines alone.
TEST_F(FaturasNoBanco, ANovaCobrancaTomaAsLinhasPeloProprioNumero)
{
    const QList<int> cobrancas = Faturar({Documento(7, "2026-03-10", 1000)});
    ASSERT_EQ(cobrancas.size(), 1);
    const int cob = cobrancas[0];
    db::Connection &c = ModuloDados->Empresa;
    GravarRenegociacao(c, false, {cob}, {L(1000, "2026-06-15")}, false, true);
    EXPECT_EQ(Data(QStringLiteral("select DATAVENC from DOCPAG where NUMINT = %1").arg(cob)), QDate(2026, 6, 15));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(cob)).toDouble(), 1000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT > %1").arg(cob)).toInt(), 0);
    EXPECT_EQ(Numeros(QStringLiteral("select sum(VALOR) from DOCPAGEV where NUMDOC = %1").arg(cob)), (std::vector<double>{1000}));

    if (!NoPostgres()) {
        c.executeNative(QStringLiteral("create trigger outra_mesa after insert on DOCPAG when new.HISTORICO = 'Renegociada' begin "
                                       "insert into DOCPAG (NUMINT, FORNECEDOR, FILIAL, LOCAL, SITPGTO, VALOR, HISTORICO) "
                                       "values (new.NUMINT + 100000, new.FORNECEDOR, new.FILIAL, new.LOCAL, 'P', 1, 'Outra mesa'); end"));
    } else {
        c.executeNative(QStringLiteral("create function outra_mesa() returns trigger language plpgsql as $$ begin "
                                       "if new.\"HISTORICO\" = 'Renegociada' then "
                                       "insert into \"DOCPAG\" (\"NUMINT\", \"FORNECEDOR\", \"FILIAL\", \"LOCAL\", \"SITPGTO\", \"VALOR\", \"HISTORICO\") "
                                       "values (new.\"NUMINT\" + 100000, new.\"FORNECEDOR\", new.\"FILIAL\", new.\"LOCAL\", 'P', 1, 'Outra mesa'); "
                                       "end if; return new; end $$"));
        c.executeNative(QStringLiteral("create trigger outra_mesa after insert on \"DOCPAG\" for each row execute function outra_mesa()"));
    }
    GravarRenegociacao(c, false, {cob}, {L(600, "2026-03-10"), L(400, "2026-04-10")}, false, true);
    const int novo = Valor(QStringLiteral("select max(NUMINT) from DOCPAG where HISTORICO = 'Renegociada'")).toInt();
    ASSERT_GT(novo, cob);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = %1 and HISTORICO = 'Outra mesa'").arg(novo + 100000)).toInt(), 1);
    for (const char *t : {"DOCPAGEV", "DOCPAGCC"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Numeros(QStringLiteral("select sum(VALOR) from %1 where NUMDOC in (%2, %3) group by NUMDOC order by NUMDOC")
                              .arg(QLatin1String(t))
                              .arg(cob)
                              .arg(novo)),
                  (std::vector<double>{600, 400}));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where NUMDOC = %2").arg(QLatin1String(t)).arg(novo + 100000)).toInt(), 0);
    }
}

// The return road over a stand-in for the widgets: the pending rows renegotiated with one
// ticked returned, a settled row beside a pending one refused, a returned row kept, the credit
// offered when nothing is pending, a fatura without a pending billing document told.
TEST_F(FaturasNoBanco, ADevolucaoRenegociaOPendenteOuOfereceCredito)
{
    db::Connection &c = ModuloDados->Empresa;
    struct Caso {
        const char *nome, *proprio, *parcelas, *sitautqui;
        bool naFatura;
        size_t linhas;               // what the dialog was given, 0: not shown
        const char *vistos;          // own row's SITPGTO, then the instalments', after it
        const char *mensagem;        // shown, or empty
        bool credito, faturar;
    };
    const QString mista = ParcelaQuitadaNaDevolucao(false);
    const Caso casos[] = {
        {"three pending, one ticked", "P", "P", "N", false, 3, "P|P|D", "", false, false},
        {"settled beside pending", "Q", "P", "N", false, 2, "Q|P|P", "mista", false, false},
        {"a discounted row counts as settled", "S", "P", "N", false, 2, "S|P|P", "mista", false, false},
        {"a returned row stays", "D", "P", "N", false, 2, "D|P|D", "", false, false},
        {"nothing pending: the credit", "Q", "Q", "N", false, 0, "Q|Q|Q", "", true, false},
        {"not to renegotiate here: the fatura editor", "P", "P", "", false, 0, "P|P|P", "", false, true},
        {"a fatura with nothing pending", "P", "P", "N", true, 0, "", "Não há documentos pendentes para renegociação", false, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const int doc = Documento(9, "2026-03-10", 100, {{"2026-04-10", 100}, {"2026-05-10", 100}});
        Sql(QStringLiteral("update DOCPAG set SITPGTO = '%1', SITAUTQUI = %2 where NUMINT = %3")
                .arg(QLatin1String(k.proprio), *k.sitautqui ? QStringLiteral("'N'") : QStringLiteral("null"))
                .arg(doc));
        Sql(QStringLiteral("update DOCPAGVC set SITPGTO = '%1' where NUMINT = %2").arg(QLatin1String(k.parcelas)).arg(doc));
        if (k.naFatura) {
            Sql(QStringLiteral("insert into FATURAPG (FATURA, VALOR) values (900, 300)"));
            Sql(QStringLiteral("update DOCPAG set FATURA = 900, SITPGTO = 'T' where NUMINT = %1").arg(doc));
        }
        Sql(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, LOCAL, VALORLCTO, TOTITENS, DocEntradaEstornado) values ('Devolução', 9, '001', 150, 140, %1)")
                .arg(doc));
        size_t dados = 0;
        QStringList erros;
        std::optional<TCreditoDaDevolucao> credito;
        bool faturado = false;
        TInterfaceDaDevolucao ui;
        ui.NovosVencimentos = [&](bool, std::vector<TParcelaRenegociada> &linhas) {
            dados = linhas.size();
            linhas.back().SITPGTO = QStringLiteral("D");
            return true;
        };
        ui.Faturar = [&](int numint, bool, const QString &coddoc) {
            faturado = numint == doc && coddoc == u"FAT";
        };
        ui.Perguntar = [](const QString &p) { return p == PerguntaDoCredito(false); };
        ui.CriarCredito = [&](const TCreditoDaDevolucao &cr) {
            credito = cr;
            return true;
        };
        ui.Erro = [&](const QString &m) { erros << m; };
        const QByteArray antes = Digest();
        EXPECT_EQ(RenegociarDevolvido(c, doc, true, ui), k.credito);
        EXPECT_EQ(dados, k.linhas);
        EXPECT_EQ(faturado, k.faturar);
        EXPECT_EQ(erros.join(u'\n'), QString::fromLatin1(k.mensagem) == u"mista" ? mista : QString::fromUtf8(k.mensagem));
        EXPECT_FALSE(c.inTransaction());
        if (*k.vistos)
            EXPECT_EQ(Coluna(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1 union all select SITPGTO from DOCPAGVC where NUMINT = %1")
                                 .arg(doc))
                          .join(u'|'),
                      QString::fromLatin1(k.vistos));
        if (!erros.isEmpty() || k.credito || k.faturar)
            EXPECT_EQ(Digest(), antes);
        if (k.credito) {
            ASSERT_TRUE(credito);
            EXPECT_DOUBLE_EQ(credito->Valor, 150);
            EXPECT_EQ(credito->Parte.toInt(), 9);
            EXPECT_EQ(credito->Historico, QStringLiteral("Crédito gerado pela devolução da nota  número interno %1").arg(doc));
        }
        Sql(QStringLiteral("delete from DOCREC"));
        Sql(QStringLiteral("delete from FATURAPG"));
    }
    // the total is the pending one's: three rows of 100.00 written as two of 150.00
    const int doc = Documento(9, "2026-03-10", 100, {{"2026-04-10", 100}, {"2026-05-10", 100}});
    EXPECT_TRUE(GravarRenegociacaoDaDevolucao(c, false, doc, {L(150, "2026-03-10"), L(150, "2026-06-10")}));
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1 union all select VALOR from DOCPAGVC where NUMINT = %1").arg(doc)),
              (std::vector<double>{150, 150}));
}

} // namespace faturas_teste

#include "Sf/faturas/FaturamentoTerceirizado.h"
#include "platform/db/Transaction.h"

namespace faturas_teste {

TEST(FaturamentoTerceirizado, OValorDoServicoDosMarcados)
{
    // 100 + 200 × 1.10 and 0 + 50: 370.00; an unticked purchase adds nothing
    EXPECT_DOUBLE_EQ(TotalDosServicos({{1, true, 200, 100, 10}, {2, true, 50, 0, 0}, {3, false, 999, 999, 50}}), 370);
    EXPECT_DOUBLE_EQ(TotalDosServicos({}), 0);
}

// The outsourced purchases of a customer: the window lists those still to bill; the reversal and
// the link change each ticked purchase only while it is still to bill, all or nothing.
TEST_F(FaturasNoBanco, FaturamentoTerceirizadoEstornaEVinculaSoOQueAindaEstaAFaturar)
{
    db::Connection &c = ModuloDados->Empresa;
    QList<int> compras;
    for (const auto &[itens, fixo, adicional] : {std::tuple{200.0, 100.0, 10.0}, std::tuple{50.0, 0.0, 0.0}, std::tuple{80.0, 0.0, 0.0}}) {
        Sql(QString::fromUtf8("insert into DOCPAG (Tipo, FORNECEDOR, Cliente, DATAEMI, VALOR, TOTITENS, AFaturar, \"ValorVendaServiço\", "
                              "AdicionalValorContratado) values ('Nota de serviço', 5, 31, '2026-02-10', %1, %1, 'S', %2, %3)")
                .arg(itens)
                .arg(fixo)
                .arg(adicional));
        compras << Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    }
    Sql(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, VALOR) values ('Nota de serviço', 31, 370)"));
    const int docrec = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarFaturamentoTerceirizado", "S"));
    TMontarFaturamentoTerceirizado janela(nullptr, false, true);
    ASSERT_FALSE(janela.NaoInicializado());
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Faturamento terceirizado de serviços"));
    janela.edtDe->setDate(QDate(2026, 2, 1));
    janela.edtAte->setDate(QDate(2026, 2, 28));
    janela.edtCliente->setText(QStringLiteral("31"));
    janela.Pesquisar(QString());
    auto lista = janela.Lista();
    ASSERT_EQ(lista.size(), 3u);
    lista[0].Marcado = lista[1].Marcado = true;
    EXPECT_DOUBLE_EQ(TotalDosServicos(lista), 370);
    const auto afaturar = [&] {
        return Coluna(QStringLiteral("select AFaturar + '|' + coalesce(cast(DocrecTerceirizado as varchar(10)), '-') from DOCPAG where NUMINT in (%1, %2, %3) "
                                     "order by NUMINT")
                          .arg(compras[0])
                          .arg(compras[1])
                          .arg(compras[2]))
            .join(u' ');
    };
    // another desk billed the second one in between: nothing of the reversal or the link is kept
    Sql(QStringLiteral("update DOCPAG set AFaturar = 'J' where NUMINT = %1").arg(compras[1]));
    for (const bool estorno : {true, false}) {
        SCOPED_TRACE(estorno ? "reversal" : "link");
        try {
            if (estorno)
                EstornarTerceirizados(c, {compras[0], compras[1]});
            else {
                db::TransactionGuard t(c);
                VincularTerceirizados(c, docrec, {compras[0], compras[1]});
                t.commit();
            }
            ADD_FAILURE() << "written";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(TerceirizadoJaFaturado).arg(compras[1]));
        }
        EXPECT_EQ(afaturar(), QStringLiteral("S|- J|- S|-"));
        EXPECT_FALSE(c.inTransaction());
    }
    Sql(QStringLiteral("update DOCPAG set AFaturar = 'S' where NUMINT = %1").arg(compras[1]));
    {
        db::TransactionGuard t(c);
        VincularTerceirizados(c, docrec, {compras[0], compras[1]});
        // a second post of the same receivable finds them its own
        VincularTerceirizados(c, docrec, {compras[0], compras[1]});
        t.commit();
    }
    EXPECT_EQ(afaturar(), QStringLiteral("J|%1 J|%1 S|-").arg(docrec));
    // the billed ones leave the list; the reversal of the third
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.Lista().size(), 1u);
    EstornarTerceirizados(c, {compras[2]});
    EXPECT_EQ(afaturar(), QStringLiteral("J|%1 J|%1 N|-").arg(docrec));
    // switched off, the window is not opened
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarFaturamentoTerceirizado", "N"));
    presenter.shown.clear();
    TMontarFaturamentoTerceirizado desligada(nullptr, true, false);
    EXPECT_TRUE(desligada.NaoInicializado());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(TerceirizadoDesligado)});
}

// "Mais filtros..." narrows the list by the list's own columns, a word that is not a number for
// a number refused; the lookup names the customer; the period, the filter and the order come
// back with the window.
TEST_F(FaturasNoBanco, FaturamentoTerceirizadoComMaisFiltrosEAsOpcoesDoUsuario)
{
    Geral(QStringLiteral("delete from CADASTRO where NUMCAD = 31"));
    Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (31, 'Cliente Alfa')"));
    for (int fornecedor : {5, 6})
        Sql(QString::fromUtf8("insert into DOCPAG (Tipo, FORNECEDOR, Cliente, DATAEMI, VALOR, TOTITENS, AFaturar) "
                              "values ('Nota de serviço', %1, 31, '2026-02-10', 10, 10, 'S')")
                .arg(fornecedor));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarFaturamentoTerceirizado", "S"));
    const auto filtrar = [](const QString &valor) {
        return ui::ScopedModalRunner([valor](QWidget *w) {
            auto *f = qobject_cast<TFiltroEdicao *>(w);
            if (!f)
                return int(QDialog::Rejected);
            for (int i = 0; i < f->NumeroDeLinhas(); ++i)
                if (f->Rotulo(i) == u"Fornecedor")
                    f->DefinirValor(i, valor);
            f->Confirmar();
            return int(QDialog::Accepted);
        });
    };
    {
        TMontarFaturamentoTerceirizado janela(nullptr, false, true);
        ASSERT_FALSE(janela.NaoInicializado());
        janela.edtDe->setDate(QDate(2026, 2, 1));
        janela.edtAte->setDate(QDate(2026, 2, 28));
        janela.edtCliente->setText(QStringLiteral("31"));
        EXPECT_EQ(janela.cbxCliente->currentText(), QStringLiteral("Cliente Alfa"));
        {
            const auto corredor = filtrar(QStringLiteral("6"));
            janela.btnFiltrar->click();
        }
        EXPECT_EQ(janela.memFiltro->toPlainText(), QStringLiteral("Fornecedor: 6"));
        janela.Pesquisar(QStringLiteral("Nome"));
        ASSERT_EQ(janela.Lista().size(), 1u) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select FORNECEDOR from DOCPAG where NUMINT = %1").arg(janela.Lista()[0].Interno)).toInt(), 6);
        // a word that is no number for a number: told, nothing searched
        {
            const auto corredor = filtrar(QStringLiteral("6 or 1=1"));
            janela.btnFiltrar->click();
        }
        presenter.shown.clear();
        janela.Pesquisar(QStringLiteral("Nome"));
        EXPECT_EQ(presenter.texts().size(), 1);
        EXPECT_TRUE(janela.Lista().empty());
        {
            const auto corredor = filtrar(QStringLiteral("6"));
            janela.btnFiltrar->click();
        }
        janela.GravarMemorias();
    }
    TMontarFaturamentoTerceirizado janela(nullptr, false, true);
    EXPECT_EQ(janela.edtDe->date(), QDate(2026, 2, 1));
    EXPECT_EQ(janela.edtAte->date(), QDate(2026, 2, 28));
    EXPECT_EQ(janela.memFiltro->toPlainText(), QStringLiteral("Fornecedor: 6"));
    EXPECT_EQ(janela.Ordem(), QStringLiteral("Nome"));
    // back as a first opening leaves them
    janela.memFiltro->clear();
    janela.edtCliente->setText(QStringLiteral("31"));
    janela.Pesquisar(QString());
    EXPECT_EQ(janela.Ordem(), QString());
    janela.GravarMemorias();
}

} // namespace faturas_teste

#include <QItemSelectionModel>
#include <QTableWidget>

namespace faturas_teste {

// The window lists the fatura with its pending billing document; nothing selected is told; the
// selected one goes to the dialog, where a row typed beside it splits it on OK.
TEST_F(ExclusaoDeFaturas, ARenegociacaoPelaJanelaEPeloDialogo)
{
    int fatura = 0;
    const QList<int> cobrancas = Faturar({Documento(7, "2026-03-10", 1000)}, &fatura);
    ASSERT_EQ(cobrancas.size(), 1);
    TRenegociacaoFaturas janela(nullptr, 1);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Fatura: Renegociação"));
    EXPECT_EQ(janela.btnExcluir->text(), QStringLiteral("Renegociar..."));
    ASSERT_TRUE(janela.tblBase.isActive());
    ASSERT_EQ(janela.tblBase.recordCount(), 1);
    ASSERT_TRUE(janela.qryDestino.isActive());
    ASSERT_EQ(janela.qryDestino.recordCount(), 1);
    QStringList titulos;
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *d = qobject_cast<TRenegociacaoDocfin *>(w);
        if (!d || titulos.isEmpty()) {
            titulos << QStringLiteral("-");
            return int(ui::ModalResult::Cancel);
        }
        titulos << d->windowTitle();
        // every row deleted is a total of nothing: refused as well, the dialog stays
        d->grdDocfin->setCurrentCell(0, 0);
        d->ExcluirLinha();
        EXPECT_EQ(d->grdDocfin->rowCount(), 0);
        EXPECT_FALSE(d->btnOKClick());
        EXPECT_EQ(presenter.texts().value(0), QStringLiteral("Valor total de 0,00 após divisão não confere com valor original que é de 1.000,00"));
        presenter.shown.clear();
        d->InserirLinha();
        for (const auto &[coluna, texto] : {std::pair{0, "COB"}, std::pair{4, "1000,00"}, std::pair{5, "10/03/2026"}})
            d->grdDocfin->item(0, coluna)->setText(QString::fromLatin1(texto));
        // a total changed is refused and the dialog stays
        d->grdDocfin->item(0, 4)->setText(QStringLiteral("600,00"));
        EXPECT_FALSE(d->btnOKClick());
        d->InserirLinha();
        for (const auto &[coluna, texto] : {std::pair{0, "COB"}, std::pair{4, "400,00"}, std::pair{5, "10/04/2026"}})
            d->grdDocfin->item(1, coluna)->setText(QString::fromLatin1(texto));
        return d->btnOKClick() ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
    });
    janela.grdDestino->clearSelection();
    presenter.shown.clear();
    janela.btnRenegociarClick();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(SelecioneAsParcelas)});
    EXPECT_TRUE(titulos.isEmpty());
    titulos << QStringLiteral("-");
    janela.grdDestino->selectRow(0);
    presenter.shown.clear();
    janela.btnRenegociarClick();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("-"), QStringLiteral("Parcela faturada: Novos vencimentos")}));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Valor total de 600,00 após divisão não confere com valor original que é de 1.000,00")});
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCPAG where FATURA = %1 and NUMINT >= %2 order by NUMINT").arg(fatura).arg(cobrancas[0])),
              (std::vector<double>{600, 400}));
    EXPECT_EQ(Data(QStringLiteral("select max(DATAVENC) from DOCPAG where FATURA = %1").arg(fatura)), QDate(2026, 4, 10));
    EXPECT_EQ(janela.qryDestino.recordCount(), 2);
}

// The return's credit in the document editor: "Cancelar" and "OK" alone, centred at the bottom,
// "OK" saving as the editor's own OK does; the document code's label is plain text.
TEST_F(FaturasNoBanco, OCreditoNoEditorComOKECancelarAoCentro)
{
    TCreditoDaDevolucao credito;
    credito.Parte = 501;
    credito.Local = QStringLiteral("001");
    credito.Valor = 150;
    credito.Historico = QStringLiteral("Crédito gerado pela devolução da nota  número interno 7");
    credito.Data = QDate(2026, 3, 2);
    for (const bool confirmar : {false, true}) {
        SCOPED_TRACE(confirmar);
        bool visto = false;
        ui::ScopedModalRunner editor([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoDocFinanceiro *>(w);
            if (!e)
                return int(ui::ModalResult::Cancel);
            e->resize(900, 600);
            e->show();
            QApplication::processEvents();
            visto = true;
            EXPECT_FALSE(e->btnOK->isVisible());
            for (QPushButton *b : {e->btnLocalizar, e->btnIncluir, e->btnExcluir})
                EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_TRUE(e->btnAplicar->isVisible());
            EXPECT_TRUE(e->btnCancelar->isVisible());
            EXPECT_EQ(e->btnAplicar->text(), QStringLiteral("OK"));
            EXPECT_EQ(e->btnCancelar->text(), QStringLiteral("Cancelar"));
            const QRect ok(e->btnAplicar->mapTo(e, QPoint(0, 0)), e->btnAplicar->size());
            const QRect cancelar(e->btnCancelar->mapTo(e, QPoint(0, 0)), e->btnCancelar->size());
            EXPECT_EQ(ok.top(), cancelar.top());
            EXPECT_NEAR(ok.united(cancelar).center().x(), e->pnlInferior->mapTo(e, e->pnlInferior->rect().center()).x(), 4);
            EXPECT_TRUE(e->lblDocumento->toolTip().isEmpty());
            EXPECT_FALSE(e->lblDocumento->font().underline());
            EXPECT_EQ(e->lblDocumento->palette().color(QPalette::WindowText), QColor(Qt::black));
            QTest::mouseClick(confirmar ? e->btnAplicar : e->btnCancelar, Qt::LeftButton);
            return ui::modalResult(e);
        });
        const int antes = Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'I' and FORNECEDOR = 501")).toInt();
        EXPECT_EQ(CriarCreditoNoEditor(credito), confirmar);
        EXPECT_TRUE(visto);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'I' and FORNECEDOR = 501")).toInt(), antes + (confirmar ? 1 : 0));
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    }
}

// "Dados da Nota Fiscal a gerar": the operations in use and the active services are offered; a
// code typed shows its description; a service that is not a number, or no operation,
// is refused and the dialog stays; "Informar depois" always closes.
TEST_F(FaturasNoBanco, OsDadosDaNotaPelasListas)
{
    Sql(QStringLiteral("delete from OPERACAO where OPERACAO in ('V1', 'V2')"));
    Sql(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE, USAR) values ('V1', 'Venda de serviço', 'S')"));
    Sql(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE, USAR) values ('V2', 'Fora de uso', 'N')"));
    Sql(QStringLiteral("delete from REF where Numref in (901, 902, 903)"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, irrf, iss) values (901, 'Manutenção', 'MAN', 'S', 1.5, 5)"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, Inativo) values (902, 'Inativo', 'INA', 'S', 'S')"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo) values (903, 'Parafuso', 'PAR', 'P')"));
    TPedeServico d(nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // both look-ups, code and list, offer the consult (F2) and insert items of their tables
    for (QWidget *w : std::initializer_list<QWidget *>{d.edtOperacao, d.cbxOperacao, d.edtServico, d.cbxServico}) {
        SCOPED_TRACE(w->objectName().toStdString());
        QStringList itens;
        for (const QAction *a : w->actions())
            itens << a->objectName() + u'=' + a->shortcut().toString();
        EXPECT_EQ(itens, (QStringList{QStringLiteral("_NovoRegistro_=Ins"), QStringLiteral("_Pesquisar_=F2")}));
    }
    const auto menus = [](const auto *c) { return c->MenuLookup + u'|' + c->MenuInsert; };
    EXPECT_EQ(menus(static_cast<TEdicao *>(d.edtOperacao)), QStringLiteral("TabelaOperacaoConsulta|TabelaOperacaoEdicao"));
    EXPECT_EQ(menus(d.cbxOperacao), QStringLiteral("TabelaOperacaoConsulta|TabelaOperacaoEdicao"));
    EXPECT_EQ(menus(static_cast<TEdicao *>(d.edtServico)), QStringLiteral("imtListaDeServicosConsulta|imtListaDeServicosEdicao"));
    EXPECT_EQ(menus(d.cbxServico), QStringLiteral("imtListaDeServicosConsulta|imtListaDeServicosEdicao"));
    QStringList operacoes, servicos;
    for (int i = 0; i < d.cbxOperacao->count(); ++i)
        operacoes << d.cbxOperacao->itemData(i).toString().trimmed();
    for (int i = 0; i < d.cbxServico->count(); ++i)
        servicos << d.cbxServico->itemData(i).toString().trimmed();
    EXPECT_TRUE(operacoes.contains(QStringLiteral("V1")));
    EXPECT_FALSE(operacoes.contains(QStringLiteral("V2")));
    EXPECT_TRUE(servicos.contains(QStringLiteral("901")));
    EXPECT_FALSE(servicos.contains(QStringLiteral("902")));
    EXPECT_FALSE(servicos.contains(QStringLiteral("903")));
    // a code typed shows its description in the list beside it
    d.edtOperacao->setText(QStringLiteral("V1"));
    d.edtServico->setText(QStringLiteral("901"));
    EXPECT_EQ(d.cbxOperacao->currentText(), QStringLiteral("Venda de serviço"));
    EXPECT_EQ(d.cbxServico->currentText(), QStringLiteral("Manutenção"));
    EXPECT_EQ(d.Operacao(), QStringLiteral("V1"));
    EXPECT_EQ(d.Servico(), 901);
    presenter.shown.clear();
    EXPECT_TRUE(d.btnOKClick());
    EXPECT_TRUE(presenter.texts().isEmpty());
    struct Caso {
        const char *operacao, *servico;
    };
    for (const Caso &c : {Caso{"V1", "abc"}, Caso{"", "901"}, Caso{"V1", "0"}}) {
        SCOPED_TRACE(c.servico);
        d.edtOperacao->setText(QString::fromLatin1(c.operacao));
        d.edtServico->setText(QString::fromLatin1(c.servico));
        presenter.shown.clear();
        EXPECT_FALSE(d.btnOKClick());
        EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(DadosDaNotaIncompletos)});
    }
    ui::ScopedModalRunner depois([](QWidget *w) {
        auto *p = qobject_cast<TPedeServico *>(w);
        if (!p)
            return int(ui::ModalResult::Cancel);
        p->btnDepois->click();
        return p->result();
    });
    EXPECT_EQ(ui::runModal(&d), int(ui::ModalResult::Ignore));
}

// --- Charges in batch.

// A run that fails as the given person's given month is written, or cancels after a person.
class AcompanhamentoDoLote : public TAcompanhamentoDaCobranca {
public:
    int falharPessoa = 0, falharMes = -1, cancelarApos = 0;
    QStringList linhas;
    bool Cancelado() override { return cancelarApos > 0 && pessoas_ > cancelarApos; }
    void Pessoa(const TPessoaDaCobranca &) override { ++pessoas_; }
    void Gravando(const TPessoaDaCobranca &p, int mes) override
    {
        if (p.Numcad == falharPessoa && mes == falharMes)
            throw EErro(QStringLiteral("falha injetada"));
    }
    void Documento(const TPessoaDaCobranca &p, int mes, int numint, const QString &erro) override
    {
        linhas << QStringLiteral("%1/%2: %3").arg(p.Numcad).arg(mes).arg(numint > 0 ? QStringLiteral("ok") : erro);
    }
    void ErrosDoLancamento(const TPessoaDaCobranca &p, int mes, int numint, const QString &erros) override
    {
        lancamento << QStringLiteral("%1/%2 nº %3: %4").arg(p.Numcad).arg(mes).arg(numint).arg(erros);
    }
    QStringList lancamento;

private:
    int pessoas_ = 0;
};

class CobrancaEmLoteNoBanco : public FaturasNoBanco {
protected:
    void SetUp() override
    {
        FaturasNoBanco::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        Geral(QStringLiteral("delete from CLASSCAD where NUMCAD between 9101 and 9110"));
        Geral(QStringLiteral("delete from CADASTRO where NUMCAD between 9101 and 9110"));
        Geral(QStringLiteral("delete from Classe where Nome = 'Alunos do lote'"));
        Geral(QStringLiteral("insert into Classe (Nome) values ('Alunos do lote')"));
        for (int n = 9101; n <= 9110; ++n) {
            Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Pessoa %1')").arg(n));
            if (n != 9103)
                Geral(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (%1, 'Alunos do lote')").arg(n));
        }
    }
    static TModeloDeCobranca Modelo()
    {
        TModeloDeCobranca m;
        m.CODDOC = QStringLiteral("COB");
        m.HISTORICO = QStringLiteral("Mensalidade");
        m.FILIAL = QStringLiteral("001");
        m.LOCAL = QStringLiteral("001");
        m.DATAEMI = QDate(2026, 1, 31);
        m.DATAVENC = QDate(2026, 1, 31);
        m.VALORLCTO = 100;
        m.Categorias = {{QStringLiteral("3.1"), {}, 60}, {QStringLiteral("3.2"), {}, 40}};
        m.Centros = {{QStringLiteral("ADM"), QStringLiteral("3.1"), 100}};
        return m;
    }
    // Each row's columns, the last one a value to the cent.
    static QStringList Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            for (int i = 0; i + 1 < d.fieldCount(); ++i)
                c << d.field(i).asString().trimmed();
            c << QString::number(d.field(d.fieldCount() - 1).asFloat(), 'f', 2);
            r << c.join(u' ');
        }
        return r;
    }
    // The progress list's lines, "caption number" each, for a failure's message.
    static std::string Lista(const TEvolucaoGeracaoCobranca *e)
    {
        QStringList r;
        for (int i = 0; e && i < e->lstDocs->topLevelItemCount(); ++i)
            r << e->lstDocs->topLevelItem(i)->text(0) + u' ' + e->lstDocs->topLevelItem(i)->text(1);
        return r.join(u'\n').toStdString();
    }
    static QList<int> Pessoas(const std::vector<TPessoaDaCobranca> &p)
    {
        QList<int> r;
        for (const auto &x : p)
            r << x.Numcad;
        return r;
    }
    static QByteArray DigestDoReceber()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char *t : {"DOCREC", "DOCRECEV", "DOCRECCC", "DOCRECIT", "DOCRECVC", "Cobrança"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("select * from [%1] order by 1").arg(QString::fromUtf8(t)));
            d.open();
            for (d.first(); !d.eof(); d.next())
                for (int i = 0; i < d.fieldCount(); ++i)
                    h.addData((d.field(i).asString() + u'|').toUtf8());
        }
        return h.result();
    }
};

// A charge register written without its date, by anyone, takes the moment of the insert; a
// date given stays.
TEST_F(CobrancaEmLoteNoBanco, ACobrancaSemDataTomaOMomentoDaInclusao)
{
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    Sql(QString::fromUtf8("insert into [Cobrança] ([Código], Turma) values ('SEMDATA', 'T1')"));
    Sql(QString::fromUtf8("insert into [Cobrança] ([Código], Data) values ('COMDATA', '2025-03-04 10:00:00')"));
    const QDateTime depois = QDateTime::currentDateTime().addSecs(2);
    const auto data = [](const char *codigo) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select Data from [Cobrança] where [Código] = :C"));
        d.params()[0].setValue(QString::fromLatin1(codigo));
        d.open();
        return d.isEmpty() || d.field(0).isNull() ? QDateTime() : d.field(0).asDateTime();
    };
    const QDateTime semData = data("SEMDATA");
    ASSERT_TRUE(semData.isValid());
    EXPECT_GE(semData, antes) << semData.toString(Qt::ISODate).toStdString();
    EXPECT_LE(semData, depois) << semData.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(data("COMDATA"), QDateTime(QDate(2025, 3, 4), QTime(10, 0)));
}

TEST_F(CobrancaEmLoteNoBanco, ASelecaoPelaClasseEPelosNumeros)
{
    struct Caso {
        const char *nome, *classe, *numeros;
        bool ignorar;
        QList<int> pessoas;
    };
    const std::vector<Caso> casos{
        {"the class", "Alunos do lote", "", false, {9101, 9102, 9104, 9105, 9106, 9107, 9108, 9109, 9110}},
        {"numbers inside the class", "Alunos do lote", "9101:9104", false, {9101, 9102, 9104}},
        {"the class ignored", "Alunos do lote", "9102;9103", true, {9102, 9103}},
        {"no class, numbers only", "", "9103", false, {9103}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TOpcoesDaCobranca o;
        o.Classe = QString::fromUtf8(c.classe);
        o.Numeros = QString::fromLatin1(c.numeros);
        o.IgnorarClasse = c.ignorar;
        EXPECT_EQ(Pessoas(SelecionarPessoas(ModuloDados->Geral, o)), c.pessoas);
    }
    // a typed text is a filter's values, never a statement's text
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101); delete from CADASTRO; --");
    EXPECT_THROW(SelecionarPessoas(ModuloDados->Geral, o), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select 1")).toInt(), 1);
    EXPECT_EQ(MesesDaCobranca(QDate(2026, 1, 31), QDate(2025, 12, 1)), -1);
    EXPECT_EQ(MesesDaCobranca(QDate(2026, 1, 31), QDate(2026, 1, 1)), 0);
}

// Each person gets a charge per month with the template's dates moved from the captured ones
// (the 31st clamped), its value and classification and the batch register's id; a second run of
// the same template is refused charge by charge and leaves no register row.
TEST_F(CobrancaEmLoteNoBanco, UmaCobrancaPorPessoaEMes)
{
    TOpcoesDaCobranca o;
    o.Classe = QStringLiteral("Alunos do lote");
    o.Numeros = QStringLiteral("9101:9102");
    o.MesFinal = QDate(2026, 3, 1);
    o.CodigoDaCobranca = QStringLiteral("MENS-2026");
    const auto pessoas = SelecionarPessoas(ModuloDados->Geral, o);
    ASSERT_EQ(pessoas.size(), 2u);
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, Modelo(), o, pessoas, a);
    EXPECT_EQ(r.Gerados, 6) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(r.Falhas, 0);
    ASSERT_GT(r.Registro, 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Cobrança]")).toInt(), 1);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Código] from [Cobrança]")).toString(), QStringLiteral("MENS-2026"));
    const QString lote = QString::fromUtf8("from DOCREC where [Cobrança] = %1").arg(r.Registro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) ") + lote).toInt(), 6);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) ") + lote + QStringLiteral(" and CLIENTE = 9102 and VALORLCTO = 100 and SITPGTO = 'P'")).toInt(), 3);
    std::vector<QDate> vencimentos, emissoes;
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select DATAVENC, DATAEMI ") + lote + QStringLiteral(" and CLIENTE = 9101 order by DATAVENC"));
    d.open();
    for (d.first(); !d.eof(); d.next()) {
        vencimentos.push_back(d.field(0).asDateTime().date());
        emissoes.push_back(d.field(1).asDateTime().date());
    }
    const std::vector<QDate> esperadas{QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31)};
    EXPECT_EQ(vencimentos, esperadas);
    EXPECT_EQ(emissoes, esperadas);
    EXPECT_EQ(Numeros(QStringLiteral("select e.VALOR from DOCRECEV e join DOCREC d on d.NUMINT = e.NUMDOC where d.NUMINT = %1 order by e.CONTAEV")
                          .arg(r.Documentos.first())),
              (std::vector<double>{60, 40}));
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCRECCC where NUMDOC = %1").arg(r.Documentos.last())), std::vector<double>{100});

    // the same template again: every charge already generated, nothing written, no register row
    const QByteArray antes = DigestDoReceber();
    AcompanhamentoDoLote b;
    const TResultadoDaCobranca s = GerarCobrancas(ModuloDados->Empresa, Modelo(), o, pessoas, b);
    EXPECT_EQ(s.Gerados, 0);
    EXPECT_EQ(s.Falhas, 6);
    EXPECT_EQ(s.Registro, 0);
    EXPECT_EQ(b.linhas.value(0), QStringLiteral("9101/0: ") + DocumentoJaGerado(r.Documentos.first()));
    EXPECT_EQ(DigestDoReceber(), antes);
    // a value not above zero is refused
    TModeloDeCobranca zero = Modelo();
    zero.VALORLCTO = 0;
    AcompanhamentoDoLote z;
    EXPECT_EQ(GerarCobrancas(ModuloDados->Empresa, zero, o, pessoas, z).Falhas, 6);
    EXPECT_EQ(z.linhas.value(0), QStringLiteral("9101/0: ") + QString::fromUtf8(ValorNaoPositivo));
    EXPECT_EQ(DigestDoReceber(), antes);
}

// A charge that fails rolls back alone: persons before it stay whole; a cancel stops at the
// next person, what was saved staying.
TEST_F(CobrancaEmLoteNoBanco, UmaFalhaDesfazSoSuaCobrancaEOCancelamentoPara)
{
    TOpcoesDaCobranca o;
    o.Classe = QStringLiteral("Alunos do lote");
    o.MesFinal = QDate(2026, 2, 1);
    const auto pessoas = SelecionarPessoas(ModuloDados->Geral, o);
    ASSERT_EQ(pessoas.size(), 9u);
    AcompanhamentoDoLote a;
    a.falharPessoa = pessoas[6].Numcad;  // the seventh person, its first month
    a.falharMes = 0;
    const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, Modelo(), o, pessoas, a);
    EXPECT_EQ(r.Gerados, 17);
    EXPECT_EQ(r.Falhas, 1);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE = %1").arg(pessoas[i].Numcad)).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE = %1").arg(pessoas[6].Numcad)).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECEV e where not exists (select 1 from DOCREC d where d.NUMINT = e.NUMDOC)")).toInt(), 0);
    EXPECT_TRUE(a.linhas.contains(QStringLiteral("%1/0: falha injetada").arg(pessoas[6].Numcad)));

    Sql(QStringLiteral("delete from DOCRECEV where NUMDOC in (select NUMINT from DOCREC where CLIENTE between 9101 and 9110)"));
    Sql(QStringLiteral("delete from DOCRECCC where NUMDOC in (select NUMINT from DOCREC where CLIENTE between 9101 and 9110)"));
    Sql(QStringLiteral("delete from DOCREC where CLIENTE between 9101 and 9110"));
    AcompanhamentoDoLote c;
    c.cancelarApos = 2;
    const TResultadoDaCobranca s = GerarCobrancas(ModuloDados->Empresa, Modelo(), o, pessoas, c);
    EXPECT_TRUE(s.Cancelada);
    EXPECT_EQ(s.Gerados, 4);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE between 9101 and 9110")).toInt(), 4);
}

// Through the editor's save the charge's transaction is still the run's: a failure after the
// editor wrote its rows rolls back that charge alone, and the editor goes on with the next.
TEST_F(CobrancaEmLoteNoBanco, UmaFalhaDepoisDaGravacaoDoEditorDesfazSoSuaCobranca)
{
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    struct PeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit PeloEditor(TEdicaoFatCadastro &x) : e(x) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } gravador(j);
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9102;9104");
    o.IgnorarClasse = true;
    o.CodigoDaCobranca = QStringLiteral("LOTE");
    o.MesFinal = QDate(2026, 2, 1);
    const auto pessoas = SelecionarPessoas(ModuloDados->Geral, o);
    ASSERT_EQ(pessoas.size(), 3u);
    AcompanhamentoDoLote a;
    a.falharPessoa = 9102;
    a.falharMes = 0;
    const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, Modelo(), o, pessoas, a, &gravador);
    EXPECT_EQ(r.Gerados, 5) << a.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(a.linhas.contains(QStringLiteral("9102/0: falha injetada"))) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("select CLIENTE, count(*) from DOCREC where CLIENTE between 9101 and 9110 group by CLIENTE order by CLIENTE")),
              (QStringList{QStringLiteral("9101 2.00"), QStringLiteral("9102 1.00"), QStringLiteral("9104 2.00")}));
    EXPECT_EQ(Data(QStringLiteral("select DATAVENC from DOCREC where CLIENTE = 9102")), QDate(2026, 2, 28));
    for (const char *linhas : {"DOCRECEV e where not exists (select 1 from DOCREC d where d.NUMINT = e.NUMDOC)",
                               "DOCRECCC e where not exists (select 1 from DOCREC d where d.NUMINT = e.NUMDOC)"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(linhas)).toInt(), 0) << linhas;
    EXPECT_EQ(Numeros(QStringLiteral("select sum(e.VALOR) from DOCRECEV e join DOCREC d on d.NUMINT = e.NUMDOC where d.CLIENTE between 9101 and 9110")),
              std::vector<double>{500});
    // every charge carries the one register of the run
    EXPECT_EQ(Valor(QString::fromUtf8("select count(distinct [Cobrança]) from DOCREC where CLIENTE between 9101 and 9110")).toInt(), 1);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCREC where CLIENTE between 9101 and 9110 and [Cobrança] = %1").arg(r.Registro)).toInt(), 5);
}

// --- Class tuition.

TLinhaDoAluno Propria(double porcentualAluno = 0, double valorEmpresa = 0, QVariant organizacao = {}, const char *tipo = "")
{
    TLinhaDoAluno l;
    l.Ordem = QStringLiteral("2");
    l.PorcentualAluno = porcentualAluno;
    l.ValorEmpresa = valorEmpresa;
    l.Organizacao = organizacao;
    l.TipoDeBolsa = QString::fromLatin1(tipo);
    return l;
}

TLinhaDoAluno Bolsa(const char *tipo, double valor, QVariant organizacao = {}, const char *porcentual = "N")
{
    TLinhaDoAluno l;
    l.Ordem = QStringLiteral("1");
    l.TipoDeBolsa = QString::fromLatin1(tipo);
    l.ValorEmpresa = valor;
    l.Organizacao = organizacao;
    l.EmpresaPorcentual = QString::fromLatin1(porcentual);
    return l;
}

TEST(MensalidadesDaTurma, AsFormulasDaTurma)
{
    TLinhaDoAluno l = Propria();
    l.ValorHoraAula = 50;
    l.CargaHoraria = 20;
    l.PorcentualDoIncentivo = 10;
    l.ValorDaMatricula = 100;
    const TValorPelaFormula um = CalcularPelaFormula(1, l, 999);
    EXPECT_DOUBLE_EQ(um.Incentivo, 17.14);
    EXPECT_DOUBLE_EQ(um.Bruto, 180.00);
    EXPECT_DOUBLE_EQ(um.Valor, 162.86);
    EXPECT_DOUBLE_EQ(CalcularPelaFormula(2, l, 120).Valor, 120);
    EXPECT_DOUBLE_EQ(CalcularPelaFormula(2, l, 120).Incentivo, 0);
    EXPECT_DOUBLE_EQ(CalcularPelaFormula(7, l, 120).Valor, 0);
    // with the formula in use the student's part is the formula's value, its incentive carried
    l.FormulaDeCalculo = 1;
    const TMesDoAluno m = RepartirMes({l}, 100, true, false, false);
    EXPECT_DOUBLE_EQ(m.Parte, 162.86);
    EXPECT_DOUBLE_EQ(m.Incentivo, 17.14);
    const auto p = ProvisaoDoAluno(m, 1);
    double debitos = 0, creditos = 0;
    for (const auto &x : p)
        (x.DC == 'D' ? debitos : creditos) += x.Valor;
    EXPECT_NEAR(debitos, creditos, 0.001);
    EXPECT_NEAR(debitos, 180.00, 0.001);
}

// Who pays what of a 100.00 tuition in a month, and the student's provision entry.
TEST(MensalidadesDaTurma, AsCotasDasOrganizacoesDasBolsasEDoAluno)
{
    struct Caso {
        const char *nome;
        std::vector<TLinhaDoAluno> linhas;
        std::vector<double> organizacoes, monitorias;
        double parte, naoFaturado;
    };
    TLinhaDoAluno comTaxas = Propria();
    comTaxas.DA = QStringLiteral("s");
    comTaxas.ValorDA = 10;
    comTaxas.Seguro = QStringLiteral("S");
    comTaxas.PorcentualSeguro = 2;
    const std::vector<Caso> casos{
        {"two organisations of 30.00, the student the rest", {Bolsa("BE", 30, 501), Propria(0, 30, 502, "BE")}, {30, 30}, {}, 40, 0},
        {"a percentage, written in lower case", {Bolsa("BE", 30, 501, "s"), Propria()}, {30}, {}, 70, 0},
        {"the student's own percentage", {Bolsa("BE", 30, 501), Propria(50)}, {30}, {}, 50, 0},
        {"a family grant billed to no one", {Bolsa("FA", 25), Propria()}, {}, {}, 75, 25},
        {"shares covering the tuition: no student charge", {Bolsa("BE", 60, 501), Bolsa("SI", 40)}, {60}, {}, 0, 40},
        {"a monitor is paid and pays no share", {Bolsa("MO", 80), Propria()}, {}, {80}, 100, 0},
        {"DA and insurance on the student", {comTaxas}, {}, {}, 112, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TMesDoAluno m = RepartirMes(c.linhas, 100, false, false, false);
        std::vector<double> orgs;
        for (const auto &o : m.Organizacoes)
            orgs.push_back(o.Valor);
        EXPECT_EQ(orgs, c.organizacoes);
        EXPECT_EQ(m.Monitorias, c.monitorias);
        EXPECT_DOUBLE_EQ(m.Parte, c.parte);
        EXPECT_DOUBLE_EQ(m.TotalNaoFaturado, c.naoFaturado);
        EXPECT_TRUE(m.MatriculasDasOrganizacoes.empty());
    }
    // the family grant's provision: the student 75.00 and the grant 25.00 against the tuition
    const auto fa = ProvisaoDoAluno(RepartirMes({Bolsa("FA", 25), Propria()}, 100, false, false, false), 7);
    QStringList linhas;
    for (const auto &l : fa)
        linhas << QStringLiteral("%1 %2 %3 %4").arg(QChar::fromLatin1(l.DC)).arg(l.Conta).arg(l.Valor, 0, 'f', 2).arg(l.Historico);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("D Cadastro 75.00 Provisão líquida mensal"),
                                   QString::fromUtf8("D Bolsa família: 25.00 Bolsa FA concedida"),
                                   QStringLiteral("C Categoria 100.00 Crédito mensalidade do mês")}));
    // the fees are credited apart; a BC grant credits its counterpart
    const auto taxas = ProvisaoDoAluno(RepartirMes({comTaxas}, 100, false, false, false), 7);
    linhas.clear();
    for (const auto &l : taxas)
        linhas << QStringLiteral("%1 %2 %3").arg(QChar::fromLatin1(l.DC)).arg(l.Conta).arg(l.Valor, 0, 'f', 2);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("D Cadastro 112.00"), QStringLiteral("C Categoria 100.00"), QStringLiteral("C DA: 10.00"),
                                   QStringLiteral("C Seguro: 2.00")}));
    const auto bc = ProvisaoDoAluno(RepartirMes({Bolsa("BC", 20), Propria()}, 100, false, false, false), 7);
    linhas.clear();
    for (const auto &l : bc)
        linhas << QStringLiteral("%1 %2 %3").arg(QChar::fromLatin1(l.DC)).arg(l.Conta).arg(l.Valor, 0, 'f', 2);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("D Cadastro 80.00"), QString::fromUtf8("C Contra-partida da bolsa convênio: 20.00"),
                                   QString::fromUtf8("D Bolsa convênio: 20.00"), QStringLiteral("C Categoria 80.00")}));
    try {
        ProvisaoDoAluno(RepartirMes({Bolsa("XX", 20), Propria()}, 100, false, false, false), 7);
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Tipo de bolsa indefinido (XX) para o aluno nº 7"));
    }
}

// The enrolment fee in the first month: organisations responsible for part of it are charged
// their shares once, the student the rest; later months charge no enrolment.
TEST(MensalidadesDaTurma, AMatriculaNoPrimeiroMes)
{
    TLinhaDoAluno org = Bolsa("BE", 50, 501, "S");
    org.OrgRespMatricula = QStringLiteral("S");
    org.ValorDaMatricula = 100;
    TLinhaDoAluno proprio = Propria();
    proprio.ValorDaMatricula = 100;
    const TMesDoAluno primeiro = RepartirMes({org, proprio}, 200, false, true, true);
    ASSERT_EQ(primeiro.MatriculasDasOrganizacoes.size(), 1u);
    EXPECT_DOUBLE_EQ(primeiro.MatriculasDasOrganizacoes[0].Valor, 50);
    EXPECT_DOUBLE_EQ(primeiro.MatriculaRestante, 50);
    EXPECT_DOUBLE_EQ(primeiro.Parte, 100);
    const TMesDoAluno segundo = RepartirMes({org, proprio}, 200, false, false, true);
    EXPECT_TRUE(segundo.MatriculasDasOrganizacoes.empty());
    EXPECT_DOUBLE_EQ(segundo.MatriculaRestante, 0);
    EXPECT_DOUBLE_EQ(RepartirMes({org, proprio}, 200, false, true, false).MatriculaRestante, 0);
}

TEST_F(CobrancaEmLoteNoBanco, AsLinhasDoAlunoNaTurma)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status, ValorHoraAula, FormulaDeCalculo, ValorDA) values ('T-LOTE', 'Turma', 'A', 50, '1', 10)"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno], [Valor Empresa], [Organização], TipoDeBolsa, [Taxa Paga], DA) "
                          "values ('T-LOTE', 9101, 0, 30, 9105, 'BE', null, 'S')"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Taxa Paga]) values ('T-LOTE', 9102, 'S')"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa], [Organização]) values (9101, 'T-LOTE', 'FA', 25, null)"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa], [Organização]) values (9101, 'T-LOTE', 'BE', 30, 9104)"));
    const auto l = LerLinhasDoAluno(ModuloDados->Empresa, ModuloDados->Geral, 9101, QStringLiteral("T-LOTE"));
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].Ordem, QStringLiteral("1"));
    EXPECT_EQ(l[0].TipoDeBolsa, QStringLiteral("FA"));
    EXPECT_EQ(l[1].NomeDaOrganizacao, QStringLiteral("Pessoa 9104"));
    EXPECT_EQ(l[2].Ordem, QStringLiteral("2"));
    EXPECT_EQ(l[2].NomeDaOrganizacao, QStringLiteral("Pessoa 9105"));
    EXPECT_EQ(l[2].FormulaDeCalculo, 1);
    EXPECT_DOUBLE_EQ(l[2].ValorDA, 10);
    const TMesDoAluno m = RepartirMes(l, 100, false, false, false);
    EXPECT_EQ(m.Organizacoes.size(), 2u);
    EXPECT_DOUBLE_EQ(m.Parte, 100 - 25 - 30 - 30 + 10);
    // a student whose fee is paid has no rows
    EXPECT_TRUE(LerLinhasDoAluno(ModuloDados->Empresa, ModuloDados->Geral, 9102, QStringLiteral("T-LOTE")).empty());
}

// The students of a class charged month by month: the organisation its share, the student the
// rest less the grant billed to no one, each with `Aluno`; the enrolment shared once; a second
// run charges nothing again, the enrolment included.
TEST_F(CobrancaEmLoteNoBanco, AsMensalidadesDaTurma)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status) values ('T-LOTE', 'Turma', 'A')"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno], [Valor Empresa], [Organização], TipoDeBolsa, "
                          "ValorDaMatricula, OrgRespMatricula) values ('T-LOTE', 9101, 0, 30, 9105, 'BE', 100, 'S')"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9101, 'T-LOTE', 'FA', 25)"));
    TOpcoesDaCobranca o;
    o.Turma = QStringLiteral("T-LOTE");
    o.MesFinal = QDate(2026, 2, 1);
    TOpcoesDaTurma t;
    t.Turma = QStringLiteral("T-LOTE");
    t.GerarMatricula = true;
    t.CentroDeCusto = QStringLiteral("ADM");
    t.Matricula = {QStringLiteral("MAT"), {}, QString::fromUtf8("Matrícula"), {}, QStringLiteral("3.9")};
    const auto alunos = SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, QStringLiteral("T-LOTE"));
    ASSERT_EQ(alunos.size(), 1u);
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, Modelo(), o, t, alunos, a);
    EXPECT_EQ(r.Gerados, 6) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(r.Falhas, 0);
    const auto valores = [&](const char *onde) {
        return Numeros(QStringLiteral("select VALORLCTO from DOCREC where Aluno = 9101 and %1 order by DATAVENC, NUMINT").arg(QString::fromLatin1(onde)));
    };
    EXPECT_EQ(valores("CLIENTE = 9105 and CODDOC = 'COB'"), (std::vector<double>{30, 30}));
    EXPECT_EQ(valores("CLIENTE = 9101 and CODDOC = 'COB'"), (std::vector<double>{45, 45}));
    EXPECT_EQ(valores("CODDOC = 'MAT' and CLIENTE = 9105"), std::vector<double>{30});
    EXPECT_EQ(valores("CODDOC = 'MAT' and CLIENTE = 9101"), std::vector<double>{70});
    EXPECT_EQ(Valor(QString::fromUtf8("select Turma from [Cobrança] where [id_cobrança] = %1").arg(r.Registro)).toString(), QStringLiteral("T-LOTE"));
    const QByteArray antes = DigestDoReceber();
    AcompanhamentoDoLote b;
    const TResultadoDaCobranca s = GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, Modelo(), o, t, alunos, b);
    EXPECT_EQ(s.Gerados, 0);
    EXPECT_EQ(s.Falhas, 6);
    EXPECT_EQ(DigestDoReceber(), antes);
}

// The company's ISS options, which every note's withholding payable takes, put back after a test.
struct OpcoesDoISS {
    explicit OpcoesDoISS(const char *fornecedor = "9110", const char *categoria = "3.3")
    {
        for (const auto &[coluna, valor] : {std::pair{"ForISS", fornecedor}, {"DocISS", "ISS"}, {"CatISSVenda", categoria}})
            ok = sf_teste::DefinirParametroDaEmpresa(coluna, valor) && ok;
    }
    ~OpcoesDoISS()
    {
        for (const char *coluna : {"ForISS", "DocISS", "CatISSVenda"})
            sf_teste::DefinirParametroDaEmpresa(coluna, nullptr);
    }
    bool ok = true;
};

// The notes' own window, whose save writes every note, as "Gerar" hands them to it.
struct NotasPeloEditor : TGravadorDaCobranca {
    TEdicaoFatSVCadastro janela{nullptr};
    int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return janela.GravarCopia(c, primeiro); }
};

// The same service note to each customer and month, saved by the notes' editor: its items, its
// instalments moved by the month (the 31st clamped), its classification; a second run is refused
// note by note.
TEST_F(CobrancaEmLoteNoBanco, AsNotasDeServicoMensais)
{
    TModeloDeNota n;
    n.Modelo = Modelo();
    n.Modelo.DATAEMI = QDate(2026, 1, 5);
    n.Modelo.DATAVENC = QDate(2026, 1, 10);
    n.Modelo.VALORLCTO = 90;
    n.Itens = {{901, 3, 30}};
    n.Parcelas = {{QDate(2026, 1, 20), 30}, {QDate(2026, 1, 31), 30}};
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9104");
    o.IgnorarClasse = true;
    o.MesFinal = QDate(2026, 3, 1);
    o.CodigoDaCobranca = QStringLiteral("ignorado");
    const auto pessoas = SelecionarPessoas(ModuloDados->Geral, o);
    ASSERT_EQ(pessoas.size(), 2u);
    const int registros = Valor(QString::fromUtf8("select count(*) from [Cobrança]")).toInt();
    NotasPeloEditor editor;
    ASSERT_FALSE(editor.janela.NaoInicializado());
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarNotasDeServico(ModuloDados->Empresa, n, o, pessoas, a, editor);
    ASSERT_EQ(r.Gerados, 6) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Cobrança]")).toInt(), registros);
    const int marco = r.Documentos[2];
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from DOCREC where NUMINT = %1").arg(marco)).toString(), QString::fromUtf8("Nota de serviço"));
    EXPECT_EQ(Data(QStringLiteral("select DATAEMI from DOCREC where NUMINT = %1").arg(marco)), QDate(2026, 3, 5));
    EXPECT_EQ(Data(QStringLiteral("select DATAVENC from DOCREC where NUMINT = %1").arg(marco)), QDate(2026, 3, 10));
    EXPECT_EQ(Numeros(QStringLiteral("select VALORLCTO from DOCREC where NUMINT = %1").arg(marco)), std::vector<double>{90});
    // its own row is what the instalments leave of its value
    EXPECT_EQ(Numeros(QStringLiteral("select VALOR from DOCREC where NUMINT = %1").arg(marco)), std::vector<double>{30});
    EXPECT_EQ(Data(QStringLiteral("select min(DATAVENC) from DOCRECVC where NUMINT = %1").arg(r.Documentos[1])), QDate(2026, 2, 20));
    EXPECT_EQ(Data(QStringLiteral("select max(DATAVENC) from DOCRECVC where NUMINT = %1").arg(r.Documentos[1])), QDate(2026, 2, 28));
    EXPECT_EQ(Numeros(QStringLiteral("select QTDE * VALOR from DOCRECIT where NUMINT = %1").arg(marco)), std::vector<double>{90});
    // the template's classification, kept
    EXPECT_EQ(Linhas(QStringLiteral("select CONTAEV, VALOR from DOCRECEV where NUMDOC = %1 order by CONTAEV").arg(marco)),
              (QStringList{QStringLiteral("3.1 54.00"), QStringLiteral("3.2 36.00")}));
    const QByteArray antes = DigestDoReceber();
    AcompanhamentoDoLote b;
    EXPECT_EQ(GerarNotasDeServico(ModuloDados->Empresa, n, o, pessoas, b, editor).Falhas, 6);
    EXPECT_EQ(b.linhas.value(0), QStringLiteral("9101/0: ") + NotaJaGerada(r.Documentos[0]));
    EXPECT_EQ(DigestDoReceber(), antes);
}

// "Fixar classificação" with accounting integrated shows the template's accounting tab, except
// where each charge's provision is worked out again; unticked hides it either way.
TEST_F(CobrancaEmLoteNoBanco, AGuiaContabilComAClassificacaoFixada)
{
    for (const bool recalcular : {false, true}) {
        SCOPED_TRACE(recalcular);
        DefinirPersonalizacaoCliente(9, recalcular);
        TEdicaoFatCadastro j(nullptr, true);
        ASSERT_FALSE(j.NaoInicializado());
        j.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
        ASSERT_TRUE(j.tbsContabilizacao);
        j.IntegracaoContabil = true;
        const auto guiaVisivel = [&j](QWidget *guia) { return j.pgcInfo->isTabVisible(j.pgcInfo->indexOf(guia)); };
        j.cbxFixarClassificacao->click();
        ASSERT_TRUE(j.cbxFixarClassificacao->isChecked());
        EXPECT_EQ(guiaVisivel(j.tbsContabilizacao), !recalcular);
        j.cbxFixarClassificacao->click();
        EXPECT_FALSE(guiaVisivel(j.tbsContabilizacao));
    }
    DesligarTodasAsPersonalizacoes();
}

// "Geração de cobrança" as the operator fills it: nobody selected is told and nothing runs; then
// the class's persons charged month by month, the progress window listing them and its summary.
// The template is the document editor's own record: its classification tab shows only while the
// template's classification is kept, "Limpar" starts a new template through the editor, and the
// first selected person becomes the template's customer.
TEST_F(CobrancaEmLoteNoBanco, AJanelaDeGeracaoDeCobranca)
{
    TEdicaoFatCadastro j(nullptr, false);
    ASSERT_FALSE(j.NaoInicializado());
    j.show();
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Geração de cobrança"));
    EXPECT_EQ(j.btnAplicar->text(), QStringLiteral("Gerar"));
    EXPECT_EQ(j.btnIncluir->text(), QStringLiteral("Limpar"));
    EXPECT_GE(j.edtClasse->findText(QStringLiteral("Alunos do lote")), 0);
    // the document codes offered are the charges' own
    if (!j.qryDocumento.isActive())
        j.qryDocumento.open();
    QStringList codigos;
    for (j.qryDocumento.first(); !j.qryDocumento.eof(); j.qryDocumento.next())
        codigos << j.qryDocumento.fieldByName(QStringLiteral("CODDOC")).asString().trimmed();
    EXPECT_TRUE(codigos.contains(QStringLiteral("COB"))) << codigos.join(u',').toStdString();
    EXPECT_FALSE(codigos.contains(QStringLiteral("FAT"))) << codigos.join(u',').toStdString();
    const auto guiaVisivel = [&j](QWidget *guia) { return j.pgcInfo->isTabVisible(j.pgcInfo->indexOf(guia)); };
    QWidget *classificacao = j.Estado.Parametros.UsarCCVincCat ? j.tbsCategoria : j.tbsClassificacao;
    EXPECT_FALSE(j.cbxFixarClassificacao->isChecked());
    EXPECT_FALSE(guiaVisivel(classificacao));
    EXPECT_FALSE(guiaVisivel(j.tbsFinanceiro));
    const auto por = [&j](const char *campo, const QVariant &v) {
        if (!j.TabelaEdicao.isEditing())
            j.TabelaEdicao.edit();
        j.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    // the first person chosen is the template's customer, who brings what a customer brings
    j.edtCobrancaCadastro->setText(QStringLiteral("9102"));
    j.cbxIgnorarClasse->click();
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 9102);
    j.cbxIgnorarClasse->click();
    por("CODDOC", QStringLiteral("COB"));
    por("LOCAL", QStringLiteral("001"));
    por("HISTORICO", QStringLiteral("Mensalidade"));
    por("DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    // the value first: the editor works the due date out again from a new value
    por("VALORLCTO", 80);
    por("DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    // the template's classification kept on every charge
    j.cbxFixarClassificacao->setChecked(true);
    EXPECT_TRUE(guiaVisivel(classificacao));
    db::Dataset *categorias = j.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = j.Conjunto(QStringLiteral("qryDocpagcc"));
    ASSERT_TRUE(categorias && centros);
    while (!categorias->isEmpty())
        categorias->remove();
    while (!centros->isEmpty())
        centros->remove();
    categorias->append();
    categorias->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("3.1"));
    categorias->fieldByName(QStringLiteral("VALOR")).setValue(80);
    categorias->post();
    centros->append();
    centros->fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("ADM"));
    centros->fieldByName(QStringLiteral("VALOR")).setValue(80);
    centros->post();
    j.edtMesfin->setDate(QDate(2026, 2, 1));
    j.edtCobrancaCadastro->setText(QStringLiteral("9103"));
    j.edtClasse->setCurrentIndex(j.edtClasse->findText(QStringLiteral("Alunos do lote")));
    presenter.shown.clear();
    EXPECT_FALSE(j.GerarClick());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(NenhumaPessoa)});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE between 9101 and 9110")).toInt(), 0);
    // the template as typed, still in edit
    EXPECT_TRUE(j.TabelaEdicao.isEditing());
    EXPECT_EQ(j.Modelo().CODDOC, QStringLiteral("COB"));
    // one charge of this template already there: told in the list, the rest generated
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("insert into DOCREC (CLIENTE, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                                "values (9102, 'COB', :EMI, :VENC, 80, 80, 'P')"));
        d.params()[0].setValue(QDateTime(QDate(2026, 2, 10), QTime(9, 30)));
        d.params()[1].setValue(QDateTime(QDate(2026, 2, 20), QTime(14, 0)));
        d.execSQL();
    }
    j.edtCobrancaCadastro->setText(QStringLiteral("9101:9102"));
    presenter.shown.clear();
    j.btnAplicar->click();
    ASSERT_NE(j.Evolucao(), nullptr) << presenter.texts().join(u'\n').toStdString();
    TEvolucaoGeracaoCobranca *e = j.Evolucao();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Geração concluída"));
    // the run is over: the window goes, the list stays
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(e->lblFase->text(), QString::fromUtf8("Foram gerados 3 documentos de cobrança")) << Lista(e);
    EXPECT_EQ(e->lblHaErros->text(), QString::fromUtf8("Há erros, 1 documentos não foram gerados"));
    EXPECT_EQ(e->lstDocs->topLevelItemCount(), 6);
    EXPECT_EQ(e->lstDocs->topLevelItem(0)->text(0), QString::fromUtf8("Início"));
    EXPECT_TRUE(e->lstDocs->topLevelItem(5)->text(0).endsWith(QString::fromUtf8("já foi gerado para esta pessoa")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE between 9101 and 9110 and HISTORICO = 'Mensalidade'")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select sum(e.VALOR) from DOCRECEV e join DOCREC d on d.NUMINT = e.NUMDOC where d.HISTORICO = 'Mensalidade'")).toDouble(), 240);
    // the editor saved nothing of the template itself
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where HISTORICO = 'Mensalidade' and CLIENTE is null")).toInt(), 0);
    e->close();
}

// Each charge is saved by the editor itself, with the checks a typed receivable passes: the
// customer whose register asks for a history is refused by that check and leaves nothing, the
// others are saved; afterwards the editor shows the run's first charge saved, though the first
// customer's failed.
TEST_F(CobrancaEmLoteNoBanco, CadaCobrancaPassaPelaGravacaoDoEditor)
{
    Sql(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI, HistoricoMontado) values (9101, 'A', 'X')"));
    Geral(QStringLiteral("update CADASTRO set CONTAEV = '3.1', CONTACC = 'ADM' where NUMCAD in (9101, 9102)"));
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    const auto por = [&j](const char *campo, const QVariant &v) {
        if (!j.TabelaEdicao.isEditing())
            j.TabelaEdicao.edit();
        j.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por("CODDOC", QStringLiteral("COB"));
    por("LOCAL", QStringLiteral("001"));
    por("DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por("VALORLCTO", 80);
    por("DATAVENC", QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    j.edtMesfin->setDate(QDate(2026, 2, 1));
    j.cbxIgnorarClasse->setChecked(true);
    j.edtCobrancaCadastro->setText(QStringLiteral("9101;9102"));
    presenter.shown.clear();
    ASSERT_TRUE(j.GerarClick()) << presenter.texts().join(u'\n').toStdString();
    TEvolucaoGeracaoCobranca *e = j.Evolucao();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lblFase->text(), QString::fromUtf8("Foram gerados 2 documentos de cobrança")) << Lista(e);
    EXPECT_EQ(e->lblHaErros->text(), QString::fromUtf8("Há erros, 2 documentos não foram gerados"));
    QStringList recusas;
    for (int i = 0; i < e->lstDocs->topLevelItemCount(); ++i)
        if (e->lstDocs->topLevelItem(i)->text(0).startsWith(QString::fromUtf8("O histórico é obrigatório")))
            recusas << e->lstDocs->topLevelItem(i)->text(0);
    EXPECT_EQ(recusas.size(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE = 9101")).toInt(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("select SITPGTO, VALORLCTO from DOCREC where CLIENTE = 9102 and CODDOC = 'COB' order by NUMINT")),
              (QStringList{QStringLiteral("P 80.00"), QStringLiteral("P 80.00")}));
    EXPECT_EQ(Data(QStringLiteral("select max(DATAVENC) from DOCREC where CLIENTE = 9102 and CODDOC = 'COB'")), QDate(2026, 2, 28));
    const int primeiro = Valor(QStringLiteral("select min(NUMINT) from DOCREC where CLIENTE = 9102 and CODDOC = 'COB'")).toInt();
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), primeiro);
    e->close();
}

// The window's own run drops each charge saved before the next: its master never holds more
// than the record in hand, though a refused save puts back what it had; every charge is still
// written with its lines, and the run's first charge is shown at the end.
TEST_F(CobrancaEmLoteNoBanco, ARodadaDaJanelaNaoAcumulaAsCobrancasGravadas)
{
    Sql(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI, HistoricoMontado) values (9102, 'B', 'X')"));
    struct Janela : TEdicaoFatCadastro {
        using TEdicaoFatCadastro::TEdicaoFatCadastro;
        using TEdicaoFatCadastro::Executar;
    } j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    struct Contagem : AcompanhamentoDoLote {
        db::Dataset *mestre = nullptr;
        std::vector<int> registros;
        void Documento(const TPessoaDaCobranca &p, int mes, int numint, const QString &erro) override
        {
            AcompanhamentoDoLote::Documento(p, mes, numint, erro);
            registros.push_back(mestre->recordCount());
        }
    } a;
    a.mestre = &j.TabelaEdicao;
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9102;9104");
    o.IgnorarClasse = true;
    o.MesFinal = QDate(2026, 3, 1);
    o.FixarClassificacao = true;
    const auto pessoas = SelecionarPessoas(ModuloDados->Geral, o);
    ASSERT_EQ(pessoas.size(), 3u);
    // the customer whose register asks for a history is refused, the template having none
    TModeloDeCobranca m = Modelo();
    m.HISTORICO.clear();
    const TResultadoDaCobranca r = j.Executar(m, o, pessoas, a);
    EXPECT_EQ(r.Gerados, 6) << a.linhas.join(u'\n').toStdString();
    ASSERT_EQ(a.registros.size(), 9u) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(*std::max_element(a.registros.begin(), a.registros.end()), 1) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("select CLIENTE, count(*) from DOCREC where CLIENTE between 9101 and 9110 group by CLIENTE order by CLIENTE")),
              (QStringList{QStringLiteral("9101 3.00"), QStringLiteral("9104 3.00")}));
    EXPECT_EQ(Numeros(QStringLiteral("select sum(e.VALOR) from DOCRECEV e join DOCREC d on d.NUMINT = e.NUMDOC where d.CLIENTE between 9101 and 9110")),
              std::vector<double>{600});
    EXPECT_EQ(Numeros(QStringLiteral("select sum(c.VALOR) from DOCRECCC c join DOCREC d on d.NUMINT = c.NUMDOC where d.CLIENTE between 9101 and 9110")),
              std::vector<double>{600});
    ASSERT_FALSE(r.Documentos.isEmpty());
    EXPECT_EQ(j.TabelaEdicao.recordCount(), 1);
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), r.Documentos.front());
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 9101);
}

// The transfer typed on the editor's own transfer tab is the template's: each charge carries it.
TEST_F(CobrancaEmLoteNoBanco, ATransferenciaDigitadaNaJanela)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarTransfEntreCentroCusto", "S"));
    struct Volta {
        ~Volta() { sf_teste::DefinirParametroDaEmpresa("UsarTransfEntreCentroCusto", nullptr); }
    } volta;
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    ASSERT_TRUE(j.Transferencia());
    // the template's own transfer is typed only while its classification is kept; the
    // apportionment code, which spreads a charge classified by its person, stays
    const auto ligados = [&j] {
        QStringList r;
        for (const char *nome : {"grdDoctrfds", "edtCCOrigem", "lblCCOrigem", "edtEVOrigemTrf", "edtHistoricoTrf", "btnRatearTransferencia",
                                 "edtRateioTransferencia"}) {
            auto *w = j.tbsTransferencia->findChild<QWidget *>(QString::fromLatin1(nome));
            r << QString::fromLatin1(nome) + (w && w->isEnabled() ? QStringLiteral(" on") : w ? QStringLiteral(" off") : QStringLiteral(" missing"));
        }
        return r;
    };
    const QStringList desligados{QStringLiteral("grdDoctrfds off"), QStringLiteral("edtCCOrigem off"), QStringLiteral("lblCCOrigem off"),
                                 QStringLiteral("edtEVOrigemTrf off"), QStringLiteral("edtHistoricoTrf off"),
                                 QStringLiteral("btnRatearTransferencia off"), QStringLiteral("edtRateioTransferencia on")};
    EXPECT_EQ(ligados(), desligados);
    j.cbxFixarClassificacao->setChecked(true);
    EXPECT_TRUE(j.pgcInfo->isTabVisible(j.pgcInfo->indexOf(j.tbsTransferencia)));
    EXPECT_EQ(ligados(), QStringList(desligados).replaceInStrings(QStringLiteral(" off"), QStringLiteral(" on")));
    const auto por = [](db::Dataset &d, const char *campo, const QVariant &v) {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por(j.TabelaEdicao, "CODDOC", QStringLiteral("COB"));
    por(j.TabelaEdicao, "HISTORICO", QStringLiteral("Rateio"));
    por(j.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    por(j.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por(j.TabelaEdicao, "VALORLCTO", 80);
    por(j.TabelaEdicao, "DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    // the template's classification, which the editor's save asks of every charge
    for (const auto &[conjunto, campo] : {std::pair{"qryDocpagev", "CONTAEV"}, std::pair{"qryDocpagcc", "CONTACC"}}) {
        db::Dataset *d = j.Conjunto(QString::fromLatin1(conjunto));
        ASSERT_NE(d, nullptr);
        while (!d->isEmpty())
            d->remove();
        d->append();
        por(*d, campo, QString::fromLatin1(QLatin1StringView(campo) == u"CONTAEV" ? "3.1" : "ADM"));
        por(*d, "VALOR", 80);
        d->post();
    }
    db::Dataset *trf = j.Conjunto(QStringLiteral("qryDoctrf"));
    db::Dataset *destinos = j.Conjunto(QStringLiteral("qryDoctrfds"));
    ASSERT_TRUE(trf && destinos);
    for (db::Dataset *d : {trf, destinos})
        if (!d->isActive())
            d->open();
    trf->append();
    por(*trf, "CONTACC", QStringLiteral("ADM"));
    por(*trf, "CONTAEV", QStringLiteral("3.1"));
    trf->post();
    for (const auto &[centro, valor] : {std::pair{"VEN", 50}, std::pair{"FAB", 30}}) {
        destinos->append();
        por(*destinos, "CONTACC", QString::fromLatin1(centro));
        por(*destinos, "VALOR", valor);
        destinos->post();
    }
    j.edtMesfin->setDate(QDate(2026, 1, 10));
    j.cbxIgnorarClasse->setChecked(true);
    j.edtCobrancaCadastro->setText(QStringLiteral("9101"));
    const TModeloDeCobranca m = j.Modelo();
    ASSERT_EQ(m.Transferencias.size(), 1u);
    EXPECT_EQ(m.Transferencias.front().CONTACC, QStringLiteral("ADM"));
    EXPECT_EQ(m.Transferencias.front().Destinos.size(), 2u);
    ASSERT_TRUE(j.GerarClick()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_NE(j.Evolucao(), nullptr);
    EXPECT_EQ(Linhas(QStringLiteral("select t.contacc as origem, d.CONTACC as destino, d.VALOR from DOCTRF t join doctrfds d on d.NUMINT = t.numint "
                                    "join DOCREC r on r.NUMINT = t.chavedocrec where r.CLIENTE = 9101 and r.HISTORICO = 'Rateio' order by d.CONTACC")),
              (QStringList{QStringLiteral("ADM FAB 30.00"), QStringLiteral("ADM VEN 50.00")}));
    j.Evolucao()->close();
}

// Where the company posts provisions the template's accounting tab shows, but showing it builds
// no entry for the template: each copy builds its own.
TEST_F(CobrancaEmLoteNoBanco, AContabilizacaoDoModeloNaoMontaLancamentos)
{
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31')"));
    testsupport::ContasNoPlanoDeTeste({"11", "31"});
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    struct Volta {
        ~Volta() { sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N"); }
    } volta;
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    ASSERT_TRUE(j.IntegracaoContabil);
    j.show();
    const auto por = [](db::Dataset &d, const char *campo, const QVariant &v) {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por(j.TabelaEdicao, "CLIENTE", 9101);
    por(j.TabelaEdicao, "CODDOC", QStringLiteral("COB"));
    por(j.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por(j.TabelaEdicao, "VALORLCTO", 80);
    j.cbxFixarClassificacao->setChecked(true);
    EXPECT_TRUE(j.pgcInfo->isTabVisible(j.pgcInfo->indexOf(j.tbsContabilizacao)));
    db::Dataset *categorias = j.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = j.Conjunto(QStringLiteral("qryDocpagcc"));
    ASSERT_TRUE(categorias && centros);
    while (!categorias->isEmpty())
        categorias->remove();
    categorias->append();
    por(*categorias, "CONTAEV", QStringLiteral("P.MEN"));
    por(*categorias, "VALOR", 80);
    categorias->post();
    centros->append();
    por(*centros, "CONTACC", QStringLiteral("ADM"));
    por(*centros, "VALOR", 80);
    centros->post();
    presenter.shown.clear();
    j.pgcInfo->setCurrentWidget(j.tbsContabilizacao);
    QApplication::processEvents();
    db::Dataset *linhas = j.Conjunto(QStringLiteral("qryLcba2"));
    ASSERT_NE(linhas, nullptr);
    EXPECT_TRUE(!linhas->isActive() || linhas->isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// Where the company posts provisions each charge saved by the editor gets the provision entry
// its save builds for a typed receivable, from the classification its person gives.
TEST_F(CobrancaEmLoteNoBanco, CadaCobrancaDoEditorComSuaProvisao)
{
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31')"));
    Geral(QStringLiteral("update CADASTRO set CONTAEV = 'P.MEN', CONTACC = 'ADM' where NUMCAD = 9101"));
    testsupport::ContasNoPlanoDeTeste({"11", "31"});
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    // the editor holds the entry to the plan in force, as the program runs it
    struct Volta {
        TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(nullptr);
        ~Volta()
        {
            DefinirPlanoDeContas(antes);
            sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N");
        }
    } volta;
    RegistrarPlanoDeContas();
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    const auto por = [&j](const char *campo, const QVariant &v) {
        if (!j.TabelaEdicao.isEditing())
            j.TabelaEdicao.edit();
        j.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por("CODDOC", QStringLiteral("COB"));
    por("LOCAL", QStringLiteral("001"));
    por("DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por("VALORLCTO", 80);
    por("DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    j.edtMesfin->setDate(QDate(2026, 2, 1));
    j.cbxIgnorarClasse->setChecked(true);
    j.edtCobrancaCadastro->setText(QStringLiteral("9101"));
    presenter.shown.clear();
    ASSERT_TRUE(j.GerarClick()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_NE(j.Evolucao(), nullptr);
    EXPECT_EQ(j.Evolucao()->lblFase->text(), QString::fromUtf8("Foram gerados 2 documentos de cobrança")) << Lista(j.Evolucao());
    EXPECT_EQ(Linhas(QString::fromUtf8("select d.NUMINT, l.A02_D_C, l.A02_CODCTA, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                       "join DOCREC d on d.NUMINT = h.ChaveDocrec where d.CLIENTE = 9101 and h.Tipo = 'Provisão' "
                                       "order by d.NUMINT, l.A02_D_C desc"))
                  .replaceInStrings(QRegularExpression(QStringLiteral("^\\d+ ")), QString()),
              (QStringList{QStringLiteral("D 11 80.00"), QStringLiteral("C 31 80.00"), QStringLiteral("D 11 80.00"), QStringLiteral("C 31 80.00")}));
    j.Evolucao()->close();
}

// "Fixar classificação" keeps the template's provision lines too: each charge takes the lines
// typed for the template rather than the ones its save would build, the template customer's
// account and number becoming the charge's customer's.
TEST_F(CobrancaEmLoteNoBanco, AProvisaoFixadaEADoModelo)
{
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S'), "
                          "(9104, 'D', '14', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31')"));
    testsupport::ContasNoPlanoDeTeste({"11", "14", "31", "32"});
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    struct Volta {
        TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(nullptr);
        ~Volta()
        {
            DefinirPlanoDeContas(antes);
            sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N");
        }
    } volta;
    RegistrarPlanoDeContas();
    // where each charge's provision is worked out again, the template's lines are not copied
    for (const bool recalcular : {false, true}) {
        SCOPED_TRACE(recalcular);
        DefinirPersonalizacaoCliente(9, recalcular);
        Sql(QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select h.NUMLCT from LCBA2Hdr h join DOCREC d on d.NUMINT = h.ChaveDocrec "
                           "where d.CODDOC = 'COB')"));
        Sql(QStringLiteral("delete from LCBA2Hdr where ChaveDocrec in (select NUMINT from DOCREC where CODDOC = 'COB')"));
        Sql(QStringLiteral("delete from DOCREC where CODDOC = 'COB'"));
        TEdicaoFatCadastro j(nullptr, true);
        ASSERT_FALSE(j.NaoInicializado());
        j.show();
        const auto por = [](db::Dataset &d, const char *campo, const QVariant &v) {
            if (!d.isEditing())
                d.edit();
            d.fieldByName(QString::fromUtf8(campo)).setValue(v);
        };
        por(j.TabelaEdicao, "CLIENTE", 9101);
        por(j.TabelaEdicao, "CODDOC", QStringLiteral("COB"));
        por(j.TabelaEdicao, "LOCAL", QStringLiteral("001"));
        por(j.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
        por(j.TabelaEdicao, "VALORLCTO", 80);
        por(j.TabelaEdicao, "DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
        j.cbxFixarClassificacao->setChecked(true);
        for (const auto &[conjunto, campo, conta] : {std::tuple{"qryDocpagev", "CONTAEV", "P.MEN"}, std::tuple{"qryDocpagcc", "CONTACC", "ADM"}}) {
            db::Dataset *d = j.Conjunto(QString::fromLatin1(conjunto));
            ASSERT_NE(d, nullptr);
            while (!d->isEmpty())
                d->remove();
            d->append();
            por(*d, campo, QString::fromLatin1(conta));
            por(*d, "VALOR", 80);
            d->post();
        }
        j.pgcInfo->setCurrentWidget(j.tbsContabilizacao);
        QApplication::processEvents();
        db::Dataset *linhas = j.Conjunto(QStringLiteral("qryLcba2"));
        ASSERT_TRUE(linhas && linhas->isActive());
        for (const auto &[lado, conta] : {std::pair{"D", "11"}, std::pair{"C", "32"}}) {
            linhas->append();
            por(*linhas, "A02_D_C", QString::fromLatin1(lado));
            por(*linhas, "A02_CODCTA", QString::fromLatin1(conta));
            por(*linhas, "A02_VALOR", 80);
            por(*linhas, "NUMCAD", 9101);
            linhas->post();
        }
        j.pgcInfo->setCurrentWidget(j.tbsPrincipal);
        j.edtMesfin->setDate(QDate(2026, 1, 10));
        j.cbxIgnorarClasse->setChecked(true);
        j.edtCobrancaCadastro->setText(QStringLiteral("9101;9104"));
        presenter.shown.clear();
        ASSERT_TRUE(j.GerarClick()) << presenter.texts().join(u'\n').toStdString();
        ASSERT_NE(j.Evolucao(), nullptr);
        EXPECT_EQ(j.Evolucao()->lblFase->text(), QString::fromUtf8("Foram gerados 2 documentos de cobrança")) << Lista(j.Evolucao());
        EXPECT_EQ(Linhas(QString::fromUtf8("select d.CLIENTE, l.A02_D_C, l.A02_CODCTA, l.NUMCAD, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                           "join DOCREC d on d.NUMINT = h.ChaveDocrec where d.CODDOC = 'COB' and h.Tipo = 'Provisão' "
                                           "order by d.CLIENTE, l.A02_D_C desc")),
                  recalcular ? (QStringList{QStringLiteral("9101 D 11 9101 80.00"), QStringLiteral("9101 C 31 9101 80.00"),
                                            QStringLiteral("9104 D 14 9104 80.00"), QStringLiteral("9104 C 31 9104 80.00")})
                             : (QStringList{QStringLiteral("9101 D 11 9101 80.00"), QStringLiteral("9101 C 32 9101 80.00"),
                                            QStringLiteral("9104 D 14 9104 80.00"), QStringLiteral("9104 C 32 9104 80.00")}));
        j.Evolucao()->close();
    }
    DesligarTodasAsPersonalizacoes();
}

// "Limpar" goes through the editor: a new empty template, asking nothing.
TEST_F(CobrancaEmLoteNoBanco, LimparComecaOutroModeloPeloEditor)
{
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    if (!j.TabelaEdicao.isEditing())
        j.TabelaEdicao.edit();
    j.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Rascunho"));
    presenter.shown.clear();
    j.btnIncluir->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(j.TabelaEdicao.isEditing());
    EXPECT_TRUE(j.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).isNull());
    EXPECT_TRUE(j.btnAplicar->isEnabled());
}

// "Faturamento de serviço": the same note to each selected customer, a year ahead by default.
// The class charges' "Parâmetros" (switch 10, not direct): the three groups are kept in the
// options table under their names, one "edit.Text=value" line each, and come back with the window;
// neither the direct generation nor the plain one (switch off) shows them.
TEST_F(CobrancaEmLoteNoBanco, OsParametrosDaTurmaVoltamComAJanela)
{
    for (const char *grupo : {"EdicaoFatCadastroPgtoMonitoria", "EdicaoFatCadastroMatricula", "EdicaoFatCadastroCategorias"})
        ModuloDados->GravarOpcoes(QString::fromLatin1(grupo), {});
    {
        TEdicaoFatCadastro semOpcao(nullptr, false);
        EXPECT_FALSE(semOpcao.ComParametros());
    }
    DefinirPersonalizacaoCliente(10, true);
    {
        TEdicaoFatCadastro direta(nullptr, true);
        EXPECT_FALSE(direta.ComParametros());
    }
    {
        TEdicaoFatCadastro j(nullptr, false);
        ASSERT_TRUE(j.ComParametros());
        j.edtContaMonitoria->setText(QStringLiteral("001"));
        j.edtDocumentoMonitoria->setText(QStringLiteral("PGM"));
        j.edtHistoricoMatricula->setText(QString::fromUtf8("Matrícula 2026"));
        j.edtCategoriaMatricula->setText(QStringLiteral("3.2"));
        j.edtDA->setText(QStringLiteral("3.5"));
        j.edtContraPartidaBC->setText(QStringLiteral("3.9"));
        j.show();
        EXPECT_TRUE(j.close());
    }
    QStringList matricula;
    ModuloDados->LerOpcoes(QStringLiteral("EdicaoFatCadastroMatricula"), matricula);
    EXPECT_TRUE(matricula.contains(QString::fromUtf8("edtHistoricoMatricula.Text=Matrícula 2026"))) << matricula.join(u'|').toStdString();
    EXPECT_TRUE(matricula.contains(QStringLiteral("edtCategoriaMatricula.Text=3.2")));
    EXPECT_EQ(matricula.size(), 5);
    TEdicaoFatCadastro j(nullptr, false);
    ASSERT_TRUE(j.ComParametros());
    EXPECT_EQ(j.edtContaMonitoria->text(), QStringLiteral("001"));
    EXPECT_EQ(j.edtDocumentoMonitoria->text(), QStringLiteral("PGM"));
    EXPECT_EQ(j.edtHistoricoMatricula->text(), QString::fromUtf8("Matrícula 2026"));
    EXPECT_EQ(j.edtDA->text(), QStringLiteral("3.5"));
    const TOpcoesDaTurma t = j.OpcoesDaTurma();
    EXPECT_EQ(t.Matricula.Categoria, QStringLiteral("3.2"));
    EXPECT_EQ(t.Matricula.HISTORICO, QString::fromUtf8("Matrícula 2026"));
    EXPECT_EQ(t.CategoriaDA, QStringLiteral("3.5"));
    EXPECT_EQ(t.ContraPartidaBC, QStringLiteral("3.9"));
    DesligarTodasAsPersonalizacoes();
}

// The class mode of "Geração de cobrança" (switch 10): "Turma" lists the active classes by area,
// description and code; the formula box and the class's formula set what may be typed; "Gerar"
// without a class is refused, and with one charges its students month by month, the organisation
// its share and the enrolment once, the student the rest on the single cost centre.
TEST_F(CobrancaEmLoteNoBanco, OModoDaTurmaPelaJanela)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma in ('T-LOTE', 'T-FORM')"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma in ('T-LOTE', 'T-FORM')"));
    Sql(QString::fromUtf8("delete from Turma where [Código] in ('T-LOTE', 'T-FORM', 'T-FECH')"));
    Sql(QString::fromUtf8("delete from [Especialização] where [Código] = 'ESP'"));
    Sql(QString::fromUtf8("insert into [Especialização] ([Código], [Descrição]) values ('ESP', 'Cursos')"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], [Área], Status, FormulaDeCalculo) values ('T-LOTE', 'Noite', 'ESP', 'A', '2')"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], [Área], Status, FormulaDeCalculo, ValorHoraAula) values ('T-FORM', 'Dia', 'ESP', 'A', '1', 50)"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], [Área], Status) values ('T-FECH', 'Antiga', 'ESP', 'F')"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno], [Valor Empresa], [Organização], TipoDeBolsa, "
                          "ValorDaMatricula, OrgRespMatricula) values ('T-LOTE', 9101, 0, 30, 9105, 'BE', 100, 'S')"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9101, 'T-LOTE', 'FA', 25)"));
    // switch 9 alone: the classes' students, with no formula, enrolment option or parameters
    DefinirPersonalizacaoCliente(9, true);
    {
        TEdicaoFatCadastro so9(nullptr, false);
        EXPECT_TRUE(so9.ModoTurma());
        EXPECT_FALSE(so9.ComParametros());
        EXPECT_FALSE(so9.cbxIgnorarClasse->isVisibleTo(&so9));
        EXPECT_EQ(so9.cbxVerificarDuplicidade->text(), QString::fromUtf8("Não gerar caso exista um documento com mesmo valor e vencimento"));
        EXPECT_TRUE(so9.OpcoesDaTurma().GerarMatricula);
    }
    DefinirPersonalizacaoCliente(9, false);
    DefinirPersonalizacaoCliente(10, true);
    TEdicaoFatCadastro j(nullptr, false);
    ASSERT_TRUE(j.ModoTurma());
    EXPECT_FALSE(TEdicaoFatCadastro(nullptr, true).ModoTurma());
    QStringList turmas;
    for (int i = 0; i < j.edtClasse->count(); ++i)
        turmas << j.edtClasse->itemText(i);
    EXPECT_EQ(turmas, (QStringList{QString(), QStringLiteral("Cursos - Dia - T-FORM"), QStringLiteral("Cursos - Noite - T-LOTE")}));
    EXPECT_EQ(j.cbxIgnorarClasse->text(), QString::fromUtf8("Calcular conforme fórmula definida para a turma"));
    EXPECT_TRUE(j.cbxIgnorarClasse->isChecked());
    EXPECT_EQ(j.cbxVerificarDuplicidade->text(), QString::fromUtf8("Gerar matrícula"));
    EXPECT_FALSE(j.cbxVerificarDuplicidade->isChecked());
    struct Caso {
        const char *turma;
        bool formula, valor, matricula, parametros;
    };
    for (const Caso &c : {Caso{"Cursos - Dia - T-FORM", true, false, true, true}, Caso{"Cursos - Noite - T-LOTE", true, true, true, true},
                          Caso{"Cursos - Noite - T-LOTE", false, true, false, false}, Caso{"", true, false, false, false}}) {
        SCOPED_TRACE(std::string(c.turma) + (c.formula ? " pela fórmula" : ""));
        j.cbxIgnorarClasse->setChecked(c.formula);
        j.edtClasse->setCurrentIndex(j.edtClasse->findText(QString::fromUtf8(c.turma)));
        j.BuscarPrimeiroCadastro();
        EXPECT_EQ(j.edtValorCobranca->isEnabled(), c.valor);
        EXPECT_EQ(j.cbxVerificarDuplicidade->isEnabled(), c.matricula);
        EXPECT_EQ(j.edtCentroDeCusto->isEnabled(), c.matricula);
        EXPECT_EQ(j.pgcInfo->isTabVisible(j.pgcInfo->indexOf(j.tbsParametros)), c.parametros);
        EXPECT_EQ(j.cbxFixarClassificacao->isEnabled(), !c.formula);
        if (std::string(c.turma) == "Cursos - Dia - T-FORM")
            EXPECT_DOUBLE_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 100);
    }
    presenter.shown.clear();
    EXPECT_FALSE(j.GerarClick());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Você deve definir a turma")});
    j.cbxIgnorarClasse->setChecked(true);
    j.edtClasse->setCurrentIndex(j.edtClasse->findText(QStringLiteral("Cursos - Noite - T-LOTE")));
    j.cbxVerificarDuplicidade->setChecked(true);
    const auto por = [&j](const char *campo, const QVariant &v) {
        if (!j.TabelaEdicao.isEditing())
            j.TabelaEdicao.edit();
        j.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por("CODDOC", QStringLiteral("COB"));
    por("LOCAL", QStringLiteral("001"));
    por("HISTORICO", QStringLiteral("Mensalidade"));
    por("DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por("VALORLCTO", 100);
    por("DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    // the template's category: what a student's register names none of falls to
    db::Dataset *categorias = j.Conjunto(QStringLiteral("qryDocpagev"));
    ASSERT_NE(categorias, nullptr);
    while (!categorias->isEmpty())
        categorias->remove();
    categorias->append();
    categorias->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("3.1"));
    categorias->fieldByName(QStringLiteral("VALOR")).setValue(100);
    categorias->post();
    j.edtCentroDeCusto->setText(QStringLiteral("ADM"));
    j.edtMesfin->setDate(QDate(2026, 2, 1));
    // by the formula the sponsor's share goes on its own register's category
    Geral(QStringLiteral("update CADASTRO set CONTAEV = 'C.ORG' where NUMCAD = 9105"));
    j.edtDocumentoMatricula->setText(QStringLiteral("MAT"));
    j.edtCategoriaMatricula->setText(QStringLiteral("3.9"));
    presenter.shown.clear();
    j.btnAplicar->click();
    ASSERT_NE(j.Evolucao(), nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(j.Evolucao()->lblFase->text(), QString::fromUtf8("Foram gerados 6 documentos de cobrança")) << Lista(j.Evolucao());
    // the enrolments are told apart in the list
    QStringList matriculas;
    for (int i = 0; i < j.Evolucao()->lstDocs->topLevelItemCount(); ++i)
        if (j.Evolucao()->lstDocs->topLevelItem(i)->text(0).startsWith(QStringLiteral("Matr. ")))
            matriculas << j.Evolucao()->lstDocs->topLevelItem(i)->text(1);
    EXPECT_EQ(matriculas, (QStringList{QStringLiteral("9105"), QStringLiteral("9101")}));
    const auto valores = [&](const char *onde) {
        return Numeros(QStringLiteral("select VALORLCTO from DOCREC where Aluno = 9101 and %1 order by DATAVENC, NUMINT").arg(QString::fromLatin1(onde)));
    };
    EXPECT_EQ(valores("CLIENTE = 9105 and CODDOC = 'COB'"), (std::vector<double>{30, 30}));
    EXPECT_EQ(valores("CLIENTE = 9101 and CODDOC = 'COB'"), (std::vector<double>{45, 45}));
    EXPECT_EQ(valores("CODDOC = 'MAT'"), (std::vector<double>{30, 70}));
    EXPECT_EQ(Numeros(QStringLiteral("select c.VALOR from DOCRECCC c join DOCREC d on d.NUMINT = c.NUMDOC where d.CLIENTE = 9101 and d.CODDOC = 'COB' "
                                     "and c.CONTACC = 'ADM' order by d.DATAVENC")),
              (std::vector<double>{45, 45}));
    EXPECT_EQ(Valor(QString::fromUtf8("select max(Turma) from [Cobrança] where [Descrição] = 'Cursos - Noite - T-LOTE'")).toString(), QStringLiteral("T-LOTE"));
    EXPECT_EQ(Numeros(QStringLiteral("select e.VALOR from DOCRECEV e join DOCREC d on d.NUMINT = e.NUMDOC where d.CLIENTE = 9105 and d.CODDOC = 'COB' "
                                     "and e.CONTAEV = 'C.ORG'")),
              (std::vector<double>{30, 30}));
    EXPECT_EQ(Numeros(QStringLiteral("select e.VALOR from DOCRECEV e join DOCREC d on d.NUMINT = e.NUMDOC where d.CLIENTE = 9101 and d.CODDOC = 'COB' "
                                     "and e.CONTAEV = '3.1'")),
              (std::vector<double>{45, 45}));
    j.Evolucao()->close();
    // the student's provision entry only where the company posts provisions, and by the formula
    EXPECT_FALSE(j.OpcoesDaTurma().Provisao);
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    EXPECT_TRUE(j.OpcoesDaTurma().Provisao);
    EXPECT_EQ(j.OpcoesDaTurma().CategoriaDaProvisao(QStringLiteral("Contra-partida da bolsa convênio:")), QString());
    j.edtContraPartidaBC->setText(QStringLiteral("3.8"));
    EXPECT_EQ(j.OpcoesDaTurma().CategoriaDaProvisao(QString::fromUtf8(ContraPartidaBC)), QStringLiteral("3.8"));
    j.cbxIgnorarClasse->setChecked(false);
    EXPECT_FALSE(j.OpcoesDaTurma().Provisao);
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N"));
    DesligarTodasAsPersonalizacoes();
}

// The student's charge by the formula posts its provision entry in its own transaction: a family
// grant billed to no one debits its category beside the student, against the tuition on the
// first category. A grant of no known kind, or a kind whose category the parameters leave
// empty, refuses that charge whole (no document, no entry) and the run goes on.
TEST_F(CobrancaEmLoteNoBanco, AProvisaoDoAlunoPeloMotor)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status, FormulaDeCalculo) values ('T-LOTE', 'Turma', 'A', '2')"));
    for (int aluno : {9101, 9102, 9104}) {
        Sql(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno]) values ('T-LOTE', %1, 0)").arg(aluno));
        Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (%1, 'A%1', '11', 'S')").arg(aluno));
    }
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9101, 'T-LOTE', 'FA', 25)"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9102, 'T-LOTE', 'XX', 25)"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9104, 'T-LOTE', 'SI', 25)"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31'), ('P.FA', '32')"));
    testsupport::ContasNoPlanoDeTeste({"11", "31", "32"});
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    TOpcoesDaCobranca o;
    o.Turma = QStringLiteral("T-LOTE");
    o.MesFinal = m.DATAEMI;
    TOpcoesDaTurma t;
    t.Turma = QStringLiteral("T-LOTE");
    t.Formula = true;
    t.Provisao = true;
    t.CentroDeCusto = QStringLiteral("ADM");
    t.CategoriasDaProvisao = {{QString::fromUtf8("Bolsa família:"), QStringLiteral("P.FA")}, {QString::fromUtf8("Bolsa sindicato:"), {}}};
    AcompanhamentoDoLote a;
    const auto alunos = SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, QStringLiteral("T-LOTE"));
    const TResultadoDaCobranca r = GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, t, alunos, a);
    ASSERT_EQ(r.Gerados, 1) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(a.linhas.value(1), QString::fromUtf8("9102/0: Tipo de bolsa indefinido (XX) para o aluno nº 9102"));
    EXPECT_TRUE(a.linhas.value(2).startsWith(QString::fromUtf8("9104/0: Categoria não definida para \"Bolsa sindicato:\""))) << a.linhas.value(2).toStdString();
    const int numint = r.Documentos.value(0);
    EXPECT_EQ(Numeros(QStringLiteral("select VALORLCTO from DOCREC where NUMINT = %1").arg(numint)), std::vector<double>{75});
    db::Dataset l;
    l.setConnection(&ModuloDados->Empresa);
    l.setSql(QString::fromUtf8("select l.A02_D_C, l.A02_CODCTA, l.A02_VALOR, l.A02_HISTOR, l.CONTACC from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                               "where h.ChaveDocrec = %1 and h.Tipo = 'Provisão' order by l.A02_D_C desc, l.A02_CODCTA").arg(numint));
    l.open();
    QStringList linhas;
    for (l.first(); !l.eof(); l.next())
        linhas << QStringLiteral("%1 %2 %3 %4").arg(l.field(0).asString().trimmed(), l.field(1).asString().trimmed(),
                                                     QString::number(l.field(2).asFloat(), 'f', 2), l.field(3).asString().trimmed());
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("D 11 75.00 Provisão líquida mensal"), QStringLiteral("D 32 25.00 Bolsa FA concedida"),
                                   QString::fromUtf8("C 31 100.00 Crédito mensalidade do mês")}));
    // the refused charges left nothing
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE in (9102, 9104)")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where ChaveDocrec <> %1 and ChaveDocrec in (select NUMINT from DOCREC where Aluno is not null)").arg(numint)).toInt(), 0);
}

// Saved by the document editor, the student's charge passes its check of the provision entry:
// the entry balances to what the student owes plus the grant billed to no one (the editor's net
// value), not to the charge's value alone.
TEST_F(CobrancaEmLoteNoBanco, AProvisaoDoAlunoPelaGravacaoDoEditor)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status, FormulaDeCalculo) values ('T-LOTE', 'Turma', 'A', '2')"));
    Sql(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno]) values ('T-LOTE', 9101, 0)"));
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S')"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9101, 'T-LOTE', 'FA', 25)"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31'), ('P.FA', '32')"));
    testsupport::ContasNoPlanoDeTeste({"11", "31", "32"});
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    struct Volta {
        TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(nullptr);
        ~Volta()
        {
            DefinirPlanoDeContas(antes);
            sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N");
        }
    } volta;
    RegistrarPlanoDeContas();
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    struct PeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit PeloEditor(TEdicaoFatCadastro &x) : e(x) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } gravador(j);
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    TOpcoesDaCobranca o;
    o.Turma = QStringLiteral("T-LOTE");
    o.MesFinal = m.DATAEMI;
    TOpcoesDaTurma t;
    t.Turma = QStringLiteral("T-LOTE");
    t.Formula = true;
    t.Provisao = true;
    t.CentroDeCusto = QStringLiteral("ADM");
    t.CategoriasDaProvisao = {{QString::fromUtf8("Bolsa família:"), QStringLiteral("P.FA")}};
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, t,
                                                     SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, QStringLiteral("T-LOTE")), a, &gravador);
    ASSERT_EQ(r.Gerados, 1) << a.linhas.join(u'\n').toStdString();
    const int numint = r.Documentos.value(0);
    EXPECT_EQ(Linhas(QStringLiteral("select Aluno, VALORLCTO from DOCREC where NUMINT = %1").arg(numint)), QStringList{QStringLiteral("9101 75.00")});
    EXPECT_EQ(Linhas(QString::fromUtf8("select l.A02_D_C, l.A02_CODCTA, l.A02_HISTOR, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                       "where h.ChaveDocrec = %1 and h.Tipo = 'Provisão' order by l.A02_D_C desc, l.A02_CODCTA").arg(numint)),
              (QStringList{QString::fromUtf8("D 11 Provisão líquida mensal 75.00"), QStringLiteral("D 32 Bolsa FA concedida 25.00"),
                           QString::fromUtf8("C 31 Crédito mensalidade do mês 100.00")}));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from LCBA2Hdr where ChaveDocrec = %1").arg(numint)).toInt(), 1);
    // the next document the editor saves balances to its own value again
    EXPECT_DOUBLE_EQ(j.CalcularValorLiquido(), 75);
}

// A monitor is paid monthly: a payable to the student from the "Pagamento monitoria" group, with
// its category, the single cost centre and the batch's id, and no share of the tuition; a second
// run of the same class is refused payable by payable and leaves the payables as they were.
TEST_F(CobrancaEmLoteNoBanco, OPagamentoDaMonitoria)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status) values ('T-LOTE', 'Turma', 'A')"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno]) values ('T-LOTE', 9101, 0)"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9101, 'T-LOTE', 'MO', 200)"));
    TOpcoesDaCobranca o;
    o.Turma = QStringLiteral("T-LOTE");
    o.MesFinal = QDate(2026, 2, 1);
    TOpcoesDaTurma t;
    t.Turma = QStringLiteral("T-LOTE");
    t.CentroDeCusto = QStringLiteral("ADM");
    t.Monitoria = {QStringLiteral("PGM"), {}, QStringLiteral("Monitoria"), {}, QStringLiteral("4.1")};
    const auto alunos = SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, QStringLiteral("T-LOTE"));
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, Modelo(), o, t, alunos, a);
    EXPECT_EQ(r.Gerados, 4) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(Numeros(QString::fromUtf8("select VALORLCTO from DOCPAG where FORNECEDOR = 9101 and CODDOC = 'PGM' and [Cobrança] = %1 order by DATAVENC").arg(r.Registro)),
              (std::vector<double>{200, 200}));
    EXPECT_EQ(Data(QStringLiteral("select max(DATAVENC) from DOCPAG where FORNECEDOR = 9101 and CODDOC = 'PGM'")), QDate(2026, 2, 28));
    EXPECT_EQ(Numeros(QStringLiteral("select e.VALOR from DOCPAGEV e join DOCPAG d on d.NUMINT = e.NUMDOC where d.CODDOC = 'PGM' and e.CONTAEV = '4.1'")),
              (std::vector<double>{200, 200}));
    EXPECT_EQ(Numeros(QStringLiteral("select c.VALOR from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC where d.CODDOC = 'PGM' and c.CONTACC = 'ADM'")),
              (std::vector<double>{200, 200}));
    // the monitor's row is no share: the student pays the whole tuition
    EXPECT_EQ(Numeros(QStringLiteral("select VALORLCTO from DOCREC where CLIENTE = 9101 and Aluno = 9101 order by DATAVENC")), (std::vector<double>{100, 100}));
    const int primeiro = Valor(QStringLiteral("select min(NUMINT) from DOCPAG where CODDOC = 'PGM'")).toInt();
    AcompanhamentoDoLote b;
    const TResultadoDaCobranca s = GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, Modelo(), o, t, alunos, b);
    EXPECT_EQ(s.Gerados, 0);
    EXPECT_EQ(b.linhas.value(0), QStringLiteral("9101/0: ") + PagamentoJaGerado(primeiro));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where CODDOC = 'PGM'")).toInt(), 2);
}

// Without "Fixar classificação" each charge is classified as a document typed for its person:
// the register's category for the whole value and its cost centre, else the place's; a person
// whose register names no category gets none. With it, the template's lines on every charge.
TEST_F(CobrancaEmLoteNoBanco, AClassificacaoPeloCadastroOuFixada)
{
    Geral(QStringLiteral("update CADASTRO set CONTAEV = 'C.9', CONTACC = 'CC9' where NUMCAD = 9101"));
    Geral(QStringLiteral("update CADASTRO set CONTAEV = 'C.8', CONTACC = null where NUMCAD = 9102"));
    Sql(QStringLiteral("delete from LOCAL where LOCAL = 'L9'"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL, CONTACC) values ('L9', '001', 'LOC')"));
    TModeloDeCobranca m = Modelo();
    m.LOCAL = QStringLiteral("L9");
    m.VALORLCTO = 80;
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9102;9104");
    o.IgnorarClasse = true;
    o.MesFinal = m.DATAEMI;
    o.FixarClassificacao = false;
    const auto pessoas = SelecionarPessoas(ModuloDados->Geral, o);
    // "conta valor" of the charge's category rows, "centro categoria" of its cost-centre rows
    const auto linhas = [&](int cliente, const char *tabela) {
        const bool centros = QLatin1StringView(tabela) == u"DOCRECCC";
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select %1 from %2 x join DOCREC d on d.NUMINT = x.NUMDOC where d.CLIENTE = %3 and d.CODDOC = 'COB' order by 1")
                     .arg(centros ? QStringLiteral("x.CONTACC, x.CONTAEV") : QStringLiteral("x.CONTAEV, x.VALOR"), QString::fromLatin1(tabela))
                     .arg(cliente));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asString().trimmed() + u' ' +
                     (centros ? d.field(1).asString().trimmed() : QString::number(d.field(1).asFloat(), 'f', 2));
        return r;
    };
    AcompanhamentoDoLote a;
    ASSERT_EQ(GerarCobrancas(ModuloDados->Empresa, m, o, pessoas, a).Gerados, 3) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas(9101, "DOCRECEV"), QStringList{QStringLiteral("C.9 80.00")});
    EXPECT_EQ(linhas(9101, "DOCRECCC"), QStringList{QStringLiteral("CC9 C.9")});
    EXPECT_EQ(linhas(9102, "DOCRECCC"), QStringList{QStringLiteral("LOC C.8")});
    EXPECT_TRUE(linhas(9104, "DOCRECEV").isEmpty());
    EXPECT_TRUE(linhas(9104, "DOCRECCC").isEmpty());
    Sql(QStringLiteral("delete from DOCRECEV where NUMDOC in (select NUMINT from DOCREC where CODDOC = 'COB')"));
    Sql(QStringLiteral("delete from DOCRECCC where NUMDOC in (select NUMINT from DOCREC where CODDOC = 'COB')"));
    Sql(QStringLiteral("delete from DOCREC where CODDOC = 'COB'"));
    o.FixarClassificacao = true;
    AcompanhamentoDoLote b;
    ASSERT_EQ(GerarCobrancas(ModuloDados->Empresa, m, o, pessoas, b).Gerados, 3);
    for (int cliente : {9101, 9104})
        EXPECT_EQ(linhas(cliente, "DOCRECEV"),
                  (QStringList{QStringLiteral("3.1 48.00"), QStringLiteral("3.2 32.00")}));
}

// Where the company posts provisions every charge gets the entry a typed receivable gets, in
// the charge's own transaction: the customer's account against the categories, on the charge's
// date; a customer who posts no provisions keeps the header alone; a charge the check refuses
// leaves no entry.
TEST_F(CobrancaEmLoteNoBanco, AProvisaoDeCadaCobranca)
{
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S'), "
                          "(9102, 'B', '12', 'N'), (9104, 'C', '13', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31')"));
    testsupport::ContasNoPlanoDeTeste({"11", "12", "31"});
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    m.Centros = {{QStringLiteral("ADM"), {}, 100}};
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9102;9104");
    o.IgnorarClasse = true;
    o.MesFinal = QDate(2026, 2, 1);
    o.ContabilizarProvisao = true;
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, m, o, SelecionarPessoas(ModuloDados->Geral, o), a);
    // 13 is no account of the plan: that customer's charges are refused whole
    EXPECT_EQ(r.Gerados, 4) << a.linhas.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE = 9104")).toInt(), 0);
    const auto lancamento = [&](int numint) {
        db::Dataset l;
        l.setConnection(&ModuloDados->Empresa);
        l.setSql(QString::fromUtf8("select l.A02_D_C, l.A02_CODCTA, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                   "where h.ChaveDocrec = %1 and h.Tipo = 'Provisão' order by l.A02_D_C desc, l.A02_CODCTA").arg(numint));
        l.open();
        QStringList r;
        for (l.first(); !l.eof(); l.next())
            r << QStringLiteral("%1 %2 %3").arg(l.field(0).asString().trimmed(), l.field(1).asString().trimmed(), QString::number(l.field(2).asFloat(), 'f', 2));
        return r;
    };
    const int fevereiro = Valor(QStringLiteral("select max(NUMINT) from DOCREC where CLIENTE = 9101")).toInt();
    EXPECT_EQ(lancamento(fevereiro), (QStringList{QStringLiteral("D 11 100.00"), QStringLiteral("C 31 100.00")}));
    EXPECT_EQ(Data(QString::fromUtf8("select Data from LCBA2Hdr where ChaveDocrec = %1 and Tipo = 'Provisão'").arg(fevereiro)), QDate(2026, 2, 28));
    const int semProvisao = Valor(QStringLiteral("select max(NUMINT) from DOCREC where CLIENTE = 9102")).toInt();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from LCBA2Hdr where ChaveDocrec = %1 and Tipo = 'Provisão'").arg(semProvisao)).toInt(), 1);
    EXPECT_TRUE(lancamento(semProvisao).isEmpty());
}

// A provision's failing history template leaves the charge saved and is told with its number;
// a failing account rule refuses the charge with the rule's own error after the refusal. The
// summary counts both.
TEST_F(CobrancaEmLoteNoBanco, OsErrosDasRegrasDaProvisaoChegamAoOperador)
{
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S'), "
                          "(9102, 'B', '[Inexistente]', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31')"));
    Sql(QString::fromUtf8("update PEMPRESA set CtbHistoricoProRC = 'Histórico +'"));
    testsupport::ContasNoPlanoDeTeste({"11", "31"});
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    m.Centros = {{QStringLiteral("ADM"), {}, 100}};
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9102");
    o.IgnorarClasse = true;
    o.MesFinal = QDate(2026, 1, 1);
    o.ContabilizarProvisao = true;
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, m, o, SelecionarPessoas(ModuloDados->Geral, o), a);
    ASSERT_EQ(r.Gerados, 1) << a.linhas.join(u'\n').toStdString();
    ASSERT_EQ(r.Falhas, 1);
    EXPECT_EQ(r.ComErroNoLancamento, 1);
    const QString modelo = QString::fromUtf8("Expressão \"Histórico +\" não é válida");
    const int numint = r.Documentos.front();
    ASSERT_EQ(a.lancamento.size(), 1);
    EXPECT_TRUE(a.lancamento[0].startsWith(QStringLiteral("9101/0 nº %1: ").arg(numint))) << a.lancamento[0].toStdString();
    EXPECT_TRUE(a.lancamento[0].contains(modelo)) << a.lancamento[0].toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from LCBA2Hdr where ChaveDocrec = %1 and Tipo = 'Provisão'").arg(numint)).toInt(), 1);
    ASSERT_EQ(a.linhas.size(), 2);
    const QString recusa = a.linhas[1];
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("9102/0: "))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QString::fromUtf8("Expressão \"[Inexistente]\" não é válida"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(modelo)) << recusa.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE = 9102")).toInt(), 0);
    EXPECT_EQ(r.TextoDosErros(), QString::fromUtf8("Há erros, 1 documentos não foram gerados\n"
                                                   "Há erros na contabilização de 1 documentos gerados: corrija seus lançamentos"));
}

// The monitor's payable gets its provision entry too: its category against the student's
// supplier account.
TEST_F(CobrancaEmLoteNoBanco, AProvisaoDoPagamentoDaMonitoria)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status) values ('T-LOTE', 'Turma', 'A')"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno]) values ('T-LOTE', 9101, 0)"));
    Sql(QString::fromUtf8("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (9101, 'T-LOTE', 'MO', 200)"));
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S')"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '21', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31'), ('P.MON', '41')"));
    testsupport::ContasNoPlanoDeTeste({"11", "21", "31", "41"});
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    m.Centros = {{QStringLiteral("ADM"), {}, 100}};
    TOpcoesDaCobranca o;
    o.Turma = QStringLiteral("T-LOTE");
    o.MesFinal = m.DATAEMI;
    o.ContabilizarProvisao = true;
    TOpcoesDaTurma t;
    t.Turma = QStringLiteral("T-LOTE");
    t.CentroDeCusto = QStringLiteral("ADM");
    t.Monitoria = {QStringLiteral("PGM"), {}, QStringLiteral("Monitoria"), {}, QStringLiteral("P.MON")};
    AcompanhamentoDoLote a;
    const auto alunos = SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, QStringLiteral("T-LOTE"));
    ASSERT_EQ(GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, t, alunos, a).Gerados, 2) << a.linhas.join(u'\n').toStdString();
    const auto lados = [&](const char *chave, const char *tabela) {
        return Coluna(QString::fromUtf8("select rtrim(l.A02_D_C) + rtrim(l.A02_CODCTA) from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                        "where h.%1 = (select NUMINT from %2 where CODDOC in ('PGM', 'COB')) and h.Tipo = 'Provisão' "
                                        "order by l.A02_D_C desc")
                          .arg(QString::fromLatin1(chave), QString::fromLatin1(tabela)));
    };
    EXPECT_EQ(lados("ChaveDocpag", "DOCPAG"), (QStringList{QStringLiteral("D41"), QStringLiteral("C21")}));
    EXPECT_EQ(lados("ChaveDocrec", "DOCREC"), (QStringList{QStringLiteral("D11"), QStringLiteral("C31")}));

    // saved by the editors, the payable by the monitors' own payable editor, the same entries
    for (const auto &[lado, chave] : {std::pair{"DOCPAG", "ChaveDocpag"}, std::pair{"DOCREC", "ChaveDocrec"}}) {
        const QString documentos = QStringLiteral("select NUMINT from %1 where CODDOC in ('PGM', 'COB')").arg(QString::fromLatin1(lado));
        Sql(QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where %1 in (%2))").arg(QString::fromLatin1(chave), documentos));
        Sql(QStringLiteral("delete from LCBA2Hdr where %1 in (%2)").arg(QString::fromLatin1(chave), documentos));
        for (const char *linhas : {"EV", "CC"})
            Sql(QStringLiteral("delete from %1%2 where NUMDOC in (%3)").arg(QString::fromLatin1(lado), QString::fromLatin1(linhas), documentos));
        Sql(QStringLiteral("delete from %1 where CODDOC in ('PGM', 'COB')").arg(QString::fromLatin1(lado)));
    }
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    struct Volta {
        TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(nullptr);
        ~Volta()
        {
            DefinirPlanoDeContas(antes);
            sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N");
        }
    } volta;
    RegistrarPlanoDeContas();
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    struct PeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit PeloEditor(TEdicaoFatCadastro &x) : e(x) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } gravador(j);
    AcompanhamentoDoLote b;
    ASSERT_EQ(GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, t, alunos, b, &gravador).Gerados, 2) << b.linhas.join(u'\n').toStdString();
    EXPECT_EQ(lados("ChaveDocpag", "DOCPAG"), (QStringList{QStringLiteral("D41"), QStringLiteral("C21")}));
    EXPECT_EQ(lados("ChaveDocrec", "DOCREC"), (QStringList{QStringLiteral("D11"), QStringLiteral("C31")}));
    EXPECT_EQ(Linhas(QString::fromUtf8("select FORNECEDOR, SITPGTO, VALORLCTO from DOCPAG where CODDOC = 'PGM'")), QStringList{QStringLiteral("9101 P 200.00")});
}

// Where the company transfers between cost centres each charge carries the transfers: the
// template's, scaled to the charge, while its classification is kept; otherwise its person's
// cost centre spread by the apportionment code typed. Its provision entry moves them too.
TEST_F(CobrancaEmLoteNoBanco, AsTransferenciasEntreCentrosDeCustoEmCadaCobranca)
{
    Sql(QStringLiteral("delete from RatPorcentuais where [Código] = 'RL9'"));
    Sql(QString::fromUtf8("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values ('RL9', 'FAB', 30), ('RL9', 'VEN', 70)"));
    Geral(QStringLiteral("update CADASTRO set CONTAEV = 'P.MEN', CONTACC = 'ADM' where NUMCAD = 9102"));
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    m.Centros = {{QStringLiteral("ADM"), QStringLiteral("P.MEN"), 100}};
    m.Transferencias = {{QStringLiteral("ADM"), QStringLiteral("P.MEN"), QStringLiteral("Rateio da sede"),
                         {{QStringLiteral("VEN"), QStringLiteral("P.MEN"), 60}, {QStringLiteral("FAB"), QStringLiteral("P.MEN"), 40}}}};
    m.RateioDaTransferencia = QStringLiteral("RL9");
    const auto transferencias = [&](int numint) {
        return Linhas(QStringLiteral("select t.tipo, t.contacc as origem, d.CONTACC as destino, d.VALOR from DOCTRF t join doctrfds d on d.NUMINT = t.numint "
                                     "where t.chavedocrec = %1 order by d.CONTACC")
                          .arg(numint));
    };
    struct Caso {
        const char *nome;
        int pessoa;
        bool transferir, fixar;
        QStringList esperado;
    } casos[] = {
        {"the template's, kept", 9101, true, true, {QStringLiteral("P ADM FAB 40.00"), QStringLiteral("P ADM VEN 60.00")}},
        {"by the code, from the person's centre", 9102, true, false, {QStringLiteral("P ADM FAB 30.00"), QStringLiteral("P ADM VEN 70.00")}},
        {"the company transfers nothing", 9104, false, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TOpcoesDaCobranca o;
        o.Numeros = QString::number(c.pessoa);
        o.IgnorarClasse = true;
        o.MesFinal = QDate(2026, 2, 1);
        o.FixarClassificacao = c.fixar;
        o.Transferencia = c.transferir;
        AcompanhamentoDoLote a;
        const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, m, o, SelecionarPessoas(ModuloDados->Geral, o), a);
        ASSERT_EQ(r.Gerados, 2) << a.linhas.join(u'\n').toStdString();
        EXPECT_EQ(transferencias(r.Documentos[1]), c.esperado);
        // the transfer falls due with its charge
        if (c.transferir)
            EXPECT_EQ(Data(QStringLiteral("select datavenc from DOCTRF where chavedocrec = %1").arg(r.Documentos[1])), QDate(2026, 2, 28));
    }
    // the provision entry of a charge with its transfers
    {
        Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9106, 'F', '11', 'S')"));
        Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31')"));
        testsupport::ContasNoPlanoDeTeste({"11", "31"});
        TOpcoesDaCobranca o;
        o.Numeros = QStringLiteral("9106");
        o.IgnorarClasse = true;
        o.MesFinal = m.DATAEMI;
        o.FixarClassificacao = true;
        o.Transferencia = true;
        o.ContabilizarProvisao = true;
        AcompanhamentoDoLote a;
        const TResultadoDaCobranca r = GerarCobrancas(ModuloDados->Empresa, m, o, SelecionarPessoas(ModuloDados->Geral, o), a);
        ASSERT_EQ(r.Gerados, 1) << a.linhas.join(u'\n').toStdString();
        // the credit goes to the centres the charge is transferred to, not its own
        EXPECT_EQ(Linhas(QString::fromUtf8("select l.A02_D_C, l.A02_CODCTA, l.CONTACC, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                            "where h.ChaveDocrec = %1 and h.Tipo = 'Provisão' order by l.A02_D_C desc, l.A02_CODCTA, l.CONTACC")
                             .arg(r.Documentos[0])),
                  (QStringList{QStringLiteral("D 11 ADM 100.00"), QStringLiteral("C 31 FAB 40.00"), QStringLiteral("C 31 VEN 60.00")}));
    }
    // a failed charge leaves no transfer behind
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9105");
    o.IgnorarClasse = true;
    o.MesFinal = m.DATAEMI;
    o.FixarClassificacao = true;
    o.Transferencia = true;
    AcompanhamentoDoLote falha;
    falha.falharPessoa = 9105;
    falha.falharMes = 0;
    const int antes = Valor(QStringLiteral("select count(*) from doctrfds")).toInt();
    EXPECT_EQ(GerarCobrancas(ModuloDados->Empresa, m, o, SelecionarPessoas(ModuloDados->Geral, o), falha).Falhas, 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from doctrfds")).toInt(), antes);
}

// A note's customer withholding ISS: every note's save writes its own ISS payable, linked as a
// typed note's, due by the ISS rule from that note's emission; where the company posts provisions
// the note's entry is a typed service note's: the withheld ISS apart from the customer's debit,
// credited to the company's account of the ISS to collect.
TEST_F(CobrancaEmLoteNoBanco, OISSEAProvisaoDeCadaNota)
{
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S'), (9104, 'C', '11', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.SRV', '31'), ('P.ISS', '15')"));
    testsupport::ContasNoPlanoDeTeste({"11", "15", "16", "31"});
    const OpcoesDoISS iss("9110", "P.ISS");
    ASSERT_TRUE(iss.ok);
    // the company's account of the ISS to collect, which a typed note's entry credits
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ISSaRecolher", "16"));
    // the editor holds the entry to the plan in force, as the program runs it
    struct Volta {
        TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(nullptr);
        ~Volta()
        {
            DefinirPlanoDeContas(antes);
            sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N");
            sf_teste::DefinirParametroDaEmpresa("ISSaRecolher", nullptr);
        }
    } volta;
    RegistrarPlanoDeContas();
    TModeloDeNota n;
    n.Modelo = Modelo();
    n.Modelo.CODDOC = QStringLiteral("NFS");
    n.Modelo.DATAEMI = QDate(2026, 1, 5);
    n.Modelo.DATAVENC = QDate(2026, 1, 10);
    n.Modelo.VALORLCTO = 90;
    n.Modelo.Categorias = {{QStringLiteral("P.SRV"), {}, 90}};
    n.Modelo.Centros = {{QStringLiteral("ADM"), {}, 90}};
    n.Itens = {{901, 3, 30}};
    n.ISS = {4.5, 9110, QStringLiteral("ISS"), QStringLiteral("ISS retido"), QStringLiteral("P.ISS")};
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101");
    o.IgnorarClasse = true;
    o.MesFinal = QDate(2026, 2, 1);
    o.FixarClassificacao = true;
    NotasPeloEditor editor;
    ASSERT_FALSE(editor.janela.NaoInicializado());
    AcompanhamentoDoLote a;
    const TResultadoDaCobranca r = GerarNotasDeServico(ModuloDados->Empresa, n, o, SelecionarPessoas(ModuloDados->Geral, o), a, editor);
    ASSERT_EQ(r.Gerados, 2) << a.linhas.join(u'\n').toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int nota = r.Documentos[i];
        EXPECT_EQ(Coluna(QStringLiteral("select rtrim(Tipo) + ' ' + cast(FORNECEDOR as varchar(10)) + ' ' + rtrim(SITPGTO) from DOCPAG "
                                        "where DespesaRec = %1").arg(nota)),
                  QStringList{QStringLiteral("ISS 9110 P")});
        EXPECT_EQ(Numeros(QStringLiteral("select VALORLCTO from DOCPAG where DespesaRec = %1").arg(nota)), std::vector<double>{4.5});
        const QDate emissao = QDate(2026, 1 + i, 5);
        const QDate vencimento = Data(QStringLiteral("select DATAVENC from DOCPAG where DespesaRec = %1").arg(nota));
        EXPECT_EQ(vencimento, VencimentoDoISS(emissao));
        EXPECT_EQ(vencimento.month(), emissao.month() + 1);
        EXPECT_GE(vencimento.day(), 5);
        EXPECT_EQ(Coluna(QStringLiteral("select rtrim(e.CONTAEV) from DOCPAGEV e join DOCPAG p on p.NUMINT = e.NUMDOC where p.DespesaRec = %1")
                             .arg(nota)),
                  QStringList{QStringLiteral("P.ISS")});
        EXPECT_EQ(Linhas(QString::fromUtf8("select l.A02_D_C, l.A02_CODCTA, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                            "where h.ChaveDocrec = %1 and h.Tipo = 'Provisão' order by l.A02_D_C desc, l.A02_CODCTA")
                             .arg(nota)),
                  (QStringList{QStringLiteral("D 11 85.50"), QStringLiteral("D 15 4.50"), QStringLiteral("C 16 4.50"), QStringLiteral("C 31 85.50")}));
    }
    // without ISS the notes withhold nothing
    n.ISS = {};
    o.Numeros = QStringLiteral("9104");
    AcompanhamentoDoLote b;
    const TResultadoDaCobranca sem = GerarNotasDeServico(ModuloDados->Empresa, n, o, SelecionarPessoas(ModuloDados->Geral, o), b, editor);
    ASSERT_EQ(sem.Gerados, 2) << b.linhas.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where DespesaRec in (%1, %2)").arg(sem.Documentos[0]).arg(sem.Documentos[1])).toInt(), 0);
}

// An enrolment is the plain receivable its own editor makes: its provision entry, through the
// posting engine in its transaction, debits the person charged and credits the enrolment's
// category, the organisation's share and the student's rest each on its own document.
TEST_F(CobrancaEmLoteNoBanco, AProvisaoDaMatricula)
{
    Sql(QStringLiteral("delete from OutrasBolsas where Turma = 'T-LOTE'"));
    Sql(QStringLiteral("delete from AlunosDaTurma where Turma = 'T-LOTE'"));
    Sql(QString::fromUtf8("delete from Turma where [Código] = 'T-LOTE'"));
    Sql(QString::fromUtf8("insert into Turma ([Código], [Descrição], Status) values ('T-LOTE', 'Turma', 'A')"));
    Sql(QString::fromUtf8("insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno], [Valor Empresa], [Organização], TipoDeBolsa, "
                          "ValorDaMatricula, OrgRespMatricula) values ('T-LOTE', 9101, 0, 30, 9105, 'BE', 100, 'S')"));
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (9101, 'A', '11', 'S'), "
                          "(9105, 'E', '12', 'S')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('P.MEN', '31'), ('P.MAT', '51')"));
    testsupport::ContasNoPlanoDeTeste({"11", "12", "31", "51"});
    TModeloDeCobranca m = Modelo();
    m.Categorias = {{QStringLiteral("P.MEN"), {}, 100}};
    m.Centros = {{QStringLiteral("ADM"), {}, 100}};
    TOpcoesDaCobranca o;
    o.Turma = QStringLiteral("T-LOTE");
    o.MesFinal = m.DATAEMI;
    o.FixarClassificacao = true;
    o.ContabilizarProvisao = true;
    TOpcoesDaTurma t;
    t.Turma = QStringLiteral("T-LOTE");
    t.GerarMatricula = true;
    t.CentroDeCusto = QStringLiteral("ADM");
    t.Matricula = {QStringLiteral("MAT"), {}, QString::fromUtf8("Matrícula"), {}, QStringLiteral("P.MAT")};
    AcompanhamentoDoLote a;
    const auto alunos = SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, QStringLiteral("T-LOTE"));
    ASSERT_EQ(GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, t, alunos, a).Falhas, 0) << a.linhas.join(u'\n').toStdString();
    const auto lancamento = [&](int cliente) {
        return Linhas(QString::fromUtf8("select l.A02_D_C, l.A02_CODCTA, l.A02_VALOR from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                        "where h.ChaveDocrec = (select NUMINT from DOCREC where CODDOC = 'MAT' and CLIENTE = %1) "
                                        "and h.Tipo = 'Provisão' order by l.A02_D_C desc")
                          .arg(cliente));
    };
    EXPECT_EQ(lancamento(9105), (QStringList{QStringLiteral("D 12 30.00"), QStringLiteral("C 51 30.00")}));
    EXPECT_EQ(lancamento(9101), (QStringList{QStringLiteral("D 11 70.00"), QStringLiteral("C 51 70.00")}));

    // saved by the editors, each enrolment by the enrolments' own receivable editor, the entries
    // are those its save builds, the same
    const QString daTurma = QStringLiteral("select NUMINT from DOCREC where Aluno = 9101");
    Sql(QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocrec in (%1))").arg(daTurma));
    Sql(QStringLiteral("delete from LCBA2Hdr where ChaveDocrec in (%1)").arg(daTurma));
    for (const char *tabela : {"DOCRECEV", "DOCRECCC"})
        Sql(QStringLiteral("delete from %1 where NUMDOC in (%2)").arg(QString::fromLatin1(tabela), daTurma));
    Sql(QStringLiteral("delete from DOCREC where Aluno = 9101"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    struct Volta {
        TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(nullptr);
        ~Volta()
        {
            DefinirPlanoDeContas(antes);
            sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "N");
        }
    } volta;
    RegistrarPlanoDeContas();
    TEdicaoFatCadastro j(nullptr, true);
    ASSERT_FALSE(j.NaoInicializado());
    struct PeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit PeloEditor(TEdicaoFatCadastro &x) : e(x) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } gravador(j);
    AcompanhamentoDoLote b;
    ASSERT_EQ(GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, t, alunos, b, &gravador).Falhas, 0) << b.linhas.join(u'\n').toStdString();
    EXPECT_EQ(lancamento(9105), (QStringList{QStringLiteral("D 12 30.00"), QStringLiteral("C 51 30.00")}));
    EXPECT_EQ(lancamento(9101), (QStringList{QStringLiteral("D 11 70.00"), QStringLiteral("C 51 70.00")}));
    EXPECT_EQ(Linhas(QStringLiteral("select CLIENTE, Aluno, VALORLCTO from DOCREC where CODDOC = 'MAT' order by CLIENTE")),
              (QStringList{QStringLiteral("9101 9101 70.00"), QStringLiteral("9105 9101 30.00")}));
}

TEST_F(CobrancaEmLoteNoBanco, AJanelaDeFaturamentoDeServico)
{
    // the company's ISS options, which every note's withholding payable takes
    for (const auto &[coluna, valor] : {std::pair{"ForISS", "9110"}, {"DocISS", "ISS"}, {"CatISSVenda", "3.3"}})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    struct VoltaISS {
        ~VoltaISS()
        {
            for (const char *coluna : {"ForISS", "DocISS", "CatISSVenda"})
                sf_teste::DefinirParametroDaEmpresa(coluna, nullptr);
        }
    } voltaISS;
    // each note is classified by its customer's register, as the editor's save asks
    Geral(QStringLiteral("update CADASTRO set CONTAEV = '3.1', CONTACC = 'ADM' where NUMCAD in (9101, 9102)"));
    TEdicaoFatSVCadastro j(nullptr);
    ASSERT_FALSE(j.NaoInicializado());
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Faturamento de serviço"));
    EXPECT_EQ(j.edtMesfin->date(), ModuloDados->ObterDataServidor().addMonths(12));
    EXPECT_FALSE(j.cbxFixarEmissao->isVisibleTo(&j));
    // its items bill no order and no requisition
    ASSERT_NE(j.GradeDeItens(), nullptr);
    for (const QString &coluna : j.GradeDeItens()->selected())
        EXPECT_FALSE(coluna.startsWith(QStringLiteral("PEDIDO\t")) || coluna.startsWith(QStringLiteral("NumRequisicao\t"))) << coluna.toStdString();
    EXPECT_TRUE(j.GradeDeItens()->isVisibleTo(&j));
    EXPECT_FALSE(j.lblPedido->isVisibleTo(&j));
    const auto por = [&j](const char *campo, const QVariant &v) {
        if (!j.TabelaEdicao.isEditing())
            j.TabelaEdicao.edit();
        j.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por("CODDOC", QStringLiteral("NFS"));
    por("LOCAL", QStringLiteral("001"));
    por("HISTORICO", QString::fromUtf8("Manutenção mensal"));
    por("DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por("DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    por("VALORLCTO", 90);
    db::Dataset *itens = j.ItensDoDocumento();
    ASSERT_NE(itens, nullptr);
    if (!itens->isActive())
        itens->open();
    // the item as every program writes one: the document's totals follow it
    j.AlterarItemDoDocumento(true, [](db::Dataset &i) {
        i.fieldByName(QStringLiteral("NUMREF")).setValue(901);
        i.fieldByName(QStringLiteral("QTDE")).setValue(3);
        i.fieldByName(QStringLiteral("VALOR")).setValue(30);
    });
    // the ISS the customer withholds, as the editor's withholding row holds it
    db::Dataset *iss = j.Conjunto(QStringLiteral("qryISS"));
    ASSERT_NE(iss, nullptr);
    if (!iss->isActive())
        iss->open();
    iss->append();
    iss->fieldByName(QStringLiteral("VALORLCTO")).setValue(2.7);
    iss->fieldByName(QStringLiteral("FORNECEDOR")).setValue(9110);
    iss->post();
    EXPECT_DOUBLE_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 90);
    j.edtMesfin->setDate(QDate(2026, 2, 1));
    j.cbxIgnorarClasse->setChecked(true);
    j.edtCobrancaCadastro->setText(QStringLiteral("9101:9102"));
    j.btnAplicar->click();
    ASSERT_NE(j.Evolucao(), nullptr) << presenter.texts().join(u'\n').toStdString();
    TEvolucaoGeracaoCobranca *e = j.Evolucao();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Geração concluída"));
    EXPECT_EQ(e->lblFase->text(), QString::fromUtf8("Foram geradas 4 notas de serviço")) << e->lstDocs->topLevelItem(1)->text(0).toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCREC where Tipo = 'Nota de serviço' and CODDOC = 'NFS'")).toInt(), 4);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT where d.CODDOC = 'NFS' and i.NUMREF = 901")).toInt(), 4);
    // each note saved by the editor's save: its ISS payable linked as a typed note's is, due by
    // the ISS rule from that note's own emission
    EXPECT_EQ(Linhas(QStringLiteral("select d.CLIENTE, p.VALORLCTO from DOCPAG p join DOCREC d on d.NUMINT = p.DespesaRec "
                                    "where d.CODDOC = 'NFS' and p.Tipo = 'ISS' and p.FORNECEDOR = 9110 order by d.NUMINT")),
              (QStringList{QStringLiteral("9101 2.70"), QStringLiteral("9101 2.70"), QStringLiteral("9102 2.70"), QStringLiteral("9102 2.70")}));
    for (double nota : Numeros(QStringLiteral("select NUMINT from DOCREC where CODDOC = 'NFS' order by NUMINT")))
        EXPECT_EQ(Data(QStringLiteral("select DATAVENC from DOCPAG where Tipo = 'ISS' and DespesaRec = %1").arg(int(nota))),
                  VencimentoDoISS(Data(QStringLiteral("select DATAEMI from DOCREC where NUMINT = %1").arg(int(nota)))))
            << nota;
    EXPECT_EQ(Numeros(QStringLiteral("select VALORLCTO from DOCREC where CODDOC = 'NFS' order by NUMINT")), (std::vector<double>{90, 90, 90, 90}));
    // the window shows the run's first note, as saved
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(),
              Valor(QStringLiteral("select min(NUMINT) from DOCREC where CODDOC = 'NFS'")).toInt());
    // the window stays for another template, "Gerar" off until "Limpar"
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    j.btnIncluir->click();
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    e->close();
}

// A note that fails inside its save, after the editor wrote its rows, rolls back alone: its items,
// instalments and ISS payable with it; the run goes on and the notes saved before stay whole.
TEST_F(CobrancaEmLoteNoBanco, UmaNotaQueFalhaNaGravacaoDoEditorDesfazSoEla)
{
    // the company's ISS options, which every note's withholding payable takes
    for (const auto &[coluna, valor] : {std::pair{"ForISS", "9110"}, {"DocISS", "ISS"}, {"CatISSVenda", "3.3"}})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    struct VoltaISS {
        ~VoltaISS()
        {
            for (const char *coluna : {"ForISS", "DocISS", "CatISSVenda"})
                sf_teste::DefinirParametroDaEmpresa(coluna, nullptr);
        }
    } voltaISS;
    // each note is classified by its customer's register, as the editor's save asks
    Geral(QStringLiteral("update CADASTRO set CONTAEV = '3.1', CONTACC = 'ADM' where NUMCAD in (9101, 9102)"));
    TEdicaoFatSVCadastro j(nullptr);
    ASSERT_FALSE(j.NaoInicializado());
    const auto por = [&j](const char *campo, const QVariant &v) {
        if (!j.TabelaEdicao.isEditing())
            j.TabelaEdicao.edit();
        j.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    };
    por("CODDOC", QStringLiteral("NFS"));
    por("LOCAL", QStringLiteral("001"));
    por("HISTORICO", QString::fromUtf8("Manutenção mensal"));
    por("DATAEMI", QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    por("DATAVENC", QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
    por("VALORLCTO", 90);
    db::Dataset *itens = j.ItensDoDocumento();
    ASSERT_NE(itens, nullptr);
    if (!itens->isActive())
        itens->open();
    j.AlterarItemDoDocumento(true, [](db::Dataset &i) {
        i.fieldByName(QStringLiteral("NUMREF")).setValue(901);
        i.fieldByName(QStringLiteral("QTDE")).setValue(3);
        i.fieldByName(QStringLiteral("VALOR")).setValue(30);
    });
    // a template without ISS of its own: the notes' value is the template's, not its items' added
    // to the dropped template's
    TModeloDeNota n = j.ModeloDaNota();
    n.ISS = {2.7, 9110, {}, QStringLiteral("ISS retido"), {}};
    struct PeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit PeloEditor(TEdicaoFatCadastro &x) : e(x) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } gravador(j);
    TOpcoesDaCobranca o;
    o.Numeros = QStringLiteral("9101;9102");
    o.IgnorarClasse = true;
    o.FixarClassificacao = false;
    o.MesFinal = QDate(2026, 2, 1);
    AcompanhamentoDoLote a;
    a.falharPessoa = 9101;
    a.falharMes = 0;
    const TResultadoDaCobranca r = GerarNotasDeServico(ModuloDados->Empresa, n, o, SelecionarPessoas(ModuloDados->Geral, o), a, gravador);
    EXPECT_EQ(r.Gerados, 3) << a.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(a.linhas.contains(QStringLiteral("9101/0: falha injetada"))) << a.linhas.join(u'\n').toStdString();
    // the failed first month is missing; the months move from the template's dates all the same
    EXPECT_EQ(Linhas(QStringLiteral("select CLIENTE, count(*) from DOCREC where CODDOC = 'NFS' group by CLIENTE order by CLIENTE")),
              (QStringList{QStringLiteral("9101 1.00"), QStringLiteral("9102 2.00")}));
    EXPECT_EQ(Data(QStringLiteral("select DATAEMI from DOCREC where CODDOC = 'NFS' and CLIENTE = 9101")), QDate(2026, 2, 10));
    EXPECT_EQ(Data(QStringLiteral("select DATAVENC from DOCREC where CODDOC = 'NFS' and CLIENTE = 9101")), n.Modelo.DATAVENC.addMonths(1));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCREC where CODDOC = 'NFS' and Tipo = 'Nota de serviço'")).toInt(), 3);
    for (const char *orfas : {"DOCRECIT i where not exists (select 1 from DOCREC d where d.NUMINT = i.NUMINT)",
                              "DOCRECVC i where not exists (select 1 from DOCREC d where d.NUMINT = i.NUMINT)",
                              "DOCPAG p where p.Tipo = 'ISS' and not exists (select 1 from DOCREC d where d.NUMINT = p.DespesaRec)"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(orfas)).toInt(), 0) << orfas;
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT where d.CODDOC = 'NFS' and i.NUMREF = 901")).toInt(), 3);
    EXPECT_EQ(Numeros(QStringLiteral("select VALORLCTO from DOCREC where CODDOC = 'NFS' order by NUMINT")), (std::vector<double>{90, 90, 90}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG p join DOCREC d on d.NUMINT = p.DespesaRec where d.CODDOC = 'NFS' and p.Tipo = 'ISS'")).toInt(), 3);
    // the editor shows the first note saved: the failed one was never saved
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), r.Documentos.front());
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date(), QDate(2026, 2, 10));
}

} // namespace faturas_teste
