// A result statement from the accounting system's "Relatório": the title typed in "Demonstrativo de
// resultados", its lines typed in the grid "Editar" opens, the month typed and its statement
// previewed, then, from the title's context menu, a copy under a new title and the copy deleted
// after its question.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QComboBox>
#include <QLineEdit>

using namespace operador;

namespace {

class DemonstrativoDeResultados : public SuiteConectada {};

TEST_F(DemonstrativoDeResultados, LinhasDigitadasDuplicadasEExcluidas)
{
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2015-01-01 00:00:00', 'X.X.XX')"));
    Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED) values "
                               "(1, '1.1.01', 'Caixa', 'D', 'A', '01'), (1, '3.1.01', 'Vendas', 'C', 'A', '04'), "
                               "(1, '3.1.09', 'Devoluções', 'D', 'A', '04')"));
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) values "
                            "(1, '2015-05-10 00:00:00', 'Comum', 'N'), (2, '2015-05-11 00:00:00', 'Comum', 'N')"));
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                            "(1, '1.1.01', 'D', 1000, 1), (1, '3.1.01', 'C', 1000, 1), (2, '3.1.09', 'D', 100, 1), (2, '1.1.01', 'C', 100, 1)"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Demonstrativo de resultados...")},
                                  QStringLiteral("Demonstrativo de resultados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Título da configuração"), QStringLiteral("DRE"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *editor) {
            titulo = editor->windowTitle();
            QAbstractItemView *grade = editor->findChild<QAbstractItemView *>(QStringLiteral("grdVariaveis"));
            ASSERT_NE(grade, nullptr);
            NovaLinha(grade, QStringLiteral("Nome"), {QStringLiteral("REC"), QStringLiteral("Receitas"), QStringLiteral("S"), QStringLiteral("R"),
                                                      QStringLiteral("3.1%;-3.1.09%"), QStringLiteral("1")});
            NovaLinha(grade, QStringLiteral("Nome"), {QStringLiteral("RES"), QStringLiteral("Resultado"), QStringLiteral("F"), QStringLiteral("S"),
                                                      QStringLiteral("REC"), QStringLiteral("1")});
            Clicar(editor, QStringLiteral("Fechar"));
        },
        QStringLiteral("o editor das linhas"));
    Clicar(janela, QStringLiteral("Editar"));
    respostas.Concluir(500);
    EXPECT_EQ(titulo, QString::fromUtf8("Configuração do demonstrativo 'DRE'"));
    const auto linha = [this](const char *nome) {
        const QString onde = QStringLiteral(" from DEMONSTRATIVO where Titulo = 'DRE' and Nome = '%1'").arg(QLatin1String(nome));
        return QStringList{Valor(QStringLiteral("select Tipo") + onde).toString(), Valor(QStringLiteral("select IND_VL") + onde).toString(),
                           Valor(QString::fromUtf8("select [Expressão]") + onde).toString(), Valor(QStringLiteral("select NIVEL") + onde).toString()};
    };
    EXPECT_EQ(linha("REC"), (QStringList{"S", "R", "3.1%;-3.1.09%", "1"})) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(linha("RES"), (QStringList{"F", "S", "REC", "1"}));

    // the month's statement: the revenue without the returns, the result by its formula
    DigitarData(janela, QStringLiteral("edtData"), QStringLiteral("12052015"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("frpCamposDescricao")), (QStringList{"Receitas", "Resultado"}));
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("frpCamposSaldo")), (QStringList{"1.000,00 CR", "1.000,00 CR"}));
    previa->close();
    respostas.Concluir();

    auto *escolha = janela->findChild<QComboBox *>(QStringLiteral("edtTituloConfiguracao"));
    ASSERT_NE(escolha, nullptr);
    respostas.Quando(
        [](QWidget *dialogo) {
            Preencher(dialogo, QStringLiteral("Nome"), QStringLiteral("DRE 2027"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("o nome do novo demonstrativo"));
    MenuDeContexto(escolha->lineEdit(), QStringLiteral("Duplicar demonstrativo..."));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE 2027' and IND_VL is not null")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(escolha->currentText(), QStringLiteral("DRE 2027"));

    respostas.Mensagem(QString::fromUtf8("Excluir o demonstrativo 'DRE 2027'"), QStringLiteral("Sim"));
    MenuDeContexto(escolha->lineEdit(), QStringLiteral("Excluir este demonstrativo"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE 2027'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE'")).toInt(), 2);
}

}
