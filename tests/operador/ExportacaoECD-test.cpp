// The accounting book (ECD) from the accounting system's "Movimento": the period, the book's data
// and the signatories typed in "Exportação ECD", the run behind its progress window, the file.
#include "operador/Operador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace operador;

namespace {

// Both tests seed a chart of accounts, register a handler that fills the export window, and only
// then open that window from the menu, so the typing happens inside the handler while the menu
// call and Concluir run. The file written to the temporary folder is then read back and searched
// for whole records. The first test exports opening balances alone; the second adds a sale and a
// model of the statement of results.
class ExportacaoECD : public SuiteConectada {};

TEST_F(ExportacaoECD, GeradoPelaJanela)
{
    // NUMPLC 77 ties this header to its accounts. The mask splits a code of four digits into three
    // levels, so 1101 reads 1.1.01.
    Executar(QString::fromUtf8("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (77, '2026-01-01 00:00:00', 'X.X.XX')"));
    // The accounts of type 'S' are parents and have no opening balance; those of type 'A' carry
    // it. Credit is stored as negative, so 250 and -250 cancel out and the book opens balanced.
    Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, A01_SDOINI) values "
                               "(77, '1', 'Ativo', 'D', 'S', '01', NULL), (77, '1101', 'Caixa', 'D', 'A', '01', 250), "
                               "(77, '2', 'Passivo', 'C', 'S', '02', NULL), (77, '2101', 'Capital', 'C', 'A', '02', -250)"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("ecd"))).filePath(QStringLiteral("ECD.txt"));
    // QFile creates no missing folders, so the folder is made beforehand. mkpath also succeeds
    // when it already exists.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QString titulo;
    // The handler captures the locals by reference, so titulo and arquivo must stay alive until it
    // has run, which Concluir below waits for.
    respostas.Quando(
        [&](QWidget *janela) {
            // Kept for two uses: naming the progress window to leave alone, and the check made
            // after the window is done with.
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032026"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032026"));
            Preencher(janela, QStringLiteral("Natureza"), QString::fromUtf8("Diário Geral"));
            Preencher(janela, QStringLiteral("NIRE"), QStringLiteral("31200012345"));
            DigitarData(janela, QStringLiteral("edtArquivamento"), QStringLiteral("20052010"));
            DigitarData(janela, QStringLiteral("edtEncerramento"), QStringLiteral("31122026"));
            // The signatories' fields are clicked with the mouse, so their page has to be in front
            // first.
            Aba(janela, QStringLiteral("Participantes"));
            // DigitarSobre names no field and types into the one that has the focus, so the click
            // must come right before it.
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtContabilista")));
            DigitarSobre(QStringLiteral("22"));
            Preencher(janela, QString::fromUtf8("Inscrição no CRC"), QStringLiteral("MG-012345/O"));
            Preencher(janela, QStringLiteral("UF"), QStringLiteral("MG"));
            DigitarData(janela, QStringLiteral("edtValidade"), QStringLiteral("31122027"));
            Preencher(janela, QStringLiteral("Sequencial"), QStringLiteral("MG/2026/001"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtResponsavel")));
            DigitarSobre(QStringLiteral("21"));
            // the qualification is chosen from its list
            ClicarEm(janela->findChild<QComboBox *>(QStringLiteral("cbxTipo")));
            // Each press moves one entry down, so the choice depends on the order of the list: an
            // entry added near its top would change the qualification picked.
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Down);
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            // the progress window of the run carries the same title and stays with its last text
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela da ECD"));
    Menu(*principal, QStringLiteral("Movimento"),
         {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Sped"), QStringLiteral("ECD (Anos base a partir de 2014)...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação ECD"));
    QFile f(arquivo);
    // When the export was refused there is no file, and the messages shown on the way explain the
    // failure.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    // The dates appear as they were typed, day, month and year without separators.
    EXPECT_TRUE(bytes.startsWith("|0000|LECD|01032026|31032026|")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|I010|G|9.00|\r\n"));
    // Account 1101 opens with 250 on the debit side, has no movement in March, and so closes with
    // the same 250 D. The line breaks at both ends make the search match a whole record and not
    // part of a longer one.
    EXPECT_TRUE(bytes.contains("\r\n|I155|1101||250|D|0|0|250|D|\r\n")) << bytes.toStdString();
}


// The same book with its statement of results: "Gerar demonstrativo" ticked on "Opções", the model
// typed, the sign option ticked; the file carries J150 of the model's lines as the engine computed
// them, and the run leaves no register rows behind.
TEST_F(ExportacaoECD, ComODemonstrativoDeResultados)
{
    Executar(QString::fromUtf8("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (77, '2026-01-01 00:00:00', 'X.X.XX')"));
    // Same accounts as in the first test plus a result group, 3 and its child 3101. These have no
    // opening balance, so the book still opens balanced.
    Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, A01_SDOINI) values "
                               "(77, '1', 'Ativo', 'D', 'S', '01', NULL), (77, '1101', 'Caixa', 'D', 'A', '01', 250), "
                               "(77, '2', 'Passivo', 'C', 'S', '02', NULL), (77, '2101', 'Capital', 'C', 'A', '02', -250), "
                               "(77, '3', 'Resultado', 'C', 'S', '04', NULL), (77, '3101', 'Vendas', 'C', 'A', '04', NULL)"));
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) values (1, '2026-03-10 00:00:00', 'Comum', 'N')"));
    // One sale of 300, debited to cash and credited to 3101, both under entry 1. Its date, 10
    // March, falls inside the exported period, and its two sides are equal.
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
                            "(1, '1101', 'D', 300, 'Venda', 77), (1, '3101', 'C', 300, 'Venda', 77)"));
    // The expression selects the accounts whose code begins with 31, which here is 3101 alone, so
    // this line of the model is worth the 300 of the sale.
    Executar(QString::fromUtf8("insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL) values "
                               "('DRE', 'REC', 'Receitas', 'S', 'R', '31%', 1)"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("ecd"))).filePath(QStringLiteral("ECD.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Contabilidade"));
    respostas.Quando(
        [&](QWidget *janela) {
            // Local to the handler here, since only the call to Deixar needs it.
            const QString titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032026"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032026"));
            Preencher(janela, QStringLiteral("Natureza"), QString::fromUtf8("Diário Geral"));
            Preencher(janela, QStringLiteral("NIRE"), QStringLiteral("31200012345"));
            DigitarData(janela, QStringLiteral("edtArquivamento"), QStringLiteral("20052010"));
            DigitarData(janela, QStringLiteral("edtEncerramento"), QStringLiteral("31122026"));
            Aba(janela, QString::fromUtf8("Opções"));
            // The statement's options sit on a different page from the signatories, hence the two
            // changes of page in this handler.
            ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("cbxDemonstrativo")));
            Preencher(janela, QStringLiteral("Modelo do demonstrativo"), QStringLiteral("DRE"));
            ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("cbxIndicador")));
            Aba(janela, QStringLiteral("Participantes"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtContabilista")));
            DigitarSobre(QStringLiteral("22"));
            Preencher(janela, QString::fromUtf8("Inscrição no CRC"), QStringLiteral("MG-012345/O"));
            Preencher(janela, QStringLiteral("UF"), QStringLiteral("MG"));
            DigitarData(janela, QStringLiteral("edtValidade"), QStringLiteral("31122027"));
            Preencher(janela, QStringLiteral("Sequencial"), QStringLiteral("MG/2026/001"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtResponsavel")));
            DigitarSobre(QStringLiteral("21"));
            ClicarEm(janela->findChild<QComboBox *>(QStringLiteral("cbxTipo")));
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Down);
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            // Must precede the click on "Gerar", which starts the run and its progress window.
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela da ECD"));
    Menu(*principal, QStringLiteral("Movimento"),
         {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Sped"), QStringLiteral("ECD (Anos base a partir de 2014)...")});
    respostas.Concluir();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    // REC and Receitas come from the model's Nome and Descrição. The opening amount is 0 because
    // 3101 starts empty, and 300 is the sale. The debit and credit letters are part of the match,
    // so a change in how the signs are written fails here.
    EXPECT_TRUE(bytes.contains("\r\n|J150|1|REC|D|1||Receitas|0|C|300|D|D||\r\n")) << bytes.toStdString();
    // Neither count has a filter, so one row left by the run in either table is enough to fail.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TempRegJ150")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RodadaRegJ150")).toInt(), 0);
}

}
