// The packaging reports: the charged and not charged weights of each finished product and in
// total with the two net weights; items without gross weight and cancelled documents left out,
// the last day whole, a customer's documents alone, an item's gross weight counted once however
// many packagings it has.
#include "PD/embalagem/Embalagens.h"
#include "PD/embalagem/RelEmbalagens.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>

namespace {

using pd::TVarianteDaEmbalagem;

// Checks the packaging reports against a small set of sales in which each document or item
// exercises one rule of selection or weighing. The fixture inserts the rows and offers a helper
// that reads a report straight from the database as one text. Two tests compare that text with
// weights worked out by hand, for the detailed and the summarized variant. The last one runs the
// window and expects its prepared lines to equal the helper's text, so it relies on the summarized
// test for the figures themselves.
class EmbalagensNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The inserts need the connection opened by the base SetUp, and a skip or failure there
        // does not end this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Item 1001 has two packagings, so a plain join would count its 100 kg twice. Item 1003
        // has packaging but no gross weight, 1004 belongs to the cancelled document 503, and 1005
        // to a document of type Saída, which only the summarized variant counts.
        for (const char *sql : {
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo) values (1, 'F1', 'Fio', 'KG', 'G'), (2, 'C2', 'Cabo', 'KG', 'G'), "
                 "(10, 'CX', 'Caixa', 'UN', 'G'), (11, 'PL', 'Palete', 'UN', 'G')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, DATAEMI, SITPGTO, CLIENTE) values "
                 "(501, 'Venda', 'S', '2026-01-10 00:00:00.000', 'P', 15), (502, 'Venda', 'S', '2026-01-31 23:59:00.000', 'P', 16), "
                 "(503, 'Venda', 'S', '2026-01-12 00:00:00.000', 'C', 15), (504, 'Saída', 'S', '2026-01-15 00:00:00.000', 'P', 15)",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, PesoBruto) values "
                 "(1001, 501, 1, 1, 1, 100), (1002, 502, 2, 1, 1, 50), (1003, 502, 1, 1, 1, 0), (1004, 503, 1, 1, 1, 40), (1005, 504, 2, 1, 1, 20)",
                 // 100 kg gross with 5 not charged and 3 charged
                 "insert into docrecitEmb (ID_Item, Embalagem, Peso, Cobrado) values "
                 "(1001, 10, 5, 'N'), (1001, 11, 3, 'S'), (1003, 10, 7, 'N'), (1004, 10, 2, 'N'), (1005, 11, 1, 'S')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // The period starts on 1 January in every call; the defaults give the whole month and all
    // customers. The result is a std::string so that a failed comparison prints readable text.
    static std::string ler(TVarianteDaEmbalagem v, QDate fim = QDate(2026, 1, 31), std::optional<qint64> cliente = std::nullopt)
    {
        return pd::LerEmbalagens(ModuloDados->Empresa, v, {QDate(2026, 1, 1), fim, cliente}).join(u'\n').toStdString();
    }
};

TEST_F(EmbalagensNoBanco, DetalhadoPorProdutoEEmTotal)
{
    // The real net weight takes off all packaging, 100 - 8 = 92, while the charged one takes off
    // only what was not charged, 100 - 5 = 95. The totals follow the same rule: 150 - 8 = 142 and
    // 150 - 5 = 145. Cabo has no packaging on its sale and still gets its block, with an empty
    // table and both net weights equal to the gross 50.
    EXPECT_EQ(ler(TVarianteDaEmbalagem::Detalhado),
              "Produto acabado: 1 - Fio | Código: F1 | Peso Bruto: 100\n"
              "Embalagens | Cobrado | Não Cobrado | Total\n"
              "10 - Caixa | 0 | 5 | 5\n"
              "11 - Palete | 3 | 0 | 3\n"
              "Total | 3 | 5 | 8\n"
              "Peso Líquido Real: 92\n"
              "Peso Líquido Cobrado: 95\n"
              "Produto acabado: 2 - Cabo | Código: C2 | Peso Bruto: 50\n"
              "Embalagens | Cobrado | Não Cobrado | Total\n"
              "Total | 0 | 0 | 0\n"
              "Peso Líquido Real: 50\n"
              "Peso Líquido Cobrado: 50\n"
              "Peso bruto total de produto acabado vendido: 150\n"
              "Consumo total de embalagens na venda de produto acabado\n"
              "Embalagens | Cobrado | Não Cobrado | Total\n"
              "10 - Caixa | 0 | 5 | 5\n"
              "11 - Palete | 3 | 0 | 3\n"
              "Total | 3 | 5 | 8\n"
              "Peso Líquido Real: 142\n"
              "Peso Líquido Cobrado: 145");
    // customer 15 alone
    const std::string so15 = ler(TVarianteDaEmbalagem::Detalhado, QDate(2026, 1, 31), 15);
    // Customer 15 also has 20 kg of Cabo, but in the Saída document, which this variant leaves
    // out, so the product must not appear at all.
    EXPECT_EQ(so15.find("Cabo"), std::string::npos) << so15;
    // The line break is part of the search so that a longer figure beginning with 100 cannot
    // match.
    EXPECT_NE(so15.find("Peso bruto total de produto acabado vendido: 100\n"), std::string::npos) << so15;
}

TEST_F(EmbalagensNoBanco, ResumidoDeTodosOsDocumentos)
{
    struct Caso {
        QDate fim;
        std::optional<qint64> cliente;
        const char *esperado;
    };
    // For the full month Cabo adds 50 from the sale and 20 from the Saída document, less 1 of
    // packaging: 69. Ending on the 30th drops the sale and leaves 20 - 1 = 19. Customer 16 also
    // bought Fio with gross weight 0, and its 7 kg of packaging must bring in neither a line nor a
    // weight.
    const Caso casos[] = {
        {QDate(2026, 1, 31), std::nullopt,
         "Produto | Código | Peso Bruto | Embalagem | Peso Líquido\n1 - Fio | F1 | 100 | 8 | 92\n2 - Cabo | C2 | 70 | 1 | 69\nTotal |  | 170 | 9 | 161"},
        // the sale at 23:59 of the 31st is of the 31st
        {QDate(2026, 1, 30), std::nullopt,
         "Produto | Código | Peso Bruto | Embalagem | Peso Líquido\n1 - Fio | F1 | 100 | 8 | 92\n2 - Cabo | C2 | 20 | 1 | 19\nTotal |  | 120 | 9 | 111"},
        {QDate(2026, 1, 31), 16, "Produto | Código | Peso Bruto | Embalagem | Peso Líquido\n2 - Cabo | C2 | 50 | 0 | 50\nTotal |  | 50 | 0 | 50"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ler(TVarianteDaEmbalagem::Resumido, c.fim, c.cliente), c.esperado) << c.fim.toString().toStdString();
}

TEST_F(EmbalagensNoBanco, AJanelaImprime)
{
    RegistrarRelatorios();
    pd::TEmbalagens janela(nullptr, TVarianteDaEmbalagem::Resumido);
    janela.edtDataini->setDate(QDate(2026, 1, 1));
    janela.edtDatafim->setDate(QDate(2026, 1, 31));
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    // A customer that is not a number must be refused with EErro when the options are read. The
    // field is then cleared, since an empty one means all customers and adds nothing to the
    // description.
    janela.edtCliente->setText(QStringLiteral("x"));
    EXPECT_THROW(janela.Opcoes(), EErro);
    janela.edtCliente->clear();
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Período de 01/01/2026 até 31/01/2026");
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    // The window must print exactly what the reader returns for the same period, which ties its
    // date fields to the helper's default dates.
    EXPECT_EQ(linhas.join(u'\n').toStdString(), ler(TVarianteDaEmbalagem::Resumido));
    // A second preparation may not add to the weights or lines of the first.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    // The export is compared whole with a stored file found through TESSELA_SOURCE_DIR, so a
    // change in layout also fails here, even when the figures are right.
    QFile golden(QStringLiteral("%1/tests/PD/golden/EmbalagensResumido.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(report::TextExporter(opcoes).toBytes(tela->Preparado()).toStdString(), golden.readAll().toStdString());
    // Other previews still open are deleted, but not the one held by tela: its unique_ptr deletes
    // it at the end of the test, and doing so here as well would free it twice.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TVisualizacaoDeRelatorio *>(w) && w != tela.get())
            delete w;
}

}
