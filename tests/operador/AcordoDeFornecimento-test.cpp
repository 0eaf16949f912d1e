// A supply agreement typed from "Movimento" > "Cotação" > "Acordo de fornecimento" > "Edição...":
// the product, a supplier with its price, the window closed; the agreement found again in the
// same submenu's "Consulta...".
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// Types a supply agreement for one product and one supplier, then checks it both in the table and
// in the enquiry window. Product and supplier are inserted first, because the windows are given
// only their numbers. The edit window is closed before the enquiry opens, so the enquiry depends
// on what was saved.
class AcordoDeFornecimento : public SuiteConectada {};

TEST_F(AcordoDeFornecimento, AcordoDigitadoEEncontradoNaConsulta)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (611, 'Ferragens Onze')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (61, 'P61', 'Dobradiça', 'G', 'N')"));
    EscolherSistema(QStringLiteral("Compras"));
    const QStringList submenu{QString::fromUtf8("Cotação"), QStringLiteral("Acordo de fornecimento")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), submenu + QStringList{QString::fromUtf8("Edição...")},
                                  QStringLiteral("Acordo de fornecimento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("61"));
    // Leaving the field lets the window take the product before a supplier line is added to the
    // grid.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    QAbstractItemView *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("wwgFornecedores"));
    ASSERT_NE(grade, nullptr);
    NovaLinha(grade, QString::fromUtf8("Número"), {QStringLiteral("611")});
    // The row comes from the current index, which NovaLinha leaves on the new line, so no fixed
    // position is assumed.
    ClicarNaCelula(grade, grade->currentIndex().row(), QStringLiteral("Valor"));
    // The comma is the decimal separator: 12,5 typed must reach the table as 12.5.
    Digitar(QStringLiteral("12,5"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // No separate save is pressed; by the time the window has closed, the price must be in REFFOR.
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from REFFOR where NUMREF = 61 and FORNECEDOR = 611")).toDouble(), 12.5)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *consulta = Abrir(*principal, QStringLiteral("Movimento"), submenu + QStringList{QStringLiteral("Consulta...")},
                              QStringLiteral("Acordo de fornecimento - Consulta"));
    ASSERT_NE(consulta, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Concluir(300);
    QAbstractItemView *lista = Grade(consulta);
    ASSERT_NE(lista, nullptr);
    // The supplier's name is looked for in every row, so the test does not depend on the list's
    // order or on its holding just this agreement.
    bool achou = false;
    for (int i = 0; i < lista->model()->rowCount(); ++i)
        achou = achou || TextoDaCelula(lista, i, QString::fromUtf8("Razão Social")) == u"Ferragens Onze";
    EXPECT_TRUE(achou) << lista->model()->rowCount();
    Clicar(consulta, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
