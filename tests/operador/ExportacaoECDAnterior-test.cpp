// The accounting book of the years before 2013 from the accounting system's "Movimento": the
// period, the book's data and the two signatories typed in "Exportação ECD" of "ECD 1.0...", the
// run behind its progress window, the file of layout 1.00.
#include "operador/Operador.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace operador;

namespace {

// Seeds a chart of accounts and two people straight into the database, works the export window
// with clicks and keys, and reads the written file back as bytes. The handler given to
// respostas.Quando is registered before Menu opens the window; it types the fields and presses
// "Gerar", and the checks on the file come after respostas.Concluir. The handlers capture locals
// of the test by reference, so those must outlive that call. The second test adds a revenue
// account, one posting and a one-line model to the same seed.
class ExportacaoECDAnterior : public SuiteConectada {};

TEST_F(ExportacaoECDAnterior, GeradoPelaJanela)
{
    Executar(QString::fromUtf8("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (78, '2011-01-01 00:00:00', 'X.X.XX')"));
    // The opening balances are signed, debit positive and credit negative, so 320 and -320 cancel
    // out and the plan balances. The 'S' accounts group others and carry NULL; the 'A' accounts
    // hold the amounts.
    Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, A01_SDOINI) values "
                               "(78, '1', 'Ativo', 'D', 'S', '01', NULL), (78, '1101', 'Caixa', 'D', 'A', '01', 320), "
                               "(78, '2', 'Passivo', 'C', 'S', '02', NULL), (78, '2101', 'Capital', 'C', 'A', '02', -320)"));
    Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8121, 'Rui Responsável', '12345678909'), "
                               "(8122, 'Carla Contadora', '98765432100')"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("ecd1"))).filePath(QStringLiteral("ECD1.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032012"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032012"));
            Preencher(janela, QStringLiteral("Finalidade"), QString::fromUtf8("Diário Geral"));
            DigitarData(janela, QStringLiteral("edtArquivamento"), QStringLiteral("20052010"));
            Preencher(janela, QStringLiteral("NIRE"), QStringLiteral("31200012345"));
            // DigitarSobre takes no widget and types where the focus is, so the click on the code
            // field has to come right before it.
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtContabilista")));
            DigitarSobre(QStringLiteral("8122"));
            Preencher(janela, QString::fromUtf8("Inscrição no CRC"), QStringLiteral("MG-012345/O"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtResponsavel")));
            DigitarSobre(QStringLiteral("8121"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtTipo")));
            DigitarSobre(QStringLiteral("205"));
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            // the progress window of the run carries the same title and stays with its last text
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela da ECD 1.0"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Sped"), QStringLiteral("ECD 1.0...")});
    respostas.Concluir();
    // titulo is filled inside the handler, so an empty value here means the handler never ran.
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação ECD"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|LECD|01032012|31032012|")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|I010|G|1.00|\r\n"));
    // Account 1101 opens with 320 D and has no postings in March 2012, so debit and credit are 0
    // and it closes with 320 D.
    EXPECT_TRUE(bytes.contains("\r\n|I155|1101||320|D|0|0|320|D|\r\n")) << bytes.toStdString();
    // The file is in Latin-1, where the á of Responsável is one byte; the UTF-8 literal has two
    // and would not match, hence the conversion.
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("\r\n|J930|Rui Responsável|12345678909|Administrador|205||\r\n").toLatin1()))
        << "the qualification typed by its code";
    // The accountant's line ends with the CRC number typed in the window; the responsible person's
    // line above leaves that field empty.
    EXPECT_TRUE(bytes.contains("\r\n|J930|Carla Contadora|98765432100|Contabilista|900|MG-012345/O|\r\n"));
}

// The same book with its statement of results: "Gerar demonstrativo" ticked and the model typed;
// the file carries J150 of the model's lines as the statements' engine computed them, and the run
// leaves no register rows behind.
TEST_F(ExportacaoECDAnterior, ComODemonstrativoDeResultados)
{
    Executar(QString::fromUtf8("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (78, '2011-01-01 00:00:00', 'X.X.XX')"));
    // Adds a revenue group 3 and its account 3101 to the plan, with no opening balance, so its
    // whole result comes from the posting below.
    Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, A01_SDOINI) values "
                               "(78, '1', 'Ativo', 'D', 'S', '01', NULL), (78, '1101', 'Caixa', 'D', 'A', '01', 320), "
                               "(78, '2', 'Passivo', 'C', 'S', '02', NULL), (78, '2101', 'Capital', 'C', 'A', '02', -320), "
                               "(78, '3', 'Resultado', 'C', 'S', '04', NULL), (78, '3101', 'Vendas', 'C', 'A', '04', NULL)"));
    // The posting is dated 10 March 2012, inside the typed period, so its 300 counts in the
    // statement.
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) values (1, '2012-03-10 00:00:00', 'Comum', 'N')"));
    // One entry in two legs, 300 debited to 1101 and 300 credited to 3101, so the book stays
    // balanced.
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
                            "(1, '1101', 'D', 300, 'Venda', 78), (1, '3101', 'C', 300, 'Venda', 78)"));
    // The line REC takes its amount from the accounts matching 31%, here just 3101, so it comes to
    // 300. DRE is the title typed in the window as the model.
    Executar(QString::fromUtf8("insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL) values "
                               "('DRE', 'REC', 'Receitas', 'S', 'R', '31%', 1)"));
    Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8121, 'Rui Responsável', '12345678909'), "
                               "(8122, 'Carla Contadora', '98765432100')"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("ecd1"))).filePath(QStringLiteral("ECD1.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Contabilidade"));
    respostas.Quando(
        [&](QWidget *janela) {
            const QString titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032012"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032012"));
            Preencher(janela, QStringLiteral("Finalidade"), QString::fromUtf8("Diário Geral"));
            DigitarData(janela, QStringLiteral("edtArquivamento"), QStringLiteral("20052010"));
            Preencher(janela, QStringLiteral("NIRE"), QStringLiteral("31200012345"));
            ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("cbxDemonstrativo")));
            Preencher(janela, QStringLiteral("Modelo do demonstrativo"), QStringLiteral("DRE"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtContabilista")));
            DigitarSobre(QStringLiteral("8122"));
            Preencher(janela, QString::fromUtf8("Inscrição no CRC"), QStringLiteral("MG-012345/O"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtResponsavel")));
            DigitarSobre(QStringLiteral("8121"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtTipo")));
            DigitarSobre(QStringLiteral("205"));
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela da ECD 1.0"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Sped"), QStringLiteral("ECD 1.0...")});
    respostas.Concluir();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    // The three records are matched as one string, so J150 must hold exactly one line, right
    // between J005 and J900. Its 300 is the credit of the March posting.
    EXPECT_TRUE(bytes.contains("\r\n|J005|01032012|31032012|1||\r\n|J150|REC|1|Receitas|300|P|\r\n|J900|")) << bytes.toStdString();
    // With the mask X.X.XX the code 3101 reads 3.1.01 and sits on level 3, yet its parent is 3,
    // since the plan has no account 31. The I052 line right after it ties the account to the
    // model's line REC.
    EXPECT_TRUE(bytes.contains("\r\n|I050|01012011|04|A|3|3101|3|Vendas|\r\n|I052||REC|\r\n")) << bytes.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TempRegJ150")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RodadaRegJ150")).toInt(), 0);
}

}
