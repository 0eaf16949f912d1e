// The emergency authorisations of the quotation maps and the payable instalments awaiting a
// payment authorisation, on a real main window. Their items wait for the maps and for the
// view of the open instalments, which the test adds to a fresh company as their owners lay
// them out.
#include "support/JanelaConectada.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ListagemDocumentosAAutorizar.h"
#include "mainwindow/servicos/RelatorioAutorizacaoEmergencial.h"

#include <QDateEdit>
#include <QLineEdit>

using testsupport::textos;

namespace {

class RelatoriosDeCompras : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarRelatorios();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values "
                                "(7, 'Fornecedora Sete'), (8, 'Oito Materiais'), (9, 'Cliente Nove')"));
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        JanelaConectada::TearDown();
    }
};

TEST_F(RelatoriosDeCompras, AMapWithTwoSuppliersShowsBothTotalsAndTheirSum)
{
    executar(QStringLiteral("insert into OPERADOR (Numero, NOME) values (3, 'Chefe Urgente')"));
    executar(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (1, 'CIM', 'Cimento'), (2, 'ARE', 'Areia')"));
    executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATFECMAP, DATINIMAP, LOCAL, OBSERVACAO) values (50, '2026-04-02', '2026-04-01', 'OBR', 'chuva forte')"));
    executar(QStringLiteral("insert into MAPCOTIT (NUMMAPIT, NUMMAP, NUMREF, COMPLEMENT, QTDE, AutorizadorEmergencial, Justificativa) values (501, 50, 1, 'CP-II', 10, 3, 'obra parada'), "
                            "(502, 50, 2, 'média', 4, 3, 'obra parada'), (503, 50, 1, 'sem urgência', 1, null, null)"));
    executar(QStringLiteral("insert into MAPCOTSI (NUMMAPIT, FORNECEDOR, VALORUNI, OPERACAO, VENCEDOR) values (501, 7, 30, null, 'S'), (501, 8, 29, null, 'N'), "
                            "(502, 8, 12.5, null, 'S'), (503, 7, 100, null, 'S')"));
    TRelatorioAutorizacaoEmergencial janela(nullptr);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << mostrado().toStdString();
    ASSERT_TRUE(tela->Preparar());
    const report::PreparedReport &r = tela->Preparado();
    // Only the winning bid of an item an emergency authoriser released.
    EXPECT_EQ(textos(r, QStringLiteral("DetProduto")), (QStringList{"Cimento CP-II", "Areia média"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalFornecedor")),
              (QStringList{"Total do fornecedor 7 - Fornecedora Sete", "Total do fornecedor 8 - Oito Materiais"}));
    EXPECT_EQ(textos(r, QStringLiteral("SumFornecedor")), (QStringList{"300,00", "50,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalMapa")), QStringList{"Total do mapa 50"});
    EXPECT_EQ(textos(r, QStringLiteral("SumMapa")), QStringList{"350,00"});
    EXPECT_EQ(textos(r, QStringLiteral("memAutorizador")), QStringList{"Autorizador: Chefe Urgente"});
    EXPECT_EQ(textos(r, QStringLiteral("memData")), QStringList{"Data: 02/04/2026"});
}

TEST_F(RelatoriosDeCompras, OnlyPendingPayablesNotYetAuthorisedAndDueInThePeriodAreListed)
{
    // The rows of the view of the instalments: each payable's own row and its further instalments.
    executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('MAT', 'Matriz')"));
    executar(QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, CONTABANCO, NUMAGENCIA) values (7, '001', '1234-5', '0001')"));
    struct Parcela {
        int cadastro;
        const char *vencimento, *pagamento, *autorizada;
        double valor;
    } parcelas[] = {
        {7, "2026-03-31", "P", "N", 10},    // due on the last day
        {8, "2026-03-01", "P", "N", 20},    // a supplier without FORNEC
        {7, "2026-03-15", "P", "S", 30},    // authorised
        {7, "2026-03-15", "Q", "N", 40},    // settled
        {7, "2026-04-01", "P", "N", 50},    // after the period
    };
    for (const Parcela &p : parcelas)
        executar(QStringLiteral("insert into DOCPAG (LOCAL, CODDOC, NUMDOC, SERDOC, FORNECEDOR, DATAVENC, VALOR, VALORLCTO, SITPGTO, SITAUTQUI) "
                                "values ('MAT', 'NF', 100, '1', %1, '%2 00:00:00', %3, 100, '%4', '%5')")
                     .arg(p.cadastro)
                     .arg(QLatin1String(p.vencimento))
                     .arg(p.valor)
                     .arg(QLatin1String(p.pagamento), QLatin1String(p.autorizada)));
    const int primeiro = valor(QStringLiteral("select min(NUMINT) from DOCPAG")).toInt();
    // a second instalment of the first
    executar(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-03-20 00:00:00', 70, 'P')").arg(primeiro));
    // a receivable numbered as the first payable is no payable
    executar(QStringLiteral("insert into DOCREC (NUMINT, LOCAL, CODDOC, CLIENTE, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                            "values (%1, 'MAT', 'NF', 9, '2026-03-10 00:00:00', 60, 100, 'P')").arg(primeiro));
    TListagemDocumentosAAutorizar janela(nullptr);
    // The boxes read a typed two-digit year as one from 1950 on, whatever the year now.
    for (QDateEdit *campo : {janela.edtDe, janela.edtAte})
        for (const auto &[texto, data] : {std::pair{"01/03/50", QDate(1950, 3, 1)}, std::pair{"31/03/49", QDate(2049, 3, 31)}}) {
            SCOPED_TRACE(campo->objectName().toStdString() + " " + texto);
            campo->findChild<QLineEdit *>()->setText(QString::fromLatin1(texto));
            campo->interpretText();
            EXPECT_EQ(campo->date(), data);
        }
    janela.edtDe->setDate({2026, 3, 1});
    janela.edtAte->setDate({2026, 3, 31});
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << mostrado().toStdString();
    ASSERT_TRUE(tela->Preparar());
    const report::PreparedReport &r = tela->Preparado();
    QStringList parcelasListadas = textos(r, QStringLiteral("DetParcela"));
    QStringList ordenadas = parcelasListadas;
    ordenadas.sort();
    EXPECT_EQ(ordenadas, (QStringList{"10,00", "20,00", "70,00"}));
    const QStringList bancos = textos(r, QStringLiteral("DetBanco"));
    ASSERT_EQ(bancos.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bancos[i], parcelasListadas[i] == u"20,00" ? QString() : QStringLiteral("001 / 1234-5 / 0001"))
            << "a supplier without its row prints empty bank data";
    // Even lines on grey, odd ones without a fill.
    QList<QColor> fundos;
    for (const report::PreparedPage &p : r.pages)
        for (const auto &item : p.items)
            if (item.name == u"DetParcela")
                fundos << item.fill;
    ASSERT_EQ(fundos.size(), 3);
    EXPECT_FALSE(fundos[0].isValid() && fundos[0] == QColor(0xE5, 0xE5, 0xE5));
    EXPECT_EQ(fundos[1], QColor(0xE5, 0xE5, 0xE5));
    EXPECT_FALSE(fundos[2].isValid() && fundos[2] == QColor(0xE5, 0xE5, 0xE5));
}

}
