// "Relatório" > "APRE": in "Modelo APRE..." the operator types a model with its lines and saves
// them together; in "APRE..." he types the model and the period, is refused without them,
// searches, reads each model line's result in the grid, picks the cost centre with F2, reads the
// document lines, and writes the grid shown to the workbook he names.
#include "operador/Operador.h"
#include "Repositorio/core/Personalizacao.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace operador;

namespace {

// The menu "APRE" is the customisation's that offers it.
class APREPeloMenu : public SuiteDoOperador {
protected:
    // The customisation is switched on before Iniciar, so the program starts with the menu these
    // tests open. Both tests then begin from a running program with the operator already logged
    // in.
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        DefinirPersonalizacaoCliente(17, true);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    void TearDown() override
    {
        // The base is taken down while the customisation is still on. Switching it off afterwards
        // matters because the setting lives outside the fixture and would otherwise stay on for
        // later suites.
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(17, false);
    }
};

TEST_F(APREPeloMenu, ResultadoDoModeloNaGradeENaPlanilha)
{
    // The rows are chosen so that each model line proves something. Receivable 7101 is issued in
    // February but has its competence on 5 March; payable 7001 is an ordinary expense of 100; 7002
    // is a retention of 11; and category 3.01 of the third line has no document at all. DOCPAGCC
    // and DOCRECCC tie the documents to their category and to cost centre 01.
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (9, 'Cliente Nove')",
             "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1.01', 'Vendas'), ('2.01', 'Pessoal')",
             "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Obra A')",
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATACOMP, VALOR) values "
             "(7001, 'Comum', 7, '2026-03-02 00:00:00', '2026-03-02 00:00:00', 100), "
             "(7002, 'INSS', 7, '2026-03-02 00:00:00', '2026-03-02 00:00:00', 11)",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATACOMP, VALOR) values "
             "(7101, 'Comum', 9, '2026-02-25 00:00:00', '2026-03-05 00:00:00', 500)",
             "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7001, '2.01', '01', 100), (7002, '2.01', '01', 11)",
             "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7101, '1.01', '01', 500)",
             "insert into ModeloAPRE (ID, [Descrição]) values (3, 'Resultado da obra')",
             "insert into ModeloApreItens (IdModelo, Ordem, [Descrição], Categorias) values "
             "(3, 1, 'Receitas', '1.01'), (3, 2, 'Pessoal', '2.01'), (3, 3, 'Impostos', '3.01')",
         })
        Executar(QString::fromUtf8(sql));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("APRE"), QStringLiteral("APRE...")},
                                  QString::fromUtf8("APRE - Apuração do resultado econômico"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The answer is prepared before the click, since the message opens while the click is being
    // handled. Model and period are both missing here and the message expected is the model's, so
    // the model is checked first.
    respostas.Mensagem(QString::fromUtf8("É preciso selecionar um modelo de APRE."));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *modelo = janela->findChild<QLineEdit *>(QStringLiteral("edtModelo"));
    ASSERT_NE(modelo, nullptr);
    ClicarEm(modelo);
    Digitar(QStringLiteral("3"));
    // Leaving the field lets the window take the model typed before the next search.
    Tecla(Qt::Key_Tab);
    // With model 3 filled in, the same click now gets as far as the check of the period.
    respostas.Mensagem(QString::fromUtf8("É preciso selecionar um período."));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QString::fromUtf8("É preciso selecionar um período.")));
    // The digits are day, month and year, so the period runs from 1 to 31 March 2026. It holds the
    // competence of 7101 but not its issue date of 25 February, so the 500 can only be found
    // through DATACOMP.
    DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
    DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *totais = Grade(janela);
    ASSERT_NE(totais, nullptr);
    // One row is expected for each model line, in the order of Ordem. The assertion is fatal
    // because the cells of rows 0 to 2 are read next.
    ASSERT_EQ(totais->model()->rowCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the sale by its competence, the expense lowering the result, the retention left out, a line without documents at 0
    EXPECT_EQ(TextoDaCelula(totais, 0, QStringLiteral("Valor")), QStringLiteral("500,00"));
    // Only 7001 counts here; with the 11 of the retention 7002 the cell would show -111,00.
    EXPECT_EQ(TextoDaCelula(totais, 1, QStringLiteral("Valor")), QStringLiteral("-100,00"));
    EXPECT_EQ(TextoDaCelula(totais, 2, QStringLiteral("Valor")), QStringLiteral("0,00"));

    // the cost centre chosen with F2 from the list of cost centres: the same rows
    ClicarEm(Campo(janela, QStringLiteral("Filtro por centro de custo")));
    QString titulo;
    // The handler is registered before F2 is pressed, because the search window has to be worked
    // while it is open. It only stores the title, which is compared once the window has closed.
    respostas.Quando(
        [&](QWidget *dialogo) {
            titulo = dialogo->windowTitle();
            Digitar(QStringLiteral("01"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Return);
        },
        QStringLiteral("a busca do centro de custo"));
    Tecla(Qt::Key_F2);
    respostas.Concluir(2000);
    EXPECT_EQ(titulo, QString::fromUtf8("APRE - Apuração do resultado econômico: Localizar"));
    // The field must receive the centre's code, not its description 'Obra A'.
    EXPECT_EQ(janela->findChild<QLineEdit *>(QStringLiteral("edtCentroDeCusto"))->text(), QStringLiteral("01"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // The cost centre picked above stays in its field, so the detailed search runs with that
    // filter too.
    ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("cbxDetalhe")));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // The grid is looked up again instead of reusing totais, since the rows now stand for
    // documents and not for model lines.
    QAbstractItemView *detalhes = Grade(janela);
    ASSERT_NE(detalhes, nullptr);
    // Two documents come from three model lines: 7101 under Receitas and 7001 under Pessoal. The
    // retention 7002 is left out here as well, and Impostos has nothing to list.
    ASSERT_EQ(detalhes->model()->rowCount(), 2);
    EXPECT_EQ(TextoDaCelula(detalhes, 0, QStringLiteral("Nome")), QStringLiteral("Cliente Nove"));
    EXPECT_EQ(TextoDaCelula(detalhes, 1, QStringLiteral("Nome")), QStringLiteral("Fornecedor Sete"));

    // The folder is new and is removed with its contents when the test ends, so a workbook found
    // in it can only come from this export.
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("apre.xlsx"));
    Preencher(janela, QString::fromUtf8("Arquivo a gerar (extensão xlsx)"), arquivo);
    // The prepared answer names only a fragment of the message; the full text with the path is
    // compared after the export.
    respostas.Mensagem(QStringLiteral("gerado com sucesso"));
    Clicar(janela, QStringLiteral("Exportar"));
    respostas.Concluir(300);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo)))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // QFileInfo reports size 0 for a file that does not exist, so this covers both a missing and
    // an empty workbook.
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
}

// A new model typed with two lines, one of a subgroup, applied: the model and its lines written
// together; a line whose subgroup ends before it begins is refused with its message.
TEST_F(APREPeloMenu, ModeloDigitadoComSuasLinhas)
{
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("APRE"), QStringLiteral("Modelo APRE...")},
                                  QStringLiteral("Modelo de APRE"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Resultado da obra"));
    Tecla(Qt::Key_Tab);
    QAbstractItemView *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdItens"));
    ASSERT_NE(grade, nullptr);
    // The values fill the columns from Ordem onwards: order, description and categories, then in
    // the second line the subgroup's first position, last position and text. Positions 4 to 6 hold
    // three characters, as '001' does.
    NovaLinha(grade, QStringLiteral("Ordem"), {QStringLiteral("1"), QStringLiteral("Receitas"), QStringLiteral("1.01;1.02")});
    NovaLinha(grade, QStringLiteral("Ordem"), {QStringLiteral("2"), QStringLiteral("Custos da obra"), QStringLiteral("2.01:2.05"), QStringLiteral("4"),
                                               QStringLiteral("6"), QStringLiteral("001")});
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The ID is assigned on saving, so the model is found by its description; no row gives 0,
    // which the next assertion stops. The other test inserts a model with the same description, so
    // this lookup needs a database without that test's rows.
    const int modelo = Valor(QString::fromUtf8("select ID from ModeloAPRE where [Descrição] = 'Resultado da obra'")).toInt();
    ASSERT_GT(modelo, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ModeloApreItens where IdModelo = %1").arg(modelo)).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select Subgrupo from ModeloApreItens where IdModelo = %1 and Ordem = 2").arg(modelo)).toString(),
              QStringLiteral("001"));
    // The categories are stored as typed, colon included, and not expanded into separate ones.
    EXPECT_EQ(Valor(QStringLiteral("select Categorias from ModeloApreItens where IdModelo = %1 and Ordem = 2").arg(modelo)).toString(),
              QStringLiteral("2.01:2.05"));

    // refused as the line is left, and again when the model is applied with it
    const QString recusa = QString::fromUtf8("A posição inicial do subgrupo deve ser menor ou igual à posição final");
    respostas.Mensagem(recusa);
    respostas.Mensagem(recusa);
    // The positions 6 and 4 are those of the accepted line reversed, so their order is what brings
    // the refusal.
    NovaLinha(grade, QStringLiteral("Ordem"), {QStringLiteral("3"), QStringLiteral("Errada"), QStringLiteral("3.01"), QStringLiteral("6"),
                                               QStringLiteral("4"), QStringLiteral("001")});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(respostas.TextosMostrados().filter(recusa).size(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The count is still 2: the refused line was not written, and the two saved earlier were not
    // lost.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ModeloApreItens where IdModelo = %1").arg(modelo)).toInt(), 2);
}

} // namespace
