// "Movimento" > "Cheques" > "Emissão...": the account, document and first number typed, the
// cheques previewed with the numbers they would take, and nothing numbered by the preview.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"

#include <QApplication>

using namespace operador;

namespace {

// Drives the cheque issuing window from its menu and reads the numbers and payees out of the
// prepared preview pages. Four entries are written straight to DIARIO, the window is filled in and
// "Visualizar" clicked, and the test then looks for the preview widget that opens. The last step
// goes back to DIARIO to see that no entry took a document number.
class EmissaoDeChequesPeloMenu : public SuiteConectada {
protected:
};

TEST_F(EmissaoDeChequesPeloMenu, PreviaMostraOsNumerosSemGravar)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (7, 'Banco da Praça')"));
    // Inserted only when absent, so a database that already holds CHQ does not end up with it
    // twice.
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) select 'CHQ', 'Cheque', 'Cheque' "
                                              "where not exists (select 1 from DOCUMENT where CODDOC = 'CHQ')"));
    // Each string fills VALOR, FAVORECIDO and NUMCHQ. Carla and Caio share NUMCHQ 4 and so make
    // one cheque, which gives three cheques from four entries: 100, 101 and 102.
    for (const char *linha : {"10, 'Ana', NULL", "20, 'Bruno', NULL", "30, 'Carla', 4", "40, 'Caio', 4"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, VALOR, FAVORECIDO, NUMCHQ, CODCONTA, CODDOC, D_C, TICADO) "
                                "values ('2026-03-03', %1, 7, 'CHQ', 'S', 'N')")
                     .arg(QString::fromLatin1(linha)));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QString::fromUtf8("Emissão...")},
                                  QString::fromUtf8("Emissão de cheques"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Conta"), QStringLiteral("7"));
    Preencher(janela, QStringLiteral("Documento"), QStringLiteral("chq"));
    Preencher(janela, QString::fromUtf8("Número do primeiro cheque"), QStringLiteral("100"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    ASSERT_TRUE(Esperar([&] {
        // The preview is looked for among all the application's widgets, not under janela, and
        // counts only once it has pages; earlier there would be no texts to read.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the two single entries first, then the grouping under its lowest payee
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("memNumero")),
              (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("memFavorecido")),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Caio")}));
    previa->close();
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMDOC is not null")).toInt(), 0);
}

} // namespace
