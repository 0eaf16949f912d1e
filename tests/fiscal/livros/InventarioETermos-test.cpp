// The inventory at the end of a base date, by NCM and by possession, from the stock of a
// fixture's movements; and the terms of the books, their sheets counted and the texts typed
// printed as typed.
#include "fiscal/livros/RegistroDeInventario.h"
#include "fiscal/livros/TermosDosLivros.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "LivroNoBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using testsupport::textos;

namespace {

// Exports the window to UTF-8 text, masks the printing date and compares the bytes with a golden
// file. The header's CompararComOEsperado does no masking, so the windows here that print city and
// date go through this one. The mask looks for the city of branch 01 followed by the server's date
// as dd/MM/yyyy; a change of the fixture's CIDADE needs the same change here, or the day's date
// stays in the text. With no ModuloDados there is no server date to ask for and the text is
// compared as exported.
void Comparar(TRelatorioBase &janela, const char *nome)
{
    QByteArray texto = testsupport::ExportarTexto(janela);
    // the date of printing beside the city is the day's; only there, since a fixture's own date
    // may be today's too
    if (ModuloDados)
        texto.replace("Belo Horizonte, " + ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")).toUtf8(),
                      "Belo Horizonte, <HOJE>");
    // The name is joined to the golden folder's relative path, so callers pass the bare file name
    // with its extension.
    testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/") + QString::fromUtf8(nome));
}

// Stock for both inventory registers and, through Termos, for the terms. The four places cover own
// stock (001), own stock held by company 7 (002), company 8's stock answered for by branch 01
// (003) and another branch's stock (004). The tests' expected figures are worked out from these
// rows, so a change here moves several expectations and the golden files.
class Inventario : public LivroNoBanco {
protected:
    // Called from SetUp, after the reports are registered. The two companies go into the Geral
    // database and the remaining rows into Empresa. A failed ASSERT_TRUE leaves this method at
    // once, and being a fatal failure in SetUp it also keeps the test body from running.
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO) values "
                                                            "(7, 'Armazém Sete', '77777777000177', 'MG'), (8, 'Cliente Oito', '88888888000188', 'MG')"),
                                             false, &ModuloDados->Geral));
        // The branches present before are deleted, so 01 and 02 are the ones the tests see.
        // Movements and average-cost rows must agree: product 1 in place 001 takes 10 on 10/12 and
        // 5 on 31/12 at 23:59, hence Saldo 15, then 100 on 01/01, hence 115. Whoever adds a
        // movement must add the matching CustoMedioLocal row too, unless a product without cost is
        // what the test wants, as with the rivet further down.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO, ENDERECO) values "
                 "('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG', 'Rua Um, 10'), ('02', 'Filial Dois', '000272', '654', 'Contagem', 'MG', null)",
                 "update PEMPRESA set CGC = '12345678000191', BaseFiscal = 'R'",
                 // own, held by company 7, company 8's answered for by branch 01, and branch 02's
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro, ResponsavelTerceiros, NUMCAD, FilialResponsavel) values "
                 "('001', 'Depósito', '01', 'N', null, null, null), ('002', 'Armazém', '01', 'S', 7, null, null), "
                 "('003', 'Do cliente', null, 'N', null, 8, '01'), ('004', 'Outra', '02', 'N', null, null, null)",
                 "insert into REF (Numref, Ident, Codref, Unidade, Tipo, Codipi, [Aplicação], BaseFiscal) values "
                 "(1, 'Parafuso', 'P1', 'UN', 'G', '73181500', '1', 'R'), (2, 'Porca', 'P2', 'UN', 'G', '73181600', '3', 'U'), "
                 "(3, 'Montagem', 'S1', 'HR', 'S', null, null, null), (4, 'Arruela', 'P4', 'UN', 'G', '73181500', '1', 'C'), "
                 "(5, 'Prego', 'P5', 'UN', 'G', '73170000', '1', 'R')",
                 // the last movement of 31/12 counts, the first of 01/01 does not
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC) values "
                 "(10, 'Entrada', 'E', 7, '001', '01', '2026-12-10 00:00:00', '2026-12-10 08:00:00', 1, 'P', 'NF', 10, '1'), "
                 "(11, 'Entrada', 'E', 7, '001', '01', '2026-12-31 00:00:00', '2026-12-31 23:59:00', 1, 'P', 'NF', 11, '1'), "
                 "(12, 'Entrada', 'E', 7, '001', '01', '2027-01-01 00:00:00', '2027-01-01 00:00:00', 1, 'P', 'NF', 12, '1'), "
                 "(13, 'Entrada', 'E', 7, '002', '01', '2026-12-15 00:00:00', '2026-12-15 00:00:00', 1, 'P', 'NF', 13, '1'), "
                 "(14, 'Entrada', 'E', 8, '003', '01', '2026-12-15 00:00:00', '2026-12-15 00:00:00', 1, 'P', 'NF', 14, '1'), "
                 "(15, 'Entrada', 'E', 7, '004', '02', '2026-12-15 00:00:00', '2026-12-15 00:00:00', 1, 'P', 'NF', 15, '1')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (10, 1, 10, 2), (10, 2, 4, 1.5), (10, 4, 2, 0.5), (10, 3, 1, 50), "
                 "(11, 1, 5, 2), (12, 1, 100, 9), (13, 1, 3, 2), (14, 2, 7, 1), (15, 5, 9, 1)",
                 "insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values "
                 "('001', 1, '2026-12-31 23:59:00', 15, 2), ('001', 1, '2027-01-01 00:00:00', 115, 9), ('001', 2, '2026-12-10 08:00:00', 4, 1.5), "
                 "('001', 4, '2026-12-10 08:00:00', 2, 0.5), ('002', 1, '2026-12-15 00:00:00', 3, 2), ('003', 2, '2026-12-15 00:00:00', 7, 1), "
                 "('004', 5, '2026-12-15 00:00:00', 9, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// A plain TEST, since these functions work from their arguments and need neither database nor
// window.
TEST(TabelasDoInventario, AplicacoesBasesENCM)
{
    // The size is asserted so that a use added to or taken from the table is noticed here. An
    // unknown code such as "9" must give an empty label; QString() compares equal to any empty
    // string, so null or empty both pass.
    ASSERT_EQ(fiscal::AplicacoesDosProdutos().size(), 7u);
    EXPECT_EQ(fiscal::RotuloDaAplicacao(QStringLiteral("6")), QString::fromUtf8("Produto manufaturado ou em acabamento"));
    EXPECT_EQ(fiscal::RotuloDaAplicacao(QStringLiteral("9")), QString());
    // One combination of the three ticks with the company's own fiscal base, and the list of
    // product bases it must let through.
    struct Caso {
        bool consumo, revenda, industrializacao;
        const char *empresa;
        QStringList bases;
    };
    // The lists are compared in order. Resale in a company of base "R" gives R and U; consumption
    // gives C whatever the company's base is not asked to add; the three ticks together with base
    // "I" give C, R, I, U. With no tick the list is empty, which the window refuses to print, as
    // ValidacoesAntesDoLivro shows.
    for (const Caso &c : {Caso{false, true, false, "R", {"R", "U"}}, Caso{true, false, false, "R", {"C"}},
                          Caso{true, true, true, "I", {"C", "R", "I", "U"}}, Caso{false, false, false, "C", {}}})
        EXPECT_EQ(fiscal::BasesFiscaisDoFiltro(c.consumo, c.revenda, c.industrializacao, QString::fromUtf8(c.empresa)), c.bases);
    // The eight digits are split in pairs: 73181500 becomes 73.18.15.00.
    EXPECT_EQ(fiscal::FormatarNCM(QStringLiteral("73181500")), QStringLiteral("73.18.15.00"));
    // The codes 1 to 3 are also the order in which the register by possession prints its groups.
    EXPECT_EQ(fiscal::RotuloDaPosse(1), QString::fromUtf8("Produtos próprios"));
    EXPECT_EQ(fiscal::RotuloDaPosse(2), QString::fromUtf8("Produtos próprios em posse de terceiros"));
    EXPECT_EQ(fiscal::RotuloDaPosse(3), QString::fromUtf8("Produtos de terceiros"));
}

// Runs the register once in full, prepares it a second time, compares the text file, then prints
// it under two fiscal-base filters. The same window is used throughout, so what is ticked in one
// step stays ticked until it is undone.
TEST_F(Inventario, RegistroPorNCMComTotalPorAplicacao)
{
    fiscal::TRegistroDeInventario janela(nullptr);
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtData->setDate(QDate(2026, 12, 31));
    // The first page number is typed, and the heading below must start from it: FOLHA: 5.
    janela.edtPagIni->setValue(5);
    // Visualizar hands over a window that the caller deletes, hence the unique_ptr. The reference
    // r is read before tela is prepared again or reset, since it may point into that window.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // the goods of the branch's own places: the service, the product without stock and the
    // first movement of the next year left out
    EXPECT_EQ(textos(r, QStringLiteral("DetIdent")),
              (QStringList{"Parafuso", "Arruela", "", "Porca", "", QString::fromUtf8("TOTALIZAÇÃO POR APLICAÇÃO"), "Mercadoria", QString::fromUtf8("Matéria-prima")}));
    // The first four rows are the detail: two products of NCM 73181500, the blank row that closes
    // the group, and the product of 73181600. The rows after them belong to the totals by use.
    EXPECT_EQ(textos(r, QStringLiteral("DetNCM")).mid(0, 4), (QStringList{"73.18.15.00", "73.18.15.00", "", "73.18.16.00"}));
    // Parafuso has 10 + 5 = 15; the 100 that enter at midnight of 01/01/2027 would make it 115.
    EXPECT_EQ(textos(r, QStringLiteral("DetEstoque")).mid(0, 4), (QStringList{"15,0000", "2,0000", "", "4,0000"}));
    // Stock times average cost: 15 x 2 = 30, 2 x 0.5 = 1 and 4 x 1.5 = 6.
    EXPECT_EQ(textos(r, QStringLiteral("DetParcial")).mid(0, 4), (QStringList{"30,00", "1,00", "", "6,00"}));
    // the NCM group's running total, and the total by use
    EXPECT_EQ(textos(r, QStringLiteral("DetTotal")), (QStringList{"30,00", "31,00", "", "6,00", "", "", "31,00", "6,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memFolha")), QStringList{"FOLHA: 5"});
    // The branch's description 'Matriz' comes out in capitals here, while the previous register
    // prints the company's RAZAO_SOC as it is stored.
    EXPECT_EQ(textos(r, QStringLiteral("memFirma")), QStringList{"FIRMA: MATRIZ"});
    EXPECT_EQ(textos(r, QStringLiteral("memData")), QStringList{"ESTOQUES EM: 31/12/2026"});
    // Prepares the same window again. The running total has to start from zero on each pass; a sum
    // left over from the first would make Arruela's row exceed 30 + 1 = 31.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetTotal")).value(1), QStringLiteral("31,00")) << "a second pass";
    // The preview is closed before the export, which prepares its own run from the window's
    // fields, still as typed above.
    tela.reset();
    Comparar(janela, "RegistroDeInventario.txt");

    // only resale: 'R' and the products of the company's base 'R'
    janela.chbBaseFiscal->setChecked(true);
    // For a company of base 'R' resale lets through R and U, so Parafuso (R) and Porca (U) stay
    // and Arruela (C) goes.
    janela.chbRevenda->setChecked(true);
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIdent")).mid(0, 4), (QStringList{"Parafuso", "", "Porca", ""}));
    // Resale is unticked first, otherwise the bases of both ticks would be joined and the three
    // products would print again.
    janela.chbRevenda->setChecked(false);
    janela.chbConsumo->setChecked(true);
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela);
    // Consumption alone lets through base C, which is Arruela; the blank row after it closes its
    // NCM group.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIdent")).mid(0, 2), (QStringList{"Arruela", ""}));
}

// The previous register: by product, stock and cost above 0, the value of each and the total.
TEST_F(Inventario, RegistroAnteriorPorProduto)
{
    // The rivet enters document 10 with quantity 3 and value 0 and gets no CustoMedioLocal row, so
    // it has stock but no cost. The company name is set here because this register's heading
    // prints it.
    for (const char *sql : {"insert into REF (Numref, Ident, Codref, Unidade, Tipo, Codipi) values (6, 'Rebite', 'P6', 'UN', 'G', '73182000')",
                            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (10, 6, 3, 0)",
                            "update PEMPRESA set RAZAO_SOC = 'Exemplo Ltda'"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    fiscal::TRelRegistroInventario janela(nullptr);
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtData->setDate(QDate(2026, 12, 31));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The rows are not in NCM order here: Porca (73181600) comes before Arruela (73181500), the
    // reverse of the register by NCM.
    EXPECT_EQ(textos(r, QStringLiteral("DetIdent")), (QStringList{"Parafuso", "Porca", "Arruela"})) << "without cost, the rivet is left out";
    // Stock has three decimals and value four in this register, against four and two in the one by
    // NCM.
    EXPECT_EQ(textos(r, QStringLiteral("DetEstoque")), (QStringList{"15,000", "4,000", "2,000"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTotal")), (QStringList{"30,0000", "6,0000", "1,0000"}));
    // 30 + 6 + 1 = 37, with no subtotal by NCM or by use.
    EXPECT_EQ(textos(r, QStringLiteral("GerTotal")), QStringList{"37,0000"});
    EXPECT_EQ(textos(r, QStringLiteral("detEmpresa")), QStringList{"FIRMA: Exemplo Ltda"});
    EXPECT_EQ(textos(r, QStringLiteral("detCNPJ")), QStringList{"CNPJ (MF): 12.345.678/0001-91"});
    tela.reset();
    Comparar(janela, "RelRegistroInventario.txt");
}

// Two refusals that must come before any page is made: a filter by fiscal base with no base
// ticked, and a date left at the edit's minimum.
TEST_F(Inventario, ValidacoesAntesDoLivro)
{
    fiscal::TRegistroDeInventario janela(nullptr);
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.chbBaseFiscal->setChecked(true);
    // Ticking the filter enables its group of bases; the boxes in it start unticked, which is the
    // state refused next.
    EXPECT_TRUE(janela.gbxBaseFiscal->isEnabled());
    try {
        // The unique_ptr takes the window in case one is returned, so that a failing run does not
        // leak it.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ADD_FAILURE() << "printed without a fiscal base";
    } catch (const EErro &e) {
        // The exact text is compared, since an EErro raised for another reason would otherwise
        // pass as this one.
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Você deve definir pelo menos um tipo de base fiscal a filtrar"));
    }
    // Unticking disables the bases again. It also takes the first refusal out of the way, so that
    // the next EErro comes from the date.
    janela.chbBaseFiscal->setChecked(false);
    EXPECT_FALSE(janela.chbConsumo->isEnabled());
    janela.edtData->setDate(janela.edtData->minimumDate());
    EXPECT_THROW(std::unique_ptr<TVisualizacaoDeRelatorio>(janela.Visualizar()), EErro);
}

// Prints the stock under possession and holder, then a run with no rows, then one over the
// branches together.
TEST_F(Inventario, PorPosseComSeusTitulares)
{
    fiscal::TRegistroInventarioPorPosse janela(nullptr);
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtData->setDate(QDate(2026, 12, 31));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Place 001 is the branch's own, 002 is marked Terceiro and held by company 7, and 003 belongs
    // to company 8 with branch 01 as FilialResponsavel. Place 004 is of branch 02 and adds nothing
    // here.
    EXPECT_EQ(textos(r, QStringLiteral("GrpPosse")),
              (QStringList{QString::fromUtf8("Produtos próprios"), QString::fromUtf8("Produtos próprios em posse de terceiros"),
                           QString::fromUtf8("Produtos de terceiros")}));
    // The holder is the branch itself for its own goods, otherwise the company of the place's
    // NUMCAD. The CNPJ is printed as bare digits.
    EXPECT_EQ(textos(r, QStringLiteral("GrpTitular")),
              (QStringList{"12345678000191 - Matriz", QString::fromUtf8("77777777000177 - Armazém Sete"), "88888888000188 - Cliente Oito"}));
    // The label is Ident and Numref. Parafuso and Porca appear twice because stock is kept apart
    // by possession and not summed by product.
    EXPECT_EQ(textos(r, QStringLiteral("DetProduto")), (QStringList{"Parafuso - 1", "Porca - 2", "Arruela - 4", "Parafuso - 1", "Porca - 2"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetESTOQUE")), (QStringList{"15,000000", "4,000000", "2,000000", "3,000000", "7,000000"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetUNITARIO")), (QStringList{"2,0000", "1,5000", "0,5000", "2,0000", "1,0000"}));
    // The last two values are 3 x 2 = 6 in place 002 and 7 x 1 = 7 in place 003.
    EXPECT_EQ(textos(r, QStringLiteral("DetVALOR")), (QStringList{"30,00", "6,00", "1,00", "6,00", "7,00"}));
    tela.reset();
    Comparar(janela, "RegistroInventarioPorPosse.txt");
    // a date before any movement prints the book's head alone
    janela.edtData->setDate(QDate(2020, 1, 1));
    // Answers Yes to the question asked when nothing is selected, matched by its full text; for
    // any other message it returns no answer. It stays set for the rest of the test.
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text == QStringLiteral("Nenhum registro foi selecionado. Continuar ?"))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Preparado().pageCount(), 1);
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("DetProduto")).isEmpty());
    // a blank branch takes every branch's
    janela.edtData->setDate(QDate(2026, 12, 31));
    // Prego has stock in place 004 of branch 02 alone, so its presence proves that the branch
    // filter is gone. The date had to be put back first, as nothing exists in 2020.
    janela.edtFilial->clear();
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("DetProduto")).contains(QStringLiteral("Prego - 5")));
}

// The same rows under a suite name of its own; the terms need the branch and company data and not
// the stock.
class Termos : public Inventario {};

TEST_F(Termos, AberturaEEncerramentoDasFolhas)
{
    // The table of books and the combo box must have the same eight entries.
    ASSERT_EQ(fiscal::LivrosDosTermos().size(), 8u);
    fiscal::TTermosDosLivrosFiscais janela(nullptr);
    ASSERT_EQ(janela.cbxLivros->count(), 8);
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtDataInicial->setDate(QDate(2026, 1, 1));
    janela.edtDataFinal->setDate(QDate(2026, 12, 31));
    janela.edtPagIni->setValue(2);
    // Sheets are counted with both ends included: 101 - 2 + 1 = 100, the number both terms must
    // state.
    janela.edtPagFim->setValue(101);
    janela.edtNumOrd->setValue(4);
    // typed texts print as typed, quotes and brackets too
    janela.edtRepresentante->setText(QString::fromUtf8("João d'Ávila [sócio]"));
    janela.edtRegistro->setText(QStringLiteral("JUCEMG"));
    janela.edtNumReg->setText(QStringLiteral("31\"2000"));
    janela.edtArquiv->setDate(QDate(2020, 5, 4));
    // Both terms in one run: the opening on the first sheet's number and the closing on the last
    // one's.
    janela.rdbAmbos->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Asserted rather than expected, because the next lines index pages 0 and 1.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("memFolha")), QStringList{"FOLHA : 2"});
    EXPECT_EQ(textos(r.pages[1], QStringLiteral("memFolha")), QStringList{"FOLHA : 101"});
    EXPECT_EQ(textos(r, QStringLiteral("memTermo")), (QStringList{"TERMO DE ABERTURA", "TERMO DE ENCERRAMENTO"}));
    // The count appears in figures and in words, so the text holds "100 ( cem" in both terms.
    for (const QString &t : textos(r, QStringLiteral("memTexto")))
        EXPECT_TRUE(t.contains(QString::fromUtf8("100 ( cem"))) << t.toStdString();
    EXPECT_EQ(textos(r, QStringLiteral("memRepresentante")).value(0), QString::fromUtf8("João d'Ávila [sócio]"));
    EXPECT_EQ(textos(r, QStringLiteral("memNumeroDoRegistro")).value(0), QStringLiteral("31\"2000"));
    EXPECT_EQ(textos(r, QStringLiteral("memArquivamento")).value(0), QStringLiteral("04/05/2020"));
    EXPECT_EQ(textos(r, QStringLiteral("memNumeroDeOrdem")).value(0), QString::fromUtf8("NÚMERO DE ORDEM : 4"));
    // No book was chosen yet, so this is the combo's initial entry, printed in capitals.
    EXPECT_EQ(textos(r, QStringLiteral("memLivro")).value(0), QStringLiteral("REGISTRO DE ENTRADAS"));
    EXPECT_EQ(textos(r, QStringLiteral("memNome")).value(0), QStringLiteral("Matriz"));
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")).value(0), QStringLiteral("12345678000191"));

    // the closing term alone, of the inventory book
    janela.rdbEncerramento->setChecked(true);
    // The book is looked up by its label, so its position in the list may change. A label not
    // found would give -1 and leave no book selected.
    janela.cbxLivros->setCurrentIndex(janela.cbxLivros->findText(QString::fromUtf8("Registro de Inventário")));
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela);
    ASSERT_EQ(tela->Preparado().pageCount(), 1);
    // The closing term alone still carries the last sheet's number, 101, although it is the first
    // page of the run.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memFolha")), QStringList{"FOLHA : 101"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memLivro")), QStringList{QString::fromUtf8("REGISTRO DE INVENTÁRIO")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memModelo")), QStringList{"MODELO P7"});
    tela.reset();
    // The golden file holds both terms again, now of the inventory book, since the combo keeps the
    // selection made above.
    janela.rdbAmbos->setChecked(true);
    Comparar(janela, "TermosDosLivros.txt");
}

}
