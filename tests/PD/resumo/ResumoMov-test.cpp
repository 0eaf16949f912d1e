// The entry and exit summaries: one line per product in its own unit (or its auxiliary unit),
// each price source joined once per product, the values of the own-unit quantity, the last day
// whole, under each of the eight value choices.
#include "PD/resumo/RelResumoMov.h"
#include "PD/resumo/ResumoMov.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>

namespace {

using pd::TSentidoDoResumo;

// Two products with a different price in each source, so a value taken from the wrong one changes
// the result. Product 1 has an auxiliary unit and no average cost; product 2 is the reverse.
class ResumoMovNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The base fixture's skip or failure does not end this function by itself, and the inserts
        // need its connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Entry 103, in February, lies outside the period but carries the latest entry price of
        // product 1, which separates "last entry" from "cost at the end date". Documents 102 and
        // 203 are at 23:59 of the 10th, the final day the tests ask for.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef, VALTABEXT, Valorserv, UNIAUX, FATUNIAUX) values "
                 "(1, 'A1', 'Parafuso', 'UN', 'G', '0102', 10, 15, 'CX', 12), (2, 'B2', 'Porca', 'UN', 'G', NULL, 2, 3, NULL, NULL)",
                 // two table prices of product 1 (two colours): its movements are not counted twice
                 "insert into [Preço] (Produto, COR, Preco) values (1, 'AZ', 20), (1, 'VM', 22)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-05', '2026-01-05 08:00:00.000', 'P'), "
                 "(102, 'Entrada', 'E', '1', '2026-01-10', '2026-01-10 23:59:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '1', '2026-02-01', '2026-02-01 08:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (101, 1, 4, 7, 0), (101, 2, 10, 20, 0), (102, 1, 6, 8, 0), "
                 "(103, 1, 100, 9, 0)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-06', '2026-01-06 10:00:00.000', 'P'), "
                 "(202, 'Venda', 'S', '1', '2026-01-07', '2026-01-07 10:00:00.000', 'P'), "
                 "(203, 'Venda', 'S', '1', '2026-01-10', '2026-01-10 23:59:00.000', 'P'), "
                 "(204, 'Venda', 'S', '1', '2026-01-08', '2026-01-08 10:00:00.000', 'P'), "
                 "(205, 'Venda', 'S', '1', '2026-01-09', '2026-01-09 10:00:00.000', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 1, 30), (202, 1, 1, 30), (203, 1, 1, 31), "
                 "(204, 2, 2, 25), (205, 2, 3, 26)",
                 // product 2's average cost: 20 from the 1st on
                 "insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('1', 2, '2026-01-01 00:00:00.000', 10, 20)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Gives the summary as text without its heading, from the 1st to the 10th of January unless
    // told otherwise. The number in valor chooses the price source and has its own meaning in each
    // direction: 1 is the service price for entries and the average cost for exits.
    static QString resumo(TSentidoDoResumo s, int valor, bool auxiliar = false, QDate inicio = QDate(2026, 1, 1), QDate fim = QDate(2026, 1, 10),
                          const char *tipos = nullptr)
    {
        pd::TOpcoesDoResumoMov o;
        o.Inicio = inicio;
        o.Fim = fim;
        // Without explicit kinds, entries look at 'E' documents and exits at 'S' ones.
        o.Tipos = QString::fromLatin1(tipos ? tipos : (s == TSentidoDoResumo::Entradas ? "E" : "S"));
        o.Valor = valor;
        o.UnidadeAuxiliar = auxiliar;
        // The mask shapes the product's type code, so '0102' prints as 01.02; product 2 has none
        // and prints an empty field.
        QStringList l = pd::TextoDoResumoMov(s, o, pd::LerResumoMov(ModuloDados->Empresa, s, o), QStringLiteral("XX.XX"));
        l.removeFirst();
        return l.join(u'\n');
    }
};

// Goes through the six value choices of the entries and the two of the exits, over the same
// movements, so that only the price and the amounts change.
TEST_F(ResumoMovNoBanco, CadaEscolhaDeValor)
{
    struct Caso {
        TSentidoDoResumo sentido;
        int valor;
        const char *esperado;
    };
    // Product 1 enters with 4 + 6 = 10 units. Its price is 9,00 for the last entry, from document
    // 103 in February, but 8,00 for the cost at the end date, from document 102. Its two rows in
    // the price table must not double the 10 units to 20.
    const Caso casos[] = {
        // the entries of the 1st to the 10th, 23:59 of the 10th in
        {TSentidoDoResumo::Entradas, 0, "1 | A1 | Parafuso | 01.02 | UN | 10 | 10,00 | 100,00\n2 | B2 | Porca |  | UN | 10 | 2,00 | 20,00\nTotal Geral: 120,00"},
        {TSentidoDoResumo::Entradas, 1, "1 | A1 | Parafuso | 01.02 | UN | 10 | 15,00 | 150,00\n2 | B2 | Porca |  | UN | 10 | 3,00 | 30,00\nTotal Geral: 180,00"},
        // the last entry and the last sale of each product, whenever they were
        {TSentidoDoResumo::Entradas, 2, "1 | A1 | Parafuso | 01.02 | UN | 10 | 9,00 | 90,00\n2 | B2 | Porca |  | UN | 10 | 20,00 | 200,00\nTotal Geral: 290,00"},
        {TSentidoDoResumo::Entradas, 3, "1 | A1 | Parafuso | 01.02 | UN | 10 | 31,00 | 310,00\n2 | B2 | Porca |  | UN | 10 | 26,00 | 260,00\nTotal Geral: 570,00"},
        // the net and original cost at the end date: the entry of the 10th
        {TSentidoDoResumo::Entradas, 4, "1 | A1 | Parafuso | 01.02 | UN | 10 | 8,00 | 80,00\n2 | B2 | Porca |  | UN | 10 | 20,00 | 200,00\nTotal Geral: 280,00"},
        {TSentidoDoResumo::Entradas, 5, "1 | A1 | Parafuso | 01.02 | UN | 10 | 8,00 | 80,00\n2 | B2 | Porca |  | UN | 10 | 20,00 | 200,00\nTotal Geral: 280,00"},
        // three exits at cost 10 print 10 a unit
        {TSentidoDoResumo::Saidas, 0, "1 | A1 | Parafuso | 01.02 | UN | 3 | 10,00 | 30,00\n2 | B2 | Porca |  | UN | 5 | 2,00 | 10,00\nTotal Geral: 40,00"},
        // 5 units at an average cost summing 100.00: 20 a unit; product 1 has no average cost
        {TSentidoDoResumo::Saidas, 1, "1 | A1 | Parafuso | 01.02 | UN | 3 | 0,00 | 0,00\n2 | B2 | Porca |  | UN | 5 | 20,00 | 100,00\nTotal Geral: 100,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(resumo(c.sentido, c.valor).toStdString(), c.esperado) << int(c.sentido) << " " << c.valor;
    // Ties the number of choices to the eight cases above; a ninth choice would fail here until it
    // has a case.
    EXPECT_EQ(pd::ValoresDoResumoMov(TSentidoDoResumo::Entradas).size() + pd::ValoresDoResumoMov(TSentidoDoResumo::Saidas).size(), 8u);
}

// With a factor of 12, the 10 units of product 1 become 120 and the amount stays 100,00, so the
// unit price printed is 100 / 120 = 0,83. Product 2 has a null factor and stays in its own unit.
// Up to the 7th, only sales 201 and 202 count: 2 units at 10,00.
TEST_F(ResumoMovNoBanco, UnidadeAuxiliarPeriodoETipos)
{
    // 120 boxes; the value stays that of the 10 units
    EXPECT_EQ(resumo(TSentidoDoResumo::Entradas, 0, true).toStdString(),
              "1 | A1 | Parafuso | 01.02 | CX | 120 | 0,83 | 100,00\n2 | B2 | Porca |  | UN | 10 | 2,00 | 20,00\nTotal Geral: 120,00");
    // no start: every movement up to the end; no end: nothing
    EXPECT_EQ(resumo(TSentidoDoResumo::Saidas, 0, false, QDate(), QDate(2026, 1, 7)).toStdString(),
              "1 | A1 | Parafuso | 01.02 | UN | 2 | 10,00 | 20,00\nTotal Geral: 20,00");
    // An invalid QDate stands for a limit left open. Even with no product to show, the summary
    // ends with its total line.
    EXPECT_EQ(resumo(TSentidoDoResumo::Saidas, 0, false, QDate(2026, 1, 1), QDate()).toStdString(), "Total Geral: 0,00");
    // only adjustments: none
    EXPECT_EQ(resumo(TSentidoDoResumo::Entradas, 0, false, QDate(2026, 1, 1), QDate(2026, 1, 10), "A").toStdString(), "Total Geral: 0,00");
}

// The transfer has no arrival date, yet it counts among the exits, since it left place 1 on the
// 9th. Its data is added here and not in SetUp, so the quantities of the other tests stay as they
// are.
TEST_F(ResumoMovNoBanco, FiltroPelaOrigemDestinoEBem)
{
    // a transfer of 4 from place 1 to place 3 of another branch, in transit, its item naming asset 7
    for (const char *sql : {"insert into FILIAL (FILIAL, DESCFIL) values ('02', 'Loja')",
                            "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('3', 'Loja', '02', 'N')",
                            "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DESTINO, DATAEMI, DATSAI, SITPGTO) values "
                            "(206, 'Transferência', 'T', '1', '3', '2026-01-09', '2026-01-09 11:00:00.000', 'I')",
                            "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, BEM) values (206, 2, 4, 2, 7)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    RegistrarRelatorios();
    pd::TResumoMov janela(nullptr, TSentidoDoResumo::Saidas);
    janela.edtDataIni->setDate(QDate(2026, 1, 1));
    janela.edtDataFim->setDate(QDate(2026, 1, 10));
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    // Ticked in addition to the boxes the window opens with, among them the one for sales, as the
    // unfiltered run below shows.
    janela.Marcas.value(QStringLiteral("chbTransferencias"))->setChecked(true);
    // Runs the window with a filter and returns the printed lines after the heading. An exception
    // or an empty run comes back as text with the presented messages, which makes a failed
    // comparison explain itself.
    const auto linhas = [&](const char *filtro) {
        janela.memFiltro->setPlainText(QString::fromUtf8(filtro));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        try {
            tela.reset(janela.Visualizar());
        } catch (const std::exception &e) {
            return QStringLiteral("(erro) ") + QString::fromUtf8(e.what()) + u' ' + presenter.texts().join(u' ');
        }
        if (!tela || !tela->Preparar())
            return QStringLiteral("(nada) ") + presenter.texts().join(u' ');
        QStringList l = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
        l.removeFirst();
        return l.join(u'\n');
    };
    // the fields the document adds filter the movements, each joined once
    const char *transferencia = "2 | B2 | Porca |  | UN | 4 | 2,00 | 8,00\nTotal Geral: 8,00";
    // The five filters must single out document 206, 4 units at 2,00. The sales also left place 1
    // of branch 01, but "Local Origem: 1" and "Filial Origem: 01" do not bring them in: the origin
    // is known for transfers only. A join that repeated the row would print 8 units or more.
    for (const char *filtro : {"Local Destino: 3", "Filial Destino: 02", "Local Origem: 1", "Filial Origem: 01", "Bem: 7"})
        EXPECT_EQ(linhas(filtro).toStdString(), transferencia) << filtro;
    // without a filter the transfer counts beside the sales
    EXPECT_EQ(linhas("").toStdString(),
              "1 | A1 | Parafuso | 01.02 | UN | 3 | 10,00 | 30,00\n2 | B2 | Porca |  | UN | 9 | 2,00 | 18,00\nTotal Geral: 48,00");
    // and "Saídas" alone leaves it out
    janela.Marcas.value(QStringLiteral("chbTransferencias"))->setChecked(false);
    // Clearing the box takes the 4 units out again: product 2 goes from 9 back to the 2 + 3 = 5 of
    // its sales.
    EXPECT_EQ(linhas("").toStdString(),
              "1 | A1 | Parafuso | 01.02 | UN | 3 | 10,00 | 30,00\n2 | B2 | Porca |  | UN | 5 | 2,00 | 10,00\nTotal Geral: 40,00");
    // This fixture has no TearDown of its own, so previews still open are deleted at the end of
    // the test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
            delete w;
}

// Checks the refusal without kinds, the descriptions of the chosen options and order, and the
// printed report against a stored text.
TEST_F(ResumoMovNoBanco, AJanelaImprime)
{
    RegistrarRelatorios();
    pd::TResumoMov janela(nullptr, TSentidoDoResumo::Saidas);
    janela.edtDataIni->setDate(QDate(2026, 1, 1));
    janela.edtDataFim->setDate(QDate(2026, 1, 10));
    // The boxes the window ticks on opening are cleared too, so the call that follows has no kind
    // at all and must throw.
    for (QCheckBox *c : janela.Marcas)
        c->setChecked(false);
    EXPECT_THROW(janela.CriarTelaDeVisualizacao(), EErro);
    janela.Marcas.value(QStringLiteral("chbSaidas"))->setChecked(true);
    // There are no devolutions in the data, so this box changes the description and leaves the
    // quantities as with sales alone.
    janela.Marcas.value(QStringLiteral("chbDevolucoes"))->setChecked(true);
    // Index 1 is the average cost of the exits, the same choice as valor 1 in the tests above.
    janela.cbxTotalizar->setCurrentIndex(1);
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    // The description has one option per line, separated by CR LF, and lists the ticked kinds with
    // a comma and no blank between them.
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(),
              "Período de consumo de: 01/01/2026 até 10/01/2026\r\nTotalizar valores por: Custo médio\r\nMostrar: Saídas,Devoluções");
    EXPECT_EQ(janela.DescricaoDaOrdem().toStdString(), "Ordem: Número");
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    // Heading, two products and total. Product 2, at index 2, shows 5 units at an average cost of
    // 20,00, or 100,00.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(2).toStdString(), "2 | B2 | Porca |  | UN | 5 | 20,00 | 100,00");
    // A second preparation starts over: the lines must be the same as before, not appended to
    // them.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
    // The options fix what could vary in the bytes of the export: encoding, line ends and page
    // breaks.
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    // Found through the source directory in the environment; a failed open prints the file name it
    // tried.
    QFile golden(QStringLiteral("%1/tests/PD/golden/ResumoDeSaidas.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(report::TextExporter(opcoes).toBytes(tela->Preparado()).toStdString(), golden.readAll().toStdString());
    // The preview held by tela is passed over because its unique_ptr deletes it when the test
    // returns; deleting it here as well would free it twice.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TVisualizacaoDeRelatorio *>(w) && w != tela.get())
            delete w;
}

}
