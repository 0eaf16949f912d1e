// The EFD-Contribuições listing on a company made by the program: service notes of both sides (one
// with two PIS CSTs, one cancelled, one marked for F100), fiscal-book entries of model 55 with
// and without a creditable CST, and plain payables and receivables of block F100; the groups'
// rows and totals, the items only when asked, and the text file byte for byte.
#include "fiscal/federais/ListagemEFDPIS.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include "platform/report/Export.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDateEdit>

using testsupport::textos;

namespace {

// Feeds the listing one document for each rule that decides whether, where and with what amounts a
// row appears, then checks the prepared report as parallel lists of texts. Preencher writes the
// parties and document kinds to the general database and the products, documents and items to the
// company's; Marco must then set the period before the report is prepared. The lists of the first
// test share one row order, so position n in them speaks of the same row. The other two tests tick
// the products box and look at the items and at the exported text.
class ListagemEFDPISNoBanco : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // The fiscal model hangs on the document kind, not on the document: 'NFE' makes 21 and 22
        // entries of model 55, while 'NFS' has no model at all.
        for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete'), (8, 'Fornecedor Oito')",
                                "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'NF-e', '55'), ('NFS', 'Nota de serviço', null)"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        // Item amounts are per unit, so the listing has to multiply them by QTDE: item 1 of note
        // 10 has PIS 0.825 and quantity 2, which gives 1,65. Documents 12 and 23 have no items and
        // carry their CST, base and taxes on the document row itself. The two products have
        // revenue categories 3.x and cost categories 4.x, so a printed category tells which side
        // it was taken from.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, FILIAL) values ('L1', '01')",
                 "insert into REF (Numref, Ident, CONTAEV, CategoriaDeCusto) values (1, 'Consultoria', '3.1', '4.1'), (2, 'Manutenção', '3.2', '4.2')",
                 // a service note sold with two PIS CSTs
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, DT_EXE_SERV, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO) values "
                 "(10, 'Nota de Serviço', 7, 'L1', '2026-03-05 00:00:00', '2026-03-04 00:00:00', 'A', 'NFS', 10, '1', 300)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, BasePIS, BaseCOFINS, PIS, COFINS) values "
                 "(10, 1, 2, 100, '01', '01', 100, 100, 0.825, 3.8), (10, 2, 1, 100, '02', '02', 100, 100, 1.65, 7.6)",
                 // a service note marked for F100
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, DT_EXE_SERV, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, eRegistroF100) values "
                 "(11, 'Nota de Serviço', 7, 'L1', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 'A', 'NFS', 11, '1', 50, 'S')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, BasePIS, BaseCOFINS, PIS, COFINS) values "
                 "(11, 1, 1, 50, '01', '01', 50, 50, 0.83, 3.8)",
                 // a cancelled service note of a supplier
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, DT_EXE_SERV, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, \"Base PIS\") "
                 "values (20, 'Nota de Serviço', 8, 'L1', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 'C', 'NFS', 20, '1', 400, 400)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, BasePIS, BaseCOFINS, PIS, COFINS) values "
                 "(20, 2, 1, 400, '50', '50', 400, 400, 6.6, 30.4)",
                 // entries of model 55: one creditable, one whose items are all CST 70
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, CODFIS, \"Base PIS\") "
                 "values (21, 'Comum', 8, 'L1', '2026-03-08 00:00:00', '2026-03-09 00:00:00', 'A', 'NFE', 21, '1', 1000, '1102', 1000), "
                 "(22, 'Comum', 8, 'L1', '2026-03-08 00:00:00', '2026-03-09 00:00:00', 'A', 'NFE', 22, '1', 500, '1102', 500)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, CODFIS, CST_PIS, CST_COFINS, BasePIS, BaseCOFINS, PIS, COFINS) values "
                 "(21, 1, 10, 100, '1102', '50', '50', 100, 100, 1.65, 7.6), (22, 1, 5, 100, '1102', '70', '70', 0, 0, 0, 0)",
                 // plain documents of block F100: a payable credit, a receivable on no invoice
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, CST_PIS, CST_COFINS, "
                 "\"Base PIS\", PIS, COFINS) values (23, 'Comum', 8, 'L1', '2026-03-10 00:00:00', '2026-03-12 00:00:00', 'A', 'NFS', 23, '1', 200, '50', '50', "
                 "200, 3.3, 15.2)",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, CST_PIS, CST_COFINS, "
                 "\"Base PIS\", PIS, COFINS) values (12, 'Comum', 7, 'L1', '2026-03-11 00:00:00', 'A', 'NFS', 12, '1', 80, '01', '01', 80, 1.32, 6.08)",
                 // outside the period
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, CST_PIS, CST_COFINS) values "
                 "(13, 'Comum', 7, 'L1', '2026-04-01 00:00:00', 'A', 'NFS', 13, '1', 90, '01', '01')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Both ends are set so that the result does not depend on the window's initial dates.
    // Receivable 13, dated 1 April, lies one day past the end and proves the upper limit.
    static void Marco(fiscal::federais::TListagemEFDPIS &j)
    {
        j.edtDataIni->setDate(QDate(2026, 3, 1));
        j.edtDataFim->setDate(QDate(2026, 3, 31));
    }
};

TEST_F(ListagemEFDPISNoBanco, BlocosTiposELinhas)
{
    fiscal::federais::TListagemEFDPIS janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // by branch and CST, then block, kind, date and number
    EXPECT_EQ(textos(r, QStringLiteral("grpCST")), (QStringList{"CST: 01", "CST: 02", "CST: 50"}));
    // A block heading is printed anew under each CST: A100 comes under 01, 02 and 50. Note 11 is a
    // service note and would belong to A100, but its eRegistroF100 'S' moves it to F100, where it
    // shares the heading with receivable 12.
    EXPECT_EQ(textos(r, QStringLiteral("grpBloco")), (QStringList{"Bloco A100", "Bloco F100", "Bloco A100", "Bloco A100", "Bloco C100", "Bloco F100"}));
    EXPECT_EQ(textos(r, QStringLiteral("grpTipo")),
              (QStringList{QString::fromUtf8("Tipo Venda de Serviço"), "Tipo Contas a Receber", QString::fromUtf8("Tipo Nota de serviço"),
                           QString::fromUtf8("Tipo Venda de Serviço"), QString::fromUtf8("Tipo Contratação de Serviço"),
                           "Tipo Entradas Modelos 01, 1B, 04 e 55", "Tipo Contas a Pagar"}));
    // Kind ranks before date: in F100 under CST 01, receivable 12 of 11 March precedes note 11 of
    // 6 March, because "Contas a Receber" sorts before "Nota de serviço". Note 10 comes back under
    // CST 02 for its second item.
    EXPECT_EQ(textos(r, QStringLiteral("detInterno")), (QStringList{"10", "12", "11", "10", "20", "21", "23"}))
        << "the note of two CSTs twice, the entry of CST 70 and April's receivable nowhere";
    // A row adds up only the items of its own CST: note 10 gives 2 × 100 = 200,00 under 01 and 1 ×
    // 100 = 100,00 under 02, together its 300. Cancelled note 20 keeps its row but shows zero in
    // place of 400.
    EXPECT_EQ(textos(r, QStringLiteral("detValor")), (QStringList{"200,00", "80,00", "50,00", "100,00", "0,00", "1.000,00", "200,00"}));
    // Entry 21 gives 1.65 × 10 = 16,50 from its item; 12 and 23 print the 1.32 and 3.3 of their
    // document rows unmultiplied.
    EXPECT_EQ(textos(r, QStringLiteral("detPIS")), (QStringList{"1,65", "1,32", "0,83", "1,65", "0,00", "16,50", "3,30"}));
    EXPECT_EQ(textos(r, QStringLiteral("detSituacao")), (QStringList{"Ativo", "Ativo", "Ativo", "Ativo", "Cancelado", "Ativo", "Ativo"}));
    // The dates in the fixture differ on purpose: note 10 was issued on the 5th and performed on
    // the 4th, entry 21 issued on the 8th and entered on the 9th, payable 23 issued on the 10th
    // and entered on the 12th. Receivable 12 has only its issue date to show.
    EXPECT_EQ(textos(r, QStringLiteral("detDataFiscal")),
              (QStringList{"04/03/2026", "11/03/2026", "06/03/2026", "04/03/2026", "07/03/2026", "09/03/2026", "12/03/2026"}))
        << "the service date, the book's date, the payable's entry";
    // Seven rows fall into seven groups of kind, since no two share branch, CST, block and kind;
    // that is why the totals of the base below equal the rows one by one.
    EXPECT_EQ(textos(r, QStringLiteral("totTipo")).size(), 7);
    EXPECT_EQ(textos(r, QStringLiteral("totBase")), (QStringList{"200,00", "80,00", "50,00", "100,00", "0,00", "1.000,00", "200,00"}));
    EXPECT_TRUE(textos(r, QStringLiteral("itemProduto")).isEmpty()) << "no items unless asked";
    // The items' query belongs to this particular view class, so the general pointer has to be
    // narrowed; the cast yields null for another class, hence the assertion before its use.
    auto *listagem = qobject_cast<fiscal::federais::TListagemEFDPISVisualizacao *>(tela.get());
    ASSERT_TRUE(listagem);
    EXPECT_FALSE(listagem->Itens.isActive()) << "nor their statement run";
}

TEST_F(ListagemEFDPISNoBanco, ProdutosSobCadaLinha)
{
    // Gives the item of entry 21 a category of its own before the report is prepared; the other
    // items keep none and have to fall back on their product's.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAGIT set CategoriaIT = 'PROPRIA' where NUMINT = 21"));
    fiscal::federais::TListagemEFDPIS janela(nullptr);
    Marco(janela);
    janela.cbxProdutos->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // each row shows all its document's items
    EXPECT_EQ(textos(r, QStringLiteral("itemProduto")),
              (QStringList{"1 - Consultoria", "2 - Manutenção", "1 - Consultoria", "1 - Consultoria", "2 - Manutenção", "2 - Manutenção",
                           "1 - Consultoria"}));
    // Seven items come from five rows: note 10 lists both of its items under CST 01 and again
    // under CST 02, while 12 and 23 have none. Product 2 prints 3.2 in the sold note 10 but 4.2 in
    // the supplier's note 20, and PROPRIA takes the place of product 1's 4.1 in entry 21.
    EXPECT_EQ(textos(r, QStringLiteral("itemCategoria")), (QStringList{"3.1", "3.2", "3.1", "3.1", "3.2", "4.2", "PROPRIA"}))
        << "the item's category, else the product's revenue or cost category by side";
    // The first item is product 1 of note 10: 100 × 2.
    EXPECT_EQ(textos(r, QStringLiteral("itemValor")).first(), QStringLiteral("200,00")) << "unit value times quantity";
}

TEST_F(ListagemEFDPISNoBanco, ArquivoTexto)
{
    fiscal::federais::TListagemEFDPIS janela(nullptr);
    Marco(janela);
    janela.cbxProdutos->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // The folder is deleted with this object, so it has to outlive the reading of the exported
    // file.
    QTemporaryDir saida;
    const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("listagem.txt"));
    report::exportReport(tela->Preparado(), report::ExportType::Text, arquivo);
    QFile gerado(arquivo);
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    QByteArray texto = gerado.readAll();
    // the date of printing
    texto.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1(), QByteArray("<HOJE>"));
    // The stored text holds the mark <HOJE> where the printing date stood, so the comparison must
    // come after the replacement; otherwise it would match on one day only.
    testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/ListagemEFDPIS.txt"));
}

}
