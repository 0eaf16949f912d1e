// "Movimento" > "EFD - Reinf" > "Geração...": with the taxpayer accepted, a head office chosen in
// the branches' lookup and a month typed into the apuração's header, saved with its button; the
// same month again is refused in the result box.
#include "../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTextEdit>

using namespace operador;

// Two tests share the connected suite and the same window but prepare different data: one starts
// with no apuração and creates it by typing, the other inserts two months and finds them through
// the lookup. In both the branch and the accepted taxpayer go into the tables before the window
// opens. The outcome is read from the tables, the header's fields, the result box and, at the end,
// the printed preview.
class ApuracaoReinf : public SuiteConectada {};

TEST_F(ApuracaoReinf, MesDigitadoEGravadoUmaVez)
{
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB) values ('07', 'Sede Reinf', '12345678', '000195')"));
    Executar(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - Reinf"), QString::fromUtf8("Geração...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Apuração e Exportação do Reinf"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the head office from the branches' lookup: F2 in its code opens it in the main area, the
    // row chosen and OK write its code back
    ClicarEm(Campo(janela, QStringLiteral("Matriz")));
    Tecla(Qt::Key_F2);
    QWidget *filiais = nullptr;
    // The lookup is another window of the same area, so the test waits until the active one is no
    // longer the apuração's. The pointer is set inside the condition and stays null while the wait
    // goes on.
    ASSERT_TRUE(Esperar([&] {
        QMdiSubWindow *ativa = JanelaDaArea(*principal);
        filiais = ativa && ativa->widget() != janela ? ativa->widget() : nullptr;
        return filiais != nullptr;
    }, 2000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(filiais->windowTitle(), QStringLiteral("Filiais: Pesquisa"));
    {
        QAbstractItemView *grade = Grade(filiais);
        ASSERT_NE(grade, nullptr);
        const QAbstractItemModel *m = grade->model();
        // The row is searched by its code, not taken by position, so other branches in the list do
        // not disturb the test; -1 remains when none matches.
        int linha = -1;
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString().trimmed() == u"07")
                linha = i;
        ASSERT_GE(linha, 0) << "the branch 07 in the lookup";
        // The title of column 0 is read from the model, so the click lands in the column that was
        // just searched, whatever it is called.
        ClicarNaCelula(grade, linha, m->headerData(0, Qt::Horizontal).toString());
        Clicar(filiais, QStringLiteral("OK"));
    }
    respostas.Concluir(500);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Matriz")))->text(), QStringLiteral("07"));
    // The code's field and the combo show the same branch; the combo is checked by its data, which
    // holds the code, not by the text it displays.
    auto *filial = janela->findChild<QComboBox *>(QStringLiteral("cbxMatrizMovimento"));
    ASSERT_TRUE(filial);
    EXPECT_EQ(filial->currentData().toString(), QStringLiteral("07")) << "the combo follows the code chosen";
    // Only the digits are typed, month then year: 052026 is May 2026, the month searched for in
    // the query below.
    Preencher(janela, QString::fromUtf8("Período de Apuração"), QStringLiteral("052026"));
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(500);
    // The whole month is accepted, from its first day up to but not including the first of June.
    const QString mes = QString::fromUtf8("from [Reinf_Apurações] where FILIAL = '07' and perApur >= '2026-05-01' and perApur < '2026-06-01'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + mes).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The internal number was not typed, so the save must have given it.
    EXPECT_GT(Valor(QStringLiteral("select Interno ") + mes).toInt(), 0);
    auto *resultado = janela->findChild<QTextEdit *>(QStringLiteral("edtResultado"));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));

    // The header is filled again with the same branch and month, so the second save meets the row
    // stored by the first.
    Clicar(janela, QStringLiteral("Novo"));
    Preencher(janela, QStringLiteral("Matriz"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Período de Apuração"), QStringLiteral("052026"));
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(500);
    EXPECT_TRUE(resultado->toPlainText().contains(QString::fromUtf8("já tem a apuração"))) << resultado->toPlainText().toStdString();
    // The refusal in the box is not enough: the table must still hold one row for the month.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) ") + mes).toInt(), 1);
}

// "Localizar" opens the lookup of every apuração by period: on the head office and month typed in
// the header it stands on that month's and OK takes it; with nothing typed the row clicked is taken.
// "Imprimir" then shows the result box under the month.
TEST_F(ApuracaoReinf, AchadaPeloLookup)
{
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB) values ('07', 'Sede Reinf', '12345678', '000195')"));
    Executar(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    // April and May are inserted with known numbers, 41 and 42, so the number shown in the header
    // tells which row was taken.
    Executar(QString::fromUtf8("insert into [Reinf_Apurações] (Interno, perApur, FILIAL, tpAmb) values "
                               "(41, '2026-04-01 00:00:00', '07', '2'), (42, '2026-05-01 00:00:00', '07', '2')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - Reinf"), QString::fromUtf8("Geração...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Apuração e Exportação do Reinf"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Both fields are fetched once and read after each lookup, as the window stays open
    // throughout.
    auto *numero = janela->findChild<QLineEdit *>(QStringLiteral("edtApuracao"));
    auto *periodo = janela->findChild<QLineEdit *>(QStringLiteral("edtPerApur"));
    ASSERT_TRUE(numero && periodo);

    Preencher(janela, QStringLiteral("Matriz"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Período de Apuração"), QStringLiteral("052026"));
    // The starting values cannot pass the checks below, so a lookup that never came up, or one
    // without a grid, makes the test fail.
    int linhas = 0, linhaAtual = -1;
    // The reply is left ready before the click on "Localizar". It writes to the local variables by
    // reference, so it has to run before they are read, which is why Concluir stands in between.
    respostas.Quando(
        [&](QWidget *localizar) {
            QAbstractItemView *grade = Grade(localizar);
            ASSERT_NE(grade, nullptr);
            linhas = grade->model()->rowCount();
            // Read before anything is clicked in the grid: this is the row the lookup chose by
            // itself from the header.
            linhaAtual = grade->currentIndex().row();
            Clicar(localizar, QStringLiteral("OK"));
        },
        QStringLiteral("Localizar registro"));
    Clicar(janela, QStringLiteral("Localizar"));
    respostas.Concluir(1000);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(linhaAtual, 1) << "May's, after April's";
    // Row 1 is May, whose number is 42; OK alone brought it to the header.
    EXPECT_EQ(numero->text(), QStringLiteral("42"));

    // Starts from an empty header, so that the next lookup has no month to stand on and the choice
    // depends on the click.
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Quando(
        [](QWidget *localizar) {
            QAbstractItemView *grade = Grade(localizar);
            ASSERT_NE(grade, nullptr);
            // The month is stored as the date 2026-04-01 but shown as month and year.
            EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Período")), QStringLiteral("04/2026"));
            EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Descrição da matriz")), QStringLiteral("Sede Reinf"));
            ClicarNaCelula(grade, 0, QString::fromUtf8("Número"));
            Clicar(localizar, QStringLiteral("OK"));
        },
        QStringLiteral("Localizar registro"));
    Clicar(janela, QStringLiteral("Localizar"));
    respostas.Concluir(1000);
    EXPECT_EQ(numero->text(), QStringLiteral("41")) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Number and month are both checked, so the header is seen to be filled from April's row and
    // not left with May's.
    EXPECT_EQ(periodo->text(), QStringLiteral("04/2026"));

    // the result box printed under the apuração's month: the closing asks for the person responsible
    Clicar(janela, QString::fromUtf8("Fechar período (R-2099)"));
    // The branch was inserted without a person responsible, so the closing ends in a message in
    // the result box, and that message is the text the preview must carry.
    respostas.Concluir(500);
    Clicar(janela, QStringLiteral("Imprimir"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The list of texts is compared whole, so the title must be printed exactly once.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("memTitulo")), QStringList{QString::fromUtf8("REINF - Período de apuração: 04/2026")});
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("memTexto")), QStringList{QString::fromUtf8("Responsável pelas informações do EFD-Reinf deve ser informado na tabela Filial")});
    previa->close();
    respostas.Concluir();
}
