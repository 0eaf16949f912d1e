// "Movimento" > the intermunicipal loading orders > "Geração de conhecimento de transporte..."
// of the transport system: the sender and the issue day typed, the unbilled order found and
// marked, "Gerar" answered with the operation, the editor shown with the sender and the order's
// total as freight; cancelled there, the order stays unbilled.
#include "operador/Operador.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

class GeracaoCTOrdemCarregamento : public SuiteConectada {};

// Follows one order from the search to the editor and cancels there, so the test ends with nothing
// billed.
TEST_F(GeracaoCTOrdemCarregamento, AOrdemMarcadaAbreOConhecimento)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9601, 'Remetente da Carga', 'N'), "
                            "(9602, 'Destino da Carga', 'N')"));
    // Numint is not given, which leaves the order unbilled. The time of 10:00 matters too, because
    // the search further down is by day.
    Executar(QString::fromUtf8("insert into OrdCarregamentoCT (Numord, Remetente, [Destinatário], [Emissão], Valor) values "
                               "(9601, 9601, 9602, '2026-03-02 10:00:00', 150)"));
    // the prompt takes only an operation of the table
    Executar(QString::fromUtf8("insert into OPERACAO (OPERACAO, DESCOPE) values ('VT', 'Venda de transporte')"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QStringLiteral("Intermunicipal"), QStringLiteral("Ordem de carregamento"),
                                   QString::fromUtf8("Geração de conhecimento de transporte...")},
                                  QString::fromUtf8("Geração de Conhecimento de Transporte - Ordem de carregamento"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Remetente"), QStringLiteral("9601"));
    // Both ends of the period are the same day, so an order issued at 10:00 on it must still be
    // included.
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("02/03/2026"));
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("02/03/2026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The click makes the "Marca" cell current and Space then marks it.
    ClicarNaCelula(grade, 0, QStringLiteral("Marca"));
    Tecla(Qt::Key_Space);

    // Generating brings up two windows in turn, the prompt for the operation and then the editor.
    // Both functions are registered before "Gerar" is clicked.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Dados do Conhecimento de Transporte a gerar"));
            Preencher(dialogo, QString::fromUtf8("Operação"), QStringLiteral("VT"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("a operação"));
    // This one captures the test object because it registers a further answer from inside.
    respostas.Quando(
        [this](QWidget *w) {
            auto *editor = dynamic_cast<TEdicaoDocFinanceiro *>(w);
            ASSERT_NE(editor, nullptr) << w->windowTitle().toStdString();
            // The values are read from the record being edited: 9601 is the order's sender and 150
            // its Valor, compared with a small tolerance as it is a floating-point number.
            EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("REMETENTE")).asInteger(), 9601);
            EXPECT_NEAR(editor->TabelaEdicao.fieldByName(QStringLiteral("VALUNITRP")).asFloat(), 150, 1e-9);
            // Cancelling an altered record raises a question, so its answer is registered just
            // before the click.
            respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado"), QString::fromUtf8("Sim"));
            Clicar(editor, QStringLiteral("Cancelar"));
        },
        QStringLiteral("o conhecimento"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(5000);
    // Numint was null at the start and must still be null after the cancelled generation.
    EXPECT_TRUE(Valor(QStringLiteral("select Numint from OrdCarregamentoCT where Numord = 9601")).isNull());
}

}
