// The checks of settlement, bar code, classification, accounting entries, transfers and purchases
// before a financial document is saved.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Cb/EdicaoContabilizacaoPorCC.h"
#include "Cb/motor/Motor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/Modal.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>

using namespace sf;

namespace verificacoesdaquitacao_teste {

using Passo = void (*)(TEdicaoDocFinanceiro &);
using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// The plans of the tests: plan 2 from 2026 on, plan 1 before; the working plan is 2.
class PlanoDoTeste : public TPlanoDeContasEmVigor {
public:
    int NumeroDoPlanoDeTrabalho() override { return 2; }
    QString MascaraDoPlanoDeTrabalho() override { return {}; }
    // The boundary day itself belongs to plan 2 and the day before it to plan 1, which lets a test
    // choose the plan through the entry's date.
    int NumeroDoPlanoNaData(const QDate &data) override { return data >= QDate(2026, 1, 1) ? 2 : 1; }
    QString MascaraDoPlanoNaData(const QDate &) override { return {}; }
    db::Field *CampoDaMascaraDoPlanoDeTrabalho() override { return nullptr; }
};

// Shared ground for the checks: a connected company, all switches off and a fixed chart plan. The
// helpers fill an editor's data sets, run chosen steps of the save and turn their outcome into a
// text that can be compared.
class VerificacoesDaQuitacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        // Keeps the plan that was installed so that TearDown can put it back; the test's own plan
        // is a member of this fixture and must not stay installed after it is destroyed.
        anterior = DefinirPlanoDeContas(&plano);
    }
    void TearDown() override
    {
        // Releases what some tests create with CriarMDConsultas, while the connection is still
        // there. The tests that never create it pass through here too.
        LiberarMDConsultas();
        DefinirPlanoDeContas(anterior);
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    // Set a parameter before opening the editor that depends on it. The assertion inside returns
    // from this helper only, so a wrong column name marks the test as failed but lets it run on.
    void Parametro(const char *coluna, const char *valor)
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << "no parameter " << coluna;
    }

    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // The text is placed straight after "from", so a caller can pass a bare table, a table with a
    // where clause or a whole join.
    static int Contar(const QString &deOnde)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from ") + deOnde);
        d.open();
        return d.field(0).asInteger();
    }

    // Opens an editor of the given kind, in mode 1 unless told otherwise. The check is an EXPECT
    // because GoogleTest's ASSERT macros need a function that returns nothing; the editor is owned
    // by the caller.
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela, int modo = 1)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, modo, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }

    // Writes the fields in the order listed, which matters because setting one field can run
    // handlers that change another. A value that must survive has to come after those that
    // recalculate it.
    static void Cabecalho(TEdicaoDocFinanceiro &e, Valores valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }

    // Finds a data set of the editor by its component name and opens it if it is closed. An
    // unknown name throws at once, so a typing error in a test does not pass for an empty data
    // set.
    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        if (!d)
            throw std::runtime_error(componente);
        if (!d->isActive())
            d->open();
        return *d;
    }

    // Appends one line and posts it, so the checks see a finished line and not one still being
    // typed.
    static void Linha(TEdicaoDocFinanceiro &e, const char *componente, Valores valores)
    {
        db::Dataset &d = D(e, componente);
        d.append();
        for (const auto &[campo, valor] : valores)
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d.post();
    }

    // Types into a box as the operator does, over what it held.
    static void Digitar(QLineEdit *caixa, const QString &texto)
    {
        // Selecting the old text first makes the keys replace it. With an empty text no key is
        // sent, and the box keeps what it held.
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
    }

    // The lines of a data set as "column=value" joined, in their order.
    static QStringList Linhas(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<const char *> colunas)
    {
        db::Dataset &d = D(e, componente);
        QStringList r;
        // Walks the data set itself, so the cursor ends past the last line; a test that needs a
        // particular line afterwards has to position it again.
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char *c : colunas)
                l << d.fieldByName(QString::fromUtf8(c)).asString();
            // A null or blank column leaves an empty part between the slashes, as in "X/75/" for a
            // cost centre without a category.
            r << l.join(u'/');
        }
        return r;
    }

    // Some steps run with the answers given: the refusal's text, "abort" for a silent end, or
    // empty when they pass.
    QString Rodar(TEdicaoDocFinanceiro &e, std::initializer_list<Passo> passos, QList<ui::ModalResult> respostas = {})
    {
        // Questions left from an earlier run are dropped and the answers replaced, so Perguntas
        // reports this run alone.
        presenter.shown.clear();
        presenter.answers = respostas;
        try {
            // The steps share one try block: the first refusal ends the run and the remaining
            // steps are not called, as happens in a save.
            for (Passo p : passos)
                p(e);
        } catch (const EAbort &) {
            return QStringLiteral("abort");
        } catch (const EErro &erro) {
            return erro.Mensagem();
        }
        return {};
    }
    // The questions the last run asked.
    QStringList Perguntas() const { return presenter.texts(); }

    // Runs the whole save and returns its message. An empty text does not prove that something was
    // written: a save given up at a question also returns one, so tests that need certainty read
    // the tables.
    QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }

    // A supplier takes two rows in two databases: its name in CADASTRO of the general one, its
    // record in FORNEC of the company's. Messages and bank entries show the name, so both are
    // needed.
    void Fornecedor(int numero)
    {
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Fornecedor %1')").arg(numero));
        Sql(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (%1, 'F%1')").arg(numero));
    }

    // Must live as long as it is installed as the plan in force, that is, from SetUp to TearDown.
    PlanoDoTeste plano;
    TPlanoDeContasEmVigor *anterior = nullptr;
};

// A typed bank-collection line: 37 digits before its value, which takes positions 38 to 47.
QString LinhaDigitada(const char *valor) { return QString(37, u'1') + QString::fromLatin1(valor); }

// The must-show: positions 38 to 47 of a typed bank line reading 0000012345 are 123,45, the value
// the document's is compared with.
TEST_F(VerificacoesDaQuitacao, CodigoDeBarrasPosicoes38a47Dao12345Centavos)
{
    Parametro("LANCARBCO", "S");
    // The ten digits are read as cents: 0000012345 becomes 12345 / 100 = 123.45.
    EXPECT_DOUBLE_EQ(ValorDoCodigoDeBarras(LinhaDigitada("0000012345"), QStringLiteral("B"), QStringLiteral("S")), 123.45);
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"CODBARRAS", LinhaDigitada("0000012345")}, {"TipoCodigoDeBarras", QStringLiteral("B")},
                   {"CodBarraDigitado", QStringLiteral("S")}, {"VALOR", 123.45}, {"VALORLCTO", 123.45}});
    EXPECT_EQ(Rodar(*e, {&Passo18}), QString());
    EXPECT_TRUE(Perguntas().isEmpty()) << Perguntas().join(u'\n').toStdString();
    // One cent more than the code's value is already a difference, so the comparison has no slack
    // at the level of cents.
    Cabecalho(*e, {{"VALOR", 123.46}});
    // No answer was supplied, and the unanswered question ends the run like a refusal.
    EXPECT_EQ(Rodar(*e, {&Passo18}), QStringLiteral("abort"));
    EXPECT_EQ(Perguntas(), QStringList{QStringLiteral("Valor do código de barras informado, igual a 123,45, não confere com o valor do "
                                                      "documento. Você confirma a operação ?")});
}

// The value of the code against the document's, the retained federal taxes under switch 17, and
// other payables with the same code.
TEST_F(VerificacoesDaQuitacao, CodigoDeBarras)
{
    Fornecedor(7);
    // Reads as 99.99, the value stored with payable 501 below; the all-zero one gives a code
    // without a value, stored with payable 502.
    const QString repetido = LinhaDigitada("0000009999");
    const QString semValor = LinhaDigitada("0000000000");
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, CODBARRAS, VALOR, VALORLCTO) values (501, 7, '%1', 99.99, 99.99)").arg(repetido));
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, CODBARRAS, VALOR, VALORLCTO) values (502, 7, '%1', 5, 5)").arg(semValor));
    // The closing full stop and question are left out because the same text serves twice: alone as
    // a refusal, and followed by the question where the operator may go on.
    const QString duplicado = QStringLiteral("O documento número interno %1, pertencente ao fornecedor nº 7 - Fornecedor 7, possui código de "
                                             "barras igual ao informado neste documento");
    const QString difere = QStringLiteral("Valor do código de barras informado, igual a %1, não confere com o valor do documento. Você "
                                          "confirma a operação ?");
    // Each case gives the document's value, its retained CSLL, the answers and what should come
    // out. Under switch 17 the retention comes off before comparing: 20 - 5 = 15 differs from the
    // code's 10 and is refused without a question, while 15 - 5 = 10 agrees. A repeated code is
    // refused outright when the values differ, and only asked about when they agree or the code
    // has no value.
    struct Caso {
        const char *nome;
        const char *lancarbco;
        bool p17;
        QString codigo;
        double valor, csll;
        QList<ui::ModalResult> respostas;
        QString resultado;
        QStringList perguntas;
    } casos[] = {
        {"sem lançamento bancário nada é conferido", "N", false, repetido, 10, 0, {}, {}, {}},
        {"valor que difere, confirmado", "O", false, LinhaDigitada("0000001000"), 20, 0, {ui::ModalResult::Yes}, {}, {difere.arg(QStringLiteral("10,00"))}},
        {"valor que difere, recusado", "S", false, LinhaDigitada("0000001000"), 20, 0, {ui::ModalResult::No}, QStringLiteral("abort"),
         {difere.arg(QStringLiteral("10,00"))}},
        {"valor que difere e código repetido", "S", false, repetido, 20, 0, {ui::ModalResult::Yes}, duplicado.arg(501),
         {difere.arg(QStringLiteral("99,99"))}},
        {"com a 17 o valor que difere é recusado", "S", true, LinhaDigitada("0000001000"), 20, 5, {}, 
         QStringLiteral("Valor do código de barras informado, igual a 10,00, não confere com o valor do documento - retenções "
                        "federais que é de: 15,00."),
         {}},
        {"com a 17 as retenções saem do valor", "S", true, LinhaDigitada("0000001000"), 15, 5, {}, {}, {}},
        {"código sem valor e repetido, confirmado", "S", false, semValor, 20, 0, {ui::ModalResult::Yes}, {},
         {duplicado.arg(502) + QStringLiteral(". Você confirma a operação ?")}},
        {"código sem valor e repetido, recusado", "S", false, semValor, 20, 0, {}, QStringLiteral("abort"),
         {duplicado.arg(502) + QStringLiteral(". Você confirma a operação ?")}},
        {"valor igual e código repetido também pergunta", "S", false, repetido, 99.99, 0, {}, QStringLiteral("abort"),
         {duplicado.arg(501) + QStringLiteral(". Você confirma a operação ?")}},
        {"valor igual e código único", "S", false, LinhaDigitada("0000001000"), 10, 0, {}, {}, {}},
        // the positions count the typed text: separators there leave the code without a value
        {"linha digitada com separadores não tem valor", "S", false,
         QStringLiteral("11111.11111 11111.111111 11111.111111 1 11110000002599"), 20, 0, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Parameter and switch are both set on each pass, before the editor is opened, so no case
        // inherits them from the one before.
        Parametro("LANCARBCO", c.lancarbco);
        DefinirPersonalizacaoCliente(17, c.p17);
        auto e = Editor(0, "DOCPAG");
        // VALOR and VALORLCTO get the same figure, so the result does not depend on which of the
        // two the comparison reads.
        Cabecalho(*e, {{"CODBARRAS", c.codigo}, {"TipoCodigoDeBarras", QStringLiteral("B")}, {"CodBarraDigitado", QStringLiteral("S")},
                       {"VALOR", c.valor}, {"VALORLCTO", c.valor}, {"CSLLRetida", c.csll}});
        EXPECT_EQ(Rodar(*e, {&Passo18}, c.respostas), c.resultado);
        EXPECT_EQ(Perguntas(), c.perguntas);
    }
}

// The bank entry of a settlement: its bank document and its account, obligatory or asked.
TEST_F(VerificacoesDaQuitacao, LancamentoBancarioDaQuitacao)
{
    // The two questions differ only in what was left out, the bank document or the bank account.
    // Comparing the full text shows which of the two checks spoke.
    const QString semDocumento = QStringLiteral("O código do documento bancário não foi informado na quitação, portanto nenhum lançamento "
                                                "bancário será efetuado. Você confirma a quitação sem lançamento bancário?");
    const QString semConta = QStringLiteral("A conta bancária movimentada na quitação não foi informada, portanto nenhum lançamento "
                                            "bancário será efetuado. Você confirma a quitação sem lançamento bancário?");
    // With "O" a blank is refused, with "S" it is asked about and with "N" it is ignored; a
    // pending document is not checked at all. The bank document comes before the account:
    // confirming the settlement without the document ends the matter, with no second question
    // about the account.
    struct Caso {
        const char *lancarbco, *situacao, *documento;
        QVariant conta;
        QList<ui::ModalResult> respostas;
        QString resultado;
        QStringList perguntas;
    } casos[] = {
        {"O", "Q", "", {}, {}, QStringLiteral("Código do documento bancário deve ser preenchido na quitação"), {}},
        {"S", "Q", "", {}, {}, QStringLiteral("abort"), {semDocumento}},
        {"S", "Q", "", {}, {ui::ModalResult::Yes}, {}, {semDocumento}},
        {"O", "Q", "CHQ", {}, {}, QStringLiteral("Campo 'Conta bancária' deve ser preenchido"), {}},
        {"S", "Q", "CHQ", {}, {ui::ModalResult::No}, QStringLiteral("abort"), {semConta}},
        {"O", "Q", "CHQ", QStringLiteral("001"), {}, {}, {}},
        {"O", "P", "", {}, {}, {}, {}},
        {"N", "Q", "", {}, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.lancarbco) + c.situacao + c.documento);
        Parametro("LANCARBCO", c.lancarbco);
        auto e = Editor(0, "DOCPAG");
        Cabecalho(*e, {{"SITPGTO", QString::fromLatin1(c.situacao)}, {"VALOR", 50.0}, {"VALORLCTO", 50.0}, {"CODCONTA", c.conta}});
        // The bank document is typed into its box, because the step takes it from there and the
        // header fields above do not carry it.
        Digitar(e->edtCodCheque, QString::fromLatin1(c.documento));
        EXPECT_EQ(Rodar(*e, {&Passo17}, c.respostas), c.resultado);
        EXPECT_EQ(Perguntas(), c.perguntas);
    }
}

// Steps 16 to 30 in their order: the first refusal wins, and a document that satisfies them all passes.
TEST_F(VerificacoesDaQuitacao, APrimeiraRecusaVence)
{
    Parametro("LANCARBCO", "O");
    // Runs the registered checks in the order of their list, keeping those numbered 16 to 30. Only
    // refusals with a message are caught; a silent abort would leave the lambda and fail the test,
    // which is right here, as no question is expected.
    const auto bloco = [this](TEdicaoDocFinanceiro &e) {
        try {
            for (const VerificacaoAntesDeGravar &v : VerificacoesAntesDeGravar())
                if (v.Passo >= 16 && v.Passo <= 30)
                    v.Verificar(e);
        } catch (const EErro &erro) {
            return erro.Mensagem();
        }
        return QString();
    };
    auto e = Editor(0, "DOCPAG");
    // The document starts with everything wrong at once, and each correction below uncovers the
    // next refusal: bank document, categories, instalments, then none.
    Cabecalho(*e, {{"SITPGTO", QStringLiteral("Q")}, {"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"VALORPAGO", 100.0}});
    EXPECT_EQ(bloco(*e), QStringLiteral("Código do documento bancário deve ser preenchido na quitação"));
    Digitar(e->edtCodCheque, QStringLiteral("CHQ"));
    Cabecalho(*e, {{"CODCONTA", QStringLiteral("001")}});
    EXPECT_EQ(bloco(*e), QStringLiteral("Você deve distribuir as categorias"));
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("1")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("1")}, {"VALOR", 100.0}});
    // The instalment line is added to the document's own value: 100 + 10 = 110, which no longer
    // agrees with the net 100.
    Linha(*e, "qryDocpagvc", {{"VALOR", 10.0}});
    EXPECT_EQ(bloco(*e), QStringLiteral("Soma dos valores das parcelas é: 110,00 não confere com o valor total do documento: 100,00"));
    // Removing the only line brings the sum back to 100, and the whole block passes without a
    // question.
    D(*e, "qryDocpagvc").remove();
    EXPECT_EQ(bloco(*e), QString());
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// Every category and every cost centre has a value and together they make the document's value;
// a fatura's stored billing document needs none.
TEST_F(VerificacoesDaQuitacao, ClassificacaoCompleta)
{
    // The invalid-value cases have totals that are right, 60 + 0 + 40 and -1 + 101, so the refusal
    // can only come from the single line. Zero is as invalid as a negative value.
    struct Caso {
        std::vector<double> categorias, centros;
        int fatura;
        QString resultado;
    } casos[] = {
        {{}, {}, 0, QStringLiteral("Você deve distribuir as categorias")},
        {{100}, {}, 0, QStringLiteral("Você deve distribuir os centros de custos")},
        {{60, 0, 40}, {100}, 0, QStringLiteral("Uma das categorias informadas está com valor inválido")},
        {{60, 30}, {100}, 0, QStringLiteral("Valor total da classificação por categoria não confere com o valor do documento")},
        {{60, 40}, {-1, 101}, 0, QStringLiteral("Um dos centros de custos informados está com valor inválido")},
        {{100}, {90}, 0, QStringLiteral("Valor total da classificação por centro de custo não confere com o valor do documento")},
        {{60, 40}, {100}, 0, {}},
        // a record not yet saved is no fatura's billing document, whatever FATURA it carries
        {{}, {}, 3, QStringLiteral("Você deve distribuir as categorias")},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(++n);
        auto e = Editor(0, "DOCPAG");
        // Zero stands for a document with no invoice and is written as null, not as invoice number
        // 0.
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"FATURA", c.fatura > 0 ? QVariant(c.fatura) : QVariant()}});
        for (double v : c.categorias)
            Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("1")}, {"VALOR", v}});
        for (double v : c.centros)
            Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("1")}, {"VALOR", v}});
        EXPECT_EQ(Rodar(*e, {&Passo19}), c.resultado);
    }
    // The invoice itself, with its row in the invoice table, is classified as any document.
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, DATAEMI, FATURA, VALOR, VALORLCTO, SITPGTO) values (70, '2026-03-02', 3, 100, 100, 'P')"));
    // This row is what tells the two stored documents apart: both carry invoice 3, but 70 is in
    // the register and so is the invoice itself, while 71 below is not and is taken as its billing
    // document.
    Sql(QStringLiteral("insert into DOCPAGOF (NUMINT, FATURA) values (70, 3)"));
    auto fatura = Editor(0, "DOCPAG");
    fatura->DefinirTextoDaChave(QStringLiteral("70"));
    fatura->BuscarRegistroDaChave();
    ASSERT_EQ(fatura->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 70);
    EXPECT_FALSE(EhDestinoDeFatura(*fatura));
    EXPECT_EQ(Rodar(*fatura, {&Passo19}), QStringLiteral("Você deve distribuir as categorias"));
    // its billing document, stored with the number and in no register, needs none
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, DATAEMI, FATURA, VALOR, VALORLCTO, SITPGTO) values (71, '2026-03-02', 3, 100, 100, 'P')"));
    auto cobranca = Editor(0, "DOCPAG");
    cobranca->DefinirTextoDaChave(QStringLiteral("71"));
    cobranca->BuscarRegistroDaChave();
    ASSERT_EQ(cobranca->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 71);
    // Confirms the classification of the document before relying on it: the step passes for it
    // although it has no category and no cost centre.
    EXPECT_TRUE(EhDestinoDeFatura(*cobranca));
    EXPECT_EQ(Rodar(*cobranca, {&Passo19}), QString());
}

// Several categories with several cost centres: No goes on, Cancel ends the save, Yes links each
// category to the cost centres in their proportions and goes back for a review; maintenance never
// asks. One category is given to the cost centres without one.
TEST_F(VerificacoesDaQuitacao, VinculosEntreCategoriasECentrosDeCusto)
{
    // The cost centres as first entered, with no category. Refusing or cancelling the link must
    // leave exactly these lines.
    const QStringList antes{QStringLiteral("X/75/"), QStringLiteral("Y/25/")};
    // Builds 100 split 60/40 between categories A and B and 75/25 between cost centres X and Y.
    // The proportions differ, so a mix-up of the two splits shows in the result; the mode decides
    // whether the question is asked.
    const auto documento = [this](int modo) {
        auto e = Editor(0, "DOCPAG", modo);
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 60.0}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 75.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("Y")}, {"VALOR", 25.0}});
        return e;
    };
    auto e = documento(1);
    // The question belongs to documents not yet classified by category, so this state is a
    // condition of everything that follows.
    ASSERT_FALSE(e->Estado.ClassificacaoPorCategoria);
    // "No" lets all three steps finish. Step 21 adds nothing either, since with two categories
    // there is no single one to give to the cost centres.
    EXPECT_EQ(Rodar(*e, {&Passo19, &Passo20, &Passo21}, {ui::ModalResult::No}), QString());
    ASSERT_EQ(Perguntas().size(), 1);
    EXPECT_TRUE(Perguntas()[0].startsWith(QStringLiteral("Usando múltiplos centros de custos com múltiplas categorias")));
    EXPECT_EQ(presenter.shown[0].message.buttons.size(), 3) << "Yes, No and Cancel";
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "VALOR", "CONTAEV"}), antes);

    EXPECT_EQ(Rodar(*e, {&Passo19, &Passo20}, {ui::ModalResult::Cancel}), QStringLiteral("abort"));
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "VALOR", "CONTAEV"}), antes);

    // Each category is spread by the cost centres' shares: A gives 60 * 75% = 45 and 60 * 25% =
    // 15, B gives 30 and 10. The two original lines are replaced by four and the total is still
    // 100; the run aborts even so, to send the operator back to look at them.
    EXPECT_EQ(Rodar(*e, {&Passo19, &Passo20}, {ui::ModalResult::Yes}), QStringLiteral("abort"));
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "VALOR", "CONTAEV"}),
              (QStringList{QStringLiteral("X/45/A"), QStringLiteral("Y/15/A"), QStringLiteral("X/30/B"), QStringLiteral("Y/10/B")}));
    // The lines now add up per category: the next save passes without the question.
    EXPECT_EQ(Rodar(*e, {&Passo19}), QString());

    // The same document opened in mode 2 passes through the same steps without a question.
    auto manutencao = documento(2);
    EXPECT_EQ(Rodar(*manutencao, {&Passo19, &Passo20, &Passo21}), QString());
    EXPECT_TRUE(Perguntas().isEmpty());

    auto uma = Editor(0, "DOCPAG");
    Cabecalho(*uma, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}});
    // The trailing space checks that the code reaches the cost centre without it. Y already names
    // category B and keeps it, as only blank ones are filled.
    Linha(*uma, "qryDocpagev", {{"CONTAEV", QStringLiteral("A ")}, {"VALOR", 100.0}});
    Linha(*uma, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 70.0}});
    Linha(*uma, "qryDocpagcc", {{"CONTACC", QStringLiteral("Y")}, {"VALOR", 30.0}, {"CONTAEV", QStringLiteral("B")}});
    EXPECT_EQ(Rodar(*uma, {&Passo19, &Passo20, &Passo21}), QString());
    EXPECT_EQ(Linhas(*uma, "qryDocpagcc", {"CONTACC", "CONTAEV"}), (QStringList{QStringLiteral("X/A"), QStringLiteral("Y/B")}));
}

// Categories entered per item with no cost centre yet: the classification follows the document's
// value again, each line keeping its share; with cost centres it is left as typed.
TEST_F(VerificacoesDaQuitacao, ClassificacaoRecalculadaPorItem)
{
    // Set before the editor is opened, because the editor keeps its parameters in Estado; the
    // assertion below confirms that it was read.
    Parametro("UsarCategoriaPorItem", "S");
    auto e = Editor(7, "DOCPAG");
    ASSERT_TRUE(e->Estado.Parametros.UsarCategoriaPorItem);
    Cabecalho(*e, {{"VALORLCTO", 100.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 30.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("B")}, {"VALOR", 20.0}});
    // The lines total 50 against a net value of 100, so each one doubles: 30 becomes 60 and 20
    // becomes 40, keeping the shares of 60% and 40%.
    EXPECT_EQ(Rodar(*e, {&Passo16}), QString());
    EXPECT_EQ(Linhas(*e, "qryDocpagev", {"VALOR"}), (QStringList{QStringLiteral("60"), QStringLiteral("40")}));
    // One cost centre is enough to stop the recalculation: with the net value raised to 200 the
    // categories stay at 60 and 40 and are not taken to 120 and 80.
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 10.0}});
    Cabecalho(*e, {{"VALORLCTO", 200.0}});
    EXPECT_EQ(Rodar(*e, {&Passo16}), QString());
    EXPECT_EQ(Linhas(*e, "qryDocpagev", {"VALOR"}), (QStringList{QStringLiteral("60"), QStringLiteral("40")}));
}

// The bank entry of a settlement follows the document: date (unless reconciled), paid value, payee,
// account and side; without a bank document it goes, with its categories, and the document
// forgets it.
TEST_F(VerificacoesDaQuitacao, LancamentoBancarioAcompanhaODocumento)
{
    Fornecedor(7);
    // An empty date marks the case in which the bank entry has to go. The other two differ only in
    // TICADO: "N" takes the settlement's date and "S" keeps the date the entry already had.
    struct Caso {
        const char *coddoc, *ticado;
        QString data;
    } casos[] = {{"CHQ", "N", QStringLiteral("09/03/2026")}, {"CHQ", "S", QStringLiteral("01/01/2026")}, {"", "N", {}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.coddoc) + c.ticado);
        // Every case stores its rows under the same numbers, so those of the previous one are
        // cleared first.
        Sql(QStringLiteral("delete from DOCPAG"));
        Sql(QStringLiteral("delete from DIARIO"));
        Sql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODDOC, TICADO, VALOR) values (1, '2026-01-01', '%1', '%2', 10)")
                .arg(QString::fromLatin1(c.coddoc), QString::fromLatin1(c.ticado)));
        Sql(QStringLiteral("insert into diaevent (NUMLAN, CONTAEV, VALOR) values (1, 'A', 10)"));
        // The paid value of 95 differs both from the document's 100 and from the 10 stored in the
        // entry, so the value found afterwards shows where it was taken from.
        Sql(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, DATAEMI, DATAPGTO, SITPGTO, VALOR, VALORLCTO, VALORPAGO, CODCONTA, "
                           "NUMLANBCO) values (60, 7, '2026-03-02', '2026-03-09', 'Q', 100, 100, 95, '001', 1)"));
        auto e = Editor(0, "DOCPAG");
        e->DefinirTextoDaChave(QStringLiteral("60"));
        e->BuscarRegistroDaChave();
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 60);
        db::Dataset &diario = D(*e, "qryDiario");
        // Opened for its effect: the categories of the bank entry have to be loaded for the update
        // to remove them together with it.
        D(*e, "qryDiaevent");
        ASSERT_EQ(diario.recordCount(), 1);
        AtualizarLancamentoBancario(*e);
        // Without a bank document three things go together: the entry, its categories and the
        // number kept in the payable. A number left behind would point to an entry that no longer
        // exists.
        if (c.data.isEmpty()) {
            EXPECT_TRUE(diario.isEmpty());
            EXPECT_TRUE(D(*e, "qryDiaevent").isEmpty());
            EXPECT_TRUE(e->TabelaEdicao.fieldByName(QStringLiteral("NUMLANBCO")).isNull());
            continue;
        }
        EXPECT_EQ(diario.fieldByName(QStringLiteral("DATALAN")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")), c.data);
        // the entry names its account by number, whatever text the document kept it as
        EXPECT_EQ(Linhas(*e, "qryDiario", {"VALOR", "FAVORECIDO", "CODCONTA", "D_C"}), QStringList{QStringLiteral("95/Fornecedor 7/1/S")});
    }
}

// The payment forms go with the bank entry: one form keeps an entry without a bank document and
// takes the paid value; an entry that goes takes its forms along; split forms stay as typed.
TEST_F(VerificacoesDaQuitacao, FormasDeQuitacaoAcompanhamOLancamento)
{
    Fornecedor(7);
    Parametro("UsarFormaDeQuitação", "S");
    // "fica" tells whether the bank entry survives. A single form holds on to an entry without a
    // bank document, and the form's value stays at 10; two forms do not, and they go with it.
    struct Caso {
        const char *coddoc;
        int formas;
        bool fica;
        QStringList valores;
    } casos[] = {
        {"", 1, true, {QStringLiteral("10")}},
        {"", 2, false, {}},
        {"CHQ", 1, true, {QStringLiteral("95")}},
        {"CHQ", 2, true, {QStringLiteral("5"), QStringLiteral("5")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.coddoc) + std::to_string(c.formas));
        // The table name with accents needs its double quotes in SQL, and fromUtf8 to arrive
        // intact.
        for (const char *tabela : {"DOCPAG", "DIARIO", "diaevent", "\"FormaDeQuitação\""})
            Sql(QStringLiteral("delete from ") + QString::fromUtf8(tabela));
        Sql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODDOC, TICADO, VALOR) values (1, '2026-01-01', '%1', 'N', 10)")
                .arg(QString::fromLatin1(c.coddoc)));
        // The entry's 10 is shared by the forms: one of 10 or two of 5. Only a single form can
        // take the paid 95; with two there is no rule for dividing it, and both remain at 5.
        for (int i = 0; i < c.formas; ++i)
            Sql(QString::fromUtf8("insert into \"FormaDeQuitação\" (NUMLANBCO, Forma, Valor) values (1, 'Dinheiro', %1)").arg(10 / c.formas));
        Sql(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, DATAEMI, DATAPGTO, SITPGTO, VALOR, VALORLCTO, VALORPAGO, CODCONTA, "
                           "NUMLANBCO) values (60, 7, '2026-03-02', '2026-03-09', 'Q', 100, 100, 95, '001', 1)"));
        auto e = Editor(0, "DOCPAG");
        e->DefinirTextoDaChave(QStringLiteral("60"));
        e->BuscarRegistroDaChave();
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 60);
        db::Dataset &diario = D(*e, "qryDiario");
        D(*e, "qryDiaevent");
        AtualizarLancamentoBancario(*e);
        EXPECT_EQ(!diario.isEmpty(), c.fica);
        // Read from the table through a separate data set, so the values compared are those stored
        // and not those held by the editor.
        db::Dataset formas;
        formas.setConnection(&ModuloDados->Empresa);
        formas.setSql(QString::fromUtf8("select Valor from \"FormaDeQuitação\" order by ID"));
        formas.open();
        QStringList valores;
        for (formas.first(); !formas.eof(); formas.next())
            valores << formas.field(0).asString();
        EXPECT_EQ(valores, c.valores);
    }
}

// Saved as an operator saves: a stored payable with its bank entry of 10,00 of 01/01/2026 is settled
// for 90,00 on 09/03/2026; the entry shows its bank document in the box, and the save brings it in
// step with the document, whether the entry is optional or obligatory.
TEST_F(VerificacoesDaQuitacao, QuitacaoGravadaAtualizaOLancamentoBancario)
{
    Fornecedor(7);
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
    // The first pass leaves a settled payable and a changed entry under the same numbers, so the
    // tables are emptied before the second.
    for (const char *lancarbco : {"S", "O"}) {
        SCOPED_TRACE(lancarbco);
        Parametro("LANCARBCO", lancarbco);
        for (const char *tabela : {"diaevent", "DIARIO", "DOCPAGEV", "DOCPAGCC", "DOCPAG"})
            Sql(QStringLiteral("delete from ") + QString::fromLatin1(tabela));
        Sql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODDOC, TICADO, VALOR) values (1, '2026-01-01', 'CHQ', 'N', 10)"));
        Sql(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, LOCAL, HISTORICO, DATAEMI, DATAVENC, SITPGTO, VALOR, VALORLCTO, "
                           "CODCONTA, NUMLANBCO) values (60, 7, '001', 'Aluguel', '2026-03-02', '2026-03-09', 'P', 90, 90, '001', 1)"));
        // Category and cost centre cover the full 90; without them the save would stop at the
        // classification check before reaching the bank entry.
        Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (60, '1', 90)"));
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (60, '1', 90)"));
        auto e = Editor(0, "DOCPAG");
        e->DefinirTextoDaChave(QStringLiteral("60"));
        e->BuscarRegistroDaChave();
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 60);
        // The box is filled from the stored entry when the record loads. This is why the
        // settlement below passes under "O" without anything being typed there.
        EXPECT_EQ(e->edtCodCheque->text(), QStringLiteral("CHQ"));
        const QDateTime dia(QDate(2026, 3, 9), QTime());
        Cabecalho(*e, {{"SITPGTO", QStringLiteral("Q")}, {"DATAPGTO", dia}, {"VALORPAGO", 90.0}});
        // Forgets what opening and filling the editor may have shown, so the texts checked
        // afterwards come from the save.
        presenter.shown.clear();
        EXPECT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        db::Dataset diario;
        diario.setConnection(&ModuloDados->Empresa);
        diario.setSql(QStringLiteral("select VALOR, DATALAN, D_C, FAVORECIDO from DIARIO where NUMLAN=1"));
        diario.open();
        ASSERT_FALSE(diario.isEmpty());
        EXPECT_DOUBLE_EQ(diario.field(0).asFloat(), 90.0);
        EXPECT_EQ(diario.field(1).asDateTime().date(), QDate(2026, 3, 9));
        EXPECT_EQ(diario.field(2).asString(), QStringLiteral("S"));
        EXPECT_EQ(diario.field(3).asString(), QStringLiteral("Fornecedor 7"));
        // The payable still names entry 1: the save updated the existing bank entry and did not
        // replace it with a new one.
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG where NUMINT=60 and SITPGTO='Q' and NUMLANBCO=1")), 1);
    }
}

// A new payable or receivable settled with the bank document typed in its box makes its bank
// entry in the same save, money out ("S") on the payable and in ("E") on the receivable, and the
// document keeps the entry's number.
TEST_F(VerificacoesDaQuitacao, QuitacaoNovaFazOLancamentoBancario)
{
    Fornecedor(7);
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Cliente 8')"));
    Sql(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI) values (8, 'C8')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
    Parametro("LANCARBCO", "O");
    // One row for each direction. The party's column, its name and the expected side change
    // together, and the rest of the document is the same for both.
    const struct {
        const char *tabela, *parte;
        int numero;
        const char *favorecido, *direcao;
    } casos[] = {{"DOCPAG", "FORNECEDOR", 7, "Fornecedor 7", "S"}, {"DOCREC", "CLIENTE", 8, "Cliente 8", "E"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        auto e = Editor(0, c.tabela);
        const QDateTime emissao(QDate(2026, 3, 2), QTime()), quitacao(QDate(2026, 3, 9), QTime());
        Cabecalho(*e, {{c.parte, c.numero}, {"DATAEMI", emissao}, {"DATAVENC", quitacao}, {"DATAPGTO", quitacao}, {"SITPGTO", QStringLiteral("Q")},
                       {"VALOR", 90.0}, {"VALORLCTO", 90.0}, {"VALORPAGO", 90.0}, {"CODCONTA", QStringLiteral("001")},
                       {"HISTORICO", QStringLiteral("Aluguel")}, {"LOCAL", QStringLiteral("001")}});
        // The receivable's editor finds its categories and cost centres under the same component
        // names as the payable's, so one set of lines serves both passes.
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("1")}, {"VALOR", 90.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("1")}, {"VALOR", 90.0}});
        // Typed after the header is filled and before the save, which reads the box to decide
        // whether a bank entry is to be made.
        Digitar(e->edtCodCheque, QStringLiteral("CHQ"));
        presenter.shown.clear();
        EXPECT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Contar(QStringLiteral("DIARIO where CODDOC='CHQ' and VALOR=90 and D_C='%1' and CODCONTA='001' and FAVORECIDO='%2'")
                             .arg(QLatin1String(c.direcao), QLatin1String(c.favorecido))),
                  1);
        // The join goes through the number kept in the document, so it fails if the entry was
        // written but the document was not told its number.
        EXPECT_EQ(Contar(QStringLiteral("%1 join DIARIO on DIARIO.NUMLAN=%1.NUMLANBCO where %1.SITPGTO='Q' and DIARIO.D_C='%2'")
                             .arg(QLatin1String(c.tabela), QLatin1String(c.direcao))),
                  1);
    }
}

// A zero cost-centre total cannot be apportioned: the message is shown, and the save still ends
// for the operator to review.
TEST_F(VerificacoesDaQuitacao, RateioSemValorDosCentrosDeCusto)
{
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 60.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
    // Both cost centres are zero, so their total is zero and no share can be worked out for
    // either.
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 0.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("Y")}, {"VALOR", 0.0}});
    // Called past the completeness check, whose own refusal would come first.
    presenter.answers = {ui::ModalResult::Yes};
    EXPECT_THROW(RatearPorTabelaCategoria(*e, D(*e, "qryDocpagcc"), D(*e, "qryDocpagev")), EErro);
    // The failure comes before anything is replaced: both cost centres are still there.
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC"}), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
}

// The instalments add up to the document's value and keep the company's minimum term, unless the
// operator may enter shorter ones.
TEST_F(VerificacoesDaQuitacao, Parcelas)
{
    const QString operador = ModuloDados->ObterNomeOperador();
    // The permission tested below lives in the operator's row, so the connected operator must have
    // one; it is added only when absent, to avoid a second row with the same name.
    if (Contar(QStringLiteral("OPERADOR where NOME='%1'").arg(operador)) == 0)
        Sql(QStringLiteral("insert into OPERADOR (Numero, NOME) values (900, '%1')").arg(operador));
    const QString prazo = QStringLiteral("Os vencimentos devem obedecer o parâmetro do sistema e ser pelo menos 10 dias após a data da "
                                         "emissão. Favor verificar os vencimentos.");
    // The document's own value of 60 counts as the first instalment: with a line of 40 the sum is
    // 100, with 39.99 it is 99.99 and is refused. For the term, with a minimum of 10 days, nine
    // days after the inclusion is refused and ten is accepted. An operator with the permission may
    // go below it, and a receivable is not held to it.
    struct Caso {
        const char *tabela;
        const char *minimo;
        const char *podeAbaixo;
        double parcela;
        QDate vencimento;
        QString resultado;
    } casos[] = {
        {"DOCPAG", "0", "N", 30, QDate(2026, 3, 5),
         QStringLiteral("Soma dos valores das parcelas é: 90,00 não confere com o valor total do documento: 100,00")},
        {"DOCPAG", "0", "N", 40, QDate(2026, 3, 5), {}},
        {"DOCPAG", "0", "N", 39.99, QDate(2026, 3, 5),
         QStringLiteral("Soma dos valores das parcelas é: 99,99 não confere com o valor total do documento: 100,00")},
        {"DOCPAG", "10", "N", 40, QDate(2026, 3, 10), prazo},
        {"DOCPAG", "10", "N", 40, QDate(2026, 3, 11), {}},
        {"DOCPAG", "10", "S", 40, QDate(2026, 3, 2), {}},
        {"DOCREC", "10", "N", 40, QDate(2026, 3, 2), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + c.minimo + c.podeAbaixo + std::to_string(c.vencimento.day()));
        Parametro("PrazoMinimoVencimentos", c.minimo);
        // Updates every operator, so the connected one is covered whatever its number.
        Sql(QStringLiteral("update OPERADOR set PodeLancarVencimentosAbaixoDoMininimo='%1'").arg(QString::fromLatin1(c.podeAbaixo)));
        auto e = Editor(0, c.tabela);
        // The inclusion has a time of 10:00 while the due dates are at midnight. The case exactly
        // ten days later still passes, so the days are counted by date and not by elapsed hours.
        const QDateTime inclusao(QDate(2026, 3, 1), QTime(10, 0));
        Cabecalho(*e, {{"VALORLCTO", 100.0}, {"VALOR", 60.0}, {"DATAINC", inclusao}, {"DATAVENC", QDateTime(QDate(2026, 3, 20), QTime())}});
        // The instalments are in a data set of a different name for each table, unlike the
        // categories and cost centres.
        Linha(*e, c.tabela == std::string("DOCPAG") ? "qryDocpagvc" : "qryDocrecvc",
              {{"VALOR", c.parcela}, {"DATAVENC", QDateTime(c.vencimento, QTime())}});
        EXPECT_EQ(Rodar(*e, {&Passo22}), c.resultado);
    }
}

// Adds accounting integration and a small chart of accounts to the settlement fixture. Its tests
// build accounting entries, by hand or through the recipes, and pass them through step 23.
class LancamentosContabeis : public VerificacoesDaQuitacao {
protected:
    void SetUp() override
    {
        VerificacoesDaQuitacao::SetUp();
        // "S" turns integration on without making it obligatory; the tests that save with nothing
        // typed raise it to "O" before they open an editor.
        Parametro("CtbIntegradaFin", "S");
        // The chart of accounts comes with the accounting module: its tables as its routines read them.
        // The chart of this test replaces the company's empty one.
        Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1"));
        Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1Hdr"));
        // The header gives each plan its starting date, and the accounts below belong to a plan by
        // number. The same code could therefore exist in both plans.
        Criar(QStringLiteral("CREATE TABLE LCBA1Hdr (NUMPLC INTEGER PRIMARY KEY, Data DATETIME, MASCPCONTA VARCHAR(30))"));
        Criar(QStringLiteral("CREATE TABLE LCBA1 (NUMPLC INTEGER NOT NULL, A01_CODCTA VARCHAR(30) NOT NULL, A01_DESCTA VARCHAR(50), "
                             "A01_CODRED INT, A01_NATCTA CHAR(1), A01_TIPCTA CHAR(1), Inativa DATETIME, PRIMARY KEY (NUMPLC, A01_CODCTA))"));
        Sql(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01'), (2, '2026-01-01')"));
        // One account for each outcome: 11 and 21 are analytic and active in plan 2, 3 is
        // synthetic, 12 is inactive and 99 exists only in plan 1. The last three are all refused
        // with the same "does not exist" text.
        Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA, Inativa) values (2, '11', 'A', NULL), (2, '21', 'A', NULL), "
                           "(2, '3', 'S', NULL), (2, '12', 'A', '2001-01-01'), (1, '99', 'A', NULL)"));
    }

    // A payable of 100 with one entry of the type and its lines (account, side, value, line type).
    std::unique_ptr<TEdicaoDocFinanceiro> Documento(const QString &tipo,
                                                    std::initializer_list<std::tuple<const char *, const char *, double, const char *>> linhas,
                                                    Valores cabecalho = {})
    {
        auto e = Editor(0, "DOCPAG");
        EXPECT_TRUE(e->IntegracaoContabil);
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}});
        // Applied after the defaults, so a caller's value replaces a default for the same field.
        Cabecalho(*e, cabecalho);
        // The entry's header goes in before its lines, which belong to it.
        Linha(*e, "qryLcba2hdr", {{"Tipo", tipo}});
        for (const auto &[conta, lado, valor, tipoDaLinha] : linhas)
            Linha(*e, "qryLcba2", {{"A02_CODCTA", QString::fromLatin1(conta)}, {"A02_D_C", QString::fromLatin1(lado)}, {"A02_VALOR", valor},
                                   {"Tipo", QString::fromUtf8(tipoDaLinha)}});
        return e;
    }
};

const QString Provisao = QString::fromUtf8("Provisão");
const QString Quitacao = QString::fromUtf8("Quitação");

// The provision entry: its accounts in the working plan's analytic, active accounts, debits equal
// to credits and credits equal to the document's net value; each message tells where to correct.
TEST_F(LancamentosContabeis, LancamentoDaProvisao)
{
    const QString recalcular = QStringLiteral(" Após a correção volte a esse lançamento na guia contabilização e clique em recalcular "
                                              "lançamentos.");
    // Each bad account comes with a different line type, because the type decides the advice at
    // the end of the message: bank, taxes, freight or category. The amounts balance at 100 in
    // those cases, so only the account can be at fault.
    struct Caso {
        const char *nome;
        const char *conta;
        const char *tipoDaLinha;
        double debito, credito;
        int fatura;
        QString resultado;
    } casos[] = {
        {"fecha", "11", "Cadastro", 100, 100, 0, {}},
        {"conta indefinida", "XX", "Categoria", 100, 100, 0,
         QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica  para a categoria em "
                        "Tabela/Categoria/Edição.")
             + recalcular},
        {"conta de outro plano", "99", "Banco", 100, 100, 0,
         QStringLiteral("Conta '99' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta para a conta "
                        "corrente selecionada, em Tabela/Conta/Edição. Após a correção refaça a quitação.")},
        {"conta sintética", "3", "ICMS", 100, 100, 0,
         QStringLiteral("Conta '3' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta dos impostos nos "
                        "parâmetros contábeis da filial.")
             + recalcular},
        {"conta inativa", "12", "Frete", 100, 100, 0,
         QStringLiteral("Conta '12' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta para Frete.")
             + recalcular},
        {"débito e crédito diferentes", "11", "Cadastro", 100, 90, 0,
         QStringLiteral("Débito (R$ 100,00) não fecha com crédito (R$ 90,00) no lançamento contábil")},
        {"total diferente do documento", "11", "Cadastro", 80, 80, 0,
         QStringLiteral("Valor total do lançamento contábil (R$ 100,00) não confere com total de crédito/débito (R$ 80,00)")},
        // a record not yet saved is no fatura's billing document, whatever FATURA it carries
        {"um registro novo com fatura", "11", "Cadastro", 80, 80, 4,
         QStringLiteral("Valor total do lançamento contábil (R$ 100,00) não confere com total de crédito/débito (R$ 80,00)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The second line is the same sound credit account in all cases; the account, type and
        // amounts under test go in the first line and in the credit value.
        auto e = Documento(Provisao, {{c.conta, "D", c.debito, c.tipoDaLinha}, {"21", "C", c.credito, "Cadastro"}},
                           {{"FATURA", c.fatura ? QVariant(c.fatura) : QVariant()}});
        EXPECT_EQ(Rodar(*e, {&Passo23}), c.resultado);
    }
    // a stored billing document (the number, no row in the register) has the grouped total: its
    // entry is not checked against its own value
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, DATAEMI, FATURA, VALOR, VALORLCTO, SITPGTO) values (72, '2026-03-02', 4, 100, 100, 'P')"));
    auto cobranca = Editor(0, "DOCPAG");
    cobranca->DefinirTextoDaChave(QStringLiteral("72"));
    cobranca->BuscarRegistroDaChave();
    ASSERT_EQ(cobranca->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 72);
    Linha(*cobranca, "qryLcba2hdr", {{"Tipo", Provisao}});
    Linha(*cobranca, "qryLcba2", {{"A02_CODCTA", QStringLiteral("11")}, {"A02_D_C", QStringLiteral("D")}, {"A02_VALOR", 80.0}, {"Tipo", QStringLiteral("Cadastro")}});
    Linha(*cobranca, "qryLcba2", {{"A02_CODCTA", QStringLiteral("21")}, {"A02_D_C", QStringLiteral("C")}, {"A02_VALOR", 80.0}, {"Tipo", QStringLiteral("Cadastro")}});
    // The entry of 80 against a document of 100 passes here, while the same amounts on a new
    // record are refused above. Debit and credit are still equal.
    EXPECT_EQ(Rodar(*cobranca, {&Passo23}), QString());
}

// The settlement entry: its total is the paid value and the retentions, or, when a discount,
// surcharge or other value has an account, the value and the surcharges.
TEST_F(LancamentosContabeis, LancamentoDaQuitacao)
{
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('DESC', '21')"));
    // The amounts are a value of 100, a discount of 5 and 95 paid. Without an account for the
    // discount the entry must total the 95 paid; with one the discount has its own line and the
    // total is the full 100. A pending document expects 0, so any settlement line is too much.
    struct Caso {
        const char *nome;
        const char *situacao;
        QVariant contaDoDesconto;
        double linhas;
        QString resultado;
    } casos[] = {
        {"pago com desconto sem conta", "Q", {}, 95, {}},
        {"pago com desconto com conta", "Q", QStringLiteral("DESC"), 95,
         QStringLiteral("Valor total do lançamento contábil (R$ 100,00) não confere com total de crédito/débito (R$ 95,00)")},
        {"pago com desconto com conta, lançado pelo valor", "Q", QStringLiteral("DESC"), 100, {}},
        {"baixado", "B", {}, 100, {}},
        {"pendente não tem quitação", "P", {}, 95,
         QStringLiteral("Valor total do lançamento contábil (R$ 0,00) não confere com total de crédito/débito (R$ 95,00)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Documento(Quitacao, {{"21", "D", c.linhas, "Cadastro"}, {"11", "C", c.linhas, "Banco"}},
                           {{"SITPGTO", QString::fromLatin1(c.situacao)}, {"VALORPAGO", 95.0}, {"DESCONTO", 5.0},
                            {"DATAPGTO", QDateTime(QDate(2026, 3, 9), QTime())}, {"DATASIT", QDateTime(QDate(2026, 3, 9), QTime())},
                            {"CONTAEVDES", c.contaDoDesconto}});
        EXPECT_EQ(Rodar(*e, {&Passo23}), c.resultado);
    }
    // The company's discount account stands for a category without one.
    Parametro("CtbDescontosPG", "21");
    // The category for the discount is left blank and the total expected is 100 all the same,
    // which shows that the company's account took its place.
    auto e = Documento(Quitacao, {{"21", "D", 95, "Cadastro"}, {"11", "C", 95, "Banco"}},
                       {{"SITPGTO", QStringLiteral("Q")}, {"VALORPAGO", 95.0}, {"DESCONTO", 5.0}, {"DATAPGTO", QDateTime(QDate(2026, 3, 9), QTime())}});
    EXPECT_EQ(Rodar(*e, {&Passo23}), QStringLiteral("Valor total do lançamento contábil (R$ 100,00) não confere com total de crédito/débito (R$ 95,00)"));
}

// A document dated on or before the accounting closing date asks for an authoriser: a cancel
// ends the save silently; an entry after the closing date asks nothing.
TEST_F(LancamentosContabeis, PeriodoContabilFechado)
{
    Parametro("DatFecContabil", "2026-03-31");
    QStringList problemas;
    // Captured by reference by the runner below, so changing it between runs changes the
    // operator's next answer.
    ui::ModalResult resposta = ui::ModalResult::Cancel;
    // Stands in for showing dialogs: it records the text of the authoriser's window and returns
    // the chosen answer. It stays in effect until the end of the test.
    ui::ScopedModalRunner executor([&](QWidget *janela) {
        if (auto *p = qobject_cast<TPedeAutorizadorCtb *>(janela))
            problemas << p->lblProblema->text();
        return int(resposta);
    });
    auto e = Documento(Provisao, {{"11", "D", 100, "Cadastro"}, {"21", "C", 100, "Cadastro"}});
    EXPECT_EQ(Rodar(*e, {&Passo23}), QStringLiteral("abort"));
    ASSERT_EQ(problemas.size(), 1);
    EXPECT_TRUE(problemas[0].contains(QStringLiteral("fechamento contábil"))) << problemas[0].toStdString();
    // While the document is pending its reference date is the issue date, which falls within the
    // closed period.
    EXPECT_EQ(DataReferencia(*e), QDate(2026, 3, 2));
    resposta = ui::ModalResult::Ok;
    EXPECT_EQ(Rodar(*e, {&Passo23}), QString());
    // Settled after the closing date: the settlement's date is the reference.
    Cabecalho(*e, {{"SITPGTO", QStringLiteral("Q")}, {"VALORPAGO", 100.0}, {"DATAPGTO", QDateTime(QDate(2026, 4, 2), QTime())}});
    // Emptied so that the list shows only what the settled document asks; the period of its issue
    // is still closed.
    problemas.clear();
    EXPECT_EQ(Rodar(*e, {&Passo23}), QString());
    EXPECT_TRUE(problemas.isEmpty());
    EXPECT_EQ(DataReferencia(*e), QDate(2026, 4, 2));
}

// A payable without typed lines takes its provision before the check: categories against the
// supplier, debits first, which the obligatory integration then accepts. What keeps the entry
// from being built leaves the lines as they were, and the check refuses what is missing.
TEST_F(LancamentosContabeis, ProvisaoRefeitaAntesDaVerificacao)
{
    // Under "O" an entry with no lines is not accepted unless the supplier posts no provisions,
    // which is what separates the second case from the last two.
    Parametro("CtbIntegradaFin", "O");
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '32', 'A'), (2, '13', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31'), ('B', '32')"));
    // The two suppliers are alike except for the provision flag, so any difference between their
    // results comes from it.
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, CODCTAAdiantamento, \"Contabilizar Provisão\") values "
                          "(70, 'P', '21', '13', 'S'), (71, 'N', '21', '13', 'N')"));
    const QString semLinhas = QStringLiteral("Valor total do lançamento contábil (R$ 100,00) não confere com total de crédito/débito (R$ 0,00)");
    // The expected lines are the categories' accounts in debit, 31 for 60 and 32 for 40, and the
    // supplier's 21 in credit for 100. A document without cost centres, or a cancelled one, gets
    // no lines, and the check then finds 0 against 100.
    struct Caso {
        const char *nome;
        int fornecedor;
        bool centros;
        const char *situacao;
        QStringList linhas;
        QString resultado;
    } casos[] = {
        {"categorias contra o fornecedor", 70, true, "P",
         {QStringLiteral("31/D/60/Categoria"), QStringLiteral("32/D/40/Categoria"), QStringLiteral("21/C/100/Cadastro")}, {}},
        {"fornecedor sem provisão", 71, true, "P", {}, {}},
        {"sem centros de custo", 70, false, "P", {}, semLinhas},
        {"cancelado", 70, true, "C", {}, semLinhas},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(0, "DOCPAG");
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"FORNECEDOR", c.fornecedor},
                       {"SITPGTO", QString::fromLatin1(c.situacao)}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 60.0}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
        if (c.centros)
            Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
        EXPECT_EQ(Rodar(*e, {&Passo23}), c.resultado);
        // Checked after the step, since it is the step that builds the lines.
        EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR", "Tipo"}), c.linhas);
    }
}

// The accounting tab of a new document builds its missing entries the first time it is shown;
// lines the operator deletes afterwards are not built again. Under switch 17 a new requisition
// or return to stock starts with its entries taken as built.
TEST_F(LancamentosContabeis, ContabilizacaoMostradaMontaUmaVez)
{
    Parametro("CtbIntegradaFin", "O");
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '32', 'A'), (2, '13', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31'), ('B', '32')"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, CODCTAAdiantamento, \"Contabilizar Provisão\") values "
                          "(70, 'P', '21', '13', 'S')"));
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"FORNECEDOR", 70},
                   {"SITPGTO", QStringLiteral("P")}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 60.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("B")}, {"VALOR", 40.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
    // Filling the data sets alone does not build the entries; this fixes the state before the tab
    // is shown.
    EXPECT_FALSE(sf::LancamentosCarregados(*e));
    // The tab has to be in the page control, or selecting it would do nothing and the failure
    // would appear further on.
    ASSERT_GE(e->pgcInfo->indexOf(e->tbsContabilizacao), 0);
    // Selecting the tab is what sets off the building; no routine is called directly.
    e->pgcInfo->setCurrentWidget(e->tbsContabilizacao);
    EXPECT_TRUE(sf::LancamentosCarregados(*e));
    const QStringList montadas{QStringLiteral("31/D/60/Categoria"), QStringLiteral("32/D/40/Categoria"), QStringLiteral("21/C/100/Cadastro")};
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR", "Tipo"}), montadas);
    db::Dataset &linhas = *e->Conjunto(QStringLiteral("qryLcba2"));
    while (!linhas.isEmpty()) {
        linhas.first();
        linhas.remove();
    }
    // The page control reports a change only when the current page differs, so the test leaves the
    // tab before going back to it.
    e->pgcInfo->setCurrentIndex(0);
    e->pgcInfo->setCurrentWidget(e->tbsContabilizacao);
    EXPECT_EQ(linhas.recordCount(), 0) << "built once per document";

    // Kinds 10 and 16 start as loaded when the switch is on and not when it is off; kind 13 starts
    // as not loaded either way. The switch is set before the editor is created because the state
    // is fixed at opening.
    for (const bool chave : {false, true}) {
        DefinirPersonalizacaoCliente(17, chave);
        for (const int tipo : {10, 16, 13}) {
            SCOPED_TRACE(tipo);
            std::unique_ptr<TEdicaoDocFinanceiro> r;
            ASSERT_NO_THROW(r = Editor(tipo, "DOCREC"));
            EXPECT_EQ(sf::LancamentosCarregados(*r), chave && tipo != 13);
        }
    }
}

// An instalment settled by an advance adds the advance's pair, and the entry's total takes it.
TEST_F(LancamentosContabeis, ProvisaoComAdiantamento)
{
    Parametro("CtbIntegradaFin", "O");
    Parametro("UsarAdiantamento", "S");
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '13', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31')"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, CODCTAAdiantamento, \"Contabilizar Provisão\") values "
                          "(70, 'P', '21', '13', 'S')"));
    auto e = Editor(7, "DOCPAG");
    ASSERT_TRUE(e->IntegracaoContabil);
    // The document's own 700 and the instalment of 300 below, settled by the advance, make up the
    // net 1000.
    Cabecalho(*e, {{"VALOR", 700.0}, {"VALORLCTO", 1000.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"FORNECEDOR", 70}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 1000.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 1000.0}});
    Linha(*e, "qryDocpagvc", {{"VALOR", 300.0}, {"SITPGTO", QStringLiteral("A")}, {"DATAVENC", QDateTime(QDate(2026, 4, 2), QTime())}});
    // The expected lines take the editor's own net value, so the test is about the entry's
    // structure and not about how that value is reached.
    const double liquido = e->CalcularValorLiquido();
    EXPECT_EQ(Rodar(*e, {&Passo23}), QString());
    const QString v = QString::number(liquido);
    // The advance adds a debit of 300 on the supplier's 21 and a credit of 300 on the advance
    // account 13. Both sides grow by the same amount, so the entry stays balanced at the net value
    // plus 300.
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR", "Tipo"}),
              (QStringList{QStringLiteral("31/D/%1/Categoria").arg(v), QStringLiteral("21/D/300/Baixa adiantamento: Cadastro"),
                           QStringLiteral("21/C/%1/Cadastro").arg(v), QStringLiteral("13/C/300/Baixa adiantamento")}));
}

// Kinds whose recipes post stock outputs, returns and remittances, saved under the obligatory
// integration with nothing typed: the lines are built from the branch's accounts, balance, and
// their credits give the document's total.
TEST_F(LancamentosContabeis, ReceitasDeEstoqueDevolucaoERemessa)
{
    Parametro("CtbIntegradaFin", "O");
    Parametro("ContabilDespesaSaidaConsumo", "S");
    Parametro("NãoContabilizarSimplesRemessa", "S");
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '41', 'A'), (2, '42', 'A'), "
                       "(2, '43', 'A'), (2, '44', 'A'), (2, '45', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31')"));
    // Each role has an account of its own: 41 for the branch, 42 and 43 for ICMS and IPI payable,
    // 44 and 45 for the asset and liability of remittances. A recipe that picks the wrong one
    // shows up in the expected lines.
    Sql(QStringLiteral("insert into FILIAL (FILIAL, CODCTA, CODCTAdoICMSaRECOLHER, CODCTAdoIPIaRECOLHER, CODCTASimplesRemessaAtivo, "
                       "CODCTASimplesRemessaPassivo) values ('01', '41', '42', '43', '44', '45')"));
    // The document names a place and not a branch; this row is what leads from place 1 to the
    // accounts of branch 01.
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01')"));
    CriarMDConsultas();
    ASSERT_NE(MDConsultas, nullptr);
    // Supplier and customer share the number 70 but have different accounts, 21 and 11. The return
    // is a receivable with a customer, and its debit is still expected on the supplier's 21.
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S')"));
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '11', 'S')"));
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela;
        Valores cabecalho;
        QStringList linhas; // "%1" stands for the net value, "%2" for it less the taxes
        // What comes off the net value for the category's line in the return: 12 + 5 = 17, posted
        // separately to 42 and 43 so that the credits add up to the net value again.
        double impostos;
    } casos[] = {
        {"saída para consumo", 13, "DOCREC", {{"CLIENTE", 70}}, {QStringLiteral("31/D/%1"), QStringLiteral("41/C/%1")}, 0},
        {"devolução ao fornecedor", 20, "DOCREC", {{"CLIENTE", 70}, {"ICM", 12.0}, {"IPI", 5.0}},
         {QStringLiteral("21/D/%1"), QStringLiteral("31/C/%2"), QStringLiteral("42/C/12"), QStringLiteral("43/C/5")}, 17},
        // received: the liability credited against the asset; sent: the liability debited
        {"simples remessa recebida", 29, "DOCPAG", {{"FORNECEDOR", 70}}, {QStringLiteral("44/D/%1"), QStringLiteral("45/C/%1")}, 0},
        {"simples remessa enviada", 29, "DOCREC", {{"CLIENTE", 70}}, {QStringLiteral("45/D/%1"), QStringLiteral("44/C/%1")}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(c.tipo, c.tabela);
        ASSERT_TRUE(e->IntegracaoContabil);
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"TOTITENS", 100.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                       {"LOCAL", QStringLiteral("1")}});
        // The case's own fields go in last, so the taxes and the party are written over a header
        // that is already filled.
        Cabecalho(*e, c.cabecalho);
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
        const double liquido = e->CalcularValorLiquido();
        ASSERT_GT(liquido, 0.0);
        EXPECT_EQ(Rodar(*e, {&Passo23}), QString());
        QStringList esperado;
        // Puts the net value and the net value less taxes into the markers. The figure is taken
        // from the editor because it varies with the kind of document.
        for (const QString &l : c.linhas)
            esperado << QString(l).replace(QStringLiteral("%1"), QString::number(liquido)).replace(QStringLiteral("%2"), QString::number(liquido - c.impostos));
        // Compared as a single text, so a failure prints the whole entry at once.
        EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR"}).join(u' ').toStdString(), esperado.join(u' ').toStdString());
    }
}

// A payable settled in the editor: the bank pays the supplier and the surcharge, or, when the
// supplier posts no provisions, the categories; a pending one has no settlement lines.
TEST_F(LancamentosContabeis, QuitacaoNoEditor)
{
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '41', 'A'), (2, '51', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31'), ('ACR', '41')"));
    // Links bank account 3 of the document to account 51, which takes the credit of the
    // settlement.
    Sql(QStringLiteral("insert into CONTA (CODCONTA, CODCTA) values (3, '51')"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S'), (71, 'N', '21', 'N')"));
    struct Caso {
        const char *nome;
        int fornecedor;
        const char *situacao;
        // No value means that the document has no settlement entry at all, which is different from
        // an entry with an empty list of lines.
        std::optional<QStringList> linhas;
    } casos[] = {
        {"fornecedor com provisão", 70, "Q",
         QStringList{QString::fromUtf8("21/D/500/Cadastro na quitação"), QString::fromUtf8("41/D/10/Acréscimo na quitação"),
                     QString::fromUtf8("51/C/510/Banco na quitação")}},
        {"fornecedor sem provisão", 71, "Q",
         QStringList{QStringLiteral("31/D/500/Categoria"), QString::fromUtf8("41/D/10/Acréscimo na quitação"),
                     QString::fromUtf8("51/C/510/Banco na quitação")}},
        {"pendente", 70, "P", std::nullopt},
    };
    const auto texto = [](const std::vector<TLinhaContabil> &linhas) {
        QStringList r;
        for (const TLinhaContabil &l : linhas)
            r << QStringLiteral("%1/%2/%3/%4").arg(l.Conta).arg(l.DebitoCredito).arg(l.Valor).arg(l.Tipo);
        return r;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(0, "DOCPAG");
        // The paid 510 is the value of 500 plus the surcharge of 10. The bank's credit is
        // therefore 510, against debits of 500 and 10.
        Cabecalho(*e, {{"VALOR", 500.0}, {"VALORLCTO", 500.0}, {"ACRESCIMO", 10.0}, {"VALORPAGO", 510.0}, {"CONTAEVACR", QStringLiteral("ACR")},
                       {"CODCONTA", 3}, {"FORNECEDOR", c.fornecedor}, {"SITPGTO", QString::fromLatin1(c.situacao)},
                       {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"DATAPGTO", QDateTime(QDate(2026, 3, 9), QTime())}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 500.0}});
        const auto linhas = LinhasDaQuitacaoDoDocumento(*e);
        // Stops the test when only one of the two has lines, so the comparison below never reads
        // an absent value.
        ASSERT_EQ(linhas.has_value(), c.linhas.has_value());
        if (linhas)
            EXPECT_EQ(texto(*linhas), *c.linhas);
    }
    // Saved under the obligatory integration with nothing typed: the supplier without provisions
    // leaves the provision empty, and the settlement's lines pass the check.
    Parametro("CtbIntegradaFin", "O");
    // A new editor, opened after the integration became obligatory, so that it works under the new
    // setting.
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"VALOR", 500.0}, {"VALORLCTO", 500.0}, {"ACRESCIMO", 10.0}, {"VALORPAGO", 510.0}, {"CONTAEVACR", QStringLiteral("ACR")},
                   {"CODCONTA", 3}, {"FORNECEDOR", 71}, {"SITPGTO", QStringLiteral("Q")}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                   {"DATAPGTO", QDateTime(QDate(2026, 3, 9), QTime())}, {"DATASIT", QDateTime(QDate(2026, 3, 9), QTime())}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 500.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 500.0}});
    EXPECT_EQ(Rodar(*e, {&Passo23}), QString());
    // With the provision empty for this supplier, the settlement is the entry standing in the data
    // set, and its lines can be read directly.
    EXPECT_EQ(D(*e, "qryLcba2hdr").fieldByName(QStringLiteral("Tipo")).asString(), QString::fromUtf8("Quitação"));
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR"}),
              (QStringList{QStringLiteral("31/D/500"), QStringLiteral("41/D/10"), QStringLiteral("51/C/510")}));
    // With a supplier who posts provisions, the provision is shown and the settlement waits beside
    // it, checked as well: a settlement that no longer balances is refused.
    auto n = Editor(0, "DOCPAG");
    Cabecalho(*n, {{"VALOR", 500.0}, {"VALORLCTO", 500.0}, {"ACRESCIMO", 10.0}, {"VALORPAGO", 510.0}, {"CONTAEVACR", QStringLiteral("ACR")},
                   {"CODCONTA", 3}, {"FORNECEDOR", 70}, {"SITPGTO", QStringLiteral("Q")}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())},
                   {"DATAPGTO", QDateTime(QDate(2026, 3, 9), QTime())}, {"DATASIT", QDateTime(QDate(2026, 3, 9), QTime())}});
    Linha(*n, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 500.0}});
    Linha(*n, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 500.0}});
    EXPECT_EQ(Rodar(*n, {&Passo23}), QString());
    EXPECT_EQ(Linhas(*n, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR"}), (QStringList{QStringLiteral("31/D/500"), QStringLiteral("21/C/500")}));
    // Gives the lines of an entry that is built but not the one shown, or null when none is
    // waiting. The pointer is not owned here.
    const std::vector<TLinhaContabil> *pendente = LancamentoPendente(*n, Quitacao);
    ASSERT_NE(pendente, nullptr);
    EXPECT_EQ(texto(*pendente), (QStringList{QString::fromUtf8("21/D/500/Cadastro na quitação"), QString::fromUtf8("41/D/10/Acréscimo na quitação"),
                                             QString::fromUtf8("51/C/510/Banco na quitação")}));
    // Paying 400 for a value of 500 with a surcharge of 10 breaks the balance of the waiting
    // entry. The lines shown are still sound, so a refusal proves that the hidden entry is checked
    // too.
    Cabecalho(*n, {{"VALORPAGO", 400.0}});
    EXPECT_NE(Rodar(*n, {&Passo23}), QString());
}

// With PIS and COFINS posted, a receivable adds their pairs and the entry's total takes them; a
// payable takes them out of its cost as credits, the supplier owed the same.
TEST_F(LancamentosContabeis, ProvisaoComPISCOFINS)
{
    Parametro("CtbIntegradaFin", "O");
    Parametro("ContabilizarPISCOFINS", "S");
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (2, '31', 'A'), (2, '61', 'A'), (2, '62', 'A'), "
                       "(2, '63', 'A'), (2, '64', 'A'), (2, '65', 'A'), (2, '66', 'A')"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '31')"));
    // A sale uses an expense and a payable account for each tax, 61 and 62 for PIS, 63 and 64 for
    // COFINS; a purchase uses the recoverable ones, 65 and 66.
    Sql(QStringLiteral("insert into FILIAL (FILIAL, CODCTAdoPISnaVENDA, CODCTAdoPISaRECOLHER, CODCTAdoCOFINSnaVENDA, CODCTAdoCOFINSaRECOLHER, "
                       "CODCTAdoPISaRECUPERAR, CODCTAdoCOFINSaRECUPERAR) values ('01', '61', '62', '63', '64', '65', '66')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01')"));
    CriarMDConsultas();
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S')"));
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '11', 'S')"));
    for (const char *tabela : {"DOCREC", "DOCPAG"}) {
        SCOPED_TRACE(tabela);
        const bool receber = tabela == std::string("DOCREC");
        auto e = Editor(0, tabela);
        // Confirms that the editor took the parameter, without which neither table would show any
        // tax line.
        ASSERT_TRUE(e->Estado.Parametros.ContabilizarPISCOFINS);
        Cabecalho(*e, {{"VALOR", 100.0}, {"VALORLCTO", 100.0}, {"DATAEMI", QDateTime(QDate(2026, 3, 2), QTime())}, {"LOCAL", QStringLiteral("1")},
                       {receber ? "CLIENTE" : "FORNECEDOR", 70}, {"PIS", 2.0}, {"COFINS", 3.0}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
        EXPECT_EQ(Rodar(*e, {&Passo23}), QString());
        QStringList linhas = Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR"});
        // Sorted because only the set of lines matters here, not their order. The receivable has
        // 100 + 2 + 3 = 105 on each side; the payable has 95 + 2 + 3 = 100 in debit against the
        // supplier's 100.
        linhas.sort();
        EXPECT_EQ(linhas.join(u' ').toStdString(), receber ? "11/D/100 31/C/100 61/D/2 62/C/2 63/D/3 64/C/3" : "21/C/100 31/D/95 65/D/2 66/D/3");
    }
}

// "Incluir conta com rateio por Centro de Custo" on the provision: the dialog, made once and kept
// by the editor, appends the line split by the table typed to the entry's lines, the document in
// edit; a cancel appends nothing.
TEST_F(LancamentosContabeis, ContaComRateioPorCentroDeCusto)
{
    // Table T1 shares a value 60% to A1 and 40% to B1, so the 10,00 typed below becomes 6 and 4.
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('T1', 'A1', 60), ('T1', 'B1', 40)"));
    auto e = Documento(Provisao, {{"11", "D", 100, "Cadastro"}, {"21", "C", 100, "Cadastro"}});
    bool ok = true;
    TEdicaoContabilizacaoPorCC *mostrada = nullptr;
    // Plays the operator in the dialog: fills it, apportions and confirms, or rejects it when "ok"
    // is false. Any other window is cancelled.
    ui::ScopedModalRunner executor([&](QWidget *janela) {
        auto *d = qobject_cast<TEdicaoContabilizacaoPorCC *>(janela);
        if (!d)
            return int(ui::ModalResult::Cancel);
        mostrada = d;
        if (!ok)
            return int(QDialog::Rejected);
        d->edtConta->setText(QStringLiteral("31"));
        d->edtValor->setText(QStringLiteral("10,00"));
        d->edtRateio->setText(QStringLiteral("T1"));
        // The apportionment has to run before OK, since OK hands over the lines it produced.
        d->btnRatearClick();
        d->btnOkClick();
        return d->result();
    });
    ASSERT_TRUE(sf::lblDistribuirCCClick(*e, Provisao));
    ASSERT_NE(mostrada, nullptr);
    EXPECT_TRUE(e->TabelaEdicao.isEditing());
    // a fresh line waits for the next account; left untouched it is dropped, never saved
    EXPECT_EQ(D(*e, "qryLcba2").state(), db::DatasetState::Insert);
    // Read only after the state was checked: walking the lines moves off the untouched new one,
    // which drops it. The side is D because the test leaves the dialog's choice as it opens.
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR", "CONTACC"}),
              (QStringList{QStringLiteral("11/D/100/"), QStringLiteral("21/C/100/"), QStringLiteral("31/D/6/A1"), QStringLiteral("31/D/4/B1")}));
    ok = false;
    // Remembers the first dialog to show that the second call reuses the same object and does not
    // create another.
    TEdicaoContabilizacaoPorCC *primeira = mostrada;
    ASSERT_TRUE(sf::lblDistribuirCCClick(*e, Provisao));
    EXPECT_EQ(mostrada, primeira);
    // Still the two typed lines and the two apportioned ones: the cancelled dialog added nothing.
    EXPECT_EQ(D(*e, "qryLcba2").recordCount(), 4);
}

// The dialog completes an entry that the save then stores: the fresh line OK leaves in the grid,
// untouched, is not among the lines saved.
TEST_F(LancamentosContabeis, LinhaNovaIntocadaNaoEGravada)
{
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('T1', 'A1', 60), ('T1', 'B1', 40)"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', '11')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL) values ('1')"));
    // The entry starts with the debit alone and would be refused as it stands; the dialog supplies
    // the credit of 100 that closes it.
    auto e = Documento(Provisao, {{"11", "D", 100, "Cadastro"}}, {{"LOCAL", QStringLiteral("1")}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
    ui::ScopedModalRunner executor([&](QWidget *janela) {
        auto *d = qobject_cast<TEdicaoContabilizacaoPorCC *>(janela);
        if (!d)
            return int(ui::ModalResult::Cancel);
        // The second choice is the credit side, as the saved lines show with C on account 21.
        d->cbxDC->setCurrentIndex(1);
        d->edtConta->setText(QStringLiteral("21"));
        d->edtValor->setText(QStringLiteral("100,00"));
        d->edtRateio->setText(QStringLiteral("T1"));
        d->btnRatearClick();
        d->btnOkClick();
        return d->result();
    });
    ASSERT_TRUE(sf::lblDistribuirCCClick(*e, Provisao));
    // Makes sure that the save really meets a line still being inserted; otherwise the test would
    // pass without touching the case it is about.
    ASSERT_EQ(D(*e, "qryLcba2").state(), db::DatasetState::Insert);
    ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
    db::Dataset gravadas;
    gravadas.setConnection(&ModuloDados->Empresa);
    // Read back from the table in a fixed order. A stored blank line would appear as an extra
    // element, next to the 60 and 40 into which the 100 was split.
    gravadas.setSql(QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR, CONTACC from LCBA2 order by A02_CODCTA, CONTACC"));
    gravadas.open();
    QStringList t;
    for (gravadas.first(); !gravadas.eof(); gravadas.next())
        t << QStringLiteral("%1/%2/%3/%4").arg(gravadas.field(0).asString(), gravadas.field(1).asString(),
                                               QString::number(gravadas.field(2).asFloat()), gravadas.field(3).asString());
    EXPECT_EQ(t, (QStringList{QStringLiteral("11/D/100/"), QStringLiteral("21/C/60/A1"), QStringLiteral("21/C/40/B1")}));
}

// A recipe that fails halfway (here its categories' accounts cannot be read) leaves the lines the
// entry had: the new ones replace them only once all are built.
TEST_F(LancamentosContabeis, ReceitaQueFalhaDeixaAsLinhasAntigas)
{
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '21', 'S')"));
    auto e = Documento(Provisao, {{"11", "D", 100, "Cadastro"}, {"21", "C", 100, "Cadastro"}}, {{"FORNECEDOR", 70}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("A")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"VALOR", 100.0}});
    // Takes away the table that links categories to accounts, so the recipe fails after it has
    // started.
    Criar(QStringLiteral("DROP TABLE EVENTO"));
    EXPECT_ANY_THROW(RefazerLancamentoDoDocumento(*e, Provisao));
    // The two lines typed at the start are intact; clearing them before the new ones were ready
    // would have left the entry empty.
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"A02_CODCTA", "A02_D_C", "A02_VALOR"}), (QStringList{QStringLiteral("11/D/100"), QStringLiteral("21/C/100")}));
}

// Classified by item, a line generated from a category is neither changed nor deleted by hand,
// while the program still rebuilds the entry; other lines, and every line without that mode, may be.
TEST_F(LancamentosContabeis, LinhaDeCategoriaProtegida)
{
    const QString recusa = QString::fromUtf8("Esta linha não pode ser alterada por estar vinculada à uma categoria");
    for (const char *porItem : {"S", "N"}) {
        SCOPED_TRACE(porItem);
        Parametro("UsarCategoriaPorItem", porItem);
        auto e = Documento(Provisao, {{"11", "D", 100, "Categoria"}, {"21", "C", 100, "Cadastro"}});
        db::Dataset &linhas = D(*e, "qryLcba2");
        // Tries one action and returns the refusal's text, or an empty one when it was allowed.
        // Either way it cancels an edit in progress, so the next attempt starts from browse.
        const auto tentar = [&](auto acao) {
            try {
                acao();
            } catch (const std::exception &x) {
                if (linhas.isEditing())
                    linhas.cancel();
                return QString::fromUtf8(x.what());
            }
            if (linhas.isEditing())
                linhas.cancel();
            return QString();
        };
        linhas.first();
        EXPECT_EQ(tentar([&] { linhas.edit(); }), porItem == std::string("S") ? recusa : QString());
        // Without the mode by item this really deletes the category line, so from here on the two
        // passes have different data.
        EXPECT_EQ(tentar([&] { linhas.remove(); }), porItem == std::string("S") ? recusa : QString());
        // Looks the line up by its type instead of by position, because its position depends on
        // whether the deletion above went through.
        for (linhas.first(); !linhas.eof(); linhas.next())
            if (linhas.fieldByName(QStringLiteral("Tipo")).asString() == u"Cadastro")
                break;
        EXPECT_EQ(tentar([&] { linhas.edit(); }), QString());
        {
            // The protection is lifted while this object exists and returns at the end of the
            // block. In the pass by item the first line is the category's own, refused just before
            // and allowed here.
            LinhasContabeisPeloPrograma programa(*e);
            linhas.first();
            EXPECT_EQ(tentar([&] { linhas.edit(); }), QString());
        }
    }
}

// The chart plan on every line: the plan in force at the entry's date, the working plan without one.
TEST_F(LancamentosContabeis, PlanoDasLinhas)
{
    auto e = Documento(Provisao, {{"11", "D", 100, "Cadastro"}, {"21", "C", 100, "Cadastro"}});
    db::Dataset &linhas = D(*e, "qryLcba2");
    // The day before plan 2 begins, so both lines get plan 1.
    AtribuirNUMPLC(linhas, QDate(2025, 12, 31));
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"NUMPLC"}), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    // An empty date does not go through the plan-by-date question, which in this test would answer
    // 1; the lines get the working plan's 2.
    AtribuirNUMPLC(linhas, QDate());
    EXPECT_EQ(Linhas(*e, "qryLcba2", {"NUMPLC"}), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
}

// Transfers: a taxed one between places of one branch is questioned, an untaxed one between
// branches refused; the ones the program generates are not questioned.
TEST_F(VerificacoesDaQuitacao, TransferenciasEntreFiliais)
{
    // Places 001 and 002 share branch 01, 003 is in branch 02 and 004 has no branch. Places 001
    // and 004 carry a partnership, 5 and 6, and 002 has none, which gives an empty text.
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, SCP) values ('001', 'A', '01', 5), ('002', 'B', '01', NULL), "
                       "('003', 'C', '02', NULL), ('004', 'D', NULL, 6)"));
    CriarMDConsultas();
    ASSERT_NE(MDConsultas, nullptr);
    // The partnership of a place is the engine's, read from the place itself: one without a
    // branch keeps its own.
    EXPECT_EQ(ctb::TContabilizacao::ObterSCPDoLocal(QStringLiteral("001")), QStringLiteral("5"));
    EXPECT_TRUE(ctb::TContabilizacao::ObterSCPDoLocal(QStringLiteral("002")).isEmpty());
    EXPECT_EQ(ctb::TContabilizacao::ObterSCPDoLocal(QStringLiteral("004")), QStringLiteral("6"));
    const QString mesma = QStringLiteral("Esta transferência está sendo feita entre locais pertencentes à mesma filial. Neste caso é "
                                         "recomendável que se utilize a rotina de Transferência não tributada. Você deseja continuar mesmo "
                                         "assim?");
    // Kind 15 is the taxed transfer and 16 the untaxed one. Within one branch the first is
    // questioned, and with no answer given it aborts; between branches the second is refused
    // outright.
    struct Caso {
        int tipo;
        const char *destino;
        bool gerada;
        QString resultado;
        QStringList perguntas;
    } casos[] = {
        {15, "002", false, QStringLiteral("abort"), {mesma}},
        {15, "003", false, {}, {}},
        {15, "002", true, {}, {}},
        {16, "003", false,
         QStringLiteral("Esta transferência está sendo feita entre locais pertencentes a filiais diferentes. Neste caso deve-se utilizar a "
                        "rotina de Transferência (tributada)"),
         {}},
        {16, "002", false, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + c.destino);
        auto e = Editor(c.tipo, "DOCREC");
        // Set once the editor is open and before the step runs; it is the only difference between
        // the case that asks and the one that passes in silence.
        e->Estado.GeracaoAutomatica = c.gerada;
        Cabecalho(*e, {{"LOCAL", QStringLiteral("001")}, {"DESTINO", QString::fromLatin1(c.destino)}});
        EXPECT_EQ(Rodar(*e, {&Passo24}), c.resultado);
        EXPECT_EQ(Perguntas(), c.perguntas);
    }
}

// An entry against its purchase orders: the items' value and IPI above the orders' by more than
// the tolerance is refused; the tolerance is fixed above the limit and a percentage up to it.
TEST_F(VerificacoesDaQuitacao, ConfrontoComOsPedidos)
{
    Parametro("UsarConfrontoPedEnt", "S");
    // Up to 1000 the tolerance is 1% of the document's value, above it a fixed 5. At 500 both
    // rules give 5, so only the cases around the limit tell them apart.
    Parametro("LimTolConfrontoPedEnt", "1000");
    Parametro("ValTolConfrontoPedEnt", "5");
    Parametro("PercTolConfrontoPedEnt", "1");
    for (int p : {1, 2})
        Sql(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, Inativo) values (%1, 'P%1', 'C%1', 'P', 'N')").arg(p));
    Sql(QStringLiteral("insert into PEDIDO (NUMPED, LOCAL) values (10, '001')"));
    // The order is worth 10 * 10 = 100 for the first product, and 20 plus 1 of IPI for the second,
    // which is ordered with the complement "azul".
    Sql(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, COMPLEMENT, QTDE, Valor, IPI) values (10, 1, NULL, 10, 10, 0), "
                       "(10, 2, 'azul', 1, 20, 1)"));
    const QString acima = QStringLiteral("No confronto com os respectivos pedidos, o valor dos itens superou a tolerância estabelecida");
    // Ten units at 10.40 exceed the order by 4 and pass, at 10.60 by 6 and fail. At 10.90 the
    // excess is 9: within the 10 allowed at 1000, beyond the 5 allowed at 1000.01. IPI is counted
    // per unit, 10 * 0.60 = 6. With the complement "verde" no order line matches, so the whole 21
    // is excess; a lower price or an item without an order is not refused.
    struct Caso {
        const char *nome;
        double valorlcto;
        int pedido, produto;
        const char *complemento;
        double qtde, valor, ipi;
        QString resultado;
    } casos[] = {
        {"dentro do valor fixo", 500, 10, 1, "", 10, 10.4, 0, {}},
        {"acima do valor fixo", 500, 10, 1, "", 10, 10.6, 0, acima},
        {"no limite vale o percentual", 1000, 10, 1, "", 10, 10.9, 0, {}},
        {"acima do limite vale o fixo", 1000.01, 10, 1, "", 10, 10.9, 0, acima},
        {"IPI conta com o valor", 500, 10, 1, "", 10, 10, 0.6, acima},
        {"pelo complemento", 500, 10, 2, "azul", 1, 24, 1, {}},
        {"complemento sem linha no pedido conta inteiro", 500, 10, 2, "verde", 1, 20, 1, acima},
        {"mais barato que o pedido", 500, 10, 1, "", 10, 2, 0, {}},
        {"sem pedido", 500, 0, 1, "", 10, 99, 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(7, "DOCPAG");
        // the lines as a program fills them, the typed order's own check detached
        e->ItensDoDocumento()->fieldByName(QStringLiteral("PEDIDO")).onValidate.clear();
        // A zero order number is written as null, so the item counts as having no order at all.
        Linha(*e, "qryDocpagit", {{"NUMREF", c.produto}, {"PEDIDO", c.pedido ? QVariant(c.pedido) : QVariant()}, {"QTDE", c.qtde},
                                  {"VALOR", c.valor}, {"IPI", c.ipi}, {"COMPLEMENT", QString::fromLatin1(c.complemento)}});
        // typed after the item, which brings the net value along
        Cabecalho(*e, {{"VALORLCTO", c.valorlcto}});
        EXPECT_EQ(Rodar(*e, {&Passo25}), c.resultado);
    }
}

// Expense categorisation, fuelling totals and the products of internal fuelling.
TEST_F(VerificacoesDaQuitacao, DespesasEAbastecimentos)
{
    Parametro("UsarCategorizaçãoDespesasCS", "S");
    auto servico = Editor(4, "DOCPAG");
    EXPECT_EQ(Rodar(*servico, {&Passo26}), QStringLiteral("Você deve informar a categorização das despesas na guia Despesas"));
    // The category is created before the document names it, so the value set below refers to an
    // existing row.
    Sql(QString::fromUtf8("insert into \"CategorizaçãoDespesas\" (\"Número\", \"Descrição\") values (1, 'Frota')"));
    Cabecalho(*servico, {{"CategorizaçãoDespesas", 1}});
    EXPECT_EQ(Rodar(*servico, {&Passo26}), QString());

    auto externo = Editor(44, "DOCPAG");
    Cabecalho(*externo, {{"VALORLCTO", 100.0}});
    // The total adds up the lines' values as they are, without multiplying by the quantity: 60
    // falls short of 100, and the 40 of the next line completes it.
    Linha(*externo, "qryDocpagcp", {{"QTDE", 10.0}, {"VALOR", 60.0}});
    EXPECT_EQ(Rodar(*externo, {&Passo27}), QStringLiteral("Total dos valores do abastecimento difere do valor do documento"));
    Linha(*externo, "qryDocpagcp", {{"QTDE", 5.0}, {"VALOR", 40.0}});
    EXPECT_EQ(Rodar(*externo, {&Passo27}), QString());

    auto interno = Editor(45, "DOCREC");
    EXPECT_EQ(Rodar(*interno, {&Passo28}), QStringLiteral("Você deve informar os produtos usados"));
}

// Saved as an operator saves: an external fuelling with two lines on its fuelling tab's grid is
// written with them and reopens with them.
TEST_F(VerificacoesDaQuitacao, AbastecimentoExternoGravaSuasLinhas)
{
    Fornecedor(7);
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (31, 'Diesel', 'G')"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (32, 'Arla', 'G')"));
    auto e = Editor(44, "DOCPAG");
    // Checks the screen before the data: the grid sits on the fuelling tab, shows the very data
    // set filled below and finds it already open.
    ASSERT_TRUE(e->tbsAbastecimento->isAncestorOf(e->grdDocpagcp));
    ASSERT_EQ(e->grdDocpagcp->dataset(), e->Conjunto(QStringLiteral("qryDocpagcp")));
    ASSERT_TRUE(e->grdDocpagcp->dataset()->isActive()) << "the fuelling lines are not opened with the document";
    const QDateTime dia(QDate(2026, 3, 2), QTime());
    Cabecalho(*e, {{"FORNECEDOR", 7}, {"DATAEMI", dia}, {"DATAVENC", dia}, {"VALOR", 100.0}, {"VALORLCTO", 100.0},
                   {"HISTORICO", QStringLiteral("Abastecimento")}, {"LOCAL", QStringLiteral("001")}});
    Linha(*e, "qryDocpagcp", {{"NUMREF", 31}, {"QTDE", 10.0}, {"VALOR", 60.0}});
    Linha(*e, "qryDocpagcp", {{"NUMREF", 32}, {"QTDE", 5.0}, {"VALOR", 40.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("1")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("1")}, {"VALOR", 100.0}});
    presenter.shown.clear();
    EXPECT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
    // The number is given by the save, so it can only be read afterwards; zero here would mean
    // that nothing was stored.
    const int numint = e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger();
    ASSERT_GT(numint, 0) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGCP where NUMINT=%1").arg(numint)), 2);

    // A second editor loads the document by its key, so the lines compared come from the database
    // and not from the first editor's memory.
    auto reaberto = Editor(44, "DOCPAG");
    reaberto->DefinirTextoDaChave(QString::number(numint));
    reaberto->BuscarRegistroDaChave();
    EXPECT_EQ(Linhas(*reaberto, "qryDocpagcp", {"NUMREF", "QTDE", "VALOR"}),
              (QStringList{QStringLiteral("31/10/60"), QStringLiteral("32/5/40")}));

    // The works' payable keeps the same lines on its complement tab.
    auto obra = Editor(0, "DOCPAG");
    EXPECT_TRUE(obra->tbsComplemento->isAncestorOf(obra->grdDocpagcp));
    EXPECT_TRUE(obra->Conjunto(QStringLiteral("qryDocpagcp"))->isActive());
}

// The routines of the save: a new document's blank instalments become pending, and the forecast
// value of the lines follows their values with the rounding on the last line.
TEST_F(VerificacoesDaQuitacao, ParcelasPendentesEValorPrevisto)
{
    auto e = Editor(0, "DOCPAG");
    Linha(*e, "qryDocpagvc", {{"VALOR", 10.0}});
    Linha(*e, "qryDocpagvc", {{"VALOR", 10.0}, {"SITPGTO", QStringLiteral("Q")}});
    // Only the blank situation is filled with "P"; the instalment already settled keeps its "Q".
    MarcarParcelasPendentes(*e);
    EXPECT_EQ(Linhas(*e, "qryDocpagvc", {"SITPGTO"}), (QStringList{QStringLiteral("P"), QStringLiteral("Q")}));

    for (const char *c : {"A", "B", "C"})
        Linha(*e, "qryDocpagev", {{"CONTAEV", QString::fromLatin1(c)}, {"VALOR", 1.0}});
    // Three equal lines share 10: each would get 3.33, which adds up to 9.99, and the last takes
    // the remaining cent as 3.34.
    RatearValorPrevisto(3, D(*e, "qryDocpagev"), 10);
    EXPECT_EQ(Linhas(*e, "qryDocpagev", {"VALPREV"}), (QStringList{QStringLiteral("3,33"), QStringLiteral("3,33"), QStringLiteral("3,34")}));
}

// Saved as an operator saves: a settled payable without a bank document asks; No leaves nothing
// written, Yes saves it.
TEST_F(VerificacoesDaQuitacao, GravacaoDaQuitacaoSemLancamentoBancario)
{
    Parametro("LANCARBCO", "S");
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
    // Each answer gets a new document, so the refused one has no influence on the one that is
    // saved.
    for (ui::ModalResult resposta : {ui::ModalResult::No, ui::ModalResult::Yes}) {
        SCOPED_TRACE(int(resposta));
        auto e = Editor(0, "DOCPAG");
        const QDateTime dia(QDate(2026, 3, 2), QTime());
        Cabecalho(*e, {{"DATAEMI", dia}, {"DATAVENC", dia}, {"DATAPGTO", dia}, {"SITPGTO", QStringLiteral("Q")}, {"VALOR", 100.0},
                       {"VALORLCTO", 100.0}, {"VALORPAGO", 100.0}, {"HISTORICO", QStringLiteral("Aluguel")},
                       {"LOCAL", QStringLiteral("001")}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("1")}, {"VALOR", 100.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("1")}, {"VALOR", 100.0}});
        presenter.shown.clear();
        // Answers this question alone and leaves the others without a reply from here. The answer
        // is captured by value, so it remains valid for as long as the responder is set.
        presenter.responder = [resposta](const ui::Message &m) -> std::optional<ui::ModalResult> {
            if (m.text.startsWith(QStringLiteral("O código do documento bancário não foi informado")))
                return resposta;
            return std::nullopt;
        };
        // Counted before the save, so that the comparison does not depend on what the table
        // already holds.
        const int antes = Contar(QStringLiteral("DOCPAG"));
        // The message is empty for both answers, since giving up at a question is not an error;
        // the row count below is what tells them apart.
        EXPECT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG")), antes + (resposta == ui::ModalResult::Yes ? 1 : 0))
            << presenter.texts().join(u'\n').toStdString();
        EXPECT_TRUE(presenter.texts().contains(QStringLiteral("O código do documento bancário não foi informado na quitação, portanto "
                                                              "nenhum lançamento bancário será efetuado. Você confirma a quitação sem "
                                                              "lançamento bancário?")));
        // Removed at the end of the pass, so the answer does not reach whatever the presenter is
        // asked next.
        presenter.responder = nullptr;
    }
}

} // namespace verificacoesdaquitacao_teste
