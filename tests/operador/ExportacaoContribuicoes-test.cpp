// The EFD-Contribuições file from the fiscal system's "Movimento": the period, head office,
// incidence and file typed in "Exportação para o EFD do PIS/COFINS", the file written and said so.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QDir>
#include <QFile>

using namespace operador;

namespace {

class ExportacaoContribuicoes : public SuiteConectada {};

TEST_F(ExportacaoContribuicoes, GeradoPelaJanela)
{
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, ESTAB, ESTADO) values ('P7', 'Filial do PIS', '000707', 'MG')"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("piscofins"))).filePath(QStringLiteral("PISCOFINS.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
            DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
            Preencher(janela, QStringLiteral("Cadastro da Matriz"), QStringLiteral("P7"));
            // the incidence has no choice at first: the arrow key on it takes the first
            ClicarEm(Campo(janela, QString::fromUtf8("Incidência tributária")));
            Tecla(Qt::Key_Down);
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            Clicar(janela, QStringLiteral("Exportar"));
        },
        QString::fromUtf8("a janela do EFD-Contribuições"));
    respostas.Mensagem(QStringLiteral("gerado com sucesso!"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("EFD - Contribuições"), QString::fromUtf8("Geração...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação para o EFD do PIS/COFINS"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|006|0|||01032026|31032026|")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|0110|1|")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|0140|P7|Filial do PIS|"));
}

}
