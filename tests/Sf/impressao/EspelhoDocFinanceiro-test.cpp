// The copies of receivables and payables list the kinds of their side, print the collection
// account as the bank writes it, address billing to the responsible and mark as printed exactly
// the documents each print reached.
#include "Sf/impressao/EspelhoDocFinanceiro.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/Impressora.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QTabWidget>
#include <algorithm>

namespace espelhodocfinanceiro_teste {

// Checks both formatters on each row. The branch formatter skips the first character, takes the
// next four and adds a hyphen and the fifth digit if there is one. The account formatter skips
// five, takes five and adds a hyphen and up to two more digits. Blanks inside the fixed part
// become zeros and blanks in the suffix are dropped.
TEST(AgenciaEContaDaCobranca, ComoOBancoEscreve)
{
    const struct {
        const char *agencia, *textoDaAgencia, *conta, *textoDaConta;
    } casos[] = {
        {"012345", "1234-5", "0000012345678", "12345-67"},
        {"0  12 ", "0012", "00000  123", "00123"},
        {"", "0000", "", "00000"},
        {"X0987", "0987", "123456789012", "67890-12"},
        {"X09876 ", "0987-6", "12345    1 9", "00001-9"},
    };
    // Traced: "0  12 " loses its first character, "  12" becomes "0012", and the blank fifth
    // position leaves no hyphen. "12345    1 9" loses five characters, "    1" becomes "00001",
    // and " 9" gives the suffix "-9". In "0000012345678" the final 8 falls outside the seven
    // printed digits.
    for (const auto &c : casos) {
        EXPECT_EQ(sf::AgenciaDaCobranca(QString::fromLatin1(c.agencia)), QString::fromLatin1(c.textoDaAgencia)) << c.agencia;
        EXPECT_EQ(sf::ContaDaCobranca(QString::fromLatin1(c.conta)), QString::fromLatin1(c.textoDaConta)) << c.conta;
    }
}

// Seeds one set of receivables and payables for the tests below and drives the window through the
// framework's print steps by hand, without a printer. The tests name documents by NUMINT, so the
// order of the inserts in SetUp is part of what they rely on.
class EspelhoDocFinanceiro : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        // The doubled apostrophe is SQL quoting; the stored name, and the one the tests expect, is
        // Olaria d'Ávila.
        executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N')"));
        executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (11, 'Responsável Ltda', 'N')"));
        // Customer 10 names 11 as its responsible, which gives the billing variant two different
        // names to choose between.
        executar(QStringLiteral("INSERT INTO CLIENTE (CLIENTE, RESPONSAVEL) VALUES (10, 11)"));
        // These are the values of the first row in the formatter test, so the copies of this
        // account must show 1234-5 and 12345-67.
        executar(QStringLiteral("INSERT INTO CONTA (CODCONTA, NOMEBANCO, NUMAGENCIA, CONTA) VALUES ('CX', 'Banco', '012345', '0000012345678')"));
        // Receivables 1-8, payables 1-4.
        for (const char *linha : {"'Comum', 'I', 'P'", "'Adiantamento', 'I', 'P'", "'Nota de serviço', 'J', 'P'", "'Venda', 'I', 'Q'",
                                  "'Conhecimento de transporte', 'I', NULL", "'Simples faturamento', 'I', 'P'", "'Comum', 'I', 'T'",
                                  "'Bolsa', 'I', 'P'"})
            executar(QString::fromUtf8("insert into DOCREC (Tipo, SITIMP, SITPGTO, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, CODCONTA, DATAVENC)"
                                       " values (%1, 10, 'DP', 1, 60, 100, 'CX', '2025-03-31')")
                         .arg(QString::fromUtf8(linha)));
        // An extra instalment of receivable 1. Its 40 and the 60 kept in the document itself make
        // up the 100 of VALORLCTO, which the instalment test reads back as two rows.
        executar(QStringLiteral("insert into DOCRECVC (NUMINT, CODDOC, NUMDOC, VALOR, DATAVENC) values (1, 'DP', 2, 40, '2025-04-30')"));
        // The four rows differ in kind and print mark: 1 is waiting to be printed, 2 has no mark,
        // 3 is of a kind the payables copy does not list, and 4 is already marked J. A new row
        // here shifts the mark strings expected below.
        for (const char *linha : {"'Comum', 'I'", "'Adiantamento', NULL", "'Nota de serviço', 'I'", "'Comum', 'J'"})
            executar(QString::fromUtf8("insert into DOCPAG (Tipo, SITIMP, SITPGTO, FORNECEDOR, CODDOC, NUMDOC, VALORLCTO) values (%1, 'P', 10, 'NF', 1, 100)")
                         .arg(QString::fromUtf8(linha)));
        RegistrarSf();
    }
    QWidget *janela_() const { return janela.get(); }
    // Returns the print marks of documents 1 to ate as one comma-separated string, in NUMINT
    // order. A null mark is shown as "-", so it keeps its place and differs from a real mark, as
    // in "I,-,I,J".
    QString marcados(const QString &tabela, int ate) const
    {
        QStringList n;
        for (int i = 1; i <= ate; ++i)
            n << valor(QStringLiteral("select coalesce(SITIMP, '-') from %1 where NUMINT = %2").arg(tabela).arg(i)).toString();
        return n.join(u',');
    }
    // The rows a print lists, with `coluna`, as the framework prepares them.
    static QStringList Listados(TEspelhoDocFinanceiro &janela, const QString &coluna)
    {
        // The view must exist and be prepared before the datasets open, because preparation is
        // where the window's current options reach the query. A new view is made on each call, so
        // a box ticked between two calls takes effect in the second.
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AbrirDataSets();
        auto *tela = qobject_cast<TEspelhoDocFinCopia *>(janela.TelaDeVisualizacao);
        QStringList linhas;
        for (tela->Documentos.first(); !tela->Documentos.eof(); tela->Documentos.next())
            linhas << tela->Documentos.fieldByName(QStringLiteral("NUMINT")).asString() + u':' +
                          tela->Documentos.fieldByName(coluna).asString();
        janela.EncerrarTelaDeVisualizacao();
        // Sorting makes the comparison independent of the report's own order. The ids here have
        // one digit, so text order equals numeric order and first() is document 1.
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    }
    // Goes through a whole print without a printer. The ok argument stands for whether the print
    // reached it, and is what AposImprimir uses to decide if it may ask about marking.
    static void Imprimir(TEspelhoDocFinanceiro &janela, bool ok)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        // The report has to run between the two hooks: marking covers the documents this run
        // reached, so without it AposImprimir would have none to register.
        janela.TelaDeVisualizacao->Preparar();
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
    }
};

// Opens the three variants of the one window class and checks that the registering options and the
// responsible option are never offered together.
TEST_F(EspelhoDocFinanceiro, CadaVarianteComSuasOpcoes)
{
    abrir();
    const struct {
        const char *item, *titulo;
        bool registra, responsavel;
    } casos[] = {
        {"MovContasAReceberEspelhos", "Emissão de documentos de crédito", true, false},
        {"MovContasAPagarEspelhos", "Emissão de documentos de débito", true, false},
        {nullptr, "Emissão de cobrança", false, true},
    };
    QStringList nomes;
    for (const auto &c : casos) {
        // The billing item is on the bank system's menu.
        auto *janela = c.item ? peloMenu<TEspelhoDocFinanceiro>(c.item) : new TEspelhoDocFinanceiro(janela_(), true, true);
        ASSERT_NE(janela, nullptr) << mostrado().toStdString();
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        // isHidden() tells whether the box itself was hidden, while isVisible() would also be
        // false whenever a parent is not on screen.
        EXPECT_EQ(!janela->cbxSoNaoImpresso->isHidden(), c.registra) << c.titulo;
        EXPECT_EQ(!janela->cbxRegistrarImpressao->isHidden(), c.registra) << c.titulo;
        EXPECT_EQ(!janela->cbxEmitirParaResponsavel->isHidden(), c.responsavel) << c.titulo;
        EXPECT_FALSE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos)));
        nomes << janela->objectName();
        // Each variant is destroyed before the next opens; its object name has already been copied
        // to the list.
        delete janela;
    }
    EXPECT_EQ(nomes, (QStringList{"EspelhoDocFinanceiro", "EspelhoDocFinanceiroDeb", "EspelhoDocFinanceiroCob"}));
}

// Covers which rows reach each copy. Of the eight receivables, 7 is left out for its SITPGTO of T
// and 8 for its kind, Bolsa. Number 4, with Q, and number 5, with a null SITPGTO, stay in.
TEST_F(EspelhoDocFinanceiro, CadaLadoListaSeusTiposENuncaOsTransferidos)
{
    abrir();
    auto *receber = peloMenu<TEspelhoDocFinanceiro>("MovContasAReceberEspelhos");
    ASSERT_NE(receber, nullptr) << mostrado().toStdString();
    EXPECT_EQ(Listados(*receber, QStringLiteral("NOMECAD")),
              (QStringList{QString::fromUtf8("1:Olaria d'Ávila"), QString::fromUtf8("2:Olaria d'Ávila"), QString::fromUtf8("3:Olaria d'Ávila"),
                           QString::fromUtf8("4:Olaria d'Ávila"), QString::fromUtf8("5:Olaria d'Ávila"), QString::fromUtf8("6:Olaria d'Ávila")}));
    EXPECT_EQ(Listados(*receber, QStringLiteral("NUMAGENCIA")).first(), QStringLiteral("1:1234-5"));
    EXPECT_EQ(Listados(*receber, QStringLiteral("CONTA")).first(), QStringLiteral("1:12345-67"));
    // Receivable 3 is the one listed row marked J, so it alone disappears: six rows become five.
    receber->cbxSoNaoImpresso->setChecked(true);
    EXPECT_EQ(Listados(*receber, QStringLiteral("CODDOC")),
              (QStringList{"1:DP", "2:DP", "4:DP", "5:DP", "6:DP"}));
    delete receber;

    auto *pagar = peloMenu<TEspelhoDocFinanceiro>("MovContasAPagarEspelhos");
    ASSERT_NE(pagar, nullptr) << mostrado().toStdString();
    // Payable 3 is missing because service invoices are not among the kinds this side lists,
    // though the receivables copy does list them.
    EXPECT_EQ(Listados(*pagar, QStringLiteral("NOMECAD")),
              (QStringList{QString::fromUtf8("1:Olaria d'Ávila"), QString::fromUtf8("2:Olaria d'Ávila"), QString::fromUtf8("4:Olaria d'Ávila")}));
    pagar->cbxSoNaoImpresso->setChecked(true);
    EXPECT_EQ(Listados(*pagar, QStringLiteral("CODDOC")), QStringList{"1:NF"});
    delete pagar;

    // Billing goes to the customer's responsible when asked.
    auto *cobranca = new TEspelhoDocFinanceiro(janela_(), true, true);
    EXPECT_EQ(Listados(*cobranca, QStringLiteral("NOMECAD")).first(), QString::fromUtf8("1:Olaria d'Ávila"));
    cobranca->cbxEmitirParaResponsavel->setChecked(true);
    EXPECT_EQ(Listados(*cobranca, QStringLiteral("NOMECAD")).first(), QString::fromUtf8("1:Responsável Ltda"));
    delete cobranca;
}

// Reads the instalments as a detail of the current document, so the view is kept open here instead
// of using Listados, which closes it.
TEST_F(EspelhoDocFinanceiro, AsParcelasIncluemADoProprioDocumento)
{
    abrir();
    auto *janela = peloMenu<TEspelhoDocFinanceiro>("MovContasAReceberEspelhos");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    janela->TelaDeVisualizacao = janela->CriarTelaDeVisualizacao();
    janela->PrepararTelaDeVisualizacao();
    janela->AbrirDataSets();
    auto *tela = qobject_cast<TEspelhoDocFinCopia *>(janela->TelaDeVisualizacao);
    // Moving to document 1 is what makes Vencimentos hold its instalments. The walk has no other
    // stop, so document 1 must be among the listed rows.
    for (tela->Documentos.first(); tela->Documentos.fieldByName(QStringLiteral("NUMINT")).asInteger() != 1;)
        tela->Documentos.next();
    QStringList parcelas;
    for (tela->Vencimentos.first(); !tela->Vencimentos.eof(); tela->Vencimentos.next())
        parcelas << tela->Vencimentos.fieldByName(QStringLiteral("NUMDOC")).asString() + u'=' +
                        tela->Vencimentos.fieldByName(QStringLiteral("VALOR")).asString();
    // The row from DOCRECVC comes first and the document's own share, 60 under its own number 1,
    // comes after it.
    EXPECT_EQ(parcelas, (QStringList{"2=40", "1=60"}));
    janela->EncerrarTelaDeVisualizacao();
    delete janela;
}

// Follows the marks through five prints. With the box for unprinted documents ticked, the first
// four list payable 1 alone, so any other change in the mark string is an error.
TEST_F(EspelhoDocFinanceiro, CadaImpressaoMarcaSoOsSeus)
{
    abrir();
    auto *janela = peloMenu<TEspelhoDocFinanceiro>("MovContasAPagarEspelhos");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    janela->cbxSoNaoImpresso->setChecked(true);
    // Not registering, or a print that did not reach the printer, asks nothing and marks nothing.
    Imprimir(*janela, true);
    janela->cbxRegistrarImpressao->setChecked(true);
    Imprimir(*janela, false);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    EXPECT_EQ(marcados(QStringLiteral("DOCPAG"), 4), QStringLiteral("I,-,I,J"));
    // The presenter answers the question in place of an operator; the reply is set again before
    // each print that is expected to ask.
    presenter.answers = {ui::ModalResult::No};
    Imprimir(*janela, true);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Registrar a impressão dos documentos ?"))) << mostrado().toStdString();
    EXPECT_EQ(marcados(QStringLiteral("DOCPAG"), 4), QStringLiteral("I,-,I,J"));
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(*janela, true);
    EXPECT_EQ(marcados(QStringLiteral("DOCPAG"), 4), QStringLiteral("J,-,I,J"));
    // The next print lists the newly marked to print only; the receivables stay as they were.
    executar(QStringLiteral("update DOCPAG set SITIMP = 'I' where NUMINT = 2"));
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(*janela, true);
    // Payable 1 became J in the print before and is no longer listed. Number 2 has just been set
    // to I, so it is the one marked now.
    EXPECT_EQ(marcados(QStringLiteral("DOCPAG"), 4), QStringLiteral("J,J,I,J"));
    EXPECT_EQ(marcados(QStringLiteral("DOCREC"), 8), QStringLiteral("I,I,J,I,I,I,I,I"));
    delete janela;
}


// A payable's text layout: the instalments as items, the first nine categories as numbered
// fields (the tenth is not printed), zeros where a posting is missing; nothing is marked.
TEST_F(EspelhoDocFinanceiro, TextoDaCopiaDoPagavel)
{
    abrir();
    // Creates C01 to C10 with the values 1 to 10. The padding to two digits keeps the codes in
    // text order, so the ninth is C09 with 9.00.
    for (int i = 1; i <= 10; ++i)
        executar(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (1, 'C%1', %2)").arg(i, 2, 10, QChar(u'0')).arg(i));
    executar(QStringLiteral("insert into DOCPAGVC (NUMINT, CODDOC, NUMDOC, VALOR) values (1, 'NF', 2, 40)"));
    executar(QStringLiteral("update DOCPAG set VALOR = 60 where NUMINT = 1"));
    // Leaves one payable, so the file holds a single copy and its lines can be compared by
    // position.
    executar(QStringLiteral("delete from DOCPAG where NUMINT <> 1"));
    testsupport::PastaTemporaria pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("copia.txt"));
    // The file dialog is replaced by one that returns a fixed path. The setting is shared by the
    // whole process, so the previous dialog is kept and put back after the print.
    const auto anterior = TImpressora::DefinirDialogoDoArquivo([arquivo](QWidget *) { return arquivo; });
    auto *janela = peloMenu<TEspelhoDocFinanceiro>("MovContasAPagarEspelhos");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(janela->PermiteFTO);
    // Ticked on purpose: even with registration asked for and a successful end, a text file must
    // raise no question and leave the mark at I.
    janela->cbxRegistrarImpressao->setChecked(true);
    janela->DestinoFTO = 1;
    janela->IniciarFTO();
    janela->PrepararFTO();
    // After the heading line and three settings, each entry gives row, column, expression and
    // width. A row of -1 is an item line, printed one line below the last, once for each
    // instalment.
    janela->ImpressaoFTO->DefinirModelo({QStringLiteral("* copia"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("80"),
                                         QStringLiteral("0;0;DOCFIN->CODDOC;;3"), QStringLiteral("0;5;DOCFINEV->CONTAEV1;;20"),
                                         QStringLiteral("1;0;DOCFINEV->CONTAEV9;;20"), QStringLiteral("1;25;STR(DOCFINEV->VALOREV9,14,2);;14"),
                                         QStringLiteral("2;0;STR(DOCFINCO->A02_VALOR1,15,2);;15"),
                                         QStringLiteral("-1;0;STR(DOCFINVC->VALOR,14,2);;14")});
    // The datasets are closed first, so that they open again with the filter and parameters set in
    // the steps that follow.
    janela->FecharDataSets();
    janela->PrepararTelaDeVisualizacao();
    janela->AplicarFiltroNaQueryPrincipal();
    janela->PassarParametros();
    janela->AbrirDataSets();
    janela->AntesDeImprimir();
    janela->ImprimirRegistrosFTO();
    janela->AposImprimir(true);
    janela->FecharDataSets();
    janela->FinalizarImpressaoFTO();
    TImpressora::DefinirDialogoDoArquivo(anterior);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList linhas = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
    for (QString &l : linhas)
        l = l.trimmed();
    ASSERT_GE(linhas.size(), 5);
    // Rows 0 and 1 hold the fixed fields and row 2 the accounting value, 0.00 as there is no
    // posting. The instalments then follow at rows 3 and 4, the 40 from DOCPAGVC before the
    // document's own 60.
    EXPECT_EQ(linhas.mid(0, 5), (QStringList{"NF   C01", "C09                                9.00", "0.00", "40.00", "60.00"}))
        << linhas.join(u'|').toStdString();
    EXPECT_FALSE(linhas.join(u'|').contains(QStringLiteral("C10")));
    EXPECT_EQ(marcados(QStringLiteral("DOCPAG"), 1), QStringLiteral("I"));
    delete janela;
}

}
