// The site manager records a works' closing bulletin through the follow-up menu: the works and the
// period typed and saved, a service produced typed by its code, and the consumption built on the
// way to the materials.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

namespace {

// Builds a small works in the database, then records a bulletin for it through the window and
// follows the figures from screen to tables. The header must be saved first, because its number
// ties the production and consumption rows to the bulletin. Production is typed in the first grid,
// and ">>" then leads to the materials, whose expected quantity follows from the seeded
// composition.
class BoletimDeObra : public SuiteConectada {};

TEST_F(BoletimDeObra, BoletimDigitadoComProducaoEConsumo)
{
    // The mask 'XX.XX' matters later: the service is stored as 0101 and typed as 01.01.
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio, Mascara) values (7, 'Ponte Velha', 'Obra', '2024-03-01', 'XX.XX')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (41, 'Cimento', 'CI-1', 'Material')"));
    Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Produção\") values (7, '0101', 'Concreto armado', 10, 1)"));
    // Identificador is read back from the service just inserted, so the composition points at the
    // right row whatever identifier it received. Each unit of the service takes 3 of material 41.
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) "
                               "select Identificador, 41, 3, 20 from \"ServiçosObra\" where Obra = 7"));
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Boletim...")}, QString::fromUtf8("Boletim de fechamento: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Obra"), QStringLiteral("7"));
    Tecla(Qt::Key_Tab);
    DigitarData(janela, QStringLiteral("edtInicio"), QStringLiteral("01/03/2024"));
    DigitarData(janela, QStringLiteral("edtFinal"), QStringLiteral("31/03/2024"));
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(300);
    // With no bulletin saved, max gives null and toInt gives 0, so the assertion below stops the
    // test before the grids are touched.
    const int numero = Valor(QStringLiteral("select max(\"Número\") from Boletim where Obra = 7")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(janela->findChild<QLineEdit *>(QStringLiteral("edtNumero"))->text(), QString::number(numero));

    QAbstractItemView *producao = Grade(janela, 0);
    ASSERT_NE(producao, nullptr);
    ClicarNaCelula(producao, 0, QString::fromUtf8("Código"));
    Digitar(QStringLiteral("01.01"));
    Tecla(Qt::Key_Return);
    ClicarNaCelula(producao, 0, QStringLiteral("Qtde"));
    Digitar(QStringLiteral("4"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    // The wait ends when a second row joins the typed one, or after 3000 ms. Its result is not
    // tested here; the checks below decide.
    Esperar([&] { return producao->model()->rowCount() == 2; }, 3000);
    EXPECT_EQ(TextoDaCelula(producao, 0, QString::fromUtf8("Descrição")), QStringLiteral("Concreto armado")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select sum(Qtde) from \"Produção\" where Boletim = %1").arg(numero)).toDouble(), 4)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The grid shows two decimals with a comma, while the database check above compares the plain
    // number 4.
    EXPECT_EQ(TextoDaCelula(producao, 0, QStringLiteral("Qtde")), QStringLiteral("4,00"));

    Clicar(janela, QStringLiteral(">>"));
    respostas.Concluir(300);
    // Expected consumption is production times composition: 4 units of the service at 3 of the
    // material each give 12.
    EXPECT_EQ(Valor(QStringLiteral("select sum(QtdePrevista) from Consumo where Boletim = %1 and Insumo = 41").arg(numero)).toDouble(), 12)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The first grid is looked up again after ">>", since this step reads the materials and not
    // the production rows held by the earlier pointer.
    QAbstractItemView *insumos = Grade(janela, 0);
    ASSERT_NE(insumos, nullptr);
    EXPECT_EQ(TextoDaCelula(insumos, 0, QString::fromUtf8("Código")), QStringLiteral("CI-1"));
}

}
