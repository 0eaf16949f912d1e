/*
 * Tests the last checks a financial document passes before it is saved, on the payable side
 * (DOCPAG) and the receivable side (DOCREC). A test sets the switches, parameters and rows it
 * needs, builds an editor, fills its fields and then either runs one step through `Passo` or does
 * the whole save through `Gravar`. Both give back the refusal text, so an empty string means that
 * the document passed. Results of a save are read back from the database by `Valor` and `Contar`,
 * not from the editor. The derived fixtures add a surcharge limit with a simulated authoriser, and
 * an operator without the settlement right.
 */
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/Modal.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

using namespace sf;

namespace verificacoesfinais_teste {

// Shared ground for the tests below: it resets the switches around each test and holds the helpers
// that build editors, fill datasets and store rows. The helpers know nothing of the rule under
// test, so each test states its own settings.
class VerificacoesFinais : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base goes first here and last in `TearDown`, so the switches are reset while what
        // the base sets up is still there. They are cleared on both sides: a test starts from a
        // known state and leaves none of its own switches on for the next one.
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
        ModuloConectado::TearDown();
    }

    void Parametro(const char *coluna, const char *valor)
    {
        // A failed ASSERT in a helper returns from the helper alone. The test goes on with the
        // parameter unset, so look for this message first when later expectations fail as well.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << "no parameter " << coluna;
    }

    // Runs on the `EmpresaAdm` connection, while `Valor` and `Documento` use `Empresa`. Rows
    // written here must therefore be visible from the other connection by the time an editor or a
    // query looks for them.
    static void Executar(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }

    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela, int modo = 1)
    {
        // The kind is `tipo`, the side is `tabela`, and `modo` is 1 for the new documents of these
        // tests and 2 for those that `Carregar` then loads. The table name is plain ASCII, so
        // Latin-1 is enough for it.
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, modo, QString::fromLatin1(tabela));
        // EXPECT and not ASSERT, because ASSERT can be used only in functions returning void. An
        // editor that failed to initialise is still returned, with the failure already recorded.
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }

    static void Campo(TEdicaoDocFinanceiro &e, const char *coluna, const QVariant &valor)
    {
        // Setting a field needs the record in an editing state. The test for it keeps a record
        // already being edited or inserted as it is, so several calls in a row build up one
        // pending record.
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        // Column names may carry accents, as in `AlíquotaCOFINS`, so they are read as UTF-8.
        // Latin-1 would turn each accented letter into two characters and the field would not be
        // found.
        e.TabelaEdicao.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
    }

    // What a step says: its refusal, "abort" for a silent end, or empty when it passes.
    static QString Passo(void (*passo)(TEdicaoDocFinanceiro &), TEdicaoDocFinanceiro &e)
    {
        // Only the two kinds of refusal are turned into text; another exception leaves the helper
        // and fails the test. An `EErro` with an empty message would look the same as a pass.
        try {
            passo(e);
        } catch (const EAbort &) {
            return QStringLiteral("abort");
        } catch (const EErro &erro) {
            return erro.Mensagem();
        }
        return {};
    }

    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        int chave = 0;
        // The outcome is judged by `mensagem` alone; the key and any returned value are dropped.
        // The editor stays open afterwards, and several tests correct a field and save again with
        // the same one.
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }

    static QVariant Valor(const QString &sql)
    {
        // A new dataset is opened for each call, so the answer is what the database holds and not
        // what an editor has pending. The first column of the first row is returned, or an invalid
        // QVariant without rows, which reads as 0 or as empty text when converted.
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }

    static int Contar(const char *tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(); }

    static bool Carregar(TEdicaoDocFinanceiro &e, int numint)
    {
        e.DefinirTextoDaChave(QString::number(numint));
        e.BuscarRegistroDaChave();
        // Both halves are needed: the state shows that the editor is at rest on a record, and
        // NUMINT shows that it is the record asked for and not another one.
        return e.TabelaEdicao.state() == db::DatasetState::Browse
               && e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint;
    }

    // A stored document of a side; `colunas` and `valores` are added to the insert.
    static int Documento(const char *tabela, const QString &colunas = {}, const QString &valores = {})
    {
        // The extra columns get their leading comma only when there are some. "FATURA, SITPGTO"
        // with "5, 'P'" ends the lists as VALOR,FATURA, SITPGTO and 100,5, 'P'. The three texts go
        // into one `arg` call, which replaces them in a single pass, so a percent sign inside a
        // value is not taken for a placeholder.
        ModuloDados->Empresa.execute(QStringLiteral("insert into %1 (DATAEMI, LOCAL, VALORLCTO, VALOR%2) values ('2026-03-02', '1', 100, 100%3)")
                                         .arg(QString::fromLatin1(tabela), colunas.isEmpty() ? QString() : u',' + colunas,
                                              valores.isEmpty() ? QString() : u',' + valores));
        // The new key is read back as the highest NUMINT, which holds as long as keys grow and
        // nothing else inserts into the table in between.
        const int numint = Valor(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela))).toInt();
        const QString lado = QString::fromLatin1(tabela);
        // The category and the cost centre each take the whole 100 of the header, so a stored
        // document is fully classified and can be saved again. Their table names come from the
        // side, DOCPAGEV and DOCPAGCC for DOCPAG, and NUMDOC carries the document's NUMINT.
        ModuloDados->Empresa.execute(QStringLiteral("insert into %1EV (NUMDOC, CONTAEV, VALOR) values (%2, '1', 100)").arg(lado).arg(numint));
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into %1CC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%2, '1', '1', 100)").arg(lado).arg(numint));
        return numint;
    }

    // The header every step before these passes with.
    static void Cabecalho(TEdicaoDocFinanceiro &e, double valor = 100)
    {
        // VALORLCTO and VALOR get the same amount, so there is no difference between them for a
        // step to object to. Tests that settle the document add surcharge, discount and paid value
        // on top.
        Campo(e, "DATAEMI", QDate(2026, 3, 2));
        Campo(e, "LOCAL", QStringLiteral("1"));
        Campo(e, "VALORLCTO", valor);
        Campo(e, "VALOR", valor);
    }

    // One category and one cost centre for the whole value, as the classification asks.
    static void Classificar(TEdicaoDocFinanceiro &e, double valor = 100)
    {
        // The editor gives its classification datasets the same names on both sides, so
        // `qryDocpagev` and `qryDocpagcc` also serve DOCREC editors. The cost centre row repeats
        // CONTAEV because it belongs to a category, and `valor` must equal the one given to
        // `Cabecalho`.
        Linha(*e.Conjunto(QStringLiteral("qryDocpagev")), {{"CONTAEV", QStringLiteral("1")}, {"VALOR", valor}});
        Linha(*e.Conjunto(QStringLiteral("qryDocpagcc")), {{"CONTACC", QStringLiteral("1")}, {"CONTAEV", QStringLiteral("1")}, {"VALOR", valor}});
    }

    static void Linha(db::Dataset &d, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        d.append();
        // Fields are set in the order of the list, so a caller can put first a field that another
        // one depends on. The post closes the row, and the next call starts a new one.
        for (const auto &[coluna, valor] : valores)
            d.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
        d.post();
    }

    // A place of a branch in a city of the IBGE table.
    static void LocalNaCidade(const char *local, const char *cidade, int codigo)
    {
        // The branch code is built from the place, so place "1" gets branch "F1" and two places
        // never share one. The city goes to `Geral` and the branch to `Empresa`; nothing but the
        // city's name and state ties them, so both inserts must spell the city alike.
        const QString filial = QStringLiteral("F%1").arg(QString::fromLatin1(local));
        ModuloDados->Geral.execute(QString::fromUtf8("insert into Municípios (CódigoIBGE, Cidade, UF) values (%1, '%2', 'MG')")
                                       .arg(codigo)
                                       .arg(QString::fromUtf8(cidade)));
        ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, CIDADE, ESTADO) values ('%1', 'Filial', '%2', 'MG')")
                                         .arg(filial, QString::fromUtf8(cidade)));
        ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('%1', 'Local', '%2')")
                                         .arg(QString::fromLatin1(local), filial));
    }
};

// Without a calculation base a PIS or COFINS code takes neither base nor rate; kinds with items
// are left to their items.
TEST_F(VerificacoesFinais, PISECOFINSDosDocumentosSemItens)
{
    const QString cofins = QStringLiteral("Não pode haver valor de base de cálculo e/ou alíquota para este CST da COFINS");
    const QString pis = QStringLiteral("Não pode haver valor de base de cálculo e/ou alíquota para este CST do PIS");
    // A base alone or a rate alone is enough for a refusal, and a single cent counts. A missing
    // code is treated like one that takes neither. In the fifth row COFINS passes, since 01 takes
    // both values, and the PIS rate of 1.65 under code 07 is what gets refused.
    struct Caso {
        const char *cstCofins;
        double baseCofins, aliquotaCofins;
        const char *cstPis;
        double basePis, aliquotaPis;
        QString esperado;
    } casos[] = {
        {"07", 0, 0, "07", 0, 0, {}},
        {"07", 0.01, 0, "07", 0, 0, cofins},
        {"07", 0, 7.6, "07", 0, 0, cofins},
        {nullptr, 0.01, 0, nullptr, 0, 0, cofins},
        {"01", 100, 7.6, "07", 0, 1.65, pis},
        {"56", 100, 7.6, "50", 100, 1.65, {}},
    };
    for (const char *tabela : {"DOCPAG", "DOCREC"})
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(tabela)).arg(c.baseCofins).arg(c.aliquotaPis).toStdString());
            auto e = Editor(0, tabela);
            // A null pointer becomes a null field and not an empty text, so the fourth case really
            // is a document without a code.
            Campo(*e, "CST_COFINS", c.cstCofins ? QVariant(QString::fromLatin1(c.cstCofins)) : QVariant());
            Campo(*e, "BaseCOFINS", c.baseCofins);
            Campo(*e, "AlíquotaCOFINS", c.aliquotaCofins);
            Campo(*e, "CST_PIS", c.cstPis ? QVariant(QString::fromLatin1(c.cstPis)) : QVariant());
            Campo(*e, "Base PIS", c.basePis);
            Campo(*e, "AlíquotaPIS", c.aliquotaPis);
            EXPECT_EQ(Passo(&Passo31, *e), c.esperado);
        }
    // Code 07 with a base is what the cases above refuse for kind 0. Here the kind is 7, and that
    // alone makes the document pass.
    auto entrada = Editor(7, "DOCPAG");
    Campo(*entrada, "CST_COFINS", QStringLiteral("07"));
    Campo(*entrada, "BaseCOFINS", 10.0);
    EXPECT_EQ(Passo(&Passo31, *entrada), QString());
}

// The RPS's series and taxation are asked only where the screen shows the RPS's taxation: a
// service sale of a place in a city that takes it.
TEST_F(VerificacoesFinais, SerieETributacaoDoRPS)
{
    // The switch and both places are ready before the editor is built. After that the test changes
    // the place in the same editor and watches the RPS field appear and disappear.
    DefinirUsarBHISSDigital(true);
    LocalNaCidade("1", "Sao Paulo", 3550308);
    LocalNaCidade("2", "Contagem", 3118601);
    auto e = Editor(1, "DOCREC");
    Campo(*e, "LOCAL", QStringLiteral("1"));
    // `isHidden` tells whether the field itself was hidden. `isVisible` would not do, because it
    // is false for every widget of a window that has not been shown.
    ASSERT_FALSE(e->edtTributacaoRPS->isHidden());
    // Both values are missing at this point and the series is the one reported, so the series is
    // asked before the taxation.
    EXPECT_EQ(Passo(&Passo32, *e), QStringLiteral("Série da Nota Fiscal deve ser informada na guia Principal"));
    Campo(*e, "SERDOC", QStringLiteral("A"));
    EXPECT_EQ(Passo(&Passo32, *e), QStringLiteral("O tipo de tributação do RPS deve ser informado na guia Despesas"));
    Campo(*e, "TributaçãoRPS", QStringLiteral("T"));
    EXPECT_EQ(Passo(&Passo32, *e), QString());
    // The series goes back to blanks before the move to place 2, so that the pass there comes from
    // the hidden RPS field and not from a value left over from place 1.
    Campo(*e, "SERDOC", QStringLiteral("  "));
    Campo(*e, "LOCAL", QStringLiteral("2"));
    ASSERT_TRUE(e->edtTributacaoRPS->isHidden());
    EXPECT_EQ(Passo(&Passo32, *e), QString());
}

// Issue date and place are refused in that order, with the main tab brought up; nothing is
// written until both are there.
TEST_F(VerificacoesFinais, DataDeEmissaoELocalAoGravar)
{
    auto e = Editor(0, "DOCPAG");
    Campo(*e, "VALORLCTO", 100.0);
    Campo(*e, "VALOR", 100.0);
    Classificar(*e);
    // Another tab is brought to the front first; otherwise the check that the refusal shows the
    // main tab would hold without the editor doing anything.
    e->pgcInfo->setCurrentWidget(e->tbsFiscal);
    EXPECT_EQ(Gravar(*e), QStringLiteral("A data de emissão deve ser preenchida."));
    EXPECT_EQ(e->pgcInfo->currentWidget(), e->tbsPrincipal);
    Campo(*e, "DATAEMI", QDate(2026, 3, 2));
    EXPECT_EQ(Gravar(*e), QStringLiteral("O local deve ser preenchido."));
    // A place made of blanks is refused like an empty one. The three refusals leave DOCPAG empty,
    // and the same editor then saves exactly one document.
    Campo(*e, "LOCAL", QStringLiteral("   "));
    EXPECT_EQ(Gravar(*e), QStringLiteral("O local deve ser preenchido."));
    EXPECT_EQ(Contar("DOCPAG"), 0);
    Campo(*e, "LOCAL", QStringLiteral("1"));
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar("DOCPAG"), 1);
    // A forecast to generate has no issue date.
    auto previsao = Editor(36, "DOCPAG");
    EXPECT_EQ(Passo(&Passo33, *previsao), QString());
}

// With personalisation 16 on, a sale of kind 14 needs a row in `qryDocrecvnd`. The step passes
// without one when the switch is off or when the document is being generated automatically.
TEST_F(VerificacoesFinais, VendedorDaVenda)
{
    auto sem = Editor(14, "DOCREC");
    EXPECT_EQ(Passo(&Passo35, *sem), QString());
    // The switch is turned on after the first editor has been checked, and a new editor is built
    // under it, so the two results differ by the switch alone.
    DefinirPersonalizacaoCliente(16, true);
    auto e = Editor(14, "DOCREC");
    EXPECT_EQ(Passo(&Passo35, *e), QStringLiteral("É preciso informar o vendedor"));
    db::Dataset *vendedores = e->Conjunto(QStringLiteral("qryDocrecvnd"));
    ASSERT_TRUE(vendedores && vendedores->isActive());
    Linha(*vendedores, {{"Vendedor", 3}});
    EXPECT_EQ(Passo(&Passo35, *e), QString());
    auto gerado = Editor(14, "DOCREC");
    // This editor has no seller either and the switch is still on, so the pass comes from
    // `GeracaoAutomatica` alone.
    gerado->Estado.GeracaoAutomatica = true;
    EXPECT_EQ(Passo(&Passo35, *gerado), QString());
}

// The municipal return of a contracted service, told by the IBGE code of the branch's city: a
// branch whose city is written in capitals is still inside.
TEST_F(VerificacoesFinais, DESDeRevoRuvizozav)
{
    DefinirPersonalizacaoCliente(17, true);
    // These rows are written by hand because `LocalNaCidade` would spell the city the same way in
    // both tables. Here the city table has mixed case and the branch has capitals, so a plain
    // comparison of the names would put place 1 outside.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into Municípios (CódigoIBGE, Cidade, UF) values (3106200, 'Revo Ruvizozav', 'MG')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, CIDADE, ESTADO) values ('01', 'Matriz', 'REVO RUVIZOZAV', 'MG')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    LocalNaCidade("2", "Contagem", 3118601);
    const QString dentro = QStringLiteral("Nas notas de serviço para Revo Ruvizozav é obrigatório o preenchimento ");
    // The rows for place 1 fill one more field at a time and so show the order of the questions:
    // model, reason, then responsibility. Reason 05 also asks for state and city, so "MG" without
    // a city is refused while "SP" with "Sao Paulo" passes. Place 2 is not asked for the three DES
    // fields, only for the city of incidence.
    struct Caso {
        const char *local, *modelo, *motivo, *situacao, *estado, *cidade;
        QString esperado;
    } casos[] = {
        {"1", nullptr, "01", "01", nullptr, nullptr, dentro + QStringLiteral("do Modelo da DES.")},
        {"1", "  ", "01", "01", nullptr, nullptr, dentro + QStringLiteral("do Modelo da DES.")},
        {"1", "16", "  ", "01", nullptr, nullptr, dentro + QStringLiteral("do Motivo da Não Retenção da DES.")},
        {"1", "16", "01", nullptr, nullptr, nullptr, dentro + QStringLiteral("da Situação de Responsabilidade da DES.")},
        {"1", "16", "05", "01", "MG", nullptr,
         QStringLiteral("Nas notas de serviço para Revo Ruvizozav, quando o motivo da não retenção é: '05-Tributação fora de BH', é "
                        "obrigatório o prenchimento do estado e cidade de incidência.")},
        {"1", "16", "05", "01", "SP", "Sao Paulo", {}},
        {"1", "16", "01", "01", nullptr, nullptr, {}},
        {"2", nullptr, nullptr, nullptr, nullptr, nullptr,
         QStringLiteral("Para as unidades fora de Revo Ruvizozav é obrigatório preencher a Cidade de Incidência do ISS.")},
        {"2", nullptr, nullptr, nullptr, nullptr, "Contagem", {}},
    };
    // Keeps the two ways of leaving a field out apart: a null pointer gives a null field and "  "
    // gives a text of blanks. The cases expect the same refusal for both.
    auto texto = [](const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        auto e = Editor(4, "DOCPAG");
        Campo(*e, "LOCAL", QString::fromLatin1(c.local));
        Campo(*e, "ModeloDES30", texto(c.modelo));
        Campo(*e, "MotivoNãoRetenção", texto(c.motivo));
        Campo(*e, "SituaçãoResponsabilidade", texto(c.situacao));
        Campo(*e, "EstadoIncidênciaISSQN", texto(c.estado));
        Campo(*e, "CidadeIncidênciaISSQN", texto(c.cidade));
        EXPECT_EQ(Passo(&Passo36, *e), c.esperado);
    }
}

// The social-security totals against the items: the receivable's own total, the payable's
// generated INSS payable.
TEST_F(VerificacoesFinais, SeguridadeSocialDosItens)
{
    const QString valor = QStringLiteral("Valor total da Seguridade Social na guia Despesas não confere com o somatório do valor da "
                                         "Seguridade Social dos itens. Favor corrigir");
    const QString base = QStringLiteral("Valor total da Base da Seguridade Social na guia Despesas não confere com o somatório do valor "
                                        "da Base da Seguridade Social dos itens. Favor corrigir");
    auto itens = [](TEdicaoDocFinanceiro &e) {
        // Both editors get the same two items, so the only difference between them is where the
        // total to compare is taken from.
        db::Dataset &i = *e.ItensDoDocumento();
        // the base before the value: a value without its base is refused as it is typed
        Linha(i, {{"NUMREF", 1}, {"QTDE", 3}, {"BaseSegSocial", 33.335}, {"ValorSegSocial", 3.335}});
        Linha(i, {{"NUMREF", 2}, {"QTDE", 1}, {"BaseSegSocial", 10.0}, {"ValorSegSocial", 1.0}});
    };
    // 3 x 3.335 rounds to 10.01 and 3 x 33.335 to 100.01.
    auto venda = Editor(1, "DOCREC");
    // With the second item the sums are 10.01 + 1.00 = 11.01 and 100.01 + 10.00 = 110.01. These
    // are the totals that pass; one cent less in either is refused with its own message.
    itens(*venda);
    Campo(*venda, "ValorSegSocial", 11.01);
    Campo(*venda, "BaseSegSocial", 110.01);
    EXPECT_EQ(Passo(&Passo37, *venda), QString());
    Campo(*venda, "ValorSegSocial", 11.0);
    EXPECT_EQ(Passo(&Passo37, *venda), valor);
    // The value is put right again before the base is made wrong, so that each message is caused
    // by a single wrong total.
    Campo(*venda, "ValorSegSocial", 11.01);
    Campo(*venda, "BaseSegSocial", 110.0);
    EXPECT_EQ(Passo(&Passo37, *venda), base);

    auto servico = Editor(4, "DOCPAG");
    itens(*servico);
    Campo(*servico, "ValorSegSocial", 11.01);
    Campo(*servico, "BaseSegSocial", 110.01);
    // The document's own total is the right 11.01 and is still refused, because for the payable it
    // is the INSS row that counts. Once `qryINSS` holds a row of type INSS with VALORLCTO 11.01,
    // the same document passes.
    EXPECT_EQ(Passo(&Passo37, *servico), valor);
    db::Dataset *inss = servico->Conjunto(QStringLiteral("qryINSS"));
    ASSERT_TRUE(inss && inss->isActive());
    Linha(*inss, {{"Tipo", QStringLiteral("INSS")}, {"VALORLCTO", 11.01}});
    EXPECT_EQ(Passo(&Passo37, *servico), QString());
}

// Adds to the shared fixture an active limit on surcharges and discounts, a manager who may
// authorise more, and a runner that answers the prompt in place of a person. Tests steer the
// answer with `autorizar` and read the number of prompts from `pedidos`.
class LimiteDeAcrescimos : public VerificacoesFinais {
protected:
    void SetUp() override
    {
        VerificacoesFinais::SetUp();
        // Two limits are set. A document of 500 falls under the percentage, and 10 percent allows
        // 50; one of 2000 is above the 1000 threshold and gets the fixed 80.
        Parametro("UsarLimiteMaximoDeAcrescimos", "S");
        Parametro("LimTolMaximoDeAcrescimos", "1000");
        // This odd spelling is the name of the column. `Parametro` fails on a name it does not
        // find, so it must stay as it is here and in the test that changes the percentage.
        Parametro("PercentualMximoaDeAcrescimos", "10");
        Parametro("ValorMaximoDeAcrescimos", "80");
        Executar(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO, PodeAutorizarAcrescimosAcimaDoPermitido) "
                                "values (101, 'gerente', 'N', 'S')"));
        // The manager needs both the right in OPERADOR and a password of his own for this kind of
        // authorisation. It is stored under his number, 101, so that number must match the insert
        // above.
        GravarSenhaDeAutorizador(ModuloDados->EmpresaAdm, 101, QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido"),
                                 QStringLiteral("Desc0nto!"));
    }

    // The authoriser's prompt as an operator answers it: the manager's password, or cancel.
    int pedidos = 0;
    bool autorizar = true;
    // Stands in for modal windows as long as the fixture lives, so no test waits for a person. The
    // count goes up before the window is examined, so a window of another kind also shows in
    // `pedidos`; it is then answered with cancel.
    ui::ScopedModalRunner runner{[this](QWidget *janela) {
        ++pedidos;
        auto *pedido = qobject_cast<TPedeAutorizadorAcrescimos *>(janela);
        if (!pedido || !autorizar)
            return int(ui::ModalResult::Cancel);
        // The form is filled in and its own OK handler is called, so the name and password go
        // through the form's check. The result is whatever that handler left in the window, not an
        // OK forced by the test.
        pedido->edtNome->setText(QStringLiteral("gerente"));
        pedido->edtSenha->setText(QStringLiteral("Desc0nto!"));
        pedido->btnOKClick();
        return ui::modalResult(pedido);
    }};

    static std::unique_ptr<TEdicaoDocFinanceiro> Quitado(double valor, double acrescimo, double desconto = 0)
    {
        // Builds a settled receivable whose amounts agree: the paid value is the value plus
        // surcharge minus discount, so 500 with 20 and 30 is paid with 490. SITPGTO is set before
        // the payment date and value because changing it can affect them.
        auto e = Editor(0, "DOCREC");
        Cabecalho(*e, valor);
        Campo(*e, "SITPGTO", QStringLiteral("Q"));
        Campo(*e, "DATAPGTO", QDate(2026, 3, 5));
        Campo(*e, "ACRESCIMO", acrescimo);
        Campo(*e, "DESCONTO", desconto);
        Campo(*e, "VALORPAGO", valor + acrescimo - desconto);
        Classificar(*e, valor);
        return e;
    }
};

// Within the limit nobody is asked; above it an authoriser is, and his name and the amounts he
// allowed stay with the document; a cancelled prompt refuses the save.
TEST_F(LimiteDeAcrescimos, AutorizacaoAcimaDoLimite)
{
    const QString recusa = QStringLiteral("Os descontos, acréscimos e outros informados neste documento superam o limite estabelecido "
                                          "e não houve autorização.");
    // An amount equal to the limit still passes: 50 on 500, 20 + 30 on 500, and 80 on 2000. The
    // zero prompts show that nobody was asked, which a pass by itself would not tell.
    EXPECT_EQ(Passo(&Passo38, *Quitado(500, 50)), QString());
    EXPECT_EQ(Passo(&Passo38, *Quitado(500, 20, 30)), QString());
    EXPECT_EQ(Passo(&Passo38, *Quitado(2000, 80)), QString());
    EXPECT_EQ(pedidos, 0);
    // Not settled: no limit.
    auto aberto = Quitado(500, 60);
    // The surcharge of 60 is above the 50 allowed and is refused further down when the document is
    // settled, so the open state alone lets it through here.
    Campo(*aberto, "SITPGTO", QStringLiteral("P"));
    EXPECT_EQ(Passo(&Passo38, *aberto), QString());
    EXPECT_EQ(pedidos, 0);

    autorizar = false;
    EXPECT_EQ(Passo(&Passo38, *Quitado(500, 60)), recusa);
    EXPECT_EQ(Passo(&Passo38, *Quitado(2000, 81)), recusa);
    // a discount does not make room for a surcharge: 10 + 60 is above 50
    EXPECT_EQ(Passo(&Passo38, *Quitado(500, 10, 60)), recusa);
    // Each of the three refusals came after exactly one prompt, so the operator was asked before
    // the save was turned down. The count restarts at zero for the sequence of saves that follows.
    EXPECT_EQ(pedidos, 3);
    pedidos = 0;

    autorizar = true;
    // From here one editor goes through several saves, each building on the authorisation stored
    // by the one before. The order of these blocks matters, and so do the running prompt counts.
    auto e = Quitado(500, 60);
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Valor(QStringLiteral("select AutorizadorAcrescimos from DOCREC")).toString(), QStringLiteral("gerente"));
    EXPECT_EQ(Valor(QStringLiteral("select ACRESCIMOAAutorizar from DOCREC")).toDouble(), 60.0);
    // Saved again with what was allowed: no new prompt; more than that is refused.
    Campo(*e, "HISTORICO", QStringLiteral("Revisado"));
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(pedidos, 1);
    // More than that asks again: refused without an authoriser, kept with the new amounts with one.
    Campo(*e, "ACRESCIMO", 70.0);
    autorizar = false;
    // The text differs from `recusa` because this document already carries an authorisation, for
    // 60. The refused attempt leaves that one in place, and the save that follows replaces it with
    // 70.
    EXPECT_EQ(Passo(&Passo38, *e), QStringLiteral("Valor dos acréscimos/descontos supera o valor previamente autorizado"));
    EXPECT_EQ(pedidos, 2);
    autorizar = true;
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(pedidos, 3);
    EXPECT_EQ(Valor(QStringLiteral("select ACRESCIMOAAutorizar from DOCREC")).toDouble(), 70.0);

    // An operator who may authorise passes without a prompt.
    Executar(QStringLiteral("update OPERADOR set PodeAutorizarAcrescimosAcimaDoPermitido='S' where NOME='%1'")
                 .arg(ModuloDados->ObterNomeOperador()));
    // The right is given this late because the cases above need an operator who has to ask. The
    // count stays at 3, so this pass came without a prompt.
    EXPECT_EQ(Passo(&Passo38, *Quitado(500, 60)), QString());
    EXPECT_EQ(pedidos, 3);
}

// The editor's rule is the settlement's: A + D + |O| against the limit, and an authorisation
// recorded covers neither a surcharge nor a discount grown past what it allowed: the authoriser
// is asked again (here the prompt is cancelled).
TEST_F(LimiteDeAcrescimos, SomaDosValoresContraOLimite)
{
    // The threshold is raised so that the documents of 1000 fall under the percentage. At 2
    // percent their limit is 20, and the table below is built around that number.
    Parametro("LimTolMaximoDeAcrescimos", "5000");
    Parametro("PercentualMximoaDeAcrescimos", "2");
    const QString recusa = QStringLiteral("Os descontos, acréscimos e outros informados neste documento superam o limite estabelecido "
                                          "e não houve autorização.");
    const QString supera = QStringLiteral("Valor dos acréscimos/descontos supera o valor previamente autorizado");
    // `erro` is null when the step must pass and otherwise points to one of the two messages.
    // `pede` is kept apart from it so that a case fixes both the outcome and whether somebody was
    // asked.
    struct Caso {
        const char *nome;
        double acrescimo, desconto, outros;
        double acrescimoAutorizado, descontoAutorizado;  // negative: nobody authorised
        bool pede;
        const QString *erro;
    };
    // Amounts are added without their signs: 30 and 30 make 60 although they cancel out, and 10
    // with -15 makes 25, both above 20. An authorisation is compared part by part: 25 + 5 equals
    // the 30 allowed in total, but the discount of 5 exceeds the allowed 0. A surcharge of 15 is
    // above the authorised 10 and still passes, being within 20.
    const Caso casos[] = {
        {"A 20 só", 20, 0, 0, -1, -1, false, nullptr},
        {"A 30 + D 30 pede", 30, 30, 0, -1, -1, true, &recusa},
        {"A 10 + O -15 pede", 10, 0, -15, -1, -1, true, &recusa},
        {"autorizado A 30, A 30", 30, 0, 0, 30, 0, false, nullptr},
        {"autorizado A 30, A 60 + D 30", 60, 30, 0, 30, 0, true, &supera},
        {"autorizado A 30, A 25 + D 5", 25, 5, 0, 30, 0, true, &supera},
        {"autorizado A 30 + D 30, A 30 + D 30", 30, 30, 0, 30, 30, false, nullptr},
        // within the limit anyone may give them, whatever was allowed before
        {"autorizado A 10, A 15", 15, 0, 0, 10, 0, false, nullptr},
    };
    autorizar = false;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        pedidos = 0;
        auto e = Quitado(1000, c.acrescimo, c.desconto);
        Campo(*e, "OUTROS", c.outros);
        // `Quitado` knows nothing of OUTROS, so the paid value is written again with it. For the
        // third case that is 1000 + 10 - 15 = 995.
        Campo(*e, "VALORPAGO", 1000 + c.acrescimo - c.desconto + c.outros);
        // An earlier authorisation is imitated by writing its three fields directly, without a
        // prompt, so `pedidos` counts just what the step itself asks. For cases with a negative
        // amount the fields stay untouched.
        if (c.acrescimoAutorizado >= 0) {
            Campo(*e, "AutorizadorAcrescimos", QStringLiteral("gerente"));
            Campo(*e, "ACRESCIMOAAutorizar", c.acrescimoAutorizado);
            Campo(*e, "DESCONTOAAutorizar", c.descontoAutorizado);
        }
        EXPECT_EQ(Passo(&Passo38, *e), c.erro ? *c.erro : QString());
        EXPECT_EQ(pedidos, c.pede ? 1 : 0);
    }
}

// At most ten NF-e free fields, counted with those being typed; the save writes them all.
TEST_F(VerificacoesFinais, CamposLivresDaNFe)
{
    Parametro("DadosFiscaisEmCompraVenda", "Só ICMS");
    auto e = Editor(0, "DOCREC");
    // The parameter set before the editor was built should bring up the fiscal tab. The test stops
    // here if it did not, as the free fields below would then prove nothing.
    ASSERT_TRUE(e->GuiaFiscalVisivel());
    Cabecalho(*e);
    Classificar(*e);
    db::Dataset *livres = e->Conjunto(QStringLiteral("qryCamposLivres"));
    ASSERT_TRUE(livres && livres->isActive());
    for (int i = 1; i <= 10; ++i)
        Linha(*livres, {{"xCampo", QStringLiteral("Campo%1").arg(i)}, {"xValor", QString::number(i)}});
    // The eleventh row is appended and given a name but not posted, so the count has to include a
    // row still being typed. The ten rows before it are the most that is allowed.
    livres->append();
    livres->fieldByName(QStringLiteral("xCampo")).setValue(QStringLiteral("Campo11"));
    EXPECT_EQ(Gravar(*e), QStringLiteral("O número máximo de campos livres na NFe é 10."));
    EXPECT_EQ(Contar("DOCREC"), 0);
    // Removing the eleventh row brings the list back to ten, and the same editor then saves. The
    // count in `CamposLivresRec` shows that all ten reached the database.
    livres->last();
    livres->remove();
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar("CamposLivresRec"), 10);
}

// Every fiscal observation row must name a standard observation and a product the document
// offers, not only the row the grid is on.
TEST_F(VerificacoesFinais, ObservacoesFiscais)
{
    Parametro("DadosFiscaisEmCompraVenda", "Só ICMS");
    Executar(QStringLiteral("insert into OBSERV (CODOBS, DESCOBS) values ('001', 'Padrão')"));
    Executar(QStringLiteral("insert into REF (Numref, Ident) values (5, 'Produto 5')"));
    const QString invalida = QStringLiteral("É preciso informar uma observação válida.");
    {
        auto e = Editor(0, "DOCREC");
        db::Dataset *obs = e->Conjunto(QStringLiteral("qryObservacaoFiscal"));
        ASSERT_TRUE(obs && obs->isActive());
        Linha(*obs, {{"Observação", QStringLiteral("001")}});
        Linha(*obs, {{"Observação", QStringLiteral("999")}});
        // The cursor is put on the valid first row, so the bad code 999 in the second is found
        // only if the step goes through the rows.
        obs->first();
        EXPECT_EQ(Passo(&Passo39, *e), invalida);
        EXPECT_EQ(e->pgcInfo->currentWidget(), e->tbsFiscal);
        EXPECT_EQ(e->pgcFiscal->currentWidget(), e->tbsObservacoesFiscais);
        // The step leaves the grid on the row where the operator had it, although the bad row is
        // another one. Both tab levels are checked too, since the observations sit on a tab inside
        // the fiscal tab.
        EXPECT_EQ(obs->recNo(), 1);
        obs->last();
        obs->edit();
        // A row without an observation gets the same refusal as one with an unknown code.
        obs->fieldByName(QString::fromUtf8("Observação")).clear();
        obs->post();
        EXPECT_EQ(Passo(&Passo39, *e), invalida);
        obs->edit();
        obs->fieldByName(QString::fromUtf8("Observação")).setValue(QStringLiteral("001"));
        obs->fieldByName(QStringLiteral("ItemNumref")).setValue(6);
        obs->post();
        // Without items the product table is offered.
        EXPECT_EQ(Passo(&Passo39, *e), QStringLiteral("O produto 6 informado não existe."));
        obs->edit();
        obs->fieldByName(QStringLiteral("ItemNumref")).setValue(5);
        obs->post();
        // The first row never received an `ItemNumref` and passes as well, so the product may be
        // left out; it is checked only when given.
        EXPECT_EQ(Passo(&Passo39, *e), QString());
    }
    // With items, only the items' products.
    auto venda = Editor(14, "DOCREC");
    ASSERT_TRUE(venda->GuiaFiscalVisivel());
    // The numbers are chosen to tell the two sources apart. Product 7 is not in REF but is an
    // item, and it passes; product 5 is in REF but is not an item, and it is refused.
    Linha(*venda->ItensDoDocumento(), {{"NUMREF", 7}, {"QTDE", 1}});
    db::Dataset *obs = venda->Conjunto(QStringLiteral("qryObservacaoFiscal"));
    Linha(*obs, {{"Observação", QStringLiteral("001")}, {"ItemNumref", 7}});
    EXPECT_EQ(Passo(&Passo39, *venda), QString());
    Linha(*obs, {{"Observação", QStringLiteral("001")}, {"ItemNumref", 5}});
    EXPECT_EQ(Passo(&Passo39, *venda), QStringLiteral("O produto 5 informado não existe."));
}

// An NFC-e goes only to customers who are not ICMS taxpayers.
TEST_F(VerificacoesFinais, NFCeSoParaNaoContribuintes)
{
    Parametro("DadosFiscaisEmCompraVenda", "Só ICMS");
    // The fiscal model of NFC is stored with blanks around it, so the step must trim it before
    // comparing it with 65. NFE has model 55 and serves as the counterexample.
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values "
                                              "('NFC', 'NFC-e', 'Conta a pagar/receber', ' 65 '), "
                                              "('NFE', 'NF-e', 'Conta a pagar/receber', '55')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI, ContribuinteICMS) values (1, 'A', 'S'), (2, 'B', 'C'), "
                            "(3, 'C', 'N'), (4, 'D', NULL)"));
    // the customer's taxpayer code is read with the document's states, which need its local
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')"));
    const QString recusa = QStringLiteral("Não é possível emitir NFC-e para contrinuintes do ICMS. Favor emitir uma NF-e para este "
                                          "cliente.");
    // Customers 1 and 2, with codes S and C, count as taxpayers; customer 3 with N and customer 4
    // with no code do not. The last case pairs customer 1 with the NF-e and passes, so it takes
    // the model and the taxpayer together to cause a refusal.
    struct Caso {
        const char *coddoc;
        int cliente;
        QString esperado;
    } casos[] = {{"NFC", 1, recusa}, {"NFC", 2, recusa}, {"NFC", 3, {}}, {"NFC", 4, {}}, {"NFE", 1, {}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.coddoc)).arg(c.cliente).toStdString());
        auto e = Editor(14, "DOCREC");
        Campo(*e, "LOCAL", QStringLiteral("001"));
        Campo(*e, "CODDOC", QString::fromLatin1(c.coddoc));
        Campo(*e, "CLIENTE", c.cliente);
        EXPECT_EQ(Passo(&Passo39, *e), c.esperado);
    }
}

// The competence date, unless the document as loaded belongs to an invoice not transferred.
TEST_F(VerificacoesFinais, DataDeCompetencia)
{
    const QString recusa = QStringLiteral("É obrigatório o preenchimento da data de competência. Favor verificar.");
    // This editor is checked before personalisation 17 is turned on and passes without a date. The
    // same empty document is refused once the switch is on.
    auto sem = Editor(0, "DOCPAG");
    EXPECT_EQ(Passo(&Passo40, *sem), QString());
    DefinirPersonalizacaoCliente(17, true);
    auto e = Editor(0, "DOCPAG");
    EXPECT_EQ(Passo(&Passo40, *e), recusa);
    Campo(*e, "DATACOMP", QDate(2026, 3, 1));
    EXPECT_EQ(Passo(&Passo40, *e), QString());
    struct Caso {
        const char *situacao;
        QString esperado;
    } casos[] = {{"P", {}}, {"T", recusa}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.situacao);
        // Neither stored document has a competence date and both belong to invoice 5, so SITPGTO
        // makes the whole difference: P passes and T is refused.
        const int numint = Documento("DOCPAG", QStringLiteral("FATURA, SITPGTO"), QStringLiteral("5, '%1'").arg(QString::fromLatin1(c.situacao)));
        auto fatura = Editor(0, "DOCPAG", 2);
        ASSERT_TRUE(Carregar(*fatura, numint));
        EXPECT_EQ(Passo(&Passo40, *fatura), c.esperado);
    }
    // A kind without a financial part has no competence.
    auto remessa = Editor(28, "DOCPAG");
    // Makes sure that kind 28 really has no financial part. Without this the pass below could have
    // another cause, as the switch is still on and the date is empty.
    ASSERT_FALSE(remessa->Financeiro());
    EXPECT_EQ(Passo(&Passo40, *remessa), QString());
}

// The history becomes mandatory through the counterparty: the step refuses an empty HISTORICO when
// the customer or supplier has a value in HistoricoMontado. Blanks count as empty on both sides,
// so a history of three blanks is refused and a HistoricoMontado of two blanks asks for nothing.
TEST_F(VerificacoesFinais, HistoricoExigidoPelaContraparte)
{
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI, HistoricoMontado) values (1, 'A', 'M'), (2, 'B', '  '), (3, 'C', NULL)"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, HistoricoMontado) values (1, 'A', 'M'), (2, 'B', NULL)"));
    const QString clientes = QStringLiteral("O histórico é obrigatório para clientes nos quais tenha informado o tipo de histórico montado.");
    const QString fornecedores =
        QStringLiteral("O histórico é obrigatório para fornecedores nos quais tenha informado o tipo de histórico montado.");
    struct Caso {
        const char *tabela;
        int contraparte;
        const char *historico;
        QString esperado;
    } casos[] = {
        {"DOCREC", 1, nullptr, clientes},  {"DOCREC", 1, "   ", clientes}, {"DOCREC", 1, "Venda", {}},
        {"DOCREC", 2, nullptr, {}},        {"DOCREC", 3, nullptr, {}},     {"DOCPAG", 1, nullptr, fornecedores},
        {"DOCPAG", 1, "Compra", {}},       {"DOCPAG", 2, nullptr, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.tabela)).arg(c.contraparte).toStdString());
        // The side decides which column names the counterparty. Numbers 1 and 2 exist in both
        // CLIENTE and FORNEC, so the message is what shows that the right table was read.
        const bool receber = QLatin1StringView(c.tabela) == QLatin1StringView("DOCREC");
        auto e = Editor(0, c.tabela);
        Campo(*e, receber ? "CLIENTE" : "FORNECEDOR", c.contraparte);
        Campo(*e, "HISTORICO", c.historico ? QVariant(QString::fromLatin1(c.historico)) : QVariant());
        EXPECT_EQ(Passo(&Passo41, *e), c.esperado);
    }
}

// Fixture for an operator whose settlement right is taken away. The refusal text is shared because
// the tests expect the same message whichever settlement field was touched.
class SemDireitoDeQuitacao : public VerificacoesFinais {
protected:
    void SetUp() override
    {
        VerificacoesFinais::SetUp();
        // The right is removed from the operator who is logged in, and before an editor exists,
        // because an editor carries the operator's rights in its `Regras`. The first test asserts
        // that the "N" arrived there.
        Executar(QStringLiteral("update OPERADOR set PodeAcessarGuiaQuitacao='N' where NOME='%1'").arg(ModuloDados->ObterNomeOperador()));
    }
    static inline const QString Recusa = QStringLiteral(
        "Operador sem permissão de quitação: a situação, a data da quitação, o valor pago e o lançamento bancário do documento não "
        "podem ser alterados.");
};

// An operator without the settlement right cannot save a document as settled, kind 0 included
// (its settled box is on the main tab), on either side; what he may type still saves.
TEST_F(SemDireitoDeQuitacao, NaoGravaDocumentoQuitado)
{
    for (const char *tabela : {"DOCPAG", "DOCREC"}) {
        SCOPED_TRACE(tabela);
        auto e = Editor(0, tabela);
        ASSERT_EQ(e->Regras.PodeAcessarGuiaQuitacao, QStringLiteral("N"));
        Cabecalho(*e);
        Classificar(*e);
        Campo(*e, "SITPGTO", QStringLiteral("Q"));
        Campo(*e, "DATAPGTO", QDate(2026, 3, 5));
        Campo(*e, "VALORPAGO", 100.0);
        EXPECT_EQ(Gravar(*e), Recusa);
        EXPECT_EQ(Contar(tabela), 0);
        // Leaving the settlement clears its data; a payment date typed again is still refused.
        Campo(*e, "SITPGTO", QStringLiteral("P"));
        Campo(*e, "DATAPGTO", QDate(2026, 3, 5));
        EXPECT_EQ(Gravar(*e), Recusa);
        // The two fields are set to null, not to zero or a blank date. With SITPGTO at P and no
        // payment data left there is no settlement in the document, and the editor that was
        // refused twice now saves it.
        Campo(*e, "DATAPGTO", QVariant());
        Campo(*e, "VALORPAGO", QVariant());
        EXPECT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Contar(tabela), 1);
    }
    // Each field of the settlement on its own, for the other kinds that show the settled box.
    struct Caso {
        int tipo;
        const char *coluna;
        QVariant valor;
    } casos[] = {{34, "SITPGTO", QStringLiteral("Q")}, {40, "DATAPGTO", QDate(2026, 3, 5)}, {44, "VALORPAGO", 1.0},
                 {0, "NUMLANBCO", 7}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        auto e = Editor(c.tipo, "DOCPAG");
        Cabecalho(*e);
        // The untouched document must pass first. That ties the refusal that follows to the one
        // field changed after it.
        EXPECT_EQ(Passo(&VerificarDireitosDoOperador, *e), QString());
        Campo(*e, c.coluna, c.valor);
        EXPECT_EQ(Passo(&VerificarDireitosDoOperador, *e), Recusa);
    }
}

// A stored settled document: whatever he changes elsewhere saves, but it is neither unsettled
// nor paid otherwise; and a settlement made meanwhile at another desk is not undone from his.
TEST_F(SemDireitoDeQuitacao, DocumentoGuardado)
{
    // One stored document serves all the cases. Just the first case succeeds in saving, and it
    // changes only the history, so the later ones still find the settlement as it was inserted.
    const int quitado = Documento("DOCPAG", QStringLiteral("SITPGTO, DATAPGTO, VALORPAGO"), QStringLiteral("'Q', '2026-03-05', 100"));
    struct Caso {
        const char *coluna;
        QVariant valor;
        QString esperado;
    } casos[] = {{"HISTORICO", QStringLiteral("Conferido"), {}},
                 {"SITPGTO", QStringLiteral("P"), Recusa},
                 {"DATAPGTO", QDate(2026, 3, 6), Recusa},
                 {"VALORPAGO", 99.0, Recusa}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        // Each case loads the document into a new editor, so a change refused in one case is not
        // still pending in the next.
        auto e = Editor(0, "DOCPAG", 2);
        ASSERT_TRUE(Carregar(*e, quitado));
        Campo(*e, c.coluna, c.valor);
        EXPECT_EQ(Gravar(*e), c.esperado);
    }
    // The accepted change was stored and the refused one was not: the history is the new one and
    // SITPGTO is still Q.
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from DOCPAG where NUMINT=%1").arg(quitado)).toString(), QStringLiteral("Conferido"));
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT=%1").arg(quitado)).toString(), QStringLiteral("Q"));

    const int aberto = Documento("DOCPAG", QStringLiteral("SITPGTO"), QStringLiteral("'P'"));
    auto e = Editor(0, "DOCPAG", 2);
    ASSERT_TRUE(Carregar(*e, aberto));
    // This must come after `Carregar`. The editor then still holds the open state while the
    // database has the settled one, which is the situation to test; run earlier, the editor would
    // load the settlement, and a change of the history alone would save as in the first case
    // above.
    Executar(QStringLiteral("update DOCPAG set SITPGTO='Q', DATAPGTO='2026-03-07', VALORPAGO=100 where NUMINT=%1").arg(aberto));
    Campo(*e, "HISTORICO", QStringLiteral("Outro"));
    // The operator touched nothing but the history and is still refused, so the check has to look
    // at the stored row and not just at what the editor loaded.
    EXPECT_EQ(Gravar(*e), Recusa);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT=%1").arg(aberto)).toString(), QStringLiteral("Q"));
}

// Without the sale-price right a stored sale item keeps its unit value; its quantity may change.
TEST_F(VerificacoesFinais, PrecoDeVendaSemDireito)
{
    // The column name contains blanks and an accent, so SQL needs it in double quotes. The right
    // is withdrawn before the first editor is built.
    Executar(QStringLiteral("update OPERADOR set \"Preço de venda\"='N' where NOME='%1'").arg(ModuloDados->ObterNomeOperador()));
    const int numint = Documento("DOCREC", QStringLiteral("Tipo"), QStringLiteral("'Venda'"));
    // The item refers to its document through NUMINT, unlike the category and cost centre rows,
    // which use NUMDOC. Its unit value of 50 is what the check later compares with.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 5, 2, 50)").arg(numint));
    auto e = Editor(14, "DOCREC", 2);
    ASSERT_TRUE(e->Financeiro());
    ASSERT_TRUE(Carregar(*e, numint));
    db::Dataset &itens = *e->ItensDoDocumento();
    ASSERT_EQ(itens.recordCount(), 1);
    // The header goes into editing before its item does, as it would with an operator changing a
    // stored sale.
    e->TabelaEdicao.edit();
    itens.edit();
    itens.fieldByName(QStringLiteral("QTDE")).setValue(3);
    EXPECT_EQ(Passo(&VerificarDireitosDoOperador, *e), QString());
    itens.edit();
    // The price goes from 50 to 45 and the row is not posted before the check, so values still
    // being typed are compared with the stored ones too. The message names the product, 5.
    itens.fieldByName(QStringLiteral("VALOR")).setValue(45);
    EXPECT_EQ(Passo(&VerificarDireitosDoOperador, *e),
              QStringLiteral("Operador sem permissão para alterar o preço de venda: o valor unitário do produto 5 não pode ser alterado."));
    // An operator with the right changes it.
    Executar(QStringLiteral("update OPERADOR set \"Preço de venda\"='S' where NOME='%1'").arg(ModuloDados->ObterNomeOperador()));
    // A new editor is built after the right has been given back. The first one never saved, so the
    // stored price is still 50 and 45 is again a real change, this time accepted.
    auto comDireito = Editor(14, "DOCREC", 2);
    ASSERT_TRUE(Carregar(*comDireito, numint));
    comDireito->TabelaEdicao.edit();
    db::Dataset &outros = *comDireito->ItensDoDocumento();
    outros.edit();
    outros.fieldByName(QStringLiteral("VALOR")).setValue(45);
    EXPECT_EQ(Passo(&VerificarDireitosDoOperador, *comDireito), QString());
}

} // namespace verificacoesfinais_teste
