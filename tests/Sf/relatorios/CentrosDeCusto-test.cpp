// One cost centre's month on a real company: sales with their items' cost, a payable split over
// two cost centres, an output document, a cancelled payable, a transfer to another cost centre,
// and movements at midnight after the period. The management, checking and movement reports,
// the statement and the kept balance each equal what the test sums of the fixture.
#include "Sf/relatorios/CentrosDeCusto.h"
#include "Sf/relatorios/EdicaoSaldoCentroCusto.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/ExportacaoDeTexto.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <map>

using namespace sf;
using testsupport::textos;

namespace centros_de_custo_teste {

QDateTime D(int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(2026, m, d), QTime(h, min)); }

void Executar(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores[i]);
    q.execSQL();
}

struct Documento {
    bool receber;
    int numint;
    const char *tipo;
    QDateTime emissao;
    double valor;
    const char *situacao;
    QDateTime pagamento;
    std::vector<std::tuple<const char *, const char *, double>> centros; // cost centre, category, value
};

const std::vector<Documento> kDocumentos{
    {true, 5001, "Venda", D(3, 10), 1000, "Q", D(3, 31, 23, 30), {{"01", "101", 1000}}},
    {true, 5002, "Saída", D(3, 20), 80, "P", {}, {{"01", "302", 80}}},
    {true, 5003, "Comum", D(3, 12), 200, "P", {}, {{"01", "101", 200}}},
    {true, 5004, "Saída", D(4, 1), 40, "P", {}, {{"01", "302", 40}}},
    {true, 5005, "Venda", D(4, 1), 10, "P", {}, {{"01", "101", 10}}},
    {true, 5006, "Venda", D(3, 31, 23), 30, "P", {}, {{"01", "101", 30}}},
    {true, 5007, "Comum", D(2, 1), 150, "Q", D(2, 10), {{"01", "101", 150}}},
    {false, 5101, "Comum", D(3, 31, 18), 400, "Q", D(3, 15), {{"01", "201", 300}, {"02", "201", 100}}},
    {false, 5102, "Comum", D(4, 1), 50, "Q", D(4, 1), {{"01", "201", 50}}},
    {false, 5103, "Comum", D(3, 5), 70, "C", {}, {{"01", "201", 70}}},
};

// items of the sales (exits) and of one purchase (entry), all booked to '01'
struct Item {
    bool entrada;
    int numint, produto;
    double qtde, valor;
};
const std::vector<Item> kItens{
    {false, 5001, 1, 10, 100}, {false, 5001, 2, 5, 20}, {false, 5001, 3, 1, 50}, {false, 5005, 1, 1, 100},
    {false, 5006, 1, 2, 15},   {true, 5104, 1, 20, 4},
};
const std::map<int, double> kCustoMedio{{1, 4}, {2, 3}, {3, 5}};

class CentrosDeCustoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        e.execute(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, SALDO) values ('01', 'Obra', 1000), ('02', 'Loja', 0)"));
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('201', 'Pessoal'), "
                                    "('301', 'Custo da mercadoria'), ('302', 'Consumo'), ('303', 'Custo do grupo')"));
        e.execute(QString::fromUtf8("insert into TIPREF (TIPREF, DESCTIPO, CategoriadeCusto) values ('A', 'Materiais', '303'), ('B', 'Outros', null)"));
        e.execute(QString::fromUtf8("insert into REF (Numref, Ident, TipRef, Unidade, CategoriadeCusto) values (1, 'Cimento', 'A', 'SC', '301'), "
                                    "(2, 'Areia', 'A', 'M3', null), (3, 'Brita', 'B', 'M3', null)"));
        for (const auto &[produto, custo] : kCustoMedio)
            Executar(e, QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('L1', :P0, :P1, 100, :P2)"),
                     {produto, D(1, 1), custo});
        for (const Documento &d : kDocumentos) {
            const QString t = d.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            Executar(e,
                     QStringLiteral("insert into %1 (NUMINT, Tipo, %2, CODDOC, NUMDOC, HISTORICO, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, "
                                    "VALORPAGO, TIPMOV, %3, LOCAL) values (:P0, :P1, 7, 'NF', :P2, :P3, :P4, :P4, :P5, :P6, :P7, :P8, :P9, :P4, 'L1')")
                         .arg(t, d.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"),
                              d.receber ? QStringLiteral("DATSAI") : QStringLiteral("DATENT")),
                     {d.numint, QString::fromUtf8(d.tipo), QStringLiteral("  %1").arg(d.numint), QStringLiteral("Documento %1").arg(d.numint),
                      d.emissao, d.valor, QString::fromLatin1(d.situacao), d.pagamento.isValid() ? QVariant(d.pagamento) : QVariant(),
                      d.pagamento.isValid() ? QVariant(d.valor) : QVariant(), d.receber ? QStringLiteral("S") : QStringLiteral("E")});
            for (const auto &[centro, categoria, valor] : d.centros)
                Executar(e, QStringLiteral("insert into %1CC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:P0, :P1, :P2, :P3)").arg(t),
                         {d.numint, QString::fromLatin1(centro), QString::fromLatin1(categoria), valor});
        }
        Executar(e, QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATENT, DATAVENC, VALOR, SITPGTO, TIPMOV, LOCAL) "
                                   "values (5104, 'Compra', 7, 'NF', '5104', :P0, :P0, :P0, 80, 'P', 'E', 'L1')"),
                 {D(3, 2)});
        for (const Item &i : kItens)
            Executar(e, QStringLiteral("insert into %1IT (NUMINT, NUMREF, QTDE, VALOR, CentroCustoIT) values (:P0, :P1, :P2, :P3, '01')")
                            .arg(i.entrada ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC")),
                     {i.numint, i.produto, i.qtde, i.valor});
        Executar(e, QString::fromUtf8("insert into DOCTRF (numint, tipo, contacc, historico, datavenc, sitpgto) values (1, 'Transferência', '01', "
                                      "'Transferência', :P0, 'P')"),
                 {D(3, 20)});
        e.execute(QStringLiteral("insert into doctrfds (NUMINT, CONTACC, CONTAEV, VALOR) values (1, '02', '201', 100)"));
    }

    void TearDown() override
    {
        const bool noServidor = NoPostgres();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }
    QString login;

    // An ordinary operator's own connection, on a login of its own.
    std::unique_ptr<db::Connection> OutraEstacao()
    {
        login = QStringLiteral("saldocc_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        auto outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        return outra;
    }

    static QString LoginDaConexao(db::Connection &c)
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select suser_sname()"));
        q.open();
        return q.field(0).asString();
    }
    // The audit rows of a cost centre, in order: before|after|date aimed at|balance there|login.
    static QStringList AlteracoesDoSaldo(const QString &centro)
    {
        db::Dataset a;
        a.setConnection(&ModuloDados->Empresa);
        a.setSql(QStringLiteral("select SaldoAnterior, SaldoNovo, DataDoSaldo, SaldoNaData, Operador, Momento from SaldoCentroCustoAlteracao "
                                "where CONTACC = :C order by ID"));
        a.paramByName(QStringLiteral("C")).setValue(centro);
        a.open();
        QStringList r;
        for (; !a.eof(); a.next()) {
            EXPECT_FALSE(a.field(5).isNull());
            const auto numero = [&](int i) { return a.field(i).isNull() ? QStringLiteral("-") : QString::number(a.field(i).asFloat()); };
            r << QStringList{numero(0), numero(1),
                             a.field(2).isNull() ? QStringLiteral("-") : a.field(2).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                             numero(3), a.field(4).asString()}
                     .join(u'|');
        }
        return r;
    }

    static std::vector<QVariantList> Ler(const QString &sql, const QDate &de, const QDate &ate, const QString &centro, const QStringList &colunas)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString(sql).replace(QStringLiteral("/*WHERE*/"), QString()));
        PassarParametrosDoCentroDeCusto(q, de, ate, centro);
        q.open();
        std::vector<QVariantList> r;
        for (; !q.eof(); q.next()) {
            QVariantList l;
            for (const QString &c : colunas)
                l << q.fieldByName(c).value();
            r.push_back(l);
        }
        return r;
    }

    // what the fixture gives '01' in March, by kind and category
    static std::map<std::pair<QString, QString>, double> Esperado()
    {
        std::map<std::pair<QString, QString>, double> r;
        const QDate de(2026, 3, 1), ate(2026, 3, 31);
        const auto noPeriodo = [&](const QDateTime &t) { return t.date() >= de && t.date() <= ate; };
        for (const Documento &d : kDocumentos) {
            if (!noPeriodo(d.emissao) || QLatin1String(d.situacao) == u"C")
                continue;
            for (const auto &[centro, categoria, valor] : d.centros) {
                if (QLatin1String(centro) != u"01")
                    continue;
                if (QString::fromUtf8(d.tipo) == QString::fromUtf8("Saída"))
                    r[{QStringLiteral("DESPESAS"), QString::fromLatin1(categoria)}] -= valor;
                else
                    r[{d.receber ? QStringLiteral("RECEITAS") : QStringLiteral("DESPESAS"), QString::fromLatin1(categoria)}] +=
                        d.receber ? valor : -valor;
            }
        }
        // the cost of the goods sold by the product's category, else its group's; none: left out
        const std::map<int, QString> categorias{{1, QStringLiteral("301")}, {2, QStringLiteral("303")}};
        for (const Item &i : kItens) {
            const auto doc = std::find_if(kDocumentos.begin(), kDocumentos.end(), [&](const Documento &d) { return d.numint == i.numint; });
            if (i.entrada || doc == kDocumentos.end() || QLatin1String(doc->tipo) != u"Venda" || !noPeriodo(doc->emissao) || !categorias.count(i.produto))
                continue;
            r[{QStringLiteral("DESPESAS"), categorias.at(i.produto)}] -= i.qtde * kCustoMedio.at(i.produto);
        }
        return r;
    }
};

// Revenues and expenses by category: a receivable at 23h of the final day counts, midnight after
// does not, a cancelled payable and output documents of the next day neither; a payable over two
// cost centres gives '01' its share; the cost of goods sold by the product's category or its
// group's, a product with neither left out. The checking lines sum to the same totals.
TEST_F(CentrosDeCustoNoBanco, GerencialIgualAsSomas)
{
    if (!ModuloDados)
        return;
    const QDate de(2026, 3, 1), ate(2026, 3, 31);
    const auto esperado = Esperado();
    EXPECT_NEAR((esperado.at({QStringLiteral("RECEITAS"), QStringLiteral("101")})), 1230, 0.001);
    EXPECT_NEAR((esperado.at({QStringLiteral("DESPESAS"), QStringLiteral("301")})), -48, 0.001);
    EXPECT_EQ(esperado.size(), 5u);
    const auto linhas = Ler(SqlDoCentroDeCusto(TRelatorioDoCentro::Gerencial), de, ate, QStringLiteral("01"),
                            {QStringLiteral("Tipo"), QStringLiteral("Categoria"), QStringLiteral("Valor")});
    ASSERT_EQ(linhas.size(), esperado.size());
    EXPECT_EQ(linhas.front().value(0).toString(), QStringLiteral("RECEITAS"));
    for (const QVariantList &l : linhas)
        EXPECT_NEAR(l.value(2).toDouble(), esperado.at({l.value(0).toString(), l.value(1).toString()}), 0.001)
            << l.value(1).toString().toStdString();

    std::map<std::pair<QString, QString>, double> conferencia;
    const auto detalhes = Ler(SqlDoCentroDeCusto(TRelatorioDoCentro::Conferencia), de, ate, QStringLiteral("01"),
                              {QStringLiteral("Tipo"), QStringLiteral("Categoria"), QStringLiteral("Valor"), QStringLiteral("Documento"),
                               QStringLiteral("Historico"), QStringLiteral("CentrodeCusto")});
    for (const QVariantList &l : detalhes) {
        conferencia[{l.value(0).toString(), l.value(1).toString()}] += l.value(2).toDouble();
        EXPECT_EQ(l.value(5).toString(), QStringLiteral("01"));
    }
    ASSERT_EQ(conferencia.size(), esperado.size());
    for (const auto &[chave, valor] : esperado)
        EXPECT_NEAR(conferencia.at(chave), valor, 0.001) << chave.second.toStdString();
    const auto venda = std::find_if(detalhes.begin(), detalhes.end(), [](const QVariantList &l) { return l.value(2).toDouble() == 1000; });
    ASSERT_NE(venda, detalhes.end());
    EXPECT_EQ(venda->value(3).toString(), QStringLiteral("NF - 5001"));
    EXPECT_EQ(venda->value(4).toString(), QStringLiteral("Documento 5001"));
    EXPECT_EQ(std::count_if(detalhes.begin(), detalhes.end(),
                            [](const QVariantList &l) { return l.value(4).toString() == u"Custo sobre mercadoria vendida"; }),
              3);
    // an empty cost centre is an empty report
    EXPECT_TRUE(Ler(SqlDoCentroDeCusto(TRelatorioDoCentro::Gerencial), de, ate, QString(), {QStringLiteral("Valor")}).empty());

    // the window's closing footer: revenues, expenses and their sum
    TGerencialPorCentrodeCusto janela;
    janela.edtDataInicial->setDate(de);
    janela.edtDataFinal->setDate(ate);
    janela.edtCentrodeCusto->setText(QStringLiteral("01"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totReceitas")).join(u'|').remove(u'.'), QStringLiteral("1230,00"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totDespesas")).join(u'|').remove(u'.'), QStringLiteral("-443,00"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totTotal")).join(u'|').remove(u'.'), QStringLiteral("787,00"));
}

// The stock items of '01' in March: the entry and the exits of the period, the exit at midnight
// after left out; an exit's total is its cost at the place's average cost.
TEST_F(CentrosDeCustoNoBanco, MovimentacaoIgualAsSomas)
{
    if (!ModuloDados)
        return;
    const auto linhas = Ler(SqlDoCentroDeCusto(TRelatorioDoCentro::Movimento), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("01"),
                            {QStringLiteral("Numref"), QStringLiteral("Interno"), QStringLiteral("total"), QStringLiteral("Total Saida"),
                             QStringLiteral("Descrição Centro de custo")});
    double total = 0, saida = 0, esperadoTotal = 0, esperadoSaida = 0;
    for (const Item &i : kItens) {
        if (i.numint == 5005)
            continue;
        esperadoTotal += i.entrada ? i.qtde * i.valor : i.qtde * kCustoMedio.at(i.produto);
        esperadoSaida += i.entrada ? 0 : i.qtde * i.valor;
    }
    ASSERT_EQ(linhas.size(), kItens.size() - 1);
    for (const QVariantList &l : linhas) {
        EXPECT_NE(l.value(1).toInt(), 5005);
        EXPECT_EQ(l.value(4).toString(), QStringLiteral("Obra"));
        total += l.value(2).toDouble();
        saida += l.value(3).toDouble();
    }
    EXPECT_NEAR(total, esperadoTotal, 0.001);
    EXPECT_NEAR(saida, esperadoSaida, 0.001);
    EXPECT_NEAR(esperadoTotal, 148, 0.001);
    for (size_t i = 1; i < linhas.size(); ++i)
        EXPECT_LE(linhas[i - 1].value(0).toInt(), linhas[i].value(0).toInt());

    TMovPorCentrodeCusto janela;
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    janela.edtCentrodeCusto->setText(QStringLiteral("01"));
    EXPECT_EQ(janela.cbxCentrodecusto->currentText(), QStringLiteral("Obra"));
    // F2 on the code looks the cost centre up in the list; the one taken comes back as the code
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.edtCentrodeCusto->setFocus();
    QTest::keyClick(janela.edtCentrodeCusto, Qt::Key_F2);
    EXPECT_TRUE(janela.cbxCentrodecusto->view()->isVisible());
    janela.cbxCentrodecusto->hidePopup();
    const int loja = janela.cbxCentrodecusto->findData(QStringLiteral("02"));
    ASSERT_GT(loja, 0);
    janela.cbxCentrodecusto->setCurrentIndex(loja);
    emit janela.cbxCentrodecusto->activated(loja);
    EXPECT_EQ(janela.edtCentrodeCusto->text(), QStringLiteral("02"));
    janela.edtCentrodeCusto->setText(QStringLiteral("01"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("bndTotalCentroTotal")).join(u'|').remove(u'.'), QStringLiteral("148,00"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("bndTotalCentroTotalSaida")).join(u'|').remove(u'.'), QStringLiteral("1180,00"));
}

// The statement of '01' in March: the kept balance and February's receipt before it, then the
// payable's share, the transfer out and the receipt at 23h30 of the final day, each with the
// running balance; a payment at midnight after is left out. All cost centres carry the sum.
TEST_F(CentrosDeCustoNoBanco, ExtratoEMovimentosDoSaldo)
{
    if (!ModuloDados)
        return;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDoExtratoCentroCusto());
    q.paramByName(QStringLiteral("Conta")).setValue(QStringLiteral("01"));
    q.paramByName(QStringLiteral("DataInicial")).setValue(D(3, 1));
    q.paramByName(QStringLiteral("DataFinal")).setValue(D(3, 31));
    q.open();
    std::vector<std::pair<double, QString>> valores;
    for (; !q.eof(); q.next()) {
        EXPECT_NEAR(q.fieldByName(QStringLiteral("Saldo anterior")).asFloat(), 1150, 0.001);
        valores.emplace_back(q.fieldByName(QStringLiteral("Valor")).asFloat(), q.fieldByName(QStringLiteral("Fluxo")).asString());
    }
    ASSERT_EQ(valores.size(), 3u);
    EXPECT_NEAR(valores[0].first, -300, 0.001);
    EXPECT_NEAR(valores[1].first, -100, 0.001);
    EXPECT_EQ(valores[1].second, QStringLiteral("-"));
    EXPECT_NEAR(valores[2].first, 1000, 0.001);

    // all cost centres: both sides of the split payable and of the transfer
    q.close();
    q.paramByName(QStringLiteral("Conta")).setValue(QString());
    q.open();
    int linhas = 0;
    double soma = 0;
    for (; !q.eof(); q.next(), ++linhas) {
        EXPECT_NEAR(q.fieldByName(QStringLiteral("Saldo anterior")).asFloat(), 1150, 0.001);
        soma += q.fieldByName(QStringLiteral("Valor")).asFloat();
    }
    EXPECT_EQ(linhas, 5);
    EXPECT_NEAR(soma, 600, 0.001);

    // the transfer's other side in the history
    EXPECT_EQ(HistoricoComTransferencias(QString::fromUtf8("Transferência"), -100, {{QStringLiteral("02"), QStringLiteral("Loja"), 100}}),
              QString::fromUtf8("Transferência (02-Loja: R$ 100,00)"));
    EXPECT_EQ(HistoricoComTransferencias(QString(), 90, {{QStringLiteral("02"), QStringLiteral("Loja"), 0}, {QStringLiteral("03"), QStringLiteral("X"), 0}}),
              QStringLiteral("(02-Loja: R$ 0,00; 03-X: R$ 0,00)"));
    EXPECT_EQ(HistoricoComTransferencias(QStringLiteral("H"), 90, {{QStringLiteral("02"), QStringLiteral("A"), 2}, {QStringLiteral("03"), QStringLiteral("B"), 1}}),
              QStringLiteral("H (02-A: R$ 60,00; 03-B: R$ 30,00)"));

    // the balance at a date moves one for one with SALDO: March's close, then midnight after
    double saldo = 0;
    for (const auto &[dia, esperado] : {std::pair{D(3, 31), 1750.0}, std::pair{D(4, 1), 1700.0}, std::pair{D(2, 28), 1150.0}}) {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(QStringLiteral("CalcularSaldoCentroCusto;1"));
        p.params().add(db::Param(QStringLiteral("Data"), db::FieldType::DateTime, db::ParamDirection::Input));
        p.params().add(db::Param(QStringLiteral("Conta"), db::FieldType::String, db::ParamDirection::Input));
        p.params().add(db::Param(QStringLiteral("Saldo"), db::FieldType::Float, db::ParamDirection::Output));
        p.paramByName(QStringLiteral("Data")).setValue(dia);
        p.paramByName(QStringLiteral("Conta")).setValue(QStringLiteral("01"));
        p.execProc();
        saldo = p.paramByName(QStringLiteral("Saldo")).value().toDouble();
        EXPECT_NEAR(saldo, esperado, 0.001) << dia.toString(Qt::ISODate).toStdString();
    }

    // the window: the running balance and the transfer's other side; not enabled: refused
    EXPECT_THROW(AbrirExtratoCentroCusto(), EErro);
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"));
    EXPECT_NO_THROW(VerificarSaldoPorCentroCusto());
    TExtratoCentroCusto janela;
    janela.edtCCusto->setText(QStringLiteral("01"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    janela.cbxMostrarTransferencias->setChecked(true);
    // the codes as the operator reads them, split by the company's cost-centre mask
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Centro de Custo: 0.1 Obra\nPeríodo: de 01/03/2026 até 31/03/2026"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detSaldo")).join(u'|').remove(u'.'), QStringLiteral("850,00|750,00|1750,00"));
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("detHistorico")).contains(QString::fromUtf8("Transferência (0.2-Loja: R$ 100,00)")));
    janela.edtCCusto->clear();
    EXPECT_EQ(janela.DescricaoDasOpcoes().section(u'\n', 0, 0), QStringLiteral("Centro de Custo:  Todos"));

    // without a mask, as typed
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set MASCCCUSTO = ''"));
    janela.edtCCusto->setText(QStringLiteral("01"));
    EXPECT_EQ(janela.DescricaoDasOpcoes().section(u'\n', 0, 0), QStringLiteral("Centro de Custo: 01 Obra"));
    std::unique_ptr<TVisualizacaoDeRelatorio> semMascara(janela.Visualizar());
    ASSERT_TRUE(semMascara);
    EXPECT_TRUE(textos(semMascara->Preparado(), QStringLiteral("detHistorico")).contains(QString::fromUtf8("Transferência (02-Loja: R$ 100,00)")));
}

// Preview, PDF and workbook give the same figures: every amount the preview prints in the
// value and total cells is in the PDF's text and among the workbook's cells.
TEST_F(CentrosDeCustoNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    struct Caso {
        std::unique_ptr<TRelatorioPorCentroDeCusto> janela;
        QStringList celulas;
    };
    std::vector<Caso> casos;
    casos.push_back({std::make_unique<TGerencialPorCentrodeCusto>(), {QStringLiteral("detValor"), QStringLiteral("totReceitas"),
                                                                      QStringLiteral("totDespesas"), QStringLiteral("totTotal")}});
    casos.push_back({std::make_unique<TMovPorCentrodeCusto>(), {QStringLiteral("detTotal"), QStringLiteral("detTotalSaida"),
                                                                QStringLiteral("bndTotalCentroTotal"), QStringLiteral("bndTotalCentroTotalSaida")}});
    QTemporaryDir saida;
    for (Caso &c : casos) {
        TRelatorioPorCentroDeCusto &janela = *c.janela;
        SCOPED_TRACE(janela.objectName().toStdString());
        janela.edtDataInicial->setDate(QDate(2026, 3, 1));
        janela.edtDataFinal->setDate(QDate(2026, 3, 31));
        janela.edtCentrodeCusto->setText(QStringLiteral("01"));
        QStringList previa;
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela);
            for (const QString &celula : c.celulas)
                previa << textos(tela->Preparado(), celula);
        }
        previa.removeAll(QString());
        ASSERT_FALSE(previa.isEmpty());
        // the window asks for its export file: the dialog answers with the one it was given
        auto anterior = DefinirDialogoDeExportacao([&janela](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &,
                                                             TTipoExportacao tipo) {
            return std::optional<TArquivoDeExportacao>({janela.edtExportacao->text(), tipo});
        });
        const QString pdf = testsupport::TextoDoPdfExportado(janela, saida.filePath(janela.objectName() + QStringLiteral(".pdf")));
        const QString planilha = testsupport::CelulasDaPlanilhaExportada(janela, saida.filePath(janela.objectName() + QStringLiteral(".xlsx")));
        DefinirDialogoDeExportacao(anterior);
        for (const QString &valor : previa) {
            EXPECT_TRUE(pdf.contains(valor)) << valor.toStdString() << "\n" << pdf.toStdString();
            // the workbook keeps the amount as a number
            bool numero = false;
            const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(valor, &numero);
            ASSERT_TRUE(numero) << valor.toStdString();
            EXPECT_TRUE(planilha.contains(QStringLiteral("<v>%1</v>").arg(QString::number(v, 'g', 15)))) << valor.toStdString();
        }
    }
}

// The checking report and the cost centre's statement (its running balance worked out as the
// pages are laid out) print, export as PDF and as a workbook the figures of their previews; the
// management and movement reports print theirs too.
TEST_F(CentrosDeCustoNoBanco, ImpressaoComOsValoresDaPrevia)
{
    if (!ModuloDados)
        return;
    struct Caso {
        std::unique_ptr<TRelatorioPorCentroDeCusto> janela;
        QStringList celulas;
    };
    std::vector<Caso> casos;
    casos.push_back({std::make_unique<TGerencialPorCentrodeCusto>(), {QStringLiteral("detValor"), QStringLiteral("totReceitas"),
                                                                      QStringLiteral("totDespesas"), QStringLiteral("totTotal")}});
    casos.push_back({std::make_unique<TGerencialPorCentrodeCustoConferencia>(), {QStringLiteral("detInterno"), QStringLiteral("detValor"),
                                                                                 QStringLiteral("totCategoria")}});
    casos.push_back({std::make_unique<TMovPorCentrodeCusto>(), {QStringLiteral("detTotal"), QStringLiteral("detTotalSaida"),
                                                                QStringLiteral("bndTotalCentroTotal"), QStringLiteral("bndTotalCentroTotalSaida")}});
    for (Caso &c : casos) {
        SCOPED_TRACE(c.janela->objectName().toStdString());
        c.janela->edtDataInicial->setDate(QDate(2026, 3, 1));
        c.janela->edtDataFinal->setDate(QDate(2026, 3, 31));
        c.janela->edtCentrodeCusto->setText(QStringLiteral("01"));
        testsupport::ConferirPdfEPlanilhaComAPrevia(*c.janela, c.celulas);
    }
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"));
    TExtratoCentroCusto extrato;
    extrato.edtCCusto->setText(QStringLiteral("01"));
    extrato.edtDataInicial->setDate(QDate(2026, 3, 1));
    extrato.edtDataFinal->setDate(QDate(2026, 3, 31));
    testsupport::ConferirPdfEPlanilhaComAPrevia(extrato, {QStringLiteral("valSaldoAnterior"), QStringLiteral("detValor"), QStringLiteral("detSaldo")});
}

// The editor: a date typed shows the balance there; the typed balance is reached at that date
// from the SALDO held at the save, also when another station changed it after the window read
// it; one audit row per change. A balance typed without a date is stored as it is.
TEST_F(CentrosDeCustoNoBanco, EdicaoDoSaldoRecalculaNaGravacao)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"));
    auto outra = OutraEstacao();

    const auto saldoGuardado = [] {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select SALDO from LCBA9 where CONTACC = '01'"));
        q.open();
        return q.field(0).asFloat();
    };
    {
        TEdicaoSaldoCentroCusto editor;
        editor.edtContacc->setText(QStringLiteral("01"));
        editor.Carregar(editor.edtContacc->text());
        ASSERT_EQ(editor.TabelaEdicao.state(), db::DatasetState::Browse);
        EXPECT_NEAR(editor.SaldoArmazenado, 1000, 0.001);
        editor.edtData->setText(QStringLiteral("31/03/2026"));
        editor.edtDataExit();
        EXPECT_NEAR(editor.TabelaEdicao.fieldByName(QStringLiteral("SALDO")).asFloat(), 1750, 0.001);
        editor.TabelaEdicao.fieldByName(QStringLiteral("SALDO")).setValue(2000.0);
        // another station adds 10 to the kept balance meanwhile
        Executar(*outra, QStringLiteral("update LCBA9 set SALDO = SALDO + 10 where CONTACC = '01'"));
        QString mensagem;
        editor.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        // 1010 held, 1760 at the date: 1010 - (1760 - 2000)
        EXPECT_NEAR(saldoGuardado(), 1250, 0.001);
        EXPECT_NEAR(editor.SaldoArmazenado, 1250, 0.001);
        EXPECT_TRUE(editor.edtData->text().isEmpty());
        // an invalid date counts as none: the typed value is stored
        editor.edtData->setText(QStringLiteral("31/02/2026"));
        EXPECT_FALSE(editor.DataDigitada());
        editor.TabelaEdicao.edit();
        editor.TabelaEdicao.fieldByName(QStringLiteral("SALDO")).setValue(1300.0);
        editor.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        EXPECT_NEAR(saldoGuardado(), 1300, 0.001);
        // a balance typed as it is over one another station changed is refused, nothing written
        editor.TabelaEdicao.edit();
        editor.TabelaEdicao.fieldByName(QStringLiteral("SALDO")).setValue(5000.0);
        Executar(*outra, QStringLiteral("update LCBA9 set SALDO = 1400 where CONTACC = '01'"));
        editor.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_FALSE(mensagem.isEmpty());
        EXPECT_NEAR(saldoGuardado(), 1400, 0.001);
    }
    // the database audits every change, the other station's too; the editor's own rows carry
    // the date it aimed at; the refused save left none
    const QString editor = LoginDaConexao(ModuloDados->Empresa);
    EXPECT_EQ(AlteracoesDoSaldo(QStringLiteral("01")),
              (QStringList{QStringLiteral("-|1000|-|-|") + editor, QStringLiteral("1000|1010|-|-|") + login,
                           QStringLiteral("1010|1250|31/03/2026|1760|") + editor, QStringLiteral("1250|1300|-|-|") + editor,
                           QStringLiteral("1300|1400|-|-|") + login}));
    outra.reset();
}

// Whoever writes LCBA9 and however, the database audits each change of a kept balance with the
// writer's login: a new cost centre with a balance, a change, a code changed (out of the old
// one, into the new), a delete. A write that leaves the balance as it was (an empty one is 0),
// or a new cost centre at 0, leaves no row. The operator reads the audit but may not write it, except the two notes
// the balance editor adds.
TEST_F(CentrosDeCustoNoBanco, AlteracoesDoSaldoAuditadasPeloBanco)
{
    if (!ModuloDados)
        return;
    auto outra = OutraEstacao();
    const std::pair<const char *, const char *> passos[] = {
        {"insert into LCBA9 (CONTACC, A09_DESCST, SALDO) values ('03', 'Oficina', 50)", "03: -|50"},
        {"insert into LCBA9 (CONTACC, A09_DESCST, SALDO) values ('04', 'Depósito', 0)", ""},
        {"update LCBA9 set A09_DESCST = 'Oficina nova' where CONTACC = '03'", ""},
        {"update LCBA9 set SALDO = SALDO where CONTACC = '03'", ""},
        {"update LCBA9 set SALDO = 75.5 where CONTACC = '03'", "03: 50|75.5"},
        {"update LCBA9 set SALDO = null where CONTACC = '04'", ""},
        {"update LCBA9 set CONTACC = '05' where CONTACC = '03'", "03: 75.5|- 05: -|75.5"},
        {"update LCBA9 set SALDO = -20 where CONTACC = '04'", "04: 0|-20"},
        {"delete from LCBA9 where CONTACC in ('04', '05')", "04: -20|- 05: 75.5|-"},
    };
    // from here on: the fixture's own cost centres are audited too
    qint64 ultimo = [] {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select max(ID) from SaldoCentroCustoAlteracao"));
        q.open();
        return q.field(0).asLargeInt();
    }();
    EXPECT_GT(ultimo, 0);
    for (const auto &[sql, esperado] : passos) {
        SCOPED_TRACE(sql);
        Executar(*outra, QString::fromUtf8(sql));
        db::Dataset a;
        a.setConnection(&ModuloDados->Empresa);
        a.setSql(QStringLiteral("select ID, CONTACC, SaldoAnterior, SaldoNovo, Operador from SaldoCentroCustoAlteracao where ID > :I order by CONTACC, ID"));
        a.paramByName(QStringLiteral("I")).setValue(ultimo);
        a.open();
        QStringList linhas;
        for (; !a.eof(); a.next()) {
            ultimo = std::max(ultimo, a.field(0).asLargeInt());
            const auto numero = [&](int i) { return a.field(i).isNull() ? QStringLiteral("-") : QString::number(a.field(i).asFloat()); };
            linhas << QStringLiteral("%1: %2|%3").arg(a.field(1).asString().trimmed(), numero(2), numero(3));
            EXPECT_EQ(a.field(4).asString(), login);
        }
        EXPECT_EQ(linhas.join(u' '), QString::fromUtf8(esperado));
    }
    const char *const recusas[] = {
        "insert into SaldoCentroCustoAlteracao (CONTACC, SaldoAnterior, SaldoNovo) values ('01', 0, 1)",
        "update SaldoCentroCustoAlteracao set SaldoNovo = 0",
        "update SaldoCentroCustoAlteracao set Operador = 'outro'",
        "delete from SaldoCentroCustoAlteracao",
    };
    const QStringList antes = AlteracoesDoSaldo(QStringLiteral("05"));
    for (const char *sql : recusas) {
        SCOPED_TRACE(sql);
        EXPECT_ANY_THROW(Executar(*outra, QString::fromUtf8(sql)));
    }
    EXPECT_EQ(AlteracoesDoSaldo(QStringLiteral("05")), antes);
    Executar(*outra, QStringLiteral("update SaldoCentroCustoAlteracao set SaldoNaData = 1 where CONTACC = '05'"));
    outra.reset();
}

} // namespace centros_de_custo_teste
