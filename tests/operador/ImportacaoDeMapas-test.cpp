// The former system's quotation maps imported from the purchasing menu: the folder typed, the
// progress window listing the map and its item, and the map found in the company.
#include "operador/Operador.h"
#include "support/ArquivoDbf.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace operador;

namespace {

// Imports a quotation map of one item from two DBF files through the purchasing menu and follows
// it to the database. The fixture registers the part and selects the system before the test body
// runs. The body then writes the files into a temporary folder, types that folder in the dialog,
// reads the progress window's list and queries the table. Map 301 and part 10 tie together the two
// files, the REF row and the final query, so they have to change together.
class ImportacaoDeMapas : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        // Numref 10 is the part number the map item carries. The name "Parafuso" is written only
        // here, not in the DBF files, so finding it in the list shows that the import looked the
        // part up.
        Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (10, 'P10', 'Parafuso', 'G', 'N')"));
        EscolherSistema(QStringLiteral("Compras"));
    }
};

TEST_F(ImportacaoDeMapas, PastaDigitadaMapasImportadosEListados)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("mapas"));
    QDir().mkpath(pasta);
    teste::GravarDbf(pasta + QStringLiteral("/MAPCOT.DBF"), teste::CamposMapcot(),
                     {{{301, QStringLiteral("20050320"), QStringLiteral("20050301"), QStringLiteral("001"), QStringLiteral("obra"), 0.0}}});
    teste::GravarDbf(pasta + QStringLiteral("/MAPCOTIT.DBF"), teste::CamposMapcotit(), {{{301, 10, QStringLiteral("zincado"), 12.0}}});

    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QString::fromUtf8("Importação de mapas...")},
                                  QString::fromUtf8("Importação de Mapa de Cotação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *edtPasta = janela->findChild<QLineEdit *>(QStringLiteral("edtPasta"));
    ASSERT_NE(edtPasta, nullptr);
    ClicarEm(edtPasta);
    // Ctrl+A selects whatever the box already holds, so the typed path replaces it instead of
    // being added to it.
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Digitar(pasta);
    // the progress window stays up with its list until the operator's OK
    respostas.Quando([](QWidget *) {}, QString::fromUtf8("Mapa de Cotação"));
    Clicar(janela, QStringLiteral("Importar"));
    respostas.Concluir();
    QWidget *evolucao = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"ImportacaoMCEvolucao")
                evolucao = w;
        return evolucao != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The window can be visible while the import still runs; waiting for the closing phase keeps
    // the list from being read half filled.
    EXPECT_TRUE(Esperar([&] { return evolucao->findChild<QLabel *>(QStringLiteral("lblFase"))->text() == QString::fromUtf8("Importação concluída"); }));
    auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstInfo"));
    ASSERT_NE(lista, nullptr);
    // The map's row comes first and its item's second. A wrong count stops the test here, before
    // topLevelItem(1) could return null.
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("301"));
    EXPECT_EQ(lista->topLevelItem(1)->text(7), QStringLiteral("Parafuso"));
    EXPECT_EQ(lista->topLevelItem(1)->text(9), QStringLiteral("12,0000"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MapcotIt where NUMMAP = 301 and NUMREF = 10")).toInt(), 1);
    Clicar(evolucao, QStringLiteral("OK"));
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Cancelar"));
    respostas.Concluir(300);
}

}
