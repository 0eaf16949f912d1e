// The financial listings on a real company: forecasts realised, written off and out of the
// period; documents of the financial and other kinds; faturas with their origins, an origin of
// another fatura and a billing document; overdue items around today; cancelled documents with
// no, one and three cost-centre rows; discounted titles reversed twice, received, and a
// receivable never discounted. Each listing's rows and totals are what the test picks of it.
#include "Sf/relatorios/ListagensFinanceiras.h"
#include "database/RegistroDeAlteracoes.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/ReportDataset.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModeloGuardado.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QLocale>
#include <QTemporaryDir>
#include <map>

using namespace sf;

namespace listagens_financeiras_teste {

QDate D(int d, int m = 3) { return QDate(2026, m, d); }
QVariant Dia(const QDate &d, int hora = 0) { return d.isValid() ? QVariant(QDateTime(d, QTime(hora, 0))) : QVariant(); }

struct Linha {
    std::map<QString, QVariant> v;
    QString s(const char *c) const { return v.at(QString::fromUtf8(c)).toString().trimmed(); }
    double d(const char *c) const { return v.at(QString::fromUtf8(c)).toDouble(); }
    int i(const char *c) const { return v.at(QString::fromUtf8(c)).toInt(); }
    bool nulo(const char *c) const { return v.at(QString::fromUtf8(c)).isNull(); }
};

class ListagensNoBanco : public ModuloConectado {
protected:
    static void Executar(const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        for (const auto &[nome, valor] : valores)
            q.paramByName(nome).setValue(valor);
        q.execSQL();
    }

    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // documents: table, number, kind, person, due, situation, value, paid, payment, fatura, NUMDESC, DATAALT
        struct Doc {
            const char *tabela;
            int numint;
            const char *tipo;
            int pessoa;
            QVariant vencimento;
            const char *situacao;
            double valor;
            QVariant pago, pagamento, fatura, numdesc, alteracao;
        };
        const QDate hoje = QDate::currentDate();
        const std::vector<Doc> docs{
            // forecasts: one realised in part, one written off, one out of the period; a receivable one
            {"DOCPAG", 501, "Previsão", 7, Dia(D(10)), "P", 40, {}, {}, {}, {}, {}},
            {"DOCPAG", 502, "Previsão", 7, Dia(D(20)), "P", 0, {}, {}, {}, {}, {}},
            {"DOCPAG", 503, "Previsão", 7, Dia(D(10, 4)), "P", 90, {}, {}, {}, {}, {}},
            {"DOCREC", 504, "Previsão", 8, Dia(D(15)), "P", 70, {}, {}, {}, {}, {}},
            {"DOCPAG", 601, "Comum", 7, Dia(D(12)), "Q", 60, 60.0, Dia(D(12)), {}, {}, {}},
            {"DOCREC", 701, "Comum", 8, Dia(D(15)), "P", 30, {}, {}, {}, {}, {}},
            {"DOCREC", 703, "Venda", 8, Dia(D(15)), "P", 25, {}, {}, {}, {}, {}},
            // faturas: 711 an origin of 1 (with an instalment), 712 in 1's register but carrying 2,
            // 713 produced by 1
            {"DOCREC", 711, "Comum", 8, Dia(D(5)), "T", 100, {}, {}, 1, {}, {}},
            {"DOCREC", 712, "Comum", 8, Dia(D(5)), "T", 55, {}, {}, 2, {}, {}},
            {"DOCREC", 713, "Comum", 8, Dia(D(25)), "P", 100, {}, {}, 1, {}, {}},
            // overdue: due yesterday, today, a week ago of 0, a forecast a week ago
            {"DOCPAG", 801, "Comum", 7, Dia(hoje.addDays(-1)), "P", 50, {}, {}, {}, {}, {}},
            {"DOCPAG", 802, "Comum", 7, Dia(hoje), "P", 20, {}, {}, {}, {}, {}},
            {"DOCPAG", 803, "Comum", 7, Dia(hoje.addDays(-7)), "P", 0, {}, {}, {}, {}, {}},
            {"DOCPAG", 804, "Previsão", 7, Dia(hoje.addDays(-7)), "P", 35, {}, {}, {}, {}, {}},
            {"DOCPAG", 805, "Comum", 7, Dia(hoje.addDays(-3)), "P", 15, {}, {}, {}, {}, {}},
            {"DOCREC", 806, "Comum", 8, Dia(hoje.addDays(-2)), "P", 12, {}, {}, {}, {}, {}},
            // cancelled: without cost centre, place or customer; with three cost-centre rows; a payable
            {"DOCREC", 901, "Comum", 0, Dia(D(5)), "C", 10, {}, {}, {}, {}, Dia(D(5), 9)},
            {"DOCREC", 902, "Venda", 8, Dia(D(6)), "C", 20, {}, {}, {}, {}, Dia(D(6), 15)},
            {"DOCPAG", 905, "Comum", 7, Dia(D(6)), "C", 30, {}, {}, {}, {}, Dia(D(6))},
            // discounted: 1001 reversed twice, 1006 received and discounted on the period's last
            // evening, 1005 received and never discounted
            {"DOCREC", 1001, "Comum", 8, Dia(D(28)), "S", 100, {}, {}, {}, {}, {}},
            {"DOCREC", 1002, "Desconto", 8, Dia(D(10)), "Q", 95, 95.0, Dia(D(10)), {}, 1001, {}},
            {"DOCPAG", 1003, "Desconto", 8, Dia(D(28)), "Q", 100, 100.0, Dia(D(28)), {}, 1001, {}},
            {"DOCPAG", 1004, "Desconto", 8, Dia(D(29)), "Q", 100, 101.0, Dia(D(29)), {}, 1001, {}},
            {"DOCREC", 1005, "Comum", 8, Dia(D(20)), "Q", 80, 80.0, Dia(D(20)), {}, {}, {}},
            {"DOCREC", 1006, "Comum", 8, Dia(D(30)), "Q", 200, 200.0, Dia(D(30)), {}, {}, {}},
            {"DOCREC", 1007, "Desconto", 8, Dia(D(31)), "Q", 190, 190.0, Dia(D(31), 23), {}, 1006, {}},
            // 1008 written off after its discount
            {"DOCREC", 1008, "Comum", 8, Dia(D(25)), "B", 50, {}, {}, {}, {}, {}},
            {"DOCREC", 1009, "Desconto", 8, Dia(D(15)), "Q", 45, 45.0, Dia(D(15)), {}, 1008, {}},
        };
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, TELEFONE) values (7, 'Fornecedor Sete', '1133334444')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Cliente Oito')"));
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('L1', 'Loja', '01')"));
        for (const Doc &d : docs) {
            const bool rec = QLatin1String(d.tabela) == u"DOCREC";
            Executar(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, SITPGTO, VALORPAGO, DATAPGTO, "
                                     "FATURA, NUMDESC, DATAALT, LOCAL, CODDOC, NUMDOC) values (:N, :T, :P, :E, :V, :VAL, :VAL, :VAL, :S, :VP, :DP, :F, "
                                     ":ND, :DA, :L, 'NF', :N)")
                          .arg(QLatin1String(d.tabela), rec ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")),
                      {{QStringLiteral("N"), d.numint},
                       {QStringLiteral("T"), QString::fromUtf8(d.tipo)},
                       {QStringLiteral("P"), d.pessoa ? QVariant(d.pessoa) : QVariant()},
                       {QStringLiteral("E"), Dia(D(1))},
                       {QStringLiteral("V"), d.vencimento},
                       {QStringLiteral("VAL"), d.valor},
                       {QStringLiteral("S"), QString::fromLatin1(d.situacao)},
                       {QStringLiteral("VP"), d.pago},
                       {QStringLiteral("DP"), d.pagamento},
                       {QStringLiteral("F"), d.fatura},
                       {QStringLiteral("ND"), d.numdesc},
                       {QStringLiteral("DA"), d.alteracao},
                       {QStringLiteral("L"), d.numint == 901 ? QVariant() : QVariant(QStringLiteral("L1"))}});
        }
        // forecasts' cost-centre rows: planned and still available; what documents realised
        for (const auto &[tabela, numdoc, cc, ev, prev, valor, numprev] :
             {std::tuple{"DOCPAGCC", 501, "01", "201", 100.0, 40.0, 0}, std::tuple{"DOCPAGCC", 502, "01", "201", 80.0, 0.0, 0},
              std::tuple{"DOCPAGCC", 503, "01", "201", 90.0, 90.0, 0}, std::tuple{"DOCRECCC", 504, "02", "101", 70.0, 70.0, 0},
              std::tuple{"DOCPAGCC", 601, "01", "201", 0.0, 60.0, 501}, std::tuple{"DOCRECCC", 701, "02", "101", 0.0, 30.0, 504},
              std::tuple{"DOCPAGCC", 801, "01", "201", 0.0, 50.0, 0}, std::tuple{"DOCPAGCC", 805, "09", "202", 0.0, 15.0, 0},
              std::tuple{"DOCRECCC", 806, "02", "101", 0.0, 12.0, 0},
              std::tuple{"DOCRECCC", 902, "01", "101", 0.0, 5.0, 0}, std::tuple{"DOCRECCC", 902, "02", "101", 0.0, 5.0, 0},
              std::tuple{"DOCRECCC", 902, "03", "101", 0.0, 10.0, 0}})
            Executar(QStringLiteral("insert into %1 (NUMDOC, CONTACC, CONTAEV, VALPREV, VALOR, NUMPREV) values (:D, :C, :E, :P, :V, :NP)").arg(QLatin1String(tabela)),
                      {{QStringLiteral("D"), numdoc}, {QStringLiteral("C"), QString::fromLatin1(cc)}, {QStringLiteral("E"), QString::fromLatin1(ev)},
                       {QStringLiteral("P"), prev}, {QStringLiteral("V"), valor}, {QStringLiteral("NP"), numprev ? QVariant(numprev) : QVariant()}});
        Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (711, :V, 40, 'T')"), {{QStringLiteral("V"), Dia(D(6))}});
        Executar(QStringLiteral("insert into FATURARC (FATURA, VALOR, CLIENTE, DATAEMI) values (1, 100, 8, :E)"), {{QStringLiteral("E"), Dia(D(5))}});
        Executar(QStringLiteral("insert into FATURARC (FATURA, VALOR, CLIENTE, DATAEMI) values (2, 55, 8, :E)"), {{QStringLiteral("E"), Dia(D(5))}});
        Executar(QStringLiteral("insert into DOCRECOF (NUMINT, FATURA) values (711, 1)"));
        Executar(QStringLiteral("insert into DOCRECOF (NUMINT, FATURA) values (712, 1)"));
        // 701's instalment and items of two ISS rates
        Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (701, :V, 15, 'P')"), {{QStringLiteral("V"), Dia(D(20))}});
        Executar(QStringLiteral("insert into REF (Numref, Ident, Unidade, iss) values (1, 'Consultoria', 'H', 5)"));
        Executar(QStringLiteral("insert into REF (Numref, Ident, Unidade, iss) values (2, 'Treinamento', 'H', 2)"));
        for (const auto &[ref, qtde, valor, iss] : {std::tuple{1, 3.0, 3.333, 0.17}, std::tuple{1, 2.5, 1.002, 0.05}, std::tuple{2, 1.0, 10.0, 0.2}})
            Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (701, :R, :Q, :V, :I)"),
                     {{QStringLiteral("R"), ref}, {QStringLiteral("Q"), qtde}, {QStringLiteral("V"), valor}, {QStringLiteral("I"), iss}});
    }

    static std::vector<Linha> Ler(QString sql, const TPeriodoDaListagem &p = {}, int tipoCancelado = 0)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(sql.replace(QStringLiteral("/*RESTRICAO*/"), QString()));
        PassarPeriodo(q, p);
        PassarTipoDeCancelado(q, tipoCancelado);
        q.open();
        std::vector<Linha> r;
        for (; !q.eof(); q.next()) {
            Linha l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l.v[q.field(i).fieldName()] = q.field(i).value();
            r.push_back(std::move(l));
        }
        return r;
    }

    // The faturas as the report walks them: under each fatura's row its origins ("Origem") and
    // the documents it produced ("Destino"), each with the fatura's columns.
    static std::vector<Linha> LerFaturas(bool receber)
    {
        std::vector<Linha> r;
        const auto detalhes = DetalhesDasFaturas(receber);
        for (const Linha &f : Ler(SqlDasFaturas(receber)))
            for (const auto &[nome, sql] : detalhes)
                for (Linha l : Ler(QString(sql).replace(QStringLiteral(":FATURA"), f.v.at(QStringLiteral("Fatura")).toString()))) {
                    l.v[QStringLiteral("Papel")] = nome == QLatin1String("Origens") ? QStringLiteral("Origem") : QStringLiteral("Destino");
                    l.v[QString::fromUtf8("Nº Interno")] = l.v.at(QStringLiteral("NUMINT"));
                    l.v[QStringLiteral("Valor")] = l.v.at(QStringLiteral("VALOR"));
                    for (const auto &[coluna, valor] : f.v)
                        l.v.emplace(coluna, valor);
                    r.push_back(std::move(l));
                }
        return r;
    }

    static std::vector<int> Numeros(const std::vector<Linha> &linhas, const char *coluna)
    {
        std::vector<int> r;
        for (const Linha &l : linhas)
            r.push_back(l.i(coluna));
        return r;
    }
};

// The forecasts due in the period, each with its realised sum (none when nothing realised it)
// and its balance; a written-off one with its planned amount and 0 available; the receivable
// side with its customer and the receivable documents' realisations.
TEST_F(ListagensNoBanco, PrevisoesRealizadasEBaixadas)
{
    if (!ModuloDados)
        return;
    const auto pagar = Ler(SqlDasPrevisoes(false, {D(1), D(31)}), {D(1), D(31)});
    ASSERT_EQ(Numeros(pagar, "NUMINT"), (std::vector<int>{501, 502}));
    EXPECT_DOUBLE_EQ(pagar[0].d("Realizado"), 60);
    EXPECT_DOUBLE_EQ(pagar[0].d("Disponível"), 40);
    EXPECT_TRUE(pagar[1].nulo("Realizado"));
    EXPECT_DOUBLE_EQ(pagar[1].d("VALPREV"), 80);
    EXPECT_DOUBLE_EQ(pagar[1].d("Disponível"), 0);
    double previsto = 0;
    for (const Linha &l : pagar)
        previsto += l.d("VALPREV");
    EXPECT_DOUBLE_EQ(previsto, 180);
    const auto receber = Ler(SqlDasPrevisoes(true, {D(1), D(31)}), {D(1), D(31)});
    ASSERT_EQ(Numeros(receber, "NUMINT"), (std::vector<int>{504}));
    EXPECT_EQ(receber[0].s("NOMECAD"), QStringLiteral("Cliente Oito"));
    EXPECT_DOUBLE_EQ(receber[0].d("Realizado"), 30);
}

// The receivable listing keeps to the financial kinds unless every module's are asked for, so
// forecasts and sales show only then; the payable one always keeps to its kinds.
TEST_F(ListagensNoBanco, DocumentosDosTipos)
{
    if (!ModuloDados)
        return;
    const auto tem = [](const std::vector<Linha> &l, int n) {
        const auto ns = Numeros(l, "NUMINT");
        return std::find(ns.begin(), ns.end(), n) != ns.end();
    };
    const auto financeiros = Ler(SqlDaListagemDeDocumentos(true, false));
    EXPECT_TRUE(tem(financeiros, 701));
    EXPECT_FALSE(tem(financeiros, 703));
    EXPECT_FALSE(tem(financeiros, 504));
    const auto todos = Ler(SqlDaListagemDeDocumentos(true, true));
    EXPECT_TRUE(tem(todos, 703));
    EXPECT_TRUE(tem(todos, 504));
    const auto pagar = Ler(SqlDaListagemDeDocumentos(false, false));
    EXPECT_TRUE(tem(pagar, 601));
    EXPECT_FALSE(tem(pagar, 501));
    EXPECT_EQ(pagar.front().s("Nome do fornecedor"), QStringLiteral("Fornecedor Sete"));
}

// A document's details: its instalments end with its own row; the ISS per rate sums the items'
// amounts each truncated to two decimals; its cost centres with their values.
TEST_F(ListagensNoBanco, DetalhesDoDocumento)
{
    if (!ModuloDados)
        return;
    std::map<QString, QString> detalhes;
    for (const auto &[nome, sql] : DetalhesDaListagemDeDocumentos(true))
        detalhes[nome] = QString(sql).replace(QStringLiteral(":NUMINT"), QStringLiteral("701"));
    const auto vencimentos = Ler(detalhes.at(QStringLiteral("Vencimentos")));
    ASSERT_EQ(vencimentos.size(), 2u);
    EXPECT_DOUBLE_EQ(vencimentos[0].d("VALOR"), 15);
    EXPECT_DOUBLE_EQ(vencimentos[1].d("VALOR"), 30);
    const auto iss = Ler(detalhes.at(QStringLiteral("ISSporAliquota")));
    ASSERT_EQ(iss.size(), 2u);
    EXPECT_DOUBLE_EQ(iss[0].d("AliquotaISS"), 2);
    EXPECT_DOUBLE_EQ(iss[0].d("BaseISS"), 10);
    EXPECT_DOUBLE_EQ(iss[1].d("AliquotaISS"), 5);
    EXPECT_NEAR(iss[1].d("BaseISS"), 12.49, 1e-9);
    EXPECT_NEAR(iss[1].d("ValorISS"), 0.63, 1e-9);
    const auto centros = Ler(detalhes.at(QStringLiteral("CentroCusto")));
    ASSERT_EQ(centros.size(), 1u);
    EXPECT_DOUBLE_EQ(centros[0].d("Valor"), 30);
    EXPECT_EQ(Ler(detalhes.at(QStringLiteral("Itens"))).size(), 3u);
    EXPECT_TRUE(Ler(detalhes.at(QStringLiteral("Contabil"))).empty());
    EXPECT_TRUE(Ler(detalhes.at(QStringLiteral("Categorias"))).empty());
}

// The accounting lines of a document are its own entry's, debit first, with every column of the
// journal's view; an instalment's and a bank entry's carry its key and are not listed. `Conta`
// takes the chart's mask, and the company heading is a dataset of its own.
TEST_F(ListagensNoBanco, LinhasContabeisDoProprioDocumento)
{
    if (!ModuloDados)
        return;
    for (const char *sql : {
             "update PEMPRESA set MASCPCONTA = 'X.X.XX'",
             "insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01 00:00:00')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '1101', 'Clientes', 'D', 'A'), "
             "(1, '3101', 'Vendas', 'C', 'A')",
             "insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocrec, ChaveDocrecvc, ChaveDiario) values "
             "(31, '2026-03-01 00:00:00', 'Provisão', 701, null, null), (32, '2026-03-20 00:00:00', 'Quitação', 701, 1, null), "
             "(33, '2026-03-21 00:00:00', 'Banco', 701, null, 5)",
             "insert into LCBA2 (A02_NUMLCT, NUMPLC, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR) values "
             "(31, 1, '3101', 'C', 30, 'Venda'), (31, 1, '1101', 'D', 30, 'Venda'), (32, 1, '1101', 'C', 15, 'Parcela'), "
             "(33, 1, '1101', 'C', 15, 'Banco')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    for (const bool receber : {true, false}) {
        std::map<QString, QString> detalhes;
        for (const auto &[nome, sql] : DetalhesDaListagemDeDocumentos(receber))
            detalhes[nome] = QString(sql).replace(QStringLiteral(":NUMINT"), QStringLiteral("701"));
        const auto linhas = Ler(detalhes.at(QStringLiteral("Contabil")));
        if (!receber) {
            // the payable side asks for its own table's lines
            EXPECT_TRUE(linhas.empty());
            continue;
        }
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0].s("Conta"), QStringLiteral("1101"));
        EXPECT_EQ(linhas[0].s("A02_D_C"), QStringLiteral("D"));
        EXPECT_EQ(linhas[1].s("Descrição"), QStringLiteral("Vendas"));
        EXPECT_EQ(linhas[1].i("NUMLCT"), 31);
        EXPECT_EQ(linhas[1].s("Tipo de contabilização"), QString::fromUtf8("Provisão"));
    }
    EXPECT_EQ(MascaraDasContas(), QStringLiteral("X.X.XX"));

    TListagemDeDocumentosVisualizacao tela(true);
    db::Dataset *contabil = nullptr, *empresa = nullptr;
    for (db::Dataset *d : tela.Consultas) {
        if (d->name() == QLatin1String("Contabil"))
            contabil = d;
        if (d->name() == QLatin1String("Empresa"))
            empresa = d;
    }
    ASSERT_TRUE(contabil && empresa);
    EXPECT_TRUE(tela.Relatorio.findDataset(QStringLiteral("frpContabil")));
    EXPECT_TRUE(tela.Relatorio.findDataset(QStringLiteral("frpEmpresa")));
    contabil->setSql(QString(contabil->sqlText()).replace(QStringLiteral(":NUMINT"), QStringLiteral("701")));
    contabil->open();
    ASSERT_FALSE(contabil->eof());
    EXPECT_EQ(contabil->fieldByName(QStringLiteral("Conta")).displayText(), QStringLiteral("1.1.01"));
    empresa->open();
    ASSERT_FALSE(empresa->eof());
    for (const char *c : {"RAZAO_SOC", "CGC", "INSCRICAO"})
        EXPECT_TRUE(empresa->findField(QString::fromLatin1(c))) << c;
}

// Under fatura 1 its origin document and instalment and the document it produced; the origin
// row carrying another fatura's number is not listed under it.
TEST_F(ListagensNoBanco, FaturasComOrigensEDestinos)
{
    if (!ModuloDados)
        return;
    // the report's rows are the faturas, one each; their documents are the two details
    EXPECT_EQ(Numeros(Ler(SqlDasFaturas(true)), "Fatura"), (std::vector<int>{1, 2}));
    const auto linhas = LerFaturas(true);
    std::vector<std::tuple<int, QString, int, double>> lido;
    for (const Linha &l : linhas)
        lido.emplace_back(l.i("Fatura"), l.s("Papel"), l.i("Nº Interno"), l.d("Valor"));
    const std::vector<std::tuple<int, QString, int, double>> esperado{
        {1, QStringLiteral("Origem"), 711, 100}, {1, QStringLiteral("Origem"), 711, 40}, {1, QStringLiteral("Destino"), 713, 100},
        {2, QStringLiteral("Destino"), 712, 55}};
    EXPECT_EQ(lido, esperado);

    // each block titles its own columns in its own order: an origin's issue before its history,
    // no due date and the amount entered; a produced document's history, both dates and value
    QTemporaryDir saida;
    const QString receber = testsupport::TextoDoPdfExportado(*std::make_unique<TRelatorioFaturas>(true), saida.filePath(QStringLiteral("r.pdf")));
    for (const char *linha : {"Documentos de Origem\\s+Nº Interno\\s+Documento\\s+Emissão\\s+Histórico\\s+Valor Lançamento\\s+711 +NF 711 +01/03/2026 +100,00\\s+711 +NF 711 +01/03/2026 +40,00\\s",
                              "Documentos de Destino\\s+Nº Interno\\s+Documento\\s+Histórico\\s+Emissão\\s+Vencimento\\s+Valor\\s+713 +NF 713 +01/03/2026 +25/03/2026 +100,00"})
        EXPECT_TRUE(receber.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << receber.toStdString();

    // the preview's documents and values are the PDF's and the workbook's
    {
        TRelatorioFaturas faturas(true);
        testsupport::ConferirPdfEPlanilhaComAPrevia(faturas, {QStringLiteral("detOrigens0"), QStringLiteral("detOrigens4"), QStringLiteral("detDestinos0"),
                                                                 QStringLiteral("detDestinos5")});
    }

    // a payable fatura carries the supplier's own number of it
    Executar(QStringLiteral("insert into FATURAPG (FATURA, VALOR, FORNECEDOR, DATAEMI, FATURAFOR) values (3, 60, 7, :E, 'NF-77')"),
             {{QStringLiteral("E"), Dia(D(5))}});
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, FATURA, CODDOC, NUMDOC) "
                            "values (721, 'Comum', 7, :E, :E, 60, 60, 'P', 3, 'FAT', 721)"),
             {{QStringLiteral("E"), Dia(D(5))}});
    const auto pagar = Ler(SqlDasFaturas(false));
    ASSERT_EQ(pagar.size(), 1u);
    EXPECT_EQ(pagar[0].s("Fat. Fornecedor"), QStringLiteral("NF-77"));
    const QString texto = testsupport::TextoDoPdfExportado(*std::make_unique<TRelatorioFaturas>(false), saida.filePath(QStringLiteral("p.pdf")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Fatura: 3 +Fat\\. Fornecedor: NF-77 .*Fornecedor: 7 - Fornecedor Sete\\s+Valor: 60,00")))) << texto.toStdString();
}

// Overdue: yesterday's item has a delay of 1, today's is not listed, nor one of 0 or a forecast;
// the most overdue first; the period bounds the due dates.
TEST_F(ListagensNoBanco, AtrasosEmDiasDeCalendario)
{
    if (!ModuloDados)
        return;
    const QDate hoje = QDate::currentDate();
    const auto linhas = Ler(SqlDosAtrasos(false, {hoje.addDays(-10), hoje}), {hoje.addDays(-10), hoje});
    ASSERT_EQ(Numeros(linhas, "Nº Interno"), (std::vector<int>{805, 801}));
    EXPECT_EQ(linhas[0].i("Atraso"), 3);
    EXPECT_EQ(linhas[1].i("Atraso"), 1);
    EXPECT_DOUBLE_EQ(linhas[0].d("Valor") + linhas[1].d("Valor"), 65);
    EXPECT_EQ(linhas[1].s("Nome"), QStringLiteral("Fornecedor Sete"));
    EXPECT_TRUE(Ler(SqlDosAtrasos(false, {hoje.addDays(-2), hoje}), {hoje.addDays(-2), hoje}).size() == 1);
    EXPECT_EQ(Numeros(Ler(SqlDosAtrasos(true, {hoje.addDays(-10), hoje}), {hoje.addDays(-10), hoje}), "Nº Interno"), std::vector<int>{806});
}

// A stored model reads the person under the statement's own column names as well as under the
// captions: `NUMCAD` beside "Nº da pessoa", `Nomecad` beside "Nome".
namespace {
class TAtrasosComModelo : public TRelatorioDeAtrasos {
public:
    void AbrirDataSets() override
    {
        TRelatorioDeAtrasos::AbrirDataSets();
        testsupport::AcrescentarPaginaDoModelo(ObterTelaDeVisualizacao()->Relatorio,
                                               {QStringLiteral("frpCampos"),
                                                {QStringLiteral("NUMCAD"), QString::fromUtf8("Nº da pessoa"), QStringLiteral("Nomecad"), QStringLiteral("Nome")},
                                                QStringLiteral("Valor")});
    }
};
} // namespace

TEST_F(ListagensNoBanco, AtrasosComOsCamposDoCadastroParaOModelo)
{
    if (!ModuloDados)
        return;
    const QDate hoje = QDate::currentDate();
    TAtrasosComModelo janela;
    janela.edtDataIni->setDate(hoje.addDays(-10));
    janela.edtDataFim->setDate(hoje);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const auto &p = tela->Preparado();
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo0")), (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo1")), testsupport::textos(p, QStringLiteral("mdlCampo0")));
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo2")), (QStringList{QStringLiteral("Fornecedor Sete"), QStringLiteral("Fornecedor Sete")}));
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo3")), testsupport::textos(p, QStringLiteral("mdlCampo2")));
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlSoma")), QStringList{QStringLiteral("65,00")});
}

// The overdue window's extra fields: a cost centre or a category typed keeps the items classified
// in it, on either side, whose classification tables have other names.
TEST_F(ListagensNoBanco, AtrasosPelaClassificacao)
{
    if (!ModuloDados)
        return;
    const QDate hoje = QDate::currentDate();
    TRelatorioDeAtrasos janela;
    QString centro, categoria;
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltroComExtras()) {
        const QString coluna = QString(c.NomeCompleto).remove(u'[').remove(u']').remove(u'"');
        if (coluna.compare(QStringLiteral("DOCPAGCC.CONTACC"), Qt::CaseInsensitive) == 0)
            centro = c.Nome;
        if (coluna.compare(QStringLiteral("DOCPAGEV.CONTAEV"), Qt::CaseInsensitive) == 0)
            categoria = c.Nome;
    }
    ASSERT_FALSE(centro.isEmpty());
    ASSERT_FALSE(categoria.isEmpty());
    // nothing found: the operator prints it all the same
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    struct Caso {
        bool receber;
        QString filtro;
        std::vector<int> esperado;
    };
    for (const Caso &k : {Caso{false, categoria + QStringLiteral(": 201"), {801}}, Caso{false, centro + QStringLiteral(": 09"), {805}},
                          Caso{false, QString(), {805, 801}}, Caso{true, categoria + QStringLiteral(": 101"), {806}},
                          Caso{true, categoria + QStringLiteral(": 201"), {}}}) {
        SCOPED_TRACE(k.filtro.toStdString());
        (k.receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
        janela.edtDataIni->setDate(hoje.addDays(-10));
        janela.edtDataFim->setDate(hoje);
        janela.memFiltro->setPlainText(k.filtro);
        janela.MontarRelatorio(false, 2);
        db::Dataset &q = janela.ObterQueryPrincipal();
        std::vector<int> lidos;
        for (q.first(); !q.eof(); q.next())
            lidos.push_back(q.fieldByName(QString::fromUtf8("Nº Interno")).asInteger());
        EXPECT_EQ(lidos, k.esperado);
        janela.EncerrarTelaDeVisualizacao();
    }
}

// The receivable side of the forecasts, documents and overdue listings and the payable faturas
// print, export as PDF and as a workbook the figures of their previews.
TEST_F(ListagensNoBanco, OutroLadoComOsValoresDaPrevia)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    Executar(QStringLiteral("insert into FATURAPG (FATURA, VALOR, FORNECEDOR, DATAEMI, FATURAFOR) values (3, 60, 7, :E, 'NF-77')"),
             {{QStringLiteral("E"), Dia(D(5))}});
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, FATURA, CODDOC, NUMDOC) "
                            "values (721, 'Comum', 7, :E, :E, 60, 60, 'P', 3, 'FAT', 721)"),
             {{QStringLiteral("E"), Dia(D(5))}});
    {
        TRelatorioDePrevisoes previsoes;
        previsoes.rdbReceber->setChecked(true);
        previsoes.edtDataIni->setDate(D(1));
        previsoes.edtDataFim->setDate(D(31));
        testsupport::ConferirPdfEPlanilhaComAPrevia(previsoes, {QStringLiteral("DetInterno"), QStringLiteral("DetPrevisto"), QStringLiteral("DetRealizado"),
                                                                QStringLiteral("bndTotaisGeraisVALPREV")});
    }
    {
        TListagemDeDocumentos documentos(true);
        testsupport::ConferirPdfEPlanilhaComAPrevia(documentos, {QStringLiteral("memNome"), QStringLiteral("detVencimentos3"), QStringLiteral("detItens5")});
    }
    {
        TRelatorioDeAtrasos atrasos;
        atrasos.rdbReceber->setChecked(true);
        atrasos.edtDataIni->setDate(QDate::currentDate().addDays(-10));
        atrasos.edtDataFim->setDate(QDate::currentDate());
        testsupport::ConferirPdfEPlanilhaComAPrevia(atrasos, {QStringLiteral("Det0"), QStringLiteral("Det510"), QStringLiteral("Tot510")});
    }
    {
        TRelatorioFaturas faturas(false);
        testsupport::ConferirPdfEPlanilhaComAPrevia(faturas, {QStringLiteral("detDestinos0"), QStringLiteral("detDestinos5")});
    }
}

// A fatura's bill (a boleta) has no classification of its own: a cost centre or a category typed,
// or the operator's cost centres, find it through the documents it was issued for.
TEST_F(ListagensNoBanco, AtrasosDaBoletaPelasSuasOrigens)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    const QDate hoje = QDate::currentDate();
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, FATURA) values "
                            "(808, 'Comum', 7, :E, :V, 33, 33, 'T', 9), (810, 'Comum', 7, :E, :V, 33, 33, 'P', 9)"),
             {{QStringLiteral("E"), Dia(hoje.addDays(-20))}, {QStringLiteral("V"), Dia(hoje.addDays(-5))}});
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (808, '07', '203', 33)"));
    Executar(QStringLiteral("insert into DOCFING (NUMINT, TABELA, VALOR, FATURA, [numint da boleta]) values (808, 'DOCPAG', 33, 9, 810)"));
    TRelatorioDeAtrasos janela;
    QString centro, categoria;
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltroComExtras()) {
        const QString coluna = QString(c.NomeCompleto).remove(u'[').remove(u']').remove(u'"');
        if (coluna.compare(QStringLiteral("DOCPAGCC.CONTACC"), Qt::CaseInsensitive) == 0)
            centro = c.Nome;
        if (coluna.compare(QStringLiteral("DOCPAGEV.CONTAEV"), Qt::CaseInsensitive) == 0)
            categoria = c.Nome;
    }
    ASSERT_FALSE(centro.isEmpty());
    const auto lidos = [&janela] {
        janela.MontarRelatorio(false, 2);
        db::Dataset &q = janela.ObterQueryPrincipal();
        std::vector<int> r;
        for (q.first(); !q.eof(); q.next())
            r.push_back(q.fieldByName(QString::fromUtf8("Nº Interno")).asInteger());
        janela.EncerrarTelaDeVisualizacao();
        return r;
    };
    janela.edtDataIni->setDate(hoje.addDays(-10));
    janela.edtDataFim->setDate(hoje);
    for (const auto &[filtro, esperado] : {std::pair{centro + QStringLiteral(": 07"), std::vector<int>{810}},
                                           std::pair{categoria + QStringLiteral(": 203"), std::vector<int>{810}},
                                           std::pair{QString(), std::vector<int>{810, 805, 801}}}) {
        SCOPED_TRACE(filtro.toStdString());
        janela.memFiltro->setPlainText(filtro);
        EXPECT_EQ(lidos(), esperado);
    }
    // an operator limited to cost centre 07 sees the boleta
    const QString operador = ModuloDados->ObterNomeOperador().trimmed();
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :N"));
    q.paramByName(QStringLiteral("N")).setValue(operador);
    q.open();
    ASSERT_FALSE(q.eof());
    Executar(QStringLiteral("insert into CCustoOperador values (%1, '07')").arg(q.field(0).asInteger()));
    Executar(QStringLiteral("update OPERADOR set [Acesso livre a Centro de Custo] = 'N' where NOME = :N"), {{QStringLiteral("N"), operador}});
    DefinirUsarCentroCustoPorOperador(true);
    janela.memFiltro->setPlainText(QString());
    EXPECT_EQ(lidos(), std::vector<int>{810});
    DefinirUsarCentroCustoPorOperador(std::nullopt);
}

// Cancelled receivables: one without cost centre, place or customer listed, one with three
// cost-centre rows listed once; each kind of the table chooses its documents; a cancellation at
// any hour of either end day is inside the period.
TEST_F(ListagensNoBanco, CanceladosPorTipoEPeriodo)
{
    if (!ModuloDados)
        return;
    ASSERT_EQ(TiposDeCancelados().size(), 8u);
    EXPECT_STREQ(TiposDeCancelados()[0].Legenda, "Todos");
    struct Caso {
        int tipo;
        TPeriodoDaListagem periodo;
        std::vector<int> esperado;
    };
    for (const Caso &k : {Caso{0, {}, {901, 902}}, Caso{2, {}, {902}}, Caso{1, {}, {901}}, Caso{3, {}, {}}, Caso{0, {D(6), D(6)}, {902}},
                          Caso{0, {D(5), D(5)}, {901}}, Caso{0, {D(1), {}}, {901, 902}}, Caso{0, {{}, D(4)}, {}}}) {
        SCOPED_TRACE(k.tipo);
        const auto linhas = Ler(SqlDosCancelados(k.tipo, k.periodo), k.periodo, k.tipo);
        EXPECT_EQ(Numeros(linhas, "Interno"), k.esperado);
    }
    const auto todos = Ler(SqlDosCancelados(0, {}));
    EXPECT_DOUBLE_EQ(todos[0].d("Valor") + todos[1].d("Valor"), 30);
    const auto simples = Ler(SqlDosCanceladosSimples(false));
    ASSERT_EQ(Numeros(simples, "numint"), (std::vector<int>{905}));
    EXPECT_EQ(simples[0].i("fornecedor"), 7);
}

// An operator limited to cost centre 01 sees, in the payable listing and the overdue report,
// only the documents classified in it, also with "Ignorar filtro" checked.
TEST_F(ListagensNoBanco, OperadorRestritoAosSeusCentros)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    const QString operador = ModuloDados->ObterNomeOperador().trimmed();
    db::Dataset q;
    q.setConnection(&e);
    q.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :N"));
    q.paramByName(QStringLiteral("N")).setValue(operador);
    q.open();
    ASSERT_FALSE(q.eof());
    Executar(QStringLiteral("insert into CCustoOperador values (%1, '01')").arg(q.field(0).asInteger()));
    Executar(QStringLiteral("update OPERADOR set [Acesso livre a Centro de Custo] = 'N' where NOME = :N"), {{QStringLiteral("N"), operador}});
    DefinirUsarCentroCustoPorOperador(true);
    const auto ler = [](TListagemFinanceira &janela, const char *coluna) {
        janela.cbxIgnorarFiltro->setChecked(true);
        janela.MontarRelatorio(false, 2);
        db::Dataset &d = janela.ObterQueryPrincipal();
        std::vector<int> r;
        for (d.first(); !d.eof(); d.next())
            r.push_back(d.fieldByName(QString::fromUtf8(coluna)).asInteger());
        janela.EncerrarTelaDeVisualizacao();
        return r;
    };
    {
        TListagemDeDocumentos pagar(false);
        EXPECT_EQ(ler(pagar, "NUMINT"), (std::vector<int>{601, 801}));
        EXPECT_TRUE(pagar.ObterDescricaoDoFiltro().contains(QStringLiteral("01")));
        TRelatorioDeAtrasos atrasos;
        const QDate hoje = QDate::currentDate();
        atrasos.edtDataIni->setDate(hoje.addDays(-10));
        atrasos.edtDataFim->setDate(hoje);
        EXPECT_EQ(ler(atrasos, "Nº Interno"), std::vector<int>{801});
    }
    DefinirUsarCentroCustoPorOperador(std::nullopt);
}

// The cancelled documents' extra filter fields: a cost centre or a category typed keeps the
// documents classified in it, each still once; with no filter the unclassified one is listed.
TEST_F(ListagensNoBanco, CanceladosPeloCentroEPelaCategoria)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    TRelatorioDocumentosCancelados janela;
    QString centro, categoria;
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltroComExtras()) {
        const QString coluna = QString(c.NomeCompleto).remove(u'[').remove(u']').remove(u'"');
        if (coluna.compare(QStringLiteral("DOCRECCC.CONTACC"), Qt::CaseInsensitive) == 0)
            centro = c.Nome;
        if (coluna.compare(QStringLiteral("DOCRECCC.CONTAEV"), Qt::CaseInsensitive) == 0)
            categoria = c.Nome;
    }
    ASSERT_FALSE(centro.isEmpty());
    ASSERT_FALSE(categoria.isEmpty());
    struct Caso {
        QString filtro;
        std::vector<int> esperado;
    };
    for (const Caso &k : {Caso{centro + QStringLiteral(": 03"), {902}}, Caso{categoria + QStringLiteral(": 101"), {902}},
                          Caso{categoria + QStringLiteral(": 201"), {}}, Caso{QString(), {901, 902}}}) {
        SCOPED_TRACE(k.filtro.toStdString());
        janela.memFiltro->setPlainText(k.filtro);
        janela.MontarRelatorio(false, 2);
        db::Dataset &q = janela.ObterQueryPrincipal();
        std::vector<int> lidos;
        for (q.first(); !q.eof(); q.next())
            lidos.push_back(q.fieldByName(QStringLiteral("Interno")).asInteger());
        EXPECT_EQ(lidos, k.esperado);
        janela.EncerrarTelaDeVisualizacao();
    }
}

// With the receivables' changes logged, a document cancelled now is dated by the change of its
// situation and names who made it, not by its row's last change.
TEST_F(ListagensNoBanco, CanceladoPeloRegistroDeAlteracoes)
{
    if (!ModuloDados)
        return;
    database::InstalarRegistroDeAlteracoes(ModuloDados->Empresa, {QStringLiteral("DOCREC")});
    Executar(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 701"));
    const QDate hoje = QDate::currentDate();
    const auto linhas = Ler(SqlDosCancelados(0, {hoje, hoje}), {hoje, hoje});
    ASSERT_EQ(Numeros(linhas, "Interno"), (std::vector<int>{701}));
    EXPECT_FALSE(linhas[0].s("Responsável").isEmpty());
    EXPECT_EQ(QDateTime::fromString(linhas[0].s("Data"), Qt::ISODate).date(), hoje);
}

// Discounted titles: a receivable never discounted is not listed; a title reversed twice is
// listed once per reversal, not received; one discounted on the period's last evening is in,
// received, its receipt in the total.
TEST_F(ListagensNoBanco, TitulosDescontados)
{
    if (!ModuloDados)
        return;
    const auto linhas = Ler(SqlDosTitulosDescontados({D(1), D(31)}), {D(1), D(31)});
    ASSERT_EQ(Numeros(linhas, "Numint"), (std::vector<int>{1001, 1001, 1008, 1006}));
    EXPECT_DOUBLE_EQ(linhas[0].d("Valor Estornado"), 100);
    EXPECT_DOUBLE_EQ(linhas[1].d("Valor Estornado"), 101);
    EXPECT_TRUE(linhas[0].nulo("Valor Recebimento"));
    EXPECT_TRUE(linhas[0].nulo("Tipo"));
    EXPECT_EQ(linhas[2].s("Tipo"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(linhas[2].d("Valor Recebimento"), 45);
    EXPECT_DOUBLE_EQ(linhas[3].d("ValorDesconto"), 190);
    EXPECT_EQ(linhas[3].s("Tipo"), QStringLiteral("Q"));
    double recebido = 0, original = 0;
    for (const Linha &l : linhas) {
        recebido += l.d("Valor Recebimento");
        original += l.d("Valor Original");
    }
    EXPECT_DOUBLE_EQ(recebido, 245);
    EXPECT_DOUBLE_EQ(original, 450);
    EXPECT_TRUE(Ler(SqlDosTitulosDescontados({D(1), D(30)}), {D(1), D(30)}).size() == 3);
    // the discount record of each title, and the write-off's only for a written-off one
    const auto registros = Ler(QStringLiteral("select dbo.ObterBaixaEstorno(1001, 'D') as D1, dbo.ObterBaixaEstorno(1001, 'B') as B1, "
                                              "dbo.ObterBaixaEstorno(1008, 'B') as B8, dbo.ObterBaixaEstorno(1005, 'D') as D5"));
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].i("D1"), 1002);
    EXPECT_TRUE(registros[0].nulo("B1"));
    EXPECT_EQ(registros[0].i("B8"), 1009);
    EXPECT_TRUE(registros[0].nulo("D5"));
}

// The windows: the data form of each listing under its own name prints the rows the options
// choose, the operator's filter at the statement's marker.
TEST_F(ListagensNoBanco, JanelasImprimemAsLinhasDasOpcoes)
{
    if (!ModuloDados)
        return;
    TRelatorioDePrevisoes previsoes;
    previsoes.edtDataIni->setDate(D(1));
    previsoes.edtDataFim->setDate(D(31));
    previsoes.MontarRelatorio(false, 2);
    db::Dataset &q = previsoes.ObterQueryPrincipal();
    EXPECT_EQ(previsoes.ObterTelaDeVisualizacao()->objectName(), QStringLiteral("RelatorioDePrevisoesVisualizacao"));
    int n = 0;
    for (q.first(); !q.eof(); q.next())
        ++n;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(previsoes.DescricaoDasOpcoes(), QString::fromUtf8("Previsões de contas a pagar no período de 01/03/2026 a 31/03/2026"));
    previsoes.EncerrarTelaDeVisualizacao();
    // its own layout: the cost centre's group, the category's, and the sums of each
    QTemporaryDir saida;
    const QString texto = testsupport::TextoDoPdfExportado(previsoes, saida.filePath(QStringLiteral("previsoes.pdf")));
    for (const char *linha : {"Previsões do centro de custo: 01", "Previsões da categoria: 201", "Totais da categoria: 201 +180,00 +60,00 +40,00",
                              "Totais do centro de custo: 01 +180,00 +60,00 +40,00", "Totais gerais: +180,00 +60,00 +40,00"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();

    // the overdue, cancelled and discounted listings' own layouts: their lines and totals
    TRelatorioDeAtrasos atrasos;
    atrasos.edtDataIni->setDate(QDate::currentDate().addDays(-10));
    atrasos.edtDataFim->setDate(QDate::currentDate());
    const QString textoDosAtrasos = testsupport::TextoDoPdfExportado(atrasos, saida.filePath(QStringLiteral("atrasos.pdf")));
    for (const char *linha : {"\\(11\\) 3333-4444 +1 dias", "3 dias", "Total : +65,00"})
        EXPECT_TRUE(textoDosAtrasos.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << textoDosAtrasos.toStdString();
    // the category beside the cost centre on one line, each code in its mask
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX', MASCCCUSTO = 'X.X'"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (701, '101', 30)"));
    TListagemDeDocumentos documentos(true);
    const QString textoDosDocumentos = testsupport::TextoDoPdfExportado(documentos, saida.filePath(QStringLiteral("documentos.pdf")));
    for (const char *linha : {"Nome: 8 - Cliente Oito", "Número interno do documento: 701", "Total: 30,00", "^ +15,00 +20/03/2026 +Pendente",
                              "NF +701 +30,00 +15/03/2026 +Pendente", "1\\.01 .* +30,00 +0\\.2 .* +30,00", "000001 +Consultoria +H +3 +3,333 +10,00",
                              "000002 +Treinamento +H +1 +10,00 +10,00"})
        EXPECT_TRUE(textoDosDocumentos.contains(QRegularExpression(QString::fromUtf8(linha), QRegularExpression::MultilineOption))) << linha << "\n" << textoDosDocumentos.toStdString();
    TRelatorioFaturas faturas(true);
    const QString textoDasFaturas = testsupport::TextoDoPdfExportado(faturas, saida.filePath(QStringLiteral("faturas.pdf")));
    for (const char *linha : {"Fatura: 1 .*Cliente: 8 - Cliente Oito +Valor: 100,00", "Documentos de Origem", "711 +NF 711 .*100,00",
                              "Documentos de Destino", "713 +NF 713 .*25/03/2026 +100,00", "Fatura: 2 "})
        EXPECT_TRUE(textoDasFaturas.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << textoDasFaturas.toStdString();
    TRelatorioDocumentosCancelados todos;
    const QString textoDosCancelados = testsupport::TextoDoPdfExportado(todos, saida.filePath(QStringLiteral("cancelados.pdf")));
    EXPECT_TRUE(textoDosCancelados.contains(QRegularExpression(QStringLiteral("Valor total : +30,00")))) << textoDosCancelados.toStdString();
    EXPECT_TRUE(textoDosCancelados.contains(QStringLiteral("05/03/2026"))) << textoDosCancelados.toStdString();
    TRelatorioTitulosEstornados titulos;
    titulos.edtDataInicial->setDate(D(1));
    titulos.edtDataFinal->setDate(D(31));
    // a FastReport 4 window asks for its file: the one typed on its tab
    const TDialogoDeExportacao dialogo = DefinirDialogoDeExportacao(
        [&titulos](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao tipo) {
            return std::optional<TArquivoDeExportacao>(TArquivoDeExportacao{titulos.edtExportacao->text(), tipo});
        });
    const auto devolver = qScopeGuard([&dialogo] { DefinirDialogoDeExportacao(dialogo); });
    const QString textoDosTitulos = testsupport::TextoDoPdfExportado(titulos, saida.filePath(QStringLiteral("titulos.pdf")));
    EXPECT_TRUE(textoDosTitulos.contains(QRegularExpression(QStringLiteral("Total +350,00 +330,00 +201,00 +245,00")))) << textoDosTitulos.toStdString() << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(textoDosTitulos.contains(QStringLiteral("10/03/26"))) << textoDosTitulos.toStdString();
    // under its heading, each column titled inside its group
    for (const char *linha : {"TÍTULOS DESCONTADOS", "TITULOS +DESCONTOS +ESTORNOS +RECEBIMENTOS",
                              "Int\\. Origem", "Cliente +Documento +Venc\\. +Valor +Data +Valor +Conta +Data +Valor +Conta +Sit\\. +Data +Valor +Conta"})
        EXPECT_TRUE(textoDosTitulos.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << textoDosTitulos.toStdString();

    TRelatorioDocumentosCancelados cancelados;
    cancelados.edtTipo->setCurrentIndex(2);
    cancelados.MontarRelatorio(false, 2);
    db::Dataset &c = cancelados.ObterQueryPrincipal();
    c.first();
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.fieldByName(QStringLiteral("Interno")).asInteger(), 902);
    c.next();
    EXPECT_TRUE(c.eof());
    cancelados.EncerrarTelaDeVisualizacao();
}


// The discounted titles' data form is the FastReport 4 one: its main query is the report's "SQL",
// so a memo a stored model adds reading [SQL."…"] prints each title's field, line by line with
// the layout's own columns, which still read it as "frpCampos".
TEST_F(ListagensNoBanco, TitulosDescontadosPublicadosComoSQL)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    TRelatorioTitulosEstornados janela;
    janela.edtDataInicial->setDate(D(1));
    janela.edtDataFinal->setDate(D(31));
    janela.MontarRelatorio(false, 2);
    TVisualizacaoDeRelatorio *tela = janela.ObterTelaDeVisualizacao();
    ASSERT_TRUE(qobject_cast<TVisualizacaoDeRelatorioFrp4 *>(tela));
    EXPECT_EQ(tela->objectName(), QStringLiteral("RelatorioTitulosEstornadosVisualizacao"));
    const report::ReportDataset *sql = tela->Relatorio.findDataset(QStringLiteral("SQL"));
    ASSERT_TRUE(sql);
    EXPECT_EQ(sql->dbDataset(), &janela.ObterQueryPrincipal());
    report::Band *linhas = janela.ObterBandaDoRelatorio(QStringLiteral("bndLinhas"));
    ASSERT_TRUE(linhas);
    linhas->addMemo(QStringLiteral("memDoModelo"), QRectF(0, 0, 40, 12), QStringLiteral("[SQL.\"Numint\"]"));
    janela.AbrirDataSets();
    ASSERT_TRUE(tela->Preparar());
    const QStringList doModelo = testsupport::textos(tela->Preparado(), QStringLiteral("memDoModelo"));
    std::vector<int> lidos;
    for (const QString &t : doModelo)
        lidos.push_back(t.trimmed().toInt());
    // 1001 twice (reversed twice), 1006 and 1008, in the order of their discounts
    std::vector<int> esperados;
    for (const Linha &l : Ler(SqlDosTitulosDescontados({D(1), D(31)}), {D(1), D(31)}))
        esperados.push_back(l.i("Numint"));
    EXPECT_EQ(lidos, esperados);
    EXPECT_EQ(lidos.size(), 4u);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("Det0")).size(), doModelo.size());
    janela.EncerrarTelaDeVisualizacao();
}

QString Texto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

double Somar(const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
{
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.open();
    return q.field(0).asFloat();
}

// What the preview of a window shows of each object named.
std::map<QString, QStringList> Previa(TRelatorioBase &janela, const QStringList &objetos)
{
    std::map<QString, QStringList> r;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_TRUE(tela) << janela.objectName().toStdString();
    if (tela)
        for (const QString &o : objetos)
            r[o] = testsupport::textos(tela->Preparado(), o);
    janela.EncerrarTelaDeVisualizacao();
    return r;
}

double SomaDosTextos(const QStringList &textos)
{
    double s = 0;
    for (const QString &t : textos)
        if (const auto n = report::parseDisplayedNumber(t.trimmed()))
            s += n->value;
    return s;
}

// Each listing's printed figures against sums written here over the documents themselves (not
// the report's statements): a forecast split over two cost centres and realised once; an
// overdue payable of two instalments, one not yet due, over two cost centres; the cancelled
// receivables; the discounted titles, one reversed twice. Then the preview's figures are the
// PDF's, the workbook's and the print's.
TEST_F(ListagensNoBanco, TotaisIguaisAsSomasDosDocumentos)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    const QDate hoje = QDate::currentDate();
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, SITPGTO) values "
                            "(505, 'Previsão', 7, :E, :V, 100, 100, 100, 'P'), (602, 'Comum', 7, :E, :R, 30, 30, null, 'P'), "
                            "(807, 'Comum', 7, :E, :A, 44, 44, null, 'P')"),
             {{QStringLiteral("E"), Dia(D(1))}, {QStringLiteral("V"), Dia(D(18))}, {QStringLiteral("R"), Dia(D(19))},
              {QStringLiteral("A"), Dia(hoje.addDays(1))}});
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALPREV, VALOR, NUMPREV) values (505, '01', '201', 60, 60, null), "
                            "(505, '02', '201', 40, 40, null), (602, '01', '201', 0, 30, 505), (807, '01', '201', 0, 30, null), "
                            "(807, '02', '202', 0, 14, null)"));
    Executar(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (807, :A, 22, 'P'), (807, :B, 22, 'P')"),
             {{QStringLiteral("A"), Dia(hoje.addDays(-4))}, {QStringLiteral("B"), Dia(hoje.addDays(1))}});

    // forecasts due in March: planned and available by their cost-centre rows, realised by the
    // classification rows of the documents naming them
    const std::initializer_list<std::pair<QString, QVariant>> marco{{QStringLiteral("DE"), Dia(D(1))}, {QStringLiteral("ATE"), Dia(D(1, 4))}};
    const QString previsoesDeMarco = QString::fromUtf8("select NUMINT from DOCPAG where Tipo = 'Previsão' and DATAVENC >= :DE and DATAVENC < :ATE");
    {
        TRelatorioDePrevisoes janela;
        janela.edtDataIni->setDate(D(1));
        janela.edtDataFim->setDate(D(31));
        const QStringList totais{QStringLiteral("bndTotaisGeraisVALPREV"), QStringLiteral("bndTotaisGeraisRealizado"),
                                 QString::fromUtf8("bndTotaisGeraisDisponível")};
        auto previa = Previa(janela, totais + QStringList{QStringLiteral("DetRealizado"), QStringLiteral("bndTotaisDoCentroRealizado")});
        EXPECT_EQ(previa[totais[0]], QStringList{Texto(Somar(QStringLiteral("select sum(VALPREV) from DOCPAGCC where NUMDOC in (") + previsoesDeMarco + u')', marco))});
        EXPECT_EQ(previa[totais[1]], QStringList{Texto(Somar(QString::fromUtf8("select sum(c.VALOR) from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC "
                                                                                 "where d.Tipo <> 'Previsão' and d.SITPGTO <> 'C' and c.NUMPREV in (")
                                                                  + previsoesDeMarco + u')', marco))});
        EXPECT_EQ(previa[totais[2]], QStringList{Texto(Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMDOC in (") + previsoesDeMarco + u')', marco))});
        EXPECT_EQ(previa[totais[1]], QStringList{Texto(90)});
        // the split forecast's realised 30 shared as planned, 18 and 12; the centres' sums add up
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("bndTotaisDoCentroRealizado")]), 90, 0.001);
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("DetRealizado")]), 90, 0.001);
        EXPECT_TRUE(previa[QStringLiteral("DetRealizado")].contains(Texto(18))) << previa[QStringLiteral("DetRealizado")].join(u'|').toStdString();
        EXPECT_TRUE(previa[QStringLiteral("DetRealizado")].contains(Texto(12)));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("DetInterno"), QStringLiteral("DetPrevisto"), QStringLiteral("DetRealizado"),
                                                             QString::fromUtf8("DetDisponível"), totais[0], totais[1], totais[2]});
    }

    // the payable documents: each one's total its amount entered, its instalments and own row,
    // its cost centres' values
    {
        TListagemDeDocumentos janela(false);
        const QString listados = QStringLiteral("select NUMINT from DOCPAG where Tipo in ('Comum', 'Entrada')");
        auto previa = Previa(janela, {QStringLiteral("memNome"), QStringLiteral("memValores"), QStringLiteral("detVencimentos3"),
                                      QStringLiteral("detClassificacao5")});
        EXPECT_EQ(previa[QStringLiteral("memNome")].size(), int(Somar(QStringLiteral("select count(*) from (") + listados + QStringLiteral(") t"))));
        double total = 0;
        for (const QString &t : previa[QStringLiteral("memValores")])
            total += report::parseDisplayedNumber(t.section(QStringLiteral("Total: "), 1).trimmed()).value_or(report::DisplayedNumber{}).value;
        EXPECT_NEAR(total, Somar(QStringLiteral("select sum(VALORLCTO) from DOCPAG where NUMINT in (") + listados + u')'), 0.001);
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("detVencimentos3")]),
                    Somar(QStringLiteral("select sum(VALOR) from DOCPAG where NUMINT in (") + listados + u')')
                        + Somar(QStringLiteral("select sum(VALOR) from DOCPAGVC where NUMINT in (") + listados + u')'),
                    0.001);
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("detClassificacao5")]),
                    Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMDOC in (") + listados + u')'), 0.001);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("memNome"), QStringLiteral("detVencimentos3"), QStringLiteral("detClassificacao5")});
    }

    // overdue payables of the last ten days: the items (a document without instalments, or each
    // instalment) due before today, of a value, not forecasts; each once, whatever its centres
    {
        TRelatorioDeAtrasos janela;
        janela.edtDataIni->setDate(hoje.addDays(-10));
        janela.edtDataFim->setDate(hoje);
        const QString itens = QString::fromUtf8(
            "select d.VALOR as Valor from DOCPAG d where d.SITPGTO = 'P' and d.Tipo <> 'Previsão' and d.DATAVENC >= :DE and d.DATAVENC < :HOJE "
            "and not exists (select 1 from DOCPAGVC x where x.NUMINT = d.NUMINT) and d.VALOR > 0 "
            "union all select v.VALOR from DOCPAGVC v join DOCPAG d on d.NUMINT = v.NUMINT where v.SITPGTO = 'P' and d.Tipo <> 'Previsão' "
            "and v.DATAVENC >= :DE and v.DATAVENC < :HOJE and v.VALOR > 0");
        const std::initializer_list<std::pair<QString, QVariant>> dias{{QStringLiteral("DE"), Dia(hoje.addDays(-10))}, {QStringLiteral("HOJE"), Dia(hoje)}};
        auto previa = Previa(janela, {QStringLiteral("Det510"), QStringLiteral("Tot510")});
        EXPECT_EQ(previa[QStringLiteral("Det510")].size(), int(Somar(QStringLiteral("select count(*) from (") + itens + QStringLiteral(") t"), dias)));
        EXPECT_EQ(previa[QStringLiteral("Tot510")], QStringList{Texto(Somar(QStringLiteral("select sum(Valor) from (") + itens + QStringLiteral(") t"), dias))});
        EXPECT_EQ(previa[QStringLiteral("Tot510")], QStringList{Texto(87)});
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det510"), QStringLiteral("Det660"), QStringLiteral("Tot510")});
    }

    // the cancelled receivables, each once
    {
        TRelatorioDocumentosCancelados janela;
        auto previa = Previa(janela, {QStringLiteral("Det510"), QStringLiteral("Tot510")});
        EXPECT_EQ(previa[QStringLiteral("Det510")].size(), int(Somar(QStringLiteral("select count(*) from DOCREC where SITPGTO = 'C'"))));
        EXPECT_EQ(previa[QStringLiteral("Tot510")], QStringList{Texto(Somar(QStringLiteral("select sum(VALORLCTO) from DOCREC where SITPGTO = 'C'")))});
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det510"), QStringLiteral("Tot510")});
    }

    // the titles discounted in March, each counted once: 1001 (100, discounted for 95, reversed
    // for 100 and 101), 1008 (50, discounted for 45 and written off by that record), 1006 (200,
    // discounted for 190 on the last evening, received for 200)
    {
        TRelatorioTitulosEstornados janela;
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(31));
        const QString titulos = QString::fromUtf8("select x.NUMDESC from DOCREC x where x.Tipo = 'Desconto' and x.DATAPGTO >= :DE and x.DATAPGTO < :ATE");
        auto previa = Previa(janela, {QStringLiteral("Tot380"), QStringLiteral("Tot505"), QStringLiteral("Tot690"), QStringLiteral("Tot905"),
                                      QStringLiteral("Det380")});
        EXPECT_EQ(previa[QStringLiteral("Tot380")], QStringList{Texto(Somar(QStringLiteral("select sum(VALORLCTO) from DOCREC where NUMINT in (") + titulos + u')', marco))});
        EXPECT_EQ(previa[QStringLiteral("Tot505")],
                  QStringList{Texto(Somar(QString::fromUtf8("select sum(x.VALORPAGO) from DOCREC x where x.Tipo = 'Desconto' and x.DATAPGTO >= :DE and x.DATAPGTO < :ATE"), marco))});
        EXPECT_EQ(previa[QStringLiteral("Tot690")],
                  QStringList{Texto(Somar(QStringLiteral("select sum(VALORPAGO) from DOCPAG where Tipo = 'Desconto' and NUMDESC in (") + titulos + u')', marco))});
        EXPECT_EQ(previa[QStringLiteral("Tot905")], QStringList{Texto(200 + 45)});
        EXPECT_EQ(previa[QStringLiteral("Tot380")], QStringList{Texto(350)});
        // the twice-reversed title's value on its first line alone, so the column adds up
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("Det380")]), 350, 0.001);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det380"), QStringLiteral("Det690"), QStringLiteral("Tot380"),
                                                             QStringLiteral("Tot505"), QStringLiteral("Tot690"), QStringLiteral("Tot905")});
    }
}

} // namespace listagens_financeiras_teste
