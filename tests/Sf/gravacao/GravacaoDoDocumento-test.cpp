// The save of a financial document: the one transaction that writes the document with every
// row it owns, parents before children, and the work done before the master is posted.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/GravacaoDoDocumento.h"
#include "Sf/parcelas/LancamentosDoEditor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "support/PlanoDeTeste.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace gravacaododocumento_teste {

// The editor, with a failure that can be injected after a detail is applied; it keeps the order
// in which the details were applied. The checks before saving have tests of their own and are
// left out here: what is tested is the transaction.
class EditorDeGravacao : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    QString FalharApos;
    QStringList Aplicados;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    void AposAtualizarDetalhe(db::Dataset &d) override
    {
        TEdicaoDocFinanceiro::AposAtualizarDetalhe(d);
        Aplicados << d.name();
        if (d.name() == FalharApos)
            throw EErro(QStringLiteral("Falha injetada"));
    }
};

class GravacaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    void Parametro(const char *coluna, const char *valor)
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << "no parameter " << coluna;
    }

    static std::unique_ptr<EditorDeGravacao> Editor(int tipo, const char *tabela, int modo = 1)
    {
        return std::make_unique<EditorDeGravacao>(nullptr, tipo, modo, QString::fromLatin1(tabela));
    }

    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static int Contar(const QString &deOnde) { return Valor(QStringLiteral("count(*) from ") + deOnde).toInt(); }
    static int Ultimo(const char *tabela, const char *chave = "NUMINT")
    {
        return Valor(QStringLiteral("max(%1) from %2").arg(QString::fromLatin1(chave), QString::fromLatin1(tabela))).toInt();
    }

    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        if (!d)
            throw std::runtime_error(componente);
        return *d;
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v) { d.fieldByName(QString::fromUtf8(campo)).setValue(v); }
    // A row appended to a data set of the editor and posted.
    static void Linha(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &d = D(e, componente);
        d.append();
        for (const auto &[campo, valor] : valores)
            Por(d, campo, valor);
        d.post();
    }
    // A data set the kind leaves out, switched into the save for the loaded record.
    static void Incluir(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset &d = D(e, componente);
        d.setTag(0);
        if (!d.isActive())
            d.open();
    }
    static void Cabecalho(TEdicaoDocFinanceiro &e, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            Por(m, campo, valor);
    }
    QString Gravar(TEdicaoDocFinanceiro &e, int *numero = nullptr)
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
        return e.TabelaEdicao.state() == db::DatasetState::Browse && e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint;
    }
    static void Produto(int numref, const char *tipo = "P", const char *entradaComoServico = "N")
    {
        Sql(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, Inativo, EntradaComoServico) values (%1, 'P%1', 'C%1', '%2', 'N', '%3')")
                .arg(numref)
                .arg(QString::fromLatin1(tipo), QString::fromLatin1(entradaComoServico)));
    }
    // A branch in SP and a consumer in BA who pays no ICMS: a sale between them bears DIFAL,
    // owed to BA's revenue office (register 77).
    void VendaInterestadual()
    {
        Parametro("DocDIFAL", "GNR");
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Consumidor', 'BA')\n"
            "insert into Estados (Estado, ICMS, ICMSI) values ('SP', 12, 18)\n"
            "insert into Estados (Estado, ICMS, ICMSI, ReceitaEstadual) values ('BA', 12, 20.5, '77')\n"
            "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('6102', 'Venda', 'R')"));
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI, ContribuinteICMS) values (1, 'CONS', 'N')"));
    }
    static void ParaOConsumidorDeOutroEstado(TEdicaoDocFinanceiro &e)
    {
        Cabecalho(e, {{"LOCAL", QStringLiteral("001")}, {"CLIENTE", 1}, {"indFinal", QStringLiteral("1")}, {"CODFIS", QStringLiteral("6102")}});
        ASSERT_TRUE(e.TemDIFAL(true));
    }
    static void Composicao(int final, std::initializer_list<std::pair<int, double>> componentes)
    {
        for (const auto &[produto, fator] : componentes)
            Sql(QStringLiteral("insert into Composto (NUMREF, Produto, Fator) values (%1, %2, %3)").arg(final).arg(produto).arg(fator));
    }
};

// The tables one sale touches, as counts.
QList<int> Contagens()
{
    QList<int> r;
    for (const char *t : {"DOCREC", "DOCRECIT", "DOCRECVC", "DOCRECEV", "DOCRECCC", "LCBA2Hdr", "LCBA2", "DOCPAG", "DOCPAGEV",
                          "DOCPAGCC", "DOCTRF", "doctrfds"}) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t)));
        d.open();
        r << d.field(0).asInteger();
    }
    return r;
}

// A sale with every kind of row a document owns, written in one transaction: a failure at the last
// detail leaves nothing in any table and puts back everything typed; the save links each child
// row to its own parent's new key.
TEST_F(GravacaoNoBanco, UmaVendaGravaTudoOuNada)
{
    Parametro("CtbIntegradaFin", "S");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1"), QStringLiteral("3.1")});
    Parametro("UsarComposiçãoProduto", "S");
    Produto(1);
    Produto(11);
    Produto(12);
    Composicao(1, {{11, 1}, {12, 1}});
    // other documents' rows, so that no key of this sale happens to equal another
    for (int i = 0; i < 3; ++i) {
        Sql(QStringLiteral("insert into LCBA2Hdr (Tipo, ChaveDocpag) values ('Provisão', 999)"));
        Sql(QStringLiteral("insert into DOCTRF (tipo, chavedocpag) values ('X', 999)"));
    }
    Sql(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, SITPGTO) values ('Comum', '2026-01-01', 5, 'P')"));
    VendaInterestadual();
    const QList<int> antes = Contagens();

    auto e = Editor(14, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    Incluir(*e, "qryDoctrf");
    Incluir(*e, "qryDoctrfds");
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 100.0}, {"HISTORICO", QStringLiteral("Venda")}});
    ParaOConsumidorDeOutroEstado(*e);
    Linha(*e, "qryDocrecit", {{"NUMREF", 1}, {"QTDE", 2.0}, {"VALOR", 50.0}});
    Linha(*e, "qryDocrecvc", {{"DATAVENC", QDateTime(QDate(2026, 6, 10), QTime(0, 0))}, {"VALOR", 60.0}});
    Linha(*e, "qryDocrecvc", {{"DATAVENC", QDateTime(QDate(2026, 7, 10), QTime(0, 0))}, {"VALOR", 40.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("1")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("1")}, {"VALOR", 100.0}});
    Linha(*e, "qryLcba2hdr", {{"Tipo", QString::fromUtf8("Provisão")}});
    Linha(*e, "qryLcba2", {{"A02_CODCTA", QStringLiteral("1.1")}, {"A02_D_C", QStringLiteral("D")}, {"A02_VALOR", 100.0}});
    Linha(*e, "qryLcba2", {{"A02_CODCTA", QStringLiteral("3.1")}, {"A02_D_C", QStringLiteral("C")}, {"A02_VALOR", 100.0}});
    // Written as a program fills the payable: typed, its value would follow the items, which carry no DIFAL here.
    const bool interativo = e->Interativo;
    e->Interativo = false;
    Linha(*e, "qryDIFAL", {{"Tipo", QStringLiteral("DIFAL")}, {"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 7.0}});
    e->Interativo = interativo;
    Linha(*e, "qryDIFALev", {{"CONTAEV", QStringLiteral("2")}, {"VALOR", 7.0}});
    Linha(*e, "qryDIFALcc", {{"CONTACC", QStringLiteral("2")}, {"VALOR", 7.0}});
    Linha(*e, "qryDoctrf", {{"tipo", QStringLiteral("Transferência")}, {"contacc", QStringLiteral("5")}});
    Linha(*e, "qryDoctrfds", {{"CONTACC", QStringLiteral("6")}, {"VALOR", 100.0}});

    // The last detail applied fails: nothing stays, and the screen holds what was typed.
    e->FalharApos = QStringLiteral("qryDIFALcc");
    ASSERT_EQ(Gravar(*e), QStringLiteral("Falha injetada"));
    ASSERT_FALSE(e->Aplicados.isEmpty());
    EXPECT_EQ(e->Aplicados.last(), QStringLiteral("qryDIFALcc"));
    EXPECT_EQ(Contagens(), antes);
    EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_TRUE(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).isNull());
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Venda"));
    const std::pair<const char *, int> linhas[] = {{"qryDocrecit", 1}, {"qryDocrecvc", 2}, {"qryDocpagev", 1}, {"qryDocpagcc", 1},
                                                   {"qryLcba2hdr", 1}, {"qryLcba2", 2},   {"qryDIFAL", 1},    {"qryDIFALev", 1},
                                                   {"qryDIFALcc", 1},  {"qryDoctrf", 1},  {"qryDoctrfds", 1}, {"qryComponentes", 0}};
    for (const auto &[componente, quantas] : linhas) {
        SCOPED_TRACE(componente);
        db::Dataset &d = D(*e, componente);
        EXPECT_EQ(d.recordCount(), quantas);
        for (d.first(); !d.eof(); d.next())
            EXPECT_EQ(d.rowStatus(), db::RowStatus::Inserted) << "still to be written, without the keys of the failed save";
    }
    EXPECT_EQ(D(*e, "qryDIFAL").fieldByName(QStringLiteral("DespesaRec")).isNull(), true);
    D(*e, "qryLcba2").first();
    EXPECT_TRUE(D(*e, "qryLcba2").fieldByName(QStringLiteral("A02_NUMLCT")).isNull());

    // The same screen saved again.
    e->FalharApos.clear();
    e->Aplicados.clear();
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    ASSERT_GT(numint, 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECIT where NUMINT=%1 and coalesce(Componente,'N')<>'S'").arg(numint)), 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECIT where NUMINT=%1 and Componente='S'").arg(numint)), 2);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECVC where NUMINT=%1").arg(numint)), 2);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECVC where NUMINT=%1 and SITPGTO='P'").arg(numint)), 2) << "pending";
    EXPECT_EQ(Contar(QStringLiteral("DOCRECEV where NUMDOC=%1").arg(numint)), 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECCC where NUMDOC=%1").arg(numint)), 1);
    const int numlct = Valor(QStringLiteral("NUMLCT from LCBA2Hdr where ChaveDocrec=%1").arg(numint)).toInt();
    ASSERT_GT(numlct, 3);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1").arg(numlct)), 2);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2")), 2);
    const int difal = Valor(QStringLiteral("NUMINT from DOCPAG where Tipo='DIFAL' and DespesaRec=%1").arg(numint)).toInt();
    ASSERT_GT(difal, 0);
    EXPECT_NE(difal, numint);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGEV where NUMDOC=%1").arg(difal)), 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGCC where NUMDOC=%1").arg(difal)), 1);
    // completed as the state's revenue office's, its cost centres the sale's
    EXPECT_EQ(Valor(QStringLiteral("FORNECEDOR from DOCPAG where NUMINT=%1").arg(difal)).toInt(), 77);
    EXPECT_EQ(Valor(QStringLiteral("CODDOC from DOCPAG where NUMINT=%1").arg(difal)).toString(), QStringLiteral("GNR"));
    EXPECT_EQ(Valor(QStringLiteral("SITPGTO from DOCPAG where NUMINT=%1").arg(difal)).toString(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAG where NUMINT=%1").arg(difal)).toDouble(), 7.0);
    EXPECT_EQ(Valor(QStringLiteral("CONTACC from DOCPAGCC where NUMDOC=%1").arg(difal)).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAGCC where NUMDOC=%1").arg(difal)).toDouble(), 7.0);
    const int trf = Valor(QStringLiteral("numint from DOCTRF where chavedocrec=%1").arg(numint)).toInt();
    ASSERT_GT(trf, 3);
    EXPECT_EQ(Contar(QStringLiteral("doctrfds where NUMINT=%1").arg(trf)), 1);
    EXPECT_EQ(Contar(QStringLiteral("doctrfds")), 1);
    // the new transfer takes the document's status after the posting
    EXPECT_EQ(Valor(QStringLiteral("sitpgto from DOCTRF where numint=%1").arg(trf)).toString(),
              Valor(QStringLiteral("SITPGTO from DOCREC where NUMINT=%1").arg(numint)).toString());
    EXPECT_TRUE(DoctrfIncluido(*e));
    EXPECT_EQ(Valor(QStringLiteral("Tipo from DOCREC where NUMINT=%1").arg(numint)).toString(), QStringLiteral("Venda"));
    EXPECT_EQ(Valor(QStringLiteral("TIPMOV from DOCREC where NUMINT=%1").arg(numint)).toString(), QStringLiteral("S"));
    EXPECT_TRUE(e->Estado.Inclusao);
    // parents are applied before their children
    EXPECT_LT(e->Aplicados.indexOf(QStringLiteral("qryLcba2hdr")), e->Aplicados.indexOf(QStringLiteral("qryLcba2")));
    EXPECT_LT(e->Aplicados.indexOf(QStringLiteral("qryDoctrf")), e->Aplicados.indexOf(QStringLiteral("qryDoctrfds")));
    EXPECT_LT(e->Aplicados.indexOf(QStringLiteral("qryDIFAL")), e->Aplicados.indexOf(QStringLiteral("qryDIFALev")));
}

// The defaults of a new document and the movement code, case by case.
// A save refused once the items take the new key puts the document back as typed: the header's
// items total and the running total are those of the rows typed, whether the refusal comes while
// a row holds its key (the row is cancelled against what it counted when it took the key) or once
// every row is keyed and written. The rows differ, so that a row counted against another's values
// moves the totals.
TEST_F(GravacaoNoBanco, UmaRecusaDepoisDasChavesDosItensDeixaOsTotaisComoDigitados)
{
    for (int i = 1; i <= 3; ++i)
        Produto(i);
    // what the item last keyed counted, as the entry into it read it, is what the next exit
    // of an item is measured from
    const struct {
        const char *caso;
        bool naChave;
        const char *mensagem;
        double contado;
    } casos[] = {{"ao gravar o segundo item com a chave", true, "Recusado", 30.0},
                 {"depois dos itens gravados", false, "Falha injetada", 35.0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto e = Editor(14, "DOCREC");
        ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 85.0}});
        Linha(*e, "qryDocrecit", {{"NUMREF", 1}, {"QTDE", 2.0}, {"VALOR", 10.0}});
        Linha(*e, "qryDocrecit", {{"NUMREF", 2}, {"QTDE", 1.0}, {"VALOR", 30.0}});
        Linha(*e, "qryDocrecit", {{"NUMREF", 3}, {"QTDE", 5.0}, {"VALOR", 7.0}});
        Linha(*e, "qryDocrecvc", {{"DATAVENC", QDateTime(QDate(2026, 6, 10), QTime(0, 0))}, {"VALOR", 85.0}});
        db::Dataset &itens = D(*e, "qryDocrecit");
        const double totitens = e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat();
        const double acumulado = e->TotalItensComIPI;
        ASSERT_DOUBLE_EQ(totitens, 85.0);
        int chaves = 0;
        if (c.naChave)
            itens.beforePost.chain([&e, &chaves](db::Dataset &d) {
                if (!e->TabelaEdicao.isEditing() && !d.fieldByName(QStringLiteral("NUMINT")).isNull() && ++chaves == 2)
                    throw EErro(QStringLiteral("Recusado"));
            });
        else
            e->FalharApos = QStringLiteral("qryDocrecit");
        ASSERT_EQ(Gravar(*e), QString::fromLatin1(c.mensagem));
        EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), totitens);
        EXPECT_DOUBLE_EQ(e->TotalItensComIPI, acumulado);
        EXPECT_EQ(itens.recordCount(), 3);
        EXPECT_DOUBLE_EQ(e->ValoresAnterioresDoItem[sf::Contribuicao::Total], c.contado);
        // the same screen saved again stores the totals of the rows typed
        chaves = 3;
        e->FalharApos.clear();
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("TOTITENS from DOCREC where NUMINT=%1").arg(numint)).toDouble(), 85.0);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("sum(QTDE * VALOR) from DOCRECIT where NUMINT=%1").arg(numint)).toDouble(), 85.0);
    }
}

TEST_F(GravacaoNoBanco, PadroesDeUmDocumentoNovo)
{
    const QDate hoje = ModuloDados->ObterDataServidor();
    {
        SCOPED_TRACE("kind 36: the server's date and 'I' when new, both kept when edited");
        auto e = Editor(36, "DOCPAG");
        ASSERT_FALSE(e->NaoInicializado());
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2020, 1, 2), QTime(0, 0))}, {"SITPGTO", QStringLiteral("P")}, {"VALORLCTO", 10.0}});
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_EQ(Valor(QStringLiteral("DATAEMI from DOCPAG where NUMINT=%1").arg(numint)).toDateTime().date(), hoje);
        EXPECT_EQ(Valor(QStringLiteral("SITPGTO from DOCPAG where NUMINT=%1").arg(numint)).toString(), QStringLiteral("I"));
        Sql(QStringLiteral("update DOCPAG set DATAEMI='2020-01-02', SITPGTO='P' where NUMINT=%1").arg(numint));
        ASSERT_TRUE(Carregar(*e, numint));
        Cabecalho(*e, {{"HISTORICO", QStringLiteral("Alterado")}});
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Valor(QStringLiteral("DATAEMI from DOCPAG where NUMINT=%1").arg(numint)).toDateTime().date(), QDate(2020, 1, 2));
        EXPECT_EQ(Valor(QStringLiteral("SITPGTO from DOCPAG where NUMINT=%1").arg(numint)).toString(), QStringLiteral("P"));
    }
    struct Caso {
        const char *sitpgto;
        const char *tipmov;  // typed
        const char *gravado; // TIPMOV saved
        const char *situacaoGravada;
    };
    // kind 13 (output, no financial part): "C" keeps the typed code; a blank status becomes "I"
    const Caso casos[] = {{"C", "X", "X", "C"}, {"P", "X", "S", "P"}, {"", "X", "S", "I"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sitpgto);
        auto e = Editor(13, "DOCREC");
        ASSERT_FALSE(e->NaoInicializado());
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 10.0}, {"TIPMOV", QString::fromLatin1(c.tipmov)}});
        if (*c.sitpgto)
            Cabecalho(*e, {{"SITPGTO", QString::fromLatin1(c.sitpgto)}});
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_EQ(Valor(QStringLiteral("TIPMOV from DOCREC where NUMINT=%1").arg(numint)).toString(), QString::fromLatin1(c.gravado));
        EXPECT_EQ(Valor(QStringLiteral("SITPGTO from DOCREC where NUMINT=%1").arg(numint)).toString(), QString::fromLatin1(c.situacaoGravada));
        EXPECT_EQ(Valor(QStringLiteral("Tipo from DOCREC where NUMINT=%1").arg(numint)).toString(), QString::fromUtf8("Saída"));
    }
}

// Kind 4 with generic stock: a service product of type "G" makes the entry move stock.
TEST_F(GravacaoNoBanco, ContratacaoComEstoqueGenerico)
{
    Produto(21, "G", "S");
    Produto(22, "S", "N");
    struct Caso {
        const char *parametro;
        int produto;
        const char *tipmov;
        bool dataDeEntrada;
    };
    const Caso casos[] = {{"S", 21, "E", true}, {"S", 22, "N", false}, {"N", 21, "X", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.parametro << " " << c.produto);
        Parametro("EstoqueGenéricoNaContratação", c.parametro);
        auto e = Editor(4, "DOCPAG");
        ASSERT_FALSE(e->NaoInicializado());
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 10.0}, {"TIPMOV", QStringLiteral("X")}});
        // The issue date fills a contracted service's entry date; cleared, the save decides it.
        Cabecalho(*e, {{"DATENT", QVariant()}});
        Linha(*e, "qryDocpagit", {{"NUMREF", c.produto}, {"QTDE", 1.0}, {"VALOR", 10.0}});
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_EQ(Valor(QStringLiteral("TIPMOV from DOCPAG where NUMINT=%1").arg(numint)).toString(), QString::fromLatin1(c.tipmov));
        EXPECT_EQ(Valor(QStringLiteral("DATENT from DOCPAG where NUMINT=%1").arg(numint)).toDateTime().date(),
                  c.dataDeEntrada ? QDate(2026, 5, 10) : QDate());
    }
}

// Once saved, the document is read back: the items total the editor keeps is worked out again
// from every stored row, on each side (the ICMS totals at an open have their own test).
TEST_F(GravacaoNoBanco, OsTotaisDosItensDepoisDeGravar)
{
    Produto(1);
    Produto(2);
    VendaInterestadual();
    const struct {
        int tipo;
        const char *tabela, *itens;
    } casos[] = {{14, "DOCREC", "qryDocrecit"}, {1, "DOCREC", "qryDocrecit"}, {7, "DOCPAG", "qryDocpagit"}, {4, "DOCPAG", "qryDocpagit"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto e = Editor(c.tipo, c.tabela);
        ASSERT_FALSE(e->NaoInicializado());
        e->Interativo = false;
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 100.0}, {"TIPMOV", QStringLiteral("X")}});
        if (QByteArray(c.tabela) == "DOCREC")
            Cabecalho(*e, {{"LOCAL", QStringLiteral("001")}, {"CLIENTE", 1}, {"CODFIS", QStringLiteral("6102")}});
        // rows of different products and values: a recount that read one row for all would differ
        Linha(*e, c.itens, {{"NUMREF", 1}, {"QTDE", 2.0}, {"VALOR", 10.125}});
        Linha(*e, c.itens, {{"NUMREF", 2}, {"QTDE", 3.0}, {"VALOR", 7.333}});
        Linha(*e, c.itens, {{"NUMREF", 1}, {"QTDE", 1.5}, {"VALOR", 0.35}});
        // the running total is dropped so that only the read-back can put it right
        e->TotalItensComIPI = -1;
        ASSERT_EQ(Gravar(*e), QString());
        db::Dataset &itens = D(*e, c.itens);
        ASSERT_EQ(itens.recordCount(), 3);
        double total = 0;
        for (itens.first(); !itens.eof(); itens.next()) {
            const auto n = [&](const char *coluna) { return itens.fieldByName(QString::fromLatin1(coluna)).asFloat(); };
            total += Arredondar(n("QTDE") * n("VALOR")) + Arredondar(n("QTDE") * n("IPI"));
        }
        EXPECT_NEAR(total, 20.25 + 22.0 + 0.53, 1e-9);
        EXPECT_NEAR(e->TotalItensComIPI, total, 1e-9);
        EXPECT_NEAR(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), Arredondar(total), 1e-9);
    }
}

// A quantity of more decimals than its column keeps is taken to 4 places in the row itself: the
// header's items total is the stored rows' on every engine, and the database's check agrees.
TEST_F(GravacaoNoBanco, QuantidadeDeMaisCasasQueAColunaGuarda)
{
    Produto(22, "S", "N");
    Parametro("EstoqueGenéricoNaContratação", "N");
    auto e = Editor(4, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 250.0}, {"TIPMOV", QStringLiteral("X")}});
    // 1.00003 x 250 would be 250.01; the column keeps 1.0000, so 250.00
    Linha(*e, "qryDocpagit", {{"NUMREF", 22}, {"QTDE", 1.00003}, {"VALOR", 250.0}});
    EXPECT_DOUBLE_EQ(D(*e, "qryDocpagit").fieldByName(QStringLiteral("QTDE")).asFloat(), 1.0);
    EXPECT_NEAR(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 250.0, 1e-9);
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    EXPECT_NEAR(Valor(QStringLiteral("TOTITENS from DOCPAG where NUMINT=%1").arg(numint)).toDouble(), 250.0, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("QTDE from DOCPAGIT where NUMINT=%1").arg(numint)).toDouble(), 1.0, 1e-9);
}

// What no longer applies goes with its rows: a DIFAL payable without value, a transfer whose cost
// centre was cleared; a transfer typed without cost centre is never written.
TEST_F(GravacaoNoBanco, VinculadosQueDeixamDeValerSaemComSuasLinhas)
{
    Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO) values ('Venda', '2026-05-10', 100, 100, 'P')"));
    const int numint = Ultimo("DOCREC");
    Sql(QStringLiteral("insert into DOCPAG (Tipo, DespesaRec, DATAEMI, VALORLCTO, SITPGTO) values ('DIFAL', %1, '2026-05-10', 7, 'P')").arg(numint));
    const int difal = Ultimo("DOCPAG");
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '2', 7)").arg(difal));
    Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (%1, '2', 7)").arg(difal));
    Sql(QStringLiteral("insert into DOCTRF (tipo, contacc, chavedocrec) values ('T', '5', %1)").arg(numint));
    const int trf = Ultimo("DOCTRF", "numint");
    Sql(QStringLiteral("insert into doctrfds (NUMINT, CONTACC, VALOR) values (%1, '6', 100)").arg(trf));

    auto e = Editor(14, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado());
    Incluir(*e, "qryDoctrf");
    Incluir(*e, "qryDoctrfds");
    ASSERT_TRUE(Carregar(*e, numint));
    ASSERT_EQ(D(*e, "qryDIFAL").recordCount(), 1);
    ASSERT_EQ(D(*e, "qryDoctrfds").recordCount(), 1);
    db::Dataset &pagar = D(*e, "qryDIFAL");
    pagar.edit();
    Por(pagar, "VALORLCTO", 0.0);
    pagar.post();
    db::Dataset &transferencia = D(*e, "qryDoctrf");
    transferencia.edit();
    Por(transferencia, "contacc", QVariant());
    transferencia.post();
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG")), 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGEV")) + Contar(QStringLiteral("DOCPAGCC")), 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCTRF")) + Contar(QStringLiteral("doctrfds")), 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCREC")), 1);
    EXPECT_FALSE(DoctrfIncluido(*e));

    // typed without a cost centre: cancelled with its destinations
    ASSERT_TRUE(Carregar(*e, numint));
    Linha(*e, "qryDoctrf", {{"tipo", QStringLiteral("T")}});
    Linha(*e, "qryDoctrfds", {{"CONTACC", QStringLiteral("6")}, {"VALOR", 100.0}});
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("DOCTRF")) + Contar(QStringLiteral("doctrfds")), 0);
}

// A service entry's INSS payable: completed with the company's receiver, document type and
// category, and the entry's cost centres summed by centre in the order they first appear and
// spread over its value; a receiver missing refuses the save, and a failure after the children
// leaves no row.
TEST_F(GravacaoNoBanco, DespesaVinculadaDeUmaContratacao)
{
    Parametro("ForINSS", "50");
    Parametro("DocINSS", "GPS");
    Parametro("CatINSS", "2.1");
    auto novo = [&] {
        auto e = Editor(4, "DOCPAG");
        EXPECT_FALSE(e->NaoInicializado());
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 100.0}});
        for (const auto &[centro, valor] : {std::pair{"A", 30.0}, {"B", 60.0}, {"A", 10.0}})
            Linha(*e, "qryDocpagcc", {{"CONTACC", QString::fromLatin1(centro)}, {"VALOR", valor}});
        e->Interativo = false;
        Linha(*e, "qryINSS", {{"VALORLCTO", 11.0}});
        e->Interativo = true;
        return e;
    };
    {
        SCOPED_TRACE("no receiver");
        Parametro("ForINSS", nullptr);
        auto e = novo();
        EXPECT_EQ(Gravar(*e), QStringLiteral("Você deve definir o destino, a categoria e o tipo de documento a gerar para a despesa INSS. "
                                             "Ir em Banco de Dados/Opções na guia de Serviços e preencher os dados solicitados"));
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG")), 0);
        Parametro("ForINSS", "50");
    }
    {
        SCOPED_TRACE("a failure after the children");
        auto e = novo();
        e->FalharApos = QStringLiteral("qryINSScc");
        EXPECT_EQ(Gravar(*e), QStringLiteral("Falha injetada"));
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG")) + Contar(QStringLiteral("DOCPAGEV")) + Contar(QStringLiteral("DOCPAGCC")), 0);
    }
    auto e = novo();
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    const int inss = Valor(QStringLiteral("NUMINT from DOCPAG where Tipo='INSS' and DespesaPag=%1").arg(numint)).toInt();
    ASSERT_GT(inss, 0);
    EXPECT_EQ(Valor(QStringLiteral("FORNECEDOR from DOCPAG where NUMINT=%1").arg(inss)).toInt(), 50);
    EXPECT_EQ(Valor(QStringLiteral("CODDOC from DOCPAG where NUMINT=%1").arg(inss)).toString(), QStringLiteral("GPS"));
    EXPECT_EQ(Valor(QStringLiteral("SITPGTO from DOCPAG where NUMINT=%1").arg(inss)).toString(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAG where NUMINT=%1").arg(inss)).toDouble(), 11.0);
    EXPECT_EQ(Valor(QStringLiteral("DATAEMI from DOCPAG where NUMINT=%1").arg(inss)).toDateTime().date(), QDate(2026, 5, 10));
    const QDate vencimento = Valor(QStringLiteral("DATAVENC from DOCPAG where NUMINT=%1").arg(inss)).toDateTime().date();
    EXPECT_EQ(vencimento.month(), 6) << "the federal due date of the next month";
    EXPECT_EQ(Valor(QStringLiteral("CONTAEV from DOCPAGEV where NUMDOC=%1").arg(inss)).toString(), QStringLiteral("2.1"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAGEV where NUMDOC=%1").arg(inss)).toDouble(), 11.0);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGCC where NUMDOC=%1").arg(inss)), 2);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAGCC where NUMDOC=%1 and CONTACC='A'").arg(inss)).toDouble(), 4.40);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAGCC where NUMDOC=%1 and CONTACC='B'").arg(inss)).toDouble(), 6.60);
    EXPECT_EQ(Valor(QStringLiteral("CONTAEV from DOCPAGCC where NUMDOC=%1 and CONTACC='B'").arg(inss)).toString(), QStringLiteral("2.1"));
}

// A child without value: one never saved writes nothing, one saved goes with its lines; a child
// no longer pending keeps its value and refuses to be changed or removed.
TEST_F(GravacaoNoBanco, DespesaVinculadaSemValorOuQuitada)
{
    Parametro("ForINSS", "50");
    Parametro("DocINSS", "GPS");
    Parametro("CatINSS", "2.1");
    auto e = Editor(4, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 100.0}});
    e->Interativo = false;
    Linha(*e, "qryINSS", {{"VALORLCTO", 0.0}});
    Linha(*e, "qryINSSev", {{"CONTAEV", QStringLiteral("2.1")}});
    e->Interativo = true;
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG")), 1) << "the entry alone";
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGEV")), 0);

    auto valorDoINSS = [&](double v) {
        db::Dataset &inss = D(*e, "qryINSS");
        const bool interativo = e->Interativo;
        e->Interativo = false;
        if (inss.isEmpty())
            inss.append();
        else
            inss.edit();
        Por(inss, "VALORLCTO", v);
        inss.post();
        e->Interativo = interativo;
    };
    ASSERT_TRUE(Carregar(*e, numint));
    valorDoINSS(11.0);
    ASSERT_EQ(Gravar(*e), QString());
    const int inss = Valor(QStringLiteral("NUMINT from DOCPAG where Tipo='INSS' and DespesaPag=%1").arg(numint)).toInt();
    ASSERT_GT(inss, 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGEV where NUMDOC=%1").arg(inss)), 1);

    ASSERT_TRUE(Carregar(*e, numint));
    valorDoINSS(0.0);
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG where NUMINT=%1").arg(inss)), 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGEV where NUMDOC=%1").arg(inss)) + Contar(QStringLiteral("DOCPAGCC where NUMDOC=%1").arg(inss)), 0);

    // settled
    ASSERT_TRUE(Carregar(*e, numint));
    valorDoINSS(11.0);
    ASSERT_EQ(Gravar(*e), QString());
    const int quitada = Valor(QStringLiteral("NUMINT from DOCPAG where Tipo='INSS' and DespesaPag=%1").arg(numint)).toInt();
    Sql(QStringLiteral("update DOCPAG set SITPGTO='Q' where NUMINT=%1").arg(quitada));
    const QString recusa = QString::fromUtf8("A despesa vinculada INSS nº %1 não está pendente e não pode ser alterada nem excluída.").arg(quitada);
    for (const double v : {12.0, 0.0}) {
        SCOPED_TRACE(v);
        // a refused save keeps what was typed: a new window reads the stored document
        e = Editor(4, "DOCPAG");
        ASSERT_TRUE(Carregar(*e, numint));
        valorDoINSS(v);
        EXPECT_EQ(Gravar(*e), recusa);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALORLCTO from DOCPAG where NUMINT=%1").arg(quitada)).toDouble(), 11.0);
        EXPECT_EQ(Contar(QStringLiteral("DOCPAGEV where NUMDOC=%1").arg(quitada)), 1);
    }
    e = Editor(4, "DOCPAG");
    ASSERT_TRUE(Carregar(*e, numint));
    Cabecalho(*e, {{"HISTORICO", QStringLiteral("Outro")}});
    EXPECT_EQ(Gravar(*e), QString()) << "left as it was, it stays";
    EXPECT_EQ(Valor(QStringLiteral("SITPGTO from DOCPAG where NUMINT=%1").arg(quitada)).toString(), QStringLiteral("Q"));
}

// The reimbursement of a sale return goes to the customer with the return's document, without a
// receiver to configure.
TEST_F(GravacaoNoBanco, ReembolsoDoRetornoDeVenda)
{
    auto e = Editor(19, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado());
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 40.0}, {"CLIENTE", 7},
                   {"HISTORICO", QStringLiteral("Devolução")}, {"NUMDOC", QStringLiteral("123")}});
    e->Interativo = false;
    Linha(*e, "qryReembolsos", {{"VALORLCTO", 40.0}});
    Linha(*e, "qryReembolsosev", {{"CONTAEV", QStringLiteral("4.1")}});
    e->Interativo = true;
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    const int reembolso = Valor(QStringLiteral("NUMINT from DOCPAG where Tipo='Comum' and DespesaRec=%1").arg(numint)).toInt();
    ASSERT_GT(reembolso, 0);
    EXPECT_EQ(Valor(QStringLiteral("FORNECEDOR from DOCPAG where NUMINT=%1").arg(reembolso)).toInt(), 7);
    EXPECT_EQ(Valor(QStringLiteral("HISTORICO from DOCPAG where NUMINT=%1").arg(reembolso)).toString(), QStringLiteral("Reembolso referente a Devolução"));
    EXPECT_EQ(Valor(QStringLiteral("NUMDOC from DOCPAG where NUMINT=%1").arg(reembolso)).toString(), QStringLiteral("123"));
    EXPECT_EQ(Valor(QStringLiteral("DATAVENC from DOCPAG where NUMINT=%1").arg(reembolso)).toDateTime().date(), ModuloDados->ObterDataServidor());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("VALOR from DOCPAGEV where NUMDOC=%1").arg(reembolso)).toDouble(), 40.0);
}

// A DIFAL payable a program filled with its value alone: the save gives it the sale's date, the
// company's DIFAL category and the destination state's revenue office.
TEST_F(GravacaoNoBanco, DespesaDoDIFALCompletadaNaGravacao)
{
    Parametro("CatDIFAL", "3.1.01");
    VendaInterestadual();
    auto e = Editor(14, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado());
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 100.0}});
    ParaOConsumidorDeOutroEstado(*e);
    e->Interativo = false;
    Linha(*e, "qryDIFAL", {{"VALORLCTO", 7.0}});
    e->Interativo = true;
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    const int difal = Valor(QStringLiteral("NUMINT from DOCPAG where Tipo='DIFAL' and DespesaRec=%1").arg(numint)).toInt();
    ASSERT_GT(difal, 0);
    EXPECT_EQ(Valor(QStringLiteral("DATAEMI from DOCPAG where NUMINT=%1").arg(difal)).toDateTime().date(), QDate(2026, 5, 10));
    EXPECT_EQ(Valor(QStringLiteral("DATAVENC from DOCPAG where NUMINT=%1").arg(difal)).toDateTime().date(), QDate(2026, 5, 10));
    EXPECT_EQ(Valor(QStringLiteral("FORNECEDOR from DOCPAG where NUMINT=%1").arg(difal)).toInt(), 77);
    EXPECT_EQ(Valor(QStringLiteral("CONTAEV from DOCPAGEV where NUMDOC=%1").arg(difal)).toString(), QStringLiteral("3.1.01"));
    EXPECT_EQ(e->DestinoDIFAL, 77);
}

// A purchase's freight goes into its items at save, in proportion to their values.
TEST_F(GravacaoNoBanco, DespesasDoCabecalhoNosItens)
{
    Produto(1);
    Produto(2);
    auto e = Editor(7, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 60.0}, {"TOTITENS", 30.0}, {"FRETE", 30.0}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 2.0}, {"VALOR", 5.0}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 2}, {"QTDE", 1.0}, {"VALOR", 20.0}});
    e->Interativo = true;
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    // per unit: 10.00 over 2 units, 20.00 over 1
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("DESPESAS from DOCPAGIT where NUMINT=%1 and NUMREF=1").arg(numint)).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("DESPESAS from DOCPAGIT where NUMINT=%1 and NUMREF=2").arg(numint)).toDouble(), 20.0);
}

// A forecast spreads its expected value over the classification lines in proportion to their
// values, the remainder on the last line.
TEST_F(GravacaoNoBanco, PrevisaoRateiaOValorPrevisto)
{
    struct Caso {
        double valorlcto;
        double esperados[3];
    };
    const Caso casos[] = {{90.0, {33.33, 33.33, 33.34}}, {0.0, {0.0, 0.0, 100.0}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valorlcto);
        auto e = Editor(35, "DOCPAG");
        ASSERT_FALSE(e->NaoInicializado());
        // the forecast value first: it brings the document's value along, which is typed after it
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALPREV", 100.0}, {"VALORLCTO", c.valorlcto}});
        for (int i = 0; i < 3; ++i) {
            Linha(*e, "qryDocpagev", {{"CONTAEV", QString::number(i + 1)}, {"VALOR", 30.0}});
            Linha(*e, "qryDocpagcc", {{"CONTACC", QString::number(i + 1)}, {"VALOR", 30.0}});
        }
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString()) << presenter.texts().join(u'\n').toStdString();
        for (const char *tabela : {"DOCPAGEV", "DOCPAGCC"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("select VALPREV from %1 where NUMDOC=%2 order by id").arg(QString::fromLatin1(tabela)).arg(numint));
            d.open();
            ASSERT_EQ(d.recordCount(), 3) << tabela;
            int i = 0;
            for (d.first(); !d.eof(); d.next())
                EXPECT_NEAR(d.field(0).asFloat(), c.esperados[i++], 1e-9) << tabela;
        }
    }
}

// The accounting entries in step with the document: the provision header compared by day, the
// settlement header exactly, a header without lines deleted, lines given the counterpart.
TEST_F(GravacaoNoBanco, LancamentosContabeisAcompanhamODocumento)
{
    Parametro("CtbIntegradaFin", "S");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Sql(QStringLiteral("insert into DOCREC (DATAEMI, DATAPGTO, CLIENTE, VALORLCTO, VALOR, SITPGTO) "
                       "values ('2026-05-10 09:00', '2026-05-10 09:00', 7, 100, 100, 'Q')"));
    const int numint = Ultimo("DOCREC");
    auto cabecalho = [&](const char *tipo) {
        Sql(QStringLiteral("insert into LCBA2Hdr (Data, Tipo, ChaveDocrec) values ('2026-05-10 14:30', '%1', %2)")
                .arg(QString::fromUtf8(tipo))
                .arg(numint));
        return Ultimo("LCBA2Hdr", "NUMLCT");
    };
    const int provisao = cabecalho("Provisão");
    const int quitacao = cabecalho("Quitação");
    const int vazio = cabecalho("Quitação");
    Sql(QStringLiteral("update LCBA2Hdr set Tipo='Outro' where NUMLCT=%1").arg(vazio));
    for (int h : {provisao, quitacao}) {
        Sql(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (%1, '1', 'D', 100)").arg(h));
        Sql(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMCAD) values (%1, '2', 'C', 100, 3)").arg(h));
    }
    auto e = Editor(0, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_TRUE(Carregar(*e, numint));
    ASSERT_EQ(D(*e, "qryLcba2hdr").recordCount(), 3);
    Cabecalho(*e, {{"HISTORICO", QStringLiteral("Alterado")}});
    ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("Data from LCBA2Hdr where NUMLCT=%1").arg(provisao)).toDateTime(),
              QDateTime(QDate(2026, 5, 10), QTime(14, 30))) << "the same day: not rewritten";
    EXPECT_EQ(Valor(QStringLiteral("Data from LCBA2Hdr where NUMLCT=%1").arg(quitacao)).toDateTime(),
              QDateTime(QDate(2026, 5, 10), QTime(9, 0))) << "the settlement follows DATAPGTO exactly";
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr where NUMLCT=%1").arg(vazio)), 1) << "another type is none of the two entries";
    for (int h : {provisao, quitacao}) {
        EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1 and NUMCAD=7").arg(h)), 1) << h;
        EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1 and NUMCAD=3").arg(h)), 1) << "a counterpart on a line stays";
    }

    // A line typed under the provision belongs to it, whatever header the screen moved to since.
    ASSERT_TRUE(Carregar(*e, numint));
    ASSERT_TRUE(D(*e, "qryLcba2hdr").locate(QStringLiteral("NUMLCT"), provisao));
    Linha(*e, "qryLcba2", {{"A02_CODCTA", QStringLiteral("3")}, {"A02_D_C", QStringLiteral("D")}, {"A02_VALOR", 0.0}});
    ASSERT_TRUE(D(*e, "qryLcba2hdr").locate(QStringLiteral("NUMLCT"), quitacao));
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1 and A02_CODCTA='3' and NUMCAD=7").arg(provisao)), 1);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1").arg(quitacao)), 2);

    // Every line of the provision removed: its header goes in the same save.
    ASSERT_TRUE(Carregar(*e, numint));
    db::Dataset &cabecalhos = D(*e, "qryLcba2hdr");
    ASSERT_TRUE(cabecalhos.locate(QStringLiteral("NUMLCT"), provisao));
    db::Dataset &linhas = D(*e, "qryLcba2");
    linhas.close();
    linhas.open();
    ASSERT_EQ(linhas.recordCount(), 3);
    while (!linhas.isEmpty()) {
        linhas.first();
        linhas.remove();
    }
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr where NUMLCT=%1").arg(provisao)), 0);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1").arg(provisao)), 0);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_NUMLCT=%1").arg(quitacao)), 2);
}

// Component items of composite products: the receivable shares, a component two items share, and
// the payable refusal of one component under two ICMS codes.
TEST_F(GravacaoNoBanco, ItensComponentesDosProdutosCompostos)
{
    Parametro("UsarComposiçãoProduto", "S");
    for (int p : {1, 2, 11, 12, 13, 123})
        Produto(p);
    Composicao(1, {{11, 1}, {12, 1}, {13, 1}});
    Composicao(2, {{13, 2}, {123, 1}});
    {
        SCOPED_TRACE("receivable");
        auto e = Editor(14, "DOCREC");
        ASSERT_FALSE(e->NaoInicializado());
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 160.0}});
        Linha(*e, "qryDocrecit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", 100.0}});
        Linha(*e, "qryDocrecit", {{"NUMREF", 2}, {"QTDE", 2.0}, {"VALOR", 30.0}});
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        auto componente = [&](int produto, const char *coluna) {
            return Valor(QStringLiteral("%1 from DOCRECIT where NUMINT=%2 and Componente='S' and NUMREF=%3")
                             .arg(QString::fromLatin1(coluna))
                             .arg(numint)
                             .arg(produto))
                .toDouble();
        };
        EXPECT_EQ(Contar(QStringLiteral("DOCRECIT where NUMINT=%1 and Componente='S'").arg(numint)), 4);
        EXPECT_NEAR(componente(11, "Valorcomp"), 33.33, 1e-9);
        EXPECT_NEAR(componente(12, "Valorcomp"), 33.33, 1e-9);
        // 13: 33.34 of the first item and 2/3 of 60.00 of the second, summed
        EXPECT_NEAR(componente(13, "Valorcomp"), 33.34 + 40.0, 1e-9);
        EXPECT_NEAR(componente(13, "QTDE"), 1 + 4, 1e-9);
        EXPECT_NEAR(componente(123, "Valorcomp"), 20.0, 1e-9);
        // saved again: rebuilt, not added to
        ASSERT_TRUE(Carregar(*e, numint));
        Cabecalho(*e, {{"HISTORICO", QStringLiteral("De novo")}});
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Contar(QStringLiteral("DOCRECIT where NUMINT=%1 and Componente='S'").arg(numint)), 4);
        EXPECT_NEAR(componente(13, "QTDE"), 5, 1e-9);
    }
    {
        SCOPED_TRACE("payable");
        auto e = Editor(7, "DOCPAG");
        ASSERT_FALSE(e->NaoInicializado());
        Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 160.0}});
        // the ICMS situation computes the item, so the ICMS is typed after it
        Linha(*e, "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", 90.0}, {"CODICMS", QStringLiteral("00")}, {"ICMS", 9.0}});
        Linha(*e, "qryDocpagit", {{"NUMREF", 2}, {"QTDE", 3.0}, {"VALOR", 10.0}, {"CODICMS", QStringLiteral("00")}, {"ICMS", 3.0}});
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        auto componente = [&](int produto, const char *coluna) {
            return Valor(QStringLiteral("%1 from DOCPAGIT where NUMINT=%2 and Componente='S' and NUMREF=%3")
                             .arg(QString::fromLatin1(coluna))
                             .arg(numint)
                             .arg(produto))
                .toDouble();
        };
        // 13: quantity 1 + 6; value 90/3 + 30*2/3 = 50, so 50/7 a unit; ICMS 3 + 6 = 9, 9/7 a unit
        EXPECT_NEAR(componente(13, "QTDE"), 7, 1e-9);
        EXPECT_NEAR(componente(13, "VALOR"), 50.0 / 7, 1e-4);
        EXPECT_NEAR(componente(13, "ICMS"), 9.0 / 7, 1e-4);
        EXPECT_NEAR(componente(11, "VALOR"), 30.0, 1e-9);

        // the shared component under another ICMS code: nothing is saved
        const int antes = Contar(QStringLiteral("DOCPAGIT"));
        auto outro = Editor(7, "DOCPAG");
        Cabecalho(*outro, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 20.0}});
        Composicao(3, {{123, 1}});
        Linha(*outro, "qryDocpagit", {{"NUMREF", 2}, {"QTDE", 1.0}, {"VALOR", 10.0}, {"CODICMS", QStringLiteral("00")}});
        Linha(*outro, "qryDocpagit", {{"NUMREF", 3}, {"QTDE", 1.0}, {"VALOR", 10.0}, {"CODICMS", QStringLiteral("10")}});
        const int documentos = Contar(QStringLiteral("DOCPAG"));
        EXPECT_EQ(Gravar(*outro), QStringLiteral("Componente 123 tem mais de um código de ICMS para os produtos informados"));
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG")), documentos);
        EXPECT_EQ(Contar(QStringLiteral("DOCPAGIT")), antes);
        EXPECT_EQ(D(*outro, "qryDocpagit").recordCount(), 2);
        EXPECT_EQ(D(*outro, "qryComponentes").recordCount(), 0);
    }
}

// A payable component whose factors are all 0 adds up to no quantity: it is not divided and keeps
// its zeros.
TEST_F(GravacaoNoBanco, ComponenteSemQuantidadeNaoEDividido)
{
    Parametro("UsarComposiçãoProduto", "S");
    Produto(1);
    Produto(11);
    Composicao(1, {{11, 0}});
    auto e = Editor(7, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    Cabecalho(*e, {{"DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0))}, {"VALORLCTO", 10.0}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", 10.0}});
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAGIT where NUMINT=%1 and Componente='S'").arg(numint)).toDouble(), 0.0);
    EXPECT_EQ(Valor(QStringLiteral("QTDE from DOCPAGIT where NUMINT=%1 and Componente='S'").arg(numint)).toDouble(), 0.0);
}

// A new payable settled in the editor carries both its entries from one save: the provision on the
// header the lines show, the settlement under a header of its own, each with the supplier on its
// lines. Saved again, neither is written twice.
TEST_F(GravacaoNoBanco, ProvisaoEQuitacaoNumaGravacao)
{
    Parametro("CtbIntegradaFin", "S");
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31')"));
    Sql(QStringLiteral("insert into CONTA (CODCONTA, CODCTA) values (3, '51')"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S')"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("21"), QStringLiteral("31"), QStringLiteral("51")});
    const QString provisao = QString::fromUtf8("Provisão"), quitacao = QString::fromUtf8("Quitação");
    auto e = Editor(0, "DOCPAG");
    ASSERT_TRUE(e->IntegracaoContabil);
    const QDateTime dia(QDate(2026, 3, 9), QTime(0, 0));
    Cabecalho(*e, {{"VALOR", 500.0}, {"VALORLCTO", 500.0}, {"VALORPAGO", 500.0}, {"FORNECEDOR", 70}, {"SITPGTO", QStringLiteral("Q")},
                   {"CODCONTA", 3}, {"DATAEMI", dia}, {"DATAVENC", dia}, {"DATAPGTO", dia}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 500.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 500.0}});
    RefazerLancamentoDoDocumento(*e, provisao);
    RefazerLancamentoDoDocumento(*e, quitacao);
    ASSERT_NE(LancamentoPendente(*e, quitacao), nullptr);
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    ASSERT_GT(numint, 0);
    const auto linhas = [&](const QString &tipo) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.NUMCAD from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT "
                                "where h.ChaveDocpag=%1 and h.Tipo='%2' order by l.A02_D_C desc, l.A02_CODCTA")
                     .arg(numint)
                     .arg(tipo));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1/%2/%3/%4").arg(d.field(0).asString().trimmed(), d.field(1).asString(), QString::number(d.field(2).asFloat()),
                                                  d.field(3).asString());
        return r.join(u' ').toStdString();
    };
    EXPECT_EQ(linhas(provisao), "31/D/500/70 21/C/500/70");
    EXPECT_EQ(linhas(quitacao), "21/D/500/70 51/C/500/70");
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr where ChaveDocpag=%1").arg(numint)), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("Data from LCBA2Hdr where ChaveDocpag=%1 and Tipo='Quitação'").arg(numint)).toDateTime().date(), dia.date());

    ASSERT_TRUE(Carregar(*e, numint));
    Cabecalho(*e, {{"HISTORICO", QStringLiteral("outra vez")}});
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr where ChaveDocpag=%1").arg(numint)), 2);
    EXPECT_EQ(linhas(quitacao), "21/D/500/70 51/C/500/70");
}

// A payable of kind 0 under the obligatory integration, its provision built by the editor as the
// save's checks do (this fixture's editor skips them):
// categories A 60 and B 40 on cost centre X give the supplier's credit of 100.00 against their
// debits, stored under the document's provision header, debits equal to credits.
TEST_F(GravacaoNoBanco, ProvisaoDoTipoZeroGravada)
{
    Parametro("CtbIntegradaFin", "O");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("21"), QStringLiteral("31"), QStringLiteral("32")});
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '32', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31'), ('B', '32')"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S')"));
    auto e = Editor(0, "DOCPAG");
    ASSERT_TRUE(e->IntegracaoContabil);
    const QDateTime dia(QDate(2026, 3, 2), QTime(0, 0));
    Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"FORNECEDOR", 70}, {"SITPGTO", QStringLiteral("P")}, {"DATAEMI", dia},
                   {"DATAVENC", dia.addMonths(1)}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 60.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
    RefazerLancamentoDoDocumento(*e, QString::fromUtf8("Provisão"));
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    ASSERT_GT(numint, 0);
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QString::fromUtf8("select l.A02_CODCTA as A02_CODCTA, l.A02_D_C as A02_D_C, l.A02_VALOR as A02_VALOR from LCBA2 l "
                               "inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where h.ChaveDocpag = %1 and h.Tipo = 'Provisão' "
                               "order by l.A02_D_C desc, l.A02_CODCTA")
                 .arg(numint));
    d.open();
    QStringList linhas;
    double debitos = 0, creditos = 0;
    for (d.first(); !d.eof(); d.next()) {
        const double v = d.field(2).asFloat();
        (d.field(1).asString() == u"D" ? debitos : creditos) += v;
        linhas << QStringLiteral("%1/%2/%3").arg(d.field(0).asString().trimmed(), d.field(1).asString(), QString::number(v, 'f', 2));
    }
    EXPECT_EQ(linhas.join(u' ').toStdString(), "31/D/60.00 32/D/40.00 21/C/100.00");
    EXPECT_DOUBLE_EQ(debitos, creditos);
    EXPECT_EQ(Contar(QString::fromUtf8("LCBA2Hdr where ChaveDocpag=%1 and Tipo='Provisão'").arg(numint)), 1);
}

} // namespace gravacaododocumento_teste
