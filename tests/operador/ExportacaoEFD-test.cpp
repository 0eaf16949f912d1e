// The EFD ICMS/IPI file from the fiscal system's "Movimento": the period, branch and file typed
// in "Exportação para o EFD", the file written and said so.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Catalog.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace operador;

namespace {

// Seeds a branch and its tax settlement, works the export window with clicks and keys, and reads
// the file back as bytes. The handler registered in respostas.Quando fills the window that Menu
// opens and keeps the title and the dates in locals of the test, which are compared after
// respostas.Concluir. The branch E7 and March 2026 join the three parts: the seeded rows, the
// typed fields and the checked lines.
class ExportacaoEFD : public SuiteConectada {};

TEST_F(ExportacaoEFD, GeradoPelaJanela)
{
    // the apuração's header as its editor keeps it, when the schema has none yet
    if (!db::Catalog(ModuloDados->Empresa).findTable(QString::fromUtf8("ApuraçãoICMSEFD")))
        Executar(QString::fromUtf8("create table [ApuraçãoICMSEFD] ([NumApuração] int not null primary key, Filial varchar(3), DataInicial datetime, "
                                   "DataFinal datetime, SaldoCredorAnterior float)"));
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, ESTAB, ESTADO, PerfilEFD, AtividadeEFD) values ('E7', 'Filial do EFD', '000707', "
                               "'MG', 'A', '1')"));
    // The settlement covers the same branch and days that are typed below; its creditor balance of
    // 25 is the one amount seeded here and returns in E110.
    Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal, SaldoCredorAnterior) values "
                               "(707, 'E7', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 25)"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("efd"))).filePath(QStringLiteral("EFD.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QString titulo, datas;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
            DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
            Preencher(janela, QStringLiteral("Filial"), QStringLiteral("E7"));
            // The two dates are read back from the editors while the window is still there, which
            // tells a typing that went wrong from a wrong file.
            datas = janela->findChild<QDateEdit *>(QStringLiteral("edtDataIni"))->date().toString(Qt::ISODate) + u' '
                    + janela->findChild<QDateEdit *>(QStringLiteral("edtDataFim"))->date().toString(Qt::ISODate);
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            // the progress window of the run carries the same title and closes by itself
            respostas.Deixar(titulo);
            Clicar(janela, QStringLiteral("Exportar"));
        },
        QString::fromUtf8("a janela do EFD"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("EFD - ICMS/IPI"), QString::fromUtf8("Geração...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação para o EFD"));
    EXPECT_EQ(datas, QStringLiteral("2026-03-01 2026-03-31"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_FALSE(respostas.TextosMostrados().join(u'\n').contains(QStringLiteral("gerado com sucesso"))) << "the progress window's phase says it";
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|019|0|01032026|31032026|Filial do EFD|")) << bytes.left(80).toStdString();
    // The test seeds no debit or credit for the month, so the 25 brought forward stays whole:
    // nothing to pay, and 25 carried on to the next period near the end of the line.
    EXPECT_TRUE(bytes.contains("\r\n|E110|0|0|0|0|0|0|0|0|25|0|0|0|25|0|\r\n"));
}

}
