// The FCONT and the MANAD from the accounting system's "Movimento": the period, the book's data,
// the signatories and the year's profit typed in "Exportação FCONT", the registrations and the
// technician in "Exportação Manad", each run behind its progress window, each file.
#include "operador/Operador.h"

#include "Repositorio/forms/evolucao/EvolucaoComLista.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

using namespace operador;

namespace {

// Runs three accounting exports over one small chart of accounts: each test calls Contas first,
// creates the target folder, registers the handler that fills the window, opens that window by the
// menu and reads what was written after respostas.Concluir. Accounts 1101 and 2101 open with 410
// and -410 and no test posts anything, so the balances checked in the files are the opening ones.
// The exports differ in layout and in how they end: a progress window for two, a message for the
// third.
class ExportacaoFCONTManad : public SuiteConectada {
protected:
    // Has to run before the export. The opening balances are signed, debit positive, so 410 and
    // -410 cancel out. The plan dates from 2010, before the March 2011 that the tests export, and
    // fills NaturezaMANAD and ContaReferencialFCONT besides the usual columns.
    void Contas()
    {
        Executar(QString::fromUtf8("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (79, '2010-01-01 00:00:00', 'X.X.XX')"));
        Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, NaturezaMANAD, "
                                   "ContaReferencialFCONT, A01_SDOINI) values "
                                   "(79, '1', 'Ativo', 'D', 'S', '01', '1', NULL, NULL), (79, '1101', 'Caixa', 'D', 'A', '01', '1', '1.01', 410), "
                                   "(79, '2', 'Passivo', 'C', 'S', '02', '2', NULL, NULL), (79, '2101', 'Capital', 'C', 'A', '02', '2', '2.01', -410)"));
        // 8131 signs as the responsible person in the FCONT and is the technician in the MANAD;
        // 8132 is the accountant in both.
        Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8131, 'Rui Responsável', '12345678909'), "
                                   "(8132, 'Carla Contadora', '98765432100')"));
    }

    // Gives an empty array when the file cannot be opened, the same as for an empty file, so one
    // check on isEmpty covers both cases.
    QByteArray Arquivo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ExportacaoFCONTManad, FcontPelaJanela)
{
    Contas();
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("fcont"))).filePath(QStringLiteral("FCONT.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032011"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032011"));
            Preencher(janela, QStringLiteral("Finalidade"), QString::fromUtf8("Diário Geral"));
            DigitarData(janela, QStringLiteral("edtArquivamento"), QStringLiteral("20052009"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtContabilista")));
            DigitarSobre(QStringLiteral("8132"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtResponsavel")));
            DigitarSobre(QStringLiteral("8131"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtTipo")));
            DigitarSobre(QStringLiteral("205"));
            // the year's profit worked out on the amount's drop-down calculator
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtResultado1")));
            // F4 works on the focused amount field and opens the calculator; the sum is typed with
            // a decimal comma, and Return puts 1500,25 in the field, the amount that M030 shows
            // further down.
            Tecla(Qt::Key_F4);
            Digitar(QStringLiteral("1000+500,25"));
            Tecla(Qt::Key_Return);
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela do FCONT"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Sped Fcont"), QStringLiteral("Fcont...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação FCONT"));
    const QByteArray bytes = Arquivo(arquivo);
    ASSERT_FALSE(bytes.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(bytes.startsWith("|0000|LALU|01032011|31032011|")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|I155|1101||410|D|0|0|410|D|\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|M030|A00|1500,25|C|\r\n"));
}

TEST_F(ExportacaoFCONTManad, ManadPelaJanela)
{
    Contas();
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("manad"))).filePath(QStringLiteral("MANAD.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032011"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032011"));
            Preencher(janela, QString::fromUtf8("Inscrição no INSS"), QStringLiteral("778899"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtContabilista")));
            DigitarSobre(QStringLiteral("8132"));
            Preencher(janela, QString::fromUtf8("Inscrição no CRC"), QStringLiteral("MG-1"));
            ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtInformatica")));
            DigitarSobre(QStringLiteral("8131"));
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela do MANAD"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Manad...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação Manad"));
    const QByteArray bytes = Arquivo(arquivo);
    ASSERT_FALSE(bytes.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(bytes.contains("||778899|")) << bytes.left(120).toStdString();
    // Three lines in one string, so their order counts too. Lines here begin with the record code,
    // without the leading bar of the FCONT, and the CRC number typed in the window closes the
    // checked part of the accountant's line.
    EXPECT_TRUE(bytes.contains("|003|61|2\r\n0001|0\r\n0050|Carla Contadora||98765432100|MG-1|")) << bytes.left(300).toStdString();
    // The month stands as 032011; with no postings, the 410 D of the opening is also the closing
    // balance.
    EXPECT_TRUE(bytes.contains("\r\nI150|1101|032011|410|D|0|0|410|D\r\n")) << bytes.toStdString();
    // the progress window stays with each step's line in its list, and the run ends well all the same
    TEvolucaoComLista *evolucao = nullptr;
    // The window is looked up by type, visibility and the title kept from the export window, and
    // waited for up to five seconds. The assertion ensures evolucao is not null before its list is
    // read.
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucaoComLista *>(w); e && e->isVisible() && e->windowTitle() == titulo)
                evolucao = e;
        return evolucao != nullptr;
    }, 5000));
    QStringList lista;
    for (int i = 0; i < evolucao->lstOcorrencias->topLevelItemCount(); ++i)
        lista << evolucao->lstOcorrencias->topLevelItem(i)->text(0);
    // The first line, the last line and the count of nine fix the start, end and length of the
    // run; a step that adds or drops a line changes the number.
    EXPECT_EQ(lista.first(), QString::fromUtf8("Arquivos temporários criados com sucesso.")) << lista.join(u'\n').toStdString();
    EXPECT_EQ(lista.last(), QString::fromUtf8("Razão montado com sucesso.")) << lista.join(u'\n').toStdString();
    EXPECT_EQ(lista.size(), 9) << lista.join(u'\n').toStdString();
    EXPECT_EQ(evolucao->lblFase->text(), QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(arquivo));
}

}

namespace {

// Sits in a second unnamed namespace block of the same source, which is the same namespace, so it
// reuses the fixture. Here the window takes a folder instead of a file name, and the export picks
// the names of the files in it.
TEST_F(ExportacaoFCONTManad, SincoPelaJanela)
{
    Contas();
    const QString pasta = tmp.caminho(QStringLiteral("sinco"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01032011"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31032011"));
            Preencher(janela, QStringLiteral("Pasta de trabalho"), pasta);
            respostas.Mensagem(QStringLiteral("Arquivos gerados com sucesso!"));
            Clicar(janela, QStringLiteral("Exportar"));
        },
        QString::fromUtf8("a janela do Sinco"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração de arquivo contábil digital"), QStringLiteral("Cinco...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação de Sinco"));
    const QByteArray balancete = Arquivo(QDir(pasta).filePath(QStringLiteral("Balancete.txt")));
    // A fixed-width line: 032011 is the month, 1101 the account padded with blanks, and 41000 the
    // amount in cents with leading zeros, that is 410,00, followed by D.
    EXPECT_TRUE(balancete.startsWith("000320111101                        00000000000041000D")) << balancete.toStdString();
    // These three are checked for existence alone; their contents are left open.
    for (const char *nome : {"Plano.txt", "CentrosDeCusto.txt", "Lancamentos.txt"})
        EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QString::fromLatin1(nome)))) << nome;
}

}
