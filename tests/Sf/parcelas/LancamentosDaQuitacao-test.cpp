// The journal entry of a document settled in the financial-document editor: the lines the
// settlement windows post for the same row, with the same withholdings and history templates.
#include "Sf/parcelas/LancamentosDoEditor.h"

#include "Quitacao/Quitacao.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Transaction.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <memory>

using namespace sf;

namespace lancamentosdaquitacao_teste {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// The test's one plan, in force from 2000 on, is the working plan too.
class PlanoDoTeste : public TPlanoDeContasEmVigor {
public:
    // The working plan and the plan at any date are both number 1, so the date of a settlement
    // cannot change which plan its accounts are looked up in.
    int NumeroDoPlanoDeTrabalho() override { return 1; }
    QString MascaraDoPlanoDeTrabalho() override { return {}; }
    int NumeroDoPlanoNaData(const QDate &) override { return 1; }
    QString MascaraDoPlanoNaData(const QDate &) override { return {}; }
    db::Field *CampoDaMascaraDoPlanoDeTrabalho() override { return nullptr; }
};

// Fixture that gives the editor and the settlement engine one common set of parameters, accounts
// and persons, so that a difference between their entries can only come from how each builds them.
// Documento creates the row to settle, and Texto brings entries from either side to a comparable
// form.
class QuitacaoDoEditorPeloMotor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        // The plan in use is global. The previous one is kept so that TearDown can put it back.
        anterior = DefinirPlanoDeContas(&plano);
        // The history templates are expressions stored as text, hence the doubled quotes: the
        // column receives 'Pago ' + Histórico, which for a document with history "NF 12" gives
        // "Pago NF 12". CtbIntegradaFin starts as S; the tests that save through the editor raise
        // it to O.
        Sql("update PEMPRESA set LANCARBCO = 'N', CtbIntegradaFin = 'S', UsarAutorizacaoPgto = 'N', ForIRRF = 77, DocIRRF = 'DAR', "
            "CtbHistoricoQuiPG = '''Pago '' + Histórico', CtbHistoricoQuiRC = '''Recebido '' + Histórico', "
            "CtbHistoricoAcrPG = '''Juros pagos '' + Histórico', CtbHistoricoAcrRC = '''Juros recebidos '' + Histórico', "
            "CtbHistoricoDesPG = '''Desconto obtido '' + Histórico', CtbHistoricoDesRC = '''Desconto concedido '' + Histórico', "
            "CtbHistoricoProPG = '''Retido de '' + NomeCadastro'");
        Sql("update PARHIS set RetencaoCSLLVenda = '''CSLL retida '' + Histórico', COFINSVenda = '''COFINS retida '' + Histórico', "
            "PISVenda = '''PIS retido '' + Histórico'");
        // Taxes withheld from a payable share the one category TF, while a receivable has a
        // category for each of the three taxes. That is why the same 46.50 withheld makes one tax
        // line on a payable and three on a receivable when cost centres are off.
        Sql("update PARFN set RetentorTributosContratacao = 'S', IRRFMin = 10, CatRetencaoTributosContratacao = 'TF', "
            "RetemCSLLVenda = 'S', RetemCOFINSVenda = 'S', RetemPISVenda = 'S', TratarTributosFederais = 'Q', "
            "CatRetencaoCSLLVenda = 'CSLL', CatRetencaoCOFINSVenda = 'COFINS', CatRetencaoPISVenda = 'PIS'");
        // The parameter rows were changed directly by SQL, so the opened parameters have to be
        // read again before an editor uses them.
        ModuloDados->ReabrirParametrosEmpresa();
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (70, 'Parceiro')"));
        Sql("insert into FILIAL (FILIAL, DESCFIL) values ('001', 'Matriz')");
        Sql("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')");
        Sql("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL) values (1, 'Banco Um', '1.1.02', 0, 'N')");
        // The person's account and the "Contabilizar Provisão" flag sit on the supplier or client
        // row. With S the settlement posts against that account; with N it posts against the
        // document's categories. Tests change the flag for the supplier only, so receivables
        // always run with S.
        Sql("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '2.1.01', 'S')");
        Sql("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (70, 'P', '1.2.01', 'S')");
        // Categories reach the journal through these accounts: A and B classify the document, JUR
        // and DES take interest and discount, and the others take withheld taxes.
        Sql("insert into EVENTO (CONTAEV, CODCTA) values ('A', '3.1.01'), ('B', '3.1.02'), ('JUR', '4.1.09'), ('DES', '3.9.01'), "
            "('TF', '2.1.05'), ('CSLL', '1.3.01'), ('COFINS', '1.3.02'), ('PIS', '1.3.03')");
        // Each account assigned above to the bank, the persons and the categories must also be in
        // the plan. A new category with a new account needs an entry here as well.
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.2.01"), QStringLiteral("2.1.01"), QStringLiteral("2.1.05"),
                                           QStringLiteral("3.1.01"), QStringLiteral("3.1.02"), QStringLiteral("3.9.01"), QStringLiteral("4.1.09"),
                                           QStringLiteral("1.3.01"), QStringLiteral("1.3.02"), QStringLiteral("1.3.03")});
    }
    void TearDown() override
    {
        // The plan is a member of this fixture and dies with it, so the global pointer has to be
        // restored first or it would be left dangling.
        DefinirPlanoDeContas(anterior);
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    PlanoDoTeste plano;
    TPlanoDeContasEmVigor *anterior = nullptr;

    static void Sql(const char *sql) { ModuloDados->Empresa.execute(QString::fromUtf8(sql)); }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        // No row gives an invalid QVariant, whose toInt() is 0. Callers looking up an entry number
        // therefore get 0 when there is no entry.
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }

    // A pending document of 1000 of person 70, classified half on category A, half on B, over
    // cost centres ADM 600 and OBR 400.
    static int Documento(const char *tabela, const char *tipo)
    {
        const QString t = QString::fromLatin1(tabela);
        // The person column depends on the table: CLIENTE in DOCREC, FORNECEDOR in DOCPAG. Person
        // 70 exists as both.
        Sql(QStringLiteral("insert into %1 (Tipo, HISTORICO, %2, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA, CODDOC, LOCAL, FILIAL) "
                           "values ('%3', 'NF 12', 70, 1000, 1000, '2026-11-02', '2026-12-18', 'P', '1', 'NF', '001', '001')")
                .arg(t, t == u"DOCREC" ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), QString::fromUtf8(tipo)));
        // The insert does not return the new key, so the highest NUMINT is taken as that of the
        // row just written. This holds only while numbers grow and nobody else inserts in between.
        const int n = Valor(QStringLiteral("max(NUMINT) from %1").arg(t)).toInt();
        Sql(QStringLiteral("insert into %1EV (NUMDOC, CONTAEV, VALOR) values (%2, 'A', 500), (%2, 'B', 500)").arg(t).arg(n));
        // The cost centre lines carry no category, so the two splits of the 1000 are independent.
        // When both apply, two categories over two centres make four lines.
        Sql(QStringLiteral("insert into %1CC (NUMDOC, CONTACC, VALOR) values (%2, 'ADM', 600), (%2, 'OBR', 400)").arg(t).arg(n));
        return n;
    }

    // The lines of an entry, sorted, as "Tipo|account|side|value|history|cost centre|person".
    static QStringList Texto(const std::vector<TLinhaContabil> &linhas, bool pessoa = true)
    {
        // Sorting makes the comparison independent of the order in which lines were built or read.
        // Values are fixed at two decimals, and with pessoa false the last column is left empty so
        // that persons do not count.
        QStringList r;
        for (const TLinhaContabil &l : linhas)
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(l.Tipo.trimmed(), l.Conta.trimmed(), QString(l.DebitoCredito), QString::number(l.Valor, 'f', 2), l.Historico.trimmed(),
                          l.CentroDeCusto.trimmed(), pessoa ? QString::number(l.Cadastro) : QString());
        r.sort();
        return r;
    }
    static std::vector<TLinhaContabil> Gravadas(int numlct)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // Reads back what was really stored, to set against lines that were only computed.
        d.setSql(QStringLiteral("select * from LCBA2 where A02_NUMLCT = %1").arg(numlct));
        d.open();
        return LinhasDoDataset(d, true);
    }

    static bool Carregar(TEdicaoDocFinanceiro &e, int numint)
    {
        e.DefinirTextoDaChave(QString::number(numint));
        e.BuscarRegistroDaChave();
        // The search reports nothing itself, so the loaded row's NUMINT is compared with the one
        // asked for. False means the editor is not on that document.
        return e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint;
    }
    static void Cabecalho(TEdicaoDocFinanceiro &e, Valores valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        // List order matters to the callers: VALORPAGO goes last, after the fields that make the
        // editor propose a value of its own.
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
};

// One row settled from the editor and from the settlement window posts one entry: the same lines,
// accounts, sides, values, cost centres and histories of the templates, with and without the
// federal taxes withheld, a discount and interest.
TEST_F(QuitacaoDoEditorPeloMotor, MesmoLancamentoQueAJanelaDeQuitacao)
{
    struct Caso {
        const char *nome, *tabela, *tipo;
        int tipoDoEditor;
        bool provisao, centros;             // centros: entries carry cost centres
        double acrescimo, desconto, retido; // withheld: what the window takes off the value paid
        QString banco;                      // the bank line's history
        // Expected number of lines. Payable at its value: bank and supplier, 2. With interest and
        // no provision: bank, interest and the two categories, 4; by cost centre the categories
        // become four, 6 in all. Receivable with withholding and discount: bank, client, discount
        // and three taxes, 6; by cost centre the taxes double, 9.
        int linhas;
    } casos[] = {
        {"a pagar pelo valor", "DOCPAG", "Comum", 0, true, false, 0, 0, 0, QStringLiteral("Pago NF 12"), 2},
        {"a pagar com desconto", "DOCPAG", "Comum", 0, true, false, 0, 25, 0, QStringLiteral("Pago NF 12"), 3},
        {"a pagar com juros, sem provisão", "DOCPAG", "Comum", 0, false, false, 12.5, 0, 0, QStringLiteral("Pago NF 12"), 4},
        {"a pagar com juros, sem provisão, por centro de custo", "DOCPAG", "Comum", 0, false, true, 12.5, 0, 0, QStringLiteral("Pago NF 12"), 6},
        {"nota de serviço com retenção", "DOCPAG", "Nota de serviço", 4, true, false, 0, 0, 46.5, QStringLiteral("Pago NF 12"), 3},
        {"nota de serviço com retenção por centro de custo", "DOCPAG", "Nota de serviço", 4, true, true, 0, 0, 46.5,
         QStringLiteral("Pago NF 12"), 4},
        {"a receber com juros", "DOCREC", "Comum", 0, true, false, 12.5, 0, 0, QStringLiteral("Recebido NF 12"), 3},
        {"a receber com retenção e desconto", "DOCREC", "Nota de serviço", 1, true, false, 0, 25, 46.5, QStringLiteral("Recebido NF 12"), 6},
        {"a receber com retenção e desconto por centro de custo", "DOCREC", "Nota de serviço", 1, true, true, 0, 25, 46.5,
         QStringLiteral("Recebido NF 12"), 9},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both settings stay in the database from one case to the next, so each case writes them
        // whether or not it needs a change.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCentroDeCustoNaCtb", c.centros ? "S" : "N"));
        Sql(QStringLiteral("update FORNEC set \"Contabilizar Provisão\" = '%1' where FORNECEDOR = 70").arg(c.provisao ? QStringLiteral("S") : QStringLiteral("N")));
        const QString tabela = QString::fromLatin1(c.tabela);
        const int n = Documento(c.tabela, c.tipo);
        // 10 + 30 + 6.5 = 46.5, the amount given as withheld in the cases.
        if (c.retido > 0)
            Sql(QStringLiteral("update %1 set CSLLRetida = 10, COFINSRetida = 30, PISRetido = 6.5 where NUMINT = %2").arg(tabela).arg(n));
        // For the receivable with withholding and discount this is 1000 + 0 - 25 - 46.5 = 928.5;
        // with interest alone it is 1012.5.
        const double pago = 1000 + c.acrescimo - c.desconto - c.retido;

        // In the editor: the row settled on screen, not saved.
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, c.tipoDoEditor, 1, tabela);
        ASSERT_FALSE(e->NaoInicializado());
        ASSERT_TRUE(e->IntegracaoContabil);
        ASSERT_TRUE(Carregar(*e, n));
        // the value paid typed last, less the taxes withheld: the editor proposes the whole value
        Cabecalho(*e, {{"SITPGTO", QStringLiteral("Q")}, {"DATAPGTO", QDateTime(QDate(2026, 12, 18), QTime())}, {"ACRESCIMO", c.acrescimo},
                       {"DESCONTO", c.desconto}, {"CONTAEVACR", QStringLiteral("JUR")}, {"CONTAEVDES", QStringLiteral("DES")},
                       {"VALORPAGO", pago}});
        // The lines are computed from the row as it stands on screen. The optional is checked
        // before use because it may hold no entry.
        const auto doEditor = LinhasDaQuitacaoDoDocumento(*e);
        ASSERT_TRUE(doEditor.has_value());
        // What was withheld follows from the value paid: 953.5 paid on 1000 without interest or
        // discount leaves 46.5.
        EXPECT_NEAR(TributosRetidosNaQuitacaoDoDocumento(*e), c.retido, 0.001);
        // The editor is dropped without saving, so the stored row is still pending and the
        // settlement below can take the very same document.
        e.reset();

        // The same row settled by the window's settlement.
        TPedidoDeQuitacao p;
        // The request carries interest and discount but no value paid. The settlement works that
        // out, withheld taxes included, and it is checked against pago further down.
        p.Linha = {tabela, n};
        p.Data = QDate(2026, 12, 18);
        p.ContaBancaria = 1;
        p.Acrescimo = c.acrescimo;
        p.Desconto = c.desconto;
        p.CategoriaAcrescimo = QStringLiteral("JUR");
        p.CategoriaDesconto = QStringLiteral("DES");
        p.Operador = QStringLiteral("caixa");
        TResultadoDaQuitacao r;
        {
            // The inner block ends the transaction before the entry is read back. If the
            // settlement throws, commit is never reached.
            db::TransactionGuard t(ModuloDados->Empresa);
            r = QuitarDocumento(ModuloDados->Empresa, p);
            t.commit();
        }
        ASSERT_GT(r.LancamentoContabil, 0);
        EXPECT_NEAR(r.ValorPago, pago, 0.001);
        const QStringList janela = Texto(Gravadas(r.LancamentoContabil));
        // Joined into one std::string so that a failure prints both entries as readable text.
        EXPECT_EQ(Texto(*doEditor).join(u'\n').toStdString(), janela.join(u'\n').toStdString());
        // Agreement alone would also pass if both sides lacked the same line, so the count is
        // checked against a fixed number.
        EXPECT_EQ(int(doEditor->size()), c.linhas) << Texto(*doEditor).join(u'\n').toStdString();
        // the history is the template's, not the document's
        const auto banco = std::find_if(doEditor->begin(), doEditor->end(), [](const TLinhaContabil &l) { return l.Tipo == QString::fromUtf8("Banco na quitação"); });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(banco, doEditor->end());
        EXPECT_EQ(banco->Historico, c.banco);
    }
}

// The editor proposes the whole value as paid: a settlement that keeps nothing back withholds
// nothing, the person is posted at what was paid, and the check before saving holds the entry to
// that value.
TEST_F(QuitacaoDoEditorPeloMotor, ValorPagoInteiroNaoRetem)
{
    // The obligatory posting is set before the editor is created and stays in force through the
    // save below.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "O"));
    const int n = Documento("DOCPAG", "Nota de serviço");
    Sql(QStringLiteral("update DOCPAG set CSLLRetida = 10, COFINSRetida = 30, PISRetido = 6.5 where NUMINT = %1").arg(n));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_TRUE(Carregar(*e, n));
    // VALORPAGO is left out on purpose: marking the document settled makes the editor propose the
    // full 1000, which the next line confirms.
    Cabecalho(*e, {{"SITPGTO", QStringLiteral("Q")}, {"DATAPGTO", QDateTime(QDate(2026, 12, 18), QTime())}});
    ASSERT_NEAR(e->TabelaEdicao.fieldByName(QStringLiteral("VALORPAGO")).asFloat(), 1000, 0.001);
    // The document still carries 46.5 of taxes, but 1000 paid on 1000 leaves nothing kept back, so
    // the result is 0 and no tax line appears.
    EXPECT_NEAR(TributosRetidosNaQuitacaoDoDocumento(*e), 0, 0.001);
    const auto linhas = LinhasDaQuitacaoDoDocumento(*e);
    ASSERT_TRUE(linhas.has_value());
    EXPECT_EQ(Texto(*linhas), (QStringList{QString::fromUtf8("Banco na quitação|1.1.02|C|1000.00|Pago NF 12||70"),
                                           QString::fromUtf8("Cadastro na quitação|2.1.01|D|1000.00|Pago NF 12||70")}));
    QString mensagem;
    int chave = 0;
    // A refusal comes back as text in mensagem, so an empty string means the save went through.
    // The presenter's texts are printed on failure to show what the operator would have seen.
    e->GravarRegistro(false, mensagem, &chave, true);
    ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
    // The entry is found through its header by type and document. Without one the number is 0, and
    // the comparison below would fail on missing lines.
    const int numlct = Valor(QString::fromUtf8("NUMLCT from LCBA2Hdr where Tipo = 'Quitação' and ChaveDocpag = %1").arg(n)).toInt();
    EXPECT_EQ(Texto(Gravadas(numlct)), Texto(*linhas));
}

// Saved by the editor with its checks under the obligatory posting, the settled document's entry
// is the one the settlement window writes for its twin: a header "Quitação" on the document, the
// same lines; the check holds them to the value paid plus what was withheld.
TEST_F(QuitacaoDoEditorPeloMotor, GravadoPeloEditor)
{
    // Set once for both cases, unlike the provision flag, which each case writes for itself.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "O"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCentroDeCustoNaCtb", "S"));
    struct Caso {
        const char *nome, *tipo;
        int tipoDoEditor;
        const char *provisao;
        double desconto, retido;
        int linhas;
    } casos[] = {
        // the bank, the discount and each category on each cost centre
        {"desconto, sem provisão", "Comum", 0, "N", 25, 0, 6},
        // the bank, the supplier and the taxes withheld on each cost centre
        {"nota de serviço com retenção", "Nota de serviço", 4, "S", 0, 46.5, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("update FORNEC set \"Contabilizar Provisão\" = '%1' where FORNECEDOR = 70").arg(QString::fromLatin1(c.provisao)));
        // Two identical documents are needed because this time the editor really saves: its row is
        // settled afterwards and could not be settled again by the other path.
        const int doEditor = Documento("DOCPAG", c.tipo), daJanela = Documento("DOCPAG", c.tipo);
        if (c.retido > 0)
            Sql(QStringLiteral("update DOCPAG set CSLLRetida = 10, COFINSRetida = 30, PISRetido = 6.5 where NUMINT in (%1, %2)").arg(doEditor).arg(daJanela));
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, c.tipoDoEditor, 1, QStringLiteral("DOCPAG"));
        ASSERT_TRUE(Carregar(*e, doEditor));
        // The value paid is again last and already net: 1000 - 25 = 975 in the first case, 1000 -
        // 46.5 = 953.5 in the second.
        Cabecalho(*e, {{"SITPGTO", QStringLiteral("Q")}, {"DATAPGTO", QDateTime(QDate(2026, 12, 18), QTime())}, {"DESCONTO", c.desconto},
                       {"CONTAEVDES", QStringLiteral("DES")}, {"VALORPAGO", 1000 - c.desconto - c.retido}});
        QString mensagem;
        int chave = 0;
        // A prepared No for a question put to the operator while saving. It is assigned anew for
        // each case, so nothing is carried over from the one before.
        presenter.answers = {ui::ModalResult::No};
        e->GravarRegistro(false, mensagem, &chave, true);
        ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
        const int numlct = Valor(QString::fromUtf8("NUMLCT from LCBA2Hdr where Tipo = 'Quitação' and ChaveDocpag = %1").arg(doEditor)).toInt();
        // Stops here when the save produced no entry, instead of comparing an empty list.
        ASSERT_GT(numlct, 0);

        // No interest is requested, so those fields keep their defaults. The discount category is
        // given even when the discount is 0, just as in the editor.
        TPedidoDeQuitacao p;
        p.Linha = {QStringLiteral("DOCPAG"), daJanela};
        p.Data = QDate(2026, 12, 18);
        p.ContaBancaria = 1;
        p.Desconto = c.desconto;
        p.CategoriaDesconto = QStringLiteral("DES");
        p.Operador = QStringLiteral("caixa");
        TResultadoDaQuitacao r;
        {
            db::TransactionGuard t(ModuloDados->Empresa);
            r = QuitarDocumento(ModuloDados->Empresa, p);
            t.commit();
        }
        // (the editor's save gives a line without a person the document's)
        const QStringList gravadas = Texto(Gravadas(numlct), false);
        // Both sides are read from the stored lines, with the person left out because the two
        // paths fill it differently.
        EXPECT_EQ(gravadas.join(u'\n').toStdString(), Texto(Gravadas(r.LancamentoContabil), false).join(u'\n').toStdString());
        EXPECT_EQ(gravadas.size(), c.linhas);
    }
}

} // namespace lancamentosdaquitacao_teste
