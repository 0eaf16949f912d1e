// The posting engine on a real company: lines built in the work area, merged, rescaled, split and
// checked against the plan in force at the entry's date, written in one order; the closed period's
// guard and its log; posting rules and history templates.
#include "Cb/Lancamentos.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"
#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/script/Compilador.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Error.h"
#include "platform/report/Variables.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace motor_teste {

// the engine's, not the rule dialog of the same name
using ctb::TContabilizacao;

QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    } catch (const db::Error &e) {
        return e.message();
    }
    return {};
}

struct TLinha {
    const char *lado;
    const char *conta;
    double valor;
    const char *tipo = "Categoria";
    int numcad = 0;
    const char *historico = "";
};

class Motor : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
        // Plan 1 from 2019, plan 2 from 2026; 1101 is an account of both, 1102 only of plan 2.
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2019-01-01', null), (2, '2026-01-01', null)"));
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '2101', 'Fornecedores', 'C', 'A'), "
                           "(2, '1101', 'Caixa', 'D', 'A'), (2, '1102', 'Bancos', 'D', 'A'), (2, '2101', 'Fornecedores', 'C', 'A'), "
                           "(2, '3070', 'Despesas', 'D', 'A'), (2, '11', 'Disponível', 'D', 'S')"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static int Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // A work area whose lines are `linhas`.
    std::unique_ptr<ctb::TMDContabilizacao> Area(std::initializer_list<TLinha> linhas)
    {
        auto area = std::make_unique<ctb::TMDContabilizacao>(ModuloDados->Empresa);
        for (const TLinha &l : linhas) {
            db::Dataset &d = area->qryLcba2;
            d.append();
            d.fieldByName(QStringLiteral("A02_D_C")).setValue(QString::fromLatin1(l.lado));
            d.fieldByName(QStringLiteral("A02_CODCTA")).setValue(QString::fromLatin1(l.conta));
            d.fieldByName(QStringLiteral("A02_VALOR")).setValue(l.valor);
            d.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(l.tipo));
            d.fieldByName(QStringLiteral("A02_HISTOR")).setValue(QString::fromUtf8(l.historico));
            if (l.numcad > 0)
                d.fieldByName(QStringLiteral("NUMCAD")).setValue(l.numcad);
            d.post();
        }
        return area;
    }
    static std::vector<double> Valores(db::Dataset &d)
    {
        std::vector<double> v;
        for (d.first(); !d.eof(); d.next())
            v.push_back(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat());
        return v;
    }
    // A text of every header and line, to tell a table left as it was.
    static QString Conteudo()
    {
        QString t;
        for (const char *sql : {"select NUMLCT, Data, Tipo, ChaveDocpag from LCBA2Hdr order by NUMLCT",
                                "select A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC from LCBA2 order by ID"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QString::fromLatin1(sql));
            d.open();
            for (d.first(); !d.eof(); d.next())
                for (int i = 0; i < d.fieldCount(); ++i)
                    t += d.field(i).asString() + u'|';
            t += u'\n';
        }
        return t;
    }
};

TEST(TabelasDoMotor, TiposDicasEFormas)
{
    QSet<QString> tipos;
    for (const char *t : ctb::kTiposDeLinha) {
        tipos.insert(QString::fromUtf8(t));
        // LCBA2.Tipo holds 40 characters
        EXPECT_LE(QString::fromUtf8(t).size(), 40) << t;
    }
    EXPECT_EQ(tipos.size(), 73);
    EXPECT_EQ(ctb::kHistoricosDaEmpresa.size(), 23u);
    EXPECT_EQ(ctb::kHistoricosDaFilial.size(), 19u);
    const struct {
        const char *tipo, *dica;
    } casos[] = {
        {"Cadastro na quitação", " do fornecedor/cliente em cadastro/pessoa/edição. Após a correção refaça a quitação."},
        {"Banco na quitação", " para a conta corrente selecionada, em Tabela/Conta/Edição. Após a correção refaça a quitação."},
        {"Consumo: Bem", " para Consumo: Bem. Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos."},
        {"ICMS ST na venda", " dos impostos nos parâmetros contábeis da filial. Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos."},
        {"PIS na venda", " para PIS na venda. Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos."},
        {"TF", " da categoria dos tributos federais retidos em Tabela/Categoria/Edição. Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ctb::DicaDoTipo(QString::fromUtf8(c.tipo)), QString::fromUtf8(c.dica)) << c.tipo;
}

TEST_F(Motor, AjustarValorTotalLevaOsDoisLadosAoTotal)
{
    auto area = Area({{"D", "1101", 33.33}, {"D", "1101", 33.33}, {"D", "1101", 33.34}, {"C", "2101", 100.00}});
    TContabilizacao::AjustarValorTotal(area->qryLcba2, 50.00);
    EXPECT_EQ(Valores(area->qryLcba2), (std::vector<double>{16.66, 16.67, 16.67, 50.00}));
    // Sides already at the total are left alone.
    TContabilizacao::AjustarValorTotal(area->qryLcba2, 50.00);
    EXPECT_EQ(Valores(area->qryLcba2), (std::vector<double>{16.66, 16.67, 16.67, 50.00}));
}

TEST_F(Motor, ChecagensRecusamComOndeCorrigir)
{
    const QString aposRecalcular =
        QStringLiteral(" Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos.");
    const struct {
        std::vector<TLinha> linhas;
        const char *data;
        QString erro;
    } casos[] = {
        {{{"D", "1101", 100.00}, {"C", "2101", 99.99}}, "2026-02-01",
         QStringLiteral("Débito (R$ 100,00) não fecha com crédito (R$ 99,99) no lançamento contábil")},
        {{{"D", "1101", 100.0000003}, {"C", "2101", 100.00}}, "2026-02-01", QString()},
        {{{"D", "XXXX", 10.00, "Cadastro na quitação"}, {"C", "2101", 10.00}}, "2026-02-01",
         QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica  do fornecedor/cliente "
                        "em cadastro/pessoa/edição. Após a correção refaça a quitação.")},
        // A code holding "X" that is not the marker is an account the chart lacks.
        {{{"D", "X1", 10.00, "Consumo: Bem"}, {"C", "2101", 10.00}}, "2026-02-01",
         QStringLiteral("Conta 'X1' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta para Consumo: Bem.")
             + aposRecalcular},
        // 1102 is in the plan of 2026, not in the plan of the entry's date.
        {{{"D", "1102", 10.00}, {"C", "2101", 10.00}}, "2025-06-30",
         QStringLiteral("Conta '1102' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta para a categoria "
                        "em Tabela/Categoria/Edição.")
             + aposRecalcular},
        {{{"D", "1102", 10.00}, {"C", "2101", 10.00}}, "2026-06-30", QString()},
        // A synthetic account takes no line.
        {{{"D", "11", 10.00}, {"C", "2101", 10.00}}, "2026-06-30",
         QStringLiteral("Conta '11' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta para a categoria "
                        "em Tabela/Categoria/Edição.")
             + aposRecalcular},
        {{{"D", "1101", 10.00}, {"c", "2101", 10.00}}, "2026-06-30",
         QStringLiteral("Lado 'c' da conta '2101' do lançamento contábil não é débito (D) nem crédito (C)")},
        {{{"D", "1101", -10.00}, {"C", "2101", -10.00}}, "2026-06-30",
         QStringLiteral("Valor negativo (-R$ 10,00) na conta '1101' do lançamento contábil")},
        {{{"D", "1101", 10.00}, {"C", "2101", 10.00}}, "2018-12-31", QStringLiteral("Não há plano de contas em vigor em 31/12/2018")},
    };
    for (const auto &c : casos) {
        auto area = std::make_unique<ctb::TMDContabilizacao>(ModuloDados->Empresa);
        for (const TLinha &l : c.linhas) {
            area->qryLcba2.append();
            area->qryLcba2.fieldByName(QStringLiteral("A02_D_C")).setValue(QString::fromLatin1(l.lado));
            area->qryLcba2.fieldByName(QStringLiteral("A02_CODCTA")).setValue(QString::fromLatin1(l.conta));
            area->qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).setValue(l.valor);
            area->qryLcba2.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(l.tipo));
            area->qryLcba2.post();
        }
        const QDate data = QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate);
        EXPECT_EQ(Erro([&] { TContabilizacao::ValidarLancamento(area->qryLcba2, data, 0, false); }), c.erro) << c.data;
    }
    auto vazia = std::make_unique<ctb::TMDContabilizacao>(ModuloDados->Empresa);
    EXPECT_EQ(Erro([&] { TContabilizacao::VerificarTotaisLancamento(vazia->qryLcba2); }),
              QStringLiteral("Total de débitos deve ser maior que zero"));
}

TEST_F(Motor, AgruparJuntaPorChaveEDistribuirPorObraPoeORestoNaUltima)
{
    auto area = Area({{"D", "1101", 10.00, "Categoria", 5, "primeiro"},
                      {"C", "2101", 30.00},
                      {"D", "1101", 15.00, "Cadastro", 5, "segundo"},
                      {"D", "1101", 5.00, "Categoria", 6}});
    TContabilizacao::Agrupar(area->qryLcba2);
    db::Dataset &d = area->qryLcba2;
    QStringList linhas;
    for (d.first(); !d.eof(); d.next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(d.fieldByName(QStringLiteral("A02_D_C")).asString(), d.fieldByName(QStringLiteral("A02_CODCTA")).asString())
                      .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat())
                      .arg(d.fieldByName(QStringLiteral("NUMCAD")).asString(), d.fieldByName(QStringLiteral("A02_HISTOR")).asString());
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("C 2101 30  "), QStringLiteral("D 1101 25 5 primeiro"), QStringLiteral("D 1101 5 6 ")}));

    auto obras = Area({{"D", "1101", 100.00}});
    TContabilizacao::DistribuirPorObra({{1, 0, 1.0 / 3}, {2, 0, 1.0 / 3}, {3, 0, 1.0 / 3}}, obras->qryLcba2);
    EXPECT_EQ(Valores(obras->qryLcba2), (std::vector<double>{33.33, 33.33, 33.34}));
}

// A run reads the plan of each date and each account once: entries of two dates in one run still
// take each its own plan, an account of plan 2 alone is refused on a day of plan 1 and, after a
// refusal, the next entry of the run writes its own header and lines only.
TEST_F(Motor, LoteLeOPlanoDeCadaDataEACadaContaUmaVez)
{
    ModuloDados->Empresa.beginTransaction();
    {
        ctb::TLoteDeLancamentos lote;
        const auto gravar = [](const QDate &data, const char *conta) {
            auto area = std::make_unique<ctb::TMDContabilizacao>(ModuloDados->Empresa);
            for (const auto &[lado, c] : {std::pair{"D", conta}, std::pair{"C", "2101"}}) {
                area->qryLcba2.append();
                area->qryLcba2.fieldByName(QStringLiteral("A02_D_C")).setValue(QString::fromLatin1(lado));
                area->qryLcba2.fieldByName(QStringLiteral("A02_CODCTA")).setValue(QString::fromLatin1(c));
                area->qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).setValue(25.0);
                area->qryLcba2.post();
            }
            ctb::TCabecalhoDoLancamento c;
            c.Data = data;
            c.Tipo = QStringLiteral("Comum");
            return TContabilizacao::GravarLancamento(*area, c, area->qryLcba2, 25.00, true);
        };
        struct Caso {
            QDate data;
            const char *conta;
            int plano; // 0: refused
        };
        const Caso casos[] = {
            {QDate(2026, 3, 15), "1102", 2}, {QDate(2025, 3, 15), "1102", 0}, {QDate(2025, 3, 15), "1101", 1},
            {QDate(2026, 3, 15), "1101", 2}, {QDate(2025, 6, 1), "1102", 0},  {QDate(2026, 3, 15), "1102", 2},
        };
        for (const Caso &k : casos) {
            SCOPED_TRACE(k.data.toString(Qt::ISODate).toStdString() + ' ' + k.conta);
            int numlct = 0;
            const QString erro = Erro([&] { numlct = gravar(k.data, k.conta); });
            if (k.plano == 0) {
                EXPECT_TRUE(erro.startsWith(QStringLiteral("Conta '1102' do lançamento contábil não existe no plano"))) << erro.toStdString();
                continue;
            }
            ASSERT_EQ(erro, QString());
            EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and NUMPLC=%2").arg(numlct).arg(k.plano)), 2);
        }
        // the run lends its lines dataset to one work area at a time, emptied
        ctb::TMDContabilizacao um(ModuloDados->Empresa);
        EXPECT_TRUE(um.qryLcba2.isEmpty());
        um.qryLcba2.append();
        um.qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).setValue(1.0);
        um.qryLcba2.post();
        ctb::TMDContabilizacao outra(ModuloDados->Empresa);
        EXPECT_NE(&um.qryLcba2, &outra.qryLcba2);
        EXPECT_TRUE(outra.qryLcba2.isEmpty());
        EXPECT_EQ(um.qryLcba2.recordCount(), 1);
    }
    ModuloDados->Empresa.commit();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 4);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2")), 8);
}

// Inside a run the headers go by one kept row write and the history evaluator serves entry after
// entry: the header stored is the one a single posting stores, the number given back is the header's
// own while a trigger writes a row of another identity after it, a header outside the accounting
// period is refused by the database and the run goes on, and each settlement's date and history
// are its own document's.
TEST_F(Motor, LoteGravaOCabecalhoEOHistoricoDeCadaLancamento)
{
    if (!NoPostgres()) {
        ModuloDados->EmpresaAdm.executeNative(QStringLiteral(
            "CREATE TABLE Eco (Id INTEGER PRIMARY KEY AUTOINCREMENT, Numero INT); INSERT INTO Eco (Id, Numero) VALUES (5000, 0); "
            "CREATE TRIGGER EcoDoCabecalho AFTER INSERT ON LCBA2Hdr BEGIN INSERT INTO Eco (Numero) VALUES (NEW.NUMLCT); END"));
    } else {
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("CREATE TABLE \"%1\".\"Eco\" (\"Id\" integer GENERATED BY DEFAULT AS IDENTITY (START WITH 5000) PRIMARY KEY, "
                           "\"Numero\" int); "
                           "CREATE FUNCTION \"%1\".eco() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "INSERT INTO \"%1\".\"Eco\" (\"Numero\") VALUES (NEW.\"NUMLCT\"); RETURN NEW; END $$; "
                           "CREATE TRIGGER eco AFTER INSERT ON \"%1\".\"LCBA2Hdr\" FOR EACH ROW EXECUTE FUNCTION \"%1\".eco()")
                .arg(ModuloDados->EmpresaAdm.database()));
    }
    Adm(QStringLiteral("update PEMPRESA set DataIniLctoContabil='2026-01-01', DataFinLctoContabil='2026-12-31', PermitirLctoContabil='S', "
                       "CtbHistoricoQuiRC='Histórico + ''/'' + Documento'"));
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (50, '1101', 'S')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO) values "
                       "('NF', 12, 'Venda 12', 50, '001', '1', 'Q', '2026-04-10', 100, 100), "
                       "('DP', 13, 'Venda 13', 50, '002', '1', 'Q', '2026-04-11', 80, 80)"));
    ModuloDados->ReabrirParametrosEmpresa();
    const auto gravar = [](const ctb::TCabecalhoDoLancamento &c, const char *conta) {
        auto area = std::make_unique<ctb::TMDContabilizacao>(ModuloDados->Empresa);
        for (const auto &[lado, l] : {std::pair{"D", conta}, std::pair{"C", "2101"}}) {
            area->qryLcba2.append();
            area->qryLcba2.fieldByName(QStringLiteral("A02_D_C")).setValue(QString::fromLatin1(lado));
            area->qryLcba2.fieldByName(QStringLiteral("A02_CODCTA")).setValue(QString::fromLatin1(l));
            area->qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).setValue(25.0);
            area->qryLcba2.post();
        }
        return TContabilizacao::GravarLancamento(*area, c, area->qryLcba2, 25.00, true);
    };
    const auto cabecalho = [](int numlct) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select * from LCBA2Hdr where NUMLCT=%1").arg(numlct));
        d.open();
        QStringList t;
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.field(i).fieldName().compare(QLatin1String("NUMLCT"), Qt::CaseInsensitive) != 0)
                t << d.field(i).fieldName() + u'=' + (d.field(i).isNull() ? QStringLiteral("null") : d.field(i).asString());
        return t;
    };
    ctb::TCabecalhoDoLancamento c;
    c.Data = QDate(2026, 3, 15);
    c.Filial = QStringLiteral(" 001 ");
    c.SCP = 3;
    c.Tipo = QStringLiteral("Comum");
    c.ChaveDocpag = 7;
    c.ChaveDiario = 9;
    c.Origem = QStringLiteral("Teste");

    ModuloDados->Empresa.beginTransaction();
    const int sozinho = gravar(c, "1102");
    std::vector<int> numeros;
    QString recusa;
    QStringList historicos;
    {
        ctb::TLoteDeLancamentos lote;
        numeros.push_back(gravar(c, "1102"));
        ctb::TCabecalhoDoLancamento fora = c;
        fora.Data = QDate(2025, 3, 15);
        recusa = Erro([&] { gravar(fora, "1101"); });
        numeros.push_back(gravar(c, "1101"));
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from DOCREC where HISTORICO like 'Venda %' order by NUMINT"));
        r.open();
        for (r.first(); !r.eof(); r.next()) {
            const int numlct = TContabilizacao::ContabilizarQuitacao(r, 1, nullptr);
            numeros.push_back(numlct);
            EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT=%1 and ChaveDocrec=%2")
                                 .arg(numlct)
                                 .arg(r.fieldByName(QStringLiteral("NUMINT")).asInteger())),
                      1);
            // each header holds its own settlement's date, the run's second date included
            db::Dataset data;
            data.setConnection(&ModuloDados->Empresa);
            data.setSql(QStringLiteral("select Data from LCBA2Hdr where NUMLCT=%1").arg(numlct));
            data.open();
            EXPECT_EQ(data.field(0).asDateTime().toString(Qt::ISODate).toStdString(),
                      r.fieldByName(QStringLiteral("DATAPGTO")).asDateTime().date().startOfDay().toString(Qt::ISODate).toStdString());
            db::Dataset h;
            h.setConnection(&ModuloDados->Empresa);
            h.setSql(QStringLiteral("select distinct A02_HISTOR from LCBA2 where A02_NUMLCT=%1").arg(numlct));
            h.open();
            for (h.first(); !h.eof(); h.next())
                historicos << h.field(0).asString();
        }
    }
    ModuloDados->Empresa.commit();
    EXPECT_TRUE(recusa.contains(QString::fromUtf8("Não serão permitidos lançamentos fora desse período"))) << recusa.toStdString();
    EXPECT_EQ(cabecalho(numeros.front()), cabecalho(sozinho));
    EXPECT_TRUE(cabecalho(sozinho).contains(QStringLiteral("Filial=001")));
    for (int numlct : numeros) {
        // the number is the header's own, never the row the trigger wrote
        EXPECT_LT(numlct, 5000);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from Eco where Numero=%1").arg(numlct)), 1) << numlct;
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(numlct)), 2) << numlct;
    }
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 5);
    EXPECT_EQ(historicos, (QStringList{QStringLiteral("Venda 12/NF"), QStringLiteral("Venda 13/DP")}));
    // the run's evaluator went with the run
    EXPECT_FALSE(report::globalVariables().contains(QStringLiteral("Documento")));
}

// A run posts what single postings post: the same settlements, with a discount at face value and
// a template of every spelling of the document's variables, give header and lines column for column
// (the entry's own number and the lines' identities aside) inside a run and outside one, the
// number on every line being its header's and the plan the one of the date.
TEST_F(Motor, LoteGravaOQueCadaQuitacaoSozinhaGrava)
{
    Adm(QStringLiteral("update PEMPRESA set CtbHistoricoQuiRC='histórico + ''/'' + DOCUMENTO + ''/'' + NomeBanco + ''/'' + nomecadastro'"));
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (50, '1101', 'S')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Descontos', '3070')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO, "
                       "DESCONTO, CONTAEVDES) values "
                       "('NF', 12, 'Venda 12', 50, '001', '1', 'Q', '2026-04-10', 100, 100, 0, null), "
                       "('DP', 13, 'Venda 13', 50, '002', '1', 'Q', '2026-04-11', 80, 75, 5, '301'), "
                       "('NF', 14, 'Venda 14', 50, null, '1', 'Q', '2026-05-02', 40.5, 40.5, 0, null)"));
    ModuloDados->ReabrirParametrosEmpresa();
    const auto ler = [](const QString &sql) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList t;
        for (d.first(); !d.eof(); d.next()) {
            QStringList linha;
            for (int i = 0; i < d.fieldCount(); ++i) {
                const QString nome = d.field(i).fieldName().toUpper();
                if (nome != u"NUMLCT" && nome != u"A02_NUMLCT" && nome != u"ID")
                    linha << nome + u'=' + (d.field(i).isNull() ? QStringLiteral("null") : d.field(i).asString());
            }
            t << linha.join(u'|');
        }
        return t;
    };
    const auto postar = [&](bool noLote) {
        ModuloDados->Empresa.beginTransaction();
        QStringList t;
        {
            std::unique_ptr<ctb::TLoteDeLancamentos> lote;
            if (noLote)
                lote = std::make_unique<ctb::TLoteDeLancamentos>();
            db::Dataset r;
            r.setConnection(&ModuloDados->Empresa);
            r.setSql(QStringLiteral("select * from DOCREC where HISTORICO like 'Venda %' order by NUMINT"));
            r.open();
            for (r.first(); !r.eof(); r.next()) {
                const int numlct = TContabilizacao::ContabilizarQuitacao(r, 1, nullptr);
                EXPECT_GT(numlct, 0);
                t << ler(QStringLiteral("select * from LCBA2Hdr where NUMLCT=%1").arg(numlct));
                t << ler(QStringLiteral("select * from LCBA2 where A02_NUMLCT=%1 order by ID").arg(numlct));
                // every line carries its header's number and the plan of the date
                EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and NUMPLC=2").arg(numlct)),
                          Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(numlct)));
            }
        }
        ModuloDados->Empresa.rollback();
        return t;
    };
    const QStringList sozinhas = postar(false);
    const QStringList noLote = postar(true);
    EXPECT_EQ(noLote, sozinhas);
    // three headers and seven lines (the discount's at face value), each history its own document's
    ASSERT_EQ(sozinhas.size(), 10);
    EXPECT_TRUE(sozinhas.join(u'\n').contains(QStringLiteral("A02_HISTOR=Venda 13/DP/Banco Um/"))) << sozinhas.join(u'\n').toStdString();
    EXPECT_TRUE(sozinhas.join(u'\n').contains(QStringLiteral("A02_VALOR=5"))) << sozinhas.join(u'\n').toStdString();
}

TEST_F(Motor, GravaNaOrdemEUmaFalhaDepoisDoCabecalhoNaoDeixaNada)
{
    auto area = Area({{"D", "1102", 60.00}, {"D", "1101", 40.00}, {"C", "2101", 100.00}});
    ctb::TCabecalhoDoLancamento c;
    c.Data = QDate(2026, 3, 15);
    c.Tipo = QStringLiteral("Comum");
    c.ChaveDocpag = 7;
    ModuloDados->Empresa.beginTransaction();
    const int numlct = TContabilizacao::GravarLancamento(*area, c, area->qryLcba2, 100.00, true);
    ModuloDados->Empresa.commit();
    EXPECT_GT(numlct, 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and NUMPLC=2").arg(numlct)), 3);

    // The lines refused by the database after the header was posted: the caller's rollback
    // takes the header back too.
    const QString antes = Conteudo();
    if (!NoPostgres()) {
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("CREATE TRIGGER Falha BEFORE INSERT ON LCBA2 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    } else {
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("CREATE FUNCTION \"%1\".falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falha injetada'; END $$; "
                           "CREATE TRIGGER falha BEFORE INSERT ON \"%1\".\"LCBA2\" FOR EACH ROW EXECUTE FUNCTION \"%1\".falha()")
                .arg(ModuloDados->EmpresaAdm.database()));
    }
    auto outra = Area({{"D", "1101", 10.00}, {"C", "2101", 10.00}});
    ModuloDados->Empresa.beginTransaction();
    EXPECT_NE(Erro([&] { TContabilizacao::GravarLancamento(*outra, c, outra->qryLcba2, 10.00, true); }), QString());
    ModuloDados->Empresa.rollback();
    EXPECT_EQ(Conteudo(), antes);
}

// Each line is posted on a branch: the one of the branch's own accounts it was built on, else
// its entry's; a merge keeps lines of different branches apart. The same by each writer.
TEST_F(Motor, CadaLinhaNaSuaFilial)
{
    Adm(QStringLiteral("insert into FILIAL (FILIAL, CODCTA, ContabilizarICMSEntrada) values ('F1', '1101', 'N'), ('F2', '1101', 'N')"));
    const auto filiais = [](int numlct) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select A02_D_C, A02_CODCTA, A02_VALOR, Filial from LCBA2 where A02_NUMLCT = %1 order by ID").arg(numlct));
        d.open();
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.field(0).asString(), d.field(1).asString())
                     .arg(d.field(2).asFloat(), 0, 'f', 2)
                     .arg(d.field(3).isNull() ? QStringLiteral("-") : d.field(3).asString());
        return t.join(u'|');
    };
    ctb::TCabecalhoDoLancamento c;
    c.Data = QDate(2026, 3, 15);
    c.Tipo = QStringLiteral("Comum");
    c.Filial = QStringLiteral("F1");
    TCompilador compilador;

    // the engine's work area: the destination branch's stock line beside the entry's own lines
    auto area = Area({{"D", "1101", 40.00}, {"C", "2101", 100.00}});
    TContabilizacao::LancarTransferenciaDestino(&compilador, area->qryLcba2, 0, 0, 60, QStringLiteral("F2"), QString());
    TContabilizacao::Agrupar(area->qryLcba2);
    ModuloDados->Empresa.beginTransaction();
    const int doMotor = TContabilizacao::GravarLancamento(*area, c, area->qryLcba2, 100.00, true);
    ModuloDados->Empresa.commit();
    EXPECT_EQ(filiais(doMotor), QStringLiteral("C 2101 100.00 F1|D 1101 40.00 F1|D 1101 60.00 F2"));

    // the financial modules' lines: one of its own branch, one of the entry's
    std::vector<TLinhaContabil> linhas{{QStringLiteral("1101"), u'D', 10.00, {}, {}}, {QStringLiteral("2101"), u'C', 10.00, {}, {}}};
    linhas[1].Filial = QStringLiteral("F2");
    const struct {
        const char *caso;
        std::function<int()> gravar;
        const char *esperado;
    } casos[] = {
        {"engine", [&] { return GravarLancamentoContabil(ModuloDados->Empresa, c, linhas, 10.00, true); }, "D 1101 10.00 F1|C 2101 10.00 F2"},
        {"entry of no branch",
         [&] {
             ctb::TCabecalhoDoLancamento semFilial = c;
             semFilial.Filial.clear();
             return GravarLancamentoContabil(ModuloDados->Empresa, semFilial, linhas, 10.00, true);
         },
         "D 1101 10.00 -|C 2101 10.00 F2"},
        {"plain writer", [&] { return GravarLancamentoContabil(ModuloDados->Empresa, QStringLiteral("Comum"), c.Data, QStringLiteral("F1"), {}, linhas); },
         "D 1101 10.00 F1|C 2101 10.00 F2"},
    };
    for (const auto &k : casos) {
        ModuloDados->Empresa.beginTransaction();
        const int numlct = k.gravar();
        ModuloDados->Empresa.commit();
        EXPECT_EQ(filiais(numlct), QString::fromLatin1(k.esperado)) << k.caso;
    }
}

TEST_F(Motor, BancoRecusaLadoQueNaoEDebitoNemCredito)
{
    Adm(QStringLiteral("insert into LCBA2Hdr (Data, Tipo) values ('2026-03-01', 'Comum')"));
    const int numlct = Contar(QStringLiteral("select max(NUMLCT) from LCBA2Hdr"));
    for (const char *lado : {"X", "1"}) {
        db::Params p;
        p.add(db::Param(QStringLiteral("L"))).setValue(QString::fromLatin1(lado));
        EXPECT_ANY_THROW(ModuloDados->Empresa.execute(
            QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (%1, '1101', :L, 1)").arg(numlct), p))
            << lado;
    }
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (%1, '1101', 'D', 1)").arg(numlct));
    EXPECT_ANY_THROW(ModuloDados->Empresa.execute(QStringLiteral("update LCBA2 set A02_D_C='Z' where A02_NUMLCT=%1").arg(numlct)));
}

TEST_F(Motor, PeriodoFechadoPedeERegistraPorDia)
{
    Adm(QStringLiteral("update PARFN set DatFecContabil='2026-03-31'"));
    int pedidos = 0;
    ui::ScopedModalRunner runner([&pedidos](QWidget *w) {
        ++pedidos;
        if (auto *p = dynamic_cast<TPedeAutorizadorCtb *>(w))
            p->NomeAutorizador = QStringLiteral("Gerente");
        return int(ui::ModalResult::Ok);
    });
    const struct {
        QDateTime data;
        int pedidos, registros;
    } casos[] = {
        {QDateTime(QDate(2026, 3, 31), QTime(15, 0)), 1, 1},
        {QDateTime(QDate(2026, 3, 10), QTime(0, 0)), 1, 1},
        {QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 0, 0},
    };
    for (const auto &c : casos) {
        pedidos = 0;
        const size_t antes = ctb::LerRegistroDoFechamento().size();
        QString autorizador;
        ctb::VerificarFechamentoContabil(c.data, autorizador);
        // The log stays when the entry's transaction rolls back, also on PostgreSQL, where this
        // test's operator is the administrator himself: his two connections share one session.
        ModuloDados->Empresa.beginTransaction();
        ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (Data, Tipo) values ('2026-03-01', 'Comum')"));
        ctb::RegistrarLancamentoEmPeriodoFechado(c.data, autorizador, QStringLiteral("LCBA2HDR"), 42);
        ModuloDados->Empresa.rollback();
        EXPECT_EQ(pedidos, c.pedidos) << c.data.toString().toStdString();
        const auto registro = ctb::LerRegistroDoFechamento();
        ASSERT_EQ(registro.size() - antes, size_t(c.registros)) << c.data.toString().toStdString();
        if (c.registros) {
            EXPECT_EQ(registro.back().Tipo, QStringLiteral("Contabilidade fechada"));
            EXPECT_EQ(registro.back().Tabela, QStringLiteral("LCBA2HDR"));
            EXPECT_EQ(registro.back().Complemento, QStringLiteral("Autorizador=Gerente;Fechamento=31/03/2026;Data=%1;Chave=42")
                                                       .arg(c.data.date().toString(QStringLiteral("dd/MM/yyyy"))));
        }
    }
    // A closing date set on another connection is seen by the next save.
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->EmpresaAdm.connectionString());
    outra.open();
    outra.execute(QStringLiteral("update PARFN set DatFecContabil='2026-04-30'"));
    pedidos = 0;
    QString autorizador;
    ctb::VerificarFechamentoContabil(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), autorizador);
    EXPECT_EQ(pedidos, 1);
    // A cancelled authorisation ends the operation silently.
    ui::ScopedModalRunner cancela([](QWidget *) { return int(ui::ModalResult::Cancel); });
    EXPECT_THROW(ctb::VerificarFechamentoContabil(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), autorizador), EAbort);
}

TEST_F(Motor, PlanoMascaraEDataDoSaldoNaData)
{
    Adm(QStringLiteral("update PEMPRESA set DataSaldoContabil='2018-06-30'"));
    ModuloDados->ReabrirParametrosEmpresa();
    const struct {
        QDate data;
        int plano;
        QDate saldo;
    } casos[] = {
        {QDate(2018, 12, 31), 0, QDate(2018, 6, 30)},
        {QDate(2019, 1, 1), 1, QDate(2018, 12, 31)},
        {QDate(2026, 5, 1), 2, QDate(2025, 12, 31)},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ObterNumeroPlano(c.data), c.plano) << c.data.toString().toStdString();
        EXPECT_EQ(ObterDataSaldoPlano(c.data), c.saldo) << c.data.toString().toStdString();
        EXPECT_EQ(ObterMascaraPlano(c.data), QStringLiteral("X.X.XX"));
    }
    auto area = Area({{"D", "1101", 1.00}, {"C", "2101", 1.00}});
    EXPECT_EQ(Erro([&] { TContabilizacao::AtribuirNUMPLC(area->qryLcba2, QDate(2018, 1, 1)); }),
              QStringLiteral("Não há plano de contas em vigor em 01/01/2018"));
}

TEST_F(Motor, RegrasDeContabilizacao)
{
    const struct {
        const char *regra;
        int forma;
    } formas[] = {{"", 0}, {"1101", 0}, {"11??", 1}, {"[CentroCusto]", 2}, {"[1?]", 2}, {" [1?]", 1}, {" [CentroCusto]", 0},
                  {"[x", 0},  {"[Código]  ", 2}};
    for (const auto &f : formas)
        EXPECT_EQ(TContabilizacao::ClassificarRegra(QString::fromUtf8(f.regra)), f.forma) << f.regra;

    Adm(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('01', 'Obra A', '07'), ('02', 'Obra B', '7'), "
                       "('03', 'Obra C', '0712')"));
    const struct {
        const char *regra, *cc, *conta;
    } contas[] = {{"3??", "01", "307"}, {"3??", "02", "37?"}, {"3??", "03", "307"}, {"3??", "99", "3??"}, {"1101", "01", "1101"},
                  {"['30' + Código]", "02", "307"}, {"[CentroCusto + '5']", "03", "035"}};
    for (const auto &c : contas)
        EXPECT_EQ(TContabilizacao::ResolverConta(QString::fromUtf8(c.regra), QString::fromLatin1(c.cc), QStringLiteral("LCBA9"),
                                                 QStringLiteral("CONTACC"), QStringLiteral("CentroCusto")),
                  QString::fromUtf8(c.conta))
            << c.regra << " " << c.cc;

    // An expression that fails is told once, after the entry, and gives no account.
    {
        ctb::TErrosDoLancamento erros;
        EXPECT_EQ(TContabilizacao::ResolverConta(QStringLiteral("[Inexistente]"), QStringLiteral("01"), QStringLiteral("LCBA9"),
                                                 QStringLiteral("CONTACC"), QStringLiteral("CentroCusto")),
                  QString());
        TContabilizacao::ResolverConta(QStringLiteral("[Inexistente]"), QStringLiteral("01"), QStringLiteral("LCBA9"),
                                       QStringLiteral("CONTACC"), QStringLiteral("CentroCusto"));
        EXPECT_EQ(erros.Erros().count(QStringLiteral("Expressão \"[Inexistente]\" não é válida")), 1);
    }
    EXPECT_ANY_THROW(TContabilizacao::ResolverConta(QStringLiteral("3??"), QStringLiteral("01"), QStringLiteral("LCBA9; drop table LCBA2"),
                                                    QStringLiteral("CONTACC"), QStringLiteral("CentroCusto")));

    // A category's value over three equal cost-centre rows: the rest on the last line.
    Adm(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('101', 'Despesas', '3??')"));
    db::Dataset cc;
    cc.setLocal(true);
    cc.addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    cc.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    cc.open();
    for (const char *centro : {"01", "02", "03"}) {
        cc.append();
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(QString::fromLatin1(centro));
        cc.fieldByName(QStringLiteral("VALOR")).setValue(1.00);
        cc.post();
    }
    auto area = Area({});
    TContabilizacao::LancarValorPorCC(nullptr, QString(), QStringLiteral("101"), cc, area->qryLcba2, 100.00, 3.00, false,
                                      QStringLiteral("Categoria"), 0);
    EXPECT_EQ(Valores(area->qryLcba2), (std::vector<double>{33.33, 33.33, 33.34}));
}

namespace {

// A local dataset of text columns and a VALOR, filled with `linhas`.
std::unique_ptr<db::Dataset> Linhas(std::initializer_list<const char *> colunas,
                                    std::initializer_list<std::pair<std::vector<const char *>, double>> linhas)
{
    auto d = std::make_unique<db::Dataset>();
    d->setLocal(true);
    for (const char *c : colunas)
        d->addField(QString::fromLatin1(c), db::FieldType::String, 20);
    d->addField(QStringLiteral("VALOR"), db::FieldType::Float);
    d->open();
    for (const auto &[textos, valor] : linhas) {
        d->append();
        size_t i = 0;
        for (const char *c : colunas)
            d->fieldByName(QString::fromLatin1(c)).setValue(QString::fromLatin1(textos[i++]));
        d->fieldByName(QStringLiteral("VALOR")).setValue(valor);
        d->post();
    }
    d->first();
    return d;
}

QStringList ContasCCsEValores(db::Dataset &d)
{
    QStringList t;
    for (d.first(); !d.eof(); d.next())
        t << d.fieldByName(QStringLiteral("A02_CODCTA")).asString() + u'/' + d.fieldByName(QStringLiteral("CONTACC")).asString() + u'/'
                 + d.fieldByName(QStringLiteral("A02_D_C")).asString() + u'/'
                 + QString::number(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 'f', 2);
    return t;
}

}

// The category side over the cost centres: without a distribution each pair posts its share; with
// a master on a pair, that pair's amount goes over the distribution rows while they fit and the
// rest stays on the pair; the other pairs are untouched. The supplier's advance account splits
// over the cost centres, parts on one account merged.
TEST_F(Motor, CategoriasPorCCComDistribuicaoEAdiantamentoPorCC)
{
    Adm(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('101', 'Despesas', '3070'), "
                       "('102', 'Caixa', '1101'), ('103', 'Bancos', '1102')"));
    auto k = Linhas({"CONTAEV"}, {{{"101"}, 100}});
    auto c = Linhas({"CONTACC", "CONTAEV"}, {{{"01", ""}, 60}, {{"02", ""}, 40}});
    {
        auto area = Area({});
        TContabilizacao::ContabilizarCategoriasCCs(nullptr, QString(), *k, *c, area->qryLcba2, 100, 100, false);
        EXPECT_EQ(ContasCCsEValores(area->qryLcba2), (QStringList{"3070/01/D/60.00", "3070/02/D/40.00"}));
    }
    auto mestre = Linhas({"CONTAEV", "CONTACC"}, {{{"101", "01"}, 60}});
    auto distribuicao = Linhas({"CONTAEV", "CONTACC"}, {{{"102", "05"}, 20}, {{"103", "06"}, 30}, {{"102", "07"}, 50}});
    {
        auto area = Area({});
        TContabilizacao::ContabilizarCategoriasCCs(nullptr, QString(), *k, *c, area->qryLcba2, 100, 100, true, mestre.get(),
                                                   distribuicao.get());
        EXPECT_EQ(ContasCCsEValores(area->qryLcba2),
                  (QStringList{"1101/05/C/20.00", "1102/06/C/30.00", "3070/01/C/10.00", "3070/02/C/40.00"}));
    }
    // a closed master is no distribution
    {
        mestre->close();
        auto area = Area({});
        TContabilizacao::ContabilizarCategoriasCCs(nullptr, QString(), *k, *c, area->qryLcba2, 100, 100, false, mestre.get(),
                                                   distribuicao.get());
        EXPECT_EQ(ContasCCsEValores(area->qryLcba2), (QStringList{"3070/01/D/60.00", "3070/02/D/40.00"}));
    }

    Adm(QStringLiteral("insert into FORNEC (FORNECEDOR, CODCTA, CODCTAAdiantamento) values (50, '2101', '1101')"));
    auto tres = Linhas({"CONTACC"}, {{{"01"}, 1}, {{"02"}, 1}, {{"03"}, 1}});
    auto area = Area({});
    TContabilizacao::LancarAdiantamentoPorCC(nullptr, QString(), *tres, area->qryLcba2, 100, 3, 50, false);
    // the advance's account, not the supplier's; one account, so one line (a person line carries no cost centre)
    EXPECT_EQ(ContasCCsEValores(area->qryLcba2), (QStringList{"1101//D/100.00"}));
}

// With the diagnostic log on, the merge and the category-by-cost-centre split mark their loops'
// start and end, in order.
TEST_F(Motor, MarcasDoLogNosLacosLongos)
{
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('101', 'Despesas', '3070')"));
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), true);
    ReiniciarLog();
    auto area = Area({{"D", "1101", 10}, {"D", "1101", 5}});
    TContabilizacao::Agrupar(area->qryLcba2);
    auto k = Linhas({"CONTAEV"}, {{{"101"}, 100}});
    auto c = Linhas({"CONTACC", "CONTAEV"}, {{{"01", ""}, 100}});
    TContabilizacao::ContabilizarCategoriasCCs(nullptr, QString(), *k, *c, area->qryLcba2, 100, 100, false);
    const QString log = ConteudoDoLog().join(u'\n');
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), false);
    ReiniciarLog();
    qsizetype antes = -1;
    for (const char *marca : {"Início do agrupamento das linhas", "Fim do agrupamento das linhas",
                              "Início da distribuição por categoria e centro de custo",
                              "Fim da distribuição por categoria e centro de custo"}) {
        const qsizetype onde = log.indexOf(QString::fromUtf8(marca));
        EXPECT_GT(onde, antes) << marca << "\n" << log.toStdString();
        antes = onde;
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Agrupar"))) << log.toStdString();
}

TEST_F(Motor, LancamentoBancario)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, ContaAporte) values (1, 'Banco Um', '1102', '2101'), "
                       "(2, 'Banco Dois', '1101', '3070')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('201', 'Aluguel', '3070'), ('202', 'Luz', '2101')"));
    Adm(QStringLiteral("update PARHIS set CtbHistoricoSaiMB='''Saída '' + Documento + '' '' + NomeBanco', "
                       "CtbHistoricoEntMB='''Entrada '' + Documento'"));
    ModuloDados->ReabrirParametrosEmpresa();
    const auto movimento = [](const char *dc) {
        auto m = std::make_unique<db::Dataset>();
        m->setLocal(true);
        for (const char *f : {"CODDOC", "HISTORICO", "FAVORECIDO", "D_C"})
            m->addField(QString::fromLatin1(f), db::FieldType::String, 60);
        m->addField(QStringLiteral("NUMLAN"), db::FieldType::Integer);
        m->addField(QStringLiteral("CODCONTA"), db::FieldType::Integer);
        m->addField(QStringLiteral("VALOR"), db::FieldType::Float);
        m->open();
        m->append();
        m->fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("TED"));
        m->fieldByName(QStringLiteral("FAVORECIDO")).setValue(QString::fromUtf8("D'Ávila"));
        m->fieldByName(QStringLiteral("D_C")).setValue(QString::fromLatin1(dc));
        m->fieldByName(QStringLiteral("NUMLAN")).setValue(9);
        m->fieldByName(QStringLiteral("CODCONTA")).setValue(1);
        m->fieldByName(QStringLiteral("VALOR")).setValue(100.00);
        m->post();
        return m;
    };
    db::Dataset categorias;
    categorias.setLocal(true);
    categorias.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    categorias.addField(QStringLiteral("VALEVE"), db::FieldType::Float);
    categorias.open();
    for (const auto &[c, v] : {std::pair{"201", 60.00}, std::pair{"202", 40.00}}) {
        categorias.append();
        categorias.fieldByName(QStringLiteral("CONTAEV")).setValue(QString::fromLatin1(c));
        categorias.fieldByName(QStringLiteral("VALEVE")).setValue(v);
        categorias.post();
    }
    const auto texto = [](db::Dataset &d) {
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3 %4 | %5")
                     .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          d.fieldByName(QStringLiteral("A02_CODCTA")).asString())
                     .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2)
                     .arg(d.fieldByName(QStringLiteral("A02_HISTOR")).asString());
        return t;
    };
    const QString saida = QString::fromUtf8(" | Saída TED Banco Um"), entrada = QStringLiteral(" | Entrada TED");
    const struct {
        const char *dc, *scp;
        int destino;
        QStringList primeira, segunda;
    } casos[] = {
        {"S", "N", 0, {"MB: Banco C 1102 100.00" + saida, "MB: Banco categoria D 3070 60.00" + saida, "MB: Banco categoria D 2101 40.00" + saida}, {}},
        {"E", "N", 0, {"MB: Banco D 1102 100.00" + entrada, "MB: Banco categoria C 3070 60.00" + entrada, "MB: Banco categoria C 2101 40.00" + entrada}, {}},
        {"S", "N", 2, {"MB: Banco C 1102 100.00" + saida, "MB: Banco destino D 1101 100.00" + entrada}, {}},
        {"S", "S", 2, {"MB: Banco C 1102 100.00" + saida, "MB: Aporte D 2101 100.00" + saida},
         {"MB: Banco destino D 1101 100.00" + entrada, "MB: Aporte C 3070 100.00" + entrada}},
    };
    for (const auto &c : casos) {
        Adm(QStringLiteral("update PEMPRESA set UsarSCPNaCtb='%1'").arg(QString::fromLatin1(c.scp)));
        ModuloDados->ReabrirParametrosEmpresa();
        auto m = movimento(c.dc);
        ctb::TMDContabilizacao primeira(ModuloDados->Empresa), segunda(ModuloDados->Empresa);
        TContabilizacao::ContabilizarLancamentoBancario(*m, primeira.qryLcba2, &categorias, segunda.qryLcba2, c.destino);
        EXPECT_EQ(texto(primeira.qryLcba2), c.primeira) << c.dc << c.scp << c.destino;
        EXPECT_EQ(texto(segunda.qryLcba2), c.segunda) << c.dc << c.scp << c.destino;
        if (c.segunda.isEmpty())
            continue;
        // Each entry balances and is written under a header of its own.
        ctb::TCabecalhoDoLancamento cab;
        cab.Data = QDate(2026, 5, 4);
        cab.Tipo = QString::fromUtf8("Bancário");
        cab.ChaveDiario = 9;
        const int um = TContabilizacao::GravarLancamento(primeira, cab, primeira.qryLcba2, 100.00, true);
        cab.Tipo = QString::fromUtf8("Transferência");
        const int dois = TContabilizacao::GravarLancamento(segunda, cab, segunda.qryLcba2, 100.00, true);
        EXPECT_NE(um, dois);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr where ChaveDiario=9")), 2);
    }
}

TEST_F(Motor, QuitacaoDeUmaParcela)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (50, '1101', 'S')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Descontos', '3070'), ('302', 'Sem conta', null), "
                       "('303', 'Outros', '2101')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, SERDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO) "
                       "values ('NF', 12, '1', 'Venda 12', 50, '001', '1', 'Q')"));
    const int numint = Contar(QStringLiteral("select max(NUMINT) from DOCREC"));
    Adm(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '301', 100)").arg(numint));
    const auto linhas = [](db::Dataset &d) {
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          d.fieldByName(QStringLiteral("A02_CODCTA")).asString())
                     .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2);
        return t;
    };
    const QString banco = QString::fromUtf8("Banco na quitação D 1102 "), pessoa = QString::fromUtf8("Cadastro na quitação C 1101 ");
    const struct {
        double valor, pago, desconto, outros;
        const char *categoriaDoDesconto;
        QStringList esperadas;
    } casos[] = {
        {100.00, 100.00, 0, 0, "", {banco + "100.00", pessoa + "100.00"}},
        // a discount with its account: at face value
        {100.00, 95.00, 5.00, 0, "301", {banco + "95.00", pessoa + "100.00", QString::fromUtf8("Desconto na quitação D 3070 5.00")}},
        // a discount with no account anywhere: what was paid on both sides
        {100.00, 95.00, 5.00, 0, "302", {banco + "95.00", pessoa + "95.00"}},
        // other values taken off go on the discount's side
        {100.00, 92.00, 5.00, -3.00, "301",
         {banco + "92.00", pessoa + "100.00", QString::fromUtf8("Desconto na quitação D 3070 5.00"),
          QString::fromUtf8("Outros na quitação D 2101 3.00")}},
    };
    for (const auto &c : casos) {
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update DOCREC set VALOR=%1, VALORPAGO=%2, DESCONTO=%3, OUTROS=%4, CONTAEVDES='%5', "
                                                       "CONTAEVOUT='303', DATAPGTO='2026-04-10' where NUMINT=%6")
                                            .arg(c.valor)
                                            .arg(c.pago)
                                            .arg(c.desconto)
                                            .arg(c.outros)
                                            .arg(QString::fromLatin1(c.categoriaDoDesconto))
                                            .arg(numint));
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
        r.open();
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosQuitacao(r, area.qryLcba2, 1, nullptr, nullptr, 0, 0, 0, 0, {}, {}, {}, {});
        EXPECT_EQ(linhas(area.qryLcba2), c.esperadas) << c.pago << " " << c.categoriaDoDesconto;
        EXPECT_EQ(area.qryLcba2.fieldByName(QStringLiteral("A02_HISTOR")).asString(), QStringLiteral("Venda 12"));
    }

    // An advance: its bank and the person's advance account, whatever else the row holds; an
    // advance the counterpart returns reads the person's other side.
    Adm(QStringLiteral("insert into FORNEC (FORNECEDOR, CODCTAAdiantamento) values (50, '2101')"));
    Adm(QStringLiteral("update CLIENTE set CODCTAAdiantamento='1101' where CLIENTE=50"));
    const struct {
        const char *sitadt;
        QStringList esperadas;
    } adiantamentos[] = {
        {"N", {QString::fromUtf8("Adiantamento: Banco D 1102 92.00"), QString::fromUtf8("Adiantamento C 1101 92.00")}},
        {"D", {QString::fromUtf8("Adiantamento: Banco D 1102 92.00"), QString::fromUtf8("Adiantamento C 2101 92.00")}},
    };
    for (const auto &a : adiantamentos) {
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
        Adm(QStringLiteral("update DOCREC set Tipo='Adiantamento', SITADT='%1' where NUMINT=%2").arg(QString::fromLatin1(a.sitadt)).arg(numint));
        r.open();
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosQuitacao(r, area.qryLcba2, 1, nullptr, nullptr, 1, 1, 0, 0, {}, {}, {}, {});
        EXPECT_EQ(linhas(area.qryLcba2), a.esperadas) << a.sitadt;
    }
    // The review builds by its kind; a kind it does not know is an ordinary settlement.
    Adm(QStringLiteral("update DOCREC set Tipo=null where NUMINT=%1").arg(numint));
    // A customer who posts no provisions: the settlement goes to the document's categories, read
    // into a copy, the caller's rows left as they were.
    {
        Adm(QString::fromUtf8("update CLIENTE set [Contabilizar Provisão]='N' where CLIENTE=50"));
        db::Dataset r, categorias;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
        r.open();
        categorias.setConnection(&ModuloDados->Empresa);
        categorias.setSql(QStringLiteral("select NUMDOC, CONTAEV, VALOR, id from DOCRECEV where NUMDOC=:NUMINT"));
        categorias.paramByName(QStringLiteral("NUMINT")).setValue(0);
        categorias.open();
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosQuitacao(r, area.qryLcba2, 1, &categorias, nullptr, 0, 0, 0, 0, {}, {}, {}, {});
        EXPECT_EQ(linhas(area.qryLcba2), (QStringList{banco + "92.00", QString::fromUtf8("Categoria C 3070 100.00"),
                                                     QString::fromUtf8("Desconto na quitação D 3070 5.00"),
                                                     QString::fromUtf8("Outros na quitação D 2101 3.00")}));
        EXPECT_TRUE(categorias.isActive() && categorias.isEmpty());
        EXPECT_EQ(categorias.paramByName(QStringLiteral("NUMINT")).value().toInt(), 0);
        Adm(QString::fromUtf8("update CLIENTE set [Contabilizar Provisão]='S' where CLIENTE=50"));
    }
    {
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
        r.open();
        for (int tipo : {0, 5}) {
            ctb::TMDContabilizacao area(ModuloDados->Empresa);
            TContabilizacao::GerarLancamentosDaRevisao(tipo, r, area.qryLcba2, 1, {});
            EXPECT_EQ(linhas(area.qryLcba2).size(), 4) << tipo;
        }
        EXPECT_EQ(ctb::kTiposDaRevisao.size(), 5u);
    }

    // The entry written under its document; a row not settled is refused, one of no value posts nothing.
    db::Dataset r;
    r.setConnection(&ModuloDados->Empresa);
    r.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
    r.open();
    ModuloDados->Empresa.beginTransaction();
    const int numlct = TContabilizacao::ContabilizarQuitacao(r, 1, nullptr);
    ModuloDados->Empresa.commit();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT=%1 and ChaveDocrec=%2 and Filial='001' and Tipo='Quitação'")
                         .arg(numlct)
                         .arg(numint)),
              1);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and NUMPLC=2 and NUMCAD=50").arg(numlct)), 4);
    Adm(QStringLiteral("update DOCREC set SITPGTO='P' where NUMINT=%1").arg(numint));
    r.close();
    r.open();
    EXPECT_EQ(Erro([&] { TContabilizacao::ContabilizarQuitacao(r, 1, nullptr); }),
              QString::fromUtf8("Documento a contabilizar a quitação não está quitado"));
    Adm(QStringLiteral("update DOCREC set SITPGTO='Q', VALOR=0 where NUMINT=%1").arg(numint));
    r.close();
    r.open();
    EXPECT_EQ(TContabilizacao::ContabilizarQuitacao(r, 1, nullptr), 0);
}

// The engine's tables by each row's meaning: a rule's form is the one the engine reads in it, each
// rule column and each closed-period caller's key is a column of a real table, and each kind of
// review builds the lines of its own step.
TEST_F(Motor, TabelasDeRegrasRevisoesEFechamento)
{
    const struct {
        const char *regra;
        ctb::TFormaDeRegra forma;
    } regras[] = {
        {"", ctb::TFormaDeRegra::Fixa},
        {"1.1.01", ctb::TFormaDeRegra::Fixa},
        {" [CentroCusto]", ctb::TFormaDeRegra::Fixa},
        {"1.1.??", ctb::TFormaDeRegra::Mascara},
        {"['4.' + '1']  ", ctb::TFormaDeRegra::Expressao},
    };
    for (size_t i = 0; i < ctb::kFormasDeRegra.size(); ++i)
        EXPECT_EQ(int(ctb::kFormasDeRegra[i].forma), int(i));
    for (const auto &r : regras)
        EXPECT_EQ(TContabilizacao::ClassificarRegra(QString::fromUtf8(r.regra)), int(r.forma)) << r.regra;

    const auto existe = [](const QString &tabela, const QString &coluna) {
        return Erro([&] {
                   db::Dataset d;
                   d.setConnection(&ModuloDados->Empresa);
                   d.setSql(QStringLiteral("select [%1] from %2 where 1 = 0").arg(coluna, tabela));
                   d.open();
               })
            .isEmpty();
    };
    for (const ctb::TColunaDeRegra &c : ctb::kColunasDeRegra)
        for (const QString &coluna : QString::fromUtf8(c.colunas).split(u',')) {
            bool achada = false;
            for (const QString &tabela : QString::fromUtf8(c.tabela).split(u','))
                achada = achada || existe(tabela, coluna);
            EXPECT_TRUE(achada) << c.tabela << "." << coluna.toStdString();
            EXPECT_EQ(&ctb::ColunaDeRegra(c.tabela, coluna.toUtf8().constData()), &c);
        }
    EXPECT_FALSE(Erro([] { ctb::ColunaDeRegra("EVENTO", "Contabilização"); }).isEmpty());
    for (const ctb::TChamadorDoFechamento &c : ctb::kChamadoresDoFechamento)
        for (const QString &tabela : QString::fromUtf8(c.tabela).split(QStringLiteral(" ou ")))
            EXPECT_TRUE(existe(tabela, QString::fromUtf8(c.chave))) << c.chamador;
    // the table each caller's guard logs
    const struct {
        ctb::TChamador chamador;
        bool pagar;
        const char *tabela;
    } logadas[] = {
        {ctb::TChamador::Documento, false, "DOCREC"}, {ctb::TChamador::Documento, true, "DOCPAG"}, {ctb::TChamador::Quitacao, true, "DOCPAG"},
        {ctb::TChamador::Bancario, false, "DIARIO"},  {ctb::TChamador::Bancario, true, "DIARIO"},  {ctb::TChamador::Manual, false, "LCBA2HDR"},
    };
    for (const auto &l : logadas)
        EXPECT_EQ(ctb::TabelaDoFechamento(l.chamador, l.pagar), QString::fromLatin1(l.tabela)) << l.tabela;

    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (50, '1101', 'S')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO) "
                       "values ('NF', 31, 'Venda 31', 50, '001', '1', 'Q', '2026-04-10', 100, 100)"));
    db::Dataset r;
    r.setConnection(&ModuloDados->Empresa);
    r.setSql(QStringLiteral("select * from DOCREC where NUMDOC = 31"));
    r.open();
    // each kind's lines, by their kinds, in the order built
    const QStringList linhasDoTipo[] = {
        {QString::fromUtf8("Cadastro na quitação"), QString::fromUtf8("Banco na quitação")},
        {QStringLiteral("Dup: Recebimento"), QStringLiteral("Dup: Banco no recebimento")},
        {QStringLiteral("Dup: Cliente na baixa"), QStringLiteral("Dup: Baixa")},
        {QStringLiteral("Dup: Banco no estorno"), QStringLiteral("Dup: Estorno")},
        {QStringLiteral("Dup: Banco no estorno"), QStringLiteral("Dup: Estorno")},
    };
    ASSERT_EQ(ctb::kTiposDaRevisao.size(), std::size(linhasDoTipo));
    for (size_t i = 0; i < ctb::kTiposDaRevisao.size(); ++i) {
        const ctb::TTipoDaRevisao &t = ctb::kTiposDaRevisao[i];
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(t.tipo, int(i));
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosDaRevisao(t.tipo, r, area.qryLcba2, 1, {});
        QStringList tipos;
        for (area.qryLcba2.first(); !area.qryLcba2.eof(); area.qryLcba2.next())
            tipos << area.qryLcba2.fieldByName(QStringLiteral("Tipo")).asString();
        EXPECT_EQ(tipos, linhasDoTipo[i]);
    }
}

// A settlement's lines are gross: with a surcharge, a discount and federal taxes withheld, what
// was paid, discounted and withheld adds up on the bank's side to the value and the surcharge, for
// a receivable and a payable alike, each on its own sides, and the entry is written.
TEST_F(Motor, QuitacaoFechaNoValorMaisOAcrescimo)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (50, '1101', 'S')"));
    Adm(QStringLiteral("insert into FORNEC (FORNECEDOR, CODCTA, [Contabilizar Provisão]) values (60, '2101', 'S')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Descontos', '3070'), ('304', 'Juros', '3080'), "
                       "('305', 'Retidos', '2105')"));
    Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                       "(2, '3080', 'Juros', 'C', 'A'), (2, '2105', 'Tributos retidos', 'C', 'A')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO, "
                       "ACRESCIMO, DESCONTO, CONTAEVACR, CONTAEVDES) values "
                       "('NF', 21, 'Venda 21', 50, '001', '1', 'Q', '2026-04-10', 100, 100.35, 7, 2, '304', '301')"));
    Adm(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, HISTORICO, FORNECEDOR, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO, "
                       "ACRESCIMO, DESCONTO, CONTAEVACR, CONTAEVDES) values "
                       "('NF', 22, 'Compra 22', 60, '001', '1', 'Q', '2026-04-10', 100, 100.35, 7, 2, '304', '301')"));
    // the receivable's sides, then the payable's, the withheld taxes aside
    const struct {
        const char *tabela;
        QChar retido;
        QStringList linhas;
    } casos[] = {
        {"DOCREC", u'D',
         {QString::fromUtf8("Banco na quitação D 1102 100.35"), QString::fromUtf8("Cadastro na quitação C 1101 100.00"),
          QString::fromUtf8("Acréscimo na quitação C 3080 7.00"), QString::fromUtf8("Desconto na quitação D 3070 2.00")}},
        {"DOCPAG", u'C',
         {QString::fromUtf8("Banco na quitação C 1102 100.35"), QString::fromUtf8("Cadastro na quitação D 2101 100.00"),
          QString::fromUtf8("Acréscimo na quitação D 3080 7.00"), QString::fromUtf8("Desconto na quitação C 3070 2.00")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from %1 where NUMDOC between 21 and 22").arg(QString::fromLatin1(c.tabela)));
        r.open();
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosQuitacao(r, area.qryLcba2, 1, nullptr, nullptr, 4.65, 1, 3, 0.65, QStringLiteral("305"),
                                                  QStringLiteral("305"), QStringLiteral("305"), QStringLiteral("305"));
        double debito = 0, credito = 0, retido = 0;
        int gravadas = 0;
        QStringList t;
        for (area.qryLcba2.first(); !area.qryLcba2.eof(); area.qryLcba2.next(), ++gravadas) {
            const double v = area.qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
            const QString lado = area.qryLcba2.fieldByName(QStringLiteral("A02_D_C")).asString();
            (lado == u"D" ? debito : credito) += v;
            if (area.qryLcba2.fieldByName(QStringLiteral("A02_CODCTA")).asString() == u"2105") {
                EXPECT_EQ(lado, QString(c.retido));
                retido += v;
                continue;
            }
            t << area.qryLcba2.fieldByName(QStringLiteral("Tipo")).asString() + u' ' + lado + u' '
                     + area.qryLcba2.fieldByName(QStringLiteral("A02_CODCTA")).asString() + u' ' + QString::number(v, 'f', 2);
        }
        EXPECT_EQ(t, c.linhas);
        EXPECT_NEAR(retido, 4.65, 0.001);
        EXPECT_NEAR(debito, 107, 0.001);
        EXPECT_NEAR(credito, 107, 0.001);
        ModuloDados->Empresa.beginTransaction();
        const int numlct = TContabilizacao::ContabilizarQuitacao(r, 1, nullptr, 4.65, 1, 3, 0.65, QStringLiteral("305"), QStringLiteral("305"),
                                                                 QStringLiteral("305"), QStringLiteral("305"));
        ModuloDados->Empresa.commit();
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(numlct)), gravadas);
    }
}

// A settlement's edges: a payable withholding only COFINS and PIS posts each on its own line, no
// "TF"; no bank account leaves the undefined marker for the entry check to refuse; a document of no
// person, which can have had no provision entry, posts its categories.
TEST_F(Motor, QuitacaoNasBordas)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into FORNEC (FORNECEDOR, CODCTA, [Contabilizar Provisão]) values (60, '2101', 'S')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Compras', '3070'), ('305', 'Federais', '2105'), "
                       "('402', 'COFINS', '2202'), ('403', 'PIS', '2203')"));
    Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                       "(2, '2105', 'Federais', 'C', 'A'), (2, '2202', 'COFINS', 'C', 'A'), (2, '2203', 'PIS', 'C', 'A')"));
    const auto documento = [](const char *tabela, const char *pessoa, const char *numcad, double pago) {
        Adm(QStringLiteral("insert into %1 (CODDOC, NUMDOC, HISTORICO, %2, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO) "
                           "values ('NF', 31, 'Borda', %3, '001', '1', 'Q', '2026-04-10', 100, %4)")
                .arg(QString::fromLatin1(tabela), QString::fromLatin1(pessoa), QString::fromLatin1(numcad))
                .arg(pago));
        const int n = Contar(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela)));
        Adm(QStringLiteral("insert into %1EV (NUMDOC, CONTAEV, VALOR) values (%2, '301', 100)").arg(QString::fromLatin1(tabela)).arg(n));
        return n;
    };
    const int pagar = documento("DOCPAG", "FORNECEDOR", "60", 96.35);
    const int pagarSemPessoa = documento("DOCPAG", "FORNECEDOR", "null", 100);
    const int receberSemPessoa = documento("DOCREC", "CLIENTE", "null", 100);
    const QString p = QString::fromUtf8("Cadastro na quitação "), b = QString::fromUtf8("Banco na quitação ");
    const struct {
        const char *tabela;
        int numint, banco;
        double cofins, pis;
        QStringList esperadas;
        QString erro;
    } casos[] = {
        {"DOCPAG", pagar, 1, 3, 0.65, {b + "C 1102 96.35", "COFINS C 2202 3.00", "PIS C 2203 0.65", p + "D 2101 100.00"}, {}},
        {"DOCPAG", pagar, 0, 0, 0, {b + "C XXXX 96.35", p + "D 2101 96.35"},
         QString::fromUtf8("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica  para a conta "
                           "corrente selecionada, em Tabela/Conta/Edição. Após a correção refaça a quitação.")},
        {"DOCPAG", pagarSemPessoa, 1, 0, 0, {b + "C 1102 100.00", "Categoria D 3070 100.00"}, {}},
        {"DOCREC", receberSemPessoa, 1, 0, 0, {b + "D 1102 100.00", "Categoria C 3070 100.00"}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tabela << " " << c.numint << " bank " << c.banco);
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from %1 where NUMINT=%2").arg(QString::fromLatin1(c.tabela)).arg(c.numint));
        r.open();
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosQuitacao(r, area.qryLcba2, c.banco, nullptr, nullptr, c.cofins + c.pis, 0, c.cofins, c.pis,
                                                  QStringLiteral("305"), QStringLiteral("305"), QStringLiteral("402"), QStringLiteral("403"));
        QStringList t;
        db::Dataset &d = area.qryLcba2;
        for (d.first(); !d.eof(); d.next()) {
            EXPECT_EQ(d.fieldByName(QStringLiteral("NUMCAD")).asInteger(),
                      qstrcmp(c.tabela, "DOCPAG") == 0 && c.numint == pagar && d.fieldByName(QStringLiteral("Tipo")).asString().contains(u"quitação") ? 60 : 0);
            t << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          d.fieldByName(QStringLiteral("A02_CODCTA")).asString())
                     .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2);
        }
        EXPECT_EQ(t, c.esperadas);
        if (c.erro.isEmpty())
            continue;
        ModuloDados->Empresa.beginTransaction();
        EXPECT_EQ(Erro([&] {
                      TContabilizacao::ContabilizarQuitacao(r, c.banco, nullptr, c.cofins + c.pis, 0, c.cofins, c.pis, QStringLiteral("305"),
                                                            QStringLiteral("305"), QStringLiteral("402"), QStringLiteral("403"));
                  }),
                  c.erro);
        ModuloDados->Empresa.rollback();
    }
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2")), 0);
}

// A settlement's lines and their works: a receivable's cost-centre rows carry none, so its lines
// take the document's works whole; a payable's rows split its lines by theirs. A customer who
// posts no provisions has the categories split by the rows.
TEST_F(Motor, QuitacaoPelasObras)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (50, '1101', 'S')"));
    Adm(QStringLiteral("insert into FORNEC (FORNECEDOR, CODCTA, [Contabilizar Provisão]) values (50, '2101', 'S')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Vendas', '3070')"));
    Adm(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    const auto documento = [](const char *tabela, const QString &obra) {
        Adm(QStringLiteral("insert into %1 (CODDOC, NUMDOC, HISTORICO, %2, FILIAL, CODCONTA, SITPGTO, DATAPGTO, VALOR, VALORPAGO, Obra) "
                           "values ('NF', 1, 'Obras', 50, '001', '1', 'Q', '2026-04-10', 100, 100, %3)")
                .arg(QString::fromLatin1(tabela), qstrcmp(tabela, "DOCREC") == 0 ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"),
                     obra));
        return Contar(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela)));
    };
    const int comObra = documento("DOCREC", QStringLiteral("7"));
    const int semObra = documento("DOCREC", QStringLiteral("null"));
    const int semCentros = documento("DOCREC", QStringLiteral("7"));
    for (int n : {comObra, semObra})
        Adm(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, '01', '301', 60), (%1, '02', '301', 40)").arg(n));
    Adm(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '301', 100)").arg(comObra));
    const int pagar = documento("DOCPAG", QStringLiteral("null"));
    Adm(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR, Obra) values (%1, '01', 60, 3), (%1, '02', 40, 4)").arg(pagar));
    const QString b = QString::fromUtf8("Banco na quitação "), p = QString::fromUtf8("Cadastro na quitação ");
    const struct {
        const char *tabela;
        int numint;
        bool provisao;
        QStringList esperadas; // kind, side, account, cost centre, works, value
    } casos[] = {
        {"DOCREC", comObra, true, {b + "D 1102  7 100.00", p + "C 1101  7 100.00"}},
        {"DOCREC", semObra, true, {b + "D 1102  0 100.00", p + "C 1101  0 100.00"}},
        {"DOCREC", semCentros, true, {b + "D 1102  7 100.00", p + "C 1101  7 100.00"}},
        {"DOCREC", comObra, false, {b + "D 1102  7 100.00", "Categoria C 3070 01 7 60.00", "Categoria C 3070 02 7 40.00"}},
        {"DOCPAG", pagar, true, {b + "C 1102  3 60.00", b + "C 1102  4 40.00", p + "D 2101  3 60.00", p + "D 2101  4 40.00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tabela << " " << c.numint << (c.provisao ? "" : ", no provision"));
        Adm(QString::fromUtf8("update CLIENTE set [Contabilizar Provisão]='%1'").arg(c.provisao ? QStringLiteral("S") : QStringLiteral("N")));
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setSql(QStringLiteral("select * from %1 where NUMINT=%2").arg(QString::fromLatin1(c.tabela)).arg(c.numint));
        r.open();
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosQuitacao(r, area.qryLcba2, 1, nullptr, nullptr, 0, 0, 0, 0, {}, {}, {}, {});
        QStringList t;
        db::Dataset &d = area.qryLcba2;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          d.fieldByName(QStringLiteral("A02_CODCTA")).asString(), d.fieldByName(QStringLiteral("CONTACC")).asString())
                     .arg(d.fieldByName(QStringLiteral("Obra")).asInteger())
                     .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2);
        EXPECT_EQ(t, c.esperadas);
    }
}

TEST_F(Motor, DuplicataDescontada)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, CtbDescDup) values (1, 'Banco Um', '1102', '2101')"));
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA) values (50, '1101')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Custo', '3070'), ('303', 'Tarifas', '2101'), "
                       "('401', 'CSLL', '2201'), ('402', 'COFINS', '2202'), ('403', 'PIS', '2203')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, SITPGTO, DATAPGTO, DATASIT, VALOR, VALORLCTO, "
                       "VALORPAGO, DESCONTO, OUTROS, [Taxa Financeira], CONTAEVDES, CONTAEVOUT, CatTaxaFinanceiraDescDup) "
                       "values ('DP', 7, 'Duplicata 7', 50, '001', 'Q', '2026-04-10', '2026-05-10', 1000, 1000, 950, 30, -10, 10, '301', '303', '303')"));
    const int numint = Contar(QStringLiteral("select max(NUMINT) from DOCREC"));
    Adm(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '301', 1000)").arg(numint));
    const auto linhas = [](db::Dataset &d) {
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          d.fieldByName(QStringLiteral("A02_CODCTA")).asString())
                     .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2);
        return t;
    };
    const auto linha = [numint](const char *tabela, int chave = 0) {
        auto r = std::make_unique<db::Dataset>();
        r->setConnection(&ModuloDados->Empresa);
        r->setSql(QStringLiteral("select * from %1 where NUMINT=%2").arg(QString::fromLatin1(tabela)).arg(chave ? chave : numint));
        r->open();
        return r;
    };
    const auto u = [](const char *t) { return QString::fromUtf8(t); };

    auto r = linha("DOCREC");
    {
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosRecebimentoDup(*r, area.qryLcba2, 1, 0);
        EXPECT_EQ(linhas(area.qryLcba2),
                  (QStringList{u("Dup: Banco no recebimento D 1102 950.00"), u("Dup: Custo no recebimento D 3070 30.00"),
                               u("Dup: Tarifa bancária no recebimento D 2101 10.00"), u("Dup: Taxa financeira no recebimento D 2101 10.00"),
                               u("Dup: Recebimento C 2101 1000.00")}));
    }
    ModuloDados->Empresa.beginTransaction();
    const int recebimento = TContabilizacao::ContabilizarDescontoRecebimento(*r, 1, nullptr);
    ModuloDados->Empresa.commit();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(recebimento)), 5);
    EXPECT_EQ(Erro([&] { TContabilizacao::ContabilizarDescontoBaixa(*r, 1, nullptr); }),
              QStringLiteral("Documento a contabilizar o desconto não está baixado"));

    // The write-off: the withholdings posted when what was paid matches, and only what was posted
    // comes off the discounted receivables.
    const struct {
        double pago;
        QStringList esperadas;
    } baixas[] = {
        {985.00,
         {u("CSLL D 2201 5.00"), u("COFINS D 2202 6.00"), u("PIS D 2203 4.00"), u("Dup: Baixa D 2101 985.00"), u("Dup: Cliente na baixa C 1101 1000.00")}},
        {990.00, {u("Dup: Baixa D 2101 1000.00"), u("Dup: Cliente na baixa C 1101 1000.00")}},
    };
    for (const auto &b : baixas) {
        Adm(QStringLiteral("update DOCREC set SITPGTO='B', VALORPAGO=%1, DESCONTO=0, OUTROS=0, [Taxa Financeira]=0 where NUMINT=%2")
                .arg(b.pago)
                .arg(numint));
        auto baixa = linha("DOCREC");
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosBaixaDup(*baixa, area.qryLcba2, 1, 5, 6, 4, QStringLiteral("401"), QStringLiteral("402"),
                                                  QStringLiteral("403"));
        EXPECT_EQ(linhas(area.qryLcba2), b.esperadas) << b.pago;
        EXPECT_NO_THROW(TContabilizacao::VerificarTotaisLancamento(area.qryLcba2)) << b.pago;
    }

    // The charge-back through a payable.
    Adm(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, HISTORICO, FILIAL, SITPGTO, DATAPGTO, VALOR, VALORPAGO, ACRESCIMO, OUTROS, "
                       "CONTAEVACR, CONTAEVOUT, NUMDESC) values ('DP', 7, 'Estorno 7', '001', 'Q', '2026-06-01', 1000, 1025, 20, 5, "
                       "'301', '303', %1)")
            .arg(numint));
    auto estorno = linha("DOCPAG", Contar(QStringLiteral("select max(NUMINT) from DOCPAG")));
    ctb::TMDContabilizacao area(ModuloDados->Empresa);
    TContabilizacao::GerarLancamentosEstornoDup(*estorno, area.qryLcba2, true, 1);
    EXPECT_EQ(linhas(area.qryLcba2), (QStringList{u("Dup: Estorno D 2101 1000.00"), u("Dup: Custo no estorno D 3070 20.00"),
                                                 u("Dup: Outros no estorno D 2101 5.00"), u("Dup: Banco no estorno C 1102 1025.00")}));
    ModuloDados->Empresa.beginTransaction();
    const int numlct = TContabilizacao::ContabilizarDescontoEstorno(*estorno, 1, nullptr);
    ModuloDados->Empresa.commit();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT=%1 and ChaveDocpag is not null").arg(numlct)), 1);
}

// A discounted receivable's edges: the account of discounted receivables is an active bank
// account's (null or 'N', as the bank look-up has it), else the company's, else the marker on every
// line that takes it; a negative discount cost (a negative debit) goes to the other side, as every
// negative line does, a negative charge is taken whole;
// the review's kind 4 reads the histories and the person of the receivable, kind 3 the payable's.
TEST_F(Motor, DuplicataDescontadaNasBordas)
{
    Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, CtbDescDup, INATIVA) values (1, 'Nulo', '1102', '2101', null), "
                       "(2, 'Ativa', '1102', '2102', 'N'), (3, 'Inativa', '1102', '2103', 'S'), (4, 'Outra marca', '1102', '2104', 'X'), "
                       "(5, 'Sem conta', '1102', '  ', null)"));
    Adm(QStringLiteral("update PEMPRESA set CtbDescDup=' 2109 '"));
    ModuloDados->ReabrirParametrosEmpresa();
    Adm(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA) values (50, '1101')"));
    Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Custo', '3070'), ('303', 'Tarifas', '2101')"));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, SITPGTO, DATAPGTO, DATASIT, VALOR, VALORLCTO, "
                       "VALORPAGO, DESCONTO, OUTROS, CONTAEVDES, CONTAEVOUT) "
                       "values ('DP', 8, 'Duplicata 8', 50, '001', 'Q', '2026-04-10', '2026-05-10', 1000, 1000, 1020, -30, -10, '301', '303')"));
    const int numint = Contar(QStringLiteral("select max(NUMINT) from DOCREC"));
    Adm(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, HISTORICO, FILIAL, SITPGTO, DATAPGTO, VALOR, VALORPAGO, NUMDESC) "
                       "values ('DP', 8, 'Estorno 8', '001', 'Q', '2026-06-01', 1000, 1000, %1)")
            .arg(numint));
    const int estorno = Contar(QStringLiteral("select max(NUMINT) from DOCPAG"));
    const auto linha = [](const char *tabela, int chave) {
        auto r = std::make_unique<db::Dataset>();
        r->setConnection(&ModuloDados->Empresa);
        r->setSql(QStringLiteral("select * from %1 where NUMINT=%2").arg(QString::fromLatin1(tabela)).arg(chave));
        r->open();
        return r;
    };
    const auto conta = [](db::Dataset &d, const char *tipo) {
        for (d.first(); !d.eof(); d.next())
            if (d.fieldByName(QStringLiteral("Tipo")).asString() == QString::fromUtf8(tipo))
                return d.fieldByName(QStringLiteral("A02_CODCTA")).asString() + u' ' + d.fieldByName(QStringLiteral("A02_D_C")).asString()
                       + u' ' + QString::number(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 'f', 2);
        return QStringLiteral("none");
    };
    auto receber = linha("DOCREC", numint);
    auto pagar = linha("DOCPAG", estorno);
    {
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosRecebimentoDup(*receber, area.qryLcba2, 1, 0);
        EXPECT_EQ(conta(area.qryLcba2, "Dup: Custo no recebimento"), QStringLiteral("3070 C 30.00"));
        EXPECT_EQ(conta(area.qryLcba2, "Dup: Tarifa bancária no recebimento"), QStringLiteral("2101 D 10.00"));
        EXPECT_EQ(conta(area.qryLcba2, "Dup: Taxa financeira no recebimento"), QStringLiteral("none"));
        EXPECT_NO_THROW(TContabilizacao::VerificarTotaisLancamento(area.qryLcba2));
    }
    const struct {
        int banco;
        const char *empresa, *esperada;
    } casos[] = {
        {1, " 2109 ", "2101"}, {2, " 2109 ", "2102"}, {3, " 2109 ", "2109"}, {4, " 2109 ", "2109"},
        {5, " 2109 ", "2109"}, {9, " 2109 ", "2109"}, {0, " 2109 ", "2109"}, {5, "  ", "XXXX"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "bank " << c.banco << ", company '" << c.empresa << "'");
        Adm(QStringLiteral("update PEMPRESA set CtbDescDup='%1'").arg(QString::fromLatin1(c.empresa)));
        ModuloDados->ReabrirParametrosEmpresa();
        const QString e = QString::fromLatin1(c.esperada);
        ctb::TMDContabilizacao a1(ModuloDados->Empresa), a2(ModuloDados->Empresa), a3(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosRecebimentoDup(*receber, a1.qryLcba2, c.banco, 0);
        EXPECT_EQ(conta(a1.qryLcba2, "Dup: Recebimento"), e + QStringLiteral(" C 1000.00"));
        TContabilizacao::GerarLancamentosBaixaDup(*receber, a2.qryLcba2, c.banco, 0, 0, 0, {}, {}, {});
        EXPECT_EQ(conta(a2.qryLcba2, "Dup: Baixa"), e + QStringLiteral(" D 1000.00"));
        TContabilizacao::GerarLancamentosEstornoDup(*pagar, a3.qryLcba2, false, c.banco);
        EXPECT_EQ(conta(a3.qryLcba2, "Dup: Estorno"), e + QStringLiteral(" D 1000.00"));
    }

    const struct {
        int tipo;
        const char *historico;
        int numcad;
    } revisoes[] = {{4, "Duplicata 8", 50}, {3, "Estorno 8", 0}};
    for (const auto &v : revisoes) {
        SCOPED_TRACE(v.tipo);
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        TContabilizacao::GerarLancamentosDaRevisao(v.tipo, *pagar, area.qryLcba2, 1, {});
        db::Dataset &d = area.qryLcba2;
        EXPECT_FALSE(d.isEmpty());
        for (d.first(); !d.eof(); d.next()) {
            EXPECT_EQ(d.fieldByName(QStringLiteral("A02_HISTOR")).asString(), QString::fromLatin1(v.historico));
            EXPECT_EQ(d.fieldByName(QStringLiteral("NUMCAD")).asInteger(), v.numcad);
        }
    }
}

TEST_F(Motor, ListaDeCentrosDeCustoECategorias)
{
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, VALOR) values ('NF', 1, 90)"));
    const int comCC = Contar(QStringLiteral("select max(NUMINT) from DOCREC"));
    Adm(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, '01', '301', 30), (%1, '02', '301', 30), "
                       "(%1, '0201', null, 30)")
            .arg(comCC));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, VALOR) values ('NF', 2, 50)"));
    const int soCategorias = Contar(QStringLiteral("select max(NUMINT) from DOCREC"));
    Adm(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '301', 20), (%1, '302', 30)").arg(soCategorias));
    Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, VALOR) values ('NF', 3, 50)"));
    const int nada = Contar(QStringLiteral("select max(NUMINT) from DOCREC"));
    const struct {
        int numint;
        const char *centro;
        double valor;
        QStringList linhas;
    } casos[] = {
        {comCC, nullptr, 100.00, {"01 301 33.33", "02 301 33.33", "0201  33.34"}},
        {comCC, "02", 10.00, {"02 301 5.00", "0201  5.00"}},
        {soCategorias, nullptr, 100.00, {" 301 40.00", " 302 60.00"}},
        {nada, nullptr, 50.00, {"  50.00"}},
    };
    for (const auto &c : casos) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select CentroDeCusto, Categoria, VALOR from ListaCCeCat(NULL, NULL, :CC, :N, 'R', :V) order by ID"));
        d.paramByName(QStringLiteral("CC")).setValue(c.centro ? QVariant(QString::fromLatin1(c.centro)) : QVariant());
        d.paramByName(QStringLiteral("N")).setValue(c.numint);
        d.paramByName(QStringLiteral("V")).setValue(c.valor);
        d.open();
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3").arg(d.field(0).asString(), d.field(1).asString()).arg(d.field(2).asFloat(), 0, 'f', 2);
        EXPECT_EQ(t, c.linhas) << c.numint;
    }
}

TEST_F(Motor, LinhasDaFilial)
{
    Adm(QStringLiteral("insert into FILIAL (FILIAL, CODCTA, CODCTAdoICMSaRECOLHER, CODCTAdoPISnaVENDA, CODCTAdoPISaRECOLHER, "
                       "ContabilizarICMSEntrada, HistoricoICMSARecolher) values "
                       "('F1', '1101', '2101', '3070', '2101', 'S', '''ICMS da transferência'''), ('F2', '1101', '2101', null, null, 'N', null)"));
    const auto texto = [](db::Dataset &d) {
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          d.fieldByName(QStringLiteral("A02_CODCTA")).asString())
                     .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2)
                     .arg(d.fieldByName(QStringLiteral("A02_HISTOR")).asString());
        return t.join(u'|');
    };
    TCompilador compilador;
    const struct {
        const char *filial;
        std::function<void(db::Dataset &, const QString &)> lancar;
        const char *linhas;
    } casos[] = {
        {"F1", [&](db::Dataset &l, const QString &f) { TContabilizacao::LancarTransferenciaOrigem(&compilador, l, 120, 0, 1000, f, QString()); },
         "Transferência: Origem C 1101 880.00 Transferência de estoque - origem|Transferência: ICMS origem C 2101 120.00 ICMS da transferência"},
        // a branch that takes no ICMS credit moves the whole value as stock
        {"F2", [&](db::Dataset &l, const QString &f) { TContabilizacao::LancarTransferenciaOrigem(&compilador, l, 120, 0, 1000, f, QString()); },
         "Transferência: Origem C 1101 1000.00 Transferência de estoque - origem"},
        {"F1", [&](db::Dataset &l, const QString &f) { TContabilizacao::LancarDaFilial(QStringLiteral("LancarPISNoRetorno"), &compilador, l, 7.5, f); },
         "PIS na venda C 3070 7.50 |PIS a recolher na venda D 2101 7.50 "},
        // accounts the branch lacks take the undefined marker
        {"F2", [&](db::Dataset &l, const QString &f) { TContabilizacao::LancarDaFilial(QStringLiteral("LancarPISNaVenda"), &compilador, l, 7.5, f); },
         "PIS na venda D XXXX 7.50 |PIS a recolher na venda C XXXX 7.50 "},
        {"F2", [&](db::Dataset &l, const QString &f) { TContabilizacao::LancarSimplesRemessa(&compilador, l, 10, f, true); }, ""},
    };
    for (const auto &c : casos) {
        ctb::TMDContabilizacao area(ModuloDados->Empresa);
        c.lancar(area.qryLcba2, QString::fromLatin1(c.filial));
        EXPECT_EQ(texto(area.qryLcba2), QString::fromUtf8(c.linhas)) << c.linhas;
    }
    // the ICMS lines are told to the branch's tax accounts; a "PIS na venda" line is named by its kind
    ctb::TMDContabilizacao area(ModuloDados->Empresa);
    TContabilizacao::LancarDaFilial(QStringLiteral("LancarICMSNaVenda"), &compilador, area.qryLcba2, 7.5, QStringLiteral("F2"));
    EXPECT_EQ(Erro([&] { TContabilizacao::ValidarLancamento(area.qryLcba2, QDate(2026, 5, 1), 0, false); }),
              QString::fromUtf8("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica  dos impostos nos "
                                "parâmetros contábeis da filial. Após a correção volte a esse lançamento na guia contabilização e clique em "
                                "recalcular lançamentos."));
    EXPECT_ANY_THROW(TContabilizacao::LancarDaFilial(QStringLiteral("LancarNada"), &compilador, area.qryLcba2, 1, QStringLiteral("F1")));
}

TEST_F(Motor, QuadroDaProvisao)
{
    Adm(QStringLiteral("update PEMPRESA set CtbHistoricoProPG='''Compra '' + Documento'"));
    ModuloDados->ReabrirParametrosEmpresa();
    Adm(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, FORNECEDOR, VALOR, VALORLCTO) values ('NF', 3, 77, 120, 110)"));
    Adm(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, VALOR, VALORLCTO) values ('NF', 4, 120, 110)"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select * from DOCPAG where NUMDOC=3"));
    d.open();
    ctb::TQuadroDaProvisao quadro(d);
    EXPECT_FALSE(quadro.Receber);
    EXPECT_EQ(quadro.Cadastro, 77);
    EXPECT_EQ(quadro.Base, 110.0);
    EXPECT_EQ(TContabilizacao::AvaliarHistorico(quadro.Compilador, quadro.Historico), QStringLiteral("Compra NF"));
    // No supplier: no provision to build.
    db::Dataset sem;
    sem.setConnection(&ModuloDados->Empresa);
    sem.setSql(QStringLiteral("select * from DOCPAG where NUMDOC=4"));
    sem.open();
    EXPECT_EQ(Erro([&] { ctb::TQuadroDaProvisao q(sem); }), QString::fromUtf8("Número do fornecedor não foi definido"));
    // A person posts provisions unless his row says "N".
    Adm(QString::fromUtf8("insert into FORNEC (FORNECEDOR, [Contabilizar Provisão]) values (77, 'N')"));
    EXPECT_FALSE(TContabilizacao::ContabilizaProvisao(false, 77));
    EXPECT_TRUE(TContabilizacao::ContabilizaProvisao(true, 77));
    EXPECT_TRUE(TContabilizacao::ContabilizaProvisao(false, 78));
}

TEST_F(Motor, HistoricosDosLancamentos)
{
    TCompilador compilador;
    compilador.DefinirVariavel(QStringLiteral("Documento"), QStringLiteral("NF"));
    {
        ctb::TErrosDoLancamento erros;
        EXPECT_EQ(TContabilizacao::AvaliarHistorico(&compilador, QStringLiteral("  ")), QString());
        EXPECT_EQ(TContabilizacao::AvaliarHistorico(&compilador, QStringLiteral("'Cheque $Cheque de ' + Documento")),
                  QStringLiteral("Cheque $Cheque de NF"));
        EXPECT_EQ(TContabilizacao::AvaliarHistorico(&compilador, QStringLiteral("['Pago ' + Documento]")), QStringLiteral("Pago NF"));
        EXPECT_EQ(TContabilizacao::AvaliarHistorico(nullptr, QStringLiteral("sem avaliador")), QStringLiteral("sem avaliador"));
        EXPECT_TRUE(erros.Erros().isEmpty()) << erros.Texto().toStdString();
        EXPECT_EQ(TContabilizacao::AvaliarHistorico(&compilador, QStringLiteral("1 + 1")), QStringLiteral("2"));
        EXPECT_EQ(erros.Erros(), QStringList{QStringLiteral("Expressão \"1 + 1\" não é válida")});
    }
    EXPECT_NO_THROW(TContabilizacao::ValidarHistorico(QString::fromUtf8("Str(Número * 2)")));
    EXPECT_NO_THROW(TContabilizacao::ValidarHistorico(QString()));
    EXPECT_ANY_THROW(TContabilizacao::ValidarHistorico(QStringLiteral("Round(Documento)")));
}

}
