// The issuing window in each of its modes: the caption, options and numbering controls the mode
// fixes, the documents its data form lists, and the numbers a numbered print writes.
#include "Sf/impressao/EspelhoDocServico.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impressao/OfertaDeImpressao.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/Impressora.h"
#include "platform/db/Field.h"
#include "platform/report/Printing.h"
#include "platform/report/TextExporter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace espelhodocservico_teste {

// The length after trimming decides the result: 14 digits give a CNPJ, 11 give a CPF, and other
// lengths give an empty text. Each formatter returns empty for the other's number, so a layout can
// print both fields side by side and one of them stays blank.
TEST(MascarasDoDocumento, CNPJECPF)
{
    const struct {
        const char *texto, *cnpj, *cpf;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95", ""},
        {" 12345678901 ", "", "123.456.789-01"},
        {"1234567890", "", ""},
        {"", "", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(sf::CNPJComMascara(QString::fromLatin1(c.texto)), QString::fromLatin1(c.cnpj)) << c.texto;
        EXPECT_EQ(sf::CPFComMascara(QString::fromLatin1(c.texto)), QString::fromLatin1(c.cpf)) << c.texto;
    }
}

// Seeds five receivables and four payables that the tests address by NUMINT, and runs the window's
// print steps directly. The documents mix missing, zero and real numbers, which is what separates
// the issuing modes from the reprints and shows which documents a numbered print may write to.
class EspelhoDocServico : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        // The numbering options are process-wide, not part of the window, so they are reset both
        // here and in TearDown; otherwise a value left by one test would reach the next.
        DefinirOpcoesDaNumeracao(false, false);
        // The 14 digits matter: the text layouts below expect them as 12.345.678/0001-95 and
        // expect the CPF field to be blank.
        executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CGCCPF, Inativo) VALUES (10, 'Olaria d''Ávila', '12345678000195', 'N')"));
        executar(QStringLiteral("INSERT INTO CLIENTE (CLIENTE) VALUES (10)"));
        // Registration 10 is both customer and supplier, so receivable and payable modes are
        // expected to print the same name and CNPJ.
        executar(QStringLiteral("INSERT INTO FORNEC (FORNECEDOR) VALUES (10)"));
        // Receivables: three service invoices (the second numbered), two sales (one numbered).
        for (const char *linha : {"'Nota de serviço', NULL", "'Nota de serviço', 7", "'Nota de serviço', 0", "'Venda', NULL", "'Venda', 40"})
            executar(QString::fromUtf8("insert into DOCREC (Tipo, NUMDOC, CLIENTE, CODDOC, SERDOC, VALORLCTO, IRRF) values (%1, 10, 'NS', '1', 100, 0)")
                         .arg(QString::fromUtf8(linha)));
        // Payables: two RPAs, an entry invoice and a common payable.
        for (const char *linha : {"'RPA', NULL", "'RPA', NULL", "'Entrada', NULL", "'Comum', NULL"})
            executar(QString::fromUtf8("insert into DOCPAG (Tipo, NUMDOC, FORNECEDOR, CODDOC, SERDOC, VALORLCTO) values (%1, 10, 'RP', '1', 50)")
                         .arg(QString::fromUtf8(linha)));
        RegistrarSf();
    }
    void TearDown() override
    {
        DefinirOpcoesDaNumeracao(false, false);
        JanelaConectada::TearDown();
    }
    TMenuPrincipalSF *janela_() const { return janela.get(); }
    // Returns the numbers of documents 1 to ate in NUMINT order. A null is shown as -1 to keep it
    // apart from a stored 0; both count as unnumbered when printing, but a test must see which of
    // them was changed.
    QString numeros(const QString &tabela, int ate) const
    {
        QStringList n;
        for (int i = 1; i <= ate; ++i)
            n << valor(QStringLiteral("select coalesce(cast(NUMDOC as int), -1) from %1 where NUMINT = %2").arg(tabela).arg(i)).toString();
        return n.join(u',');
    }
    // Runs one print from creating the view to closing it. Parameters are passed after the view is
    // prepared and before the datasets open, since the queries read them on opening. The ok
    // argument is the outcome reported to AposImprimir, which asks and writes the numbers.
    static void Imprimir(TEspelhoDocServico &janela, bool ok)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        // Numbers go out in the order the report reaches the documents, so it has to run before
        // AposImprimir.
        janela.TelaDeVisualizacao->Preparar();
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
    }
    // Lists what the current mode would print as "NUMINT:name", sorted. It stops before the print
    // hooks, so it asks nothing and writes nothing.
    static QStringList Listados(TEspelhoDocServico &janela)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        auto *tela = qobject_cast<TEspelhoDocEmitido *>(janela.TelaDeVisualizacao);
        QStringList linhas;
        // The label-per-customer form has no NUMINT column. findField returns null there and the
        // row gets "-", where fieldByName would fail on the missing field.
        for (tela->Documentos.first(); !tela->Documentos.eof(); tela->Documentos.next())
            linhas << (tela->Documentos.findField(QStringLiteral("NUMINT")) ? tela->Documentos.fieldByName(QStringLiteral("NUMINT")).asString()
                                                                             : QStringLiteral("-")) +
                          u':' +
                          tela->Documentos.fieldByName(QStringLiteral("Nome do Cliente")).asString();
        janela.EncerrarTelaDeVisualizacao();
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    }
};

// Opens modes 0 to 16 and compares what each one fixes in the window. A new mode needs a row here
// with its caption, object name and numbering controls.
TEST_F(EspelhoDocServico, CadaModoPeloSeuItem)
{
    abrir();
    const struct {
        const char *item;
        int modo;
        const char *titulo, *nome;
        // numera tells whether the mode offers numbering at all, and registro whether it also
        // offers the first entry-register number, which is so just for modes 0 and 16.
        bool numera, registro;
    } casos[] = {
        {"MovimentoNotaServico", 0, "Emissão de nota de serviço", "EspelhoDocServico", true, true},
        {"imEmissaoNotasPagar", 1, "Emissão de RPA", "EspelhoDocServicoRPA", true, false},
        {"immCobrancaServEmi", 2, "Emissão de cobrança para nota de vencimento único", "EspelhoDocServicoCobranca", false, false},
        {"immCobrancaServEti", 3, "Etiqueta para cobrança", "EspelhoDocServicoEtiqueta", false, false},
        {"immCobrancaServEtiCli", 4, "Etiqueta para cobrança por cliente", "EspelhoDocServicoEtqCli", false, false},
        {"immEmissaoNotaFiscalEE", 5, "Emissão de nota de saída de produto", "EspelhoDocServicoNP", true, false},
        {"immEmissaoNotaFiscalEntrada", 6, "Emissão de nota de entrada de produto", "EspelhoDocServicoNPE", true, false},
        {"imnVendaReimpressao", 7, "Reimpressão de nota de saída de produto", "EspelhoDocServicoNPReImp", false, false},
        {"imnEntradaReimpressao", 8, "Reimpressão de nota de entrada de produto", "EspelhoDocServicoNPEReImp", false, false},
        {"immEmissaodeconhecimentodetransporte", 9, "Emissão de conhecimento de transporte", "EspelhoDocServicoCT", true, false},
        {"immEmissaoEspelhoSaidaParaConsumo", 10, "Emissão de espelho de saída para consumo", "EspelhoDocServicoConsumo", false, false},
        {"imnEmissaoNotaTransferencia", 11, "Emissão de nota de transferência", "EspelhoDocServicoTRF", true, false},
        {"imnTransferenciaReimpressao", 12, "Reimpressão de nota de transferência", "EspelhoDocServicoTRFReImp", false, false},
        {"imEmissaoCobrancaNumerada", 13, "Emissão de cobrança numerada", "EspelhoDocServicoCobranca", true, false},
        {"imnEmissaoNotaRetornodeVenda", 14, "Emissão de nota de retorno de venda", "EspelhoDocServicoRetornoVenda", true, false},
        {"immBolsaEmissao", 15, "Emissão de comprovante de pagamento de bolsa", "EspelhoDocServicoBolsa", true, false},
        {"immEmissaoNotaFiscalFTSV", 16, "Emissão de nota de venda de produto e serviço", "EspelhoDocServicoNPS", true, true},
    };
    for (const auto &c : casos) {
        TEspelhoDocServico *janela = nullptr;
        // The menu is asked first, so that a mode with an item on this menu is tested through that
        // item and its wiring. The rest are built with the mode number directly.
        if (janela_()->ObterItemDoMenuPrincipal(QString::fromLatin1(c.item)))
            janela = peloMenu<TEspelhoDocServico>(c.item);
        else // items of other systems' menus
            janela = new TEspelhoDocServico(janela_(), c.modo);
        ASSERT_NE(janela, nullptr) << c.item << mostrado().toStdString();
        EXPECT_EQ(janela->Modo, c.modo) << c.item;
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo)) << c.item;
        // Modes 2 and 13 share the object name EspelhoDocServicoCobranca. This is intended: a
        // later test relies on both reading the same saved options.
        EXPECT_EQ(janela->objectName(), QString::fromLatin1(c.nome)) << c.item;
        EXPECT_EQ(!janela->cbxRegistro->isHidden(), c.numera) << c.item;
        EXPECT_EQ(!janela->edtPriReg->isHidden(), c.registro) << c.item;
        // The field list behind the options page must already be open once the window is built.
        EXPECT_TRUE(janela->Campos.isActive()) << c.item;
        // Every mode's data form lists its documents on a real database.
        EXPECT_NO_THROW(Listados(*janela)) << c.item;
        delete janela;
    }
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
}

// Pins down which seeded documents each mode selects. Modes 1 and 6 read payables, so their ids
// belong to a different table from those of modes 0, 5 and 7: the "3" of mode 6 is the entry
// invoice, not the third service invoice.
TEST_F(EspelhoDocServico, ListasDosModos)
{
    abrir();
    const struct {
        int modo;
        QStringList linhas;
    } casos[] = {
        {0, {QString::fromUtf8("1:Olaria d'Ávila"), QString::fromUtf8("2:Olaria d'Ávila"), QString::fromUtf8("3:Olaria d'Ávila")}},
        {5, {QString::fromUtf8("4:Olaria d'Ávila"), QString::fromUtf8("5:Olaria d'Ávila")}},
        // Reprints list only what has a number; entries print the supplier.
        {7, {QString::fromUtf8("5:Olaria d'Ávila")}},
        {6, {QString::fromUtf8("3:Olaria d'Ávila")}},
        {1, {QString::fromUtf8("1:Olaria d'Ávila"), QString::fromUtf8("2:Olaria d'Ávila")}},
        {4, {QString::fromUtf8("-:Olaria d'Ávila")}}, // one label per customer
    };
    for (const auto &c : casos) {
        // The window is new for each case and numbering is left unticked, which is why mode 5
        // lists sale 5 as well, although it already has number 40.
        TEspelhoDocServico janela(janela_(), c.modo);
        const QStringList listados = Listados(janela);
        EXPECT_EQ(listados, c.linhas) << c.modo;
    }
}

// While numbering is on, a print must end on paper, so preview is disabled and export is cleared.
// Unticking it disables the numbering group again.
TEST_F(EspelhoDocServico, NumerarDesligaAVisualizacaoEAExportacao)
{
    abrir();
    TEspelhoDocServico janela(janela_(), 0);
    // Export is ticked first so that the test can see numbering clear it; an unticked box would
    // pass without proving anything.
    janela.cbxExportar->setChecked(true);
    janela.cbxRegistro->setChecked(true);
    EXPECT_TRUE(janela.gbxRegistro->isEnabled());
    EXPECT_FALSE(janela.btnVisualizar->isEnabled());
    EXPECT_FALSE(janela.cbxExportar->isChecked());
    janela.cbxRegistro->setChecked(false);
    EXPECT_FALSE(janela.gbxRegistro->isEnabled());
}

// Takes one window through a failed print, a No, a Yes and a repeat, checking after the refusals
// and after the Yes both the stored numbers and the next number shown.
TEST_F(EspelhoDocServico, ImpressaoNumeradaGravaSoNoSim)
{
    abrir();
    TEspelhoDocServico janela(janela_(), 0);
    janela.cbxRegistro->setChecked(true);
    // Starting at 20 keeps the new numbers away from the existing 7 and 40.
    janela.edtPriNota->setValue(20);
    // A print that did not reach the printer, or No, writes nothing.
    Imprimir(janela, false);
    presenter.answers = {ui::ModalResult::No};
    Imprimir(janela, true);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Registrar a numeração dos documentos impressos ?"))) << mostrado().toStdString();
    // Neither the failed print nor the No may use up a number: the table is as seeded and the next
    // number is still 20.
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("-1,7,0,-1,40"));
    EXPECT_EQ(janela.edtPriNota->value(), 20);
    // Yes numbers the two without a number, in the order the report reached them, and keeps the next.
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(janela, true);
    // Invoice 1 had a null and takes 20. Invoice 2 keeps its 7 without using up a number, and
    // invoice 3, with a stored 0, takes 21. Sale 4 is also unnumbered but belongs to another mode,
    // so it stays at -1.
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("20,7,21,-1,40"));
    EXPECT_EQ(valor(QStringLiteral("select RegistroDeEntrada from DOCREC where NUMINT = 1")).toString(), QStringLiteral("1"));
    EXPECT_EQ(janela.edtPriNota->value(), 22);
    // The entry register runs beside the note number with its own counter: invoice 1 got 1, and
    // two documents numbered bring the next value to 3.
    EXPECT_EQ(janela.edtPriReg->value(), 3);
    // Nothing is left to number: a further print asks nothing.
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(janela, true);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("20,7,21,-1,40"));
}

// In mode 5 the number comes from the company's counter in PARFN instead of the operator. The
// counter is shared between workstations, so the value shown when the window opened may be out of
// date by the time of the print.
TEST_F(EspelhoDocServico, NotaDeVendaContinuaASequenciaDaEmpresa)
{
    abrir();
    // The updates below need a row to act on; on an empty table they would change nothing and
    // raise no error.
    if (valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
        executar(QStringLiteral("insert into PARFN default values"));
    executar(QStringLiteral("update PARFN set NumeroNotaFiscal = 300, GravarNumeracaoNFPorEstacao = 'N'"));
    // The parameters are kept open in the data module, so they must be read again before the
    // window is built, or it would not show 300.
    ModuloDados->ReabrirParametrosEmpresa();
    TEspelhoDocServico janela(janela_(), 5);
    EXPECT_EQ(janela.edtPriNota->value(), 300);
    // The field is locked because the number belongs to the company's sequence and is not the
    // operator's to choose.
    EXPECT_FALSE(janela.edtPriNota->isEnabled());
    janela.cbxRegistro->setChecked(true);
    // Another workstation moved the sequence meanwhile: the print takes the counter as it is now.
    executar(QStringLiteral("update PARFN set NumeroNotaFiscal = 310"));
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(janela, true);
    // Sale 4 gets 310, the counter at the time of printing, and not the 300 still on screen. Sale
    // 5 keeps 40. One number was used, so both the counter and the field move on to 311.
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("-1,7,0,310,40"));
    EXPECT_EQ(valor(QStringLiteral("select NumeroNotaFiscal from PARFN")).toInt(), 311);
    EXPECT_EQ(janela.edtPriNota->value(), 311);
}


// The text layout of a service invoice: the ISS of its one rate in slot 1 and zeros after it,
// the customer's CNPJ with its mask, the items and their total; nothing numbered on a file.
TEST_F(EspelhoDocServico, TextoDaNotaDeServico)
{
    abrir();
    executar(QStringLiteral("insert into REF (Numref, Ident, Unidade, Tipo, iss) values (101, 'Pintura', 'UN', 'S', 5)"));
    // The two items have different quantities and tax so that the totals show how each is built:
    // some are multiplied by the quantity and one is not.
    executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (1, 101, 2, 150.555, 7.5)"));
    executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (1, 101, 1, 99.99, 5)"));
    // With one invoice left, the line positions in the file are those of a single document.
    executar(QStringLiteral("delete from DOCREC where NUMINT <> 1"));
    testsupport::PastaTemporaria pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("nota.txt"));
    const auto anterior = TImpressora::DefinirDialogoDoArquivo([arquivo](QWidget *) { return arquivo; });
    TEspelhoDocServico janela(janela_(), 0);
    // Numbering is ticked to show that output to a file ignores it; the invoice must still be
    // without a number at the end.
    janela.cbxRegistro->setChecked(true);
    janela.DestinoFTO = 1;
    janela.IniciarFTO();
    janela.PrepararFTO();
    // Each field line gives row, column, expression and width. The item line has row -4, so every
    // item goes four lines below the previous one, while the total is fixed at row 10.
    janela.ImpressaoFTO->DefinirModelo({QStringLiteral("* nota"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("80"),
                                        QStringLiteral("0;0;STR(M->DOC_NUMERO,8);;8"), QStringLiteral("0;10;M->CNPJ;;18"),
                                        QStringLiteral("1;0;STR(M->BASEISS1,14,2);;14"), QStringLiteral("1;15;STR(M->ALIQISS1,14,2);;14"),
                                        QStringLiteral("1;30;STR(M->VALISS1,14,2);;14"), QStringLiteral("2;0;STR(M->BASEISS2,14,2);;14"),
                                        QStringLiteral("2;30;STR(M->VALISS3,14,2);;14"), QStringLiteral("3;0;STR(M->VALISSTOTA,14,2);;14"),
                                        QStringLiteral("-4;0;STR(ITEM->NUMREF,10);;10"), QStringLiteral("10;0;STR(M->VALTOTIT,14,2);;14")});
    // Same steps as a real text print: close, prepare, filter, pass parameters, open, then write
    // the records. Filter and parameters have to be in place before the datasets open.
    janela.FecharDataSets();
    janela.PrepararTelaDeVisualizacao();
    janela.AplicarFiltroNaQueryPrincipal();
    janela.PassarParametros();
    janela.AbrirDataSets();
    janela.ImprimirRegistrosFTO();
    janela.FecharDataSets();
    janela.FinalizarImpressaoFTO();
    TImpressora::DefinirDialogoDoArquivo(anterior);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    // STR aligns numbers to the right within their width, so each line is trimmed before
    // comparing; the spaces between fields remain and are checked.
    QStringList linhas = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
    for (QString &l : linhas)
        l = l.trimmed();
    ASSERT_GE(linhas.size(), 12);
    // Head, the items each four lines below the last, the foot at its fixed line.
    EXPECT_EQ(linhas.mid(0, 12),
              (QStringList{QStringLiteral("0  12.345.678/0001-95"), QStringLiteral("401.10           5.00          20.00"),
                           QStringLiteral("0.00                          0.00"), QStringLiteral("20.00"), QString(), QString(), QString(),
                           QStringLiteral("101"), QString(), QString(), QStringLiteral("250.55"), QStringLiteral("101")}))
        << linhas.join(u'|').toStdString();
    // A file is no print: the invoice keeps no number.
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 1), QStringLiteral("-1"));
}


// The text layouts of the other modes, one golden text each: the number of each document the
// mode lists (its own where it has one), its party's CNPJ under its mask, the items' total in
// the modes with items and the ISS slots where the mode has them; a text print, even with
// "Numerar notas" ticked, numbers nothing and marks nothing printed.
TEST_F(EspelhoDocServico, TextoDeCadaModo)
{
    abrir();
    executar(QStringLiteral("insert into REF (Numref, Ident, Unidade, Tipo, iss) values (101, 'Pintura', 'UN', 'S', 5)"));
    // The quantities differ from 1 on purpose. The item total adds unit values, so sale 4 must
    // print 12.50 and not 25.00.
    executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (4, 101, 2, 12.5, 0), (5, 101, 1, 7.25, 0)"));
    // RPA 1 gets an item and RPA 2 does not, so that one print covers both a filled receipt and an
    // empty one.
    executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (1, 101, 1, 30, 5), (3, 101, 3, 4.5, 0)"));
    const QString comItens = QStringLiteral("0"), simples = QStringLiteral("1");
    // Builds the layout from the parts a mode supports, so that no field is asked of a mode that
    // lacks it. The first argument becomes the second line of the model; the flags add the
    // document number, the item line with its total, and the ISS slots.
    const auto modelo = [](const QString &primeiro, bool numero, bool itens, bool iss) {
        QStringList m{QStringLiteral("* modo"), primeiro, QStringLiteral("0"), QStringLiteral("60")};
        if (numero)
            m << QStringLiteral("0;0;STR(M->DOC_NUMERO,8);;8");
        // Both party fields are in every layout. The seeded party has a CNPJ, so the CPF field
        // prints blank and vanishes when the line is trimmed.
        m << QStringLiteral("0;10;M->CNPJ;;18") << QStringLiteral("0;30;M->CPF;;14");
        if (iss)
            m << QStringLiteral("1;0;STR(M->BASEISS1,8,2);;8") << QStringLiteral("1;10;STR(M->VALISS1,8,2);;8")
              << QStringLiteral("1;20;STR(M->BASEISS2,8,2);;8") << QStringLiteral("1;30;STR(M->VALISSTOTA,8,2);;8");
        if (itens)
            m << QStringLiteral("-1;0;STR(ITEM->NUMREF,8);;8") << QStringLiteral("3;0;STR(M->VALTOTIT,8,2);;8");
        return m;
    };
    const struct {
        int modo;
        QStringList modelo;
        const char *texto;
    } casos[] = {
        // the RPA with one ISS rate in slot 1 and zeros after it, the one without items
        {1, modelo(comItens, true, true, true), "0  12.345.678/0001-95|30.00      5.00      0.00      5.00|101|30.00|"
                                                "0  12.345.678/0001-95|0.00      0.00      0.00      0.00|0.00"},
        {2, modelo(simples, true, false, false), "0  12.345.678/0001-95|7  12.345.678/0001-95|0  12.345.678/0001-95"},
        {4, modelo(simples, false, false, false), "12.345.678/0001-95"},
        // numbering ticked, the sale without a number; the reprint the numbered one
        {5, modelo(comItens, true, true, false), "0  12.345.678/0001-95|101|12.50"},
        {6, modelo(comItens, true, true, false), "0  12.345.678/0001-95|101|4.50"},
        {7, modelo(comItens, true, true, false), "40  12.345.678/0001-95|101|7.25"},
    };
    testsupport::PastaTemporaria pasta;
    // The cases share one database, so a number or mark written by one mode would also spoil the
    // results of those after it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        const QString arquivo = pasta.caminho(QStringLiteral("modo%1.txt").arg(c.modo));
        const auto anterior = TImpressora::DefinirDialogoDoArquivo([arquivo](QWidget *) { return arquivo; });
        TEspelhoDocServico janela(janela_(), c.modo);
        // The box is ticked wherever the mode offers it. This also narrows the list to documents
        // without a number, which is why mode 5 prints sale 4 and not sale 5.
        if (!janela.cbxRegistro->isHidden())
            janela.cbxRegistro->setChecked(true);
        janela.DestinoFTO = 1;
        janela.IniciarFTO();
        janela.PrepararFTO();
        janela.ImpressaoFTO->DefinirModelo(c.modelo);
        janela.FecharDataSets();
        janela.PrepararTelaDeVisualizacao();
        janela.AplicarFiltroNaQueryPrincipal();
        janela.PassarParametros();
        janela.AbrirDataSets();
        janela.ImprimirRegistrosFTO();
        janela.FecharDataSets();
        janela.FinalizarImpressaoFTO();
        // Put back inside the loop, before the file is checked, so that a failed assertion does
        // not leave the replaced dialog behind.
        TImpressora::DefinirDialogoDoArquivo(anterior);
        EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
        presenter.shown.clear();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        QStringList linhas = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
        for (QString &l : linhas)
            l = l.trimmed();
        // Blank lines are dropped, so these cases check the content and order of the lines but not
        // the vertical spacing.
        linhas.removeAll(QString());
        EXPECT_EQ(linhas.join(u'|'), QString::fromUtf8(c.texto));
        EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("-1,7,0,-1,40"));
        EXPECT_EQ(numeros(QStringLiteral("DOCPAG"), 4), QStringLiteral("-1,-1,-1,-1"));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCREC where SITIMP is not null")).toInt(), 0);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where SITIMP is not null")).toInt(), 0);
    }
}

// The text layouts of the modes the other documents print: labels and numbered billing of the
// service invoices, the entry reprint, the transport document, the consumption output, the
// transfer and its reprint, the sale return, the scholarship receipt and the sale of goods and
// services, each its golden text over documents of its own; none numbers or marks anything.
TEST_F(EspelhoDocServico, TextoDosOutrosModos)
{
    abrir();
    // The seeded documents are removed so that each mode finds just the ones made for it below.
    executar(QStringLiteral("delete from DOCREC"));
    executar(QStringLiteral("delete from DOCPAG"));
    executar(QStringLiteral("insert into REF (Numref, Ident, Unidade, Tipo, iss) values (101, 'Pintura', 'UN', 'S', 5), (102, 'Tinta', 'UN', 'G', 0)"));
    // Inserts a receivable and returns its NUMINT, read back as the highest in the table. The
    // number is passed as SQL text, so "NULL" gives a document without a number.
    const auto docrec = [this](const char *tipo, const char *numero) {
        executar(QString::fromUtf8("insert into DOCREC (Tipo, NUMDOC, CLIENTE, CODDOC, SERDOC, VALORLCTO, IRRF) values ('%1', %2, 10, 'NS', '1', 100, 0)")
                     .arg(QString::fromUtf8(tipo), QString::fromLatin1(numero)));
        return valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    };
    const auto docpag = [this](const char *tipo, const char *numero) {
        executar(QString::fromUtf8("insert into DOCPAG (Tipo, NUMDOC, FORNECEDOR, CODDOC, SERDOC, VALORLCTO) values ('%1', %2, 10, 'RP', '1', 50)")
                     .arg(QString::fromUtf8(tipo), QString::fromLatin1(numero)));
        return valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    };
    // Adds one item line without ISS to a receivable. Inside this lambda the name valor is the
    // item's value and not the fixture's query method.
    const auto itemrec = [this](int numint, int numref, double qtde, double valor) {
        const QString sql = QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (%1, %2, %3, %4, 0)").arg(numint).arg(numref).arg(qtde).arg(valor);
        executar(sql);
    };
    docrec("Nota de serviço", "12");
    docrec("Nota de serviço", "NULL");
    itemrec(docrec("Conhecimento de transporte", "NULL"), 102, 1, 80);
    itemrec(docrec("Saída", "NULL"), 102, 4, 2.5);
    itemrec(docrec("Transferência", "NULL"), 102, 3, 11);
    // One transfer has no number and the other has 41, so the issuing mode and its reprint must
    // each pick a different one.
    itemrec(docrec("Transferência", "41"), 102, 2, 6.5);
    itemrec(docrec("Retorno de venda", "NULL"), 102, 1, 19.9);
    // This sale has one item of goods and one of service; mode 16 must show 102 with 15.00 and
    // leave the service's 30 out of both the lines and the total.
    const int nps = docrec("Venda e Serviço", "NULL");
    itemrec(nps, 102, 2, 15);
    itemrec(nps, 101, 1, 30);
    const int entrada = docpag("Entrada", "55");
    executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (%1, 102, 5, 3, 0)").arg(entrada));
    // The scholarship receipt is a payable, so mode 15 prints the supplier's CNPJ.
    docpag("BolsaComIRRF", "NULL");
    // Taken before any print: six of the eight receivables have no number. Comparing with it after
    // each mode shows that none was numbered, whichever document it would have been.
    const QString antesRec = valor(QStringLiteral("select count(*) from DOCREC where NUMDOC is null")).toString();
    const QString comItens = QStringLiteral("0"), simples = QStringLiteral("1");
    // Same idea as the layout of the previous test, but the number is always asked for and there
    // are no ISS slots.
    const auto modelo = [](const QString &primeiro, bool itens) {
        QStringList m{QStringLiteral("* modo"), primeiro, QStringLiteral("0"), QStringLiteral("60"), QStringLiteral("0;0;STR(M->DOC_NUMERO,8);;8"),
                      QStringLiteral("0;10;M->CNPJ;;18"), QStringLiteral("0;30;M->CPF;;14")};
        if (itens)
            m << QStringLiteral("-1;0;STR(ITEM->NUMREF,8);;8") << QStringLiteral("3;0;STR(M->VALTOTIT,8,2);;8");
        return m;
    };
    // Mode 3 prints both service invoices, while mode 13 prints the unnumbered one alone, because
    // its numbering box is ticked in the loop. The transport document has an item, but its layout
    // asks for none.
    const struct {
        int modo;
        QStringList modelo;
        const char *texto;
    } casos[] = {
        // every service invoice gets its label, numbered or not
        {3, modelo(simples, false), "12  12.345.678/0001-95|0  12.345.678/0001-95"},
        // the entry reprint: only the numbered entry, under its own number
        {8, modelo(comItens, true), "55  12.345.678/0001-95|102|3.00"},
        // the transport document: its payer's CNPJ
        {9, modelo(simples, false), "0  12.345.678/0001-95"},
        {10, modelo(comItens, true), "0  12.345.678/0001-95|102|2.50"},
        // the transfer without a number; its reprint the numbered one
        {11, modelo(comItens, true), "0  12.345.678/0001-95|102|11.00"},
        {12, modelo(comItens, true), "41  12.345.678/0001-95|102|6.50"},
        // numbered billing ticked: the invoice still without a number
        {13, modelo(simples, false), "0  12.345.678/0001-95"},
        {14, modelo(comItens, true), "0  12.345.678/0001-95|102|19.90"},
        {15, modelo(simples, false), "0  12.345.678/0001-95"},
        // goods and services: the item lines and their total are the goods'
        {16, modelo(comItens, true), "0  12.345.678/0001-95|102|15.00"},
    };
    testsupport::PastaTemporaria pasta;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        const QString arquivo = pasta.caminho(QStringLiteral("outro%1.txt").arg(c.modo));
        const auto anterior = TImpressora::DefinirDialogoDoArquivo([arquivo](QWidget *) { return arquivo; });
        TEspelhoDocServico janela(janela_(), c.modo);
        // Modes that never number keep the box hidden, and ticking it there would test a state the
        // operator cannot reach.
        if (!janela.cbxRegistro->isHidden())
            janela.cbxRegistro->setChecked(true);
        janela.DestinoFTO = 1;
        janela.IniciarFTO();
        janela.PrepararFTO();
        janela.ImpressaoFTO->DefinirModelo(c.modelo);
        janela.FecharDataSets();
        janela.PrepararTelaDeVisualizacao();
        janela.AplicarFiltroNaQueryPrincipal();
        janela.PassarParametros();
        janela.AbrirDataSets();
        janela.ImprimirRegistrosFTO();
        janela.FecharDataSets();
        janela.FinalizarImpressaoFTO();
        TImpressora::DefinirDialogoDoArquivo(anterior);
        EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
        presenter.shown.clear();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        QStringList linhas = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
        for (QString &l : linhas)
            l = l.trimmed();
        linhas.removeAll(QString());
        EXPECT_EQ(linhas.join(u'|'), QString::fromUtf8(c.texto));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCREC where NUMDOC is null")).toString(), antesRec);
        // The one payable without a number is the scholarship receipt; the entry was created with
        // 55.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where NUMDOC is null")).toInt(), 1);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCREC where SITIMP is not null")).toInt(), 0);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where SITIMP is not null")).toInt(), 0);
    }
}

// Each transport document the report reaches names its linked fiscal documents, none for none.
TEST_F(EspelhoDocServico, ConhecimentoNomeiaSuasNotasVinculadas)
{
    abrir();
    // The two documents follow the five seeded receivables, so they become 6 and 7, the ids used
    // below.
    executar(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC) values ('Conhecimento de transporte', 10, 'CT')"));
    executar(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC) values ('Conhecimento de transporte', 10, 'CT')"));
    // Number 12 is inserted before 11, so the expected "11;12" shows that the list is ordered by
    // number and not by insertion.
    executar(QStringLiteral("insert into docori (NUMINT, CODDOC, NUMDOC, SERDOC) values (6, 'NF', 12, '1'), (6, 'NF', 11, '1')"));
    TEspelhoDocVenCT forma;
    forma.Documentos.open();
    QStringList vistos;
    // The report variable is filled as the form moves to each record, so it is read inside the
    // walk. Document 7 must give an empty text, which proves that the value of document 6 is not
    // carried over.
    for (forma.Documentos.first(); !forma.Documentos.eof(); forma.Documentos.next())
        vistos << forma.Documentos.fieldByName(QStringLiteral("NUMINT")).asString() + u'=' +
                      forma.Relatorio.variables().find(QStringLiteral("DocumentosVinculados"))->value.toString();
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, (QStringList{"6=11;12", "7="}));
}


// The RPA's data form: its linked payables by kind, the worker's registration and INSS number,
// and each detail of the current receipt, the transport documents it pays with their vehicles.
TEST_F(EspelhoDocServico, FormaDoRPAComSeusDetalhes)
{
    abrir();
    // The INSS number is text with a dot; it must come out as typed.
    executar(QString::fromUtf8("insert into \"Autônomo\" (numcad, INSS) values (10, '123.456')"));
    executar(QString::fromUtf8("insert into \"Veículo\" (\"Veículo\", Placa, UFPlaca, \"Proprietário\") values (1, 'ABC1D23', 'MG', 10)"));
    executar(QString::fromUtf8("update DOCPAG set \"Veículo\" = 1, OBSERVACAO = 'Frete de março' where NUMINT = 1"));
    // The taxes of a receipt are payables of their own, tied to it by DespesaPag. Receipt 1 gets
    // an ISS of 2.5 and an INSS of 11, and receipt 2 an INSS of 99, so a mix-up between receipts
    // would show in the amounts.
    executar(QString::fromUtf8("insert into DOCPAG (Tipo, DespesaPag, VALORLCTO, DATAVENC) values "
                               "('ISS', 1, 2.5, '2026-04-10'), ('INSSRPA', 1, 11, '2026-04-20'), ('INSSRPA', 2, 99, '2026-04-20')"));
    executar(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.1', 'Fretes')"));
    executar(QString::fromUtf8("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (1, '3.1', 50)"));
    executar(QString::fromUtf8("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR) values (1, '2026-04-30', 50)"));
    // The transport document is a receivable that points to the receipt through NumintRPA. Its
    // vehicle and driver are given so that their plate and name can be read from the detail.
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CODDOC, NUMDOC, NumintRPA, \"Veículo\", CodMotorista, VALORLCTO) values "
                               "('Conhecimento de transporte', 'CT', 901, 1, 1, 10, 50)"));
    TEspelhoDocSerRPA forma;
    forma.Documentos.open();
    ASSERT_EQ(forma.Documentos.recordCount(), 2);
    // The details follow the current receipt, so it must be placed on the first one before any of
    // them is read.
    ASSERT_TRUE(forma.Documentos.locate(QStringLiteral("NUMINT"), 1));
    const auto campo = [](db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asString(); };
    EXPECT_DOUBLE_EQ(forma.Documentos.fieldByName(QStringLiteral("Valor ISS")).asFloat(), 2.5);
    EXPECT_DOUBLE_EQ(forma.Documentos.fieldByName(QStringLiteral("Valor INSS")).asFloat(), 11);
    // No payable of this kind was created, and the field is then null, not zero.
    EXPECT_TRUE(forma.Documentos.fieldByName(QStringLiteral("Valor INSS Empresa")).isNull());
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("INSS Vencimento")).asDateTime().date(), QDate(2026, 4, 20));
    EXPECT_EQ(campo(forma.Documentos, "Nome do Cliente"), QString::fromUtf8("Olaria d'Ávila"));
    EXPECT_EQ(campo(forma.Documentos, "INSS"), QStringLiteral("123.456"));
    EXPECT_EQ(forma.Documentos.fieldByName(QString::fromUtf8("Autônomo")).asInteger(), 10);
    // The form may have opened some of these already, so just the closed ones are opened.
    for (db::Dataset *d : {&forma.Vencimentos, &forma.Categorias, &forma.ConhecimentosdeTransporte, &forma.VeiculoPrincipal,
                           &forma.Observacao, &forma.VeiculoAgregado, &forma.Contabil, &forma.Itens})
        if (!d->isActive())
            d->open();
    EXPECT_EQ(forma.Vencimentos.recordCount(), 1);
    EXPECT_EQ(campo(forma.Categorias, "DESCEVENTO"), QStringLiteral("Fretes"));
    ASSERT_EQ(forma.ConhecimentosdeTransporte.recordCount(), 1);
    EXPECT_EQ(campo(forma.ConhecimentosdeTransporte, "Número"), QStringLiteral("901"));
    EXPECT_EQ(campo(forma.ConhecimentosdeTransporte, "Nome do motorista"), QString::fromUtf8("Olaria d'Ávila"));
    EXPECT_EQ(campo(forma.ConhecimentosdeTransporte, "Placa do veículo principal"), QStringLiteral("ABC1D23"));
    EXPECT_EQ(campo(forma.VeiculoPrincipal, "Placa"), QStringLiteral("ABC1D23"));
    // The receipt names a single vehicle, so the detail for an attached one is empty.
    EXPECT_TRUE(forma.VeiculoAgregado.isEmpty());
    EXPECT_EQ(campo(forma.Observacao, "Observacao"), QString::fromUtf8("Frete de março"));
    // the second receipt has details of its own
    ASSERT_TRUE(forma.Documentos.locate(QStringLiteral("NUMINT"), 2));
    EXPECT_DOUBLE_EQ(forma.Documentos.fieldByName(QStringLiteral("Valor INSS")).asFloat(), 99);
    EXPECT_TRUE(forma.ConhecimentosdeTransporte.isEmpty());
    EXPECT_TRUE(forma.Vencimentos.isEmpty());
}

// The sale of goods and services: the party from the customer or else the destination place,
// the IRRF under the company's minimum printed as 0, goods, components and services apart, each
// goods line placing its IPI code among the document's, the document's own instalment first.
TEST_F(EspelhoDocServico, FormaDaNotaDeVendaDeProdutoEServico)
{
    abrir();
    if (valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
        executar(QStringLiteral("insert into PARFN default values"));
    // The minimum must be stored before the form opens. With 10, an IRRF of 5 is below it and
    // prints as 0, while 12 is printed in full.
    executar(QStringLiteral("update PARFN set IRRFMin = 10"));
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (11, 'Depósito Sul', 'N')"));
    // The second sale has no customer, just this place; the place leads to registration 11, whose
    // name is the one to print.
    executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, NUMCAD) values ('009', 'Depósito', 11)"));
    executar(QStringLiteral("insert into REF (Numref, Ident, Tipo, Codipi) values (1, 'Cadeira', 'G', '9401'), (2, 'Mesa', 'G', '9403'),"
                            " (3, 'Montagem', 'S', null), (4, 'Parafuso', 'G', '7318')"));
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, IRRF, VALOR, DATAVENC) values "
                               "('Venda e Serviço', 10, 'VS', 1, 5, 40, '2026-03-01')"));
    const int numint = valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    executar(QString::fromUtf8("insert into DOCREC (Tipo, DESTINO, CODDOC, NUMDOC, IRRF) values ('Venda e Serviço', '009', 'VS', 2, 12)"));
    // Componente decides where goods go: both 'N' and null are ordinary goods, and 'S' is a
    // component. The price of 100.019 tells cutting from rounding.
    executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, Componente) values (%1, 2, 1, 100.019, 'N'), (%1, 1, 3, 10, null),"
                            " (%1, 3, 1, 50, null), (%1, 4, 8, 0.5, 'S')")
                 .arg(numint));
    executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR) values (%1, '2026-04-01', 60)").arg(numint));
    TEspelhoDocVenNPS forma;
    forma.Documentos.open();
    ASSERT_EQ(forma.Documentos.recordCount(), 2);
    // Everything read up to the next locate belongs to this sale, as the details follow the
    // current document.
    ASSERT_TRUE(forma.Documentos.locate(QStringLiteral("NUMINT"), numint));
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("Nome do Cliente")).asString(), QString::fromUtf8("Olaria d'Ávila"));
    EXPECT_DOUBLE_EQ(forma.Documentos.fieldByName(QStringLiteral("_IRRF")).asFloat(), 0);
    for (db::Dataset *d : {&forma.Itens, &forma.Componentes, &forma.ItensServico, &forma.CodigoIPI, &forma.Vencimentos, &forma.CodigosFiscais})
        if (!d->isActive())
            d->open();
    QStringList codigos;
    for (forma.CodigoIPI.first(); !forma.CodigoIPI.eof(); forma.CodigoIPI.next())
        codigos << forma.CodigoIPI.fieldByName(QStringLiteral("CODIPI")).asString() + u'=' +
                       forma.CodigoIPI.fieldByName(QStringLiteral("ID")).asString();
    // The codes of the document are numbered from 1 in code order. The component's 7318 takes part
    // too, and so pushes the codes of the two ordinary goods to 2 and 3.
    EXPECT_EQ(codigos, (QStringList{"7318=1", "9401=2", "9403=3"}));
    ASSERT_EQ(forma.Itens.recordCount(), 2) << "the goods, without the component";
    forma.Itens.first();
    EXPECT_EQ(forma.Itens.fieldByName(QStringLiteral("Ident")).asString(), QStringLiteral("Mesa"));
    // The unit value is cut to two decimals, not rounded: 100.019 gives 100.01.
    EXPECT_DOUBLE_EQ(forma.Itens.fieldByName(QStringLiteral("Valor item")).asFloat(), 100.01);
    // The walk above left CodigoIPI at its end; moving to an item places it on that item's code.
    // Mesa has 9403, which is number 3, and the next item, Cadeira, has 9401, number 2.
    EXPECT_EQ(forma.CodigoIPI.fieldByName(QStringLiteral("ID")).asInteger(), 3) << "the item's code is the current one";
    forma.Itens.next();
    EXPECT_EQ(forma.CodigoIPI.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_EQ(forma.Componentes.recordCount(), 1);
    EXPECT_EQ(forma.ItensServico.recordCount(), 1);
    QStringList vencimentos;
    for (forma.Vencimentos.first(); !forma.Vencimentos.eof(); forma.Vencimentos.next())
        vencimentos << QString::number(forma.Vencimentos.fieldByName(QStringLiteral("VALOR")).asFloat());
    // The 40 is the sale's own share, due on 1 March; the 60 comes from DOCRECVC and is due a
    // month later.
    EXPECT_EQ(vencimentos, (QStringList{"40", "60"}));
    // without a customer, the destination place's registration
    ASSERT_TRUE(forma.Documentos.locate(QStringLiteral("NUMINT"), numint + 1));
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("Nome do Cliente")).asString(), QString::fromUtf8("Depósito Sul"));
    EXPECT_DOUBLE_EQ(forma.Documentos.fieldByName(QStringLiteral("_IRRF")).asFloat(), 12);
    EXPECT_TRUE(forma.Itens.isEmpty());
}

// The transport document's parties by role, its load list, vehicles, driver and branch, whose
// passwords the data form never reads.
TEST_F(EspelhoDocServico, FormaDoConhecimentoComSuasPartes)
{
    abrir();
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (11, 'Destino Ltda', 'N'), (12, 'Motorista Silva', 'N')"));
    // The abbreviation is kept with the customer and not in the general registration, so the
    // recipient needs a row in both.
    executar(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI) values (11, 'DEST')"));
    // The password column is filled, so that the later check is about the field being absent and
    // not about it being empty.
    executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, SenhaCertificado) values ('001', 'Matriz', 'segredo')"));
    executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '001')"));
    executar(QString::fromUtf8("insert into \"Veículo\" (\"Veículo\", Placa, \"Proprietário\") values (3, 'XYZ9A87', 12)"));
    // Customer and sender are both 10 and the recipient is 11, while no consignee is given: a
    // missing party must leave its fields null without losing the document.
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, REMETENTE, DESTINAT, CODDOC, NUMDOC, LOCAL, \"Veículo\", CodMotorista) values "
                               "('Conhecimento de transporte', 10, 10, 11, 'CT', 55, '001', 3, 12)"));
    const int numint = valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    // The same document is named twice in load list 8. A plain join would return it twice; the
    // form must give one row.
    executar(QStringLiteral("insert into Romaneioit (Romaneio, NUMINT) values (8, %1), (8, %1)").arg(numint));
    TEspelhoDocVenCT forma;
    forma.Documentos.open();
    ASSERT_EQ(forma.Documentos.recordCount(), 1) << "one row for the load list however often it names the document";
    const auto campo = [](db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asString(); };
    EXPECT_EQ(campo(forma.Documentos, "NOMECAD do remetente"), QString::fromUtf8("Olaria d'Ávila"));
    EXPECT_EQ(campo(forma.Documentos, "NOMECAD do destinatário"), QStringLiteral("Destino Ltda"));
    EXPECT_EQ(campo(forma.Documentos, "SIGLACLI do destinatário"), QStringLiteral("DEST"));
    EXPECT_TRUE(forma.Documentos.fieldByName(QString::fromUtf8("NOMECAD do consignatário")).isNull());
    EXPECT_EQ(campo(forma.Documentos, "Romaneio"), QStringLiteral("8"));
    for (db::Dataset *d : {&forma.VeiculoPrincipal, &forma.Motorista, &forma.Filial})
        if (!d->isActive())
            d->open();
    // Registration 12 is both owner of the vehicle and driver, reached through two different
    // links, so both names must agree.
    EXPECT_EQ(campo(forma.VeiculoPrincipal, "Nome do proprietário"), QStringLiteral("Motorista Silva"));
    EXPECT_EQ(campo(forma.Motorista, "NOMECAD"), QStringLiteral("Motorista Silva"));
    EXPECT_EQ(campo(forma.Filial, "DESCFIL"), QStringLiteral("Matriz"));
    EXPECT_EQ(forma.Filial.findField(QStringLiteral("SenhaCertificado")), nullptr);
    // the options page offers the load list among the fields to choose
    TEspelhoDocServico janela(janela_(), 9);
    // Opened here if the window has not done it, so that the field can be looked up either way.
    if (!janela.Campos.isActive())
        janela.Campos.open();
    EXPECT_NE(janela.Campos.findField(QStringLiteral("Romaneio")), nullptr);
}

// The consumption exit's data form: the exit with its place and kind, each item with its product
// and the asset it went to (none for none), its categories, cost centres and only the accrual
// entry's lines; other kinds stay out, and the window's filter prints the one exit asked for.
TEST_F(EspelhoDocServico, FormaDaSaidaParaConsumo)
{
    abrir();
    executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Almoxarifado')"));
    executar(QString::fromUtf8("insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC) values ('SC', 'Saída de consumo')"));
    executar(QString::fromUtf8("insert into REF (Numref, Ident, Unidade, Tipo) values (201, 'Papel', 'RM', 'G'), (202, 'Toner', 'CX', 'G')"));
    executar(QString::fromUtf8("insert into BENS (NUMBEM, DESRESBEM, DESBEM) values (7, 'Impressora', 'Impressora laser do setor fiscal')"));
    // This exit is the one with details. The next one has none, which later shows that the details
    // follow the current document.
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CODDOC, NUMDOC, SERDOC, CLIENTE, LOCAL, DATAEMI, DATSAI, TOTITENS, VALORLCTO) values "
                               "('Saída', 'SC', 602, '1', 10, '001', '2026-03-02', '2026-03-03', 35, 35)"));
    const int saida = valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CODDOC, NUMDOC, CLIENTE, LOCAL, VALORLCTO) values ('Saída', 'SC', 603, 10, '001', 8)"));
    // The first item has both complements and no asset, and the second the reverse, so each
    // optional column is seen both filled and empty.
    executar(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPLEMENT, COMPLEMENTO, BEM) values "
                               "(%1, 201, 10, 2.5, 'Resma A4', 'Sala 3', null), (%1, 202, 1, 10, null, null, 7)")
                 .arg(saida));
    executar(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.1', 'Material de escritório')"));
    executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Administração')"));
    executar(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.1', 35)").arg(saida));
    executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, '10', '3.1', 35)").arg(saida));
    // the accrual entry and, for the same exit, an entry of another kind
    executar(QString::fromUtf8("insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocrec) values (1, '2026-03-03', 'Provisão', %1), (2, '2026-03-04', 'Baixa', %1)")
                 .arg(saida));
    // The account 9.9.99 belongs to the entry of the other kind; if it appeared among the
    // accounting lines, the filter by kind would not be working.
    executar(QString::fromUtf8("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (1, '3.1.01', 'D', 35), (1, '1.1.04', 'C', 35),"
                               " (2, '9.9.99', 'D', 35)"));

    TEspelhoDocSaidaConsumo forma;
    forma.Documentos.open();
    // Reads the given columns of a whole dataset, one text per row joined by "|", opening it if
    // needed. A null gives an empty part, so the columns keep their places. The dataset is left at
    // its end, so a master has to be positioned again afterwards.
    const auto linhas = [](db::Dataset &d, std::initializer_list<const char *> colunas) {
        if (!d.isActive())
            d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char *c : colunas)
                l << d.fieldByName(QString::fromUtf8(c)).asString();
            r << l.join(u'|');
        }
        return r;
    };
    EXPECT_EQ(linhas(forma.Documentos, {"NUMDOC", "Tipo", "LOCAL", "Descloc", "Descdoc", "DATSAI", "VALORLCTO"}).size(), 2)
        << "only the consumption exits";
    // The reading above ran to the end of the documents; the details need the exit to be current
    // again.
    ASSERT_TRUE(forma.Documentos.locate(QStringLiteral("NUMINT"), saida));
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("Descloc")).asString(), QStringLiteral("Almoxarifado"));
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("Descdoc")).asString(), QString::fromUtf8("Saída de consumo"));
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("DATSAI")).asDateTime().date(), QDate(2026, 3, 3));
    EXPECT_NE(forma.Documentos.findField(QStringLiteral("OBSERVACAO")), nullptr) << "every column of the document";
    // An item without an asset keeps its row with three empty parts at the end. Numbers read as
    // text use the decimal comma here, hence 2,5.
    EXPECT_EQ(linhas(forma.Itens, {"NUMREF", "IDENT", "UNIDADE", "COMPLEMENT", "COMPLEMENTO", "QTDE", "VALOR", "Numbem",
                                   "Descrição resumida do bem", "Descrição completa do bem"}),
              (QStringList{QString::fromUtf8("201|Papel|RM|Resma A4|Sala 3|10|2,5|||"),
                           QString::fromUtf8("202|Toner|CX|||1|10|7|Impressora|Impressora laser do setor fiscal")}));
    EXPECT_EQ(linhas(forma.Categorias, {"CONTAEV", "DESCEVENTO", "VALOR"}), (QStringList{QString::fromUtf8("3.1|Material de escritório|35")}));
    EXPECT_EQ(linhas(forma.CentrosDeCusto, {"CONTACC", "A09_DESCST", "CONTAEV", "VALOR"}), (QStringList{QString::fromUtf8("10|Administração|3.1|35")}));
    EXPECT_EQ(linhas(forma.Contabil, {"A02_CODCTA", "A02_D_C", "A02_VALOR"}), (QStringList{"3.1.01|D|35", "1.1.04|C|35"}));
    // the other exit has details of its own: none
    ASSERT_TRUE(forma.Documentos.locate(QStringLiteral("NUMINT"), saida + 1));
    EXPECT_TRUE(forma.Itens.isEmpty());
    EXPECT_TRUE(forma.Contabil.isEmpty());

    // the window's print of one exit by its internal number, as the lines printed
    TEspelhoDocServico janela(janela_(), 10);
    // The filter is typed as an operator would do it, with the label of the field before the
    // value. It reaches the query through AplicarFiltroNaQueryPrincipal, which must come before
    // the datasets open.
    janela.memFiltro->setPlainText(QString::fromUtf8("Número interno: %1").arg(saida));
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    janela.PrepararTelaDeVisualizacao();
    janela.AplicarFiltroNaQueryPrincipal();
    janela.PassarParametros();
    janela.AbrirDataSets();
    janela.AntesDeImprimir();
    ASSERT_TRUE(janela.TelaDeVisualizacao->Preparar()) << mostrado().toStdString();
    // The prepared pages are exported as plain text so that they can be compared line by line.
    // Fixing the encoding, the line end and the page breaks keeps the result the same on any
    // platform.
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    QStringList impressas = QString::fromUtf8(report::TextExporter(opcoes).toBytes(janela.TelaDeVisualizacao->Preparado())).split(u'\n');
    for (QString &l : impressas)
        l = l.simplified();
    impressas.removeAll(QString());
    janela.AposImprimir(true);
    janela.EncerrarTelaDeVisualizacao();
    // "SC 60" would match both 602 and 603, so finding a single line shows that the filter kept
    // the other exit out.
    EXPECT_EQ(impressas.filter(QStringLiteral("SC 60")), (QStringList{QStringLiteral("02/03/2026 001 - Almoxarifado SC 602 1 03/03/2026 35,00 35,00 %1").arg(saida)}))
        << impressas.join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCREC where SITIMP is not null")).toInt(), 0);
}

// Modes 2 and 13 keep their options under one name; another mode keeps its own.
TEST_F(EspelhoDocServico, CobrancasCompartilhamSuasOpcoes)
{
    abrir();
    {
        // The block destroys the first window before the second opens, so the value can reach it
        // just through the saved options.
        TEspelhoDocServico numerada(janela_(), 13);
        numerada.edtPriNota->setValue(77);
        numerada.GravarMemorias();
    }
    TEspelhoDocServico unica(janela_(), 2);
    EXPECT_EQ(unica.edtPriNota->value(), 77);
    TEspelhoDocServico bolsa(janela_(), 15);
    // The scholarship mode has another object name and so finds nothing saved under it: it starts
    // at 1 and not at 77.
    EXPECT_EQ(bolsa.edtPriNota->value(), 1);
}


// The print a new sale offers goes through this window without showing it: on a workstation
// without a printer the operator is told so and the sale is left unnumbered.
TEST_F(EspelhoDocServico, ImpressaoAposIncluirSemImpressoraNaoNumera)
{
    abrir();
    // The setting asks for a print after each new sale; the parameters are then read again so that
    // the data module sees it.
    executar(QStringLiteral("update PEMPRESA set ImprimirVendaAposInclusao = '3 - Imprimir'"));
    ModuloDados->ReabrirParametrosEmpresa();
    // An empty printer catalogue imitates a workstation without printers. The real source is kept
    // and restored after the editor is closed.
    const auto catalogo = report::setPrinterCatalogSource([] { return report::PrinterCatalog{}; });
    {
        TEdicaoDocFinanceiro venda(janela_(), 14, 2, QStringLiteral("DOCREC"));
        ASSERT_FALSE(venda.NaoInicializado()) << mostrado().toStdString();
        // Key 4 is the sale without a number, the one a successful print would have numbered.
        venda.DefinirTextoDaChave(QStringLiteral("4"));
        venda.BuscarRegistroDaChave();
        ASSERT_EQ(venda.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 4);
        // Messages from opening and searching are dropped, so that the one checked below comes
        // from the print offer.
        presenter.shown.clear();
        sf::OferecerImpressaoDoDocumento(venda);
    }
    report::setPrinterCatalogSource(catalogo);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Não foi possível iniciar a impressão"))) << mostrado().toStdString();
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("-1,7,0,-1,40"));
}

// The print after a save takes only the saved document, by the label the field list gives it.
TEST_F(EspelhoDocServico, ImpressaoDoDocumentoInternoFiltraSoEle)
{
    abrir();
    // A second sale without a number, which becomes document 6. Without the filter on the internal
    // number, mode 5 would list it as well.
    executar(QStringLiteral("insert into DOCREC (Tipo, NUMDOC, CLIENTE, CODDOC, SERDOC, VALORLCTO, IRRF) values ('Venda', NULL, 10, 'NF', '1', 100, 0)"));
    const auto catalogo = report::setPrinterCatalogSource([] { return report::PrinterCatalog{}; });
    TEspelhoDocServico janela(janela_(), 5);
    // With no printers available the call cannot print, but it leaves its filter in the window.
    // The steps below reuse that filter to see which documents it lets through.
    janela.ImprimirDocumentoInterno(4, false);
    report::setPrinterCatalogSource(catalogo);
    presenter.shown.clear();
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    janela.PrepararTelaDeVisualizacao();
    janela.AplicarFiltroNaQueryPrincipal();
    janela.PassarParametros();
    janela.AbrirDataSets();
    auto *tela = qobject_cast<TEspelhoDocEmitido *>(janela.TelaDeVisualizacao);
    QStringList listados;
    for (tela->Documentos.first(); !tela->Documentos.eof(); tela->Documentos.next())
        listados << tela->Documentos.fieldByName(QStringLiteral("NUMINT")).asString();
    janela.EncerrarTelaDeVisualizacao();
    // Sales 5 and 6 are of the same kind and are absent, so the filter acted on the id and not on
    // the kind or on the missing number.
    EXPECT_EQ(listados, QStringList{QStringLiteral("4")});
    // The attempt that could not print must not have numbered sale 4.
    EXPECT_EQ(numeros(QStringLiteral("DOCREC"), 5), QStringLiteral("-1,7,0,-1,40"));
}

}
