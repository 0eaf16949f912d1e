// A document's provision rebuilt by the editor and written with the document in its save, on a
// real company database: the lines by the document's kind, what stays and what goes when the
// document is cancelled or loses its value, and a rebuild that fails leaving everything as it was.
#include "Cb/provisao/Provisao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/parcelas/EntradaDaProvisao.h"
#include "Sf/parcelas/LancamentosDoEditor.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/ParametroDaEmpresa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"
#include "platform/ui/Modal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cmath>
#include <cstdio>

#include <functional>
#include <memory>
#include <vector>
#include <stdexcept>

using namespace sf;

namespace provisaonoeditor_teste {

// The editor without the checks before the save, which have tests of their own: what is tested
// is the rebuild and the save's transaction.
class Editor : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

const QString Provisao = QString::fromUtf8("Provisão");

class ProvisaoNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        Parametro("CtbIntegradaFin", "S");
        Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31')"));
        Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S'), "
                              "(71, 'Q', '22', 'N')"));
        Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '11', 'S')"));
        Sql(QStringLiteral("insert into FILIAL (FILIAL, CODCTA, CODCTAdoICMSaRECUPERAR, CODCTAdoIPIaRECUPERAR, CODCTAdoICMSaRECOLHER, "
                           "ContabilizarICMSEntrada) values ('01', '41', '15', '16', '42', 'S'), ('02', '51', '55', '56', '52', 'S')"));
        Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01'), ('2', '02')"));
        Sql(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, Inativo) values (1, 'P1', 'C1', 'P', 'N')"));
        // the accounts every case posts on, in the plan in force at the documents' dates
        testsupport::ContasNoPlanoDeTeste({"11", "15", "16", "21", "22", "31", "32", "41", "42", "51", "52", "55", "56", "199", "301",
                                           "2199", "3301"});
        CriarMDConsultas();
    }
    void TearDown() override
    {
        DefinirSumidouroDaProvisao(nullptr);
        LiberarMDConsultas();
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    void Parametro(const char *coluna, const char *valor)
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static QStringList Consultar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << d.field(i).asString().trimmed();
            r << campos.join(u'/');
        }
        return r;
    }
    static std::unique_ptr<Editor> Novo(int tipo, const char *tabela, int modo = 1)
    {
        return std::make_unique<Editor>(nullptr, tipo, modo, QString::fromLatin1(tabela));
    }
    using Valores = std::vector<std::pair<const char *, QVariant>>;
    static void Cabecalho(TEdicaoDocFinanceiro &e, const Valores &valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
    static void Linha(TEdicaoDocFinanceiro &e, const char *conjunto, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &d = *e.Conjunto(QString::fromLatin1(conjunto));
        d.append();
        for (const auto &[campo, valor] : valores)
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d.post();
    }
    static QString Gravar(TEdicaoDocFinanceiro &e, int *numero = nullptr)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        if (numero)
            *numero = chave;
        return mensagem;
    }
    static bool Carregar(TEdicaoDocFinanceiro &e, int numint)
    {
        e.DefinirTextoDaChave(QString::number(numint));
        e.BuscarRegistroDaChave();
        return e.TabelaEdicao.state() == db::DatasetState::Browse;
    }
    // The provision lines written for the document, debits first, as account/side/value.
    static QString Lancadas(int numint, bool receber)
    {
        QStringList r;
        for (const QString &l : Consultar(QString::fromUtf8("select l.A02_CODCTA, l.A02_D_C, l.A02_VALOR from LCBA2 l inner join LCBA2Hdr h on "
                                                            "h.NUMLCT=l.A02_NUMLCT where h.%1=%2 and h.Tipo='Provisão' "
                                                            "order by l.A02_D_C desc, l.A02_CODCTA")
                                              .arg(receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag"))
                                              .arg(numint))) {
            QStringList c = l.split(u'/');
            c[2] = QString::number(c[2].toDouble(), 'f', 2);
            r << c.join(u'/');
        }
        return r.join(u' ');
    }
    // A new document with one category A and one cost centre X, rebuilt and saved.
    int Salvo(int tipo, const char *tabela, const Valores &cabecalho, double valor, bool comItem = false)
    {
        auto e = Novo(tipo, tabela);
        EXPECT_TRUE(e->IntegracaoContabil);
        const bool receber = QString::fromLatin1(tabela) == u"DOCREC";
        Cabecalho(*e, {{"VALOR", valor}, {"VALORLCTO", valor}, {receber ? "CLIENTE" : "FORNECEDOR", 70},
                       {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())},
                       {"LOCAL", QStringLiteral("1")}});
        Cabecalho(*e, cabecalho);
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", valor}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", valor}});
        if (comItem)
            Linha(*e, receber ? "qryDocrecit" : "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", valor}});
        RefazerLancamentoDoDocumento(*e, Provisao);
        int numint = 0;
        EXPECT_EQ(Gravar(*e, &numint), QString());
        return numint;
    }
    // Every row the document and its entry hold, as one digest.
    static QByteArray Soma(int numint)
    {
        QStringList todas = Consultar(QStringLiteral("select * from DOCPAG where NUMINT=%1").arg(numint));
        todas << Consultar(QStringLiteral("select * from LCBA2Hdr where ChaveDocpag=%1").arg(numint));
        todas << Consultar(QStringLiteral("select l.* from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT where h.ChaveDocpag=%1 "
                                          "order by l.A02_CODCTA, l.A02_D_C")
                               .arg(numint));
        return QCryptographicHash::hash(todas.join(u'\n').toUtf8(), QCryptographicHash::Sha256);
    }
};

TEST_F(ProvisaoNoEditor, LinhasPeloTipoDoDocumento)
{
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela;
        std::function<void()> preparar;
        Valores cabecalho;
        double valor;
        const char *linhas;
    };
    const Caso casos[] = {
        {"purchase", 7, "DOCPAG", [] {}, {{"ICM", 100.0}, {"IPI", 50.0}}, 1100, "15/D/100.00 16/D/50.00 31/D/950.00 21/C/1100.00"},
        {"purchase at a branch without ICMS credit", 7, "DOCPAG",
         [] { Sql(QStringLiteral("update FILIAL set ContabilizarICMSEntrada='N' where FILIAL='01'")); }, {{"ICM", 100.0}, {"IPI", 50.0}}, 1100,
         "16/D/50.00 31/D/1050.00 21/C/1100.00"},
        {"consumption exit from stock", 13, "DOCREC",
         [] {
             Sql(QStringLiteral("update FILIAL set ContabilizarICMSEntrada='S'"));
             ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ContabilDespesaSaidaConsumo", "S"));
         },
         {}, 300, "31/D/300.00 41/C/300.00"},
        {"transfer between branches", 15, "DOCREC",
         [] { ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ContabilDespesaSaidaConsumo", "N")); },
         {{"DESTINO", QStringLiteral("2")}, {"ICM", 120.0}}, 1000, "51/D/880.00 55/D/120.00 41/C/880.00 42/C/120.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        const int numint = Salvo(c.tipo, c.tabela, c.cabecalho, c.valor, c.tipo == 13);
        ASSERT_GT(numint, 0);
        EXPECT_EQ(Lancadas(numint, QString::fromLatin1(c.tabela) == u"DOCREC").toStdString(), c.linhas);
    }
}

// A consumption exit with the expense on the assets ("ContabilDespesaSaidaConsumo" 'N'): each
// item debits its asset's account and the categories are credited; two items on one asset make
// one line; a return mirrors the exit.
TEST_F(ProvisaoNoEditor, ConsumoSobreOsBensERetorno)
{
    Parametro("ContabilDespesaSaidaConsumo", "N");
    Sql(QString::fromUtf8("insert into BENS (NUMBEM, \"Contabilização\") values (1, '199'), (2, '2199')"));
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela;
        std::vector<std::pair<double, int>> itens;  // value, asset
        const char *linhas;
    };
    const Caso casos[] = {
        {"exit on two assets", 13, "DOCREC", {{100, 1}, {200, 2}}, "199/D/100.00 2199/D/200.00 31/C/300.00"},
        {"two items on one asset", 13, "DOCREC", {{100, 1}, {200, 1}}, "199/D/300.00 31/C/300.00"},
        {"the return of an exit on two assets", 18, "DOCPAG", {{100, 1}, {200, 2}}, "31/D/300.00 199/C/100.00 2199/C/200.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const bool receber = QString::fromLatin1(c.tabela) == u"DOCREC";
        auto e = Novo(c.tipo, c.tabela);
        Cabecalho(*e, {{"VALOR", 300.0}, {"VALORLCTO", 300.0}, {receber ? "CLIENTE" : "FORNECEDOR", 70},
                       {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())},
                       {"LOCAL", QStringLiteral("1")}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 300.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 300.0}});
        for (const auto &[valor, bem] : c.itens)
            Linha(*e, receber ? "qryDocrecit" : "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", valor}, {"BEM", bem}});
        RefazerLancamentoDoDocumento(*e, Provisao);
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_EQ(Lancadas(numint, receber).toStdString(), c.linhas);
    }
}

// Every row of the dispatch table reached by a document saved through the editor: the row the
// editor's own input picks, and the balanced lines written with the document (row 16, the kinds
// that post nothing, keeps a header without lines).
TEST_F(ProvisaoNoEditor, CadaLinhaDoDespachoPeloEditor)
{
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('B', '32')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('3', '01', 'S')"));
    // the ICMS on sales
    Sql(QStringLiteral("update FILIAL set CODCTAdoICMS='3301'"));
    // the shared lists know the new place
    LiberarMDConsultas();
    CriarMDConsultas();
    struct Caso {
        int linha;
        int tipo;
        const char *tabela;
        Valores cabecalho;
        std::function<void(Editor &)> ajuste;
        const char *linhas;
    };
    const auto nada = [](Editor &) {};
    const Caso casos[] = {
        {1, 0, "DOCREC", {}, [](Editor &e) {
             db::Dataset *t = e.Conjunto(QStringLiteral("qryDoctrf"));
             if (!t->isActive())
                 t->open();
             Linha(e, "qryDoctrf", {{"contacc", QStringLiteral("X")}, {"contaev", QStringLiteral("A")}});
             db::Dataset *d = e.Conjunto(QStringLiteral("qryDoctrfds"));
             if (!d->isActive())
                 d->open();
             Linha(e, "qryDoctrfds", {{"CONTACC", QStringLiteral("Y")}, {"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
         }, "11/D/100.00 31/C/60.00 32/C/40.00"},
        {2, 1, "DOCREC", {}, nada, "11/D/100.00 31/C/100.00"},
        {3, 5, "DOCPAG", {}, nada, "31/D/100.00 21/C/100.00"},
        {4, 39, "DOCPAG", {}, nada, "31/D/100.00 21/C/100.00"},
        {5, 0, "DOCPAG", {{"ICM", 12.0}}, nada, "15/D/12.00 31/D/88.00 21/C/100.00"},
        {6, 47, "DOCPAG", {}, nada, "41/D/100.00 21/C/100.00"},
        {7, 28, "DOCPAG", {}, nada, "31/D/100.00 21/C/100.00"},
        {8, 43, "DOCPAG", {}, nada, "31/D/100.00 21/C/100.00"},
        {9, 29, "DOCREC", {}, nada, "11/D/100.00 31/C/100.00"},
        {10, 10, "DOCPAG", {}, nada, "31/D/100.00 41/C/100.00"},
        {11, 30, "DOCREC", {{"ICM", 18.0}}, nada, "11/D/100.00 3301/D/18.00 31/C/100.00 42/C/18.00"},
        {12, 42, "DOCREC", {}, nada, "11/D/100.00 31/C/100.00"},
        {13, 28, "DOCREC", {{"ICM", 10.0}}, nada, "11/D/100.00 3301/D/10.00 31/C/100.00 42/C/10.00"},
        {14, 28, "DOCREC", {{"ICM", 10.0}, {"LOCAL", QStringLiteral("3")}}, nada, "3301/D/10.00 42/C/10.00"},
        {15, 15, "DOCREC", {{"DESTINO", QStringLiteral("2")}}, nada, "51/D/100.00 41/C/100.00"},
        {16, 12, "DOCREC", {{"DESTINO", QStringLiteral("2")}}, nada, ""},
        {17, 20, "DOCREC", {}, nada, "21/D/100.00 31/C/100.00"},
        {18, 18, "DOCPAG", {}, nada, "41/D/100.00 31/C/100.00"},
        {19, 19, "DOCREC", {}, nada, "31/D/100.00 11/C/100.00"},
        {20, 22, "DOCPAG", {{"IPI", 5.0}}, nada, "16/D/5.00 31/D/95.00 21/C/100.00"},
        {21, 21, "DOCREC", {{"ICM", 12.0}}, nada, "11/D/100.00 3301/D/12.00 31/C/100.00 42/C/12.00"},
        {22, 33, "DOCPAG", {}, nada, "31/D/100.00 21/C/100.00"},
    };

    Parametro("ContabilDespesaSaidaConsumo", "S");
    // an RPA is taken from a self-employed person
    ModuloDados->GeralAdm.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) select 70, 'P' where not exists "
                                                 "(select 1 from CADASTRO where NUMCAD=70)"));
    ModuloDados->GeralAdm.execute(QString::fromUtf8("insert into CLASSCAD (NUMCAD, Classe) values (70, 'Autônomo')"));
    // no case asks the operator anything
    ui::ScopedModalRunner semPerguntas([](QWidget *w) {
        ADD_FAILURE() << "window shown: " << w->metaObject()->className() << " " << w->objectName().toStdString() << " "
                      << w->windowTitle().toStdString();
        return int(ui::ModalResult::Cancel);
    });
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "row " << c.linha << ", kind " << c.tipo);
        try {
        const bool receber = QString::fromLatin1(c.tabela) == u"DOCREC";
        auto e = Novo(c.tipo, c.tabela);
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {receber ? "CLIENTE" : "FORNECEDOR", 70},
                       {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())},
                       {"LOCAL", QStringLiteral("1")}});
        Cabecalho(*e, c.cabecalho);
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
        // the kinds with items have them
        if (db::Dataset *itens = e->Conjunto(QString::fromLatin1(receber ? "qryDocrecit" : "qryDocpagit")); itens && itens->isActive())
            Linha(*e, receber ? "qryDocrecit" : "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", 100.0}});
        c.ajuste(*e);
        EXPECT_EQ(ctb::provisao::Reconstruir(EntradaDaProvisao(*e)).LinhaDoDespacho, c.linha);
        RefazerLancamentoDoDocumento(*e, Provisao);
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_EQ(Lancadas(numint, receber).toStdString(), c.linhas);
        const QStringList somas = Consultar(QString::fromUtf8("select count(*), coalesce(sum(case when l.A02_D_C='D' then l.A02_VALOR else -l.A02_VALOR end), 0) "
                                                              "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT where h.%1=%2 and h.Tipo='Provisão'")
                                                .arg(receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag"))
                                                .arg(numint));
        ASSERT_EQ(somas.size(), 1);
        EXPECT_LT(std::abs(somas.front().section(u'/', 1).toDouble()), 0.0000004) << somas.front().toStdString();
        EXPECT_EQ(somas.front().section(u'/', 0, 0) == u"0", c.linha == 16);
        } catch (const std::exception &x) {
            ADD_FAILURE() << x.what();
        }
    }
}

// A service sold whose ISS the customer does not withhold: the customer owes what is left after
// the ISS, which is posted on its category and credited to the ISS to collect; withheld by the
// customer, the categories take the whole service and nothing is to collect.
TEST_F(ProvisaoNoEditor, ServicoVendidoComISS)
{
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('ISSV', '3301')"));
    Sql(QString::fromUtf8("update PEMPRESA set CatISSVenda='ISSV'"));
    Parametro("ISSaRecolher", "2199");
    // the ISS payable the service generates goes to this collector, the city hall
    Sql(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA) values (72, 'M', '2199')"));
    Parametro("ForISS", "72");
    Parametro("DocISS", "ISS");
    struct Caso {
        const char *nome, *retem;
        const char *linhas;
    } casos[] = {
        {"not withheld", "N", "11/D/1000.00 3301/D/50.00 2199/C/50.00 31/C/1000.00"},
        {"withheld by the customer", "S", "11/D/950.00 3301/D/50.00 31/C/1000.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const bool retido = QString::fromLatin1(c.retem) == u"S";
        auto e = Novo(1, "DOCREC");
        Cabecalho(*e, {{"CLIENTE", 70}, {"RetemISS", QString::fromLatin1(c.retem)}, {"VALORLCTO", 1000.0}, {"VALOR", 1000.0},
                       {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}});
        if (retido)
            Cabecalho(*e, {{"DESPESAS", 50.0}});
        e->ClienteRetemISS = e->ISSRetido = retido;
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 1000.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 1000.0}});
        // the service's value is its items'
        Linha(*e, "qryDocrecit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", 1000.0}});
        if (!retido) {
            const ConjuntosDaDespesa iss = ConjuntosDoMembro(*e, QStringLiteral("ISS"));
            ASSERT_TRUE(iss);
            for (auto [d, campos] : {std::pair{iss.Despesa, Valores{{"VALORLCTO", 50.0}}},
                                     std::pair{iss.Categorias, Valores{{"CONTAEV", QStringLiteral("ISSV")}, {"VALOR", 50.0}}}}) {
                if (!d->isActive())
                    d->open();
                d->isEmpty() ? d->append() : d->edit();
                for (const auto &[campo, valor] : campos)
                    d->fieldByName(QString::fromUtf8(campo)).setValue(valor);
                d->post();
            }
        }
        RefazerLancamentoDoDocumento(*e, Provisao);
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_EQ(Lancadas(numint, true).toStdString(), c.linhas);
        // each line names its person: the ISS lines their collector, the rest the customer
        const QStringList pessoas = Consultar(QString::fromUtf8("select l.A02_CODCTA, l.NUMCAD from LCBA2 l inner join LCBA2Hdr h on "
                                                                "h.NUMLCT=l.A02_NUMLCT where h.ChaveDocrec=%1 and h.Tipo='Provisão' "
                                                                "order by l.A02_CODCTA")
                                                  .arg(numint));
        EXPECT_EQ(pessoas.join(u' ').toStdString(), retido ? "11/70 31/70 3301/72" : "11/70 2199/72 31/70 3301/72");
    }
}

// A service taken whose ISS the company withholds, posted through the supplier (kind 4 with
// "ContabilizarRetençãoFornecedor"): the supplier is credited what he is paid and the categories
// take the same, the withheld ISS is credited on its category beside a supplier debit of its value.
TEST_F(ProvisaoNoEditor, ServicoTomadoComRetencaoPeloFornecedor)
{
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('ISSC', '2199')"));
    Sql(QString::fromUtf8("update PEMPRESA set CatISS='ISSC'"));
    Sql(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA) values (72, 'M', '22')"));
    Parametro("RetemISS", "S");
    Parametro("ForISS", "72");
    Parametro("DocISS", "ISS");
    Parametro("ContabilizarRetençãoFornecedor", "S");
    auto e = Novo(4, "DOCPAG");
    // the supplier is paid the items' 1,000.00; the service is that and the 50.00 of ISS withheld
    Cabecalho(*e, {{"FORNECEDOR", 70}, {"VALORLCTO", 1000.0}, {"VALOR", 1000.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                   {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 1000.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 1000.0}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", 1000.0}});
    const ConjuntosDaDespesa iss = ConjuntosDoMembro(*e, QStringLiteral("ISS"));
    ASSERT_TRUE(iss);
    for (auto [d, campos] : {std::pair{iss.Despesa, Valores{{"VALORLCTO", 50.0}}},
                             std::pair{iss.Categorias, Valores{{"CONTAEV", QStringLiteral("ISSC")}, {"VALOR", 50.0}}}}) {
        if (!d->isActive())
            d->open();
        d->isEmpty() ? d->append() : d->edit();
        for (const auto &[campo, valor] : campos)
            d->fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d->post();
    }
    RefazerLancamentoDoDocumento(*e, Provisao);
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    EXPECT_EQ(Lancadas(numint, false).toStdString(), "21/D/50.00 31/D/1000.00 21/C/1000.00 2199/C/50.00");
    // the withheld ISS names its collector, the supplier's lines the supplier
    EXPECT_EQ(Consultar(QString::fromUtf8("select l.A02_CODCTA, l.A02_D_C, l.NUMCAD from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT "
                                          "where h.ChaveDocpag=%1 and h.Tipo='Provisão' order by l.A02_CODCTA, l.A02_D_C")
                            .arg(numint))
                  .join(u' ')
                  .toStdString(),
              "21/C/70 21/D/70 2199/C/72 31/D/70");
}

// A receivable whose category and cost centre are transferred: the amount goes to the transfer's
// categories and cost centres row by row, the rest stays where it was.
TEST_F(ProvisaoNoEditor, ReceberComTransferencia)
{
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('B', '32')"));
    auto e = Novo(0, "DOCREC");
    Cabecalho(*e, {{"CLIENTE", 70}, {"VALORLCTO", 100.0}, {"VALOR", 100.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                   {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
    db::Dataset *t = e->Conjunto(QStringLiteral("qryDoctrf"));
    ASSERT_NE(t, nullptr);
    if (!t->isActive())
        t->open();
    Linha(*e, "qryDoctrf", {{"contacc", QStringLiteral("X")}, {"contaev", QStringLiteral("A")}});
    db::Dataset *d = e->Conjunto(QStringLiteral("qryDoctrfds"));
    ASSERT_NE(d, nullptr);
    if (!d->isActive())
        d->open();
    Linha(*e, "qryDoctrfds", {{"CONTACC", QStringLiteral("Y")}, {"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
    const auto linhas = LinhasDaProvisaoDoDocumento(*e);
    ASSERT_TRUE(linhas.has_value());
    QStringList r;
    for (const TLinhaContabil &l : *linhas)
        r << QStringLiteral("%1/%2/%3").arg(l.Conta, QString(l.DebitoCredito)).arg(l.Valor, 0, 'f', 2);
    EXPECT_EQ(r.join(u' ').toStdString(), "11/D/100.00 32/C/40.00 31/C/60.00");
}

// A receivable with two transfer rows: each moves its part, the row the editor shows with the
// destinations typed for it, the other as it is kept.
TEST_F(ProvisaoNoEditor, ReceberComDuasTransferencias)
{
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('B', '32'), ('C', '301')"));
    const int numint = Salvo(0, "DOCREC", {}, 100);
    ASSERT_GT(numint, 0);
    for (const auto &[categoria, valor] : {std::pair{"B", 40}, std::pair{"C", 10}}) {
        Sql(QStringLiteral("insert into DOCTRF (tipo, contacc, contaev, chavedocrec) values ('P', 'X', 'A', %1)").arg(numint));
        Sql(QStringLiteral("insert into doctrfds (NUMINT, CONTACC, CONTAEV, VALOR) select max(numint), 'Y', '%1', %2 from DOCTRF")
                .arg(QString::fromLatin1(categoria))
                .arg(valor));
    }
    const auto texto = [](const std::optional<std::vector<TLinhaContabil>> &linhas) {
        QStringList r;
        for (const TLinhaContabil &l : *linhas)
            r << QStringLiteral("%1/%2/%3").arg(l.Conta, QString(l.DebitoCredito)).arg(l.Valor, 0, 'f', 2);
        r.sort();
        return r.join(u' ').toStdString();
    };
    {
        // the transfer tab never opened: both rows as kept, and saved so
        auto e = Novo(0, "DOCREC", 2);
        ASSERT_TRUE(Carregar(*e, numint));
        Cabecalho(*e, {{"VALOR", 100.0}});
        const auto linhas = LinhasDaProvisaoDoDocumento(*e);
        ASSERT_TRUE(linhas.has_value());
        EXPECT_EQ(texto(linhas), "11/D/100.00 301/C/10.00 31/C/50.00 32/C/40.00");
        RefazerLancamentoDoDocumento(*e, Provisao);
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Lancadas(numint, true).toStdString(), "11/D/100.00 301/C/10.00 31/C/50.00 32/C/40.00");
    }
    // the row shown takes the destination typed for it; the other stays as kept
    auto e = Novo(0, "DOCREC", 2);
    ASSERT_TRUE(Carregar(*e, numint));
    db::Dataset *t = e->Conjunto(QStringLiteral("qryDoctrf"));
    if (!t->isActive())
        t->open();
    ASSERT_EQ(t->recordCount(), 2);
    t->first();
    db::Dataset *d = e->Conjunto(QStringLiteral("qryDoctrfds"));
    if (!d->isActive())
        d->open();
    const QString categoria = d->fieldByName(QStringLiteral("CONTAEV")).asString().trimmed();
    Linha(*e, "qryDoctrfds", {{"CONTACC", QStringLiteral("Y")}, {"CONTAEV", categoria}, {"VALOR", 5.0}});
    const auto linhas = LinhasDaProvisaoDoDocumento(*e);
    ASSERT_TRUE(linhas.has_value());
    EXPECT_EQ(texto(linhas), categoria == u"B" ? "11/D/100.00 301/C/10.00 31/C/45.00 32/C/45.00" : "11/D/100.00 301/C/15.00 31/C/45.00 32/C/40.00");
}

TEST_F(ProvisaoNoEditor, CanceladoZeradoESemProvisao)
{
    const int numint = Salvo(0, "DOCPAG", {}, 500);
    ASSERT_GT(numint, 0);
    EXPECT_EQ(Lancadas(numint, false).toStdString(), "31/D/500.00 21/C/500.00");

    // Cancelled: the lines stay until the cancellation's own reversal.
    auto e = Novo(0, "DOCPAG", 2);
    ASSERT_TRUE(Carregar(*e, numint));
    Cabecalho(*e, {{"SITPGTO", QStringLiteral("C")}});
    RefazerLancamentoDoDocumento(*e, Provisao);
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Lancadas(numint, false).toStdString(), "31/D/500.00 21/C/500.00");

    // Without value: the lines go.
    e = Novo(0, "DOCPAG", 2);
    ASSERT_TRUE(Carregar(*e, numint));
    Cabecalho(*e, {{"SITPGTO", QStringLiteral("P")}, {"VALOR", 0.0}, {"VALORLCTO", 0.0}});
    EXPECT_EQ(EntradaDaProvisao(*e).Valor, 0.0);
    RefazerLancamentoDoDocumento(*e, Provisao);
    EXPECT_EQ(e->Conjunto(QStringLiteral("qryLcba2"))->recordCount(), 0);
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Lancadas(numint, false).toStdString(), "");
    // and no empty header is kept for them
    EXPECT_EQ(Consultar(QString::fromUtf8("select count(*) from LCBA2Hdr where ChaveDocpag=%1 and Tipo='Provisão'").arg(numint)),
              QStringList{QStringLiteral("0")});

    // A supplier who posts no provision: the entry keeps no lines.
    auto outro = Novo(7, "DOCPAG");
    Cabecalho(*outro, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"FORNECEDOR", 71}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                       {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}, {"LOCAL", QStringLiteral("1")}});
    Linha(*outro, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
    Linha(*outro, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
    const auto linhas = LinhasDaProvisaoDoDocumento(*outro);
    ASSERT_TRUE(linhas.has_value());
    EXPECT_TRUE(linhas->empty());
    // saved, it keeps the header of an entry without lines
    RefazerLancamentoDoDocumento(*outro, Provisao);
    int semLinhas = 0;
    ASSERT_EQ(Gravar(*outro, &semLinhas), QString());
    EXPECT_EQ(Consultar(QString::fromUtf8("select count(*) from LCBA2Hdr where ChaveDocpag=%1 and Tipo='Provisão'").arg(semLinhas)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Lancadas(semLinhas, false).toStdString(), "");
}

// The entry is held to the plan in force at the document's date, not the working plan: a day no
// plan covers and an account the plan of that day lacks refuse the save, writing nothing; a saved
// entry names that day's plan on every line.
TEST_F(ProvisaoNoEditor, PlanoEmVigorNaDataDoDocumento)
{
    // a second plan from 01/03/2026 that lacks the supplier's account 21
    Sql(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (2, '2026-03-01')"));
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (2, '31', 'Despesa', 'D', 'A'), "
                       "(2, '22', 'Outro fornecedor', 'C', 'A')"));
    struct Caso {
        QDate emissao;
        const char *erro; // empty: saved
        const char *planos;
    };
    const Caso casos[] = {
        {QDate(1999, 12, 31), "Não há plano de contas em vigor em 31/12/1999", ""},
        {QDate(2026, 3, 2), "Conta '21' do lançamento contábil não existe no plano de contas selecionado", ""},
        {QDate(2026, 2, 27), "", "1/1"},
    };
    for (const Caso &c : casos) {
        const int antes = Consultar(QStringLiteral("select count(*) from LCBA2Hdr")).value(0).toInt();
        auto e = Novo(0, "DOCPAG");
        Cabecalho(*e, {{"VALOR", 200.0}, {"VALORLCTO", 200.0}, {"FORNECEDOR", 70}, {"DATAEMI", QDateTime(c.emissao, QTime())},
                       {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}, {"LOCAL", QStringLiteral("1")}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 200.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 200.0}});
        RefazerLancamentoDoDocumento(*e, Provisao);
        int numint = 0;
        const QString mensagem = Gravar(*e, &numint);
        if (*c.erro) {
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.erro))) << mensagem.toStdString();
            EXPECT_EQ(Consultar(QStringLiteral("select count(*) from LCBA2Hdr")).value(0).toInt(), antes) << c.erro;
            continue;
        }
        ASSERT_EQ(mensagem, QString());
        EXPECT_EQ(Lancadas(numint, false).toStdString(), "31/D/200.00 21/C/200.00");
        EXPECT_EQ(Consultar(QString::fromUtf8("select l.NUMPLC from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT "
                                              "where h.ChaveDocpag=%1 and h.Tipo='Provisão'")
                                .arg(numint))
                      .join(u'/')
                      .toStdString(),
                  c.planos);
    }
}

// A faulty history template is met on every line of the entry: the operator reads it once, in one
// box when the rebuild ends, and the lines are built with what it gave.
TEST_F(ProvisaoNoEditor, ErroDoHistoricoMostradoUmaVez)
{
    Parametro("CtbHistoricoProPG", "[1 +]");
    auto e = Novo(0, "DOCPAG");
    Cabecalho(*e, {{"VALOR", 200.0}, {"VALORLCTO", 200.0}, {"FORNECEDOR", 70}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                   {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}, {"LOCAL", QStringLiteral("1")}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 200.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 200.0}});
    const size_t antes = presenter.shown.size();
    {
        // inside a save's collector the box waits for the save to end
        TErrosDoLancamentoNaTela daGravacao;
        RefazerLancamentoDoDocumento(*e, Provisao);
        EXPECT_EQ(presenter.shown.size(), antes);
        EXPECT_FALSE(daGravacao.Texto().isEmpty());
    }
    ASSERT_EQ(presenter.shown.size(), antes + 1);
    EXPECT_EQ(presenter.shown.back().message.caption, QStringLiteral("Erro"));
    // both lines met the template: its error is told once
    const QString texto = presenter.shown.back().message.text;
    EXPECT_EQ(texto.count(QString::fromUtf8("Expressão \"[1 +]\" não é válida")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(u"incompleta"), 1) << texto.toStdString();
    EXPECT_EQ(e->Conjunto(QStringLiteral("qryLcba2"))->recordCount(), 2);
    // on its own, the rebuild shows it once when it ends
    RefazerLancamentoDoDocumento(*e, Provisao);
    EXPECT_EQ(presenter.shown.size(), antes + 2);
}

TEST_F(ProvisaoNoEditor, FalhaNaQuartaLinhaDeixaTudoComoEstava)
{
    const int numint = Salvo(7, "DOCPAG", {{"ICM", 100.0}, {"IPI", 50.0}}, 1100);
    ASSERT_GT(numint, 0);
    const QByteArray antes = Soma(numint);
    ASSERT_FALSE(Lancadas(numint, false).isEmpty());

    class Falha : public ctb::provisao::TSumidouroDeLinhas {
    public:
        void Acrescentar(const ctb::provisao::TLinhaDaProvisao &l) override
        {
            if (Linhas().size() == 3)
                throw std::runtime_error("quarta linha");
            TSumidouroDeLinhas::Acrescentar(l);
        }
    };
    DefinirSumidouroDaProvisao([] { return std::make_unique<Falha>(); });
    auto e = Novo(7, "DOCPAG", 2);
    ASSERT_TRUE(Carregar(*e, numint));
    Cabecalho(*e, {{"IPI", 60.0}});
    EXPECT_THROW(RefazerLancamentoDoDocumento(*e, Provisao), std::exception);
    // The editor still shows the old lines; nothing was written.
    EXPECT_EQ(e->Conjunto(QStringLiteral("qryLcba2"))->recordCount(), 4);
    e.reset();
    EXPECT_EQ(Soma(numint), antes);
}

// Two workstations, each a process of its own with its own data module on the company, saving a
// document at the same moment: each document gets its own provision entry, the numbers differ, and
// each entry holds only its own balanced lines on the plan of its date.
TEST_F(ProvisaoNoEditor, DuasEstacoesSalvamDoisDocumentosCadaUmComSeuLancamento)
{
    const QString largada = tmp.caminho(QStringLiteral("largada"));
    const double valores[2] = {300, 200};
    QProcess estacoes[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TESSELA_PROVISAO_CONEXAO"), GanchosConexao().argumentos().value(0));
        ambiente.insert(QStringLiteral("TESSELA_PROVISAO_VALOR"), QString::number(valores[i], 'f', 2));
        ambiente.insert(QStringLiteral("TESSELA_PROVISAO_LARGADA"), largada);
        estacoes[i].setProcessEnvironment(ambiente);
        estacoes[i].start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacaoDaProvisao.DISABLED_SalvarNaOutraEstacao"),
                                                                    QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(estacoes[i].waitForStarted());
    }
    // both connected and their documents typed before either saves
    QString saidas[2];
    for (int i = 0; i < 2; ++i) {
        while (!saidas[i].contains(u"pronta\n") && estacoes[i].state() == QProcess::Running)
            if (estacoes[i].waitForReadyRead(60000))
                saidas[i] += QString::fromUtf8(estacoes[i].readAllStandardOutput());
        ASSERT_TRUE(saidas[i].contains(u"pronta\n")) << saidas[i].toStdString() << estacoes[i].readAllStandardError().toStdString();
    }
    {
        QFile f(largada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int documentos[2] = {0, 0};
    static const QRegularExpression documento(QStringLiteral("documento: (\\d+)\n"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(estacoes[i].waitForFinished(120000));
        saidas[i] += QString::fromUtf8(estacoes[i].readAllStandardOutput());
        const QRegularExpressionMatch m = documento.match(saidas[i]);
        ASSERT_TRUE(m.hasMatch()) << saidas[i].toStdString();
        documentos[i] = m.captured(1).toInt();
    }
    ASSERT_NE(documentos[0], documentos[1]);
    int numeros[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QStringList cabecalhos =
            Consultar(QString::fromUtf8("select NUMLCT from LCBA2Hdr where ChaveDocpag=%1 and Tipo='Provisão'").arg(documentos[i]));
        ASSERT_EQ(cabecalhos.size(), 1);
        numeros[i] = cabecalhos.front().toInt();
        const QString v = QString::number(valores[i], 'f', 2);
        EXPECT_EQ(Lancadas(documentos[i], false), QStringLiteral("31/D/%1 21/C/%1").arg(v));
        EXPECT_EQ(Consultar(QStringLiteral("select min(NUMPLC), max(NUMPLC), count(*) from LCBA2 where A02_NUMLCT=%1").arg(numeros[i])),
                  QStringList{QStringLiteral("1/1/2")});
    }
    EXPECT_NE(numeros[0], numeros[1]);
}

// A workstation of the case above: the company's data module of its own, a document typed, then
// saved when the start is given.
class EstacaoDaProvisao : public ProvisaoNoEditor {
protected:
    void SetUp() override
    {
        conexao = qEnvironmentVariable("TESSELA_PROVISAO_CONEXAO");
        if (conexao.isEmpty())
            GTEST_SKIP();
        db::sqlite::registerProvider();
        db::postgres::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString c = conexao;
        GanchosConexao().argumentos = [c] { return QStringList{c}; };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
        DesligarTodasAsPersonalizacoes();
        CriarMDConsultas();
    }
    QString conexao;
};

TEST_F(EstacaoDaProvisao, DISABLED_SalvarNaOutraEstacao)
{
    const double valor = qEnvironmentVariable("TESSELA_PROVISAO_VALOR").toDouble();
    auto e = Novo(0, "DOCPAG");
    Cabecalho(*e, {{"VALOR", valor}, {"VALORLCTO", valor}, {"FORNECEDOR", 70}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                   {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}, {"LOCAL", QStringLiteral("1")}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", valor}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", valor}});
    RefazerLancamentoDoDocumento(*e, Provisao);
    std::printf("pronta\n");
    std::fflush(stdout);
    const QString largada = qEnvironmentVariable("TESSELA_PROVISAO_LARGADA");
    while (!QFile::exists(largada))
        QThread::msleep(2);
    int numint = 0;
    const QString mensagem = Gravar(*e, &numint);
    if (mensagem.isEmpty())
        std::printf("documento: %d\n", numint);
    else
        std::printf("recusa: %s\n", mensagem.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace provisaonoeditor_teste
