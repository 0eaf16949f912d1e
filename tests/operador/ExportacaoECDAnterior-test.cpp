// The accounting book of the years before 2013 from the accounting system's "Movimento": the
// period, the book's data and the two signatories typed in "Exportação ECD" of "ECD 1.0...", the
// run behind its progress window, the file of layout 1.00.
#include "operador/Operador.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace operador;

namespace {

class ExportacaoECDAnterior : public SuiteConectada {};

TEST_F(ExportacaoECDAnterior, GeradoPelaJanela)
{
    Executar(QString::fromUtf8("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (78, '2011-01-01 00:00:00', 'X.X.XX')"));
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
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação ECD"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|LECD|01032012|31032012|")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|I010|G|1.00|\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n|I155|1101||320|D|0|0|320|D|\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("\r\n|J930|Rui Responsável|12345678909|Administrador|205||\r\n").toLatin1()))
        << "the qualification typed by its code";
    EXPECT_TRUE(bytes.contains("\r\n|J930|Carla Contadora|98765432100|Contabilista|900|MG-012345/O|\r\n"));
}

}
